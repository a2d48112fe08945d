/*
 * Sets up a lobby with a known player and turns what it does into one ordered list of text. SetUp
 * builds a temporary resource directory, fills the host's fakes, registers screen doubles with the
 * module registry and subscribes to hub events. A double reports through its Note function and a
 * hub handler through note(); both end in the host's call record, where the fakes' own calls are
 * too, so the order between them is kept. A test prepares rooms, contacts or files, acts through
 * raise() or fire(), which also pump, and then compares timeline().
 */
#pragma once
#include "HallUiFixture.h"
#include "engine/nodes/Scene.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConstants.h"
#include "hall/common/HallScreens.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "host/ContactUser.h"
#include "host/HostObjects.h"
#include "host/GameAppInfo.h"
#include "host/GameInfo.h"
#include "host/RoomInfo.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace hall::testing {

// The doubles live in their own namespace: other fixtures of this test program have their own
// doubles of the same screens.
namespace plaza {

using Note = std::function<void(const std::string&)>;

// A screen double: a node (or scene) of the screen kind that notes every operation asked of it.
template <class Kind, class NodeBase = engine::Node>
struct NotingScreen : NodeBase, Kind {
    // The function handed in by the fixture captures the fixture itself, so a double must not note
    // anything after the fixture is gone.
    explicit NotingScreen(Note n) : note(std::move(n)) {}
    Note note;
};
// The inherited constructor takes the Note that addDouble passes to make_shared; the other doubles
// repeat the line for the same reason.
struct PlainScreen : NotingScreen<Screen> {
    using NotingScreen::NotingScreen;
};
// The same screen kind as PlainScreen, but with a Scene as its node, for the names that stand for
// whole scenes.
struct SceneScreen : NotingScreen<Screen, engine::Scene> {
    using NotingScreen::NotingScreen;
};
struct LoginSceneDouble : NotingScreen<LoginSceneScreen, engine::Scene> {
    using NotingScreen::NotingScreen;
};
struct BankDouble : NotingScreen<BankScreen> {
    using NotingScreen::NotingScreen;
    // The value becomes part of the noted text, so a test checks the argument and the call with
    // one string, such as setBankWealth(50000).
    void setBankWealth(int64_t wealth) override { note("setBankWealth(" + std::to_string(wealth) + ")"); }
};
struct RechargeLayerDouble : NotingScreen<RechargeLayerScreen> {
    using NotingScreen::NotingScreen;
    void showWithDiamond() override { note("showWithDiamond"); }
};
struct RechargeSceneNoting : NotingScreen<RechargeSceneScreen> {
    using NotingScreen::NotingScreen;
    void showDiamondPanel() override { note("showDiamondPanel"); }
    void showZCPanel() override { note("showZCPanel"); }
    void showItemPanel() override { note("showItemPanel"); }
};
struct BindMobileDouble : NotingScreen<BindMobileScreen> {
    using NotingScreen::NotingScreen;
    void showWithSysProperty(const std::shared_ptr<host::RoomInfo>& room) override
    {
        // A null room is noted as none, so a test can see that no room was passed.
        note("showWithSysProperty(" + (room ? std::to_string(room->GetId()) : std::string("none")) + ")");
    }
    void showWithExchange() override { note("showWithExchange"); }
};
struct ActivityDouble : NotingScreen<ActivityScreen> {
    using NotingScreen::NotingScreen;
    void showWithId(int64_t id) override { note("showWithId(" + std::to_string(id) + ")"); }
};
struct ContactInviteNoting : NotingScreen<ContactInviteScreen> {
    using NotingScreen::NotingScreen;
    void setGameBoxContactInfo(const std::shared_ptr<host::ContactUser>& contact, const std::string& gameName,
                               int64_t boxId) override
    {
        // A missing contact is noted with id 0; the game name and the box id follow, separated by
        // commas.
        note("setGameBoxContactInfo(" + std::to_string(contact ? contact->GetId() : 0) + "," + gameName + "," +
             std::to_string(boxId) + ")");
    }
};
// It has no operations to note, so it shows in the timeline through its creation alone, with the
// id its factory was given.
struct DownloadDouble : NotingScreen<DownloadScreen> {
    using NotingScreen::NotingScreen;
};
struct LotteryDouble : NotingScreen<LotteryScreen> {
    using NotingScreen::NotingScreen;
};

} // namespace plaza

// A started hall on the host stand-in with the hall's host handlers installed, doubles under the
// names of the screens they open, and one timeline: the host's call record, into which the
// doubles ("Screen.<name>", "Screen.<operation>") and the hub's events ("Hub.EVENT_X(values)")
// write as they happen.
class PlazaFixture : public HallUiFixture {
protected:
    using PlainScreen = plaza::PlainScreen;
    using SceneScreen = plaza::SceneScreen;
    // The host's configured game in SetUp and also the default game of room(), so a room made
    // without a game id belongs to it.
    static constexpr uint32_t kMainGame = 230;
    // Has to stay equal to the PromoLayer name in addDoubles, or a pop-up using it would find no
    // double.
    static constexpr const char* kPopUpSrc = "hall.uibehave_3.ui.PromoLayer";

    void SetUp() override
    {
        // The process id and the test name keep tests that run at the same time in separate
        // processes out of each other's files.
        m_dir = std::filesystem::temp_directory_path() /
                ("trelmoor-plaza-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a directory of this name, and its files would
        // otherwise be found by this test.
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "res" / "config");
        HallUiFixture::SetUp();
        // The temporary directory comes first, so a file written by resFile hides the project's
        // file of the same path.
        engine::FileUtils::instance().setSearchPaths({(m_dir / "res").string(), TM_RES_DIR});
        host().setDataDir((m_dir / "host").string());
        host().configMgr().gameId = kMainGame;
        // Tests compare these values as text, for example role_id 10001 and role_balance 50000 in
        // the pay table, so a change here has to be made there too.
        host().myself().id = 10001;
        host().myself().nickname = "Player";
        host().myself().wealth = 50000;
        addDoubles();
        listenToHub();
    }
    void TearDown() override
    {
        // The hall is taken down before the directory that it reads from is removed.
        HallUiFixture::TearDown();
        std::filesystem::remove_all(m_dir);
    }

    // --- the timeline ---
    void note(const std::string& object, const std::string& what) { host().calls().add(object, what, {}); }
    // Hub events, screens and the host calls that are effects (not queries), in order.
    std::vector<std::string> timeline() const
    {
        // A host call that is not named here is left out of the timeline, so a new effect has to
        // be added before a test can see it or notice that it is unwanted.
        static const std::set<std::string> effects{
            "AnalyticsMgr.LogEvent",       "PlazaSession.SendQueryContacts",  "PlazaController.saveAccount",
            "PlazaController.checkUpdateGame", "PlazaController.updateGameApp", "RoomController.EnterRoom",
            "RoomController.TryEnterRoom", "AppDelegate.addNewScheme",        "AppDelegate.removeConnection",
            "Myself.SetBankPasswd",        "PayPlugin.resetPayState",         "PayPlugin.payForProduct",
            "PayPlugin.replaceOrder"};
        std::vector<std::string> out;
        // The pointer is set at the end of SetUp, so timeline() must not be called earlier.
        // Entries of Hub, Screen and Test pass whatever their operation; others need their full
        // name in the set, such as PayPlugin.payForProduct.
        for (const auto& call : m_hostRef->calls().all()) {
            const std::string name = call.object + "." + call.operation;
            if (call.object == "Hub" || call.object == "Screen" || call.object == "Test" || effects.contains(name))
                out.push_back(name);
        }
        return out;
    }
    // Empties the host's whole record, not just the part timeline() shows, so a later search in
    // calls() finds newer calls only.
    void clearTimeline() { host().calls().clear(); }

    // Raises a host event of a singleton object and delivers it.
    void raise(std::string_view object, std::string_view event, host::HostArgs args = {})
    {
        // A failed ASSERT leaves just this function: the pump is skipped, but the calling test
        // runs on.
        ASSERT_TRUE(host().emit(object, event, std::move(args))) << object << "." << event;
        pump();
    }
    void fire(host::FakeAppDelegate::Kind kind, const std::string& text = {})
    {
        host().appDelegate().fire(kind, text);
        pump();
    }

    // --- the lobby's data ---
    std::shared_ptr<host::RoomInfo> room(uint32_t roomId, uint32_t gameId = kMainGame,
                                         host::ScoreType kind = host::ScoreType::WEALTH)
    {
        auto info = std::make_shared<host::RoomInfo>();
        info->id = roomId;
        info->gameId = gameId;
        info->scoreType = kind;
        // The map and the caller share one object, so a test can still change the room after this.
        // A second room with the same id takes the place of the first in the map.
        host().objectMgr().rooms[roomId] = info;
        return info;
    }
    std::shared_ptr<host::GameInfo> game(uint32_t gameId, std::string name)
    {
        auto info = std::make_shared<host::GameInfo>();
        info->id = gameId;
        info->name = std::move(name);
        host().objectMgr().games[gameId] = info;
        return info;
    }
    std::shared_ptr<host::GameAppInfo> app(uint32_t gameId)
    {
        auto a = std::make_shared<host::GameAppInfo>();
        a->gameId = gameId;
        // Stored under the game id, so a game has one app entry at a time.
        host().plazaController().apps[gameId] = a;
        return a;
    }
    std::shared_ptr<host::ContactUser> contact(uint32_t id, int type = host::UserDefine::USER_CONTACT_T_FRIEND)
    {
        auto c = std::make_shared<host::ContactUser>();
        c->id = id;
        c->nickname = "friend " + std::to_string(id);
        c->contactType = type;
        host().myself().contacts[id] = c;
        return c;
    }
    void playableAtPrivateTables(std::vector<int64_t> games)
    {
        // The factory keeps its own copy of the games and builds a new list object whenever it is
        // called.
        theModuleRegistry().addModule<GameBoxGameList>("rules.uibehave_3.GameBoxGameList", [games] {
            return std::make_shared<GameBoxGameList>(GameBoxGameList{games});
        });
    }

    // --- resources and settings ---
    void popUpFile(const std::string& json) { resFile("config/popup.json", json); }
    // A resource file in front of the project's own.
    void resFile(const std::string& path, const std::string& text)
    {
        // The path is relative to the resource root, and missing directories are created because
        // SetUp makes only res/config. An existing file is overwritten.
        const auto full = m_dir / "res" / path;
        std::filesystem::create_directories(full.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the hall looks for it.
        std::ofstream(full) << text;
    }
    void setBool(hall::ConfigBoolValues id, bool on) { host().configMgr().setBoolConfigDefault(static_cast<int>(id), on); }
    // The per-user settings file as it is on disk.
    std::string userConfigText() const
    {
        // No separator is added, so the user directory has to end with one. A missing file gives
        // an empty string.
        std::ifstream in(host::theConfigMgr().GetCurrentUserDir() + "config.ini");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // The screen double of that name made last, if any.
    std::shared_ptr<engine::Node> made(const std::string& name) const
    {
        // Gives null both for a name that was never opened and for a screen that has since been
        // destroyed. The name is the short one, such as ui.BankLayer.
        auto it = m_made.find(name);
        return it == m_made.end() ? nullptr : it->second.lock();
    }

private:
    // Registers a factory that notes the opening of a screen and returns its double. A name
    // starting with plugin. or hall. is registered as it stands, while ui.BankLayer gets the
    // UIBehave prefix. Args are the factory's parameters and are shown after the name:
    // ui.LoginScene opened with true is noted as ui.LoginScene(true).
    template <class Kind, class Double, class... Args>
    void addDouble(const std::string& shortName)
    {
        const bool full = shortName.starts_with("plugin.") || shortName.starts_with("hall.");
        const std::string name = full ? shortName : std::string(UIBehave) + "." + shortName;
        theModuleRegistry().addScreen<Kind>(name, [this, shortName](Args... args) {
            std::string shown = shortName;
            // The values are joined without a separator, which suits the factories registered
            // here, as they have at most one.
            if constexpr (sizeof...(Args) > 0)
                shown += "(" + ((describe(args)) + ...) + ")";
            // Noted before the double exists, so the opening stands ahead of any operation the
            // screen is asked for.
            note("Screen", shown);
            auto screen = std::make_shared<Double>([this](const std::string& what) { note("Screen", what); });
            // The newest double of a name replaces the earlier one, even if that one is still
            // alive.
            m_made[shortName] = screen;
            return screen;
        });
    }
    // The wheel's type is noted only when it is not the daily one.
    void addLotteryDouble(const std::string& name)
    {
        theModuleRegistry().addScreen<LotteryScreen>(name, [this, name](std::optional<engine::Color4B>, int type) {
            // Type 0 gives the bare name and type 2 would give the name followed by (2). The
            // colour is not noted.
            note("Screen", type == 0 ? name : name + "(" + std::to_string(type) + ")");
            auto screen = std::make_shared<plaza::LotteryDouble>([this](const std::string& what) { note("Screen", what); });
            m_made[name] = screen;
            return screen;
        });
    }
    // The factory parameters in use are bool and int64_t, which match these two exactly. A plain
    // int would convert to either equally well and not compile.
    static std::string describe(bool v) { return v ? "true" : "false"; }
    static std::string describe(int64_t v) { return std::to_string(v); }

    void addDoubles()
    {
        // These are checked by their opening alone, so the plain double without operations is
        // enough for them.
        for (const char* name : {"ui.LoginLayer", "ui.CloseLayer", "ui.BankLoginLayer", "ui.SignInLayer",
                                 "ui.TaskLayer", "ui.GuideLayer", "hall.uibehave_3.ui.PromoLayer"})
            addDouble<Screen, PlainScreen>(name);
        addLotteryDouble("plugin.tmPluginNewLottery.src.64bit.NewLotteryLayer");
        addDouble<Screen, SceneScreen>("ui.HallScene");
        addDouble<Screen, SceneScreen>("ui.GameBoxHallScene");
        // The last template argument is the factory's parameter and has to match the type with
        // which the hall opens this kind of screen.
        addDouble<LoginSceneScreen, plaza::LoginSceneDouble, bool>("ui.LoginScene");
        addDouble<BankScreen, plaza::BankDouble>("ui.BankLayer");
        addDouble<RechargeLayerScreen, plaza::RechargeLayerDouble>("ui.RechargeLayer");
        addDouble<RechargeSceneScreen, plaza::RechargeSceneNoting>("ui.RechargeScene");
        addDouble<BindMobileScreen, plaza::BindMobileDouble>("ui.BindMobileLayer");
        addDouble<ContactInviteScreen, plaza::ContactInviteNoting>("ui.ContactInviteLayer");
        addDouble<ActivityScreen, plaza::ActivityDouble>("ui.ActivityLayer");
        addDouble<DownloadScreen, plaza::DownloadDouble, int64_t>("ui.DownloadProgressLayer");
    }

    // The show overloads turn the values of a hub event into text, and the compiler picks one by
    // the value's type. An event with a new type of value may need its own overload before it can
    // be listened to.
    static std::string show(bool v) { return v ? "true" : "false"; }
    static std::string show(int v) { return std::to_string(v); }
    static std::string show(int64_t v) { return std::to_string(v); }
    static std::string show(const std::string& v) { return v; }
    static std::string show(const PayMessage& v) { return v.describe(); }
    static std::string show(const std::optional<int64_t>& v) { return v ? std::to_string(*v) : "none"; }
    // An int or a bool is shown as a number, so a bool in a HostValue does not read true or false
    // as a plain one does. A list is shown by its size, and what remains by the name of its kind.
    static std::string show(const host::HostValue& v)
    {
        if (v.isInt() || v.isBool())
            return std::to_string(v.toInt());
        if (v.isText())
            return v.toText();
        if (v.isList())
            return "list of " + std::to_string(v.size());
        return std::string(v.kindName());
    }
    static std::string show(const host::HostValue::List& v) { return "list of " + std::to_string(v.size()); }
    static std::string show(const std::vector<hall::FoundUser>& v) { return "list of " + std::to_string(v.size()); }
    template <class T>
    static std::string show(const std::shared_ptr<T>& v)
    {
        // Shows the kind of record and not its contents; a test that needs the fields has to read
        // the object itself.
        return v ? std::string(v->recordKind()) : "none";
    }

    template <int Id, class... Args>
    void listen(HallEvent<Id, Args...> event)
    {
        std::string name;
        // The name is looked up once, by id, and the handler keeps a copy. An id missing from the
        // table would leave it empty, and the entry would read as Hub. with no event name.
        for (const auto& entry : HallEventType::all())
            if (entry.id == Id)
                name = entry.name;
        theHallEventMgr().registerUiHandler(event, m_listener, [this, name](const Args&... values) {
            std::string text = name;
            // An event without values is noted by its bare name. With values they follow in order
            // between brackets, so 8, ok and Alipay become
            // EVENT_IAP_PLUGIN_CALL_BACK(8,ok,Alipay).
            if constexpr (sizeof...(Args) > 0) {
                std::string joined;
                ((joined += (joined.empty() ? "" : ",") + show(values)), ...);
                text += "(" + joined + ")";
            }
            note("Hub", text);
        });
    }
    void listenToHub()
    {
        // Kept because timeline() is const and reads the record through this pointer.
        m_hostRef = &host();
        namespace E = HallEventType;
        // An event that is not in this list leaves no trace in the timeline, so a test about a new
        // event needs it added here.
        listen(E::EVENT_LOGIN_SUCCESS), listen(E::EVENT_PLAZA_INIT_FINISHED), listen(E::EVENT_USER_UPDATE);
        listen(E::EVENT_UPDATE_GAMEBOXINFO), listen(E::EVENT_MODIFY_PASSWORD), listen(E::EVENT_RECEIVE_GAME_TREE_BEFORE);
        listen(E::EVENT_RECEIVE_GAME_TREE), listen(E::EVENT_CHECK_BANK_PASS_INIT), listen(E::EVENT_LOGIN_BANK);
        listen(E::EVENT_DEPOSIT_WEALTH), listen(E::EVENT_WITHDRAW_WEALTH), listen(E::EVENT_MODIFY_BANK_PASS);
        listen(E::EVENT_CUSTOM_FACE_DOWNLOADED), listen(E::EVENT_ENTER_GAMEBOX_ERROR), listen(E::EVENT_QUERY_GAMEBOXINFO);
        listen(E::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED), listen(E::EVENT_IAP_PLUGIN_CALL_BACK), listen(E::EVENT_PLAZA_MESSAGE);
        listen(E::EVENT_BUY_ITEM), listen(E::EVENT_MODIFY_NICKNAME), listen(E::EVENT_ITEM_UPDATE);
        listen(E::EVENT_USER_JOIN_BOX), listen(E::EVENT_UNREAD_LETTER_COUNT), listen(E::EVENT_LOGIN_MOBILE_TOKEN_CALL_BACK);
        listen(E::EVENT_GAME_REPLAY_DOWNLOADED), listen(E::EVENT_SERVER_TIME), listen(E::EVENT_USER_MATCH_ROOM_SIGNED);
        listen(E::EVENT_ROOM_INFO_UPDATED), listen(E::EVENT_APP_RESET), listen(E::EVENT_START_APP);
        listen(E::EVENT_EQUIP_SLOT_EQUIP), listen(E::EVENT_EQUIP_SLOT_UNWIELD), listen(E::EVENT_QUERY_ROOMS_INFO);
        listen(E::EVENT_BUY_MALL), listen(E::EVENT_CONTACT_USER_UPDATE), listen(E::EVENT_USER_SEARCH_USER);
        listen(E::EVENT_CONTACT_USER_VERIFY), listen(E::EVENT_CONTACT_USER_VERIFY_RESULT), listen(E::EVENT_CONTACT_USER_REMOVE);
        listen(E::EVENT_CONTACT_USER_ADD_FRIEND), listen(E::EVENT_CONTACT_USER_INVITE_PLAY);
        listen(E::EVENT_MALL_QUERY_MALL_ITEM_INFO), listen(E::EVENT_UPDATE_ARISTOCRAT_INFO);
    }

    std::filesystem::path m_dir;
    // Not owned, and null until listenToHub has run.
    host::Host* m_hostRef = nullptr;
    // Weak pointers, so the fixture does not keep a closed screen alive and made() can tell that
    // it is gone.
    std::map<std::string, std::weak_ptr<engine::Node>> m_made;
    // Declared last, so it is destroyed first and the hub handlers, which capture the fixture, end
    // before the other members go.
    UiHandlerOwner m_listener{"PlazaFixture"};
};

} // namespace hall::testing
