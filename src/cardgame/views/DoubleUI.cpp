/*
 * Lets the player decline, double or super double, and sends the choice through the game data's
 * sender. On creation the player's wealth and count of super double cards decide which buttons
 * work, and two flags carry the special cases onward: one declines automatically once the panel is
 * entered, the other makes the first super double press buy a card. In that case the double itself
 * is sent only when the purchase event reports success.
 */
#include "cardgame/views/DoubleUI.h"

#include "cardgame/Print.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Widget.h"
#include "host/AnalyticsMgr.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/ObjectMgr.h"
#include "host/RoomUser.h"
#include "host/UserItem.h"

#include <string>

namespace TrelMoor {

namespace {

namespace E = GameEvents;

// The width of the badge and the x position of its number, which is half the width in each size.
struct CountBadge {
    float width;
    float numberX;
};

// The count badge widens with the digits.
CountBadge countBadge(uint32_t count)
{
    if (count < 10)
        return {42, 21};
    if (count < 100)
        return {48, 24};
    if (count < 1000)
        return {60, 30};
    return {80, 40};
}

} // namespace

std::shared_ptr<DoubleUI> DoubleUI::create(std::shared_ptr<GameData> data)
{
    return make<DoubleUI>(std::move(data));
}

DoubleUI::DoubleUI(Key, std::shared_ptr<GameData> data) : WindowBase("DoubleUI"), _data(std::move(data)) {}

void DoubleUI::onCreate()
{
    // Only its buttons take touches; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    listen(E::E_EVENT_BUY_ITEM, [this](const BusPayload::Code& p) { onBuyItem(p.code); });
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    const auto size = engine::Director::instance().getVisibleSize();
    // Moves the layout left and down by half the visible size: 1280 by 720 gives (-640, -360).
    _rootNode->setPosition(-size.width / 2, -size.height / 2);
    const std::pair<const char*, void (DoubleUI::*)()> buttons[] = {
        {"btn_nodouble", &DoubleUI::onNoDouble}, {"btn_double", &DoubleUI::onDouble},
        {"btn_super_double", &DoubleUI::onSuperDouble}};
    for (auto [name, press] : buttons)
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([this, press = press](engine::Widget&) { (this->*press)(); });

    auto card = _data ? _data->getItemInfo(kSuperDoubleCard) : nullptr;
    const uint32_t count = card ? card->count : 0;
    // The price step hides the buy badge and the button rule may show it again, so the rule has to
    // come after it.
    showPrice();
    showCount(count);
    applyButtonRule(count);
}

void DoubleUI::showPrice()
{
    if (auto badge = lookUpPath(_rootNode, "buyBg"))
        badge->setVisible(false);
    if (!host::hostExists())
        return;
    if (auto prototype = host::theObjectMgr().FindItemPrototype(kSuperDoubleCard))
        setWidgetText(lookUpPath(_rootNode, "payNum"), "." + std::to_string(prototype->price));
}

void DoubleUI::showCount(uint32_t count)
{
    auto badge = lookUpPath(_rootNode, "tool_num_bg");
    if (!badge)
        return;
    badge->setVisible(count != 0);
    if (count == 0)
        return;
    const auto look = countBadge(count);
    badge->setContentSize({look.width, 44});
    if (auto number = lookUpPath(badge, "num")) {
        setWidgetText(number, std::to_string(count));
        number->setPositionX(look.numberX);
    }
}

// With a minimum of 1000, a wealth of 800 and no card disables both doubles and declines on
// entering; 800 with a card leaves only super double. Without a card, 2000 allows only the plain
// double, while 2001 also allows super double by buying first. With a card and at least 1000, both
// stay enabled.
void DoubleUI::applyButtonRule(uint32_t count)
{
    const auto& me = _data ? _data->myself() : nullptr;
    const auto* table = _data ? _data->tableState() : nullptr;
    // A missing player or table counts as 0 here, so the rule still gives an answer without them.
    const int64_t wealth = me ? me->GetWealth() : 0;
    const int64_t least = table ? table->_minDoubleMoney : 0;
    bool canDouble = true;
    bool canSuper = true;
    if (wealth < least) {
        canDouble = false;
        canSuper = count > 0;
        _declineOnEnter = count == 0;
    } else if (count == 0) {
        canSuper = wealth > 2 * least;
        _buyFirst = canSuper;
        if (auto badge = lookUpPath(_rootNode, "buyBg"))
            badge->setVisible(_buyFirst);
    }
    if (auto button = find<engine::Widget>("btn_double"))
        button->setEnabled(canDouble);
    if (auto button = find<engine::Widget>("btn_super_double"))
        button->setEnabled(canSuper);
    // The answer is already settled, so the buttons are hidden and cannot be pressed before it
    // goes out.
    if (_declineOnEnter)
        for (const char* name : {"btn_nodouble", "btn_double", "btn_super_double"})
            if (auto button = find<engine::Widget>(name))
                button->setVisible(false);
}

// Answered on the next frame, once the card table has put the panel and its clock up, so that
// the no-double answer takes both away again.
void DoubleUI::onEnter()
{
    WindowBase::onEnter();
    if (!_declineOnEnter)
        return;
    // Cleared before the answer is scheduled, so entering again does not decline a second time.
    _declineOnEnter = false;
    runAction(engine::CallFunc::create([this] { onNoDouble(); }));
}

bool DoubleUI::inDoublingScene() const
{
    // False without game data, so callers that pass this check may use the data without testing it
    // again.
    return _data && _data->inGameScene(GameShare::GAME_SCENE_DOUBLE_TIMES);
}

void DoubleUI::onNoDouble()
{
    playVoice(GameSoundMgr::Voice::BUJIABEI);
    host::theAnalyticsMgr().LogEvent("undouble_btn_clicked", "game", 0);
    // Outside the doubling scene there is nothing to answer, so the panel just goes away. Inside
    // it, zero is sent and the event tells listeners of the refusal; this method does not remove
    // the panel itself.
    if (!inDoublingScene()) {
        removeFromParent();
        return;
    }
    _data->sender().sendDoubleTimes(0);
    postEvent(E::E_EVENT_BU_JIABEI);
}

void DoubleUI::onDouble()
{
    playVoice(GameSoundMgr::Voice::JIABEI);
    host::theAnalyticsMgr().LogEvent("double_btn_clicked", "game", 0);
    // The voice and the analytics event come with every press, but the choice is sent only in the
    // doubling scene.
    if (inDoublingScene())
        _data->sender().sendDoubleTimes(1);
}

void DoubleUI::onSuperDouble()
{
    playVoice(GameSoundMgr::Voice::CHAOJIJIABEI);
    host::theAnalyticsMgr().LogEvent("superdoubling_btn_clicked", "game", 0);
    if (!inDoublingScene())
        return;
    if (!_buyFirst) {
        sendSuperDouble();
        return;
    }
    // A failed purchase leaves the flag cleared: the next press doubles with the card directly.
    _buyFirst = false;
    // The mark is set before the request, because onBuyItem accepts a success only while it is in
    // place.
    _data->setBuyToolsState(kBuyToolsState);
    _data->sender().SendBuyItem(kSuperDoubleCard, 1);
}

void DoubleUI::onBuyItem(int64_t code)
{
    // The event brings only a result code, so the stored state ties it to a purchase made for
    // doubling. A failure sends nothing.
    if (code == host::BuyItemResult::BUY_ITEM_ERR_SUCCESS && _data && _data->buyToolsState() == kBuyToolsState)
        sendSuperDouble();
}

void DoubleUI::sendSuperDouble()
{
    if (_data)
        _data->sender().sendDoubleTimes(2, kSuperDoubleCard, 1);
}

void DoubleUI::playVoice(std::string_view name) const
{
    const auto& me = _data ? _data->myself() : nullptr;
    // The male voice stands in when the player is not known.
    const auto gender = me ? me->GetGender() : host::GenderType::MALE;
    engine::AudioEngine::instance().playEffect(GameSoundMgr{}.getSoundPath(name, gender));
}

} // namespace TrelMoor
