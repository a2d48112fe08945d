/*
 * Draws one card and keeps its picture, tint and position in step with its state. Image changes go
 * through updateSpriteFrame, highlight and disabling through updateTint, and raising or a new
 * resting place through moveToDest. The sprite itself shows the background, back or plain face,
 * with a face layer and a frame overlay as children. The owning view supplies the row's step, the
 * raise height and the choice between gliding and jumping; without a view the card has no raise
 * and jumps.
 */
#include "cardgame/models/CardSprite.h"

#include "cardgame/Print.h"
#include "cardgame/models/CardView.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/Texture2D.h"

#include <cstdio>

namespace TrelMoor {

namespace {

// Marks the glide among the sprite's actions, so it can be found and stopped without touching
// others.
constexpr int kGlideTag = 0x4D0E;

engine::SpriteFramePtr frameNamed(const std::string& name)
{
    return engine::SpriteFrameCache::instance().getSpriteFrameByName(name);
}

// Smoothing is a setting of the texture, so it reaches every frame sharing that texture. The
// texture is read before the frame is moved away.
void useFrame(engine::Sprite& sprite, engine::SpriteFramePtr frame)
{
    if (frame && frame->getTexture())
        frame->getTexture()->setAntiAliasTexParameters();
    sprite.setSpriteFrame(std::move(frame));
}

} // namespace

CardSprite::CardSprite() = default;

std::shared_ptr<CardSprite> CardSprite::create(uint8_t card, std::string imageFilePrefix, CardView* view)
{
    auto sprite = engine::makeNode<CardSprite>();
    sprite->_card = card;
    sprite->_imageFilePrefix = std::move(imageFilePrefix);
    sprite->_cardView = view;
    // Both layers must exist before updateSpriteFrame runs, since it dereferences them.
    sprite->_faceLayer = engine::Sprite::create();
    sprite->_frameLayer = engine::Sprite::create();
    sprite->_frameLayer->setVisible(false);
    sprite->addChild(sprite->_faceLayer);
    sprite->addChild(sprite->_frameLayer, 1);
    sprite->updateSpriteFrame();
    return sprite;
}

std::string CardSprite::faceFrameName(const std::string& prefix, uint8_t card)
{
    // The longest name is 11 characters plus the terminator, so 16 bytes suffice; byte 0x0a gives
    // "card_0a.png".
    char name[16];
    std::snprintf(name, sizeof name, "card_%02x.png", static_cast<unsigned>(card));
    return prefix + name;
}

void CardSprite::setCard(uint8_t card)
{
    if (card == _card)
        return;
    _card = card;
    updateSpriteFrame();
}

void CardSprite::setImageFilePrefix(std::string prefix)
{
    if (prefix == _imageFilePrefix)
        return;
    _imageFilePrefix = std::move(prefix);
    updateSpriteFrame();
}

void CardSprite::updateSpriteFrame()
{
    // Three outcomes: no face shows the back, a face with a background uses both layers, and a
    // face alone goes on this sprite with the face layer hidden. If the back is missing too, the
    // previous picture stays.
    auto face = frameNamed(faceFrameName(_imageFilePrefix, _card));
    if (!face) {
        auto back = frameNamed(_imageFilePrefix + "card_00.png");
        if (back)
            useFrame(*this, std::move(back));
        else
            print("CardSprite: no frame " + faceFrameName(_imageFilePrefix, _card) + " nor its back");
        _faceLayer->setVisible(false);
    } else if (auto background = frameNamed(_imageFilePrefix + "card_bg.png")) {
        useFrame(*this, std::move(background));
        useFrame(*_faceLayer, std::move(face));
        _faceLayer->setVisible(true);
    } else {
        useFrame(*this, std::move(face));
        _faceLayer->setVisible(false);
    }
    // The new picture may have another size, so both layers are centred again.
    centre(*_faceLayer);
    centre(*_frameLayer);
}

void CardSprite::centre(engine::Sprite& layer) const
{
    auto size = getContentSize();
    layer.setPosition(size.width / 2, size.height / 2);
}

void CardSprite::setCardFrame(const std::string& frameName)
{
    // An empty name hides the overlay silently; an unknown name hides it and prints a message.
    auto frame = frameName.empty() ? nullptr : frameNamed(frameName);
    if (!frame) {
        if (!frameName.empty())
            print("CardSprite: no card frame " + frameName);
        _frameLayer->setVisible(false);
        return;
    }
    useFrame(*_frameLayer, std::move(frame));
    _frameLayer->setVisible(true);
    centre(*_frameLayer);
}

void CardSprite::setShooted(bool shooted)
{
    if (shooted == _shooted)
        return;
    // Must be set before moveToDest, which reads it. The view is only marked dirty, so raising ten
    // cards in one frame costs one report from update().
    _shooted = shooted;
    moveToDest();
    if (_cardView)
        _cardView->onCardShootChanged();
}

void CardSprite::setSelected(bool selected)
{
    if (selected == _selected)
        return;
    _selected = selected;
    updateTint();
}

void CardSprite::setDisabled(bool disabled)
{
    if (disabled == _disabled)
        return;
    _disabled = disabled;
    updateTint();
}

void CardSprite::updateTint()
{
    // Disabled outranks selected, and a card that is enabled again while still selected returns to
    // the highlight colour.
    auto tint = _disabled ? _disableColor : _selected ? _selectColor : _normalColor;
    setColor(tint);
    _faceLayer->setColor(tint);
    _frameLayer->setColor(tint);
}

float CardSprite::getHoriRealSpace() const
{
    // Zero means no fixed step. With a row step of 30 and factor 1 the result is 30; a fixed step
    // of 60 gives 60 whatever the factor.
    if (_horiFixedSpace != 0)
        return _horiFixedSpace;
    return _horiSpaceFactor * (_cardView ? _cardView->getCurrentHoriSpace() : 0.f);
}

float CardSprite::getVertRealSpace() const
{
    return _vertSpaceFactor * (_cardView ? _cardView->getCurrentVertSpace() : 0.f);
}

void CardSprite::setNormalPos(engine::Vec2 pos)
{
    _normalPos = pos;
    moveToDest();
}

void CardSprite::moveToDest()
{
    // With a resting place of (10, 0) and a shoot altitude of 20, a raised card heads for (10,
    // 20).
    float raise = _shooted && _cardView ? _cardView->getShootAltitude() : 0.f;
    _destPos = {_normalPos.x, _normalPos.y + raise};
    bool glide = _cardView && _cardView->isMoveAnimationEnabled();
    // A glide already heading there goes on, so relayouts in later frames do not restart it.
    if (glide && _gliding == _destPos && getActionByTag(kGlideTag))
        return;
    // Stops a glide to any other place, so two moves never pull on the card at once.
    stopActionByTag(kGlideTag);
    _gliding.reset();
    if (!glide || getPosition() == _destPos) {
        setPosition(_destPos);
        return;
    }
    auto move = engine::EaseExponentialOut(engine::MoveTo::create(CardView::kGlideSeconds, _destPos));
    move->setTag(kGlideTag);
    runAction(move);
    // Stays set after the glide has finished, which is why the check above also looks for the
    // tagged action.
    _gliding = _destPos;
}

} // namespace TrelMoor
