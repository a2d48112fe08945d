/*
 * Pins down the hall's constant tables: the client texts, the analytics event ids and a sample of
 * the numeric constants. The table tests walk all entries for duplicates and check the total, then
 * compare chosen entries with literal values. Adding or removing an entry therefore means changing
 * the expected count here too. The tests share no state and need no running hall.
 */
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"

#include <gtest/gtest.h>

#include <set>

namespace hall {
namespace {

// The set refuses a key it already has, so a duplicate is reported by name. The size afterwards
// counts distinct keys only.
TEST(ClientStringTable, EveryKeyHasATextAndKeysAreUnique)
{
    std::set<std::string_view> keys;
    for (const auto& e : ClientString::all()) {
        EXPECT_FALSE(e.text.empty()) << e.key;
        EXPECT_TRUE(keys.insert(e.key).second) << "duplicate " << e.key;
    }
    EXPECT_EQ(keys.size(), 229u);
}

// Texts are compared whole, punctuation included. An unknown key gives nullopt and not an empty
// text, so callers can tell the two apart.
TEST(ClientStringTable, GivenTextsStandAsTheyAre)
{
    EXPECT_EQ(ClientString::STRING_CLIENT_NAME, "Tm游戏中心");
    EXPECT_EQ(ClientString::STRING_ROOM_FULL, "房间已满，请选择其他房间！");
    EXPECT_EQ(ClientString::STRING_ROOM_KICKED_OUT_ROOM, "您的被踢出房间");
    EXPECT_EQ(ClientString::find("STRING_ROOM_LOGIN_NORIGHT"), "登录账号被禁，请联系客服");
    EXPECT_EQ(ClientString::find("STRING_NO_SUCH_TEXT"), std::nullopt);
}

TEST(ClientStringTable, PlaceholdersArePresentAndFilled)
{
    // Pairs a key with the placeholders its text must contain. They are matched with both dollar
    // signs and in the same letter case, since a text that lost one would silently drop the value
    // meant for it.
    const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> required{
        {"STRING_ROOM_LOGIN_ERROR", {"$ErrorId$"}},
        {"STRING_AUCTION_ITEM_TEXT", {"$GameName$", "$OrderNumber$"}},
        {"STRING_BIND_MOBILE_SUCCEED", {"$MobileNumber$"}},
        {"STRING_NETWORK_STATE", {"$NetworkStatus$"}},
        {"STRING_ADD_FRIEND_TIP", {"$UserName$"}},
        {"STRING_CONFIRM_DEL_CONTACT", {"$UserName$"}},
        {"STRING_WHETHER_EXCHANGE_AWARD", {"$awardCount$", "$awardName$"}},
        {"STRING_EXCHANGE_TO_PRIZE", {"$prizeName$"}},
        {"STRING_LOTTERY_TO_PRIZE", {"$prizeName$"}},
        {"STRING_MATCHERS_MATCH_INFO", {"$requireCount$"}},
        {"STRING_MAIL_DEL_TIME1", {"$d$"}},
        {"STRING_MAIL_DEL_TIME2", {"$h$"}},
        {"STRING_QUICK_RECHARGE_TIP_RECHARGE", {"$ZCCount$", "$itemName$"}},
        {"STRING_MONTHCARD_DAILYWEALTH", {"$daily$"}},
        {"STRING_MONTHCARD_DAILYWEALTH2", {"$daily$"}},
        {"STRING_MONTHCARD_DAYS", {"$days$"}},
    };
    for (const auto& [key, placeholders] : required) {
        const auto text = ClientString::find(key);
        // An unknown key ends the test here, because the search below reads through the optional.
        // A missing placeholder is only noted, and the loop goes on.
        ASSERT_TRUE(text) << key;
        for (auto p : placeholders)
            EXPECT_NE(text->find(p), std::string_view::npos) << key << " lacks " << p;
    }
    // fill() takes the bare name: "ErrorId" with "99" replaces $ErrorId$.
    EXPECT_EQ(ClientString::fill(ClientString::STRING_ROOM_LOGIN_ERROR, {{"ErrorId", "99"}}),
              "无法登录房间，错误号: 99，详情请咨询客服！");
}

TEST(AnalyticsEventIdTable, NamesAreExactAndUnique)
{
    const auto ids = allAnalyticsEventIds();
    EXPECT_EQ(ids.size(), 92u);
    std::set<std::string_view> constants;
    // Uniqueness is asked of the constants' names only; two constants may carry the same event
    // string.
    for (const auto& id : ids)
        EXPECT_TRUE(constants.insert(id.constant).second) << id.constant;
    // Event strings are compared letter for letter, so any change of spelling in the table fails
    // here.
    EXPECT_EQ(ANALYTICS_EVENT_ID_RECHARGE, "rechage_btn_clicked");
    EXPECT_EQ(ANALYTICS_EVENT_ID_INVITE, "invate_btn_clicked");
    EXPECT_EQ(ANALYTICS_EVENT_ID_DEPOSITE, "deposite_btn_clicked");
    EXPECT_EQ(ANALYTICS_EVENT_ID_ZC_RECHARGE, "_Zcoin_buy");
    EXPECT_EQ(ANALYTICS_EVENT_ID_LOGIN_SUCCESS, "loginline_sign_in");
    EXPECT_EQ(ANALYTICS_EVENT_ID_INTO_MATCH_SCENE, "gameline4_competition");
}

TEST(HallConstantsTable, SpotValues)
{
    using namespace HallConstants;
    EXPECT_EQ(MSGBOX_DEF_MASK, MSGBOX_DEFBUTTON1 | MSGBOX_DEFBUTTON2 | 1024 | 2048);
    // Switches are single bits: bit 25 is 33554432 and bit 18 is 262144.
    EXPECT_EQ(SWITCH_OPT_GUIDE_FLOW, 1u << 25);
    EXPECT_EQ(SWTICH_OPT_SIGN_IN, 1u << 18);
    EXPECT_EQ(EMPTY_MD5_STRING, "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_NE(AUCTION_ITEM_STATE_PURCHASE, AUCTION_ITEM_STATE_CANCEL);
    EXPECT_EQ(ServiceString::GameDefine::GTI_ROOM, 4);
    // The same constant stands in both tables, and the two must stay equal.
    EXPECT_EQ(ServiceString::GameDefine::MATCH_SIGN_MODE_MATCHERS, MATCH_SIGN_MODE_MATCHERS);
    EXPECT_EQ(ServiceString::UserDefine::UT_GUEST, -100);
}

} // namespace
} // namespace hall
