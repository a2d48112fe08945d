/*
 * Holds the setters and lookups of the logged-in user. A setter records its call on the host and
 * then stores the value, while a lookup by id returns null on a miss and records nothing.
 */
#include "host/fake/FakeMyself.h"

#include "host/fake/Host.h"

namespace host {

void FakeMyself::recordQuery(std::string_view operation) const { host_.call("Myself", operation, {}); }

void FakeMyself::SetBankPasswd(const std::string& password)
{
    // Registered as a secret first, so the mask already knows it when the call is recorded with
    // the password as argument.
    host_.rememberSecret(password);
    host_.call("Myself", "SetBankPasswd", {password});
    bankPasswd = password;
}

void FakeMyself::SetPasswd(const std::string& digest)
{
    host_.rememberSecret(digest);
    host_.call("Myself", "SetPasswd", {digest});
    passwd = digest;
}

void FakeMyself::SetUserType(int32_t type)
{
    host_.call("Myself", "SetUserType", {type});
    userType = type;
}

void FakeMyself::SetGender(int32_t value)
{
    host_.call("Myself", "SetGender", {value});
    gender = value;
}

std::shared_ptr<UserItem> FakeMyself::GetItemByID(uint32_t itemId) const
{
    auto it = items.find(itemId);
    return it == items.end() ? nullptr : it->second;
}

bool FakeMyself::IsItemEquiped(uint32_t itemId, uint32_t slotId) const
{
    auto item = GetItemByID(itemId);
    // Slot 0 does not count as equipped, so an item whose equipSlotId is 0 gives false even when
    // asked about slot 0.
    return item && slotId != 0 && item->equipSlotId == slotId;
}

std::shared_ptr<ContactUser> FakeMyself::FindContact(uint32_t userId) const
{
    auto it = contacts.find(userId);
    return it == contacts.end() ? nullptr : it->second;
}

// Without the operation on the host, out is left untouched. Otherwise contacts are merged into it,
// and entries out already had under other ids stay.
void FakeMyself::GetContacts(ContactMap& out) const
{
    if (!host_.hasOperation("Myself", "GetContacts"))
        return;
    for (const auto& [userId, contact] : contacts)
        out[userId] = contact;
}

std::shared_ptr<GameBoxInfo> FakeMyself::FindGameBoxInfo(uint32_t boxCode) const
{
    auto it = gameBoxes.find(boxCode);
    return it == gameBoxes.end() ? nullptr : it->second;
}

std::shared_ptr<UserItem> FakeMyself::addItem(uint32_t itemId, uint32_t count)
{
    // Indexing creates an empty slot for a new id, which is filled at once. Adding 3 to an item
    // with 2 gives 5 on the same object, so pointers handed out earlier see the new count.
    auto& item = items[itemId];
    if (!item) {
        item = std::make_shared<UserItem>();
        item->itemId = itemId;
    }
    item->count += count;
    return item;
}

void FakeMyself::flagAllFields()
{
    updatedFields.clear();
    for (int f = 0; f < UpdateDefine::USER_FIELD_COUNT; ++f)
        updatedFields.insert(f);
}

} // namespace host
