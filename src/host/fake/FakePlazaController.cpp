/*
 * Keeps login parameters, game app records and the current private table in plain fields, and
 * reports operations to the host under one object name. Setters store a value before reporting it;
 * most getters offer the stored value as a fallback that a host answer may replace. The login
 * setters have to run before connectPlaza or loginPlaza, which pass the fields to lobbyLink if one
 * is plugged in. Saving, updating and private-table requests stop when the host's call returns
 * true; otherwise they work on the host's shared user, room and account objects and post events.
 */
#include "host/fake/FakePlazaController.h"

#include "host/fake/Host.h"
#include "host/MD5String.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeCredentialStore.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeRoomController.h"

namespace host {
namespace {
// Operations are reported under this name plus the method name as it is spelt in the code,
// swithToHallScene included, so renaming either breaks the match with a script.
constexpr std::string_view kObject = "PlazaController";
constexpr int kUpdateRunning = 1;
constexpr int kUpdateDone = 3;
// An update therefore passes through 0, 50 and 100 percent, which gives three status events.
constexpr int kUpdateStepPercent = 50;
} // namespace

// Getters convert the result themselves, so a scripted answer has to be convertible to the type
// the getter returns.
HostValue FakePlazaController::query(std::string_view operation, HostArgs args, HostValue fallback) const
{
    return host().answer(kObject, operation, std::move(args), std::move(fallback));
}

// The result of the call is dropped: a scripted answer to a setter cannot stop or undo the store
// that came before it.
void FakePlazaController::set(std::string_view operation, HostArgs args)
{
    host().call(kObject, operation, std::move(args), this);
}

void FakePlazaController::setLoginType(int type)
{
    // Stored before the call is reported, so whatever reads this controller during the call
    // already sees the new value. The other setters keep the same order.
    loginType = type;
    set("setLoginType", {type});
}

// A scripted answer changes what the caller reads but not the field, and the login sends the
// field.
int FakePlazaController::getLoginType() const { return static_cast<int>(query("getLoginType", {}, loginType).toInt()); }

void FakePlazaController::setUserName(const std::string& name)
{
    userName = name;
    set("setUserName", {name});
}

// Takes the digest as getUserPassword returns it and stores it without hashing again; typed text
// passed here would not match a stored digest.
void FakePlazaController::setUserPwd(const std::string& digest)
{
    userPwd = digest;
    set("setUserPwd", {digest});
}

void FakePlazaController::setUserId(uint32_t id)
{
    // Zero counts as "not set" when loginPlaza decides whether to use the saved account.
    userId = id;
    set("setUserId", {id});
}

void FakePlazaController::setAccessToken(const std::string& token)
{
    accessToken = token;
    set("setAccessToken", {token});
}

void FakePlazaController::setLoginMobilephoneNum(const std::string& number)
{
    mobileNumber = number;
    set("setLoginMobilephoneNum", {number});
}

void FakePlazaController::setGuestSerialId(const std::string& serial)
{
    guestSerial = serial;
    set("setGuestSerialId", {serial});
}

std::string FakePlazaController::getGuestSerialId() const { return query("getGuestSerialId", {}, guestSerial).toText(); }

// Writes the same userId and accessToken fields as the single setters but reports one call. It
// leaves loginType alone, so the caller has to set that separately.
void FakePlazaController::setThirdPlatform(uint32_t id, const std::string& platform, const std::string& token,
                                           bool bankPassword)
{
    userId = id;
    // Not among the values handed to lobbyLink; it serves getPlatformId, saveAccount and the test
    // for login parameters.
    platformId = platform;
    accessToken = token;
    hasBankPassword = bankPassword;
    set("setThirdPlatform", {id, platform, token, bankPassword, HostValue()});
}

uint32_t FakePlazaController::getUserId() const { return static_cast<uint32_t>(query("getUserId", {}, userId).toInt()); }
std::string FakePlazaController::getPlatformId() const { return query("getPlatformId", {}, platformId).toText(); }

std::string FakePlazaController::getAccessToken() const
{
    // The token is registered as a secret before the query carries it to the host as the fallback.
    host().rememberSecret(accessToken);
    return query("getAccessToken", {}, accessToken).toText();
}

// Sends the fields as they stand, even if they are empty; the saved account is consulted by
// loginPlaza alone.
void FakePlazaController::connectPlaza()
{
    set("connectPlaza", {});
    // The values are matched by position with what onLogin takes, so this order has to stay the
    // same here and in loginPlaza.
    if (lobbyLink)
        lobbyLink->onLogin({loginType, userName, userPwd, userId, accessToken, mobileNumber, guestSerial});
}

namespace {

// The guest serial a saved guest account logs in with again, kept with the host's secrets.
std::string guestSerialKey(uint32_t userId) { return "Host.GuestSerial." + std::to_string(userId); }

// Tells whether something identifies an account. The login type has a default and a password names
// nobody, so neither counts: after just setLoginType and setUserPwd the result is false, and the
// saved account overwrites both.
bool hasLoginParameters(const FakePlazaController& c)
{
    return !c.userName.empty() || c.userId != 0 || !c.accessToken.empty() || !c.mobileNumber.empty()
           || !c.guestSerial.empty() || !c.platformId.empty();
}

// Fills the controller's fields from the last saved account. With none saved it logs and changes
// nothing, and loginPlaza still goes on to the link with the fields as they were.
void takeLastSavedAccount(FakePlazaController& c, Host& host)
{
    auto last = host.configMgr().GetLastLoginAccount();
    if (!last) {
        host.log("loginPlaza: no login parameters and no saved account");
        return;
    }
    c.loginType = last->loginType;
    c.userName = last->userName;
    c.userPwd = last->userPasswd;
    c.userId = last->userId;
    c.accessToken = last->accessToken;
    c.platformId = last->thirdPlatformId;
    // The serial is not part of the account record, so a guest login reads it from the credential
    // store by user id. For other login types guestSerial stays empty, as the caller has already
    // checked.
    if (c.loginType == GlobalDef::LOGIN_T_GUEST)
        c.guestSerial = host.credentialStore().read(guestSerialKey(last->userId));
}

} // namespace

// The fields taken from a saved account stay set afterwards, so a second call finds parameters and
// does not read the saved account again. The flag is reported to the host and has no effect here.
void FakePlazaController::loginPlaza(bool flag)
{
    set("loginPlaza", {flag});
    // Without parameters (the automatic login at start-up) the host logs in with the account
    // it saved last.
    if (!hasLoginParameters(*this))
        takeLastSavedAccount(*this, host());
    if (lobbyLink)
        lobbyLink->onLogin({loginType, userName, userPwd, userId, accessToken, mobileNumber, guestSerial});
}

// Both the typed text and its digest are registered as secrets before the call that carries the
// typed text. The call's result is ignored, so a script cannot change the returned digest.
std::string FakePlazaController::getUserPassword(const std::string& typedText) const
{
    std::string digest = MD5String(typedText);
    host().rememberSecret(typedText);
    host().rememberSecret(digest);
    host().call(kObject, "getUserPassword", {typedText});
    return digest;
}

// Depends on the input alone, so the same text gives the same serial on every call. The prefix
// keeps it different from the plain digest of that text.
std::string FakePlazaController::getSerialId(const std::string& macText) const
{
    host().call(kObject, "getSerialId", {macText});
    return MD5String("guest:" + macText);
}

void FakePlazaController::setUserInfoForPlugin() { set("setUserInfoForPlugin", {}); }
void FakePlazaController::resetRemoteAssets() { set("resetRemoteAssets", {}); }

void FakePlazaController::saveAccount()
{
    // A true result means the host has dealt with the saving, and neither the account nor the
    // guest serial is written here.
    if (host().call(kObject, "saveAccount", {}, this))
        return;
    auto& me = host().myself();
    // An id of 0 stands for no logged-in user, and no record is stored under it.
    if (me.id == 0) {
        host().log("saveAccount refused: nobody is logged in");
        return;
    }
    SavedAccount account;
    // Starting from the existing record lets the empty-value checks below keep what was saved
    // earlier, such as a token this login did not use.
    if (auto saved = host().configMgr().FindAccountById(me.id))
        account = *saved;
    account.userId = me.id;
    account.userName = me.account.empty() ? account.userName : me.account;
    // Password, bank password and faces are taken from the current user without such a check, so
    // they replace the saved values even when empty.
    account.userPasswd = me.passwd;
    account.loginType = loginType;
    account.accessToken = accessToken.empty() ? account.accessToken : accessToken;
    account.thirdPlatformId = platformId.empty() ? account.thirdPlatformId : platformId;
    account.bankPasswd = me.bankPasswd;
    account.faceId = me.faceId;
    account.customFaceId = me.customFace;
    host().configMgr().SaveAccount(account);
    // Written under the key takeLastSavedAccount reads, which lets an automatic guest login find
    // it again. An empty serial leaves an earlier entry untouched.
    if (loginType == GlobalDef::LOGIN_T_GUEST && !guestSerial.empty())
        host().credentialStore().write(guestSerialKey(me.id), guestSerial);
}

bool FakePlazaController::isPlazaInitFinished() const { return query("isPlazaInitFinished", {}, plazaInitFinished).toBool(); }

int FakePlazaController::getReconnectTimes() const
{
    // Unless the host has this operation, the result is -1 whatever reconnectTimes holds, and no
    // query is made.
    if (!host().hasOperation(kObject, "getReconnectTimes"))
        return -1;
    return static_cast<int>(query("getReconnectTimes", {}, reconnectTimes).toInt());
}

bool FakePlazaController::is64bit() const { return query("is64bit", {}, sixtyFourBit).toBool(); }
std::string FakePlazaController::getVersion() const { return query("getVersion", {}, version).toText(); }

std::shared_ptr<GameAppInfo> FakePlazaController::getGameAppInfo(uint32_t gameId) const
{
    // Uses find so that asking for an unknown id adds no entry to apps. The fallback is then a
    // null pointer, which callers have to test.
    auto it = apps.find(gameId);
    auto app = it == apps.end() ? nullptr : it->second;
    return query("getGameAppInfo", {gameId}, app).object<GameAppInfo>();
}

std::shared_ptr<GameAppInfo> FakePlazaController::getPlazaAppInfo() const
{
    return query("getPlazaAppInfo", {}, plazaApp).object<GameAppInfo>();
}

void FakePlazaController::checkUpdateGame(uint32_t gameId)
{
    if (host().call(kObject, "checkUpdateGame", {gameId}, this))
        return;
    // Goes through the getter, so a scripted getGameAppInfo answer can supply the record, even for
    // an id missing from apps.
    auto app = getGameAppInfo(gameId);
    if (!app) {
        host().log("checkUpdateGame: unknown game " + std::to_string(gameId));
        return;
    }
    app->updateChecked = true;
    post(PlazaControllerEvent::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {app});
}

// Starting at 0, it reports running at 0, defers a step to 50, reports that, defers a step to 100
// and there reports done. The 100 percent branch ends the chain because it defers nothing.
void FakePlazaController::updateStep(const std::shared_ptr<GameAppInfo>& app, int percent)
{
    // Each step is delivered before the next one changes the record.
    if (percent >= 100) {
        app->updateStatus = kUpdateDone;
        app->updatePercent = 100;
        app->installed = true;
        app->hasUpdate = false;
        post(PlazaControllerEvent::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {app});
        return;
    }
    app->updateStatus = kUpdateRunning;
    app->updatePercent = percent;
    post(PlazaControllerEvent::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, {app});
    // The copied shared pointer keeps the record alive until the step runs. The controller is
    // captured as a plain pointer, so it has to outlive its pending steps.
    host().defer("PlazaController.update", [this, app, percent] { updateStep(app, percent + kUpdateStepPercent); });
}

void FakePlazaController::updateGameApp(const std::shared_ptr<GameAppInfo>& app)
{
    // The call stands first in the condition so that a request with a null app is still reported
    // before it is dropped.
    if (host().call(kObject, "updateGameApp", {app}, this) || !app)
        return;
    updateStep(app, 0);
}

void FakePlazaController::setSelectGameId(uint32_t gameId)
{
    selectedGameId = gameId;
    set("setSelectGameId", {gameId});
}

void FakePlazaController::tryEnterWealthLockedRoom() { set("tryEnterWealthLockedRoom", {}); }

// Failed private-table requests are announced by the room controller, so listeners on this
// controller do not receive them.
void FakePlazaController::boxError(const std::string& text)
{
    host().roomController().post(RoomControllerEvent::EVENT_ENTER_GAMEBOX_ERROR, {text, 0});
}

// A scripted answer comes first, then the lobby link, then a local table. The local one keeps the
// game, room and round count; score, options, duration and the remaining rules reach just the
// script or the link.
void FakePlazaController::tryCreateGameBox(uint32_t gameId, uint32_t boxRound, int64_t baseScore,
                                           const std::string& options, uint32_t duration, int payRule,
                                           uint32_t reqChairCount, bool reqCanStart)
{
    if (host().call(kObject, "tryCreateGameBox",
                    {gameId, boxRound, baseScore, options, duration, payRule, reqChairCount, reqCanStart}, this))
        return;
    if (lobbyLink) {
        lobbyLink->onCreateBox({gameId, boxRound, baseScore, options, duration, payRule, reqChairCount, reqCanStart});
        return;
    }
    std::shared_ptr<RoomInfo> room;
    // A room qualifies if it belongs to the game, has the private-table option bit and is open.
    // The loop does not stop at a match, so the last one in map order is used.
    for (const auto& [id, r] : host().objectMgr().rooms)
        if (r->GetGameId() == gameId && (r->GetRoomOption() & GameDefine::ROOM_OPT_GAMEBOX_TABLE) != 0 && r->IsOpened())
            room = r;
    if (!room) {
        boxError("no private-table room for this game");
        return;
    }
    auto box = std::make_shared<GameBoxInfo>();
    // Taken after the room check, so a refused request uses up no code: the first table gets
    // 100001, the next 100002.
    box->boxCode = nextBoxCode++;
    box->gameId = gameId;
    box->roomId = room->GetId();
    box->createTime = host().now();
    box->setupRound = boxRound;
    box->userCount = 1;
    // Stored under its code, where tryEnterGameBox and the session's SendUpdateBoxList look for
    // it.
    host().myself().gameBoxes[box->boxCode] = box;
    boxId = box->boxCode;
    auto& lobby = host().plazaSession();
    // The table's data is posted ahead of the join event, so a listener handling the join has
    // already been sent the table.
    lobby.post(PlazaSessionEvent::EVENT_UPDATE_GAMEBOXINFO, {box, true});
    lobby.post(PlazaSessionEvent::EVENT_USER_JOIN_BOX, {0, room->GetId(), gameId});
}

void FakePlazaController::tryEnterGameBox(uint32_t code)
{
    if (host().call(kObject, "tryEnterGameBox", {code}, this))
        return;
    // With a link, boxId is not changed here and the known tables are not consulted.
    if (lobbyLink) {
        lobbyLink->onEnterBox(code);
        return;
    }
    auto box = host().myself().FindGameBoxInfo(code);
    if (!box) {
        boxError("no private table " + std::to_string(code));
        return;
    }
    // Set once the table is found, so a wrong code leaves the previous boxId in place.
    boxId = code;
    host().plazaSession().post(PlazaSessionEvent::EVENT_USER_JOIN_BOX, {0, box->GetRoomId(), box->GetGameId()});
}

uint32_t FakePlazaController::getBoxId() const { return static_cast<uint32_t>(query("getBoxId", {}, boxId).toInt()); }

void FakePlazaController::swithToHallScene()
{
    // The event is the default; a true result from the call suppresses it.
    if (!host().call(kObject, "swithToHallScene", {}, this))
        post(PlazaControllerEvent::EVENT_SWITCH_HALL_SCENE, {});
}

std::string FakePlazaController::formatTimeToString(int64_t hostTime) const
{
    // The fallback is the plain decimal number, so 90 becomes "90" with no clock or date
    // formatting.
    return query("formatTimeToString", {hostTime}, std::to_string(hostTime)).toText();
}

} // namespace host
