// The web mail box as records: the mails of GET /v2/mails with their attachments, and the answer
// of a receive-all.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

// One item of an attachment (type 1), or of a receive-all's item group.
struct MailItem {
    int64_t Id = 0;
    int64_t Count = 0;

    static constexpr auto fields() { return std::tuple{webField("Id", &MailItem::Id), webField("Count", &MailItem::Count)}; }
};

// One reward of a package: its kind, the kind's parameter (item or prize id), a name for kinds
// that have none of their own, and the amount.
struct MailPackageItem {
    int64_t GiveItemType = 0;
    int64_t GiveItemParam1 = 0;
    std::string GiveItemName;
    int64_t GiveItemCount = 0;

    static constexpr auto fields()
    {
        return std::tuple{webField("GiveItemType", &MailPackageItem::GiveItemType),
                          webField("GiveItemParam1", &MailPackageItem::GiveItemParam1),
                          webField("GiveItemName", &MailPackageItem::GiveItemName),
                          webField("GiveItemCount", &MailPackageItem::GiveItemCount)};
    }
};

struct MailPackage {
    std::vector<MailPackageItem> Items;

    static constexpr auto fields() { return std::tuple{webField("Items", &MailPackage::Items)}; }
};

struct MailAttachment {
    static constexpr int64_t kItem = 1;
    static constexpr int64_t kPackage = 2;

    int64_t Type = 0;
    bool Acquired = false;
    std::optional<MailItem> Item;       // type 1
    std::optional<MailPackage> Package; // type 2

    static constexpr auto fields()
    {
        return std::tuple{webField("Type", &MailAttachment::Type), webField("Acquired", &MailAttachment::Acquired),
                          webField("Item", &MailAttachment::Item), webField("Package", &MailAttachment::Package)};
    }
};

struct MailRecord {
    std::string Id; // a number in the answer reads as its decimal text
    std::string Title;
    std::string Body;
    int64_t CreateTime = 0;                // Unix seconds
    std::optional<int64_t> ExpireTime;     // Unix seconds
    std::optional<bool> Readed;
    std::optional<MailAttachment> Attachment;

    static constexpr auto fields()
    {
        return std::tuple{webField("Id", &MailRecord::Id),
                          webField("Title", &MailRecord::Title),
                          webField("Body", &MailRecord::Body),
                          webField("CreateTime", &MailRecord::CreateTime),
                          webField("ExpireTime", &MailRecord::ExpireTime),
                          webField("Readed", &MailRecord::Readed),
                          webField("Attachment", &MailRecord::Attachment)};
    }
};

// What a receive-all gave, in its two groups.
struct MailReceivedGroups {
    std::vector<MailPackageItem> PackageItemsGroup;
    std::vector<MailItem> ItemsGroup;

    static constexpr auto fields()
    {
        return std::tuple{webField("PackageItemsGroup", &MailReceivedGroups::PackageItemsGroup),
                          webField("ItemsGroup", &MailReceivedGroups::ItemsGroup)};
    }
};

struct MailReceiveAllAnswer {
    bool IsSuccess = false;
    std::optional<std::string> Message;
    std::optional<MailReceivedGroups> Attachment;

    static constexpr auto fields()
    {
        return std::tuple{webField("IsSuccess", &MailReceiveAllAnswer::IsSuccess),
                          webField("Message", &MailReceiveAllAnswer::Message),
                          webField("Attachment", &MailReceiveAllAnswer::Attachment)};
    }
};

} // namespace hall
