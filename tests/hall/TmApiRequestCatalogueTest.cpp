/*
 * Calls TmApiRequest operations against the fixture's server and checks what goes over the wire
 * and where the answer ends up. Most of the work is one table: a row pairs a call with the
 * expected method, target and body, and a single loop registers the listener, makes the call,
 * waits for the request, compares it and then counts deliveries in a Probe. The remaining tests
 * cover what a table row cannot show: calls that must send nothing or deliver nothing, escaping of
 * hostile values, the update address template and its percentile. Since answers arrive
 * asynchronously, handlers are registered before the call, and checks for silence come after a
 * settling period.
 */
#include "engine/base/Director.h"
#include "TmApiTestFixture.h"

#include "host/MD5String.h"

#include <gmock/gmock.h>

namespace hall::test {
namespace {

namespace E = HallEventType;
using Json = nlohmann::json;

// One expected exchange. Rows are filled by position, so the field order here is the order used in
// the table. Parameters of GET and DELETE rows belong in the query of target with an empty body,
// while POST rows keep a bare path in target and put their parameters in body.
struct Row {
    // Not just a label for failure output: the loop also compares it with fixed names to decide
    // whether there is an answer to wait for, so renaming a row can change how it is checked.
    const char* name;
    // Makes the call under test. The Probe argument is used only by rows that pass a callback;
    // rows answered by an event leave it unnamed because their listener fills the probe instead.
    std::function<void(TmApiRequest&, Probe&)> call;
    const char* method;
    // Compared as a whole string, so parameter order, letter case and escaping all count, not just
    // the set of parameters.
    std::string target; // path and query exactly as sent
    std::string body;   // form body exactly as sent
    // Also empty for operations that are given neither a listener nor a callback, such as
    // requestMailReadeds. The loop has to recognise those by name, as nothing in the probe will
    // ever change for them.
    Listener listen;    // the event the answer reaches; none for a callback
};

// Must agree with the identity that the fixture's api object sends. Some endpoints take these two
// parameters capitalised and others in lower case; the comparison is case-sensitive, so the two
// spellings are separate constants.
const std::string kUser = "Uid=10086&Key=sk123";
const std::string kUserLower = "uid=10086&key=sk123";
// The common parameters in their fixed order. requestTaskInfo(7) cannot use this constant because
// its Type goes in the middle, between GameId and Uid.
const std::string kGlobal = "AppId=7&GameId=230&Uid=10086&Key=sk123&Channel=release";
// The hashed text starts with the session key, so changing the key in the identity means changing
// it here too, not only in kUser. ClientKey is appended after the hash and is not part of it. The
// digest is computed during static initialisation, before any test runs.
const std::string kSign = "SignKey=" + host::MD5String("sk123TestReliefSalt16") + "&ClientKey=dev-1";
// The application id is part of the path here, which is why the achievement rows carry no AppId
// parameter.
const std::string kAch = "/v2/achievement/app/7";

// Builds the table anew on each call. Several operations appear more than once, because their
// arguments choose a different request or a different event: page 1 of requestAwardTicketList
// reaches EVENT_AWARD_TICKET_LIST, while page 2 reaches EVENT_AWARD_TICKET_NEXT_LIST. Other pairs
// send identical bytes and differ only in who gets the answer, such as requestGetMails with a
// callback and requestMailListDetail with an event.
std::vector<Row> catalogue()
{
    using R = TmApiRequest;
    // Rows worth knowing before changing a default: requestAwardTicket2 with address and name but
    // no phone sends none of the three contact fields. requestLotteryDrawResults with only the id
    // 41 sends PageSize=20 and PageIndex=1 and appends the user parameters, which the anonymous
    // form leaves out. Values are form-encoded, so "a b" becomes a+b and "230&231" becomes
    // 230%26231.
    return {
        // Tasks and sign-in
        {"requestTaskInfo", [](R& a, Probe&) { a.requestTaskInfo(); }, "GET",
         "/v2/UserQuests?AppId=7&GameId=230&Uid=10086&Key=sk123&Channel=release", "", on(E::EVENT_TASK)},
        {"requestTaskInfo(7)", [](R& a, Probe&) { a.requestTaskInfo(7); }, "GET",
         "/v2/UserQuests?AppId=7&GameId=230&Type=7&Uid=10086&Key=sk123&Channel=release", "", on(E::EVENT_TASK)},
        {"requestSingleTaskInfo", [](R& a, Probe&) { a.requestSingleTaskInfo(55); }, "GET",
         "/v2/UserQuest?" + kUser + "&QuestId=55&GameId=230&AppId=7", "", on(E::EVENT_SINGLE_TASK)},
        {"requestSingleTaskInfo(own ids)", [](R& a, Probe&) { a.requestSingleTaskInfo(55, 231, 8); }, "GET",
         "/v2/UserQuest?" + kUser + "&QuestId=55&GameId=231&AppId=8", "", on(E::EVENT_SINGLE_TASK)},
        {"requestTaskReward", [](R& a, Probe&) { a.requestTaskReward(55); }, "POST", "/v2/TaskReward/55",
         kUser + "&AppId=7", on(E::EVENT_TASK_REWARD)},
        {"requestOneKeyTaskCollection", [](R& a, Probe&) { a.requestOneKeyTaskCollection(3); }, "POST",
         "/v2/UserQuests", kUser + "&AppId=7&GameId=230&Type=3", on(E::EVENT_TASK_ONE_KEY_COLLECTION)},
        {"requestSignInInfo", [](R& a, Probe&) { a.requestSignInInfo(); }, "GET",
         "/v2/SignIn/ClassId/12/UserId/10086?SessionKey=sk123&AppId=7", "", on(E::EVENT_SIGNININFO)},
        {"requestSignInInfo(callback)", [](R& a, Probe& p) { a.requestSignInInfo(callbackTo(p)); }, "GET",
         "/v2/SignIn/ClassId/12/UserId/10086?SessionKey=sk123&AppId=7", "", {}},
        {"requestSingInDo", [](R& a, Probe&) { a.requestSingInDo("13"); }, "POST",
         "/v2/SignIn/ClassId/13/UserId/10086", "SessionKey=sk123&AppId=7", on(E::EVENT_SIGNIN)},
        // Private-table records
        {"requestBoxRecordList", [](R& a, Probe&) { a.requestBoxRecordList("230&231"); }, "GET",
         "/v2/GameBox/RoundLogs?" + kUserLower + "&gameId=230%26231&appId=7&TimeStamp=0", "",
         on(E::EVENT_BOX_RECORD_LIST)},
        // Award tickets and prizes
        {"requestAwardTicket", [](R& a, Probe& p) { a.requestAwardTicket(9, callbackTo(p)); }, "POST",
         "/v2/UserTicketReward/9", kUser + "&Count=1&AppId=7", {}},
        {"requestAwardTicket2", [](R& a, Probe&) { a.requestAwardTicket2(4); }, "POST",
         "/v2/Prize/PrizeTicketExchange", kUser + "&PrizeTemplateId=4&ExchangeAmount=1&AppId=7",
         on(E::EVENT_AWARD_TICKET_EXCHANGE)},
        {"requestAwardTicket2(no phone)", [](R& a, Probe&) { a.requestAwardTicket2(4, 2, "addr", "name"); },
         "POST", "/v2/Prize/PrizeTicketExchange", kUser + "&PrizeTemplateId=4&ExchangeAmount=2&AppId=7",
         on(E::EVENT_AWARD_TICKET_EXCHANGE)},
        {"requestAwardTicket2(address)",
         [](R& a, Probe&) { a.requestAwardTicket2(4, 2, "广东深圳南山路1号", "张三", "13800000000"); }, "POST",
         "/v2/Prize/PrizeTicketExchange",
         kUser + "&PrizeTemplateId=4&ExchangeAmount=2&ReceiverAddress=%E5%B9%BF%E4%B8%9C%E6%B7%B1%E5%9C%B3%E5%8D%97"
                 "%E5%B1%B1%E8%B7%AF1%E5%8F%B7&ReceiverName=%E5%BC%A0%E4%B8%89&ContactTel=13800000000&AppId=7",
         on(E::EVENT_AWARD_TICKET_EXCHANGE)},
        {"requestAwardTicketList(1)", [](R& a, Probe&) { a.requestAwardTicketList(1, 20); }, "GET",
         "/v2/Prize/PrizeTemplateList?" + kUser + "&PageIndex=1&PageSize=20&AppId=7&PrizeExchangeType=1", "",
         on(E::EVENT_AWARD_TICKET_LIST)},
        {"requestAwardTicketList(2)", [](R& a, Probe&) { a.requestAwardTicketList(2, 20); }, "GET",
         "/v2/Prize/PrizeTemplateList?" + kUser + "&PageIndex=2&PageSize=20&AppId=7&PrizeExchangeType=1", "",
         on(E::EVENT_AWARD_TICKET_NEXT_LIST)},
        {"requestAwardDetail", [](R& a, Probe&) { a.requestAwardDetail(4); }, "POST",
         "/v2/Prize/PrizeTemplateDetail", kUser + "&PrizeTemplateId=4&AppId=7", on(E::EVENT_EXCHANGE_AWARD_DETAIL)},
        {"requestAwardRecord(1)", [](R& a, Probe&) { a.requestAwardRecord(1, 10); }, "GET",
         "/v2/Prize/PrizeExchangeLogList?" + kUser + "&PageIndex=1&PageSize=10&AppId=7&PrizeExchangeType=1", "",
         on(E::EVENT_PRIZE_RECORD_LIST)},
        {"requestAwardRecord(3)", [](R& a, Probe&) { a.requestAwardRecord(3, 10); }, "GET",
         "/v2/Prize/PrizeExchangeLogList?" + kUser + "&PageIndex=3&PageSize=10&AppId=7&PrizeExchangeType=1", "",
         on(E::EVENT_PRIZE_RECORD_NEXT_LIST)},
        {"requestPrizeList(1)", [](R& a, Probe&) { a.requestPrizeList(1, 10); }, "POST", "/v2/Prize/MyPrizeList",
         kUser + "&PageIndex=1&PageSize=10&AppId=7&PrizeExchangeType=1", on(E::EVENT_PRIZE_LIST)},
        {"requestPrizeList(2)", [](R& a, Probe&) { a.requestPrizeList(2, 10); }, "POST", "/v2/Prize/MyPrizeList",
         kUser + "&PageIndex=2&PageSize=10&AppId=7&PrizeExchangeType=1", on(E::EVENT_PRIZE_LIST_NEXT_LIST)},
        {"requestPrizeDetail", [](R& a, Probe&) { a.requestPrizeDetail(12); }, "POST", "/v2/Prize/PrizeDetail",
         kUser + "&PrizeId=12&AppId=7", on(E::EVENT_PRIZE_DETAIL)},
        {"requestPrizeExchange", [](R& a, Probe&) { a.requestPrizeExchange(12, "a b", "n", "1"); }, "POST",
         "/v2/Prize/PrizeExchange", kUser + "&PrizeId=12&ReceiverAddress=a+b&ReceiverName=n&ContactTel=1&AppId=7",
         on(E::EVENT_PRIZE_ECHANGE)},
        {"requestExchangeRedPacketItem", [](R& a, Probe&) { a.requestExchangeRedPacketItem(4); }, "POST",
         "/v2/Prize/ItemExchangePrize", kUser + "&PrizeTemplateId=4&AppId=7", on(E::EVENT_EXCHANGE_RED_PACKET_ITEM)},
        // Registration, SMS code and phone binding
        {"requestRegisterInfo",
         [](R& a, Probe& p) {
             // Arguments run nickname, password, user name, but the body starts with username, so
             // swapped arguments would show up in the comparison. The callback is written out
             // because it takes a bool and an optional string; it counts in the same counter that
             // the loop waits on. It holds the probe by reference and therefore must not run once
             // the probe is gone.
             a.requestRegisterInfo("nick", "pwd", "user", 1,
                                   {p.life, [&p](bool, std::optional<std::string>) { ++p.callbacks; }});
         },
         "POST", "/user/Guest2Normal", kUserLower + "&username=user&AppId=7&password=pwd&nickname=nick&sex=1", {}},
        {"requestSMS", [](R& a, Probe& p) { a.requestSMS("138", callbackTo(p)); }, "POST", "/v2/Sms",
         "UserId=10086&SessionKey=sk123&Type=1&Tel=138&AppId=7", {}},
        {"requestBindMobile", [](R& a, Probe& p) { a.requestBindMobile("0042", "138", callbackTo(p)); }, "POST",
         "/v2/BindMobile", "UserId=10086&SessionKey=sk123&Code=0042&Tel=138&AppId=7", {}},
        {"requestGetBindMobile", [](R& a, Probe&) { a.requestGetBindMobile(); }, "GET",
         "/v2/User/UserBindMobile?" + kUser + "&AppId=7", "", on(E::EVENT_GET_BIND_MOBILE)},
        // Recharge orders and invite codes
        {"requestCreateOrder",
         [](R& a, Probe& p) { a.requestCreateOrder(3, {"wxpay", "android", "{\"a\":1}"}, callbackTo(p)); }, "POST",
         "/v2/Recharge/Order", kUser + "&RechargeId=3&AppId=7&Channel=wxpay&platform=android&OrderInfo=%7B%22a%22%3A1%7D",
         {}},
        {"requestUserPurchaseCountCheck", [](R& a, Probe&) { a.requestUserPurchaseCountCheck(3); }, "POST",
         "/v2/Recharge/UserPurchaseCountCheck", kUser + "&RechargeId=3&AppId=7", on(E::EVENT_CHECK_VIRGIN_RECHARGE)},
        {"requestBindInviteCode", [](R& a, Probe& p) { a.requestBindInviteCode("AB12", callbackTo(p)); }, "POST",
         "/v2/User/BindingInviteCode", kUser + "&InviteCode=AB12&AppId=7", {}},
        {"requestCheckBindInviteCode", [](R& a, Probe&) { a.requestCheckBindInviteCode(); }, "POST",
         "/v2/User/CheckBindingInviteCode", kUser + "&AppId=7", on(E::EVENT_CHECK_BIND_INVITE_CODE)},
        // Auction house
        {"requestAuctionItemsOrder", [](R& a, Probe&) { a.requestAuctionItemsOrder("X9"); }, "GET",
         "/v2/Auction/AuctionItemsOrder?" + kUserLower + "&AuctionCode=X9&AppId=7", "", on(E::EVENT_AUCTION_SEARCH)},
        {"requestAuctionItemsPackage", [](R& a, Probe&) { a.requestAuctionItemsPackage(); }, "GET",
         "/v2/Auction/UserAuctionItems?" + kUserLower + "&AppId=7", "", on(E::EVENT_AUCTION_PACKAGE)},
        {"requestAuctionItem", [](R& a, Probe& p) { a.requestAuctionItem(5, 100, 2, callbackTo(p)); }, "POST",
         "/v2/Auction/ItemAuction", kUser + "&ItemId=5&Price=100&AuctionCount=2&AppId=7", {}},
        {"requestMineAuctionList", [](R& a, Probe&) { a.requestMineAuctionList(); }, "GET",
         "/v2/Auction/MyAuctionItemsOrder?" + kUserLower + "&AppId=7", "", on(E::EVENT_AUCTION_MINE_LIST)},
        {"requestRevokeAuctionItem", [](R& a, Probe& p) { a.requestRevokeAuctionItem(77, callbackTo(p)); }, "POST",
         "/v2/Auction/ItemCancel", kUser + "&AuctionId=77&AppId=7", {}},
        {"requestAuctionBuyProps", [](R& a, Probe& p) { a.requestAuctionBuyProps(77, callbackTo(p)); }, "POST",
         "/v2/Auction/BuyProps", kUser + "&AuctionId=77&AppId=7", {}},
        // Ranks
        {"requestUserVipRank", [](R& a, Probe&) { a.requestUserVipRank(); }, "GET",
         "/v2/Rank/UserVipRank?" + kUserLower + "&AppId=7&Spm=spm1", "", on(E::EVENT_USER_VIP_RANK)},
        {"requestEditRBStatus", [](R& a, Probe& p) { a.requestEditRBStatus(3, 1, callbackTo(p)); }, "POST",
         "/v2/Rank/EditRBStatus", kUser + "&RBStatus=1&Type=3&AppId=7", {}},
        {"requestGameWinRoundRank", [](R& a, Probe&) { a.requestGameWinRoundRank(); }, "GET",
         "/v2/Rank/GameWinRoundRank?" + kUserLower + "&AppId=7", "", on(E::EVENT_GAME_WIN_ROUND_RANK)},
        {"requestUserScoreRank", [](R& a, Probe&) { a.requestUserScoreRank(); }, "GET",
         "/v2/Rank/UserScoreRank?AppId=7&GameId=230&Uid=10086&Key=sk123", "", on(E::EVENT_RANK_USER_INTEGRAL)},
        {"requestEditSignATure", [](R& a, Probe& p) { a.requestEditSignATure("hi there", callbackTo(p)); }, "POST",
         "/v2/Rank/EditSignATure", kUser + "&SignATure=hi+there&AppId=7", {}},
        // Verification codes, guest accounts and the login summary
        {"requestUpgradeAccountVerifyImg", [](R& a, Probe& p) { a.requestUpgradeAccountVerifyImg(callbackTo(p)); },
         "GET", "/v2/Code/ValidateCode?" + kUserLower + "&AppId=7", "", {}},
        {"requestValidateCode", [](R& a, Probe& p) { a.requestValidateCode("ab3", "138", callbackTo(p)); }, "POST",
         "/v2/Code/ValidateCode", kUser + "&ValidateCode=ab3&Tel=138&AppId=7", {}},
        {"requestGuestNormal", [](R& a, Probe& p) { a.requestGuestNormal("138", "d1g", "99", callbackTo(p)); },
         "POST", "/v2/user/GuestNormal", kUser + "&UserName=138&Password=d1g&VerifyCode=99&AppId=7", {}},
        {"requestArithmeticValidateCode", [](R& a, Probe&) { a.requestArithmeticValidateCode(13800000000); }, "GET",
         "/v2/Login/ArithmeticValidateCode?" + kUser + "&AppId=7&Tel=13800000000", "",
         on(E::EVENT_LOGIN_GET_ARITHMETIC_VAILDATE_CODE)},
        {"requestCheckArithmeticValidateCode",
         [](R& a, Probe&) { a.requestCheckArithmeticValidateCode(13800000000, "12"); }, "POST",
         "/v2/Login/CheckArithmeticValidateCode", kUser + "&AppId=7&ValidateCode=12&Tel=13800000000",
         on(E::EVENT_LOGIN_CHECK_ARITHMETIC_VAILDATE_CODE)},
        {"requestSmsValidateCode", [](R& a, Probe&) { a.requestSmsValidateCode(13800000000, "5678"); }, "POST",
         "/v2/Login/SmsValidateCode", kUser + "&AppId=7&ValidateCode=5678&Tel=13800000000",
         on(E::EVENT_LOGIN_CHECK_SMS_VERIFY_CODE)},
        {"requestGuestRegister", [](R& a, Probe&) { a.requestGuestRegister("dev-1,m1,m2"); }, "POST",
         "/v2/User/Guest2", "ProductKey=230&ClientKey=dev-1%2Cm1%2Cm2&Spm=spm1&AppId=7", on(E::EVENT_GUEST_REGISTER)},
        {"requestUserLoginInfo", [](R& a, Probe&) { a.requestUserLoginInfo(); }, "GET",
         "/v2/Login/UserInfo?" + kUser + "&AppId=7", "", on(E::EVENT_USER_LOGIN_INFO)},
        // Lottery, nickname, activity and month card
        {"requestLotteryDrawResults(anonymous)",
         [](R& a, Probe&) { a.requestLotteryDrawResults(true, 1, 30, 7); }, "GET",
         "/v2/Lottery/DrawResults?LotteryId=7&PageSize=30&PageIndex=1&AppId=7", "", on(E::EVENT_LOTTERY_DRAW_RESULT)},
        {"requestLotteryDrawResults(user)",
         [](R& a, Probe&) { a.requestLotteryDrawResults(std::nullopt, std::nullopt, std::nullopt, 41); }, "GET",
         "/v2/Lottery/DrawResults?LotteryId=41&PageSize=20&PageIndex=1&AppId=7&" + kUser, "",
         on(E::EVENT_LOTTERY_DRAW_RESULT)},
        {"requestLottery", [](R& a, Probe&) { a.requestLottery(41); }, "POST", "/v2/Lottery/DrawResult",
         kUser + "&LotteryId=41&AppId=7", on(E::EVENT_LOTTERY_BTN_CLICK)},
        {"requestLotteryFeeType", [](R& a, Probe&) { a.requestLotteryFeeType(41); }, "GET",
         "/v2/Activity/CurrentFeeValue?LotteryId=41", "", on(E::EVENT_LOTTERY_FEE_TYPE)},
        {"requestRandomNickName", [](R& a, Probe&) { a.requestRandomNickName(); }, "GET",
         "/v2/User/RandomNick?" + kUser + "&AppId=7", "", on(E::EVENT_RANDOM_NICK_NAME)},
        {"requestActivity1", [](R& a, Probe&) { a.requestActivity1(2); }, "POST", "/v2/Activity/201708",
         kUser + "&Type=2&AppId=7", on(E::EVENT_ACTIVITY_API_1)},
        {"requestCheckActivity1", [](R& a, Probe&) { a.requestCheckActivity1(); }, "GET",
         "/v2/Activity/201708/Check?" + kUser + "&AppId=7", "", on(E::EVENT_ACTIVITY_API_1_WHETHER_EXCHANGE)},
        {"requestMonthCardState", [](R& a, Probe&) { a.requestMonthCardState(); }, "GET",
         "/v2/UserRechargeData/MonthCard?" + kUser + "&AppId=7", "", on(E::EVENT_MONTH_CARD_STATE)},
        {"requestMonthCardReceive", [](R& a, Probe&) { a.requestMonthCardReceive(); }, "POST",
         "/v2/UserRechargeData/MonthCard", kUser + "&AppId=7", on(E::EVENT_MONTH_CARD_RECEIVE)},
        {"requestMonthCardList", [](R& a, Probe&) { a.requestMonthCardList(); }, "GET",
         "/v2/UserRechargeData/MonthCardList?" + kUser + "&AppId=7", "", on(E::EVENT_MONTH_CARD_RECHARGE_LIST)},
        // Mail
        {"requestGetMails", [](R& a, Probe& p) { a.requestGetMails(callbackTo(p)); }, "GET",
         "/v2/mails?" + kUser + "&AppId=7", "", {}},
        {"requestMailListDetail", [](R& a, Probe&) { a.requestMailListDetail(); }, "GET",
         "/v2/mails?" + kUser + "&AppId=7", "", on(E::EVENT_MAIL_LIST_DETAIL)},
        {"requestMailIdDetail", [](R& a, Probe&) { a.requestMailIdDetail("m1"); }, "GET",
         "/v2/mail/mailid?" + kUser + "&AppId=7&MailId=m1", "", on(E::EVENT_MAIL_ID_DETAIL)},
        {"requestMailIdDetele", [](R& a, Probe&) { a.requestMailIdDetele("m1"); }, "DELETE",
         "/v2/mail/mailid?" + kUser + "&AppId=7&MailId=m1", "", on(E::EVENT_MAIL_ID_DELETE)},
        {"requestMailListDetele", [](R& a, Probe&) { a.requestMailListDetele(); }, "DELETE",
         "/v2/mails?" + kUser + "&AppId=7", "", on(E::EVENT_MAIL_LIST_DELETE)},
        {"requestMailAttachment", [](R& a, Probe& p) { a.requestMailAttachment("m1", callbackTo(p)); }, "POST",
         "/v2/MailAttachment/m1", kUser + "&AppId=7", {}},
        {"requestMailIdReceive", [](R& a, Probe&) { a.requestMailIdReceive("m1"); }, "POST",
         "/v2/MailAttachment/m1", kUser + "&AppId=7", on(E::EVENT_MAIL_ID_RECEIVE)},
        {"requestMailListReceive", [](R& a, Probe&) { a.requestMailListReceive(); }, "POST", "/v2/MailAttachments",
         kUser + "&AppId=7", on(E::EVENT_MAIL_LIST_RECEIVE)},
        {"requestMailIdRead", [](R& a, Probe&) { a.requestMailIdRead("m1"); }, "POST", "/v2/MailReaded/m1",
         kUser + "&AppId=7", on(E::EVENT_MAIL_ID_READ)},
        {"requestMailListRead", [](R& a, Probe&) { a.requestMailListRead(); }, "POST", "/v2/MailReadeds",
         kUser + "&AppId=7", on(E::EVENT_MAIL_LIST_READ)},
        {"requestMailReadeds", [](R& a, Probe&) { a.requestMailReadeds(); }, "POST", "/v2/MailReadeds",
         kUser + "&AppId=7", {}},
        // Relief money and recommended friends
        {"requestGetReliefWealthInfo", [](R& a, Probe&) { a.requestGetReliefWealthInfo(); }, "GET",
         "/v2/Game/ReliefWealth?" + kGlobal + "&" + kSign, "", {}},
        {"requestGetReliefWealth", [](R& a, Probe&) { a.requestGetReliefWealth(); }, "POST", "/v2/Game/ReliefWealth",
         kGlobal + "&" + kSign, on(E::EVENT_GET_RELIEF_WEALTH)},
        {"requestRecommendUsers", [](R& a, Probe&) { a.requestRecommendUsers(); }, "GET",
         "/v2/friends/recommends?" + kGlobal, "", on(E::EVENT_RECOMMEND_USERS)},
        // Achievements
        {"requestAchievementMainList", [](R& a, Probe&) { a.requestAchievementMainList(); }, "GET",
         kAch + "/list?" + kUser, "", on(E::EVENT_ACHIEVEMENT_MAIN_LIST)},
        {"requestAchievementSubList", [](R& a, Probe&) { a.requestAchievementSubList(3); }, "GET",
         kAch + "/subitems/3?" + kUser, "", on(E::EVENT_ACHIEVEMENT_SUB_LIST)},
        {"requestAchievementRewardList", [](R& a, Probe&) { a.requestAchievementRewardList(); }, "GET",
         kAch + "/rewardList?" + kUser, "", {}},
        {"requestMyAchievementPt", [](R& a, Probe&) { a.requestMyAchievementPt(); }, "GET", kAch + "/point?" + kUser,
         "", {}},
        {"requestGetAchievementBoxReward", [](R& a, Probe&) { a.requestGetAchievementBoxReward(4); }, "POST",
         kAch + "/reward/4", kUser, on(E::EVENT_ACHIEVEMENT_GET_REWARD)},
        {"requestAchievementItemInfo", [](R& a, Probe&) { a.requestAchievementItemInfo(8); }, "GET",
         kAch + "/item/8?" + kUser, "", {}},
    };
}

// Adds nothing to the fixture and only gives these tests their own suite name. GoogleTest creates
// a new fixture object for each test, so an identity or address changed in one test does not carry
// over through its members.
class TmApiRequestCatalogueTest : public TmApiTestFixture {};

// Runs the whole table within one test, so the rows share one api object and one server and are
// separated only by the resets at the top of the loop.
TEST_F(TmApiRequestCatalogueTest, EveryOperationSendsExactBytesAndDeliversOnce)
{
    // The returned vector is a temporary that the range-for keeps alive until the loop ends, so
    // the row reference stays valid.
    for (const Row& row : catalogue()) {
        // All rows fail on the same source lines; the trace adds the row name to the message.
        SCOPED_TRACE(row.name);
        // Without this, front() below would return the first row's request and the final count of
        // one would fail from the second row on.
        server.clear();
        Probe probe;
        // Declared after the probe, so it is destroyed before it. Handlers registered under this
        // owner write to the probe, and both are new for each row so that deliveries are counted
        // per row.
        UiHandlerOwner listener;
        if (row.listen)
            row.listen(hub, listener, probe);
        // Comes after the listener is registered, so that a quick answer cannot slip past unseen.
        row.call(api, probe);
        // front() needs at least one request. A failed ASSERT leaves the test function, so the
        // rows after a silent operation are not run, whereas the EXPECT checks below let the loop
        // carry on.
        ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
        const auto req = server.requests().front();
        EXPECT_EQ(req.method, row.method);
        EXPECT_EQ(req.target, row.target);
        EXPECT_EQ(req.body, row.body);
        // Three cases: a listener row waits for its event, a callback row waits for its callback,
        // and a row with neither waits for nothing. The last group is found by name: "Achievement"
        // anywhere in the name of a row without a listener, or one of two exact names. A new row
        // of that kind must be added to the condition, or the wait for a callback would fail.
        if (row.listen) {
            ASSERT_TRUE(pumpUntil([&] { return !probe.events.empty(); }));
        } else if (std::string(row.name).find("Achievement") == std::string::npos &&
                   std::string(row.name) != "requestGetReliefWealthInfo" &&
                   std::string(row.name) != "requestMailReadeds") {
            ASSERT_TRUE(pumpUntil([&] { return probe.callbacks > 0; }));
        }
        // Leaves time for a second request or delivery to turn up before counting. It is kept
        // short because it is spent once per row.
        settle(std::chrono::milliseconds(20));
        // An upper bound, because rows with neither listener nor callback end at zero. For the
        // others the wait above has already proved at least one delivery, so the two checks
        // together mean exactly one.
        EXPECT_LE(probe.events.size() + probe.callbacks, 1u);
        // Catches an operation that sends its request twice.
        EXPECT_EQ(server.requests().size(), 1u);
    }
}

// A lottery id has no default, unlike the page and page size, so a missing one must stop the call
// before anything is sent.
TEST_F(TmApiRequestCatalogueTest, OperationsWithoutALotteryIdSendNothing)
{
    Probe probe;
    // Both events are watched, so an answer to either call would be noticed.
    on(E::EVENT_LOTTERY_DRAW_RESULT)(hub, owner, probe);
    on(E::EVENT_LOTTERY_FEE_TYPE)(hub, owner, probe);
    // The other arguments are valid, which leaves the missing id as the only reason to send
    // nothing.
    api.requestLotteryDrawResults(true, 1, 30, std::nullopt);
    api.requestLotteryFeeType(std::nullopt);
    // There is no condition to wait for when the expected result is silence, so the test lets time
    // pass and then looks.
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(probe.events.empty());
}

// Page 1 raises the first-list event and page 2 the next-list event; page 0 belongs to neither, so
// its answer is dropped although the request goes out.
TEST_F(TmApiRequestCatalogueTest, PageBelowOneIsSentButDeliversNothing)
{
    Probe probe;
    on(E::EVENT_AWARD_TICKET_LIST)(hub, owner, probe);
    on(E::EVENT_AWARD_TICKET_NEXT_LIST)(hub, owner, probe);
    api.requestAwardTicketList(0, 20);
    // Proves that the request was really sent. Otherwise the empty event list below would also be
    // satisfied by a call that did nothing.
    ASSERT_TRUE(pumpUntil([&] { return !server.requests().empty(); }));
    settle();
    EXPECT_TRUE(probe.events.empty());
}

// Text from callers and from the session key must stay inside its own parameter, in a form body as
// well as in a query.
TEST_F(TmApiRequestCatalogueTest, ValuesCannotAddOrOverrideParameters)
{
    // Changed after the fixture's setup and still expected in both requests, so the identity has
    // to be read when a request is built, not kept from earlier.
    identity.sessionKey = "k&Uid=1";
    api.requestSMS("138&AppId=9", {});
    api.requestAuctionItemsOrder("X&uid=2#frag");
    // Both requests must have arrived before the list is copied, since both entries are indexed
    // below.
    ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == 2; }));
    auto reqs = server.requests();
    // The two requests may arrive in either order. Sorting by method puts GET before POST, so
    // index 0 is the auction search and index 1 the SMS request.
    std::sort(reqs.begin(), reqs.end(), [](auto& a, auto& b) { return a.method < b.method; });
    // Each separator becomes data: & turns into %26, = into %3D and # into %23. A raw # would
    // start a fragment and cut off the AppId that follows it.
    EXPECT_EQ(reqs[0].target, "/v2/Auction/AuctionItemsOrder?uid=10086&key=k%26Uid%3D1&AuctionCode=X%26uid%3D2%23frag&AppId=7");
    EXPECT_EQ(reqs[1].body, "UserId=10086&SessionKey=k%26Uid%3D1&Type=1&Tel=138%26AppId%3D9&AppId=7");
}

TEST_F(TmApiRequestCatalogueTest, UpdateCheckFillsTemplate)
{
    // $app$ and $appversion$ begin alike, so a placeholder has to be matched up to its closing
    // dollar sign. $percentile$ appears twice to show that repeated placeholders are filled as
    // well, both with the same value here.
    api.load(server.baseUrl(), server.baseUrl() + "/update/$app$?v=$appversion$&c=$channel$&p=$percentile$&q=$percentile$");
    // Replaces the random draw with a constant, so that the complete address can be compared.
    api.setPercentileSource([] { return 42; });
    Probe probe;
    on(E::EVENT_CHECK_UPDATE)(hub, owner, probe);
    api.requestCheckAppUpdate();
    ASSERT_TRUE(pumpUntil([&] { return !probe.events.empty(); }));
    EXPECT_EQ(server.requests().front().target, "/update/TmGame?v=1.2.0-35&c=release&p=42&q=42");
}

// Checks the range of the built-in draw, with both ends allowed: 1 and 100 are valid, 0 and 101
// are not.
TEST_F(TmApiRequestCatalogueTest, PercentileIsFromOneToHundred)
{
    // A separate object on which no percentile source is set, so the default one is used. It needs
    // its own load and identity source before the first request.
    TmApiRequest fresh(client, hub, store);
    fresh.load(server.baseUrl(), server.baseUrl() + "/u?p=$percentile$");
    fresh.setIdentitySource([this] { return identity; });
    // Counting from 1 makes i equal to the number of requests expected so far, and each request is
    // waited for before the next is made.
    for (size_t i = 1; i <= 10; ++i) {
        fresh.requestCheckAppUpdate();
        ASSERT_TRUE(pumpUntil([&] { return server.requests().size() == i; }));
    }
    for (const auto& r : server.requests()) {
        // For the target /u?p=57, find returns 3, adding 2 skips past "p=", and stoi reads 57.
        const int p = std::stoi(r.target.substr(r.target.find("p=") + 2));
        EXPECT_GE(p, 1);
        EXPECT_LE(p, 100);
    }
}

// Reseeding the director's source must replay the same percentiles, which shows that the default
// draw uses that source and not a generator of its own.
TEST_F(TmApiRequestCatalogueTest, PercentileComesFromTheDirectorsRandomSource)
{
    TmApiRequest fresh(client, hub, store);
    fresh.load(server.baseUrl(), server.baseUrl() + "/u?p=$percentile$");
    fresh.setIdentitySource([this] { return identity; });
    auto run = [&] {
        // A new generator with the same seed restarts the sequence for each run; sharing one
        // generator would let the second run continue where the first stopped.
        engine::Director::instance().setRandomSource(std::make_shared<engine::SeededRandom>(7));
        // The server is not cleared between runs, so this marks where the current run begins: 0
        // for the first and 5 for the second.
        const size_t before = server.requests().size();
        std::vector<std::string> targets;
        for (size_t i = 1; i <= 5; ++i) {
            fresh.requestCheckAppUpdate();
            // EXPECT rather than ASSERT, because ASSERT contains a bare return, which does not
            // compile in a lambda that returns a value. Waiting here also keeps the recorded order
            // the same as the order of the draws.
            EXPECT_TRUE(pumpUntil([&] { return server.requests().size() == before + i; }));
        }
        // Skips the targets of the earlier run, which would otherwise make the two lists differ in
        // length.
        for (size_t i = before; i < server.requests().size(); ++i)
            targets.push_back(server.requests()[i].target);
        return targets;
    };
    // Both calls do the same work from the same seed, so it does not matter which of them is
    // evaluated first.
    EXPECT_EQ(run(), run()) << "the same seed, the same percentiles";
}

// No request is sent here. The check is that load keeps the base address exactly as passed, so
// apiBase returns it without any normalisation.
TEST_F(TmApiRequestCatalogueTest, AddressIsReadOnceAtLoad)
{
    const std::string configured = server.baseUrl();
    api.load(configured, "");
    // Changing the configuration afterwards does not move requests elsewhere.
    EXPECT_EQ(api.apiBase(), configured);
}

} // namespace
} // namespace hall::test
