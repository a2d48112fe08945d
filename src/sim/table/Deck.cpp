/*
 * Shuffles by Fisher-Yates and draws numbers from one generator, so each draw shifts what the
 * later ones get.
 */
#include "sim/table/Deck.h"

#include "cardgame/conf/Card.h"

namespace sim {

std::vector<uint8_t> Deck::shuffled(int packs)
{
    std::vector<uint8_t> cards;
    for (int p = 0; p < packs; ++p)
        cards.insert(cards.end(), TrelMoor::Card::_cardData.begin(), TrelMoor::Card::_cardData.end());
    for (size_t i = cards.size(); i > 1; --i)
        std::swap(cards[i - 1], cards[below(uint32_t(i))]);
    return cards;
}

uint32_t Deck::below(uint32_t n)
{
    return uint32_t(rng_() % n);
}

double Deck::between(double low, double high)
{
    if (high <= low)
        return low;
    // Keeps the top 53 bits, as many as a double holds exactly, for a unit in [0, 1).
    double unit = double(rng_() >> 11) / double(uint64_t(1) << 53);
    return low + unit * (high - low);
}

} // namespace sim
