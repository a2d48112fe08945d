/*
 * Carries out the hall's app URL commands. A handler here gets the URL's parameters as text, reads
 * and checks the ones it needs, then enters a room, opens a screen or starts a share. Every
 * handler returns nullopt, also when it gives up on a bad id, so none of them gives an answer of
 * its own. install() puts the handlers into the table that table() keeps in `tm`, and find() can
 * return them only after that.
 */
#include "hall/core/UrlCommand.h"

#include <charconv>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/controller/RoomController.h"
#include "hall/core/AppShare.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/common/TmTable.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/common/ToastService.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

using Params = UrlCommand::Params;

std::string_view valueOf(const Params& params, std::string_view key)
{
    // Params has the default comparator, so the lookup needs a real string as its key. A missing
    // key and an empty value both come back as an empty view. The view points into the map and
    // must not outlive it.
    auto it = params.find(std::string(key));
    return it == params.end() ? std::string_view{} : std::string_view(it->second);
}

// A host id: a whole number that fits the host's 32-bit ids.
std::optional<uint32_t> hostIdOf(const Params& params, std::string_view key)
{
    auto id = UrlCommand::idOf(params, key);
    // The range is checked before the cast, which would otherwise wrap: 4294967296 would become 0
    // and name a different object.
    if (!id || *id < 0 || *id > UINT32_MAX)
        return std::nullopt;
    return static_cast<uint32_t>(*id);
}

// Puts a screen on the running scene; a screen that is not compiled in was logged by the registry.
template <class Kind>
std::shared_ptr<Kind> openScreen(std::string_view name)
{
    auto screen = requireHall<Kind>(name);
    auto scene = engine::Director::instance().getRunningScene();
    // The screen is returned even when no scene is running; it is then attached to nothing, and
    // the caller can still call its methods. A caller gets null only when the registry had no such
    // screen.
    if (auto node = nodeOf(screen); node && scene)
        scene->addChild(node);
    return screen;
}

std::optional<bool> enterGameBox(const Params& params, const UrlOrigin&)
{
    // A missing, malformed or out-of-range box id makes the command do nothing.
    if (auto box = hostIdOf(params, "boxid"))
        host::thePlazaController().tryEnterGameBox(*box);
    return std::nullopt;
}

std::optional<bool> gotoRoom(const Params& params, const UrlOrigin&)
{
    auto roomId = hostIdOf(params, "roomid");
    // A bad id and an id the object manager does not know both end as a null room, so one test
    // covers the two.
    auto room = roomId ? host::theObjectMgr().GetRoom(*roomId) : nullptr;
    if (!room)
        return std::nullopt;
    // The game is selected before the package check, so the selection also holds when the download
    // dialog opens in place of the room.
    host::thePlazaController().setSelectGameId(room->GetGameId());
    if (theTmClientLogic().checkUpdateGame(room->GetGameId()))
        host::theRoomController().EnterRoom(room);
    else
        openDownloadDialog(room->GetGameId());
    return std::nullopt;
}

std::optional<bool> gotoGame(const Params& params, const UrlOrigin&)
{
    std::optional<uint32_t> gameId;
    // The word "main" stands for the configured main game. It is tested first because hostIdOf
    // would turn it away as not being a number.
    if (valueOf(params, "gameid") == "main")
        gameId = host::theConfigMgr().GetGameId();
    else
        gameId = hostIdOf(params, "gameid");
    auto game = gameId ? host::theObjectMgr().GetGame(*gameId) : nullptr;
    if (!game)
        return std::nullopt;
    // The id is present here, since a game is looked up only with one. A false answer means the
    // package cannot be played yet, and the player gets the download dialog for it.
    if (theTmClientLogic().checkUpdateGame(*gameId))
        theRoomController().QueryFastStartGame2(game->GetGameTreeNode());
    else
        openDownloadDialog(*gameId);
    return std::nullopt;
}

std::optional<bool> gotoBootRoom(const Params&, const UrlOrigin&)
{
    const uint32_t mainGame = host::theConfigMgr().GetGameId();
    auto game = host::theObjectMgr().GetGame(mainGame);
    auto node = game ? game->GetGameTreeNode() : nullptr;
    // The node is null both when the main game is unknown and when that game has no tree node;
    // nothing has been changed at this point.
    if (!node)
        return std::nullopt;
    host::thePlazaController().setSelectGameId(mainGame);
    // The flag is set before the quick start is asked for, so whatever the query leads to finds it
    // already true.
    theHallDataMgr().extra.isEnterGuideScene = true;
    theRoomController().QueryFastStartGame2(node);
    return std::nullopt;
}

std::string_view shareResultText(int code)
{
    // An unlisted code gives an empty text, which share() takes as a sign to show no toast.
    switch (code) {
    case AppShare::kShareSuccess: return ClientString::STRING_SHARE_SUCCEED;
    case AppShare::kShareFail: return ClientString::STRING_SHARE_FAIL;
    case AppShare::kShareCancel: return ClientString::STRING_SHARE_CANCEL;
    case AppShare::kShareTimeOut: return ClientString::STRING_SHARE_NETWORK_REEOR;
    default: return {};
    }
}

std::optional<bool> share(const Params& params, const UrlOrigin& origin)
{
    // Only "platform" comes from the URL: "wechatmoments" gives "2", and any other value or none
    // gives "1". The rest of the record is fixed.
    AppShare::Record record{
        {"text", ""},
        {"title", "Tm游戏中心"},
        {"imagePath", "share/share_img.png"},
        {"type", "2"},
        {"platform", valueOf(params, "platform") == "wechatmoments" ? "2" : "1"},
    };
    // A task is reported only for the task its own screen opened: a URL can name any quest id.
    std::optional<uint32_t> quest;
    if (auto named = hostIdOf(params, "questId")) {
        // With a task screen that opened quest 7, questId=7 is reported after a successful share,
        // while questId=8 is only logged. The share itself goes ahead in both cases.
        if (origin.questId && *origin.questId == *named)
            quest = named;
        else
            hallWarn("share: quest " + std::to_string(*named) + " was not opened by its task screen; not reported");
    }
    // The quest is captured by value because the result may arrive after this function has
    // returned, when the references to params and origin are no longer valid.
    theAppShare().share(std::move(record), [quest](int code, const std::string&) {
        if (auto text = shareResultText(code); !text.empty())
            showToast(text);
        // The host is looked for when the result arrives, not when the share starts, as it may
        // have gone in between.
        if (code == AppShare::kShareSuccess && quest && host::hostExists())
            host::thePlazaSession().SendQuestShareWechat(*quest);
    });
    return std::nullopt;
}

std::optional<bool> gotoPlazaMessage(const Params&, const UrlOrigin&)
{
    openScreen<Screen>("ui.PlazaMeaasgeLayer"); // the module's file name is spelt so
    return std::nullopt;
}

std::optional<bool> gotoRename(const Params&, const UrlOrigin&)
{
    // The click is logged before the screen is asked for, so it counts even if the screen cannot
    // be opened.
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_RENAME_BTN_CLICKED), "user_info_layer", 0);
    openScreen<Screen>("ui.RenameLayer");
    return std::nullopt;
}

std::optional<bool> gotoSignIn(const Params&, const UrlOrigin&)
{
    auto scene = engine::Director::instance().getRunningScene();
    if (auto page = GameClientLibUtil::requireSignIn(); page && scene)
        scene->addChild(page);
    return std::nullopt;
}

std::optional<bool> gotoRecharge(const Params& params, const UrlOrigin&)
{
    auto scene = openScreen<RechargeSceneScreen>("ui.RechargeScene");
    if (!scene)
        return std::nullopt;
    const std::string_view panel = valueOf(params, "showLayer");
    // An unknown or missing showLayer calls no panel method and leaves the scene as it was
    // created.
    if (panel == "diamond")
        scene->showDiamondPanel();
    else if (panel == "zc")
        scene->showZCPanel();
    else if (panel == "item")
        scene->showItemPanel();
    return std::nullopt;
}

std::optional<bool> gotoExchange(const Params& params, const UrlOrigin&)
{
    auto layer = openScreen<ExchangeScreen>("ui.ExchangeLayer");
    if (!layer)
        return std::nullopt;
    const std::string_view page = valueOf(params, "showLayer");
    if (page == "prize")
        layer->showWithPrize();
    else if (page == "record")
        layer->showWithRecord();
    else
        layer->showWithAward();
    return std::nullopt;
}

std::optional<bool> gotoUserInfo(const Params& params, const UrlOrigin&)
{
    // The page is chosen before the dialog enters, so its first fill is the store as it stands.
    auto layer = requireHall<UserInfoScreen>("ui.UserInfoLayer");
    if (!layer)
        return std::nullopt;
    const std::string_view page = valueOf(params, "showLayer");
    if (page == "userCenter")
        layer->showWithUserCenter();
    else if (page == "package")
        layer->showWithPackage();
    else if (page == "achievement")
        layer->showWithAchievement();
    // openScreen is not used here because it would add the layer to the scene before its page was
    // chosen.
    if (auto scene = engine::Director::instance().getRunningScene(); scene && nodeOf(layer))
        scene->addChild(nodeOf(layer));
    return std::nullopt;
}

std::optional<bool> gotoMessage(const Params& params, const UrlOrigin&)
{
    auto layer = openScreen<MessageScreen>("ui.MessageLayer");
    if (!layer)
        return std::nullopt;
    const std::string_view page = valueOf(params, "showLayer");
    if (page == "message")
        layer->showWithMessage();
    else if (page == "mail")
        layer->showWithMail();
    return std::nullopt;
}

} // namespace

UrlCommand& UrlCommand::table()
{
    // The stored value is itself a shared pointer and get() returns a pointer to it, hence the two
    // dereferences.
    if (auto* made = tm().get<std::shared_ptr<UrlCommand>>(kTableName))
        return **made;
    auto fresh = std::make_shared<UrlCommand>();
    // The entry in `tm` shares ownership, which keeps the returned reference valid after the local
    // pointer is gone.
    tm().set(std::string(kTableName), fresh);
    return *fresh;
}

void UrlCommand::install()
{
    UrlCommand& commands = table();
    // Names must match in letter case too: "goto_signin" would not find "goto_signIn". A second
    // call changes nothing, because add() keeps what is there.
    commands.add("entergamebox", enterGameBox);
    commands.add("goto_room", gotoRoom);
    commands.add("goto_game", gotoGame);
    commands.add("goto_bootroom", gotoBootRoom);
    commands.add("share", share);
    commands.add("goto_plazaMessage", gotoPlazaMessage);
    commands.add("goto_rename", gotoRename);
    commands.add("goto_signIn", gotoSignIn);
    commands.add("goto_recharge", gotoRecharge);
    commands.add("goto_exchange", gotoExchange);
    commands.add("goto_userInfo", gotoUserInfo);
    commands.add("goto_message", gotoMessage);
}

bool UrlCommand::add(std::string name, Operation operation)
{
    return m_commands.try_emplace(std::move(name), std::move(operation)).second;
}

const UrlCommand::Operation* UrlCommand::find(std::string_view name) const
{
    // The map's transparent comparator lets a string_view be looked up without building a string.
    auto it = m_commands.find(name);
    return it == m_commands.end() ? nullptr : &it->second;
}

std::optional<int64_t> UrlCommand::idOf(const Params& params, std::string_view key)
{
    const std::string_view text = valueOf(params, key);
    int64_t id = 0;
    const char* end = text.data() + text.size();
    // The number must fill the whole text: "12" and "-12" are read, while "12a", "+12", " 12" and
    // a value too large for 64 bits give none.
    auto [at, error] = std::from_chars(text.data(), end, id);
    if (text.empty() || error != std::errc() || at != end)
        return std::nullopt;
    return id;
}

} // namespace hall
