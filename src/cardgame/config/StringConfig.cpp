/*
 * Builds the UI texts in memory when a StringConfig is constructed and answers lookups from them.
 * Plain texts sit in one map by key, numbered ones in a second map by key and then number; the
 * local helpers build the longer inner maps. Both lookups return copies and turn a miss into an
 * empty string, so a caller cannot tell a missing key from an empty text. Placeholders such as %d,
 * %s and $ScoreType$ are stored and returned as they are, and filling them in is left to the
 * caller or to an edit through forEachText.
 */
#include "cardgame/config/StringConfig.h"

#include "host/HostEnums.h"

namespace TrelMoor {

namespace {

using Numbered = std::map<int, std::string>;

// Assigning through operator[] means that a number listed twice keeps its last text.
Numbered numbered(std::initializer_list<std::pair<int, const char*>> entries)
{
    Numbered table;
    for (auto [n, text] : entries)
        table[n] = text;
    return table;
}

// The enum value itself becomes the map key, so a lookup must pass the same reason cast to int.
constexpr int kickReason(host::KickedOutTableReason reason) { return static_cast<int>(reason); }

Numbered sitDownResults()
{
    // The numbers run from -1 to 31 without a gap; the negative one rules out a plain vector
    // index. Number 32 has no entry and looks up as "".
    return numbered({
        {-1, "入桌失败！"},
        {0, "入桌成功！"},
        {1, "系统不允许您入座！"},
        {2, "没有合适的座位！"},
        {3, "您的游戏局数不符合该房间规定！"},
        {4, "该桌子人已满，无法进入！"},
        {5, "您的$ScoreType$不符合桌子的设置！"},
        {6, "您的IP不符合桌子的设置！"},
        {7, "您的$ScoreType$不符合房间规定！"},
        {8, "该桌子已锁！"},
        {9, "密码错误，请重新输入！"},
        {10, "您的断线率不符合桌子的设置！"},
        {11, "该座位已有玩家，请选择其他座位"},
        {12, "您的$ScoreType$太低，与玩家的设置不符！"},
        {13, "您的$ScoreType$太高，与玩家的设置不符！"},
        {14, "该桌游戏已经开始！"},
        {15, "队伍人员有误！"},
        {16, "队伍人员不足！"},
        {17, "您的IP不符合要求，无法入座！"},
        {18, "您的胜率太低，与玩家设置不符！"},
        {19, "您的逃跑率太高，与玩家设置不符！"},
        {20, "玩家IP与您设置的不符！"},
        {21, "玩家的胜率太低，与您设置不符！"},
        {22, "玩家的逃跑率太高，与您设置不符！"},
        {23, "您无法在金蛋场内游戏，如有疑问请与我们客服联系！"},
        {24, "您的$ScoreType$不符合桌子的设置！"},
        {25, "玩家的$ScoreType$太低，与您的设置不符！"},
        {26, "玩家的$ScoreType$太高，与您的设置不符！"},
        {27, "您的账号没有权限游戏，如有疑问请与我们客服联系！"},
        {28, "非会员无法入座！"},
        {29, "桌子不存在！"},
        {30, "在玩家的黑名单中，无法入座！"},
        {31, "未实名！"},
    });
}

// Called once for each of the two chat lists, so each owns its copy and an edit to one leaves the
// other alone. Numbering starts at 1; 0 finds nothing.
Numbered chatPhrases()
{
    return numbered({
        {1, "大家好，很高兴见到各位！"},
        {2, "快点吧，我等得花儿都谢了！"},
        {3, "不要走，决战到天亮！"},
        {4, "你的牌打得也太好了！"},
        {5, "和你合作真是太愉快了！"},
        {6, "不好意思，我要走了！"},
        {7, "又断线了，网络怎么这么差！"},
        {8, "不要吵了，专心玩游戏吧！"},
        {9, "各位，真不好意思，我要离开一会儿。"},
        {10, "你是MM还是GG？"},
        {11, "交个朋友吧，能告诉我你的联系方式吗？"},
        {12, "再见了，我会想念大家的！"},
        {13, "搭档，加油！"},
    });
}

} // namespace

// Passes references to the stored strings, so later lookups see the edited text. The callback gets
// neither key nor number and must decide from the text alone. It must not erase entries, because
// the loops are still walking the maps.
void GameStringTable::forEachText(const std::function<void(std::string&)>& edit)
{
    for (auto& [key, text] : texts)
        edit(text);
    for (auto& [key, list] : numbered)
        for (auto& [n, text] : list)
            edit(text);
}

StringConfig::StringConfig()
{
    // Keys match byte for byte, so renaming one here makes lookups by the old name return ""
    // without any error. The order of placeholders matters to whoever formats the text:
    // FRIENDROOM_COPYCONTEXT takes a string first, then an integer.
    GameString.texts = {
        {"MORVEL", "墨岚"},
        {"TRELMOOR", "雀岚"},
        {"WEALTH", "金蛋"},
        {"SCORE", "积分"},
        {"GAME_ROUND_NOT_ENOUGH", "您还未打满房间要求的局数,不能退出"},
        {"STRING_WAN", "万"},
        {"STRING_YI", "亿"},
        {"GAME_FIRBIDEN_QUIT", "游戏正在进行中,不允许中途退出"},
        {"GAME_TIP_HIDECARD", "等待其他玩家埋底牌"},
        {"GAME_TIP_WAIT_CHAODI", "等待其他玩家炒底"},
        {"GAME_QUIT", "是否退出游戏?"},
        {"MATCH_QUIT", "是否退出比赛?"},
        {"ROOM_FORCE_STANDUP", "您确定退出房间么?"},
        {"MATCH_USER_CNT", "当前正在配桌人数：%d"},
        {"MATCH_FORBID_TRUSTE", "海选赛不能托管"},
        {"GUIDE_EXIT", "完成对局就能获得新手奖励礼包哟，确认要退出吗？"},
        {"GAME_PAUSE_WAIT_FOR_JUDGE", "游戏暂停，请等待裁判继续游戏"},
        {"GAME_PAIRS_LABEL_ONE", "对子"},
        {"GAME_PAIRS_LABEL_ABOVE_ONE", "%d对"},
        {"GAME_CANNOT_GOTO", "您正在对局中，无法跳转，等对局结束即可跳转。"},
        {"GAME_LUCKY_BAG", "福袋"},
        {"GAME_LIMIT_RECHARGE_1", "由于你身上金蛋太少，这局最多只赢得"},
        {"GAME_LIMIT_RECHARGE_2", "金蛋，"},
        {"GAME_LIMIT_RECHARGE_3", "少赢了"},
        {"GAME_LIMIT_RECHARGE_4", "好可惜啊！"},
        {"GAME_DEPOSIT_RESULT_SUCCESS", "对局竞猜参与成功"},
        {"GAME_DEPOSIT_RESULT_FAIL", "对局竞猜参与失败"},
        {"GAME_DEPOSIT_RETURN_GOLD", "对局竞猜投入已返还"},
        {"QUERY_ITEM_TOTAL_COST_RESULT", "购买失败"},
        {"BUY_ITEM_RESULT", "购买失败"},

        {"ADD_FREIND_TIP", "我想加你为好友，一起打牌吧！"},
        {"ADD_FREIND_MANEYTIME", "好友申请太频繁了，请稍后再试"},
        {"CHAT_INPUT_HOLD", "请输入聊天内容"},
        {"DEFAULT_USER_NICKNAME", "等待玩家"},
        {"FRIENDROOM_APPLYDISS", "是否申请解散房间？"},
        {"FRIENDROOM_MASTERDISS", "解散房间后将退还房卡，是否解散？"},
        {"FRIENDROOM_COPYTIP", "邀请信息已复制，快去粘贴给好友吧"},
        {"FRIENDROOM_EXITTIP", "牌局尚未结束，确定要离开房间吗？"},
        {"FRIENDROOM_SWAPSIT", "是否与该玩家交换座位？"},
        {"GUIDE_BUYTOOS_TIP", "道具可以在商城中购买哦"},
        {"GUIDE_TOUCH_CARD", "点击或滑动选择要出的牌"},
        {"SHOOT_DIFF_COLOR", "首出的牌必须是同一花色"},
        {"SHOOT_MANEY_CARD", "出牌数量与首家不一致"},
        {"TASK_COMPLETE_TIP", "任务已完成，快去领取奖励吧"},

        {"FRIENDROOM_APPLY", "玩家%s申请解散房间，是否同意？"},
        {"FRIENDROOM_EXITBOX", "玩家%s离开了房间"},
        {"FRIENDROOM_COPYCONTEXT", "雀岚好友房，房间号：%s，共%d局，快来一起玩吧！"},
        {"FRIENDROOM_URL", "/gamebox/share?boxid=%d&command=entergamebox"},
    };
    // Each list has its own numbering: FRIENDROOM_ROUND starts at 1, NEWER_TITLES at 0, and the
    // item and kick texts use the host's enum values. NEWER_TITLES and NEWER_TIPS pair up by
    // number from 0 to 5, so change them together.
    GameString.numbered = {
        {"SIT_DOWN_RESULT", sitDownResults()},
        {"CHAT_STRING_MALE", chatPhrases()},
        {"CHAT_STRING_FEMALE", chatPhrases()},
        {"COMMON_CHAT_TIPS", numbered({{0, "发言太频繁，请稍后再试"}})},
        {"FRIENDROOM_MODEL", numbered({{1, "普通场"}, {2, "炒底场"}})},
        {"FRIENDROOM_ROUND", numbered({{1, "4局"}, {2, "8局"}, {3, "12局"}, {4, "16局"}})},
        {"FRIENDROOM_MAINCARD", numbered({{1, "固定打2"}, {2, "随机打主"}, {3, "连续打"}})},
        {"FRIENDROOM_PLAY", numbered({{1, "洗牌"}, {2, "不洗牌"}})},
        {"NEWER_TITLES", numbered({{0, "跟牌"}, {1, "主牌杀"}, {2, "对手领先"}, {3, "本方领先"}, {4, "守分"},
                                   {5, "抢分"}})},
        {"NEWER_TIPS", numbered({
            {0, "跟牌时必须先出与首家相同花色的牌"},
            {1, "首家出单张而你没有该花色时，可以用主牌毙掉"},
            {2, "对手正在赢这一轮，有分的牌先留着，出小牌"},
            {3, "同伴正在赢这一轮，可以把分牌垫给同伴"},
            {4, "闲家已接近80分，注意守住分牌"},
            {5, "闲家还没有得分，抓住机会多拿分"},
        })},
        {"USE_ITEM_TIPS", numbered({{1, "现在不能使用该道具"}})},
        {"USE_ITEM_RESULT", numbered({
            {host::UseItemResult::USE_ITEM_ERR_SUCCESS, "道具使用成功"},
            {host::UseItemResult::USE_ITEM_ERR_NO_ITEM, "道具数量不足"},
            {host::UseItemResult::USE_ITEM_ERR_FAILED, "道具使用失败"},
        })},
        {"KICKED_OUT_TABLE_REASON", numbered({
            {kickReason(host::KickedOutTableReason::KICKED_OUT_TABLE_LESSTHANROOMMINSCORE),
             "您的$ScoreType$低于房间要求，已离开桌子"},
            {kickReason(host::KickedOutTableReason::KICKED_OUT_TABLE_GREATERTHANROOMMAXSCORE),
             "您的$ScoreType$高于房间要求，已离开桌子"},
        })},
    };
}

std::string StringConfig::text(std::string_view key) const
{
    // find leaves the table untouched on a miss, where operator[] would insert an empty entry. The
    // maps' std::less<> lets it compare the string_view directly, without building a std::string.
    auto it = GameString.texts.find(key);
    return it == GameString.texts.end() ? std::string() : it->second;
}

// index is the number stored with the text, not a position: FRIENDROOM_ROUND with 2 gives "8局",
// and with 0 gives "".
std::string StringConfig::text(std::string_view key, int index) const
{
    auto list = GameString.numbered.find(key);
    if (list == GameString.numbered.end())
        return {};
    auto it = list->second.find(index);
    return it == list->second.end() ? std::string() : it->second;
}

} // namespace TrelMoor
