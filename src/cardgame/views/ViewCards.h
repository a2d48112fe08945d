// What the table's viewers share about cards: the deal's rules, and the small frame a seat's
// equipped card frame gives its rows.
#pragma once

#include <cstdint>
#include <string>

namespace TrelMoor {

class GameLogic;
class Loader;

namespace ViewCards {

// The rules object of the deal (the table client's); one made for the view when the module fails.
const GameLogic& rules(Loader& loader);
// The small image of an equipped card-frame item; "" without an entry.
std::string smallCardFrame(Loader& loader, uint32_t itemId);
// The normal image of an equipped card-frame item; "" without an entry.
std::string normalCardFrame(Loader& loader, uint32_t itemId);
// Point value of a card: 10 for a 10 or a K, 5 for a 5, 0 otherwise.
int points(uint8_t card);

} // namespace ViewCards

} // namespace TrelMoor
