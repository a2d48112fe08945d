// The web API's request catalogue: one operation per endpoint. Each builds its address or form
// body (every value percent-encoded, in the endpoint's parameter order), sends it through the
// client and delivers the answer later as a hall UI event or to the caller's callback. Requests
// still under way when the catalogue ends are abandoned.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Lifetime.h"
#include "engine/network/HttpRequestGroup.h"
#include "hall/mgrs/HallEvent.h"

namespace engine {
class HttpRequest;
}

namespace hall {

class HallEventMgr;
class WebAnswer;
template <class Record>
struct WebAnswerOf;
class HallDataMgr;
class TmApiClient;

class TmApiRequest {
public:
    using Json = nlohmann::json;
    // A caller's answer callback, bound to its owner: an answer arriving after the owner has
    // ended is dropped (and logged), never delivered.
    using Callback = engine::OwnedCallback<void(bool ok, const Json& data)>;
    using RegisterCallback = engine::OwnedCallback<void(bool isSuccess, std::optional<std::string> message)>;
    using Params = std::vector<std::pair<std::string, std::string>>;
    // Where an answer goes inside the catalogue: an event, the store, a caller's callback.
    using Route = std::function<void(bool ok, const Json& data)>;

    // The common values, read at each request.
    struct Identity {
        int64_t userId = 0;
        std::string sessionKey;
        int64_t appId = 0;
        int64_t gameId = 0;
        std::string channel = "release";
        std::string spm;
        std::string deviceId;
        std::string appVersion;      // the app delegate's version
        std::string plazaAppVersion; // the hall package's version
        std::string appName;
        std::string signInClassId;   // SignInClassId of the sign-in resource
        std::string reliefSignKey;   // the relief signature's shared text (a setting)
    };
    using IdentitySource = std::function<Identity()>;

    struct PayPluginOrder {
        std::string pluginName;
        std::string platform;
        std::string orderInfo;
    };

    TmApiRequest(TmApiClient& client, HallEventMgr& hub, HallDataMgr& store);

    // The configured addresses, read once when the catalogue is loaded.
    void load(std::string apiBase, std::string updateTemplate);
    void setIdentitySource(IdentitySource source) { m_identity = std::move(source); }
    void setPercentileSource(std::function<int()> source) { m_percentile = std::move(source); }

    std::string getGlobalParam() const;

    // Tasks and sign-in
    void requestTaskInfo(std::optional<int> type = std::nullopt);
    void requestSingleTaskInfo(int64_t questId, std::optional<int64_t> gameId = std::nullopt,
                               std::optional<int64_t> appId = std::nullopt);
    void requestTaskReward(int64_t questId);
    void requestOneKeyTaskCollection(std::optional<int> type = std::nullopt,
                                     std::optional<int64_t> gameId = std::nullopt);
    void requestSignInInfo(Callback callback = {});
    // "/v2/SignIn/ClassId/<class>/UserId/<user>", the class one encoded path segment.
    static std::string signInPath(std::string_view classId, int64_t userId);
    void requestSingInDo(const std::string& classId);

    // Private-table records: gameIds is the plain text of the ids joined by "&"; it is encoded here.
    void requestBoxRecordList(const std::string& gameIds);

    // Award tickets and prizes
    void requestAwardTicket(int64_t ticketId, Callback callback);
    void requestAwardTicket2(int64_t templateId, std::optional<int64_t> amount = std::nullopt,
                             std::optional<std::string> address = std::nullopt,
                             std::optional<std::string> name = std::nullopt,
                             std::optional<std::string> phone = std::nullopt);
    void requestAwardTicketList(int pageIndex, int pageSize);
    void requestAwardDetail(int64_t templateId);
    void requestAwardRecord(int pageIndex, int pageSize);
    void requestPrizeList(int pageIndex, int pageSize);
    void requestPrizeDetail(int64_t prizeId);
    void requestPrizeExchange(int64_t prizeId, std::optional<std::string> address = std::nullopt,
                              std::optional<std::string> name = std::nullopt,
                              std::optional<std::string> phone = std::nullopt);
    void requestExchangeRedPacketItem(int64_t templateId);

    // Registration, SMS code and phone binding
    void requestRegisterInfo(const std::string& nickname, const std::string& password,
                             const std::string& username, int sex,
                             RegisterCallback callback);
    void requestSMS(const std::string& phone, Callback callback);
    void requestBindMobile(const std::string& code, const std::string& phone, Callback callback);
    void requestGetBindMobile();

    // Recharge orders and invite codes
    void requestCreateOrder(int64_t rechargeId, const PayPluginOrder& plugin, Callback callback);
    void requestUserPurchaseCountCheck(int64_t rechargeId);
    void requestBindInviteCode(const std::string& code, Callback callback);
    void requestCheckBindInviteCode();

    // Auction house
    void requestAuctionItemsOrder(const std::string& auctionCode);
    void requestAuctionItemsPackage();
    void requestAuctionItem(int64_t itemId, int64_t price, int64_t count, Callback callback);
    void requestMineAuctionList();
    void requestRevokeAuctionItem(int64_t auctionId, Callback callback);
    void requestAuctionBuyProps(int64_t auctionId, Callback callback);

    // Ranks
    void requestUserVipRank();
    void requestEditRBStatus(int type, int status, Callback callback);
    void requestGameWinRoundRank();
    void requestUserScoreRank();
    void requestEditSignATure(const std::string& text, Callback callback);

    // Verification codes, guest accounts and the login summary
    void requestUpgradeAccountVerifyImg(Callback callback);
    void requestValidateCode(const std::string& code, const std::string& phone, Callback callback);
    void requestGuestNormal(const std::string& userName, const std::string& passwordDigest,
                            const std::string& verifyCode, Callback callback);
    void requestArithmeticValidateCode(int64_t phone);
    void requestCheckArithmeticValidateCode(int64_t phone, const std::string& code);
    void requestSmsValidateCode(int64_t phone, const std::string& code);
    void requestGuestRegister(const std::string& clientKey);
    void requestUserLoginInfo();

    // Lottery, nickname, activity and month card
    void requestLotteryDrawResults(std::optional<bool> anonymous, std::optional<int> pageIndex,
                                   std::optional<int> pageSize, std::optional<int64_t> lotteryId);
    void requestLottery(int64_t lotteryId);
    void requestLotteryFeeType(std::optional<int64_t> lotteryId);
    void requestRandomNickName();
    void requestActivity1(int type);
    void requestCheckActivity1();
    void requestMonthCardState();
    void requestMonthCardReceive();
    void requestMonthCardList();

    // Mail
    void requestGetMails(Callback callback);
    void requestMailListDetail();
    void requestMailIdDetail(const std::string& mailId);
    void requestMailIdDetele(const std::string& mailId);
    void requestMailListDetele();
    void requestMailAttachment(const std::string& mailId, Callback callback);
    void requestMailIdReceive(const std::string& mailId);
    void requestMailListReceive();
    void requestMailIdRead(const std::string& mailId);
    void requestMailListRead();
    void requestMailReadeds();

    // Update check, relief money, recommended friends
    void requestCheckAppUpdate();
    void requestGetReliefWealthInfo();
    void requestGetReliefWealth();
    void requestRecommendUsers();

    // Achievements
    void requestAchievementMainList();
    void requestAchievementSubList(int64_t achievementId);
    void requestAchievementRewardList();
    void requestMyAchievementPt();
    void requestGetAchievementBoxReward(int64_t rewardId);
    void requestAchievementItemInfo(int64_t itemId);

    // Address building, public for the modules that build their own on the same base address.
    const std::string& apiBase() const { return m_apiBase; }
    static std::string query(const Params& params);
    static std::string form(const Params& params);

private:
    enum class Method { Get, Post, Delete };

    void send(Method method, const std::string& path, const Params& params, Route route,
              bool textAnswer = false);
    static Route toCaller(Callback callback, std::string_view operation);
    // The route as the client's callback, owned by the catalogue.
    std::function<void(bool, const Json&, const engine::HttpRequest&)> owned(Route route, std::string_view what) const;
    static void logDropped(std::string_view operation);
    Params user(const Identity& id) const;       // Uid, Key
    Params userApp(const Identity& id) const;    // Uid, Key, AppId
    Params userLower(const Identity& id) const;  // uid, key
    Params globalParams(const Identity& id) const;
    Params reliefParams(const Identity& id) const;
    std::string achievementPath(const Identity& id, const std::string& tail) const;

    template <int Id>
    Route toEvent(HallEvent<Id, WebAnswer> event);
    template <int Id, class Record>
    Route toEvent(HallEvent<Id, WebAnswerOf<Record>> event);

    Identity identity() const;

    TmApiClient& m_client;
    HallEventMgr& m_hub;
    HallDataMgr& m_store;
    IdentitySource m_identity;
    std::function<int()> m_percentile;
    std::string m_apiBase;
    std::string m_updateTemplate;
    // An answer already handed over when the catalogue ends is dropped.
    engine::Lifetime m_lifetime;
    // Last, so it ends first: the requests still under way are abandoned.
    engine::HttpRequestGroup m_sent;
};

TmApiRequest& theTmApiRequest();

} // namespace hall
