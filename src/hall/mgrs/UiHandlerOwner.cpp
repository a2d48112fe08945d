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
    for (HallEventMgr* hub : std::vector<HallEventMgr*>(m_hubs))
        hub->forgetOwner(*this);
}

} // namespace hall
