// The card game's rules engine: trump settings of the current deal, card order, play types,
// splitting into structures, throw fitness and points. One instance per start of the card game;
// the table client is the only writer of its state.
//
// Lists of cards are card bytes; most operations expect them sorted descending by SortCards, in
// which the cards of one logic colour stand together and trump comes first. Unusable arguments
// give false, zero or empty results.
#pragma once

#include "cardgame/conf/Card.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogicRecords.h"
#include "cardgame/models/core/SplitedCardsTag.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace TrelMoor {

// Working state of one hint request.
struct TishiStu {
    CardList cardList;     // the whole hand, descending
    CardList mustOutCards; // the hand's cards of the led colour, ascending
    std::size_t turnOutCount = 0;
    CardList turnOutList;
    int turnLogicColor = 0;
    bool isLinkFirst = false;
    std::vector<CardList> resCardList;
};

class GameLogic {
public:
    GameLogic();

    // --- Trump settings ---
    void SetMainColor(uint8_t colour);
    uint8_t GetMainColor() const;
    void SetMainColor1(const CardList& callCards);
    void SetMainValue(int step);
    int GetMainValue() const { return m_mainValue; }
    void SetPackCount(int count);
    int GetPackCount() const { return m_packCount; }
    void SetCallCardWithKing(bool withKing) { m_callCardWithKing = withKing; }
    bool IsCallCardWithKing() const { return m_callCardWithKing; }
    void SetHideCardsCount(int count) { m_hideCardsCount = count; }
    int GetHideCardsCount() const { return m_hideCardsCount; }
    void UpdateSortWeight();
    // Sort weight per colour index (0 none to 5 jokers) for a trump colour index.
    static std::array<int, 6> SortWeights(int trump);

    // Level step (2 upward, as the server sends it) to a rank, 1 (ace) to 13 (king).
    static int CalcuStepValue(int step);
    // Whole rounds of thirteen levels completed by a level step.
    static int CalcuStepTurn(int step);

    // --- Card values ---
    int GetLogicColor(uint8_t card) const { return m_logicColors[card]; }
    int GetCardSortValue(uint8_t card) const { return m_values[card].sortValue; }
    int GetCardLogicValue(uint8_t card) const { return m_values[card].logicValue; }
    int GetCardFitValue(uint8_t card) const { return m_values[card].fitValue; }
    bool IsMainCard(uint8_t card) const { return GetLogicColor(card) == GameShare::LOGIC_CARD_COLOR_MAIN; }

    void SortCards(CardList& cards, bool ascending = false) const;
    void SortCardsByLogicValue(CardList& cards, bool ascending = false) const;

    // True when the new card beats the current one.
    bool CompareCardSingle(uint8_t current, uint8_t next) const;
    // 1 when the cards take the trick from the winning card, -1 when not, 0 when they cannot be compared.
    int compareCards(const CardList& cards, uint8_t winCard, int leadType, const CardList& leadCards,
                     bool linkFirst = false) const;
    // Sorts the list (descending) and answers whether its first and last cards share a logic colour.
    bool IsSameColor(CardList& cards) const;

    static void TableClear(CardList& list) { list.clear(); }
    static void TableCopy(CardList& destination, const CardList& source) { destination = source; }

    // --- Play types, counts, pairs, triples and tractors ---
    int GetCardsType(const CardList& cards) const;
    bool HasCard(const CardList& cards, int logicColor) const;
    int GetCardCount(const CardList& cards, int logicColor) const;
    bool HasSame2(const CardList& cards, int logicColor) const;
    int GetSame2Count(const CardList& cards, int logicColor) const;
    int GetSame2Cards(const CardList& cards, int logicColor, CardList& out) const;
    int GetSame3Count(const CardList& cards, int logicColor) const;
    int GetSame3Cards(const CardList& cards, int logicColor, CardList& out) const;
    bool HasTractor2(const CardList& cards, int logicColor, int length) const;
    // Loose chains; length 0 collects all and answers the longest length, else the number appended.
    int GetTractor2Cards(const CardList& cards, int logicColor, int length, std::vector<CardList>& out) const;
    int GetTractor3Cards(const CardList& cards, int logicColor, int length, std::vector<CardList>& out) const;
    static void RemoveCards(CardList& cards, const CardList& toRemove);
    static bool CompareTractorSize(const CardList& a, const CardList& b) { return a.size() > b.size(); }

    // --- Records ---
    static SplitedCardsTag CreateSplitedCardsTable() { return {}; }
    static void CreateSplitedCardsTable(SplitedCardsTag& existing) { existing.clear(); }
    static Pair CreatePair() { return {}; }
    static GameEndResult CreateGameEnd() { return {}; }
    static SignalDataTag CreateSignalDataTable() { return {}; }

    // --- Splitting ---
    // Mode CARD_TYPE_TRACTOR_2 links first: triple tractors, then pair tractors (a lone triple may
    // lend a pair), then the rest; any other mode groups first and chains pairs and triples apart.
    void SplitCards(const CardList& cards, int logicColor, SplitedCardsTag& out,
                    int mode = GameShare::CARD_TYPE_NULL) const;
    // Splits per-slot counts (counts[0] is slot 1) into slot numbers; appends without emptying.
    static void SplitIndex(const std::vector<int>& counts, const Pair& levelRange, SplitedSlotsTag& out,
                           int mode = GameShare::CARD_TYPE_NULL);

    template <typename List>
    static void ResizeToMin(List& list, std::size_t n)
    {
        if (list.size() > n)
            list.resize(n);
    }
    template <typename List>
    static void ResizeToMax(List& list, std::size_t n)
    {
        list.assign(n, {});
    }

    // --- Following fitness and points ---
    static bool CheckFit(const SplitedCardsTag& lead, const SplitedCardsTag& follow, const Pair& levelRange);
    static bool CheckFitFlag(const SplitedCardsTag& lead, const std::vector<int>& counts, const Pair& levelRange,
                             ThrowFitResult& result);
    bool CheckAllThrowCardTypeFit(const CardList& lead, const CardList& follow, ThrowFitResult& result,
                                  bool linkFirst = false) const;

    // --- Play validation ---
    // Whether the selected cards may be played now by the own chair.
    bool CanOutCards(const CardList& cards, const CardList& hand, const CardList& leadCards, int ownChair,
                     int turnChair, int firstChair, int leadColor, int leadType, bool linkFirst = false) const;
    // The same answer read from sorted copies alone: the way taken for a hand or a lead that the
    // faster ways do not read (a byte of no card, four copies of a card). Kept callable so that
    // the faster ways can be held to it.
    bool CanOutCardsSorted(const CardList& cards, const CardList& hand, const CardList& leadCards, int ownChair,
                           int turnChair, int firstChair, int leadColor, int leadType, bool linkFirst = false) const;
    bool CheckFollowThrowCard(const CardList& leadCards, const CardList& cards, const CardList& hand, int leadColor,
                              bool linkFirst = false) const;
    bool CheckCardsType(const CardList& cards, int cardType) const;
    // Removes last - first entries from the front of the list, when first <= last - 1 <= its size.
    static void TableRease(CardList& list, int first, int last);

    // --- Play hints ---
    // Appends candidate plays in the order the hint button shows them. Leading: one candidate and
    // its type is answered; following: the type of the first candidate, 0 when there is none.
    // Sorts the lead in place.
    int GetSimpleOutCards(std::vector<CardList>& result, const CardList& hand, CardList& leadCards, int ownChair,
                          int firstChair, int leadColor, int leadType, bool linkFirst = false) const;
    void TipSingle(TishiStu& state) const;
    void TipPair(TishiStu& state) const;
    void TipTriple(TishiStu& state) const;
    void TipLinkTwo(TishiStu& state) const;
    void TipLinkThree(TishiStu& state) const;
    void TipThrow(TishiStu& state) const;
    void GetTipMustCardsLack(TishiStu& state) const;
    bool GetTipTractor2(SplitedCardsTag& leadSplit, SplitedCardsTag& handSplit, CardList& acc, std::size_t units,
                        std::size_t tractor) const;
    enum class RestMode { Tractor, Pair, Single };
    void GetTipRestCards(const SplitedCardsTag& handSplit, TishiStu& state, RestMode mode, const CardList& acc,
                         CardList singles) const;

    static bool IsContainCardValueInTables(const std::vector<CardList>& candidates, uint8_t card);
    static int FindCardCount(const CardList& cards, uint8_t card);
    // Distinct cards occurring once (ascending), then those occurring twice (ascending, each
    // written twice), then those occurring three times or more (each written three times).
    void SortCardsByCount(CardList& cards) const;
    static void DeleateSame(CardList& cards);
    static void TableResize(CardList& list, std::size_t n) { ResizeToMin(list, n); }

    // --- Bury hints and tractors ---
    void BankerSideTipHideCard(CardList& hand, CardList& result) const;
    void PlayerTipHideCard(CardList& hand, CardList& result) const;
    void getSingleCardWithoutScore(const SplitedCardsTag& split, CardList& out) const;
    void getPairCardWithoutScore(const SplitedCardsTag& split, CardList& out) const;
    static void getSingleScoreCard(const SplitedCardsTag& split, CardList& out);
    static void getPairScoreCard(const SplitedCardsTag& split, CardList& out);
    void FillHideCard(const CardList& candidates, CardList& result) const;
    static void InserTable(CardList& list, const CardList& more) { list.insert(list.end(), more.begin(), more.end()); }
    bool isTractor(const CardList& cards = {}) const;

    // --- Allowed cards and the throw follow suggestion ---
    // Fills the cards the rules force into the play and the cards that may be chosen; sorts the lead.
    void GetUniqueoutCards(const CardList& hand, CardList& leadCards, CardList& required, CardList& allowed) const;
    void GetFollowThrowCard(const CardList& leadCards, const CardList& hand, CardList& result, int leadColor,
                            bool linkFirst = false) const;

    static bool IsScoreCard(uint8_t card);
    static void CollectScoreCards(CardList& out, const CardList& cards);
    static int GetCardsScore(const CardList& cards);
    void GetSameCard(const CardList& cards, int logicColor, CardList& out) const;

private:
    using CardSpan = std::span<const uint8_t>;
    class SortedCards;
    class FollowCheck;

    int colourWeight(int colourIndex) const;
    int logicColorOf(uint8_t card) const;
    int sortValueOf(uint8_t card) const;
    int logicValueOf(uint8_t card) const;
    int fitValueOf(uint8_t card) const;
    void updateCardValues();
    void updateCountSlots();
    void updateLevelFitRange();
    bool isLevelCard(uint8_t card) const;

    // Sorts n cards from `from` into `to` (which may be `from`) by sort value; a list already in
    // order is only copied, one in the opposite order only reversed.
    void sortCards(const uint8_t* from, std::size_t n, uint8_t* to, bool ascending) const;
    void sortMany(const uint8_t* from, std::size_t n, uint8_t* to, bool ascending) const; // more than twelve
    bool inSortOrder(CardSpan cards, bool ascending) const;

    bool canOutCards(const CardList& cards, const CardList& hand, const CardList& leadCards, int ownChair,
                     int turnChair, int firstChair, int leadColor, int leadType, bool linkFirst,
                     bool sortedOnly) const;
    int cardsType(CardSpan cards) const;
    // First index of the logic colour and the end of its contiguous stretch.
    std::pair<std::size_t, std::size_t> colourStretch(CardSpan cards, int logicColor) const
    {
        std::size_t begin = 0;
        while (begin < cards.size() && GetLogicColor(cards[begin]) != logicColor)
            ++begin;
        std::size_t end = begin;
        while (end < cards.size() && GetLogicColor(cards[end]) == logicColor)
            ++end;
        return {begin, end};
    }
    bool hasSame2(CardSpan cards, int logicColor) const;
    template <typename Units>
    int collectSameCards(CardSpan cards, int logicColor, std::size_t unit, Units* out) const;
    template <typename Tractors>
    int collectTractors(CardSpan cards, int logicColor, int length, std::size_t unit, Tractors& out) const;
    template <typename Units, typename Tractors>
    int looseChains(const Units& units, std::size_t length, Tractors& out) const;
    template <typename Units, typename Tractors>
    void chainUnits(Units& units, Tractors& tractors) const;
    template <typename Split>
    static void groupIdentical(CardSpan cards, Split& out);
    // SplitCards into any split form; false when an in-place split ran out of room.
    template <typename Split>
    bool splitInto(CardSpan cards, int logicColor, Split& out, int mode) const;

    // The shape of SplitCards (a SplitShape or HeapSplitShape); a split needed on the way is made
    // in CardSplit's form. False when an in-place form ran out of room.
    template <typename CardSplit, typename Shape>
    bool shapeInto(CardSpan cards, int logicColor, Shape& out, int mode) const;
    // The same for a list's stretch of the logic colour, found by the caller.
    template <typename CardSplit, typename Shape>
    bool shapeOfStretch(CardSpan stretch, int logicColor, Shape& out, int mode) const;

    // 1 fits, 0 does not, -1 when the in-place working copies ran out of room. The lead comes
    // split (or shaped: only its shape is read) by its first card's colour, the follow with its
    // stretch of its first card's colour; the follow's split is left in followSplit on two-pack
    // tables.
    template <typename LeadSplit, typename Split>
    int throwFitWith(CardSpan lead, CardSpan follow, CardSpan followOwn, ThrowFitResult& result, bool linkFirst,
                     const LeadSplit& leadSplit, Split& followSplit) const;
    bool throwFitSorted(CardSpan lead, CardSpan follow, ThrowFitResult& result, bool linkFirst) const;
    // The throw follow rules with every working split in CardSplit's form: 1, 0 or -1 as above.
    template <typename CardSplit>
    int followThrowWith(CardSpan lead, CardSpan play, CardSpan held, int leadColor, bool linkFirst) const;
    // The same with the play's stretch of the led colour found and the shapes of the lead (by its
    // own colour and by the led one) and of the hand (by the led colour) made by the caller.
    template <typename CardSplit, typename Shape>
    int followThrowShaped(CardSpan lead, CardSpan play, CardSpan playLed, int leadColor, bool linkFirst,
                          const Shape& leadOwn, const Shape& leadLed, const Shape& hand) const;
    bool followThrowSorted(CardSpan lead, CardSpan play, CardSpan held, int leadColor, bool linkFirst) const;
    // The card-form throw fit on two-pack tables, read from the shapes alone.
    static bool shapeFits(const SplitShape& lead, SplitShape follow);
    bool hasChain(CardSpan cards, int logicColor, int length, std::size_t unit) const;
    bool followsTripleTractor(CardSpan play, CardSpan hand, int leadColor, std::size_t units) const;
    void tipLeading(const CardList& hand, std::vector<CardList>& result, int& type) const;
    // The follow tips, written once over their working lists (held in place for the hint, on the
    // heap for the public members) and over where candidates go (the tip state, or checked
    // straight into the hint's result).
    struct HintInput;
    template <typename Lists, typename Sink>
    class HintRun;
    CardList fallbackFollow(const FollowCheck& check, const CardList& hand, const CardList& lead, int leadColor,
                            bool linkFirst) const;
    void hideCardLists(const CardList& hand, std::array<CardList, 8>& lists) const;
    void topUpHideCards(CardList& hand, CardList& result) const;
    void uniqueForPairs(const CardList& same, const SplitedCardsTag& split, CardList& allowed) const;
    void uniqueForTractor(const CardList& same, const SplitedCardsTag& split, double n, CardList& required,
                          CardList& allowed) const;
    void uniqueForTriples(const CardList& same, const SplitedCardsTag& split, int leadType, std::size_t units,
                          CardList& required, CardList& allowed) const;
    void uniqueForThrow(const CardList& same, const SplitedCardsTag& split, const CardList& lead, double n,
                        CardList& required, CardList& allowed) const;

    static CardList keepCopies(const CardList& cards, std::size_t copies);

    static constexpr int kNoColour = -1;

    int m_mainColor = kNoColour; // unset until the first SetMainColor
    int m_mainValue = 0;
    int m_packCount = 2;
    bool m_callCardWithKing = false;
    int m_hideCardsCount = 0;
    std::array<int, 6> m_sortWeight{}; // by colour index 0 (none) to 5 (jokers)

    // The four values of every byte, kept up to date with the trump colour and the level.
    struct CardValues {
        int16_t sortValue = 0;
        int16_t fitValue = 0;
        int8_t logicValue = 0;
        int8_t logicColor = 0;
    };
    std::array<CardValues, 256> m_values{};
    std::array<uint8_t, 256> m_logicColors{}; // the logic colours alone: the most asked value
    // Every byte's place in descending sort order (ties by byte), and the byte at each place.
    std::array<uint8_t, 256> m_sortRank{};
    std::array<uint8_t, 256> m_byRank{};

    // Counting one logic colour of a hand by the places of its cards, highest first, sorts it.
    // Per led colour, every byte's counting slot: its place for a card of that colour, a slot of
    // its own above those for any other card (so counting never waits on one busy slot), and
    // kNotACardSlot for a byte that is no card of a pack.
    static constexpr std::size_t kPlaces = Card::_cardData.size();
    static constexpr std::size_t kOtherCardSlots = 64;
    static constexpr uint8_t kNotACardSlot = kOtherCardSlots + kPlaces;
    static constexpr std::size_t kCountSlots = kNotACardSlot + 1;
    static_assert(kPlaces <= kOtherCardSlots && kCountSlots <= 256);
    std::array<std::array<uint8_t, 256>, 6> m_countSlot{}; // by led logic colour
    struct ColourCards {
        uint8_t count = 0;
        std::array<uint8_t, kPlaces> byPlace{};
    };
    std::array<ColourCards, 6> m_colourCards{}; // by logic colour
    // Fit values of the level cards outside the trump suit, lowest and highest.
    int m_levelFitLow = 0;
    int m_levelFitHigh = 0;
};

} // namespace TrelMoor
