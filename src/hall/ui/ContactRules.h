// The contact centre's rules that need no screen: which kind of search a typed text asks for.
#pragma once

#include <string_view>

namespace hall::ContactRules {

// Whether the whole text reads as one number: decimal digits with an optional sign, decimal
// point and exponent, or a hexadecimal number after "0x", with blanks around it.
bool readsAsNumber(std::string_view text);

// The lobby's search kind for a non-empty text: a number of 11 bytes or more is a mobile
// number (3), a shorter one a user id (1), anything else a nickname (2).
int searchKind(std::string_view text);

} // namespace hall::ContactRules
