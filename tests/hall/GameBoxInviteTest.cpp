// Which friends' private-table invitations are offered, and how the waiting ones follow.
#include "PlazaFixture.h"

#include "hall/core/TmClientLogic.h"
#include "hall/controller/GameBoxInvite.h"
#include "host/GameRoom.h"
#include "host/fake/FakeGameAppRuntime.h"
#include "host/fake/FakeRoomSession.h"
#include "host/fake/FakeSessionMgr.h"

#include <gmock/gmock.h>

namespace hall::testing {
namespace {

using ::testing::IsEmpty;
using Strings = std::vector<std::string>;

// Sets up a world in which an invitation from friend 7 or 8 to room 31 is offered: both are
// contacts, the room and the game record exist, and the game is on the private-table list. The
// tests then break one condition at a time or send several invitations.
class GameBoxInviteTest : public PlazaFixture {
protected:
    static constexpr uint32_t kBoxGame = 240;

    void SetUp() override
    {
        PlazaFixture::SetUp();
        contact(7);
        contact(8);
        room(31, kBoxGame);
        game(kBoxGame, "TrelMoor");
        playableAtPrivateTables({kBoxGame});
    }
    // Only the ids vary; the other arguments are fixed. The box id tells which of several
    // invitations was kept.
    void invite(int64_t contactId, int64_t roomId = 31, int64_t boxId = 555)
    {
        theHallEventMgr().createGameBoxInviteLayer(contactId, roomId, 2, "pw", boxId);
    }
};

TEST_F(GameBoxInviteTest, EachTestDropsTheInvitationSilently)
{
    // An entry that does nothing, so that the first case can start the game on a room session.
    auto entry = host().runtime().registerGameEntry(kBoxGame, [](const host::GameAppStart&) {});
    struct Case {
        std::string name;
        std::function<void()> arrange;
        // The defaults describe an invitation that would be offered, so a row names only what it
        // changes.
        int64_t contactId = 7;
        int64_t roomId = 31;
    };
    const std::vector<Case> cases{
        {"at a game table",
         [&] {
             auto session = host().sessionMgr().CreateRoomSession(host::theObjectMgr().GetRoom(31));
             ASSERT_TRUE(host().runtime().startAppOnSession(kBoxGame, session, true));
             ASSERT_TRUE(host::theGameAppRuntime().GetRoomSession());
             ASSERT_TRUE(host::theGameAppRuntime().GetRoomSession()->GetGameRoom());
         }},
        {"not a contact", [] {}, 9},
        {"a stranger", [&] { contact(7, host::UserDefine::USER_CONTACT_T_STRANGER); }},
        {"a contact id out of range", [] {}, -7},
        {"unknown room", [] {}, 7, 99},
        {"game not played at private tables", [&] { playableAtPrivateTables({230}); }},
        {"no list of private-table games", [&] { theModuleRegistry().addModule<GameBoxGameList>(
                                                     std::string(kGameBoxGameList), [] { return nullptr; }); }},
        {"no game record", [&] { host().objectMgr().games.erase(kBoxGame); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Cleared after arranging, so that only what the invitation itself causes is checked.
        clearTimeline();
        invite(c.contactId, c.roomId);
        EXPECT_THAT(timeline(), IsEmpty());
        EXPECT_TRUE(theHallDataMgr().contactInviterList.empty());
        // Back to an offerable setting for the next case.
        host().runtime().Exit();
        // Lets the exit from the game run before the next case is arranged. The calls after it
        // undo what a row may have changed in the contact, the game list or the game record.
        pump();
        contact(7);
        playableAtPrivateTables({kBoxGame});
        game(kBoxGame, "TrelMoor");
    }
    // Eight rows but six lines: the rows with contacts 9 and -7 do not log this text for contact
    // 7.
    EXPECT_EQ(logged("private-table invitation of contact 7 dropped"), 6u);
}

TEST_F(GameBoxInviteTest, OnePendingPerFriendAndTheNextFriendWaitsForTheOpenDialog)
{
    invite(7);
    EXPECT_EQ(timeline(), (Strings{"Screen.ui.ContactInviteLayer", "Screen.setGameBoxContactInfo(7,TrelMoor,555)"}));
    // The test plays the dialog's part here: while this flag is set, further invitations are
    // stored and not shown.
    theHallDataMgr().readingInvite = true; // the dialog keeps it while open

    clearTimeline();
    invite(7, 31, 556);
    invite(8, 31, 600);
    EXPECT_THAT(timeline(), IsEmpty()) << "the second of friend 7 is dropped, friend 8 waits";
    // Keyed by contact, so box 556 does not replace 555 and the list holds 7 with 555 and 8 with
    // 600. It is a reference, so the erase below acts on the live list.
    auto& pending = theHallDataMgr().contactInviterList;
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending.at(7).boxId, 555);
    EXPECT_EQ(pending.at(8).boxId, 600);

    // The dialog closes: its own entry goes, then the next is shown.
    pending.erase(7);
    // The order stands for a real close: friend 7's entry is gone before the next one is looked
    // for, and the flag is down so that friend 8's may be shown.
    theHallDataMgr().readingInvite = false;
    theTmClientLogic().showNexContactInviteLayer();
    EXPECT_EQ(timeline(), (Strings{"Screen.ui.ContactInviteLayer", "Screen.setGameBoxContactInfo(8,TrelMoor,600)"}));
}

} // namespace
} // namespace hall::testing
