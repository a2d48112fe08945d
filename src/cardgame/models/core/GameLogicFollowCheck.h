// Working parts of play validation shared by the validation itself, the hints and the allowed
// cards: sorted copies held in place, and one follower's hand against one lead, prepared once
// and asked about as many plays as needed.
#pragma once

#include "cardgame/models/core/GameLogic.h"

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace TrelMoor {

// A copy sorted descending; held in place up to three packs, on the heap beyond.
class GameLogic::SortedCards {
public:
    static constexpr std::size_t kInline = 162;

    SortedCards(const GameLogic& logic, CardSpan cards)
    {
        if (cards.size() <= kInline) {
            logic.sortCards(cards.data(), cards.size(), m_inline, false);
            m_cards = CardSpan(m_inline, cards.size());
        } else {
            m_heap.assign(cards.begin(), cards.end());
            logic.SortCards(m_heap);
            m_cards = CardSpan(m_heap);
        }
    }
    SortedCards(const SortedCards&) = delete;
    SortedCards& operator=(const SortedCards&) = delete;

    CardSpan cards() const { return m_cards; }

private:
    uint8_t m_inline[kInline];
    CardList m_heap;
    CardSpan m_cards;
};

// The follow rules for one hand against one lead. What the rules ask of the hand is worked out
// on first use and kept, so trying several plays costs little more than reading each play.
class GameLogic::FollowCheck {
public:
    // What the rules ask of the hand and the lead is read from sorted copies alone where asked.
    enum class Reading { Fastest, SortedOnly };
    FollowCheck(const GameLogic& logic, const CardList& hand, const CardList& lead, int leadColor, int leadType,
                bool linkFirst, Reading reading = Reading::Fastest);

    // Whether the play may follow (the caller has checked the turn).
    bool accepts(const CardList& play) const;
    // A hand of real cards: its cards of the led colour, descending (all of them: sorted, they
    // stand together). Nothing for any other hand.
    std::optional<CardSpan> realHandLed() const
    {
        ensureHand();
        if (!m_ledPlaces)
            return std::nullopt;
        return handLed();
    }

private:
    // A list's cards of the led colour as sets of the colour's places (bit p for place p, the
    // colour's highest card at place 0): the places held once or more, twice or more and three
    // times or more. No real deal holds four copies of a card; lists that do are not made sets.
    struct PlaceSets {
        uint64_t once = 0;
        uint64_t twice = 0;
        uint64_t thrice = 0;
    };
    // Whether the list holds only real cards of the led colour.
    bool allLed(CardSpan cards) const;
    // The sets of a list of real cards all of the led colour; false for any other list.
    bool ledSets(CardSpan cards, PlaceSets& out) const;
    // The hand's sets, made from its counts by place on first use; null where it was not counted
    // or holds four copies of a card.
    const PlaceSets* handSets() const;
    // The card at the set's first place.
    uint8_t lowestCard(uint64_t places) const
    {
        return m_places->byPlace[static_cast<std::size_t>(std::countr_zero(places))];
    }
    // Whether `length` places of the set chain in their order, their logic values one apart.
    bool chainIn(uint64_t places, int length) const;
    // GetCardsType of a play all of the led colour.
    int typeOf(const PlaceSets& play, std::size_t size) const;
    // SplitCards' shape in grouping mode, into a shape freshly made; false when its tractors do
    // not fit in place.
    bool shapeOf(const PlaceSets& cards, SplitShape& out) const;
    // The same in linked mode, for a plain suit.
    bool linkedShapeOf(const PlaceSets& cards, SplitShape& out) const;
    template <typename Tractors>
    void chainShape(uint64_t units, UnitCount& plain, Tractors& tractors) const;
    template <typename Play>
    bool byLeadType(int type, const Play& play) const;
    // accepts for a play all of the led colour, given as sets, against a lead of that colour.
    bool acceptsLed(const PlaceSets& play, const CardList& cards) const;
    bool followsTripleTractorLed(const PlaceSets& play, const CardList& cards) const;
    bool followsThrowLed(const PlaceSets& play, const CardList& cards) const;
    // The throw fit of such a play: 1, 0, or -1 when the in-place working copies ran out of room.
    int fitsLed(const PlaceSets& play, const SplitShape& playShape, const CardList& cards) const;
    // accepts for any play, read from the sorted cards.
    bool acceptsSorted(const CardList& cards) const;
    void sortLead(CardSpan cards) const;
    // The lead sorted, and its stretch of the led colour in m_leadLed.
    CardSpan lead() const
    {
        if (!m_lead)
            sortLead(CardSpan(m_leadCopy, m_leadSize));
        return m_lead->cards();
    }

    template <typename Visit>
    bool anyLedGroup(Visit visit) const;
    bool handHasPair() const;
    int handUnits(std::size_t unit) const;
    int handPairs() const;
    int handTriples() const;
    bool handHasTractor(int pairs) const;
    // The play with its stretch of the led colour.
    bool followsThrow(CardSpan play, CardSpan playLed) const;

    const GameLogic& m_logic;
    int m_leadColor;
    int m_leadType;
    bool m_linkFirst;
    std::size_t m_leadSize;
    // A lead of real cards all of the led colour is kept as given and sorted only when a play
    // needs the sorted lead; any other lead is sorted at once.
    bool m_leadAllLed = false;
    const uint8_t* m_slotOf = nullptr;      // the counting slots of the led colour
    const ColourCards* m_places = nullptr; // the led colour's cards by place
    uint8_t m_leadCopy[SortedCards::kInline];
    mutable std::optional<SortedCards> m_lead;
    mutable CardSpan m_leadLed; // the lead's stretch of the led colour
    int m_inLead;
    // Follows of single, pair and triple leads seldom ask anything of the hand: it is kept as
    // given and read on the first question. Every question about the hand ensures it was read.
    void readHand(CardSpan hand) const;
    // Sorted, a hand of real cards holds its cards of the led colour in one stretch: counting
    // those by their place in the colour gives that stretch, written out when first asked for.
    // No real card has a colour outside the table's. False when the hand is to be sorted instead.
    bool countHand(CardSpan hand) const
    {
        if (hand.size() > SortedCards::kInline)
            return false;
        const uint8_t* const slotOf = m_slotOf;
        m_placeCounts.fill(0);
#pragma GCC unroll 8
        for (const uint8_t card : hand)
            ++m_placeCounts[slotOf[card]];
        if (m_placeCounts[kNotACardSlot] != 0)
            return false;
        m_ledPlaces = m_places;
        return true;
    }
    void sortHand(CardSpan hand) const;
    void ensureHand() const
    {
        if (m_handPending) {
            m_handPending = false;
            readHand(CardSpan(m_handCopy, m_handSize));
        }
    }
    // The hand's first stretch of the led colour, and what the counts of that colour read: the
    // stretch when the hand holds only real cards (their colours stand together), else all of it.
    // A hand of real cards needs only its cards of the led colour sorted: they are counted by
    // place and written out when first read. Any other hand is sorted whole.
    CardSpan handLed() const
    {
        ensureHand();
        if (!m_handWritten)
            writeHandLed();
        return m_handLed;
    }
    CardSpan handCounted() const
    {
        ensureHand();
        if (!m_handWritten)
            writeHandLed();
        return m_handCounted;
    }
    void writeHandLed() const;
    // How many cards of the led colour the hand holds.
    int inHand() const;
    bool shapeHand(SplitShape& out, int mode) const;

    mutable bool m_handPending = false;
    std::size_t m_handSize = 0;
    uint8_t m_handCopy[SortedCards::kInline];
    mutable std::array<uint8_t, kCountSlots> m_placeCounts;
    mutable const ColourCards* m_ledPlaces = nullptr; // where the hand was counted by place
    // Room to write four copies at the end of a full list (places after the last card write too).
    mutable uint8_t m_ledCards[SortedCards::kInline + 4];
    mutable std::optional<SortedCards> m_sortedHand;
    mutable CardSpan m_handLed;
    mutable CardSpan m_handCounted;
    mutable bool m_handWritten = false;
    mutable int m_inHand = -1;
    mutable int m_handHasPair = -1;
    mutable int m_handPairs = -1;
    mutable int m_handTriples = -1;
    mutable int m_handHasTractor = -1;
    // Shapes for throw follows: the lead by its own colour and by the led one, the hand by the led
    // one; made on the first throw follow, unless they do not fit in place.
    struct ThrowShapes {
        ThrowShapes() {} // made in place without clearing the shapes' room first
        bool inPlace = false;
        SplitShape leadOwn;
        SplitShape leadLed;
        SplitShape hand;
    };
    mutable std::optional<ThrowShapes> m_throwShapes;
    mutable PlaceSets m_handSets;
    mutable int m_handSetsMade = -1; // 1 made, 0 not to be made
    // The shapes of the lead and the hand for throw follows read as sets.
    struct LedShapes {
        LedShapes() {}
        bool inPlace = false;
        SplitShape lead;
        SplitShape hand;
    };
    mutable std::optional<LedShapes> m_ledShapes;
};

} // namespace TrelMoor
