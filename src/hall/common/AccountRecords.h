// The game accounts a phone login's SMS check or a guest registration lists, as records.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/WebRecord.h"

namespace hall {

struct AccountInfo {
    std::optional<int64_t> UserId;
    std::string NickName;
    int64_t LoginRight = 0; // 1: the account may log in
    std::string SerialId;   // a guest account's serial

    bool mayLogIn() const { return LoginRight == 1; }

    static constexpr auto fields()
    {
        return std::tuple{webField("UserId", &AccountInfo::UserId), webField("NickName", &AccountInfo::NickName),
                          webField("LoginRight", &AccountInfo::LoginRight),
                          webField("SerialId", &AccountInfo::SerialId)};
    }
};

// The answer of /v2/Login/SmsValidateCode (with the mobile login token) and of /v2/User/Guest2
// (with the new guest's id when it lists no accounts).
struct AccountListAnswer {
    std::vector<AccountInfo> UserInfos;
    std::string Token;
    std::optional<int64_t> UserId;

    static constexpr auto fields()
    {
        return std::tuple{webField("UserInfos", &AccountListAnswer::UserInfos),
                          webField("Token", &AccountListAnswer::Token), webField("UserId", &AccountListAnswer::UserId)};
    }
};

// The SMS code request's answer, judged by its own key.
struct SmsCodeAnswer {
    bool IsSucceed = false;

    static constexpr auto fields() { return std::tuple{webField("IsSucceed", &SmsCodeAnswer::IsSucceed)}; }
};

// The bound phone number (GET /v2/User/UserBindMobile); a number that is not text reads as its
// JSON text.
struct BoundMobileAnswer {
    WebText MobileNum;

    static constexpr auto fields() { return std::tuple{webField("MobileNum", &BoundMobileAnswer::MobileNum)}; }
};

} // namespace hall
