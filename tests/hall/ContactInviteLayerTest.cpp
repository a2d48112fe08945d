// The private-table invitation dialog: the pending invitations and the open flag it keeps, going
// to the table, and the next invitation after an ignore.
#include "PlazaFixture.h"

#include "engine/ui/Text.h"
#include "hall/controller/GameBoxInvite.h"
#include "hall/ui/ContactInviteLayer.h"

namespace hall::testing {
namespace {

// Runs the real invitation dialog inside the plaza. Two contacts, 7 and 8, can invite to room 31
// of game 240, so a test can have one invitation on screen and another waiting.
class ContactInviteLayerTest : public PlazaFixture {
protected:
    void SetUp() override
    {
        PlazaFixture::SetUp();
        contact(7);
        contact(8);
        room(31, 240);
        game(240, "TrelMoor");
        playableAtPrivateTables({240});
        // Registers the real dialog under the name the hall opens, so an invitation event brings
        // up a ContactInviteLayer that dialogs() can find.
        theModuleRegistry().addScreen<ContactInviteScreen>("hall.uibehave_3.ui.ContactInviteLayer",
                                                          [] { return ContactInviteLayer::create(); });
    }
    void invite(int64_t contactId, int64_t boxId)
    {
        // Room 31 is the one made in SetUp; only the sender and the box differ between
        // invitations.
        theHallEventMgr().createGameBoxInviteLayer(contactId, 31, 2, "pw", boxId);
        step(0.5);
    }
    // Finds the dialogs by type among the scene's children. One that is playing its close
    // animation is still a child and is still listed.
    std::vector<std::shared_ptr<ContactInviteLayer>> dialogs() const
    {
        std::vector<std::shared_ptr<ContactInviteLayer>> out;
        for (const auto& child : scene->getChildren())
            if (auto d = std::dynamic_pointer_cast<ContactInviteLayer>(child))
                out.push_back(d);
        return out;
    }
    std::string nickname(const std::shared_ptr<ContactInviteLayer>& d) const
    {
        return std::dynamic_pointer_cast<engine::Text>(d->findDescendantByName("nickname_text"))->getString();
    }
    void tapIn(const engine::NodePtr& under, std::string_view name)
    {
        tap(centreOf(*under->findDescendantByName(name)));
        // Kept short on purpose: the tap is handled, but a close animation it started is still
        // running, which the tests look at.
        step(0.05);
    }
};

TEST_F(ContactInviteLayerTest, IgnoringShowsTheNextInvitationAfterTheCloseAnimation)
{
    invite(7, 555);
    ASSERT_EQ(dialogs().size(), 1u);
    EXPECT_TRUE(theHallDataMgr().readingInvite);
    auto first = dialogs()[0];
    EXPECT_EQ(nickname(first), "friend 7");
    auto game = first->findDescendantByName("game_name_text");
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(game)->getString(), "TrelMoor");
    auto tail = first->findDescendantByName("invite_tail_text");
    // The text after the game name has no fixed place: it starts kGameNameGap behind the name's
    // right edge and moves with the name's length.
    EXPECT_FLOAT_EQ(tail->getBoundingBox().minX(), game->getBoundingBox().maxX() + ContactInviteLayer::kGameNameGap);

    // A second invitation while the dialog is open is only stored.
    invite(8, 666);
    EXPECT_EQ(dialogs().size(), 1u);
    // The invitation on screen stays in the list until it is answered, so it counts along with the
    // waiting one.
    EXPECT_EQ(theHallDataMgr().contactInviterList.size(), 2u);

    tapIn(first, "ignore_btn");
    // Flag and entry are cleared at the tap itself, while the dialog leaves the scene only after
    // its animation.
    EXPECT_FALSE(theHallDataMgr().readingInvite);
    EXPECT_EQ(theHallDataMgr().contactInviterList.count(7), 0u);
    EXPECT_EQ(dialogs(), std::vector{first}); // still closing
    step(0.5);
    ASSERT_EQ(dialogs().size(), 1u);
    // The next invitation gets a new dialog and sets the flag again; the old one is not refilled.
    EXPECT_NE(dialogs()[0], first);
    EXPECT_EQ(nickname(dialogs()[0]), "friend 8");
    EXPECT_TRUE(theHallDataMgr().readingInvite);
}

TEST_F(ContactInviteLayerTest, GoDropsEveryPendingInvitationAndAsksForTheTable)
{
    invite(7, 555);
    invite(8, 666);
    auto dialog = dialogs().at(0);
    tapIn(dialog, "go_btn");
    // Going to one table gives up the others too: both 555 and 666 are gone from the list, and the
    // request carries 555, the box of the invitation on screen.
    EXPECT_TRUE(theHallDataMgr().contactInviterList.empty());
    EXPECT_FALSE(theHallDataMgr().readingInvite);
    const auto* call = host().calls().last("PlazaController", "tryEnterGameBox");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->args[0].toInt(), 555);
    step(0.5);
    EXPECT_EQ(dialogs(), std::vector{dialog}); // it stays until the table opens
}

TEST_F(ContactInviteLayerTest, ABoxOfZeroGoesNowhereAndTheBackKeyIgnores)
{
    // With box 0 the go button sends nothing and leaves the dialog open with its flag set. The
    // back key then acts like ignore, and as no other invitation waits, no dialog follows.
    invite(7, 0);
    ASSERT_EQ(dialogs().size(), 1u);
    tapIn(dialogs()[0], "go_btn");
    EXPECT_EQ(host().calls().count("PlazaController", "tryEnterGameBox"), 0u);
    EXPECT_TRUE(theHallDataMgr().readingInvite);
    pressBack();
    step(0.5);
    EXPECT_TRUE(dialogs().empty());
    EXPECT_FALSE(theHallDataMgr().readingInvite);
    EXPECT_TRUE(theHallDataMgr().contactInviterList.empty());
}

} // namespace
} // namespace hall::testing
