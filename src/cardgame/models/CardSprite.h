// One card of a card row: the card's image (face, or the back when the face is missing, over the
// atlas's background when it has one), its raised, highlighted, widened and disabled state, and
// its place in the row as the owning view laid it out.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"
#include "engine/nodes/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace TrelMoor {

class CardView;

class CardSprite : public engine::Sprite {
public:
    static constexpr engine::Color3B _selectColor{170, 170, 170};
    static constexpr engine::Color3B _disableColor{100, 100, 100};
    static constexpr engine::Color3B _normalColor{255, 255, 255};

    // `view` is the owning row (not owned; may be null for a loose card).
    static std::shared_ptr<CardSprite> create(uint8_t card, std::string imageFilePrefix, CardView* view);

    // "card_41.png" for the ace of spades: the byte as two lower-case hex digits.
    static std::string faceFrameName(const std::string& prefix, uint8_t card);

    uint8_t getCard() const { return _card; }
    // Refreshes the images only when the byte differs.
    void setCard(uint8_t card);
    const std::string& getImageFilePrefix() const { return _imageFilePrefix; }
    void setImageFilePrefix(std::string prefix);

    bool isShooted() const { return _shooted; }
    // Raises or lowers this card alone; the row hears of it on its next frame.
    void setShooted(bool shooted);
    bool isSelected() const { return _selected; }
    void setSelected(bool selected);
    bool isExpanded() const { return _expanded; }
    void setExpanded(bool expanded) { _expanded = expanded; }
    bool isDisabled() const { return _disabled; }
    void setDisabled(bool disabled);

    float getHoriSpaceFactor() const { return _horiSpaceFactor; }
    void setHoriSpaceFactor(float f) { _horiSpaceFactor = f; }
    float getVertSpaceFactor() const { return _vertSpaceFactor; }
    void setVertSpaceFactor(float f) { _vertSpaceFactor = f; }
    float getHoriFixedSpace() const { return _horiFixedSpace; }
    void setHoriFixedSpace(float s) { _horiFixedSpace = s; }
    // Distance from the previous card's centre: the fixed step, else the factor times the row's step.
    float getHoriRealSpace() const;
    float getVertRealSpace() const;

    int getHoriIndex() const { return _horiIndex; }
    int getVertIndex() const { return _vertIndex; }
    void setIndices(int hori, int vert)
    {
        _horiIndex = hori;
        _vertIndex = vert;
    }

    engine::Vec2 getNormalPos() const { return _normalPos; }
    // Moves the card to its new resting place (raised when raised), gliding when the row says so.
    void setNormalPos(engine::Vec2 pos);
    engine::Vec2 getDestPos() const { return _destPos; }

    // The frame overlay; "" hides it.
    void setCardFrame(const std::string& frameName);

    engine::Sprite& faceLayer() const { return *_faceLayer; }
    engine::Sprite& frameLayer() const { return *_frameLayer; }
    CardView* getCardView() const { return _cardView; }
    void detachFromView() { _cardView = nullptr; }

protected:
    CardSprite();

private:
    void updateSpriteFrame();
    void updateTint();
    void moveToDest();
    void centre(engine::Sprite& layer) const;

    uint8_t _card = 0;
    std::string _imageFilePrefix;
    bool _shooted = false;
    bool _selected = false;
    bool _expanded = false;
    bool _disabled = false;
    float _horiSpaceFactor = 1;
    float _vertSpaceFactor = 1;
    float _horiFixedSpace = 0;
    int _horiIndex = 0;
    int _vertIndex = 0;
    engine::Vec2 _normalPos;
    engine::Vec2 _destPos;
    CardView* _cardView = nullptr;
    std::shared_ptr<engine::Sprite> _faceLayer;
    std::shared_ptr<engine::Sprite> _frameLayer;
    std::optional<engine::Vec2> _gliding; // where the running glide ends
};

using CardSpritePtr = std::shared_ptr<CardSprite>;

} // namespace TrelMoor
