/*
 * Lays out a hand of cards in one or more rows and turns touches into raised cards. Many changes
 * only set dirty flags, which update() settles once a frame: draw order, raise report, layout,
 * then frame overlay. Layout has two stages: updateCardMetrics works out the steps between cards,
 * and placeRows breaks the rows and hands each sprite its resting place. Touch indices are
 * one-based with -1 for none, while _sprites is zero-based; clampRange converts between them.
 * Sprites point back at the view, so that link is cut before a card leaves the row.
 */
#include "cardgame/models/CardView.h"

#include "cardgame/Print.h"
#include "cardgame/views/GameSoundMgr.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/platform/AudioEngine.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace TrelMoor {

CardView::CardView() = default;

// A card an owner still holds must not reach back into a view that is gone.
CardView::~CardView()
{
    for (auto& sprite : _sprites)
        sprite->detachFromView();
}

// The last path part counts as a file when it contains a dot: "a/b/cards.png" gives "a/b/",
// "cards.png" gives "", and "a/b" gives "a/b/". An empty path or one ending in a slash is returned
// unchanged.
std::string CardView::prefixOf(const std::string& atlasImage)
{
    auto slash = atlasImage.rfind('/');
    auto last = slash == std::string::npos ? atlasImage : atlasImage.substr(slash + 1);
    bool isFile = !last.empty() && last.find('.') != std::string::npos;
    if (isFile)
        return slash == std::string::npos ? std::string() : atlasImage.substr(0, slash + 1);
    if (atlasImage.empty() || atlasImage.back() == '/')
        return atlasImage;
    return atlasImage + "/";
}

std::shared_ptr<CardView> CardView::createWithFile(const std::string& atlasImage)
{
    auto view = engine::makeNode<CardView>();
    auto& director = engine::Director::instance();
    view->_maxWidth = director.getVisibleSize().width - 140;
    view->_autoShootDownBound = engine::Rect(director.getVisibleOrigin(), director.getVisibleSize());
    view->_imageFilePrefix = prefixOf(atlasImage);
    // A throwaway card with byte 0 is built just to measure the atlas's back, so the prefix must
    // be set first. It gets no view because it never joins the row.
    auto probe = CardSprite::create(0, view->_imageFilePrefix, nullptr);
    auto measured = probe->getContentSize();
    if (measured.width > 0 && measured.height > 0)
        view->setCardSize(measured);
    else {
        print("CardView: no face-down card in " + atlasImage + ", cards keep the default size");
        view->setCardSize(kDefaultCardSize);
    }
    // The child list keeps the holder alive; _cardHolder is a plain pointer to it.
    auto holder = engine::Node::create();
    view->_cardHolder = holder.get();
    view->addChild(std::move(holder));
    // Without this, update() would not run and the dirty flags would never be settled.
    view->scheduleUpdate();
    return view;
}

// --- touch and reports ---

void CardView::addTouchListener()
{
    // A second call does nothing, so touches are not handled twice.
    if (_touchListener)
        return;
    _touchListener = engine::EventListenerTouch::create();
    _touchListener->setSwallowTouches(false);
    _touchListener->onTouchBegan = [this](engine::Touch& t, engine::Event&) {
        // Every touch is claimed, even one that misses the cards, because the end handler also
        // lowers cards and reports desk and tip touches.
        onTouchBegan(t);
        return true;
    };
    _touchListener->onTouchMoved = [this](engine::Touch& t, engine::Event&) { onTouchMoved(t); };
    _touchListener->onTouchEnded = [this](engine::Touch& t, engine::Event&) { onTouchEnded(t); };
    _touchListener->onTouchCancelled = [this](engine::Touch&, engine::Event&) { onTouchCancelled(); };
    // Carries over a setTouchEnabled call made before the listener existed.
    _touchListener->setEnabled(_touchEnabled);
    engine::Director::instance().getEventDispatcher().addListener(_touchListener, *this);
}

void CardView::setTouchEnabled(bool enabled)
{
    _touchEnabled = enabled;
    if (_touchListener)
        _touchListener->setEnabled(enabled);
}

void CardView::report(EventType type)
{
    if (!_callback)
        return;
    // The callback may replace itself or drop the view.
    auto keepAlive = self();
    auto callback = _callback;
    callback(*this, type);
}

// Searches from the last card back, since later cards are drawn on top. Hidden and disabled cards
// are passed over, so the touch can reach a card beneath them. The result is one-based.
int CardView::hitTest(engine::Vec2 viewPoint) const
{
    for (int i = getCardCount() - 1; i >= 0; --i) {
        const auto& sprite = _sprites[i];
        if (sprite->isVisible() && !sprite->isDisabled() && sprite->getBoundingBox().containsPoint(viewPoint))
            return i + 1;
    }
    return -1;
}

void CardView::onTouchBegan(const engine::Touch& touch)
{
    _beginPoint = convertTouchToNodeSpace(touch);
    _beginIndex = hitTest(_beginPoint);
    _endIndex = -1;
}

void CardView::onTouchMoved(const engine::Touch& touch)
{
    // A drag that began off the cards highlights nothing.
    if (_beginIndex < 1)
        return;
    int hit = hitTest(convertTouchToNodeSpace(touch));
    // Leaving the cards in mid-drag keeps the last highlighted range.
    if (hit < 1)
        return;
    // The old range is cleared first because the new one may be shorter: from card 3, dragging to
    // 7 and back to 5 must drop the highlight on 6 and 7.
    if (_endIndex > 0)
        setRangeSelected(_beginIndex, _endIndex, false);
    _endIndex = hit;
    setRangeSelected(_beginIndex, _endIndex, true);
}

void CardView::onTouchEnded(const engine::Touch& touch)
{
    auto endPoint = convertTouchToNodeSpace(touch);
    auto location = touch.getLocation();
    // Taken afresh from the release point, so letting go off the cards toggles none, even if a
    // range was highlighted.
    _endIndex = hitTest(endPoint);
    clearSelection();
    if (_beginIndex > 0 && _endIndex > 0) {
        // A tap on a card that is not yet widened spreads it and its neighbours, in addition to
        // toggling it below.
        if (_beginIndex == _endIndex && !_sprites[_beginIndex - 1]->isExpanded())
            expandCards(_beginIndex, _touchExpandCount);
        // Copies, because clampRange swaps and shifts its arguments.
        int first = _beginIndex, last = _endIndex;
        if (clampRange(first, last)) {
            for (int i = first; i <= last; ++i)
                if (!_sprites[i]->isDisabled())
                    _sprites[i]->setShooted(!_sprites[i]->isShooted());
        }
        // Sent at once; the setShooted calls also set _shootDirty, so update() can report the same
        // event again. The callback may change the cards, so no index into _sprites is used after
        // this.
        report(SHOOT_CHANGED);
        engine::AudioEngine::instance().playEffect(GameSoundMgr().getSoundPath(GameSoundMgr::Effect::SELECTCARD));
    } else if (_autoShootDownBound.containsPoint(location)) {
        setAllCardsShoot(false);
        report(SHOOT_CHANGED);
        // A wide sideways swipe ending off the cards also undoes the widening.
        if (std::abs(_beginPoint.x - endPoint.x) > kSwipeResetDistance)
            adjustAllCardSpriteSpace();
    }
    // Sent for every finished touch, including one that toggled cards.
    report(_tipBound.containsPoint(location) ? TOUCH_TIP : TOUCH_DESK);
    _beginIndex = _endIndex = -1;
    _beginPoint = {};
}

// Drops the highlight but leaves raised cards as they are and reports nothing.
void CardView::onTouchCancelled()
{
    clearSelection();
    _beginIndex = _endIndex = -1;
    _beginPoint = {};
}

void CardView::setRangeSelected(int from, int to, bool selected)
{
    if (!clampRange(from, to))
        return;
    for (int i = from; i <= to; ++i)
        if (!_sprites[i]->isDisabled())
            _sprites[i]->setSelected(selected);
}

void CardView::clearSelection()
{
    for (auto& sprite : _sprites)
        sprite->setSelected(false);
}

// Turns a one-based range in either order into an ordered zero-based one. With 10 cards, (7, 3)
// becomes 2 to 6 and (0, 12) becomes 0 to 9; a range wholly outside collapses onto the nearest end
// card. An empty row must return early, since std::clamp needs its lower bound not to exceed the
// upper.
bool CardView::clampRange(int& first, int& last) const
{
    if (_sprites.empty())
        return false;
    if (first > last)
        std::swap(first, last);
    first = std::clamp(first, 1, getCardCount()) - 1;
    last = std::clamp(last, 1, getCardCount()) - 1;
    return true;
}

// --- cards ---

void CardView::setCards(const std::vector<uint8_t>& cards)
{
    for (size_t i = 0; i < cards.size(); ++i) {
        int order = static_cast<int>(i) + 1;
        if (i < _sprites.size()) {
            // Only the byte and image change, so raised, selected, disabled and widened states
            // stay with the position, not with the card.
            _sprites[i]->setCard(cards[i]);
            _sprites[i]->setLocalZOrder(order);
            continue;
        }
        auto sprite = CardSprite::create(cards[i], _imageFilePrefix, this);
        _cardHolder->addChild(sprite, order);
        _sprites.push_back(std::move(sprite));
    }
    while (_sprites.size() > cards.size()) {
        // Someone may still hold the sprite, so it must forget the view before it is dropped.
        _sprites.back()->detachFromView();
        _sprites.back()->removeFromParent();
        _sprites.pop_back();
    }
    // Laid out at once rather than in update(), so the resting places are current on return.
    updateCardMetrics();
    updateCardFrame();
}

void CardView::clearCards() { setCards({}); }

bool CardView::removeCard(uint8_t card)
{
    // Takes the first match only; with duplicates in the row, each call removes one.
    auto it = std::find_if(_sprites.begin(), _sprites.end(), [card](const auto& s) { return s->getCard() == card; });
    if (it == _sprites.end())
        return false;
    (*it)->detachFromView();
    (*it)->removeFromParent();
    _sprites.erase(it);
    // Order and layout wait for update(), so several removals in a frame cost one relayout.
    _orderDirty = true;
    _layoutDirty = true;
    return true;
}

std::vector<uint8_t> CardView::getCards() const
{
    std::vector<uint8_t> cards;
    cards.reserve(_sprites.size());
    for (const auto& sprite : _sprites)
        cards.push_back(sprite->getCard());
    return cards;
}

CardSpritePtr CardView::getCardSprite(int index) const
{
    // Zero-based, unlike the positions used for ranges and touches.
    if (index < 0 || index >= getCardCount())
        return nullptr;
    return _sprites[index];
}

// --- geometry ---

void CardView::setCardSize(engine::Size size)
{
    _cardSize = size;
    // Replaces any limits set earlier. A card of 100 by 140 gives horizontal steps of 20 to 60 and
    // vertical steps of 28 to 70.
    _minHoriSpace = size.width / 5;
    _maxHoriSpace = size.width * 3 / 5;
    _minVertSpace = size.height / 5;
    _maxVertSpace = size.height / 2;
    _layoutDirty = true;
}

void CardView::setMaxWidth(float width)
{
    if (width == _maxWidth)
        return;
    _maxWidth = width;
    _layoutDirty = true;
}

void CardView::setMaxHeight(float height)
{
    if (height == _maxHeight)
        return;
    _maxHeight = height;
    _layoutDirty = true;
}

void CardView::setMinHoriSpace(float space)
{
    _minHoriSpace = space;
    // Pulls the other bound along so that the minimum never exceeds the maximum; setMaxHoriSpace
    // does the same the other way round.
    _maxHoriSpace = std::max(_maxHoriSpace, space);
    _layoutDirty = true;
}

void CardView::setMaxHoriSpace(float space)
{
    _maxHoriSpace = space;
    _minHoriSpace = std::min(_minHoriSpace, space);
    _layoutDirty = true;
}

void CardView::setMinVertSpace(float space)
{
    _minVertSpace = space;
    _layoutDirty = true;
}

void CardView::setMaxVertSpace(float space)
{
    _maxVertSpace = space;
    _layoutDirty = true;
}

// --- raising ---

void CardView::onCardShootChanged()
{
    _shootDirty = true;
    _layoutDirty = true;
}

void CardView::setAllCardsShoot(bool shoot)
{
    // Sprites already in the wanted state return early, so the view is marked dirty only by a real
    // change.
    for (auto& sprite : _sprites)
        sprite->setShooted(shoot);
}

void CardView::setCardShoot(uint8_t card, bool shoot)
{
    // Acts on the first match alone, even if that card is already in the wanted state and a
    // duplicate is not.
    auto it = std::find_if(_sprites.begin(), _sprites.end(), [card](const auto& s) { return s->getCard() == card; });
    if (it != _sprites.end())
        (*it)->setShooted(shoot);
}

void CardView::setCardsShoot(int first, int last, bool shoot)
{
    if (!clampRange(first, last))
        return;
    // Disabled cards are included here, unlike in a touch range.
    for (int i = first; i <= last; ++i)
        _sprites[i]->setShooted(shoot);
}

std::vector<uint8_t> CardView::getShootedCards() const
{
    std::vector<uint8_t> cards;
    for (const auto& sprite : _sprites)
        if (sprite->isShooted())
            cards.push_back(sprite->getCard());
    return cards;
}

int CardView::getShootedCardCount() const
{
    return static_cast<int>(std::count_if(_sprites.begin(), _sprites.end(), [](const auto& s) { return s->isShooted(); }));
}

std::vector<CardSpritePtr> CardView::getShootSprites() const
{
    std::vector<CardSpritePtr> raised;
    for (const auto& sprite : _sprites)
        if (sprite->isShooted())
            raised.push_back(sprite);
    return raised;
}

// --- spacing ---

void CardView::expandCards(int position, int count)
{
    // Resetting first means that only one group is widened at a time; position 0 with count 0 is
    // just the reset.
    adjustAllCardSpriteSpace();
    if (position == 0 && count == 0)
        return;
    // Integer halves on both sides: position 5 with count 3 widens cards 4 to 6, and count 4
    // widens 3 to 7. Overhang at the ends is clamped.
    setCardsExpand(position - count / 2, position + count / 2);
}

void CardView::adjustAllCardSpriteSpace()
{
    for (auto& sprite : _sprites) {
        sprite->setHoriFixedSpace(0);
        sprite->setHoriSpaceFactor(1);
        sprite->setExpanded(false);
    }
    updateCardMetrics();
}

void CardView::setCardsExpand(int first, int last)
{
    if (!clampRange(first, last))
        return;
    for (int i = first; i <= last; ++i) {
        auto& sprite = _sprites[i];
        if (sprite->isExpanded())
            continue;
        // The step is measured from the previous card, so the gap opens before this one. The value
        // is stored, so a later change of _maxHoriSpace does not reach cards already widened.
        sprite->setHoriFixedSpace(_maxHoriSpace);
        sprite->setExpanded(true);
    }
    _layoutDirty = true;
}

void CardView::setCardFrame(const std::string& frameName)
{
    _cardFramePath = frameName;
    _frameDirty = true;
}

void CardView::updateCardFrame()
{
    _frameDirty = false;
    for (auto& sprite : _sprites)
        sprite->setCardFrame(_cardFramePath);
}

// --- layout ---

void CardView::updateCardMetrics()
{
    _layoutDirty = false;
    if (_sprites.empty())
        return;
    // Counts the rows that the height allows at the tightest step, rounded up: height 100 with a
    // minimum of 28 gives 4. A zero in either value means one row, which also avoids dividing by
    // zero.
    float rows = (_maxHeight != 0 && _minVertSpace != 0) ? std::ceil(_maxHeight / _minVertSpace) : 1.f;
    float fixed = 0, factors = 0;
    for (const auto& sprite : _sprites) {
        if (sprite->getHoriFixedSpace() != 0)
            fixed += sprite->getHoriFixedSpace();
        else
            factors += sprite->getHoriSpaceFactor();
    }
    // Cards without a fixed step share what is left. With width 800, one row and 20 cards, 3 of
    // them fixed at 60, 620 remains for 17 cards, about 36.5 each before the limits apply.
    float free = _maxWidth * rows - fixed;
    _currentHoriSpace = factors != 0 ? free / factors : free;
    _currentVertSpace = _maxHeight / rows;
    // The minimum wins when the bounds cross.
    _currentHoriSpace = std::max(std::min(_currentHoriSpace, _maxHoriSpace), _minHoriSpace);
    _currentVertSpace = std::max(std::min(_currentVertSpace, _maxVertSpace), _minVertSpace);
    placeRows();
}

// Works in two passes, because a row's starting x depends on its full width, known only once the
// row has been broken off.
void CardView::placeRows()
{
    // Absorbs float rounding, so steps that were divided to fill the width exactly do not push the
    // last card onto a new row.
    constexpr float kFitTolerance = 0.1f;
    _rowWidths.clear();
    float width = 0, blockHeight = 0;
    int row = 0, column = 0;
    for (size_t i = 0; i < _sprites.size(); ++i) {
        auto& sprite = *_sprites[i];
        float step = sprite.getHoriRealSpace();
        // A row always takes its first card, however wide its step.
        if (i > 0 && width + step > _maxWidth + kFitTolerance) {
            _rowWidths.push_back(width);
            width = 0;
            blockHeight += sprite.getVertRealSpace();
            ++row;
            column = 0;
        }
        sprite.setIndices(column, row);
        // A row's first card adds no step, so the width runs from the first card's position to the
        // last one's.
        if (column > 0)
            width += step;
        ++column;
    }
    _rowWidths.push_back(width);

    auto anchor = getAnchorPoint();
    engine::Vec2 at;
    for (size_t i = 0; i < _sprites.size(); ++i) {
        auto& sprite = *_sprites[i];
        int rowIndex = sprite.getVertIndex();
        if (sprite.getHoriIndex() == 0) {
            // Rows go downwards from the top of the block. Two rows 70 apart with anchor.y 0.5 lie
            // at 35 and -35.
            at.y = rowIndex == 0 ? blockHeight * anchor.y : at.y - sprite.getVertRealSpace();
            // Three cards at step 30 make a width of 60, so anchor.x 0.5 places them at -30, 0 and
            // 30.
            at.x = -_rowWidths[rowIndex] * anchor.x;
        } else {
            at.x += sprite.getHoriRealSpace();
        }
        sprite.setNormalPos(at);
    }
}

void CardView::update(double)
{
    // A hidden view keeps its flags and catches up on its first visible frame.
    if (!_cardHolder || !isVisible())
        return;
    if (_orderDirty) {
        _orderDirty = false;
        for (size_t i = 0; i < _sprites.size(); ++i)
            _sprites[i]->setLocalZOrder(static_cast<int>(i) + 1);
    }
    if (_shootDirty) {
        // Cleared before the report, so a raise made inside the callback is reported next frame.
        // Layout comes after the report and takes in the callback's changes in this same frame.
        _shootDirty = false;
        report(SHOOT_CHANGED);
    }
    if (_layoutDirty)
        updateCardMetrics();
    if (_frameDirty)
        updateCardFrame();
}

} // namespace TrelMoor
