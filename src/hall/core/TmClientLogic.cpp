/*
 * Holds the hall's decisions that sit between the host objects, the configuration and the screens:
 * running app URLs, checking game packages, pacing system messages, naming plug-in modules, guest
 * login, and choosing recharge packages, prop guide entries, invitations and rooms. These groups
 * are largely independent and read their data from the shared managers at each call. The message
 * ticker is the part with a running state: starting it resets the counter and the list position,
 * each tick then advances them, and it stops itself once the message list is empty.
 */
#include "hall/core/TmClientLogic.h"

#include <nlohmann/json.hpp>

#include "hall/core/ProtectedStore.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/UserDefault.h"
#include "hall/common/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/config/ServiceString.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmAppHelper.h"
#include "hall/init/HallScreens.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"

namespace hall {

namespace {

// Reads a JSON number or a text that is a number from end to end: "12" gives 12, while "12a", "
// 12" and an empty text give none.
std::optional<double> numberOf(const nlohmann::json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

// Brings ids to one form, so that 12 and "12" compare equal. A fractional number keeps its JSON
// spelling, and null, booleans, arrays and objects become empty.
std::string textOf(const nlohmann::json& value)
{
    if (value.is_string())
        return value.get<std::string>();
    if (value.is_number_integer())
        return std::to_string(value.get<int64_t>());
    if (value.is_number())
        return value.dump();
    return {};
}

std::string pluginName(const nlohmann::json& entry)
{
    if (!entry.is_object())
        return {};
    auto it = entry.find("pluginName");
    if (it == entry.end() || !it->is_string())
        return {};
    // A name from the list file names a compiled-in module only: letters and digits, no path.
    std::string name = it->get<std::string>();
    if (!ModuleRegistry::nameWithPart("plugin.tmPlugin", name))
        return {};
    return name;
}

// Without a host the answer is false, which selects the module names without the 64bit part.
bool sixtyFourBit() { return host::hostExists() && host::thePlazaController().is64bit(); }

// The suffix goes into the folder part and not into the layer name: "Foo" with "Ex" and wide gives
// "plugin.tmPluginFooEx.src.64bit.FooBtnLayer".
std::string pluginModule(const std::string& name, std::string_view folderSuffix, bool wide)
{
    return "plugin.tmPlugin" + name + std::string(folderSuffix) + (wide ? ".src.64bit." : ".src.") + name + "BtnLayer";
}

int64_t hostNow() { return engine::Director::instance().getWallClock().unixTime(); }

} // namespace

// --- app URLs ---

bool TmClientLogic::processAppUrl(std::string_view url, const UrlOrigin& origin)
{
    // While a game has its own handler set, the URL goes there as it came, ahead of the scheme
    // test. False then says that no hall command ran, not that the URL was lost.
    if (m_gameProcessAppUrl) {
        m_gameProcessAppUrl(std::string(url));
        return false;
    }
    // Only the app's own URLs: text in front of the scheme makes the URL foreign.
    if (!url.starts_with(kScheme)) {
        if (!url.empty())
            hallWarn("app URL refused: it does not begin with " + std::string(kScheme));
        return false;
    }
    const std::string_view rest = url.substr(kScheme.size());
    // The last question mark divides command from parameters: "room?id=5" gives "room" and "id=5".
    // A command without parameters still needs its question mark.
    const size_t question = rest.rfind('?');
    if (question == std::string_view::npos || question == 0)
        return false;
    const std::string command(rest.substr(0, question));
    const UrlCommand::Params params = GameClientLibUtil::parseKeyValueString(rest.substr(question + 1));
    const UrlCommand::Operation* operation = UrlCommand::table().find(command);
    if (!operation) {
        hallPrint("no command%s", command.c_str());
        return false;
    }
    // A command that ran counts as run, whatever it answered; one whose id was missing or not a
    // number did nothing and still ran.
    (void)(*operation)(params, origin);
    return true;
}

// --- game packages ---

bool TmClientLogic::checkUpdateGame(int64_t gameId)
{
    // True means the game can be entered now. The range test comes before the cast to 32 bits,
    // which would otherwise turn 4294967297 into game 1.
    if (!host::hostExists() || gameId < 0 || gameId > UINT32_MAX)
        return false;
    auto app = host::thePlazaController().getGameAppInfo(static_cast<uint32_t>(gameId));
    if (!app)
        return false;
    if (app->IsBuiltIn())
        return true;
    // Until the update check has finished, or while the status is 1, the answer is no and no
    // download is started.
    if (!app->IsAppUpdateChecked() || app->GetUpdateStatus() == 1)
        return false;
    if (app->IsInstalled() && !app->HasUpdate())
        return true;
    if (host::theAppDelegateBase().getNetWorkStatus() == kMobileData) {
        // The box reports through a callback, so app is captured by value and does not depend on
        // this call's locals.
        host::MessageBoxLayer::show(std::string(ClientString::STRING_DOWNLOAD_WITH_LTE), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                    [app](host::MessageBoxLayer& box) {
                                        if (box.getResult() == HallConstants::MSGBOX_RESULT_OK)
                                            host::thePlazaController().updateGameApp(app);
                                        else
                                            theHallEventMgr().sendUiHandler(HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE);
                                    });
    } else {
        host::thePlazaController().updateGameApp(app);
    }
    // Also the answer when an update was just started or the player is being asked; the caller has
    // to check again later.
    return false;
}

// --- system-message ticker ---

int64_t TmClientLogic::interval() { return theHallConfigMgr()._plazaSysMsgDiffTime.value_or(30); }

void TmClientLogic::startPlazaSysMsgTimer()
{
    // A second start replaces the running timer instead of adding another.
    stopPlazaSysMsgTimer();
    // Starting with a full count lets the first tick send a message at once.
    _time = interval();
    _playingMsgID = 0;
    auto& scheduler = engine::Director::instance().getScheduler();
    // The callback holds a plain this, so the timer has to be cancelled before the object ends.
    schedulerID = engine::GlobalTimer(scheduler, scheduler.scheduleGlobal([this](double) { sendOutPlazaSysMsg(); }, kTickSeconds));
}

void TmClientLogic::stopPlazaSysMsgTimer() { schedulerID.cancel(); }

void TmClientLogic::sendOutPlazaSysMsg()
{
    // Messages that arrive after this stop are not shown until the timer is started again.
    if (theHallDataMgr().plazaSysMessage.empty()) {
        stopPlazaSysMsgTimer();
        return;
    }
    // With an interval of 30, a sent message sets the count to 1, the next 29 ticks raise it to 30
    // and the tick after them sends. The interval is read anew on each tick, so a changed setting
    // takes effect without a restart.
    if (_time < interval()) {
        ++_time;
        return;
    }
    auto content = getReadyPlazyPlazaSysMsg();
    // The count stays full, so the next tick tries the next message without another wait.
    if (!content)
        return;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, ServiceString::GameDefine::MSG_TYPE_SYSTEM,
                                    ServiceString::GameDefine::MSG_FLAG_SHOW_SCROLLER, *content);
    _time = 1;
}

std::optional<std::string> TmClientLogic::getReadyPlazyPlazaSysMsg()
{
    auto& list = theHallDataMgr().plazaSysMessage;
    if (list.empty())
        return std::nullopt;
    // The position counts from 1, with 0 meaning before the first. In a list of three it goes from
    // 3 to 4 and wraps to 1, which also covers a list that has become shorter since the last tick.
    ++_playingMsgID;
    if (_playingMsgID > static_cast<int64_t>(list.size()) || _playingMsgID < 1)
        _playingMsgID = 1;
    const size_t index = static_cast<size_t>(_playingMsgID - 1);
    PlazaSysMessage& message = list[index];
    const int64_t now = hostNow();
    // A repeatTimes of 0 sets no limit on the number of plays.
    const bool repeatsLeft = message.repeatTimes == 0 || message.playedTimes < message.repeatTimes;
    // A range that is not valid is taken as no time limit.
    const bool inRange = !message.validTimeRange.IsValid() || message.validTimeRange.IsInRange(now);
    if (repeatsLeft && inRange) {
        ++message.playedTimes;
        return message.content;
    }
    // A message whose time is still to come stays in the list; one that has expired or been played
    // out is removed.
    if (!message.validTimeRange.IsBeforeRange(now)) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
        // Stepping back makes the next call land on the message that moved into the gap: after
        // removing the second of three, the position is 1 and the next one read is the former
        // third.
        --_playingMsgID;
    }
    return std::nullopt;
}

// --- plug-in buttons ---

std::string TmClientLogic::getPluginEntryByJson(const Json& entry)
{
    const std::string name = pluginName(entry);
    // Empty when the entry has no acceptable name. The module is only named here;
    // isPluginEntryExist tells whether it is registered.
    return name.empty() ? std::string{} : pluginModule(name, "", sixtyFourBit());
}

std::string TmClientLogic::getPluginEntryByJsonEx(const Json& entry)
{
    const std::string name = pluginName(entry);
    return name.empty() ? std::string{} : pluginModule(name, "Ex", sixtyFourBit());
}

bool TmClientLogic::isPluginEntryExist(const Json& entry)
{
    const std::string name = pluginName(entry);
    if (name.empty())
        return false;
    const bool wide = sixtyFourBit();
    const auto& modules = theModuleRegistry();
    // Either form is enough, so a true answer does not tell which of the two names can be used.
    return modules.has(pluginModule(name, "Ex", wide)) || modules.has(pluginModule(name, "", wide));
}

// --- guest login ---

void TmClientLogic::storeGuestSerial(const std::string& serial)
{
    ProtectedStore::write(HallConstants::KEY_GUEST_SERIAL, serial);
}

std::string TmClientLogic::storedGuestSerial()
{
    return ProtectedStore::read(HallConstants::KEY_GUEST_SERIAL);
}

void TmClientLogic::guestLoginPlaza(const std::string& serial, bool takenFromStore)
{
    // A serial that came from the store is not written back.
    if (!takenFromStore)
        storeGuestSerial(serial);
    auto& controller = host::thePlazaController();
    // Login type and serial are in place before the connection is started.
    controller.setLoginType(ServiceString::GlobalDef::LOGIN_T_GUEST);
    controller.setGuestSerialId(serial);
    controller.connectPlaza();
}

// --- premium currency ---

std::optional<double> TmClientLogic::zcPackageValue(const Json& package)
{
    if (!package.is_object() || !package.contains("price"))
        return std::nullopt;
    // A package without a readable price has no value and is left out of the choice, whereas an
    // unreadable extraCount2 counts as 0. Price 6 with extra 20 is worth 80 at rate 10 and 50 at
    // rate 5.
    auto price = numberOf(package["price"]);
    if (!price)
        return std::nullopt;
    const double rate = theTmAppHelper().getAppChannel() == "XiaoMi" ? 5 : 10;
    const double extra = package.contains("extraCount2") ? numberOf(package["extraCount2"]).value_or(0) : 0;
    return *price * rate + extra;
}

std::optional<nlohmann::json> TmClientLogic::checkRightZcRechargePay(int64_t amount, bool absolute)
{
    // Unless absolute is set, the gold already held is subtracted: amount 100 with 30 held leaves
    // 70. Without a host nothing is held. At 0 or below there is nothing to buy and the answer is
    // none.
    const int64_t need = absolute ? amount : amount - (host::hostExists() ? host::theMyself().GetGold() : 0);
    if (need <= 0)
        return std::nullopt;
    const Json& packages = theHallResourceReaders().getZCJson();
    if (!packages.is_array())
        return std::nullopt;
    const Json* cheapest = nullptr;
    const Json* largest = nullptr;
    double cheapestValue = 0;
    double largestValue = 0;
    for (const Json& package : packages) {
        auto value = zcPackageValue(package);
        if (!value)
            continue;
        // Cheapest is judged by the currency a package yields, not by its price. For a need of 70
        // and values 60, 80 and 120 this keeps 80; on equal values the earlier package stays.
        if (*value >= static_cast<double>(need) && (!cheapest || *value < cheapestValue)) {
            cheapest = &package;
            cheapestValue = *value;
        }
        if (!largest || *value > largestValue) {
            largest = &package;
            largestValue = *value;
        }
    }
    if (cheapest)
        return *cheapest;
    // No package covers the need, so the largest is offered; a caller cannot assume that the
    // result is enough.
    if (largest)
        return *largest;
    return std::nullopt;
}

// --- prop guide ---

nlohmann::json TmClientLogic::getRightPropConfig(const Json& item)
{
    // The json value() lookup throws on anything but an object, hence this test and the one on
    // each entry.
    if (!item.is_object())
        return Json::object();
    const std::string type = textOf(item.value("Type", Json()));
    const std::string itemId = textOf(item.value("ItemId", Json()));
    const Json& entries = theHallResourceReaders().getPropGuideJson();
    Json match = Json::object();
    if (!entries.is_array() || type.empty())
        return match;
    for (const Json& entry : entries) {
        if (!entry.is_object() || textOf(entry.value("propType", Json())) != type)
            continue;
        const Json ids = entry.value("propId", Json::array());
        // The loop runs on after a match, so the last fitting entry wins.
        if (ids.is_array() && std::any_of(ids.begin(), ids.end(), [&](const Json& id) { return textOf(id) == itemId; }))
            match = entry;
    }
    return match;
}

bool TmClientLogic::checkPropConfig(const Json& item)
{
    const Json entry = getRightPropConfig(item);
    // True means there is no guide left to show: either no entry fits the item or its unique id is
    // already on the seen list.
    if (entry.empty())
        return true;
    const std::string unique = textOf(entry.value("propUniqueId", Json()));
    // Whole pieces are compared: with "3;12" stored, 12 is found and 1 is not.
    const auto seen = GameClientLibUtil::StringSplit(theHallConfigMgr()._propGuideConfig, ";");
    return std::find(seen.begin(), seen.end(), unique) != seen.end();
}

bool TmClientLogic::checkPropConfig(int64_t type, int64_t itemId)
{
    // Uses the same keys as the item records, so both overloads share one lookup.
    return checkPropConfig(Json{{"Type", type}, {"ItemId", itemId}});
}

// --- private-table invitations ---

void TmClientLogic::showContactInviteLayer(const std::shared_ptr<host::ContactUser>& contact, const std::string& gameName,
                                           int64_t boxId)
{
    auto layer = requireHall<ContactInviteScreen>("ui.ContactInviteLayer");
    auto scene = engine::Director::instance().getRunningScene();
    auto node = nodeOf(layer);
    if (!node || !scene)
        return;
    // The layer gets its contact, game and table before it joins the scene.
    layer->setGameBoxContactInfo(contact, gameName, boxId);
    scene->addChild(node);
}

void TmClientLogic::showNexContactInviteLayer()
{
    const auto& pending = theHallDataMgr().contactInviterList;
    if (pending.empty() || !host::hostExists())
        return;
    // Copied, so the values stay good if the list changes while the layer is shown. The entry is
    // not removed here.
    const ContactInvite invite = pending.begin()->second;
    // Both ids are narrowed to 32 bits below, so values outside that range are turned away first.
    if (invite.contactId < 0 || invite.contactId > UINT32_MAX || invite.roomId < 0 || invite.roomId > UINT32_MAX)
        return;
    auto contact = host::theMyself().FindContact(static_cast<uint32_t>(invite.contactId));
    // During a game, or for an unknown contact, nothing is shown and the invitation stays in the
    // list.
    if (!contact || GameClientLibUtil::checkInGame())
        return;
    auto room = host::theObjectMgr().GetRoom(static_cast<uint32_t>(invite.roomId));
    auto game = room ? host::theObjectMgr().GetGame(room->GetGameId()) : nullptr;
    if (!game)
        return;
    showContactInviteLayer(contact, game->GetName(), invite.boxId);
}

// --- game tree ---

std::map<std::string, std::string> TmClientLogic::treeNodeScheme(std::optional<std::string_view> text)
{
    if (!text)
        return {};
    return GameClientLibUtil::parseKeyValueString(*text);
}

std::shared_ptr<host::RoomInfo> TmClientLogic::fastStartGame(const std::shared_ptr<host::GameTreeNode>& node)
{
    if (!node || !node->HasChildren() || !host::hostExists())
        return nullptr;
    const int64_t wealth = host::theMyself().GetWealth();
    std::shared_ptr<host::RoomInfo> fallback;
    // Runs from the last child to the first; testing before the decrement lets the unsigned index
    // stop after 0.
    for (size_t i = node->GetChildCount(); i-- > 0;) {
        auto child = node->GetChild(i);
        if (!child || child->GetType() != host::GTIType::GTI_ROOM)
            continue;
        auto room = host::theScriptMgr().GetRoomInfoPtr(child);
        if (!room || !room->IsOpened())
            continue;
        if (room->GetScoreType() == host::ScoreType::WEALTH) {
            // The first wealth room from the end that suits the player's wealth wins at once, even
            // if a free room was met earlier.
            if (RoomController::holdsWealth(*room, wealth))
                return room;
        } else if (!fallback && RoomController::isFreeRoom(*room)) {
            // Kept for the case that no wealth room fits; the one nearest the end of the list
            // stays. With neither kind the result is null.
            fallback = room;
        }
    }
    return fallback;
}

} // namespace hall
