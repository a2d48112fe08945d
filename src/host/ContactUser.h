// A contact of the logged-in user.
#pragma once

#include "host/HostEnums.h"
#include "host/HostRecord.h"

#include <cstdint>
#include <map>
#include <string>

namespace host {

// The fields are public and written directly; the getters add no checks. Those that return a
// reference show later changes and last only as long as the record.
class ContactUser : public HostRecord {
public:
    uint32_t id = 0;
    std::string nickname;
    std::string customFace;
    int32_t faceId = 0;
    int32_t gender = UserDefine::GENDER_UNKNOWN; // 2 = female
    bool onLine = false;
    // Keyed by game, so a contact has at most one room per game: {7: 12, 9: 3} means room 12 of
    // game 7 and room 3 of game 9.
    std::map<uint32_t, uint32_t> gameLocations; // game id -> room id; empty = not in a game
    int32_t contactType = UserDefine::USER_CONTACT_T_FRIEND;

    uint32_t GetId() const { return id; }
    const std::string& GetNickname() const { return nickname; }
    const std::string& GetCustomFace() const { return customFace; }
    int32_t GetFaceId() const { return faceId; }
    int32_t GetGender() const { return gender; }
    bool IsOnLine() const { return onLine; }
    const std::map<uint32_t, uint32_t>& GetGameLocationMap() const { return gameLocations; }
    int32_t GetContactType() const { return contactType; }

    std::string_view recordKind() const override { return "ContactUser"; }
};

} // namespace host
