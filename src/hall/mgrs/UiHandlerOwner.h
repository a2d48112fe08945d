// The owner of hall UI event registrations. Every registration made under an owner ends when
// the owner ends, so no handler ever runs on a destroyed owner. It is an engine::Lifetime too:
// the same member owns a screen's web answers and host event subscriptions.
#pragma once

#include <string>

#include "engine/base/Lifetime.h"

namespace hall {

class UiHandlerOwner : public engine::Lifetime {
public:
    // className is what the hub prints when the owner's registrations are removed.
    explicit UiHandlerOwner(std::string className = {});

    const std::string& className() const { return m_className; }

private:
    std::string m_className;
};

} // namespace hall
