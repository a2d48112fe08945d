// The seat panels' refresh, marks, bubbles, taps and the tool-purchase hint.
#include "cardgame/views/PlayersLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/LayerClass.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/guide/GuideLabel.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "host/HostObjects.h"
#include "host/AppDelegateBase.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;

namespace {

// Tags of the seats' pending bubble hides, one per view.
constexpr int kBubbleHideTag = 7100;
constexpr float kEmoticonY = 64;
constexpr float kEmoticonScale = 1.5f;
constexpr float kBubblePadding = 40;
constexpr float kGuideFrameMargin = 15;

void show(const engine::NodePtr& node, bool on)
{
    if (node)
        node->setVisible(on);
}

} // namespace

// The tutorial's text bubble, by its module name, so the real one drops in once it is built.
engine::NodePtr PlayersLayer::makeGuideLabel()
{
    constexpr const char* kGuideLabel = "TrelMoor.views.guide.GuideLabel";
    // An unregistered module gives null, and the hint then goes up without its text bubble.
    if (!_loader.isKnown(kGuideLabel))
        return nullptr;
    auto type = _loader.require<LayerClass>(kGuideLabel);
    return type && type->create ? type->create(_loader, {}) : nullptr;
}

// --- refresh ---

void PlayersLayer::updatePlayers(uint16_t from, uint16_t to)
{
    for (uint16_t view = from; view <= to; ++view)
        updatePlayer(view);
}

void PlayersLayer::updatePlayer(uint16_t view)
{
    Seat* s = seat(view);
    // While the net status is 0 a seat keeps what it last showed, user or not; a missing cache
    // does not hold the refresh back.
    if (!s || !_data || (_cache && _cache->getNetStatus() == 0))
        return;
    show(s->sit, !hasUser(view) && _cache && _cache->isFriendRoom());
    if (!hasUser(view)) {
        show(s->panel, false);
        return;
    }
    showUser(view);
}

// Needs _data and a non-null gameUser, both of which updatePlayer has checked.
void PlayersLayer::showUser(uint16_t view)
{
    Seat& s = _seats[view - 1];
    const GameData::UserData& user = _data->userData()[view];
    if (s.head && !user.headTex.empty())
        s.head->loadTexture(user.headTex);
    setName(view, user.nickName);
    updateUserCurrency(view, coinRoom() ? user.gameUser->GetWealth() : user.gameUser->GetScore());
    setReady(view, user.gameUser->InReady());
    // Offline goes before delegate: setDelegate looks at the offline mark and shows nothing while
    // it is visible. Swapped, it would judge by the previous state.
    setOffline(view, user.gameUser->IsOffLine());
    setDelegate(view, _data->isDelegate()[view]);
    updateUserFrame(view, user.frame);
    show(s.banker, view == _data->bankerViewId());
    show(s.fang, _cache && _cache->isOwner(view));
    show(s.panel, true);
}

void PlayersLayer::setName(uint16_t view, const std::string& name)
{
    const std::string shown = view == 1 ? utility::GetShortName(name, 14, 11) : utility::GetShortName(name);
    setWidgetText(_seats[view - 1].name, shown);
}

void PlayersLayer::updateUserCurrency(uint16_t view, int64_t amount)
{
    Seat* s = seat(view);
    if (!s)
        return;
    const Amount shown = amountText(amount, view == 1);
    // The others get one string, so 25000 reads 2.5万; the own seat keeps text and unit apart and
    // shows the unit as a picture.
    if (view != 1) {
        setWidgetText(s->score, shown.text + shown.unit);
        return;
    }
    setWidgetText(s->score, shown.text);
    if (auto suffix = std::dynamic_pointer_cast<engine::ImageView>(s->suffix)) {
        suffix->setVisible(!shown.unitPicture.empty());
        if (!shown.unitPicture.empty())
            suffix->loadTexture(shown.unitPicture);
        // Placed after the new text is set, since the picture sits at the text's right end and
        // moves with its width.
        suffix->setPositionX(s->score ? s->score->getContentSize().width : 0);
    }
}

void PlayersLayer::setReady(uint16_t view, bool on)
{
    if (Seat* s = seat(view))
        show(s->ready, on);
    // Runs whichever view changed, though just the player's own readiness counts, because
    // playerFreeToSit reads it from GameData and not from the argument.
    updateSitPanel();
}

void PlayersLayer::setOffline(uint16_t view, bool on)
{
    Seat* s = seat(view);
    if (!s)
        return;
    show(s->off, on);
    // Coming back online does not restore the delegate mark; it takes another setDelegate for
    // that.
    if (on)
        show(s->delegate, false);
}

void PlayersLayer::setDelegate(uint16_t view, bool on)
{
    Seat* s = seat(view);
    if (s)
        show(s->delegate, on && !(s->off && s->off->isVisible()));
}

void PlayersLayer::updateUserFrame(uint16_t view, uint32_t frame)
{
    Seat* s = seat(view);
    if (!s)
        return;
    // The plain background comes on first and goes off only once a frame is attached, so each
    // early return below leaves the head with a background.
    show(s->headBg, true);
    if (s->avatar)
        s->avatar->removeAllChildren();
    const std::string* path = frame && _table && _table->ConfigMgr
                                  ? _table->ConfigMgr->getEquipCfg().headFrame(static_cast<int>(frame))
                                  : nullptr;
    if (!path || !s->avatar)
        return;
    auto look = engine::LayoutLoader::load(*path);
    if (!look)
        return;
    if (auto timeline = engine::LayoutLoader::loadTimeline(*path)) {
        look->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
    s->avatar->addChild(look);
    show(s->headBg, false);
}

void PlayersLayer::updateBankers()
{
    for (uint16_t view = 1; view <= 4; ++view)
        show(_seats[view - 1].banker, _data && view == _data->bankerViewId());
}

bool PlayersLayer::playerFreeToSit() const
{
    const auto& me = _data ? _data->myself() : nullptr;
    return me && !me->InReady() && !me->InPlay();
}

void PlayersLayer::updateSitPanel()
{
    show(_sitPanel, _cache && _cache->isFriendRoom() && playerFreeToSit());
}

void PlayersLayer::updateCurrencyIcons()
{
    const char* icon = coinRoom() ? ConstDef::TM_IMG_WEALTH : ConstDef::TM_IMG_SCORE;
    for (Seat& s : _seats)
        if (s.scoreIcon)
            s.scoreIcon->loadTexture(icon);
}

void PlayersLayer::onFixNoUser()
{
    if (!_data)
        return;
    // Fetched once for all the empty seats; without a host the text stays empty and the heads keep
    // their picture.
    const std::string face = host::hostExists() ? host::theAppDelegateBase().loadFace("", 0) : std::string();
    for (uint16_t view = 1; view <= 4; ++view) {
        if (hasUser(view))
            continue;
        Seat& s = _seats[view - 1];
        if (s.head && !face.empty())
            s.head->loadTexture(face);
        setName(view, text("DEFAULT_USER_NICKNAME"));
        // Both placeholders are below 10000, so they show as 3688 or 66 without a unit.
        updateUserCurrency(view, coinRoom() ? kPlaceholderWealth : kPlaceholderScore);
        show(s.ready, false);
        show(s.off, false);
        show(s.delegate, false);
        show(s.banker, view == _data->bankerViewId());
        show(s.panel, true);
    }
}

// The table menu's bottom buttons reach into the own row: the row closes up to the name.
void PlayersLayer::adjustUILayout()
{
    // Positions build on _nameBg, which does not move here, so running this on each entry gives
    // the same result.
    if (!_shared || !_shared->btmMenuEdgesOrdered() || !_nameBg)
        return;
    // Distance from a node's anchor to its right edge.
    auto rightHalf = [](const engine::Node& n) { return (1 - n.getAnchorPoint().x) * n.getContentSize().width; };
    float x = _nameBg->getPositionX() + rightHalf(*_nameBg);
    for (const engine::NodePtr& widget : {_goldBg, engine::NodePtr(_timesBg)}) {
        if (!widget)
            continue;
        // Leaves a gap of 10. With the name ending at 200 and centre-anchored widgets 80 and 60
        // wide, their centres land at 250 and 330; a missing widget takes no room. The right half
        // also serves for the left side, so the horizontal anchor has to be 0.5.
        x += 10 + rightHalf(*widget);
        widget->setPositionX(x);
        x += rightHalf(*widget);
    }
}

// --- bubbles ---

void PlayersLayer::hideLater(uint16_t view, const engine::NodePtr& bubble)
{
    const int tag = kBubbleHideTag + view;
    // Chat and emoticon of a view share one tag, so view 3 has 7103 for both. Stopping the old
    // action gives the new bubble its full 3 seconds instead of the rest of the previous one's.
    stopActionByTag(tag);
    // Held weakly, so a pending hide does not keep the bubble alive.
    std::weak_ptr<engine::Node> weak = bubble;
    auto hide = engine::Sequence::of(engine::DelayTime::create(kBubbleSeconds), engine::CallFunc::create([weak] {
        if (auto b = weak.lock())
            b->setVisible(false);
    }));
    hide->setTag(tag);
    runAction(hide);
}

void PlayersLayer::onUserChatMsg(const BusPayload::Chat& chat)
{
    Seat* s = seat(chat.view);
    if (!s || !s->chat)
        return;
    // Other players' words stay plain text.
    setWidgetText(s->chatText, chat.text);
    // Measured after the text is set: a text 120 wide gives a bubble 160 wide.
    const float width = s->chatText ? s->chatText->getContentSize().width : 0;
    s->chat->setContentSize({width + kBubblePadding, s->chat->getContentSize().height});
    s->chat->setVisible(true);
    // Hidden here because hideLater cancels the emoticon's own pending hide, which would otherwise
    // leave it up.
    show(s->baozi, false);
    hideLater(chat.view, s->chat);
}

void PlayersLayer::onUserBaoziMsg(const BusPayload::ViewValue& baozi)
{
    Seat* s = seat(baozi.view);
    // Numbers outside 1 to 16 are ignored before a file name is built from them.
    if (!s || baozi.value < kFirstEmoticon || baozi.value > kLastEmoticon)
        return;
    auto& frames = engine::SpriteFrameCache::instance();
    const std::string name = "TrelMoor/images/chat/" + std::to_string(baozi.value) + ".png";
    // The sheet is loaded on first need; the second test keeps a name missing from a loaded sheet
    // from loading it again with each message.
    if (!frames.getSpriteFrameByName(name) && !frames.isSpriteFramesWithFileLoaded(kChatSheet))
        frames.addSpriteFramesWithFile(kChatSheet);
    show(s->chat, false);
    show(s->baozi, true);
    if (s->baoziHolder) {
        s->baoziHolder->removeAllChildren();
        if (auto picture = engine::Sprite::createWithSpriteFrameName(name)) {
            picture->setName("emoticon");
            picture->setAnchorPoint({0.5f, 0});
            picture->setPosition(0, kEmoticonY);
            picture->setScale(kEmoticonScale);
            // Starts unseen at height 64, then drops and fades in within 0.1 seconds. The uneven x
            // and y scales squash and stretch it until it settles at 1.5, its starting scale, 0.89
            // seconds in.
            picture->setOpacity(0);
            picture->runAction(engine::Sequence::of(
                engine::Spawn::of(engine::MoveTo::create(0.1, {0, 0}), engine::FadeIn::create(0.1)),
                engine::ScaleTo::create(0.15, 1.8f, 1), engine::ScaleTo::create(0.2, 1.1f, 1.8f),
                engine::ScaleTo::create(0.14, 1.6f, 1.2f), engine::ScaleTo::create(0.17, 1.2f, 1.7f),
                engine::ScaleTo::create(0.13, 1.5f, 1.5f), engine::DelayTime::create(3),
                engine::FadeOut::create(0.1)));
            s->baoziHolder->addChild(picture);
        }
    }
    hideLater(baozi.view, s->baozi);
}

// --- taps ---

void PlayersLayer::onHeadClicked(uint16_t view)
{
    // Placeholder seats show a head too, but have no user to open an info layer for.
    if (!hasUser(view))
        return;
    postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::USER_INFO_UI, BusPayload::View{view}, 1});
}

void PlayersLayer::onClickEventSit(uint16_t view)
{
    // The seat may have been taken, or the player become ready, since the button was shown, so
    // both are tested again at the tap.
    if (!_data || hasUser(view) || (_data->myself() && _data->myself()->InReady()))
        return;
    const uint16_t chair = _data->chairOfView(view);
    _data->setSwapSit(true);
    _data->sender().SendSeateExchangeReq(chair, 0);
}

// --- the tool-purchase hint ---

void PlayersLayer::onEventShowGuideBuyTools()
{
    // At most one hint is up: a repeated event replaces it, since removal finds the overlay by
    // kHintTag.
    removeGuideBuyTools();
    const Seat& own = _seats[0];
    const Seat& left = _seats[3];
    if (!own.head || !left.head)
        return;
    const engine::Size window = engine::Director::instance().getWinSize();
    auto overlay = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, window.width, window.height);
    overlay->setName("guide_buytools");
    auto touch = engine::EventListenerTouch::create();
    // Unswallowed touches also reach what lies below, so the tap that closes the hint still acts
    // there.
    touch->setSwallowTouches(false);
    // Returning true claims the touch; without it onTouchEnded would not be called.
    touch->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    touch->onTouchEnded = [this](engine::Touch&, engine::Event&) { removeGuideBuyTools(); };
    engine::Director::instance().getEventDispatcher().addListener(touch, *overlay);

    // The heads lie inside seat panels, so their places go through world space into the layer's,
    // where the overlay is later added unmoved.
    const engine::Vec2 ownFace = convertToNodeSpace(own.head->getWorldPosition());
    const engine::Vec2 leftFace = convertToNodeSpace(left.head->getWorldPosition());
    if (auto label = makeGuideLabel()) {
        if (auto bubble = std::dynamic_pointer_cast<GuideLabel>(label)) {
            bubble->setCtx(text("GUIDE_BUYTOOS_TIP"));
            bubble->setArowVisible(false);
        }
        label->setName("GuideLabel");
        label->setColor({0, 0, 0});
        label->setPosition(ownFace + engine::Vec2{235, 27});
        overlay->addChild(label);
    }
    const engine::Size face = own.head->getContentSize();
    // Both frames take the own head's size plus 15 in width and height, so a face of 90 x 90 gets
    // a frame of 105 x 105.
    const engine::Size frameSize{face.width + kGuideFrameMargin, face.height + kGuideFrameMargin};
    for (const auto& [image, at] : {std::pair{"TrelMoor/images/guide/maincardsline.png", leftFace},
                                    std::pair{"TrelMoor/images/guide/addtioncardsline.png", ownFace}}) {
        auto frame = engine::Scale9Sprite::create(image);
        frame->setPreferredSize(frameSize);
        frame->setPosition(at);
        overlay->addChild(frame, 100);
    }
    for (const auto& [image, at] : {std::pair{"TrelMoor/images/guide/adversary_arow.png", ownFace + engine::Vec2{105, -10}},
                                    std::pair{"TrelMoor/images/guide/companion_arow.png", leftFace + engine::Vec2{105, 0}}}) {
        auto arrow = engine::Sprite::create(image);
        if (!arrow)
            continue;
        arrow->setScale(0.8f);
        arrow->setPosition(at);
        // 15 right and 15 back make a swing of 0.6 seconds with no net shift, so the arrow does
        // not drift as it repeats.
        arrow->runAction(engine::RepeatForever::create(
            engine::Sequence::of(engine::MoveBy::create(0.3, {15, 0}), engine::MoveBy::create(0.3, {-15, 0}))));
        overlay->addChild(arrow);
    }
    addChild(overlay, kHintZ, kHintTag);
}

void PlayersLayer::removeGuideBuyTools()
{
    // Does nothing when no hint is up, so the events, a tap and the show path may all call it.
    if (auto hint = getChildByTag(kHintTag))
        hint->removeFromParent();
}

} // namespace TrelMoor
