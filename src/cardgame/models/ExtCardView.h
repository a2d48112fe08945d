// Decorations drawn on card rows and the operations that drive them: trump stars, the biggest
// flag, the count badge of a long lead, the pair and tractor labels of a thrown lead, the hand's
// tractor hint, greying, the bottom-card mask, raising by card bytes and the flight of played
// cards into the player's trick row.
//
// Every operation is class-level and takes the row it works on; a missing row (null) or an empty
// one makes it a no-op, and a missing frame leaves its decoration out. Decorations on a card are
// children of its sprite and go with it; labels are children of the row.
#pragma once

#include "cardgame/conf/Card.h"

#include <string>

namespace TrelMoor {

class CardView;
class GameLogic;
class StringConfig;

class ExtCardView {
public:
    static constexpr int STAR_TAG = 100001; // the second star is STAR_TAG + 1
    static constexpr int STAR_END = 1;
    static constexpr int BIG_TAG = 100010;
    static constexpr int HIDE_TAG = 100020;
    static constexpr int PAIR_LABEL_BASE_TAG = 100030;
    static constexpr int TRACTOR_LABEL_BASE_TAG = 100100;
    static constexpr int TRACTOR_LABEL_HAND_TAG = 100101; // span label k is this + k
    static constexpr int TRACTOR_CARD_BG_TAG = 100200;    // per-card background of the hand hint
    static constexpr int MAX_HAND_SPAN_LABELS = 15;
    static constexpr double HINT_SECONDS = 3;
    static constexpr double FLIGHT_SECONDS = 0.05;
    static constexpr double FLIGHT_DELAY = 0.005;

    static constexpr const char* kLeadTractorImage = "TrelMoor/images/tractorLabel_1.png";
    static constexpr const char* kHandTractorImage = "TrelMoor/images/tractorLabel.png";
    static constexpr const char* kSpanImage = "TrelMoor/images/blank.png";
    static constexpr const char* kTractorCardImage = "TrelMoor/images/tractorLabel_bg.png";

    // Looks the star and flag frames of the atlas up (again) and keeps them for its rows.
    static void initSpriteFrameWithFile(const std::string& atlas);
    // Takes that atlas's "card_light.png" as the bottom-card mask.
    static void initHideMask(const std::string& atlas);
    // Forgets every cached frame (the card game's modules are dropped).
    static void purgeFrameCache();

    // Resets the spacing, shows the cards, applies the stars and sets every card's scale to 1.
    static void setCards(const GameLogic& logic, const std::string& atlas, CardView* row, const CardList& cards,
                         bool showStars, int style = 1);
    // Two stars on the jokers and the trump suit's level cards, one on other trumps.
    static void showStarFlag(const GameLogic& logic, const std::string& atlas, CardView* row, bool show,
                             int style = 1);
    // How many stars a card earns under the deal's trump.
    static int starCount(const GameLogic& logic, uint8_t card);

    // One card per listed byte changes; a byte listed twice changes both copies.
    static void setCardShoot(CardView* row, const CardList& cards, bool raise);
    // Lowers the row's cards minus the usable ones, each usable entry covering one copy.
    static void avalidShootCards(CardView* row, const CardList& usable);
    // Greys every card but those showing a listed byte (every copy).
    static void setUsableCards(CardView* row, const CardList& cards);
    static void resetUsableCards(CardView* row);

    // The bottom-card mask on one copy per listed byte.
    static void showHideCard(CardView* row, const CardList& cards);
    static void hideHideCard(CardView* row);

    // The biggest flag over the row's last card.
    static void showBigFlag(const std::string& atlas, CardView* row, bool show);
    // A count badge on the row's last card when the row holds 5 cards or more.
    static void showCardCountFlag(const std::string& atlas, CardView* row, int count, bool show);

    // Pair or tractor label of a thrown lead, on the card that starts the structure.
    static void setSplit(const GameLogic& logic, const StringConfig& strings, CardView* row, const CardList& played);
    static void clearSplit(CardView* row);

    // The hand's tractors: span labels, lowered cards and per-card backgrounds, for 3 s.
    static void setSplit2(const GameLogic& logic, CardView* hand, const CardList& handCards);
    static void clearSplit2(CardView* hand);
    static void showTractorCard(CardView* hand, const CardList& cards);
    static void RemoveshowTractorCard(CardView* hand);

    // The played cards fly from the hand to the trick row, then leave the hand.
    static void moveCardsTo(CardView* hand, CardView* trick, const CardList& played, bool showTrickAfter);
};

} // namespace TrelMoor
