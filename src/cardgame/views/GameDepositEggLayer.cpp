/*
 * Presents a priced offer in timed steps: onCreate wires the widgets and hides them, showOffer
 * drops the panel in after kShowDelay, and paying or a close button ends the layer. The price is
 * weighed against spendableWealth when the panel appears, and the outcome picks between the pay
 * and recharge buttons. _paid limits one layer to a single purchase request.
 */
#include "cardgame/views/GameDepositEggLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/models/TableSender.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/ui/Widget.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace {
constexpr const char* kRecharge = "hall.uibehave_3.ui.RechargeLayer";
} // namespace

GameDepositEggLayer::GameDepositEggLayer(Key, Loader& loader, std::optional<BusPayload::PriceItem> offer)
    : WindowBase("GameDepositEggLayer"), _data(loader.require<GameData>(ModuleName::GameData)), _offer(offer)
{
}

std::shared_ptr<GameDepositEggLayer> GameDepositEggLayer::create(Loader& loader, const BusPayload::PriceItem* offer)
{
    // The item is copied into the layer, so the caller's payload need not outlive this call; a
    // null pointer becomes an empty offer.
    return make<GameDepositEggLayer>(loader, offer ? std::optional(*offer) : std::nullopt);
}

void GameDepositEggLayer::onCreate()
{
    // Its touch area takes the touches around the panel; the back key stays the table menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _panel = find("Panel_bg");
    _next = find<engine::Widget>("Panel_bg/Btn_next");
    _get = find<engine::Widget>("Panel_bg/Btn_get");
    _devote = find<engine::Widget>("Panel_bg/Btn_devote");
    const float centreX = engine::Director::instance().getVisibleSize().width / 2;
    // Pay and recharge share one place, since with an offer showOffer leaves just one of them
    // visible. In a view 1280 wide the centre is 640, so the left button stands at 424.7 and the
    // right one at 855.3.
    for (const auto& [button, x] : {std::pair{_next, centreX - kButtonOffset}, std::pair{_get, centreX + kButtonOffset},
                                    std::pair{_devote, centreX + kButtonOffset}})
        if (button) {
            button->setPositionX(x);
            button->setVisible(false);
        }
    if (_panel)
        _panel->setVisible(false);
    auto close = [this](engine::Widget&) { onClose(); };
    for (const char* name : {"touchLayer", "Panel_bg/depositBg/btn_close"})
        if (auto widget = find<engine::Widget>(name))
            widget->addClickEventListener(close);
    if (_next)
        _next->addClickEventListener(close);
    if (_devote)
        _devote->addClickEventListener([this](engine::Widget&) { pay(); });
    if (_get)
        _get->addClickEventListener([this](engine::Widget&) { recharge(); });
    runAction(engine::Sequence::of(engine::DelayTime::create(kShowDelay),
                                   engine::CallFunc::create([this] { showOffer(); })));
}

// Wealth less the frozen part, signed, so it may fall below zero. Wealth 5000 with 1200 frozen
// gives 3800, which sends a price of 4000 to recharge. The user held at index 1 is preferred, with
// tableMyself() as the fallback.
int64_t GameDepositEggLayer::spendableWealth() const
{
    if (!_data)
        return 0;
    auto me = _data->userData()[1].gameUser ? _data->userData()[1].gameUser : _data->tableMyself();
    return (me ? me->GetWealth() : 0) - static_cast<int64_t>(_data->frozenMoney());
}

void GameDepositEggLayer::showOffer()
{
    if (!_panel)
        return;
    const auto size = engine::Director::instance().getVisibleSize();
    _panel->setPosition(size.width / 2, size.height);
    _panel->setVisible(true);
    for (const auto& button : {_next, _get, _devote})
        if (button)
            button->setVisible(true);
    if (_offer) {
        // Wealth equal to the price is enough to pay.
        const bool short_ = spendableWealth() < _offer->price;
        if (_get)
            _get->setVisible(short_);
        if (_devote)
            _devote->setVisible(!short_);
        setWidgetText(find("Panel_bg/depositBg/Text_cost"), std::to_string(_offer->price));
    }
    _panel->runAction(engine::EaseBounceOut(engine::MoveTo::create(kDropSeconds, {size.width / 2, size.height / 2})));
}

void GameDepositEggLayer::pay()
{
    if (_paid)
        return;
    // Set before anything is sent: the layer stays open for kCloseDelay, and a second tap in that
    // time would otherwise buy again.
    _paid = true;
    // With no offer or a zero item id nothing is sent, yet the layer still closes below.
    if (_offer && _offer->itemId && _data)
        _data->sender().SendBuyItem(_offer->itemId, 1);
    runAction(engine::Sequence::of(engine::DelayTime::create(kCloseDelay), engine::CallFunc::create([this] { onClose(); })));
}

void GameDepositEggLayer::recharge()
{
    auto dialog = hall::theModuleRegistry().create<hall::RechargeLayerScreen>(kRecharge);
    if (auto node = hall::nodeOf(dialog))
        addChild(node, kRechargeZ);
    else
        print("GameDepositEggLayer: no recharge dialog");
}

} // namespace TrelMoor
