#include "hall/mgrs/UiHandlerOwner.h"

#include "hall/mgrs/HallEventMgr.h"

#include <utility>

namespace hall {

UiHandlerOwner::UiHandlerOwner(std::string className)
    : m_className(std::move(className))
{
}

UiHandlerOwner::~UiHandlerOwner()
{
    *m_alive = false;
    if (m_hub)
        m_hub->forgetOwner(*this);
}

} // namespace hall
