// One card as the table protocol carries it: colour in the high nibble, value in the low nibble.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace TrelMoor {

using CardList = std::vector<uint8_t>;

struct Card {
    static constexpr uint8_t CARD_COLOR_NULL = 0x00;
    static constexpr uint8_t CARD_COLOR_FANG_KUAI = 0x10; // diamonds
    static constexpr uint8_t CARD_COLOR_MEI_HUA = 0x20;   // clubs
    static constexpr uint8_t CARD_COLOR_HONG_TAO = 0x30;  // hearts
    static constexpr uint8_t CARD_COLOR_HEI_TAO = 0x40;   // spades
    static constexpr uint8_t CARD_COLOR_JOKER = 0x50;

    static constexpr uint8_t CARD_VALUE_NULL = 0;
    static constexpr uint8_t CARD_VALUE_A = 1;
    static constexpr uint8_t CARD_VALUE_2 = 2;
    static constexpr uint8_t CARD_VALUE_3 = 3;
    static constexpr uint8_t CARD_VALUE_4 = 4;
    static constexpr uint8_t CARD_VALUE_5 = 5;
    static constexpr uint8_t CARD_VALUE_6 = 6;
    static constexpr uint8_t CARD_VALUE_7 = 7;
    static constexpr uint8_t CARD_VALUE_8 = 8;
    static constexpr uint8_t CARD_VALUE_9 = 9;
    static constexpr uint8_t CARD_VALUE_10 = 10;
    static constexpr uint8_t CARD_VALUE_J = 11;
    static constexpr uint8_t CARD_VALUE_Q = 12;
    static constexpr uint8_t CARD_VALUE_K = 13;
    static constexpr uint8_t CARD_VALUE_BJOKE = 14;
    static constexpr uint8_t CARD_VALUE_RJOKE = 15;

    static constexpr uint8_t CARD_NULL = 0x00;   // face down, or an empty slot
    static constexpr uint8_t CARD_BJOKER = 0x5E; // small joker
    static constexpr uint8_t CARD_RJOKER = 0x5F; // big joker

    static constexpr uint8_t COLOR_MASK = 0xF0;
    static constexpr uint8_t VALUE_MASK = 0x0F;

    // One pack: each suit ace to king (diamonds, clubs, hearts, spades), then both jokers.
    static constexpr std::array<uint8_t, 54> _cardData = {
        0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D,
        0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D,
        0x31, 0x32, 0x33, 0x34, 0x35, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D,
        0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4A, 0x4B, 0x4C, 0x4D,
        0x5E, 0x5F,
    };

    static constexpr uint8_t make(uint8_t colour, uint8_t value) { return static_cast<uint8_t>(colour | value); }
    static constexpr uint8_t color(uint8_t card) { return static_cast<uint8_t>(card & COLOR_MASK); }
    static constexpr uint8_t value(uint8_t card) { return static_cast<uint8_t>(card & VALUE_MASK); }

    // Exchanges two entries; positions outside the list, or equal ones, leave it as it is.
    static void swap(CardList& cards, std::size_t a, std::size_t b);
};

} // namespace TrelMoor
