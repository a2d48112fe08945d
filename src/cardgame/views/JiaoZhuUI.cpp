/*
 * Turns the player's hand and the standing trump call into enabled or disabled call buttons, and
 * button presses into messages. onCreate binds the buttons and subscribes to table events; a
 * call-card change then runs freshUI, which resets the buttons, enables the calls that beat the
 * standing one and finally takes back what the scene and the GameManager flags forbid. Presses
 * choose their message by the current scene and set flags that the next freshUI reads. Later steps
 * in freshUI override earlier ones, so their order matters.
 */
#include "cardgame/views/JiaoZhuUI.h"

#include "cardgame/Print.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/base/Director.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <array>
#include <string>

namespace TrelMoor {

namespace GS = GameShare;

namespace {

// A position here is also the call colour that onCallPress sends and, for 1 to 4, the high nibble
// of that suit's cards; reordering the names would make buttons call another colour.
constexpr std::array<const char*, JiaoZhuUI::kButtons> kFaces = {"btn_cancel", "btn_fang", "btn_mei", "btn_hong",
                                                                 "btn_hei",    "btn_ntb",  "btn_ntr", "btn_giveup"};
// Both jokers have 5 in the high nibble, so card >> 4 can't tell them apart and freshUI compares
// the whole byte.
constexpr uint8_t kSmallJoker = 0x5E;
constexpr uint8_t kBigJoker = 0x5F;

// A null node or another widget type fails both casts and is left alone, so callers pass a lookup
// result unchecked.
void setText(engine::Node* node, const std::string& text)
{
    if (auto t = dynamic_cast<engine::Text*>(node))
        t->setString(text);
    else if (auto a = dynamic_cast<engine::TextAtlas*>(node))
        a->setString(text);
}

} // namespace

// Neither pointer is checked for null later, so both have to be set.
std::shared_ptr<JiaoZhuUI> JiaoZhuUI::create(bool dealing, std::shared_ptr<GameData> data,
                                             std::shared_ptr<GameManager> manager)
{
    return make<JiaoZhuUI>(dealing, std::move(data), std::move(manager));
}

JiaoZhuUI::JiaoZhuUI(Key, bool dealing, std::shared_ptr<GameData> data, std::shared_ptr<GameManager> manager)
    : WindowBase("JiaoZhuUI")
    , _data(std::move(data))
    , _manager(std::move(manager))
    , _dealing(dealing)
{
}

void JiaoZhuUI::onCreate()
{
    // Only its buttons take touches; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    // The panel's origin is where the card table places it; the layout is centred on it.
    const auto size = engine::Director::instance().getVisibleSize();
    // A visible size of 1280 x 720 puts the root at (-640, -360), which brings the middle of the
    // screen-sized layout onto the panel's origin.
    _rootNode->setPosition(-size.width / 2, -size.height / 2);

    for (int k = 0; k < kButtons; ++k) {
        // The raw pointers borrow widgets that the layout tree owns. A missing one stays null, and
        // setButton and showButton skip it.
        _faces[k] = find<engine::Widget>(kFaces[k]).get();
        _areas[k] = k == kCancel ? _faces[k] : find<engine::Widget>(std::string(kFaces[k]) + "_bg").get();
        if (!_faces[k] || !_areas[k])
            continue;
        _areas[k]->setTouchEnabled(true);
        _areas[k]->addClickEventListener([this, k](engine::Widget&) {
            if (k == kCancel)
                onCancelPress();
            else if (k == kGiveUp)
                onGiveUpPress();
            else
                onCallPress(k);
        });
    }
    for (const char* name : {"label_fang", "label_mei", "label_hong", "label_hei", "img_callcard", "img_chaodi",
                             "bankcontinueImg", "level_num", "bankcontinue_wait"})
        find(name); // logs a missing one

    // These start hidden: freshUI picks between the first two, onFreshTip shows the third and
    // onWaitMainColor the fourth.
    if (auto n = widget("img_callcard"))
        n->setVisible(false);
    if (auto n = widget("img_chaodi"))
        n->setVisible(false);
    if (auto n = widget("bankcontinueImg"))
        n->setVisible(false);
    if (auto n = widget("bankcontinue_wait"))
        n->setVisible(false);
    // Give up stays disabled until a freshUI, where setCallCardState enables it and the later
    // checks may disable it again.
    setButton(kGiveUp, false);
    if (_dealing)
        onFreshTip();
    else
        onWaitMainColor();

    listen(GameEvents::E_EVENT_CALLCARD_CHANGE, [this](const BusPayload::Cards& cards) { freshUI(cards); });
    listen(GameEvents::E_EVENT_CAN_GIVEUP, [this] {
        // freshUI reads this flag in the SENDCARDS scene, so the give-up button itself follows on
        // the next refresh.
        _manager->_canGiveUp = true;
        onWaitMainColor();
    });
    listen(GameEvents::E_EVENT_HAVEN_CALLCARD, [this] { onWaitMainColor(); });
}

// Looks the name up afresh on each call. The result may be null, as it is before the layout is
// loaded, so callers check it.
engine::Node* JiaoZhuUI::widget(const char* name) const
{
    return _rootNode ? _rootNode->findDescendantByName(name).get() : nullptr;
}

engine::Widget* JiaoZhuUI::face(int k) const { return k >= 0 && k < kButtons ? _faces[k] : nullptr; }

engine::Widget* JiaoZhuUI::touchArea(int k) const { return k >= 0 && k < kButtons ? _areas[k] : nullptr; }

// A missing face or an index outside 0-7 counts as disabled.
bool JiaoZhuUI::isButtonEnabled(int k) const
{
    auto f = face(k);
    return f && f->isEnabled();
}

bool JiaoZhuUI::isButtonShown(int k) const
{
    auto f = face(k);
    return f && f->isVisible();
}

// Face and touch area change together, so a dimmed face can't sit over an area that still takes
// presses. For cancel both are the same widget and the second pass just repeats the first.
void JiaoZhuUI::setButton(int k, bool enabled)
{
    for (auto w : {face(k), touchArea(k)})
        if (w) {
            w->setEnabled(enabled);
            w->setBright(enabled);
        }
}

void JiaoZhuUI::showButton(int k, bool shown)
{
    for (auto w : {face(k), touchArea(k)})
        if (w)
            w->setVisible(shown);
}

void JiaoZhuUI::setLabel(const char* name, int count) { setText(widget(name), std::to_string(count)); }

int JiaoZhuUI::scene() const
{
    return _data->gameScene();
}

// Gives freshUI a known start: cancel and give up on, the six colours as asked. Visibility of
// single buttons is not reset here.
void JiaoZhuUI::setCallCardState(bool visible, bool enabled)
{
    setButton(kCancel, true);
    for (int k = 1; k <= 6; ++k)
        setButton(k, enabled);
    setButton(kGiveUp, true);
    setVisible(visible);
}

void JiaoZhuUI::freshUI(const Cards& cards)
{
    if (!_data->isAtTable() || !_data->logic())
        return;
    setCallCardState(true, false);

    const GameLogic& rules = *_data->logic();
    const int level = rules.GetMainValue();
    // A level card counts in both arrays. At level 2, card 0x32 has suit 3 and rank 2, so all[3]
    // and callable[3] both go up, while 0x37 raises all[3] alone.
    std::array<int, 7> all{};      // by suit 1-4
    std::array<int, 7> callable{}; // by call colour 1-6
    for (uint8_t card : cards) {
        const int suit = card >> 4;
        const int rank = card & 0x0F;
        if (card == kSmallJoker)
            ++callable[GS::CALL_CARD_COLOR_BJOKER];
        else if (card == kBigJoker)
            ++callable[GS::CALL_CARD_COLOR_RJOKER];
        else if (suit >= 1 && suit <= 4) {
            ++all[suit];
            if (rank == level)
                ++callable[suit];
        }
    }

    // The suit sits in the high nibble: a trump colour of 0x30 gives 3.
    int called = rules.GetMainColor() / 16;
    const auto& callCards = _data->callCards();
    const int n = static_cast<int>(callCards.size());
    // With three packs (and on king-call tables) a call sets no trump colour: the standing call's
    // last card says what was called (a king call ends in its level cards).
    if (n > 0 && called == 0)
        called = callCards.back() >> 4;
    // The shift yields the same number for either joker, so the call's first card tells big from
    // small.
    if (n > 0 && called == GS::CALL_CARD_COLOR_BJOKER)
        called = callCards.front() == kBigJoker ? GS::CALL_CARD_COLOR_RJOKER : GS::CALL_CARD_COLOR_BJOKER;

    // Done before the return below, so a player who has pressed a call can't give up even when big
    // jokers stand.
    if (_manager->_isCallJiaoZhu)
        setButton(kGiveUp, false);
    // Big jokers called: nothing can over-call.
    if (called == GS::CALL_CARD_COLOR_RJOKER)
        return;

    const int now = scene();
    const bool regrab = now == GS::GAME_SCENE_CHAODI;
    // When the standing call is view 1's, it can only be strengthened in its own colour with more
    // cards: one card called and two held enables the button, two called and two held doesn't.
    if (_data->callCardViewId() == 1) {
        if (called >= 1 && called <= 6 && n < callable[called])
            setButton(called, true);
    } else {
        // A joker call takes two equal jokers. Offering one joker button hides the other; with
        // neither pair both keep the visibility they had.
        if (callable[GS::CALL_CARD_COLOR_BJOKER] >= 2) {
            setButton(GS::CALL_CARD_COLOR_BJOKER, true);
            showButton(GS::CALL_CARD_COLOR_BJOKER, true);
            showButton(GS::CALL_CARD_COLOR_RJOKER, false);
        } else if (callable[GS::CALL_CARD_COLOR_RJOKER] >= 2) {
            setButton(GS::CALL_CARD_COLOR_RJOKER, true);
            showButton(GS::CALL_CARD_COLOR_RJOKER, true);
            showButton(GS::CALL_CARD_COLOR_BJOKER, false);
        }
        for (int s = 1; s <= 4; ++s) {
            // More cards beat fewer. In a re-grab a pair also beats a lower colour: against a
            // called pair of colour 2, a pair of 3 is enabled and a pair of 1 is not.
            const bool stronger = n < callable[s] || (regrab && callable[s] == 2 && called < s);
            if (stronger)
                setButton(s, true);
        }
    }

    showButton(kCancel, regrab);
    // The labels count the suit's cards without its level cards: nine held with two of them level
    // cards shows 7.
    setLabel("label_hei", all[4] - callable[4]);
    setLabel("label_hong", all[3] - callable[3]);
    setLabel("label_mei", all[2] - callable[2]);
    setLabel("label_fang", all[1] - callable[1]);
    if (auto n1 = widget("img_chaodi"))
        n1->setVisible(regrab);
    if (auto n2 = widget("img_callcard"))
        n2->setVisible(!regrab);

    if (regrab)
        setButton(kGiveUp, false);
    if (now == GS::GAME_SCENE_SENDCARDS && !_manager->_canGiveUp)
        setButton(kGiveUp, false);
    // Giving up blocks calls for the rest of the calling, but a re-grab is still open to that
    // player. This comes last so that it overrides the buttons enabled above.
    if (_manager->_isGiveUp && !regrab)
        for (int k = 1; k <= kGiveUp; ++k)
            setButton(k, false);
}

void JiaoZhuUI::onFreshTip()
{
    if (auto image = dynamic_cast<engine::ImageView*>(widget("bankcontinueImg"))) {
        // An unset bankContinue picks the change tip, as false does.
        image->loadTexture(_data->bankContinue().value_or(false) ? kBankContinueTip : kBankChangeTip);
        image->setVisible(true);
    }
    const int level = _data->logic() ? _data->logic()->GetMainValue() : 0;
    setText(widget("level_num"), utility::makeLevelStr(level, _data->isContinueMode()));
    if (auto wait = widget("bankcontinue_wait"))
        wait->setVisible(false);
}

// The counterpart of onFreshTip: the two swap which of the tip image and the waiting mark is
// shown.
void JiaoZhuUI::onWaitMainColor()
{
    if (auto image = widget("bankcontinueImg"))
        image->setVisible(false);
    if (auto wait = widget("bankcontinue_wait"))
        wait->setVisible(true);
}

void JiaoZhuUI::onCallPress(int colour)
{
    engine::AudioEngine::instance().playEffect(std::string(GameSoundMgr::Base) + "effect/" +
                                               std::string(GameSoundMgr::Effect::CLICK));
    // The same button serves both phases, so the scene decides whether the colour goes out as a
    // call or as a re-grab.
    const int now = scene();
    if (now == GS::GAME_SCENE_SENDCARDS || now == GS::GAME_SCENE_FANZHU)
        _data->sender().SendCallCard(static_cast<uint8_t>(colour));
    else if (_data->isChaoDiMode() && now == GS::GAME_SCENE_CHAODI)
        _data->sender().SendChaoDi(static_cast<uint8_t>(colour));
    _manager->_isCallJiaoZhu = true;
}

void JiaoZhuUI::onGiveUpPress()
{
    const int now = scene();
    if (now != GS::GAME_SCENE_SENDCARDS && now != GS::GAME_SCENE_FANZHU)
        return;
    // Set before the event is posted, so its listeners already find the flag. The empty pack
    // stands for no call.
    _manager->_isGiveUp = true;
    _data->sender().SendCallCardPack({});
    postEvent(GameEvents::E_EVENT_BU_JIAOZHU);
}

void JiaoZhuUI::onCancelPress()
{
    // In a re-grab, passing must be answered with an empty pack and the panel stays; in other
    // scenes cancel just removes it.
    if (scene() == GS::GAME_SCENE_CHAODI) {
        _data->sender().SendChaoDiPack({});
        return;
    }
    removeFromParent();
}

} // namespace TrelMoor
