// A sign-up through the simulated lobby: the tournament list's row connects its daemon to the
// tournament room, which opens the information dialog; signing up there reaches the lobby and
// the row shows the player signed up.
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/HallUiFixture.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/ui/MatchInfoLayer.h"
#include "hall/ui/MatchRules.h"
#include "hall/ui/MatchScene.h"
#include "host/GameAppInfo.h"
#include "host/GameTreeNode.h"
#include "host/HostEnums.h"
#include "host/MD5String.h"
#include "host/fake/FakeLobbyPeer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "sim/lobby/SimLobby.h"

#include <gtest/gtest.h>

namespace sim::testing {
namespace {

constexpr uint32_t kCup = 31;

// Searches depth first and returns the first match, or null when there is none or the tree is
// empty. The type is compared as well as the number, since a node of another kind could carry the
// same number.
std::shared_ptr<host::GameTreeNode> findRoomNode(const std::shared_ptr<host::GameTreeNode>& under, uint32_t roomId)
{
    if (!under)
        return nullptr;
    if (under->GetType() == host::GTIType::GTI_ROOM && under->GetData() == roomId)
        return under;
    for (size_t i = 0; i < under->GetChildCount(); ++i)
        if (auto found = findRoomNode(under->GetChild(i), roomId))
            return found;
    return nullptr;
}

// Logs a player in to the simulated lobby before each test, so the game tree is there when the
// match list is built from it.
class MatchSignUpFlowTest : public hall::testing::HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        lobby = SimLobby::plugInto(host().lobbyPeer(), LobbyFixture::fromFile(std::string(TM_RES_DIR) + "/sim/lobby.json"), 9);
        auto& c = host().plazaController();
        c.setLoginType(host::GlobalDef::LOGIN_T_USER_NAME);
        c.setUserName("player");
        c.setUserPwd(host::MD5String("trelmoor"));
        c.connectPlaza();
        // The login's answers need frames to arrive. Without them the tree could still be empty
        // and the room would not be found.
        director().stepFrames(2);
    }
    // The list goes first, then the store with its match daemons, then the lobby, so what was
    // using the lobby and the host is gone before they are.
    void TearDown() override
    {
        list.reset();
        hall::theHallDataMgr().clean();
        lobby.reset();
        HallUiFixture::TearDown();
    }
    // Looks only at the scene's direct children and returns the first of the wanted type, or null.
    template <class T>
    std::shared_ptr<T> onScene() const
    {
        for (const auto& child : scene->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                return typed;
        return nullptr;
    }

    std::shared_ptr<SimLobby> lobby;
    std::shared_ptr<hall::MatchScene> list;
};

TEST_F(MatchSignUpFlowTest, ASignUpReachesTheInformationDialogAndTheLobby)
{
    auto cupNode = findRoomNode(host().objectMgr().GetGameTreeRoot(), kCup);
    ASSERT_TRUE(cupNode);
    // Adds an entry for the game only if the host has none, so one that is already there is kept.
    if (!host().plazaController().getGameAppInfo(230)) {
        auto app = std::make_shared<host::GameAppInfo>();
        app->gameId = 230;
        host().plazaController().apps[230] = app;
    }
    list = hall::MatchScene::create();
    // The list is given the room's parent and makes its rows from what lies under it; the cup is
    // the one row expected.
    list->setTreeNodeInfo(cupNode->GetParent());
    scene->addChild(list);
    step(0.05);
    auto rows = list->matchList();
    ASSERT_EQ(rows->getItemCount(), 1u);
    auto row = rows->getItem(0);
    EXPECT_EQ(row->getTag(), int(kCup));

    tap(centreOf(*row->findDescendantByName("sign_btn")));
    // The daemon has to connect and log in before the dialog opens, so this steps up to ten times
    // and stops as soon as it is there.
    for (int i = 0; i < 10 && !onScene<hall::MatchInfoLayer>(); ++i)
        step(0.1);
    auto dialog = onScene<hall::MatchInfoLayer>();
    ASSERT_TRUE(dialog) << "the daemon connected, logged in and opened the information dialog";
    auto sign = std::dynamic_pointer_cast<engine::Widget>(dialog->findDescendantByName("sign_btn"));
    ASSERT_TRUE(sign->isVisible());
    ASSERT_TRUE(sign->isEnabled());

    // Read just before the tap, so the difference of 500 is the price of signing up and nothing
    // earlier.
    const int64_t before = host().myself().wealth;
    tap(centreOf(*sign));
    for (int i = 0; i < 10; ++i)
        step(0.1);
    EXPECT_EQ(host().myself().wealth, before - 500);
    auto button = std::dynamic_pointer_cast<engine::Button>(row->findDescendantByName("sign_btn"));
    // The row is checked through the picture on its button, which shows that the news got back
    // from the lobby to the list and not only to the dialog.
    EXPECT_EQ(button->getNormalImage().name(), hall::MatchRules::kSignedPicture);
    // at() throws if the store has no daemon for the cup, so a missing daemon fails the test too.
    EXPECT_TRUE(hall::theHallDataMgr().matchRoomDaemonMap.at(kCup)->isSignedMatch());
}

} // namespace
} // namespace sim::testing
