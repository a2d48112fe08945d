// Working parts of play validation shared by the validation itself, the hints and the allowed
// cards: sorted copies held in place, and one follower's hand against one lead, prepared once
// and asked about as many plays as needed.
#pragma once

#include "cardgame/models/core/GameLogic.h"

#include <array>
#include <optional>

namespace TrelMoor {

// A copy sorted descending; held in place up to three packs, on the heap beyond.
class GameLogic::SortedCards {
public:
    static constexpr std::size_t kInline = 162;

    SortedCards(const GameLogic& logic, const CardList& cards)
    {
        if (cards.size() <= kInline) {
            logic.sortCards(cards.data(), cards.size(), m_inline, false);
            m_cards = CardSpan(m_inline, cards.size());
        } else {
            m_heap = cards;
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
// on first use and kept, so trying several plays costs little more than sorting each play.
class GameLogic::FollowCheck {
public:
    FollowCheck(const GameLogic& logic, const CardList& hand, const CardList& lead, int leadColor, int leadType,
                bool linkFirst);

    // Whether the play may follow (the caller has checked the turn).
    bool accepts(const CardList& play) const;

private:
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
    SortedCards m_lead;
    int m_leadColor;
    int m_leadType;
    bool m_linkFirst;
    CardSpan m_leadLed; // the lead's stretch of the led colour
    int m_inLead;
    // The hand's first stretch of the led colour, and what the counts of that colour read: the
    // stretch when the hand holds only real cards (their colours stand together), else all of it.
    // A hand of real cards needs only its cards of the led colour sorted: they are counted by
    // place and written out when first read. Any other hand is sorted whole.
    CardSpan handLed() const
    {
        if (!m_handWritten)
            writeHandLed();
        return m_handLed;
    }
    CardSpan handCounted() const
    {
        if (!m_handWritten)
            writeHandLed();
        return m_handCounted;
    }
    void writeHandLed() const;
    // How many cards of the led colour the hand holds.
    int inHand() const;
    bool shapeHand(SplitShape& out, int mode) const;

    std::array<uint8_t, kCountSlots> m_placeCounts;
    const ColourCards* m_ledPlaces = nullptr;
    mutable uint8_t m_ledCards[SortedCards::kInline + 3]; // room to write four copies of the last card
    std::optional<SortedCards> m_sortedHand;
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
};

} // namespace TrelMoor
