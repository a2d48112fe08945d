/*
 * Turns mail records into what the mail box shows, through free functions that keep no state. The
 * current time and the picture lookup come in as arguments, so a caller decides which clock and
 * which tables apply. keptMails drops mails by expiry, and unreadCount expects that filtered list
 * because it does not look at expiry itself. Attachment cells and receive-all rewards both get
 * icon and name through a LookOf, which hallLooks builds on the hall's own lookup.
 */
#include "hall/ui/MailRules.h"

#include <algorithm>

#include "engine/base/TextReplace.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"

namespace hall::MailRules {

namespace {

// Rounds up in whole numbers: 90000 seconds by kDay gives 2, exactly 86400 gives 1. Zero and
// negative values give 0, so a time already past does not show as a negative count.
int64_t ceilDiv(int64_t value, int64_t by) { return value <= 0 ? 0 : (value + by - 1) / by; }

std::string replaced(std::string_view text, std::string_view placeholder, int64_t value)
{
    std::string out(text);
    engine::replaceAll(out, placeholder, std::to_string(value));
    return out;
}

} // namespace

LookOf hallLooks()
{
    return [](int kind, int64_t param, std::string_view name) {
        auto look = theGameClientLibUtil().getRewardIconPathAndName(kind, param, name);
        return Look{std::move(look.icon), std::move(look.name)};
    };
}

TimeLeft timeLeft(int64_t expireTime, int64_t now)
{
    const int64_t left = expireTime - now;
    // Exactly one day left is not more than a day: 86400 falls through to 24 hours in red, while
    // 86401 already reads as 2 days.
    if (left > kDay)
        return {replaced(ClientString::STRING_MAIL_DEL_TIME1, "$d$", ceilDiv(left, kDay)), false};
    return {replaced(ClientString::STRING_MAIL_DEL_TIME2, "$h$", ceilDiv(left, kHour)), true};
}

bool isKept(const MailRecord& mail, int64_t now) { return mail.ExpireTime && *mail.ExpireTime > now; }

std::vector<MailRecord> keptMails(std::vector<MailRecord> mails, int64_t now)
{
    std::erase_if(mails, [now](const MailRecord& mail) { return !isKept(mail, now); });
    return mails;
}

bool looksRead(const MailRecord& mail)
{
    // A missing read flag counts as unread, here and in unreadCount.
    return mail.Readed.value_or(false) && (!mail.Attachment || mail.Attachment->Acquired);
}

int64_t unreadCount(const std::vector<MailRecord>& kept)
{
    return std::ranges::count_if(kept, [](const MailRecord& mail) { return !mail.Readed.value_or(false); });
}

std::vector<Cell> attachmentCells(const std::optional<MailAttachment>& attachment, const LookOf& lookOf)
{
    std::vector<Cell> cells;
    if (!attachment)
        return cells;
    if (attachment->Type == MailAttachment::kItem) {
        // An item attachment whose item is absent still gives one cell, filled from a default
        // MailItem.
        const MailItem item = attachment->Item.value_or(MailItem{});
        const Look look = lookOf(kItemKind, item.Id, {});
        cells.push_back({kItemKind, item.Id, item.Count, look.icon, look.name, item.Id});
    } else if (attachment->Type == MailAttachment::kPackage && attachment->Package) {
        for (const MailPackageItem& entry : attachment->Package->Items) {
            const int kind = int(entry.GiveItemType);
            const Look look = lookOf(kind, entry.GiveItemParam1, entry.GiveItemName);
            // The parameter is an item id just for kItemKind; other kinds get 0, so a tap on them
            // opens no info panel.
            cells.push_back({kind, entry.GiveItemParam1, entry.GiveItemCount, look.icon, look.name,
                             kind == kItemKind ? entry.GiveItemParam1 : 0});
        }
    }
    return cells;
}

bool waitsForReceipt(const std::optional<MailAttachment>& attachment)
{
    return attachment && !attachment->Acquired;
}

RewardList receivedRewards(const MailReceivedGroups& groups, const LookOf& lookOf)
{
    RewardList rewards;
    for (const MailPackageItem& entry : groups.PackageItemsGroup) {
        const int kind = int(entry.GiveItemType);
        const Look look = lookOf(kind, entry.GiveItemParam1, entry.GiveItemName);
        TextUtil::mailRewardConfig(rewards, entry.GiveItemCount, look.icon, look.name, false, kind, entry.GiveItemParam1);
    }
    // Items go into the same list under kItemKind, the kind package entries use for items, so both
    // groups can add up on one id.
    for (const MailItem& item : groups.ItemsGroup) {
        const Look look = lookOf(kItemKind, item.Id, {});
        TextUtil::mailRewardConfig(rewards, item.Count, look.icon, look.name, false, kItemKind, item.Id);
    }
    return rewards;
}

} // namespace hall::MailRules
