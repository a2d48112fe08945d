// The mail box's rules that need no screen: which mails are listed, how a row looks, the time
// left and its colour, the unread count, the cells of an attachment and the rewards of a
// receive-all.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hall/common/MailRecords.h"
#include "hall/common/RewardEntry.h"

namespace hall::MailRules {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
constexpr int kItemKind = 2;
constexpr int kWealthKind = 0;

// The reward picture and name of a kind and its parameter.
struct Look {
    std::string icon;
    std::string name;
};
using LookOf = std::function<Look(int kind, int64_t param, std::string_view name)>;
// The hall's reward pictures and names (GameClientLibUtil::getRewardIconPathAndName).
LookOf hallLooks();

struct TimeLeft {
    std::string text;
    bool red = false;
};
// More than a day: whole days rounded up in the row's colour; else hours rounded up, red.
TimeLeft timeLeft(int64_t expireTime, int64_t now);

// Listed and counted only while its expiry is known and still ahead.
bool isKept(const MailRecord& mail, int64_t now);
std::vector<MailRecord> keptMails(std::vector<MailRecord> mails, int64_t now);
// Drawn as read: opened, and nothing left to receive.
bool looksRead(const MailRecord& mail);
// The kept mails not opened yet (a read mail with an attachment still to receive is not one).
int64_t unreadCount(const std::vector<MailRecord>& kept);

// One cell of a mail's attachment row.
struct Cell {
    int kind = 0;
    int64_t param = 0;
    int64_t amount = 0;
    std::string icon;
    std::string name;
    // The item the cell's info panel shows; 0: the cell opens none.
    int64_t infoItem = 0;
};
std::vector<Cell> attachmentCells(const std::optional<MailAttachment>& attachment, const LookOf& lookOf);
// Whether the attachment still waits to be received.
bool waitsForReceipt(const std::optional<MailAttachment>& attachment);

// A receive-all's rewards: the package entries, then the items; entries of one kind add up
// (items and prizes only with the same id).
RewardList receivedRewards(const MailReceivedGroups& groups, const LookOf& lookOf);

} // namespace hall::MailRules
