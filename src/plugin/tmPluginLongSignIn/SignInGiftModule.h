// The long sign-in's gift table (res/config/signinGifts.json): each gift's name, its image on the
// calendar tiles and its image in the reward pop-up, each image either one path or chosen by the
// gift's count from a list of ranges. Gifts are found by the key Type x 100000000 + ItemId.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plugin/tmPluginLongSignIn/CountRange.h"
#include "plugin/tmPluginLongSignIn/SignInRecords.h"

namespace plugin {

class SignInGiftModule {
public:
    static constexpr const char* kFile = "plugin/tmPluginLongSignIn/res/config/signinGifts.json";
    static constexpr const char* kDefaultImage = "plugin/tmPluginLongSignIn/res/gifts/item_000.png";

    // A gift's image: one path, or the first range that holds the count.
    struct Icon {
        std::string path;
        std::vector<std::pair<std::string, CountRange>> ranges;
        bool ranged = false;
    };
    struct Row {
        int64_t GiftType = 0;
        int64_t GiftId = 0;
        std::string Name;
        Icon AnimIcon;
        Icon ShowIcon;
    };

    // (Re)reads the gift file; a missing or malformed one leaves the table empty.
    void initModule();

    static int64_t keyOf(int64_t type, int64_t itemId) { return type * 100000000 + itemId; }

    std::string getGiftName(const SignInGift& gift) const;
    std::string getGiftShowImage(const SignInGift& gift) const;
    std::string getGiftAnimImage(const SignInGift& gift) const;
    static int64_t getGiftCount(const SignInGift& gift) { return gift.Count; }

    const std::vector<Row>& rows() const { return m_rows; }

private:
    const Row* rowOf(const SignInGift& gift) const;
    static std::string imageOf(const Icon& icon, int64_t count);

    std::vector<Row> m_rows;
    std::map<int64_t, size_t> m_byKey;
};

} // namespace plugin
