// The deal end and the offers after the hand result.
#include "cardgame/views/GameCardsLayer.h"

#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/models/GameData.h"

#include "hall/mgrs/GameClientLibUtil.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"

namespace TrelMoor {

namespace {

namespace E = GameEvents;

constexpr double kEndCardsDelay = 1.2;
// The stored play count stops rising at this value, so later deals leave the counter alone.
constexpr int kCountedDeals = 4;
constexpr const char* kRechargePopup = "RechargeLayer";
constexpr const char* kWagerPopup = "GamedepositeggLayer";

} // namespace

// Takes down the turn's controls first, then leaves the rows to the delayed clearing. With the
// default delaytime_clean of 2 seconds, the popup below comes at 1.2 seconds, ahead of that
// clearing.
void GameCardsLayer::onGameEnd(const GameResult& p)
{
    hideButtons({"btn_tip", "btn_outCard"});
    if (auto blink = blinkImage()) {
        blink->stopAllActions();
        blink->setVisible(false);
    }
    removeAllClock();
    timerClearTable(delaytime_clean);
    showJiaoZhuUI(false);
    showDoubleUI(false);
    stopDispatch();

    // The bottom-card popup, only once the client is back in the free scene.
    if (p.sceneFree) {
        // The delayed action runs after this handler has returned, when the payload reference may
        // no longer be valid, so the lambda carries its own copy of the result.
        const DealResultData result = p.data;
        after(kEndCardsDelay, [this, result] {
            postEvent(E::EVENT_CREATE_LAYER, {ConstDef::Tags::END_CARD_UI, result, 0, centre()});
            // The animation gets one number, the product: hideCardsTimes 2 and hideScore 20 give
            // 40.
            postEvent(E::EVENT_PLAY_ANI, {"add_sub", std::vector<int64_t>{result.hideCardsTimes * result.hideScore}});
        });
    }

    // The guide event goes out once, on the step from 3 to 4: a count of 2 becomes 3 silently, 3
    // becomes 4 and posts it, and 4 skips the block.
    const int played = counter(kPlayCountKey);
    if (played < kCountedDeals) {
        setCounter(kPlayCountKey, played + 1);
        if (played == kCountedDeals - 1)
            postEvent(E::EVENT_REMOVE_GUIDE_BUYTOOLS);
    }
    setCounter(kTurnEndKey, 0);
    postEvent(E::EVENT_PLAY_ANI, {"remoe_tuolaji_fire", std::vector<int64_t>{}});
}

void GameCardsLayer::onKoudiBoxDisappear()
{
    // Row 4 is left to the deal-end clearing.
    for (uint16_t view = 1; view <= 3; ++view) {
        clearOutRow(view);
        ExtCardView::clearSplit(outCardView(view));
    }
}

void GameCardsLayer::onStartBuyDoubleCard(const BusPayload::PriceItem& p)
{
    // Kept on the layer because the offer is built only in onResultClose, which packs both values
    // into the payload of the popup.
    _costNum = p.price;
    _toolId = p.itemId;
    // Only names the popup to the store; onResultClose compares the pending names with the same
    // constant.
    store().setGameCurrentLayer(kWagerPopup);
}

void GameCardsLayer::onBuyDoubleCardResult(const BusPayload::Ok& p)
{
    const auto& strings = _table->ConfigMgr->getStrCfg();
    postEvent(E::EVENT_SHOW_TIP, {strings.text(p.ok ? "GAME_DEPOSIT_RESULT_SUCCESS" : "GAME_DEPOSIT_RESULT_FAIL")});
    // A failed result leaves the flag as it was. Once set, it makes onResultClose hold back the
    // recharge popup.
    if (p.ok)
        _hadDepositEgg = true;
}

void GameCardsLayer::onLastPresent(const BusPayload::Amounts& p)
{
    // A zero second amount keeps the previous text, which is empty on a new layer; the popup is
    // requested either way.
    if (p.second != 0) {
        const auto& s = _table->ConfigMgr->getStrCfg();
        _lastPresentText = s.text("GAME_LIMIT_RECHARGE_1") + std::to_string(p.first) + s.text("GAME_LIMIT_RECHARGE_2") +
                           s.text("GAME_LIMIT_RECHARGE_3") + std::to_string(p.second) + s.text("GAME_LIMIT_RECHARGE_4");
    }
    store().setGameCurrentLayer(kRechargePopup);
}

// Acts on the popup names requested while the result was up. With none pending, only the doubling
// tip at the end is considered.
void GameCardsLayer::onResultClose()
{
    const auto& pending = store().actitiveCurentLayer();
    if (!pending.empty()) {
        // Only the first pending popup counts.
        if (pending.front() == kRechargePopup) {
            auto& hall = hall::theGameClientLibUtil();
            const bool kickedForTooLittle =
                manager().getKickedOutReason() ==
                static_cast<int>(host::KickedOutTableReason::KICKED_OUT_TABLE_LESSTHANROOMMINSCORE);
            // Any one of these three conditions ends the whole handler, so the tip below is
            // skipped as well.
            if (hall.getGameLimitRechargeBool().inWindow || kickedForTooLittle || _hadDepositEgg)
                return;
            hall.resetGameRechargeTime();
            hall.showGameLimitRechargeLayer(_lastPresentText);
        } else if (pending.front() == kWagerPopup && GameData::checkCppConst("SendBuyItem", "GameFrame")) {
            postEvent(E::EVENT_CREATE_LAYER,
                      {ConstDef::Tags::GAME_DEPOSITEGG_LAYER, BusPayload::PriceItem{_costNum, _toolId}, 3});
        }
    }
    if (store().bDoubleMoney())
        postEvent(E::EVENT_SHOW_TIP, {_table->ConfigMgr->getStrCfg().text("GAME_DEPOSIT_RETURN_GOLD")});
}

} // namespace TrelMoor
