/*
 * Works out the tournament screens' order, texts, pictures and positions from plain values, so the
 * layers have only to apply the results. An empty optional tells the caller to leave the widget as
 * the layout made it. signUpOpen is the shared test behind both the date text and the button
 * picture. For rewards, parseRewardText splits the text into rows of pieces, rewardLook turns a
 * piece into icon and amount, and rewardMarquee decides from the measured widths whether the row
 * moves.
 */
#include "hall/ui/MatchRules.h"

#include <charconv>
#include <cstdio>
#include <regex>

#include "engine/base/TextReplace.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"

namespace hall::MatchRules {

namespace C = HallConstants;

bool sortsBefore(const SortKey& a, const SortKey& b)
{
    // The keys are compared in turn, each one just when those before it are equal. With the same
    // sort value, a matcher-count entry comes first, then a valid time of 500, then one of 300.
    if (a.sort != b.sort)
        return a.sort < b.sort;
    if (a.byMatchers != b.byMatchers)
        return a.byMatchers;
    // Both are matcher-count entries here. Answering false in either direction makes them equal
    // whatever their valid times; answering true would break the ordering that sorting relies on.
    if (a.byMatchers)
        return false;
    return a.validTime > b.validTime;
}

std::optional<int64_t> presentTime(std::string_view text)
{
    int64_t seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be one number. "120" gives 120, while "120s", " 120", a number too
    // large for 64 bits and "0" all give none.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || seconds == 0)
        return std::nullopt;
    return seconds;
}

std::optional<std::string> feeText(const Fee& fee)
{
    // A value of 0 breaks out of the switch to the free text below, as does an unknown fee type.
    // The two fixed-text types return without looking at the value.
    switch (fee.type) {
    case C::MATCH_FEE_TYPE_WEALTH:
        if (fee.value != 0)
            return std::to_string(fee.value) + std::string(ClientString::STRING_SCORE_TYPE_WEALTH);
        break;
    case C::MATCH_FEE_TYPE_ITEM:
        if (fee.value != 0) {
            if (!fee.itemName)
                return std::nullopt;
            // The number shown is the item count; for an item fee the value just tells whether
            // there is a fee.
            return std::to_string(fee.count) + std::string(ClientString::STRING_CHN_GE) + *fee.itemName;
        }
        break;
    case C::MATCH_FEE_TYPE_UNACCEPT: return std::string(ClientString::STRING_MATCH_FEE_TYPE_UNACCEPT);
    case C::MATCH_FEE_TYPE_CONTINUE: return std::string(ClientString::STRING_MATCH_FEE_TYPE_CONTINUE);
    case C::MATCH_FEE_TYPE_DIAMOND:
        if (fee.value != 0)
            return std::to_string(fee.value) + std::string(ClientString::STRING_SCORE_TYPE_DIAMOND);
        break;
    default: break;
    }
    return std::string(ClientString::STRING_MATCH_FREE);
}

bool signUpOpen(int stage, int mode)
{
    return stage == C::MATCH_STATUS_STAGE_ACCEPTSIGN ||
           (stage == C::MATCH_STATUS_STAGE_MATCHING && mode == C::MATCH_MODE_LOOP);
}

std::optional<std::string> dateText(const Schedule& s, int64_t today)
{
    // A valid time wins over the stage. Days are compared as formatted local dates, not as a
    // difference in seconds, so 01:00 and 23:00 of one date are the same day, but 23:00 and 01:00
    // of the next are not.
    if (s.validTime) {
        const std::string day = TextUtil::localTimeText(*s.validTime, "%m月%d日");
        return day == TextUtil::localTimeText(today, "%m月%d日") ? std::string("今天") : day;
    }
    // All day applies just when neither time is set. With an end time but no start, an open
    // tournament shows its stage text instead.
    if (!s.invalidTime && signUpOpen(s.stage, s.mode))
        return std::string("全天");
    switch (s.stage) {
    case C::MATCH_STATUS_STAGE_NOTOPEN: return std::string(ClientString::STRING_MATCH_NOT_OPEN);
    case C::MATCH_STATUS_STAGE_PREPARE: return std::string(ClientString::STRING_MATCH_PREPARE);
    case C::MATCH_STATUS_STAGE_ACCEPTSIGN: return std::string(ClientString::STRING_MATCH_ACCEPT_SIGN);
    case C::MATCH_STATUS_STAGE_MATCHING: return std::string(ClientString::STRING_MATCH_MATCHING);
    case C::MATCH_STATUS_PAUSED: return std::string(ClientString::STRING_MATCH_PAUSED);
    case C::MATCH_STATUS_STAGE_ENDING: return std::string(ClientString::STRING_MATCH_ENDING);
    default: return std::nullopt;
    }
}

std::string conditionText(const Schedule& s)
{
    if (s.signMode == C::MATCH_SIGN_MODE_MATCHERS) {
        // A copy is made because replaceAll edits its string in place.
        std::string text(ClientString::STRING_MATCHERS_MATCH_INFO);
        engine::replaceAll(text, "$requireCount$", std::to_string(s.signValue));
        return text;
    }
    return s.validTime ? TextUtil::localTimeText(*s.validTime, "%H:%M") : std::string{};
}

const char* signPicture(int stage, int mode, bool signedUp)
{
    // Open sign-up is tested first, so a loop tournament under way still offers sign or signed.
    // The matched picture is left for the other modes in the matching stage, and signedUp makes no
    // difference there.
    if (signUpOpen(stage, mode))
        return signedUp ? kSignedPicture : kSignPicture;
    return stage == C::MATCH_STATUS_STAGE_MATCHING ? kMatchedPicture : kSignPicture;
}

std::vector<RewardRow> parseRewardText(std::string_view text)
{
    // The pattern is built once and reused, as compiling a regex is costly. It takes letters, then
    // digits, between angle brackets, and either part may be empty.
    static const std::regex tagPattern("<([A-Za-z]*[0-9]*)>");
    std::vector<RewardRow> rows;
    for (const std::string& line : TextUtil::StringSplit(text, "\n")) {
        const auto pieces = TextUtil::StringSplit(line, " ");
        if (pieces.empty())
            continue;
        // The line "1 <wealth>500 <ticket>2" gives place "1" and two rewards. A line with a place
        // alone still makes a row, with no rewards.
        RewardRow row{pieces.front(), {}};
        for (size_t i = 1; i < pieces.size(); ++i) {
            std::smatch match;
            RewardPiece piece{{}, pieces[i]};
            if (std::regex_search(pieces[i], match, tagPattern)) {
                piece.tag = match[1].str();
                // Text on both sides of the first tag is joined: "x<ab12>3" gives tag "ab12" and
                // amount "x3".
                piece.amount = match.prefix().str() + match.suffix().str();
            }
            row.rewards.push_back(std::move(piece));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string packagePicture(std::string_view tag) { return "images/addin/package/" + std::string(tag) + ".png"; }

RewardLook rewardLook(const RewardPiece& piece, bool packageExists)
{
    // The three built-in names are tested before packageExists, so a package picture of the same
    // name cannot replace their icons.
    if (piece.tag == "wealth")
        return {"images/Misc3/wealth_img.png", piece.amount};
    if (piece.tag == "ticket")
        return {"images/Misc3/ticket_img.png", piece.amount};
    if (piece.tag == "diamond")
        return {"images/Misc3/diamond_img.png", piece.amount};
    if (piece.tag.empty())
        return {std::nullopt, piece.amount};
    if (packageExists)
        return {packagePicture(piece.tag), piece.amount};
    // A tag with neither a built-in icon nor a package picture gets a word after its amount
    // instead. Untagged pieces have returned above, so their text stays as written.
    return {std::nullopt, piece.amount + std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
}

Marquee rewardMarquee(float listWidth, float templateWidth, float itemMargin, const std::vector<float>& labelWidths)
{
    std::optional<float> overflow;
    for (float label : labelWidths)
        if (label + templateWidth > listWidth)
            overflow = label + templateWidth;
    // Up to two items that each fit stay still; three or more scroll even when each fits.
    if (!overflow && labelWidths.size() <= 2)
        return {};
    const float count = float(labelWidths.size());
    // Without an overflowing item the content width is estimated from the count, taking off the
    // margin after the last item. With a list of 300, a template of 60, a margin of 10 and three
    // items it is 120 * 3 - 10 = 350, a shift of 50. A label of 260 in the same list overflows at
    // 320, a shift of 20.
    const float content = overflow ? *overflow : (templateWidth + 50 + itemMargin) * count - itemMargin;
    return {true, content - listWidth};
}

std::string timerDigits(int64_t seconds)
{
    char text[32];
    // 59 gives "00.59" and 60 gives "01.00". Minutes do not roll over into hours, so 3725 gives
    // "62.05".
    if (seconds < 60)
        std::snprintf(text, sizeof text, "00.%02d", int(seconds));
    else
        std::snprintf(text, sizeof text, "%02lld.%02d", static_cast<long long>(seconds / 60), int(seconds % 60));
    return text;
}

engine::Vec2 snapCorner(engine::Vec2 release, engine::Size screen, engine::Size panel)
{
    const float W = screen.width, H = screen.height;
    const float x = release.x, y = release.y;
    // On each axis the distance to the farther edge is taken as a share of the screen, so width
    // and height compare fairly; the larger share marks the axis where the release is closer to an
    // edge. On a 1000 by 500 screen a release at (900, 300) gives 0.9 against 0.6, so a panel 100
    // wide snaps right to x = 900 and keeps y = 300.
    if (std::max(x, W - x) / W > std::max(y, H - y) / H)
        return {W - x < x ? W - panel.width : 0, y};
    // Equal shares also end here, so a release at the exact centre snaps to the bottom edge and
    // keeps its x.
    return {x, H - y < y ? H - panel.height : 0};
}

} // namespace hall::MatchRules
