// The owner of table-client event registrations is any engine::Lifetime (a hall UiHandlerOwner is
// one): every registration made under it ends when it ends, so no listener runs on a destroyed
// owner, also when the owner goes while an event is being delivered.
#pragma once

#include "engine/base/Lifetime.h"

namespace TrelMoor {

using GameEventOwner = engine::Lifetime;

} // namespace TrelMoor
