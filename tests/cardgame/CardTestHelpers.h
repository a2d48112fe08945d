// Short names for card bytes in rules tests: D(5) is the five of diamonds, S(1) the ace of spades.
#pragma once

#include "cardgame/conf/Card.h"
#include "cardgame/models/core/GameLogic.h"

#include <cstdint>
#include <algorithm>
#include <random>
#include <string>

namespace TrelMoor::test {

constexpr uint8_t D(int v) { return Card::make(Card::CARD_COLOR_FANG_KUAI, static_cast<uint8_t>(v)); }
constexpr uint8_t C(int v) { return Card::make(Card::CARD_COLOR_MEI_HUA, static_cast<uint8_t>(v)); }
constexpr uint8_t H(int v) { return Card::make(Card::CARD_COLOR_HONG_TAO, static_cast<uint8_t>(v)); }
constexpr uint8_t S(int v) { return Card::make(Card::CARD_COLOR_HEI_TAO, static_cast<uint8_t>(v)); }
constexpr uint8_t BJ = Card::CARD_BJOKER;
constexpr uint8_t RJ = Card::CARD_RJOKER;

// A rules engine with the trump colour, the level rank (as a step) and the pack count set.
inline GameLogic makeLogic(uint8_t trump, int level, int packs = 2)
{
    GameLogic logic;
    logic.SetPackCount(packs);
    logic.SetHideCardsCount(packs == 3 ? 10 : 8);
    logic.SetMainColor(trump);
    logic.SetMainValue(level == 1 ? 14 : level);
    return logic;
}

inline CardList times(uint8_t card, std::size_t n) { return CardList(n, card); }

// Each unit n times in a row: pair units twice give the pairs' cards.
inline CardList times(const CardList& units, std::size_t n)
{
    CardList cards;
    for (uint8_t u : units)
        cards.insert(cards.end(), n, u);
    return cards;
}

// The bytes in byte order, for comparing lists as multisets.
inline CardList sorted(CardList cards)
{
    std::sort(cards.begin(), cards.end());
    return cards;
}

inline std::string hex(const CardList& cards)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (uint8_t c : cards) {
        if (!out.empty())
            out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// All cards of `packs` packs, shuffled with the generator.
inline CardList shuffledDeck(int packs, std::mt19937& rng)
{
    CardList deck;
    for (int p = 0; p < packs; ++p)
        deck.insert(deck.end(), Card::_cardData.begin(), Card::_cardData.end());
    std::shuffle(deck.begin(), deck.end(), rng);
    return deck;
}

} // namespace TrelMoor::test
