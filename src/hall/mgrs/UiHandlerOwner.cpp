/*
 * Takes over the given name, which className() later returns.
 */
#include "hall/mgrs/UiHandlerOwner.h"

#include <utility>

namespace hall {

UiHandlerOwner::UiHandlerOwner(std::string className)
    : m_className(std::move(className))
{
}

} // namespace hall
