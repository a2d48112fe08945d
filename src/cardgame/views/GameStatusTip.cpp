/*
 * Builds a banner from its layout and runs it once. create() returns a tip whose widgets are
 * already looked up; showTip() then fits the background to the text and starts two independent
 * action chains, one that moves and fades the background and one that removes the whole tip.
 * Missing widgets are logged and skipped.
 */
#include "cardgame/views/GameStatusTip.h"

#include "cardgame/Print.h"

#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

namespace TrelMoor {

std::shared_ptr<GameStatusTip> GameStatusTip::create()
{
    auto tip = engine::makeNode<GameStatusTip>();
    tip->setName("GameStatusTip");
    tip->build();
    return tip;
}

void GameStatusTip::build()
{
    _root = engine::LayoutLoader::load(kLayout);
    // An empty node stands in for the layout, so addChild and the widget search below still have a
    // node to work on.
    if (!_root) {
        print(std::string("GameStatusTip: layout ") + kLayout + " is missing; the tip shows nothing");
        _root = engine::Node::create();
    }
    addChild(_root);
    _background = std::dynamic_pointer_cast<engine::ImageView>(_root->findDescendantByName("img_gamestatetip"));
    if (!_background) {
        print(std::string("GameStatusTip: widget img_gamestatetip is missing in ") + kLayout);
        return;
    }
    // The fade runs on the background alone; cascading makes the text and the icon fade with it.
    _background->setCascadeOpacityEnabled(true);
    _label = std::dynamic_pointer_cast<engine::Text>(_background->findDescendantByName("label_tip"));
    _icon = _background->findDescendantByName("img_bang");
    if (!_label)
        print(std::string("GameStatusTip: widget img_gamestatetip/label_tip is missing in ") + kLayout);
    if (!_icon)
        print(std::string("GameStatusTip: widget img_gamestatetip/img_bang is missing in ") + kLayout);
}

void GameStatusTip::showTip(const std::string& text)
{
    using namespace engine;
    if (_background) {
        Size size = _background->getContentSize();
        if (_label) {
            // The text goes in before its width is read: a text 300 wide gives a banner of 300 +
            // 250 = 550.
            _label->setString(text);
            size.width = _label->getContentSize().width + kWiderThanText;
        }
        _background->ignoreContentAdaptWithSize(false);
        _background->setContentSize(size);
        if (_label)
            _label->setPosition(size.width / 2, size.height / 2);
        if (_icon)
            _icon->setPosition(kIconX, size.height / 2);
        _background->runAction(Sequence::of(MoveBy::create(kRiseSeconds, {0, kRise}), DelayTime::create(kStaySeconds),
                                            FadeOut::create(kFadeSeconds)));
    }
    // 0.4 + 1.5 + 1.0 + 1.0 = 3.9 seconds. This runs on the tip itself, so it is removed even when
    // the background is missing.
    const double life = kRiseSeconds + kStaySeconds + kFadeSeconds + kGoneAfterSeconds;
    runAction(Sequence::of(DelayTime::create(life), RemoveSelf::create()));
}

} // namespace TrelMoor
