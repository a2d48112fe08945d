/*
 * Plays one seat at the card table by looking at the screens and the table's store and tapping
 * buttons. Each call of step() tries the possible moments in a fixed order and stops at the first
 * that taps, then leaves a gap for the table to answer. The scene, layer and store are looked up
 * anew each time, so nothing is kept across a change of scene. Only the tap count, the next tap
 * time and the state of an unanswered play last between frames.
 */
#include "ScreenSeat.h"

#include "cardgame/CardGameEntry.h"
#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/views/GameCardsLayer.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/views/JiaoZhuUI.h"
#include "cardgame/views/models/GameData.h"
#include "engine/base/Director.h"
#include "engine/ui/Widget.h"

#include <memory>

namespace {

using namespace TrelMoor;
namespace GS = GameShare;
namespace Tags = ConstDef::Tags;

// The screens need a moment between taps: a tap's answer comes back from the table first.
constexpr double kTapGap = 0.3;

std::shared_ptr<GameScene> tableScene()
{
    return std::dynamic_pointer_cast<GameScene>(engine::Director::instance().getRunningScene());
}

// Null when the running scene is not the table or its cards layer is not there yet; step() relies
// on this to stay idle.
std::shared_ptr<GameCardsLayer> cardsLayer()
{
    auto scene = tableScene();
    return scene ? std::dynamic_pointer_cast<GameCardsLayer>(scene->getChildByTag(Tags::GAME_CARDS_LAYER)) : nullptr;
}

// Accepts null and nodes that are not widgets, answering false for both, so lookups can be passed
// in unchecked.
bool tappable(const engine::Node* node)
{
    auto* widget = dynamic_cast<const engine::Widget*>(node);
    return widget && widget->isVisibleInTree() && widget->isEnabled();
}

void tapNode(const engine::Node& node)
{
    auto box = node.getWorldBoundingBox();
    engine::Director::instance().getEventDispatcher().tap({box.midX(), box.midY()});
}

engine::Node* layerButton(std::string_view name)
{
    auto layer = cardsLayer();
    return layer ? layer->widget(name) : nullptr;
}

} // namespace

// Asks whether the module is loaded before requiring it, so looking for the store never reaches
// require() too early. The returned pointer carries no ownership: fetch it again when needed
// instead of keeping it.
TrelMoor::GameData* tableStore()
{
    if (!TrelMoor::tm().loader().isLoaded(ModuleName::GameData))
        return nullptr;
    auto data = TrelMoor::tm().require<GameData>(ModuleName::GameData);
    return data && data->getClient() ? data.get() : nullptr;
}

void ScreenSeat::tap(const engine::Node& node, std::string_view moment)
{
    // An empty moment taps without telling the listener, which tapPlay() uses for the second tap
    // of one play.
    if (!moment.empty() && beforeTap)
        beforeTap(moment);
    tapNode(node);
}

void ScreenSeat::step(double now)
{
    // The tap methods below use the store, the scene and the cards layer without checking them all
    // again, so this guard must stay ahead of them.
    if (now < m_nextTap || !tableStore() || !cardsLayer())
        return;
    // A play counts as answered once the stored hand has shrunk: with 25 cards noted before the
    // tap, the flag holds until 24 or fewer are stored. It is cleared before the attempts below,
    // so the next play need not wait another frame.
    if (m_playPending && tableStore()->handCards()[1].size() < m_handBeforePlay)
        m_playPending = false;
    // Evaluation stops at the first method that taps, so one call handles one moment. A hint and
    // play pair counts as a single tap in m_taps. After a tap at 10.0 the next is allowed from
    // 10.3.
    if (tapReady() || tapCall() || tapBury() || tapReGrabPass() || tapNoDouble() || tapPlay()) {
        ++m_taps;
        m_nextTap = now + kTapGap;
    }
}

// The ready panel's ready button; on a first visit the first tap closes the table's one-time tip.
bool ScreenSeat::tapReady()
{
    auto scene = tableScene();
    auto* ready = scene->getChildByTag(Tags::UI_PANEL_READY).get();
    if (!ready || !ready->isVisibleInTree())
        return false;
    // The free-seating panel's ready, the seated tables' continue, or the private table's start.
    for (const char* name : {"btn_ready", "btn_continue", "btn_start"}) {
        auto start = ready->findDescendantByName(name);
        if (start && start->isVisibleInTree()) {
            tap(*start, "ready");
            return true;
        }
    }
    return false;
}

// Called from outside step() as well, so it checks the store and layer itself.
bool ScreenSeat::callPanelShown()
{
    auto* data = tableStore();
    auto layer = cardsLayer();
    if (!data || !layer)
        return false;
    // The cards on show can lag behind the stored hand during the deal: with 12 shown of 25 stored
    // this is still false.
    const auto scene = data->gameScene();
    auto* panel = layer->slot(GameCardsLayer::TAG_UI_CALLCOLOR);
    return (scene == GS::GAME_SCENE_SENDCARDS || scene == GS::GAME_SCENE_FANZHU) && panel && panel->isVisibleInTree() &&
           layer->handCardView()->getCards().size() >= data->handCards()[1].size();
}

// Once the whole hand shows, the strongest call the panel allows, unless the player holds the call.
bool ScreenSeat::tapCall()
{
    GameData& data = *tableStore();
    const auto scene = data.gameScene();
    if (scene != GS::GAME_SCENE_SENDCARDS && scene != GS::GAME_SCENE_FANZHU)
        return false;
    auto layer = cardsLayer();
    auto* panel = dynamic_cast<JiaoZhuUI*>(layer->slot(GameCardsLayer::TAG_UI_CALLCOLOR));
    // View 1 is the player's own seat, the one whose hand is read below; once it holds the call
    // there is nothing to raise.
    if (!panel || !panel->isVisibleInTree() || data.callCardViewId() == 1)
        return false;
    if (layer->handCardView()->getCards().size() < data.handCards()[1].size())
        return false;
    // Counts down so that the highest option that is shown and enabled wins: with 2 and 5 open, 5
    // is tapped.
    for (int k = 6; k >= 1; --k) {
        auto* area = panel->touchArea(k);
        if (area && panel->isButtonShown(k) && panel->isButtonEnabled(k) && area->isVisibleInTree()) {
            tap(*area, "call");
            return true;
        }
    }
    return false;
}

// The suggestion raises the bottom to bury; the bury button sends it.
bool ScreenSeat::tapBury()
{
    auto* suggest = layerButton("btn_autohideCard");
    auto* bury = layerButton("btn_hideCard");
    if (!tappable(suggest) || !bury || !bury->isVisibleInTree())
        return false;
    // Usually takes two calls of step(): the first taps the suggestion, and a later one finds the
    // bury button enabled and taps it. Both report "bury", so a listener can hear that moment
    // twice in one hand.
    if (tappable(bury)) {
        tap(*bury, "bury");
        return true;
    }
    tap(*suggest, "bury");
    return true;
}

// Declines whenever the turn to re-grab comes to the player's view; the seat does not re-grab,
// whatever it holds.
bool ScreenSeat::tapReGrabPass()
{
    GameData& data = *tableStore();
    if (data.gameScene() != GS::GAME_SCENE_CHAODI || data.chaodiViewId() != 1)
        return false;
    auto* panel = dynamic_cast<JiaoZhuUI*>(cardsLayer()->slot(GameCardsLayer::TAG_UI_CALLCOLOR));
    if (!panel || !panel->isVisibleInTree() || !panel->isButtonShown(JiaoZhuUI::kCancel))
        return false;
    auto* cancel = panel->touchArea(JiaoZhuUI::kCancel);
    if (!cancel || !cancel->isVisibleInTree())
        return false;
    tap(*cancel, "re-grab");
    return true;
}

bool ScreenSeat::tapNoDouble()
{
    auto* panel = cardsLayer()->slot(GameCardsLayer::TAG_UI_DOUBLE);
    if (!panel || !panel->isVisibleInTree())
        return false;
    // The shared pointer keeps the button alive through the tap, even if the answer to it takes
    // the panel down.
    auto button = panel->findDescendantByName("btn_nodouble");
    if (!tappable(button.get()))
        return false;
    tap(*button, "double");
    return true;
}

// The hint raises its first candidate and the play button sends it.
bool ScreenSeat::tapPlay()
{
    GameData& data = *tableStore();
    auto layer = cardsLayer();
    // While an earlier play is unanswered the store still has the old hand, so playing again could
    // send a second play for the same turn. An empty hint table leaves nothing for the hint button
    // to raise.
    if (m_playPending || data.gameScene() != GS::GAME_SCENE_PLAY || data.turnOutViewId() != 1
        || !layer->_canOutcard || layer->_tipCardsTab.empty())
        return false;
    auto* hint = layerButton("btn_tip");
    auto* play = layerButton("btn_outCard");
    // The play button only has to be visible here, because it may become enabled once the hint has
    // raised cards.
    if (!tappable(hint) || !play || !play->isVisibleInTree())
        return false;
    tap(*hint, "play");
    // The hint was tapped, so this counts as a tap even if play is not enabled yet; a later call
    // starts again from the hint.
    if (!tappable(play))
        return true;
    // Read before the tap, so that step() compares against the hand as it was with the played
    // cards still in it.
    m_handBeforePlay = data.handCards()[1].size();
    tap(*play, {});
    m_playPending = true;
    return true;
}
