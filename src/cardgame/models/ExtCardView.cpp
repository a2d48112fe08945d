/*
 * Decorates card rows by attaching sprites and labels to them, and drives raising, greying and the
 * flight of played cards. No per-row record is kept: stars, masks, flags and hint backgrounds are
 * children found again by fixed tags, so a later call can toggle them. The shared state is a cache
 * of atlas frames; star and flag frames load on demand, but the hide mask stays absent until
 * initHideMask has run. Labels are placed from resting card positions, so spacing is reset and
 * layout forced before they are added. The timed effects run as actions on the hand and finish in
 * a callback.
 */
#include "cardgame/models/ExtCardView.h"

#include "cardgame/config/StringConfig.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/PairsLabel.h"

#include "engine/actions/Actions.h"
#include "engine/base/TextReplace.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"

#include <algorithm>
#include <map>
#include <set>

namespace TrelMoor {

namespace {

// Where a card's first star goes, measured from the sprite's lower-left corner, and the scale its
// stars are created with.
struct StarStyle {
    engine::Vec2 origin;
    float scale;
};

// Any style other than 2 falls back to the full-size look.
StarStyle starStyle(int style) { return style == 2 ? StarStyle{{8, 8}, 0.5f} : StarStyle{{8, 10}, 1.0f}; }

struct AtlasFrames {
    engine::SpriteFramePtr star;
    engine::SpriteFramePtr flag;
};

// Star and flag frames per atlas image path, each looked up once.
std::map<std::string, AtlasFrames>& frameCache()
{
    static std::map<std::string, AtlasFrames> cache;
    return cache;
}

// One mask frame serves all rows, whichever atlas it came from. Returning a reference lets
// initHideMask assign it and purgeFrameCache release it; until it is assigned it is null.
engine::SpriteFramePtr& hideMaskFrame()
{
    static engine::SpriteFramePtr frame;
    return frame;
}

engine::SpriteFramePtr frameNamed(const std::string& name)
{
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
}

// Tests null before the count, so callers can use it as their single guard before dereferencing
// the row.
bool isEmpty(const CardView* row) { return !row || row->getCardCount() == 0; }

// A snapshot in row order that shares ownership of the sprites, so the loops do not depend on the
// row's own container.
std::vector<CardSpritePtr> spritesOf(const CardView& row)
{
    std::vector<CardSpritePtr> sprites;
    for (int i = 0; i < row.getCardCount(); ++i)
        sprites.push_back(row.getCardSprite(i));
    return sprites;
}

// With two copies of the same byte, the one with the lower index wins; null when the row does not
// show the card.
CardSpritePtr firstShowing(const CardView& row, uint8_t card)
{
    for (int i = 0; i < row.getCardCount(); ++i)
        if (auto sprite = row.getCardSprite(i); sprite->getCard() == card)
            return sprite;
    return nullptr;
}

// The card's resting centre in the row's coordinates (its holder sits at the row's origin).
engine::Vec2 centreOf(const CardSprite& sprite) { return sprite.getNormalPos(); }

// Works on a copy, so the caller's list keeps its order, and duplicates survive because pairs
// depend on them.
CardList ofLogicColour(const GameLogic& logic, const CardList& cards, int colour)
{
    CardList picked;
    std::copy_if(cards.begin(), cards.end(), std::back_inserter(picked),
                 [&](uint8_t c) { return logic.GetLogicColor(c) == colour; });
    logic.SortCards(picked);
    return picked;
}

// Places a lead label at the card's bottom-left corner, 2 to the left and 3 up.
void addLeadLabel(CardView& row, const CardSprite& card, engine::NodePtr label, int tag)
{
    const auto size = row.getCardSize();
    const auto c = centreOf(card);
    // Anchored at its own lower-left corner, the label's position is that corner. For a 120 x 159
    // card centred at (60, 80) it lands at (-2, 3.5).
    label->setAnchorPoint({0, 0});
    label->setPosition(c.x - size.width / 2 - 2, c.y - size.height / 2 + 3);
    row.addChild(std::move(label), 999, tag);
}

// The reference points into the map: inserting other atlases leaves it valid, but
// initSpriteFrameWithFile for the same atlas or purgeFrameCache ends its life. A failed look-up is
// cached as null too, so frames loaded later are not noticed until one of those two calls.
const AtlasFrames& framesOf(const std::string& atlas)
{
    auto& cache = frameCache();
    auto it = cache.find(atlas);
    if (it == cache.end()) {
        const auto prefix = CardView::prefixOf(atlas);
        it = cache.emplace(atlas, AtlasFrames{frameNamed(prefix + "primary_star.png"), frameNamed(prefix + "big_flag.png")})
                 .first;
    }
    return it->second;
}

} // namespace

void ExtCardView::initSpriteFrameWithFile(const std::string& atlas)
{
    frameCache().erase(atlas); // a fresh look-up, in case the sheets were reloaded
    framesOf(atlas);
}

void ExtCardView::initHideMask(const std::string& atlas)
{
    hideMaskFrame() = frameNamed(CardView::prefixOf(atlas) + "card_light.png");
}

void ExtCardView::purgeFrameCache()
{
    frameCache().clear();
    hideMaskFrame().reset();
}

// --- stars ---

int ExtCardView::starCount(const GameLogic& logic, uint8_t card)
{
    if (card == Card::CARD_BJOKER || card == Card::CARD_RJOKER)
        return 2;
    if (Card::color(card) == logic.GetMainColor() && Card::value(card) == logic.GetMainValue())
        return 2;
    return logic.GetLogicColor(card) == GameShare::LOGIC_CARD_COLOR_MAIN ? 1 : 0;
}

void ExtCardView::setCards(const GameLogic& logic, const std::string& atlas, CardView* row, const CardList& cards,
                           bool showStars, int style)
{
    if (!row)
        return;
    // Spacing left over from the previous cards is cleared before the new ones arrive. Stars come
    // after setCards because they are attached to the sprites it provides.
    row->expandCards(0, 0);
    row->setCards(cards);
    showStarFlag(logic, atlas, row, showStars, style);
    for (auto& sprite : spritesOf(*row))
        sprite->setScale(1);
}

// Each sprite gets its full set of stars, hidden, and then the first starCount of them are shown.
// Since everything is hidden first, the call can be repeated after the trump changes, and show =
// false simply stops after hiding.
void ExtCardView::showStarFlag(const GameLogic& logic, const std::string& atlas, CardView* row, bool show, int style)
{
    if (isEmpty(row))
        return;
    const auto& frame = framesOf(atlas).star;
    if (!frame)
        return;
    const auto look = starStyle(style);
    for (auto& sprite : spritesOf(*row)) {
        float y = look.origin.y;
        for (int i = 0; i <= STAR_END; ++i) {
            auto star = sprite->getChildByTag(STAR_TAG + i);
            // Scale and position are set only on creation, so a star that already exists keeps its
            // look even when a different style is passed.
            if (!star) {
                auto made = engine::Sprite::createWithSpriteFrame(frame);
                made->setScale(look.scale);
                made->setAnchorPoint({0, 0});
                made->setPosition(look.origin.x, y);
                star = made;
                sprite->addChild(made, 0, STAR_TAG + i);
            }
            // Stacks the next star 2 above this one, using its scaled height. For a frame 20 high,
            // the second star sits at 10 + 20 + 2 = 32 in the default style and at 8 + 10 + 2 = 20
            // in style 2.
            y = star->getPositionY() + star->getContentSize().height * star->getScaleY() + 2;
            star->setVisible(false);
        }
        if (!show)
            continue;
        const int count = starCount(logic, sprite->getCard());
        for (int i = 0; i < count; ++i)
            sprite->getChildByTag(STAR_TAG + i)->setVisible(true);
    }
}

// --- raising and greying ---

void ExtCardView::setCardShoot(CardView* row, const CardList& cards, bool raise)
{
    if (isEmpty(row))
        return;
    for (uint8_t card : cards) {
        for (auto& sprite : spritesOf(*row)) {
            // Copies already in the wanted state are passed over, so this loop changes at most one
            // sprite per listed byte.
            if (sprite->getCard() == card && sprite->isShooted() != raise) {
                sprite->setShooted(raise);
                break;
            }
        }
        row->setCardShoot(card, raise);
    }
}

void ExtCardView::avalidShootCards(CardView* row, const CardList& usable)
{
    if (isEmpty(row))
        return;
    // A multiset, because copies are counted: with A, A, B in the row and one A usable, the first
    // A uses up the entry, and the second A and B are lowered.
    std::multiset<uint8_t> left(usable.begin(), usable.end());
    CardList lower;
    for (uint8_t card : row->getCards()) {
        if (auto it = left.find(card); it != left.end())
            left.erase(it);
        else
            lower.push_back(card);
    }
    setCardShoot(row, lower, false);
}

void ExtCardView::setUsableCards(CardView* row, const CardList& cards)
{
    if (isEmpty(row))
        return;
    // A plain set is enough here, as one listed byte frees all copies of it. An empty list greys
    // the whole row.
    const std::set<uint8_t> usable(cards.begin(), cards.end());
    for (auto& sprite : spritesOf(*row))
        sprite->setDisabled(!usable.contains(sprite->getCard()));
}

void ExtCardView::resetUsableCards(CardView* row)
{
    if (isEmpty(row))
        return;
    for (auto& sprite : spritesOf(*row))
        sprite->setDisabled(false);
}

// --- masks, flag, badge ---

void ExtCardView::showHideCard(CardView* row, const CardList& cards)
{
    const auto& frame = hideMaskFrame();
    if (isEmpty(row) || !frame)
        return;
    const auto size = row->getCardSize();
    for (uint8_t card : cards) {
        for (auto& sprite : spritesOf(*row)) {
            auto mask = sprite->getChildByTag(HIDE_TAG);
            if (!mask) {
                mask = engine::Sprite::createWithSpriteFrame(frame);
                mask->setPosition(size.width / 2, size.height / 2);
                mask->setVisible(false);
                sprite->addChild(mask, 0, HIDE_TAG);
            }
            // The visibility test makes a byte listed twice reach the second copy. A mask still
            // showing from an earlier call also counts as taken, so hideHideCard has to run before
            // a new list is applied.
            if (sprite->getCard() == card && !mask->isVisible()) {
                mask->setVisible(true);
                break;
            }
        }
    }
}

void ExtCardView::hideHideCard(CardView* row)
{
    if (isEmpty(row))
        return;
    // Masks are hidden rather than removed, so showHideCard can reuse them; sprites that never got
    // one are skipped.
    for (auto& sprite : spritesOf(*row))
        if (auto mask = sprite->getChildByTag(HIDE_TAG))
            mask->setVisible(false);
}

void ExtCardView::showBigFlag(const std::string& atlas, CardView* row, bool show)
{
    if (isEmpty(row))
        return;
    const auto& frame = framesOf(atlas).flag;
    if (!frame)
        return;
    auto last = row->getCardSprite(row->getCardCount() - 1);
    auto flag = last->getChildByTag(BIG_TAG);
    if (!flag) {
        const auto size = row->getCardSize();
        flag = engine::Sprite::createWithSpriteFrame(frame);
        // The flag hangs from its top-right corner, 10 in from the card's right edge and 2 above
        // its top: (110, 161) on a 120 x 159 card.
        flag->setAnchorPoint({1, 1});
        flag->setPosition(size.width - 10, size.height + 2);
        flag->setVisible(false);
        last->addChild(flag, 0, BIG_TAG);
    }
    flag->setVisible(show);
}

void ExtCardView::showCardCountFlag(const std::string&, CardView* row, int count, bool show)
{
    if (!row || row->getCardCount() < 5 || !show || count < 0)
        return;
    const auto& prefix = row->getImageFilePrefix();
    auto background = engine::Sprite::createWithSpriteFrameName(prefix + "count_bg.png");
    if (!background)
        return;
    background->setName("count_bg.png");
    // The badge is built from one image per digit plus a closing one: 12 gives count_1, count_2
    // and count_zhang, while 7 has no tens image.
    std::vector<std::string> parts;
    if (count >= 10)
        parts.push_back("count_" + std::to_string(count / 10 % 10) + ".png");
    parts.push_back("count_" + std::to_string(count % 10) + ".png");
    parts.push_back("count_zhang.png");

    std::vector<engine::SpritePtr> sprites;
    float width = 0;
    for (const auto& name : parts) {
        auto part = engine::Sprite::createWithSpriteFrameName(prefix + name);
        // A part without a frame is left out before its width is added, so the remaining parts
        // still centre correctly.
        if (!part)
            continue;
        part->setName(name);
        width += part->getContentSize().width + (sprites.empty() ? 0 : 3);
        sprites.push_back(std::move(part));
    }
    const auto bg = background->getContentSize();
    // Centres the strip on the background with gaps of 3. Parts 20, 20 and 30 wide make 76; on a
    // background 100 wide they start at 12, with centres at 22, 45 and 73.
    float x = (bg.width - width) / 2;
    for (auto& part : sprites) {
        const auto s = part->getContentSize();
        part->setPosition(x + s.width / 2, bg.height / 2);
        x += s.width + 3;
        background->addChild(std::move(part));
    }
    const auto card = row->getCardSize();
    // Puts the badge in the card's bottom-right corner, its right and lower edges flush with the
    // card's.
    background->setPosition(card.width - bg.width / 2, bg.height / 2);
    row->getCardSprite(row->getCardCount() - 1)->addChild(std::move(background), 2);
}

// --- lead labels ---

void ExtCardView::setSplit(const GameLogic& logic, const StringConfig& strings, CardView* row, const CardList& played)
{
    if (isEmpty(row) || played.empty())
        return;
    // The first played card decides the colour, and cards of other logic colours are ignored. The
    // label marks the first tractor if there is one, otherwise the first pair.
    const auto cards = ofLogicColour(logic, played, logic.GetLogicColor(played.front()));
    SplitedCardsTag split;
    logic.SplitCards(cards, logic.GetLogicColor(played.front()), split);
    row->expandCards(0, 0);
    // Layout normally waits for the per-frame update; without forcing it here, the label would be
    // placed from the positions the cards had before the spacing reset.
    row->updateCardMetrics();
    if (!split.Tractors2.empty() && !split.Tractors2.front().empty()) {
        auto card = firstShowing(*row, split.Tractors2.front().front());
        auto image = engine::Sprite::create(kLeadTractorImage);
        if (card && image)
            addLeadLabel(*row, *card, image, TRACTOR_LABEL_BASE_TAG);
        // A tractor rules out the pairs label, even when its card is not in the row or the image
        // cannot be created.
        return;
    }
    if (split.Pairs.empty())
        return;
    auto card = firstShowing(*row, split.Pairs.front());
    if (!card)
        return;
    const int pairs = static_cast<int>(split.Pairs.size());
    auto label = PairsLabel::create();
    // Singular and plural have separate texts; a "%d" in either is replaced by the number of
    // pairs.
    std::string text = strings.text(pairs == 1 ? "GAME_PAIRS_LABEL_ONE" : "GAME_PAIRS_LABEL_ABOVE_ONE");
    engine::replaceAll(text, "%d", std::to_string(pairs));
    label->setString(text);
    addLeadLabel(*row, *card, label, PAIR_LABEL_BASE_TAG);
}

void ExtCardView::clearSplit(CardView* row)
{
    if (!row)
        return;
    row->removeChildByTag(PAIR_LABEL_BASE_TAG);
    row->removeChildByTag(TRACTOR_LABEL_BASE_TAG);
}

// --- the hand's tractor hint ---

void ExtCardView::setSplit2(const GameLogic& logic, CardView* hand, const CardList& handCards)
{
    if (isEmpty(hand))
        return;
    hand->expandCards(0, 0);
    hand->updateCardMetrics();
    clearSplit2(hand);
    const auto size = hand->getCardSize();
    const auto sprites = spritesOf(*hand);
    // Numbers the span labels across all colours, not per colour, so their tags stay distinct and
    // within the range clearSplit2 removes.
    int k = 1;
    CardList hinted;
    for (int colour = GameShare::LOGIC_CARD_COLOR_FANG_KUAI; colour <= GameShare::LOGIC_CARD_COLOR_MAIN; ++colour) {
        SplitedCardsTag split;
        logic.SplitCards(ofLogicColour(logic, handCards, colour), colour, split);
        for (const auto& tractor : split.Tractors2) {
            if (k > MAX_HAND_SPAN_LABELS)
                break;
            // The span runs between the leftmost and rightmost sprites showing any of the
            // tractor's bytes, compared by resting position so that a running animation does not
            // affect it.
            CardSpritePtr left, right;
            for (const auto& sprite : sprites) {
                if (std::find(tractor.begin(), tractor.end(), sprite->getCard()) == tractor.end())
                    continue;
                if (!left || centreOf(*sprite).x < centreOf(*left).x)
                    left = sprite;
                if (!right || centreOf(*sprite).x > centreOf(*right).x)
                    right = sprite;
            }
            for (uint8_t card : tractor)
                hinted.insert(hinted.end(), {card, card});
            if (!left)
                continue;
            const float lx = centreOf(*left).x, rx = centreOf(*right).x;
            // The span begins at the left card's left edge and ends at the right card's centre, or
            // at its right edge when it is the last in the hand, where no card overlaps it. With
            // centres at 100 and 180 and cards 120 wide, the width is 140, or 200 for the last
            // card; at 140 the label is centred at x = 110, covering 40 to 180.
            const float extra = right == sprites.back() ? size.width / 2 : 0;
            const engine::Size labelSize{rx - lx + size.width / 2 + extra, size.height / 3};
            auto label = engine::Scale9Sprite::create(kSpanImage);
            label->setPreferredSize(labelSize);
            label->setPosition(lx - size.width / 2 + labelSize.width / 2, centreOf(*right).y - 55);
            if (auto image = engine::Sprite::create(kHandTractorImage)) {
                image->setPosition(labelSize.width / 2, labelSize.height / 2);
                label->addChild(image, 999);
            }
            hand->addChild(label, 998, TRACTOR_LABEL_HAND_TAG + k);
            ++k;
        }
    }
    if (hinted.empty())
        return;
    setCardShoot(hand, hinted, false);
    showTractorCard(hand, hinted);
    hand->runAction(engine::Sequence::of(engine::DelayTime::create(HINT_SECONDS), engine::CallFunc::create([hand] {
        clearSplit2(hand);
    })));
}

void ExtCardView::clearSplit2(CardView* hand)
{
    if (!hand)
        return;
    // Goes through all possible tags because the number of labels shown is not remembered. The
    // lead's tractor label has its own tag, just below this range, and is left alone.
    for (int k = 1; k <= MAX_HAND_SPAN_LABELS; ++k)
        hand->removeChildByTag(TRACTOR_LABEL_HAND_TAG + k);
}

void ExtCardView::showTractorCard(CardView* hand, const CardList& cards)
{
    if (isEmpty(hand))
        return;
    const auto size = hand->getCardSize();
    // Works like the mask: backgrounds are created hidden on the sprites passed over, and one copy
    // per listed byte is turned on.
    for (uint8_t card : cards) {
        for (auto& sprite : spritesOf(*hand)) {
            auto background = sprite->getChildByTag(TRACTOR_CARD_BG_TAG);
            if (!background) {
                auto made = engine::Scale9Sprite::create(kTractorCardImage);
                made->setPreferredSize({size.width, size.height / 3});
                // Places the strip, a third of the card high, along the card's lower part: on a
                // card 159 high its centre is at 24.5.
                made->setPosition(size.width / 2, size.height / 2 - 55);
                made->setVisible(false);
                background = made;
                sprite->addChild(made, 0, TRACTOR_CARD_BG_TAG);
            }
            if (sprite->getCard() == card && !background->isVisible()) {
                background->setVisible(true);
                break;
            }
        }
    }
    hand->runAction(engine::Sequence::of(engine::DelayTime::create(HINT_SECONDS), engine::CallFunc::create([hand] {
        RemoveshowTractorCard(hand);
    })));
}

void ExtCardView::RemoveshowTractorCard(CardView* hand)
{
    if (!hand)
        return;
    // Removes the backgrounds instead of hiding them, so the next hint starts with none marked as
    // taken.
    for (auto& sprite : spritesOf(*hand))
        sprite->removeChildByTag(TRACTOR_CARD_BG_TAG);
}

// --- the flight of played cards ---

void ExtCardView::moveCardsTo(CardView* hand, CardView* trick, const CardList& played, bool showTrickAfter)
{
    if (!hand || !trick || played.empty())
        return;
    trick->setVisible(false);
    // Touch stays off until the callback turns it back on, so the player cannot change the
    // selection while the cards are leaving.
    hand->setTouchEnabled(false);

    const auto world = trick->getParent() ? trick->getParent()->convertToWorldSpace(trick->getPosition())
                                          : trick->getPosition();
    // The sprites move in the hand's coordinates, but the trick row's position belongs to its own
    // parent, so it is converted through world space.
    const auto target = hand->convertToNodeSpace(world);
    const float sx = trick->getCardWidth() / hand->getCardWidth();
    const float sy = trick->getCardHeight() / hand->getCardHeight();
    const float step = hand->getMaxHoriSpace();
    // Index of the row's middle, fractional for an even count, which centres the cards on the
    // target. With target x 300 and a step of 40, three cards land at 260, 300 and 340, and four
    // at 240, 280, 320 and 360.
    const float middle = (static_cast<float>(played.size()) - 1) / 2;

    // Remembers which sprites are already flying, so the second card of a played pair picks the
    // other copy.
    std::set<const CardSprite*> taken;
    for (size_t k = 0; k < played.size(); ++k) {
        for (auto& sprite : spritesOf(*hand)) {
            if (sprite->getCard() != played[k] || taken.contains(sprite.get()))
                continue;
            taken.insert(sprite.get());
            const engine::Vec2 to{target.x + step * (static_cast<float>(k) - middle), target.y};
            // Ends any glide or other action first, which would otherwise compete with the flight
            // over the sprite's position.
            sprite->stopAllActions();
            sprite->runAction(engine::Sequence::of(
                engine::DelayTime::create(FLIGHT_DELAY),
                engine::Spawn::of(engine::JumpTo::create(FLIGHT_SECONDS, to, 15, 1),
                                  engine::ScaleTo::create(FLIGHT_SECONDS, sx, sy))));
            break;
        }
    }

    // Held weakly because the trick row may be gone when the callback runs; the hand is then still
    // tidied up and nothing is shown.
    std::weak_ptr<engine::Node> trickRow = trick->self();
    hand->runAction(engine::Sequence::of(
        engine::DelayTime::create(FLIGHT_SECONDS), engine::CallFunc::create([hand, trickRow, played, showTrickAfter] {
            // The list is captured by value, since the caller's may no longer exist by now.
            // Removing one card per entry takes both copies of a pair; the cards that stay are
            // then ungreyed, lowered and returned to normal spacing.
            for (uint8_t card : played)
                hand->removeCard(card);
            resetUsableCards(hand);
            hand->setAllCardsShoot(false);
            hand->setTouchEnabled(true);
            hand->expandCards(0, 0);
            if (auto row = trickRow.lock(); row && showTrickAfter)
                row->setVisible(true);
        })));
}

} // namespace TrelMoor
