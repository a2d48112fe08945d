/*
 * Runs a scripted practice hand as a chain of numbered steps on a table built from the guide's own
 * layers. A step usually replaces the overlay on screen, then tells the cards layer what to deal,
 * show or clear. Control passes on in two ways: a tap on a full-screen mask calls the next step
 * directly, or a payload-free bus event reaches the method bindSteps() tied to it. Mask, hint and
 * result share one child tag, so putting one up first removes the one before. The script must be
 * loaded and the layers built before the first step, which already runs while the scene is being
 * created.
 */
#include "cardgame/views/GameGuide.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/LayerClass.h"
#include "cardgame/Print.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/guide/GuideEndCardUI.h"
#include "cardgame/views/guide/GuideFiger.h"
#include "cardgame/views/guide/GuideGameCardsLayer.h"
#include "cardgame/views/guide/GuideGameInfoLayer.h"
#include "cardgame/views/guide/GuideGamePlayAnim.h"
#include "cardgame/views/guide/GuideGameResult.h"
#include "cardgame/views/guide/GuideLabel.h"
#include "cardgame/views/guide/GuidePlayersLayer.h"
#include "cardgame/views/guide/GuideSetLayer.h"
#include "cardgame/views/guide/GuideSide.h"
#include "cardgame/views/guide/GuideTip.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/ui/Widget.h"
#include "engine/base/EventListener.h"
#include "engine/base/TextReplace.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/nodes/Sprite.h"
#include "engine/platform/Application.h"
#include "engine/platform/AudioEngine.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/AppDelegateBase.h"
#include "host/GameAppRuntime.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/RoomSession.h"

namespace TrelMoor {

namespace {

namespace E = GameEvents;
constexpr const char* kEnterLayer = "TrelMoor.views.GameEnterLayer";
constexpr const char* kMainFrame = "TrelMoor/images/guide/maincardsline.png";
constexpr const char* kPlainFrame = "TrelMoor/images/guide/addtioncardsline.png";
constexpr const char* kMainCaption = "TrelMoor/images/guide/maincards.png";
constexpr const char* kPlainCaption = "TrelMoor/images/guide/addtioncards.png";
// Above the layers of addUI(), which go up to 16, and above the hint that Guide4() places at 100.
constexpr int kMaskZ = 999;

engine::Vec2 centre() { return guide::screenCentre(); }

std::string appVersion()
{
    return host::hostExists() ? host::theAppDelegateBase().getVersion() : std::string();
}

} // namespace

GameGuide::GameGuide(Key, Loader& loader)
    : WindowBase("GameGuide")
    , m_loader(loader)
{
}

std::shared_ptr<GameGuide> GameGuide::create(Loader& loader) { return make<GameGuide>(loader); }

SceneClass GameGuide::sceneClass(Loader& loader)
{
    // The scene is built only when the function is called. It holds the loader by reference, so
    // the loader must outlive the returned class.
    return SceneClass{[&loader] { return engine::ScenePtr(create(loader)); }};
}

// The version's last character picks the text key: "1.0.3" gives TRELMOOR, "1.0.4" gives MORVEL.
// An empty version, as appVersion() returns without a host, also gives MORVEL; the empty test must
// come first because back() needs a character.
std::string GameGuide::gameName(Loader& loader, const std::string& version)
{
    return guide::tableText(loader, !version.empty() && version.back() == '3' ? "TRELMOOR" : "MORVEL");
}

// --- life ---

void GameGuide::onCreate()
{
    // The scene itself takes no touches and no back key: its overlays and the table do.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    m_data = m_loader.require<GameData>(ModuleName::GameData);
    if (m_data)
        m_data->create();
    _roomSession = host::hostExists() ? host::theGameAppRuntime().GetRoomSession() : nullptr;
    // Fetched before addUI(), whose last call, Guide1(), already takes its tip from the script.
    // Without a script the steps still run, with empty texts.
    m_script = guide::script(m_loader);
    if (m_script)
        m_script->reset();
    addUI();
    resetAudio();
}

void GameGuide::onEnter()
{
    WindowBase::onEnter();
    // A scene can be entered more than once. The flag keeps a later entry from starting the data
    // again, reporting a second quest begin and binding every step twice, which would run each
    // step two times per event.
    if (m_begun)
        return;
    m_begun = true;
    if (m_data) {
        m_data->init();
        m_data->sender().SendQuestGamingBegin();
    }
    bindSteps();
    listen(E::E_EVENT_UPDATE_QUEST_PROGRESS, [this](const BusPayload::QuestProgress& p) { onCompleteTask(p); });
    // The session's event id is looked up by name; without a session or a known id nothing is
    // bound. The host's positional arguments, quest id then status, are posted again as a bus
    // event, so onCompleteTask() has a single source to listen to.
    if (auto id = _roomSession ? _roomSession->EventType().id("EVENT_UPDATE_QUEST_PROGRESS") : std::nullopt)
        listen(*_roomSession, *id, [](const host::HostArgs& args) {
            postEvent(E::E_EVENT_UPDATE_QUEST_PROGRESS, BusPayload::QuestProgress{args.i(0), args.i(1)});
        });
}

void GameGuide::onExit()
{
    // The hook goes with the scene, so a later return to the foreground reaches nothing here.
    if (m_foreground) {
        engine::Application::instance().setWillEnterForegroundCallback({});
        m_foreground.reset();
    }
    engine::AudioEngine::instance().stopBackgroundMusic();
    WindowBase::onExit();
}

void GameGuide::addUI()
{
    // The background layer is optional: if the module is unknown, has no create function or
    // returns nothing, the guide goes on without it.
    if (m_loader.isKnown(kEnterLayer))
        if (auto kind = m_loader.require<LayerClass>(kEnterLayer); kind && kind->create)
            if (auto enter = kind->create(m_loader, {}))
                addChild(enter, 0);
    _infoLayer = GuideGameInfoLayer::create();
    addChild(_infoLayer, 0);
    _playersLayer = GuidePlayersLayer::create(m_loader);
    addChild(_playersLayer, 11);
    _cardsLayer = GuideGameCardsLayer::create(m_loader);
    addChild(_cardsLayer, 0);
    _menuLayer = GuideSetLayer::create(m_loader);
    addChild(_menuLayer, 16);
    _animLayer = GuideGamePlayAnim::create(m_loader);
    addChild(_animLayer, 15);
    // Must stay last: the first step asks the players layer for its head positions and covers the
    // finished table with a mask.
    Guide1();
}

void GameGuide::resetAudio()
{
    auto sounds = m_loader.require<GameSoundMgr>(ModuleName::GameSoundMgr);
    if (!sounds)
        return;
    // A token with no meaning in its value. The callback holds it weakly, so once onExit() drops
    // it the callback returns without playing anything.
    m_foreground = std::make_shared<int>(0);
    std::weak_ptr<int> alive = m_foreground;
    Loader* loader = &m_loader;
    engine::Application::instance().setWillEnterForegroundCallback([alive, loader, sounds] {
        if (alive.expired())
            return;
        // Looked up on each return to the foreground, so the music follows the flag as it is then:
        // BGM2 when set, BGM1 when clear or when there is no manager.
        auto manager = loader->require<GameManager>(ModuleName::GameManager);
        const bool tense = manager && manager->_isChangeBGM;
        engine::AudioEngine::instance().playBackgroundMusic(
            sounds->getSoundPath(tense ? GameSoundMgr::Music::BGM2 : GameSoundMgr::Music::BGM1), true);
    });
    engine::AudioEngine::instance().playBackgroundMusic(sounds->getSoundPath(GameSoundMgr::Music::BGM1), true);
}

// Steps 1, 2, 4, 6, 7 and 9 have no event that starts them: addUI() starts the first and mask taps
// the others. The events numbered 2, 4 and 7 only carry on a step already begun.
void GameGuide::bindSteps()
{
    const std::pair<BusEvent<void>, void (GameGuide::*)()> steps[] = {
        {E::E_EVENT_GUIDE_2, &GameGuide::onEventGuide2},   {E::E_EVENT_GUIDE_3, &GameGuide::Guide3},
        {E::E_EVENT_GUIDE_3_0, &GameGuide::onEventGuide30}, {E::E_EVENT_GUIDE_4, &GameGuide::onEventGuide4},
        {E::E_EVENT_GUIDE_5, &GameGuide::Guide5},          {E::E_EVENT_GUIDE_7, &GameGuide::onEventGuide7},
        {E::E_EVENT_GUIDE_7_0, &GameGuide::onSelect},      {E::E_EVENT_GUIDE_9_0, &GameGuide::onSelect},
        {E::E_EVENT_GUIDE_10_0, &GameGuide::onSelect},     {E::E_EVENT_GUIDE_12_0, &GameGuide::onSelect},
        {E::E_EVENT_GUIDE_14_0, &GameGuide::onSelect},     {E::E_EVENT_GUIDE_15_0, &GameGuide::onSelect},
        {E::E_EVENT_GUIDE_8, &GameGuide::Guide8},          {E::E_EVENT_GUIDE_10, &GameGuide::Guide10},
        {E::E_EVENT_GUIDE_11, &GameGuide::Guide11},        {E::E_EVENT_GUIDE_12, &GameGuide::Guide12},
        {E::E_EVENT_GUIDE_13, &GameGuide::Guide13},        {E::E_EVENT_GUIDE_14, &GameGuide::Guide14},
        {E::E_EVENT_GUIDE_15, &GameGuide::Guide15},        {E::E_EVENT_GUIDE_16, &GameGuide::Guide16},
        {E::E_EVENT_GUIDE_END, &GameGuide::GuideEnd},
    };
    // The method pointer is copied into the listener because the table is gone when this function
    // returns.
    for (const auto& [event, method] : steps)
        listen(event, [this, method = method] { (this->*method)(); });
}

// Records and logs the name only; it does not check that the step follows the one before.
void GameGuide::enterStep(std::string name)
{
    m_step = std::move(name);
    print("GameGuide: step " + m_step);
}

// --- overlays ---

GameGuide::Overlay GameGuide::overlay() const
{
    auto node = overlayNode();
    if (!node)
        return Overlay::None;
    // Kinds are told apart by type, as all share the tag. The result is tested first; whatever is
    // neither a result nor a colour layer counts as a hint, which is the plain layer showHint()
    // adds.
    if (std::dynamic_pointer_cast<GuideGameResult>(node))
        return Overlay::Result;
    return std::dynamic_pointer_cast<engine::LayerColor>(node) ? Overlay::Mask : Overlay::Hint;
}

void GameGuide::removeOverlay()
{
    // Loops until no child has the tag, so even two overlays would both go.
    while (auto node = getChildByTag(TAG_MASK_LAYER))
        node->removeFromParent();
}

// Returns the new mask, black at alpha 128 of 255 and so about half dark, for the caller to add
// tips to. The tap does not remove the mask; onTap has to do that or put up another overlay.
engine::NodePtr GameGuide::showMask(std::function<void()> onTap)
{
    removeOverlay();
    auto mask = engine::LayerColor::create({0, 0, 0, 128});
    addChild(mask, kMaskZ, TAG_MASK_LAYER);
    // The whole screen takes the touch as one widget, under the mask's tips, so that nothing
    // beneath is reached.
    auto touch = engine::Widget::create();
    touch->setName("mask_touch");
    touch->setAnchorPoint({0, 0});
    touch->setContentSize(engine::Director::instance().getVisibleSize());
    touch->setTouchEnabled(true);
    touch->setSwallowTouches(true);
    touch->addTouchEventListener([this, tapped = false, onTap = std::move(onTap)](engine::Widget&,
                                                                                 engine::Widget::TouchEventType type) mutable {
        // One tap per mask (the mask still swallows the rest); the action may replace this very
        // mask, so it runs once the dispatch is done with us.
        if (type != engine::Widget::TouchEventType::Ended || tapped)
            return;
        tapped = true;
        // Run on the scene and not on the mask, so that removing the mask does not cancel the
        // pending action.
        runAction(engine::CallFunc::create(onTap));
    });
    mask->addChild(touch, -1);
    return mask;
}

// The shift is added to the y of the screen centre. Only with withName is "%s" in the text
// replaced by the game's name; otherwise the text is shown as it stands.
void GameGuide::showTip(const engine::NodePtr& mask, const std::string& key, float shift, bool withName)
{
    auto tip = GuideTip::create();
    GuideTipText text = m_script ? m_script->guide(key) : GuideTipText{};
    if (withName)
        engine::replaceAll(text.ctx, "%s", gameName(m_loader, appVersion()));
    tip->setUI(text.title, text.ctx);
    tip->setPosition(centre().x, centre().y + shift);
    mask->addChild(tip);
}

// Unlike showMask() it adds no touch widget of its own. Without a target the finger stands at the
// screen centre, and with an empty key there is no label. The tags on label and finger let later
// events find and change them.
engine::NodePtr GameGuide::showHint(const std::string& tipKey, std::optional<engine::Vec2> target, int z)
{
    removeOverlay();
    auto layer = engine::Layer::create();
    addChild(layer, z, TAG_MASK_LAYER);
    const engine::Vec2 at = target.value_or(centre());
    if (!tipKey.empty()) {
        auto label = GuideLabel::create();
        label->setCtx(m_script ? m_script->tip(tipKey) : std::string());
        label->setPosition(at.x, at.y + kHintRise);
        layer->addChild(label, 1, kLabelTag);
    }
    auto finger = GuideFiger::create();
    finger->setPosition(at);
    layer->addChild(finger, 2, kFingerTag);
    return layer;
}

// --- the steps ---

void GameGuide::Guide1()
{
    enterStep("1");
    auto mask = showMask([this] { Guide2(); });
    showTip(mask, "guide1", -120, true);
    // The positions are indexed by the view number itself, so the list must reach index 4. View 1
    // gets no side sign.
    const auto heads = _playersLayer->getHeaderPos();
    for (int view = 2; view <= 4; ++view) {
        auto side = GuideSide::create();
        side->setUI(view);
        side->setPosition(heads[static_cast<size_t>(view)]);
        mask->addChild(side);
    }
}

void GameGuide::Guide2()
{
    enterStep("2");
    removeOverlay();
    _cardsLayer->dispatchCardStep1();
}

void GameGuide::onEventGuide2() { showHint("tip2", _cardsLayer->getJiaoZhuPos()); }

void GameGuide::Guide3()
{
    enterStep("3");
    removeOverlay();
    _cardsLayer->dispatchCardStep2();
}

void GameGuide::onEventGuide30()
{
    enterStep("3_0");
    auto mask = showMask([this] { Guide4(); });
    showTip(mask, "guide3", -120);
    _cardsLayer->setHideCards();
    _cardsLayer->hideCallCards();
}

void GameGuide::Guide4()
{
    enterStep("4");
    // The empty key leaves the finger without a label, and z 100 lifts it above all layers of
    // addUI().
    showHint("", _cardsLayer->getHideCardPos(), 100);
    _cardsLayer->toHideCards();
}

void GameGuide::onEventGuide4()
{
    // Moves the finger only if the overlay present has one; with no overlay, or one without a
    // finger, the event changes nothing.
    if (auto layer = overlayNode())
        if (auto finger = layer->getChildByTag(kFingerTag))
            finger->setPosition(_cardsLayer->getHideCardPos1());
}

void GameGuide::Guide5()
{
    enterStep("5");
    auto mask = showMask([this] { Guide6(); });
    showTip(mask, "guide5", 0, true);
    const auto mid = _cardsLayer->getMidPos();
    const float h = mid.height + 12;
    // With left 100, middle 700 and right 1000 the widths are 600 and 300 + 6 = 306. The frames,
    // placed by their centres, then stand at 400 and 853 and meet at 700.
    const float mainWidth = mid.middle.x - mid.left.x;
    const float plainWidth = mid.right.x - mid.middle.x + 6;
    auto frame = [&](const char* image, float width, float x) {
        auto s9 = engine::Scale9Sprite::create(image);
        s9->setContentSize({width, h});
        s9->setPosition(x, mid.height);
        // Additive blending adds the image's light to the cards beneath, so its black parts do not
        // cover them.
        s9->setBlendFunc(engine::BlendFunc::additive());
        mask->addChild(s9);
    };
    frame(kMainFrame, mainWidth, mid.left.x + mainWidth / 2);
    frame(kPlainFrame, plainWidth, mid.middle.x + plainWidth / 2);
    // 18 above the frames' upper edge, which lies h / 2 over their centre.
    const float captionY = mid.height + h / 2 + 18;
    // Each caption stands 66 inside an outer end of the framed row: with the numbers above at 166
    // and at 100 + 906 - 66 = 940.
    for (const auto& [image, x] : {std::pair{kMainCaption, 66.0f}, std::pair{kPlainCaption, mainWidth + plainWidth - 66}}) {
        auto caption = engine::Sprite::create(image);
        caption->setPosition(mid.left.x + x, captionY);
        mask->addChild(caption);
    }
}

void GameGuide::Guide6()
{
    enterStep("6");
    auto mask = showMask([this] { Guide7(); });
    showTip(mask, "guide6", 90);
    // The script moves to the next round before the cards layer is told to show cards;
    // onEventGuide7() keeps the same order.
    if (m_script)
        m_script->nextRound();
    _cardsLayer->showOutCards();
}

// Shared by the steps where the player has to play: it points at the cards, and onSelect() later
// moves the finger on to the button.
void GameGuide::playHint(const std::string& tipKey)
{
    showHint(tipKey, _cardsLayer->getCardPos());
    _cardsLayer->showUseableCards();
}

void GameGuide::Guide7()
{
    enterStep("7");
    playHint("tip7");
}

// Six events lead here. Anything but a hint is left alone, so a late event cannot disturb a mask
// or the result. A repeated event finds no label and puts the finger where it already is.
void GameGuide::onSelect()
{
    if (overlay() != Overlay::Hint)
        return;
    auto layer = overlayNode();
    if (auto label = layer->getChildByTag(kLabelTag))
        label->removeFromParent();
    if (auto finger = layer->getChildByTag(kFingerTag))
        finger->setPosition(_cardsLayer->getBtnOutPos());
}

void GameGuide::onEventGuide7()
{
    removeOverlay();
    if (m_script)
        m_script->nextRound();
    _cardsLayer->turnToNextOutcard();
}

void GameGuide::Guide8()
{
    enterStep("8");
    auto mask = showMask([this] {
        // Clears before showing, so that the newly shown cards are not cleared with the former
        // ones. Guide9() then replaces the mask.
        _cardsLayer->clearOutCards();
        _cardsLayer->showOutCards();
        Guide9();
    });
    showTip(mask, "guide8", -180);
    _cardsLayer->showLastOutCards();
}

void GameGuide::Guide9()
{
    enterStep("9");
    playHint("tip9");
}

void GameGuide::Guide10()
{
    enterStep("10");
    // This step starts from an event, so it shows the cards itself; for Guide9() the tap in
    // Guide8() has done so.
    _cardsLayer->showOutCards();
    playHint("tip10");
}

void GameGuide::Guide11()
{
    enterStep("11");
    auto mask = showMask([this] {
        _cardsLayer->clearOutCards();
        onGuide11();
    });
    showTip(mask, "guide11", -180);
    _cardsLayer->showLastOutCards();
}

void GameGuide::onGuide11()
{
    // The tapped mask is still there and would go on swallowing touches. With no overlay left, the
    // guide waits for the event of step 12.
    removeOverlay();
    _cardsLayer->showOutClock(true);
}

void GameGuide::Guide12()
{
    enterStep("12");
    playHint("tip12");
}

void GameGuide::Guide13()
{
    enterStep("13");
    removeOverlay();
    _cardsLayer->showOutClock(true);
}

void GameGuide::Guide14()
{
    enterStep("14");
    playHint("tip14");
}

void GameGuide::Guide15()
{
    enterStep("15");
    _cardsLayer->showOutCards();
    playHint("tip15");
}

void GameGuide::Guide16()
{
    enterStep("16");
    auto mask = showMask([this] { showHideCards(); });
    showTip(mask, "guide16", -180);
    // Closes the quest report begun in onEnter(). The flag is set before sending, so the end is
    // sent once even if the step runs again.
    if (!m_ended && m_data) {
        m_ended = true;
        m_data->sender().SendQuestGamingEnd();
    }
}

void GameGuide::showHideCards()
{
    enterStep("bottom");
    // The empty action means a tap does not shorten the wait, while the mask still keeps touches
    // from the table.
    auto mask = showMask([] {});
    auto panel = GuideEndCardUI::create(m_loader);
    panel->setPosition(centre());
    mask->addChild(panel);
    panel->resetUI();
    // This action belongs to the mask: if another overlay replaces it before the delay is over,
    // showResult() is not called from here.
    mask->runAction(engine::Sequence::of(engine::DelayTime::create(kResultDelay),
                                         engine::CallFunc::create([this] { showResult(); })));
}

void GameGuide::showResult()
{
    enterStep("result");
    removeOverlay();
    // Carries the overlay tag too, so overlay() reports Result and onSelect() leaves it alone.
    addChild(GuideGameResult::create(m_loader), kMaskZ, TAG_MASK_LAYER);
    _cardsLayer->clearOutCards();
}

void GameGuide::GuideEnd()
{
    enterStep("END");
    // Set whether or not GameCore can be loaded.
    hall::theHallDataMgr().extra.bNoviceBootFinish = true;
    if (auto core = m_loader.require<GameCore>(ModuleName::GameCore))
        core->deletIntance();
}

void GameGuide::onCompleteTask(const BusPayload::QuestProgress& progress)
{
    // Other quests, and a status equal to QUEST_STATUS_ACCEPT or below, leave the flag as it is;
    // it is never cleared here.
    if (progress.questId == kNoviceQuest && progress.status > host::QuestDefine::QUEST_STATUS_ACCEPT)
        hall::theHallDataMgr().extra.bNoviceBootRewarded = true;
}

} // namespace TrelMoor
