// The sort order of cards outside a live table: the replay reader and the scripted tutorial
// sort hands with it, without touching the table's own rules state.
#pragma once

#include "cardgame/conf/GameShare.h"

#include <array>
#include <cstdint>
#include <vector>

namespace TrelMoor {

class RePlayGameLogic {
public:
    static constexpr int CARD_COLOR_SORT_WEIGHT = GameShare::CARD_COLOR_SORT_WEIGHT;

    void SetMainValue(int levelStep) { MainValue = CalcuStepValue(levelStep); }
    static int CalcuStepValue(int levelStep);
    int GetMainValue() const { return MainValue; }
    int GetMainColor() const { return MainColor; }

    // Always recomputes the suit weights, also for the colour already set.
    void SetMainColor(int colour);
    void UpdateSortWeight();

    int GetCardSortValue(uint8_t card) const;
    void SortCards(std::vector<uint8_t>& cards, bool ascending) const;
    // Takes out the first equal entry of `list` for each card of `cards`.
    static void RemoveCards(std::vector<uint8_t>& list, const std::vector<uint8_t>& cards);
    static int GetLogicColor(uint8_t card, int mainColor, int mainValue);

    int MainColor = 0;  // colour nibble: 0 none, 0x10 to 0x40 a suit, 0x50 no trump suit
    int MainValue = 0;  // level rank, 1 (ace) to 13 (king)

private:
    // Weight per colour index (nibble / 16); all zero until the first SetMainColor.
    std::array<int, 6> _SortWeight{};
};

} // namespace TrelMoor
