// A row, or several rows, of cards: the hand (with touch: taps and slides raise and lower cards,
// the raised ones being the player's selection) and every other card row of the table. Changes
// are batched: the per-frame update renumbers, reports and lays out at most once per frame, and
// waits while the view is hidden.
#pragma once

#include "cardgame/models/CardSprite.h"

#include "engine/base/EventListener.h"
#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/nodes/Layer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace TrelMoor {

class CardView : public engine::Layer {
public:
    enum EventType { SHOOT_CHANGED = 0, TOUCH_DESK = 1, TOUCH_TIP = 2 };
    using Callback = std::function<void(CardView& view, EventType type)>;

    static constexpr engine::Size kDefaultCardSize{120, 159};
    static constexpr float kGlideSeconds = 0.3f;
    static constexpr float kSwipeResetDistance = 100;

    // `atlasImage` is the atlas's image path; its directory is the prefix of every frame name.
    static std::shared_ptr<CardView> createWithFile(const std::string& atlasImage);
    // Everything before the last "/" that is followed by a file name with an extension, plus "/".
    static std::string prefixOf(const std::string& atlasImage);

    // --- touch and reports ---
    void addTouchListener();
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    void addEventListener(Callback callback) { _callback = std::move(callback); }
    void setShootDownBound(engine::Rect sceneRect) { _autoShootDownBound = sceneRect; }
    void setTipBound(engine::Rect sceneRect) { _tipBound = sceneRect; }
    engine::Rect getShootDownBound() const { return _autoShootDownBound; }
    engine::Rect getTipBound() const { return _tipBound; }
    void setMoveAnimationEnable(bool enabled) { _moveAnimationEnabled = enabled; }
    bool isMoveAnimationEnabled() const { return _moveAnimationEnabled; }

    // --- cards ---
    void setCards(const std::vector<uint8_t>& cards);
    void clearCards();
    bool removeCard(uint8_t card);
    std::vector<uint8_t> getCards() const;
    int getCardCount() const { return static_cast<int>(_sprites.size()); }
    // 0-based; null outside the row.
    CardSpritePtr getCardSprite(int index) const;
    const std::string& getImageFilePrefix() const { return _imageFilePrefix; }

    // --- geometry ---
    engine::Size getCardSize() const { return _cardSize; }
    float getCardWidth() const { return _cardSize.width; }
    float getCardHeight() const { return _cardSize.height; }
    void setCardSize(engine::Size size);
    void setMaxWidth(float width);
    float getMaxWidth() const { return _maxWidth; }
    void setMaxHeight(float height);
    float getMaxHeight() const { return _maxHeight; }
    void setMinHoriSpace(float space);
    void setMaxHoriSpace(float space);
    void setMinVertSpace(float space);
    void setMaxVertSpace(float space);
    float getMinHoriSpace() const { return _minHoriSpace; }
    float getMaxHoriSpace() const { return _maxHoriSpace; }
    float getMinVertSpace() const { return _minVertSpace; }
    float getMaxVertSpace() const { return _maxVertSpace; }
    float getCurrentHoriSpace() const { return _currentHoriSpace; }
    float getCurrentVertSpace() const { return _currentVertSpace; }
    float getShootAltitude() const { return _shootAltitude; }

    // --- raising (positions are 1-based) ---
    void setAllCardsShoot(bool shoot);
    void setCardShoot(uint8_t card, bool shoot);
    void setCardsShoot(int first, int last, bool shoot);
    std::vector<uint8_t> getShootedCards() const;
    int getShootedCardCount() const;
    std::vector<CardSpritePtr> getShootSprites() const;

    // --- spacing ---
    // Resets every card's step, then widens position - count / 2 .. position + count / 2.
    void expandCards(int position, int count);
    void adjustAllCardSpriteSpace();
    void setCardsExpand(int first, int last);

    // Overlay frame for every card, applied on the next frame; "" = none.
    void setCardFrame(const std::string& frameName);
    const std::string& getCardFrame() const { return _cardFramePath; }

    // Lays the cards out now.
    void updateCardMetrics();
    void updateCardFrame();
    // 1-based position of the top-most touchable card under a point in view coordinates; -1: none.
    int hitTest(engine::Vec2 viewPoint) const;

    void update(double dt) override;
    ~CardView() override;

    // Called by the cards.
    void onCardShootChanged();

protected:
    CardView();

private:
    void onTouchBegan(const engine::Touch& touch);
    void onTouchMoved(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void onTouchCancelled();
    void setRangeSelected(int from, int to, bool selected);
    void clearSelection();
    void report(EventType type);
    // Clamped, ordered 0-based indices of a 1-based range; empty when the row is.
    bool clampRange(int& first, int& last) const;
    void placeRows();

    engine::Node* _cardHolder = nullptr;
    std::vector<CardSpritePtr> _sprites; // in row order
    std::string _imageFilePrefix;
    engine::Size _cardSize = kDefaultCardSize;
    float _minHoriSpace = 0;
    float _maxHoriSpace = 0;
    float _minVertSpace = 0;
    float _maxVertSpace = 0;
    float _currentHoriSpace = 0;
    float _currentVertSpace = 0;
    float _maxWidth = 0;
    float _maxHeight = 0;
    float _shootAltitude = 27;
    int _touchExpandCount = 5;
    engine::Rect _autoShootDownBound;
    engine::Rect _tipBound;
    int _beginIndex = -1;
    int _endIndex = -1;
    engine::Vec2 _beginPoint;
    bool _orderDirty = false;
    bool _shootDirty = false;
    bool _layoutDirty = true;
    bool _frameDirty = false;
    bool _moveAnimationEnabled = false;
    bool _touchEnabled = false;
    std::string _cardFramePath;
    Callback _callback;
    std::shared_ptr<engine::EventListenerTouch> _touchListener;
    std::vector<float> _rowWidths; // scratch of the layout
};

using CardViewPtr = std::shared_ptr<CardView>;

} // namespace TrelMoor
