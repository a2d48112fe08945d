/*
 * Exchanges two list entries in place after checking both positions against the size.
 */
#include "cardgame/conf/Card.h"

#include <utility>

namespace TrelMoor {

void Card::swap(CardList& cards, std::size_t a, std::size_t b)
{
    if (a == b || a >= cards.size() || b >= cards.size())
        return;
    std::swap(cards[a], cards[b]);
}

} // namespace TrelMoor
