// The owner of hall UI event registrations. Every registration made under an owner ends when
// the owner ends, so no handler ever runs on a destroyed owner.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace hall {

class HallEventMgr;

class UiHandlerOwner {
public:
    // className is what the hub prints when the owner's registrations are removed.
    explicit UiHandlerOwner(std::string className = {});
    ~UiHandlerOwner();

    UiHandlerOwner(const UiHandlerOwner&) = delete;
    UiHandlerOwner& operator=(const UiHandlerOwner&) = delete;

    const std::string& className() const { return m_className; }

private:
    friend class HallEventMgr;

    std::string m_className;
    // Cleared when the owner ends; a broadcast in progress checks it before each call.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::vector<HallEventMgr*> m_hubs; // the hubs holding registrations of this owner
};

} // namespace hall
