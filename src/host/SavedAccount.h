// A saved login account, as the host's account store keeps it.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <string>

namespace host {

class SavedAccount : public HostRecord {
public:
    uint32_t userId = 0;
    std::string userName;
    std::string userPasswd; // password digest
    int32_t loginType = GlobalDef::LOGIN_T_USER_NAME;
    std::string accessToken;
    int64_t tokenExpireTime = 0;
    std::string thirdPlatformId;
    std::string bankPasswd;
    int32_t faceId = 0;
    std::string customFaceId;

    std::string_view recordKind() const override { return "SavedAccount"; }
};

} // namespace host
