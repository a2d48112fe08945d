/*
 * Gives client logic tests a running hall in which the screens it opens are replaced by doubles
 * that write to one shared log. SetUp registers a factory per screen name; when the hall opens
 * such a screen, the factory logs the name and builds the double, which then logs the show calls
 * made on it. Tests read the entries through opened(), in the order they happened. The node, game,
 * app and room helpers fill the fake object manager and plaza controller, so a test builds its
 * game tree with them before it enters anything.
 */
#pragma once
#include "HallUiFixture.h"
#include "engine/nodes/Node.h"
#include "hall/common/HallScreens.h"
#include "host/GameAppInfo.h"
#include "host/GameInfo.h"
#include "host/GameTreeNode.h"
#include "host/RoomInfo.h"
#include "hall/core/AppShare.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"

#include <memory>
#include <string>
#include <vector>

namespace hall::testing {

// What the recording screens were asked to do, in order ("ui.RechargeScene", "showZCPanel").
using ScreenCalls = std::vector<std::string>;

// Joins a scene node with the screen interface Kind, so the hall can put the double into the scene
// and call it like the real screen. The doubles of one fixture share the log, which keeps the
// order of calls across several screens.
template <class Kind>
struct RecordingScreen : engine::Node, Kind {
    explicit RecordingScreen(std::shared_ptr<ScreenCalls> log) : calls(std::move(log)) {}
    void record(std::string what) { calls->push_back(std::move(what)); }
    std::shared_ptr<ScreenCalls> calls;
};

// The inherited constructor lets addDouble build the doubles alike, from the log alone.
struct RechargeSceneDouble : RecordingScreen<RechargeSceneScreen> {
    using RecordingScreen::RecordingScreen;
    void showDiamondPanel() override { record("showDiamondPanel"); }
    void showZCPanel() override { record("showZCPanel"); }
    void showItemPanel() override { record("showItemPanel"); }
};
struct ExchangeDouble : RecordingScreen<ExchangeScreen> {
    using RecordingScreen::RecordingScreen;
    void showWithAward() override { record("showWithAward"); }
    void showWithPrize() override { record("showWithPrize"); }
    void showWithRecord() override { record("showWithRecord"); }
};
struct UserInfoDouble : RecordingScreen<UserInfoScreen> {
    using RecordingScreen::RecordingScreen;
    void showWithUserCenter() override { record("showWithUserCenter"); }
    void showWithPackage() override { record("showWithPackage"); }
    void showWithAchievement() override { record("showWithAchievement"); }
};
struct MessageDouble : RecordingScreen<MessageScreen> {
    using RecordingScreen::RecordingScreen;
    void showWithMessage() override { record("showWithMessage"); }
    void showWithMail() override { record("showWithMail"); }
};
struct ContactInviteDouble : RecordingScreen<ContactInviteScreen> {
    using RecordingScreen::RecordingScreen;
    // The contact is left out of the entry: game name TrelMoor and box 555 give
    // "setGameBoxContactInfo TrelMoor 555".
    void setGameBoxContactInfo(const std::shared_ptr<host::ContactUser>&, const std::string& gameName,
                               int64_t boxId) override
    {
        record("setGameBoxContactInfo " + gameName + " " + std::to_string(boxId));
    }
};
// Records nothing but its opening, which the factory in addDouble logs.
struct PlainDouble : RecordingScreen<Screen> {
    using RecordingScreen::RecordingScreen;
};

// A started hall on a host stand-in, with recording doubles for the screens the client logic and
// the room controller open, and a small game tree to enter.
class ClientLogicFixture : public HallUiFixture {
protected:
    static constexpr uint32_t kMainGame = 230;

    void SetUp() override
    {
        // The base set-up runs before anything below touches the host or the module registry.
        HallUiFixture::SetUp();
        host().configMgr().gameId = kMainGame;
        auto& modules = theModuleRegistry();
        addDouble<RechargeSceneScreen, RechargeSceneDouble>(modules, "ui.RechargeScene");
        addDouble<ExchangeScreen, ExchangeDouble>(modules, "ui.ExchangeLayer");
        addDouble<UserInfoScreen, UserInfoDouble>(modules, "ui.UserInfoLayer");
        addDouble<MessageScreen, MessageDouble>(modules, "ui.MessageLayer");
        addDouble<ContactInviteScreen, ContactInviteDouble>(modules, "ui.ContactInviteLayer");
        addDouble<Screen, PlainDouble>(modules, "ui.PlazaMeaasgeLayer");
        addDouble<Screen, PlainDouble>(modules, "ui.RenameLayer");
        // A plug-in screen is registered under its full name, which addDouble leaves without the
        // UIBehave prefix.
        addDouble<Screen, PlainDouble>(modules, "plugin.tmPluginLongSignIn.src.64bit.LongSignInLayer");
    }

    // Screens opened, by name, then what each was asked.
    ScreenCalls& opened() { return *m_calls; }

    std::shared_ptr<host::GameTreeNode> node(host::GTIType type, uint32_t id, uint32_t data = 0)
    {
        auto n = std::make_shared<host::GameTreeNode>();
        n->type = type;
        n->id = id;
        n->data = data;
        return n;
    }
    // A game with its node, known to the lobby and ready to play.
    std::shared_ptr<host::GameTreeNode> game(uint32_t gameId)
    {
        // The offsets keep the node ids of games and rooms apart: game 230 gets node 1230 and room
        // 31 gets node 5031. This holds while game ids stay below 4000. The plain game id travels
        // in data.
        auto n = node(host::GTIType::GTI_GAME, 1000 + gameId, gameId);
        auto info = std::make_shared<host::GameInfo>();
        info->id = gameId;
        info->name = "game " + std::to_string(gameId);
        info->node = n;
        host().objectMgr().games[gameId] = info;
        // Keeps record and node alive until the fixture goes, whatever kind of pointer the other
        // tables hold.
        m_keep.push_back(info);
        m_keep.push_back(n);
        app(gameId);
        return n;
    }
    std::shared_ptr<host::GameAppInfo> app(uint32_t gameId)
    {
        auto a = std::make_shared<host::GameAppInfo>();
        a->gameId = gameId;
        host().plazaController().apps[gameId] = a;
        return a;
    }
    // A room node under `parent` (none: loose) with its room record.
    std::shared_ptr<host::RoomInfo> room(const std::shared_ptr<host::GameTreeNode>& parent, uint32_t roomId,
                                         host::ScoreType kind, int64_t min = 0, int64_t max = 0,
                                         uint32_t gameId = kMainGame)
    {
        // The room's game comes from the gameId argument and not from parent, so a room under a
        // game other than kMainGame needs that id passed as well.
        auto info = std::make_shared<host::RoomInfo>();
        info->id = roomId;
        info->gameId = gameId;
        info->scoreType = kind;
        info->minScore = min;
        info->maxScore = max;
        host().objectMgr().rooms[roomId] = info;
        auto n = node(host::GTIType::GTI_ROOM, 5000 + roomId, roomId);
        if (parent)
            parent->addChild(n);
        // The returned record gets no link to its node, so the node is kept by room id for
        // roomNode(). A second room with the same id takes the place of the first.
        m_roomNodes[roomId] = n;
        return info;
    }
    // Throws std::out_of_range for a room that was not made with room() before.
    std::shared_ptr<host::GameTreeNode> roomNode(uint32_t roomId) { return m_roomNodes.at(roomId); }

protected:
    // A recording double under a hall screen's name ("ui.X") or a plug-in's full name.
    template <class Kind, class Double>
    void addDouble(ModuleRegistry& modules, std::string name)
    {
        if (!name.starts_with("plugin."))
            name = std::string(UIBehave) + "." + name;
        // The factory holds its own reference to the log, so the log lives as long as the
        // registration does, even past the fixture.
        modules.addScreen<Kind>(name, [calls = m_calls, name] {
            // Logged before the double exists, so a screen's name stands ahead of its calls. A
            // name ending in ".ui.RechargeScene" is cut to "ui.RechargeScene"; the plug-in name
            // has no ".ui." in it and is logged whole.
            calls->push_back(name.substr(name.find(".ui.") == std::string::npos ? 0 : name.find(".ui.") + 1));
            return std::make_shared<Double>(calls);
        });
    }

private:
    std::shared_ptr<ScreenCalls> m_calls = std::make_shared<ScreenCalls>();
    // A shared_ptr<void> still destroys its object as the type it was made with, so records and
    // nodes can share one list.
    std::vector<std::shared_ptr<void>> m_keep;
    std::map<uint32_t, std::shared_ptr<host::GameTreeNode>> m_roomNodes;
};

} // namespace hall::testing
