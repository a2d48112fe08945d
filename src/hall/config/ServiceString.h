// Lobby-protocol enumerations and result codes, in the sub-tables the hall reads them from.
// The values are the host's own, so each sub-table is the host's.
#pragma once

#include "host/HostEnums.h"

namespace hall::ServiceString {

namespace UserDefine = host::UserDefine;
namespace UpdateDefine = host::UpdateDefine;
namespace GameDefine = host::GameDefine;
namespace GlobalDef = host::GlobalDef;
namespace LoginResult = host::LoginResult;
namespace BuyItemResult = host::BuyItemResult;
namespace UseItemResult = host::UseItemResult;
namespace QuestDefine = host::QuestDefine;
namespace UserAttr = host::UserAttr;
namespace QueryItemTotalCostResult = host::QueryItemTotalCostResult;

} // namespace hall::ServiceString
