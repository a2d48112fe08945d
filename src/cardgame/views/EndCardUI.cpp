/*
 * Turns a copied deal result into a panel that comes and goes by itself. onCreate builds the card
 * row and fills in the figures from that copy, so nothing is read from the caller afterwards.
 * onEnter then starts the countdown to removal, and onExit posts the follow-up events, guarded by
 * a flag so that they go out once.
 */
#include "cardgame/views/EndCardUI.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewCards.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"

namespace TrelMoor {

EndCardUI::EndCardUI(Key, Loader& loader, DealResultData result)
    : WindowBase("EndCardUI")
    , _loader(loader)
    , _result(std::move(result))
{
}

std::shared_ptr<EndCardUI> EndCardUI::create(Loader& loader, const DealResultData* result)
{
    // The result is copied, so the caller's object need not outlive the panel.
    return make<EndCardUI>(loader, result ? *result : DealResultData{});
}

void EndCardUI::onCreate()
{
    // A panel shown for a moment: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    // Not stretched: the panel is centred on the layer's position.
    loadLayout(kLayout, false);
    const auto size = _rootNode->getContentSize();
    _rootNode->setPosition(-size.width / 2, -size.height / 2);
    Loader& loader = _loader;
    const DealResultData& result = _result;

    const std::string atlas = ConstDef::TM_FILE_CARD_LARGE;
    _row = CardView::createWithFile(atlas);
    // Equal lower and upper limits pin the step between cards at 50, however many cards are in the
    // row.
    _row->setMinHoriSpace(kCardStep);
    _row->setMaxHoriSpace(kCardStep);
    if (auto panel = find("panel_card")) {
        panel->removeAllChildren();
        const auto size = panel->getContentSize();
        _row->setPosition(size.width / 2, size.height / 2);
        panel->addChild(_row);
    }
    auto store = loader.require<GameData>(ModuleName::GameData);
    // The banker's seat is checked before it indexes the user data; without a valid banker the row
    // keeps its default frame.
    if (store && Seats<int>::isSeat(store->bankerViewId()))
        _row->setCardFrame(ViewCards::normalCardFrame(loader, store->userData()[store->bankerViewId()].cardFrame));
    ExtCardView::setCards(ViewCards::rules(loader), atlas, _row.get(), result.hideCards, false);
    // Only cards worth points go into the usable list, which sets them apart from the rest of the
    // row.
    CardList points;
    for (uint8_t card : result.hideCards)
        if (ViewCards::points(card) > 0)
            points.push_back(card);
    ExtCardView::setUsableCards(_row.get(), points);

    // A multiplier above zero shows the winning pair of images, anything else the losing pair.
    // With 2 times and 15 hidden points the score reads 30; with 0 times it reads 0.
    const auto times = result.hideCardsTimes;
    for (const char* name : {"img_win", "img_koudi"})
        if (auto image = find(name))
            image->setVisible(times > 0);
    for (const char* name : {"img_lost", "img_baodi"})
        if (auto image = find(name))
            image->setVisible(times <= 0);
    ViewLayout::setText(find("img_koudi/label_rate"), std::to_string(times));
    ViewLayout::setText(find("label_score"), std::to_string(times * result.hideScore));

    if (auto timeline = hasLayout() ? engine::LayoutLoader::loadTimeline(kLayout) : nullptr) {
        _rootNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

void EndCardUI::onEnter()
{
    WindowBase::onEnter();
    // RemoveSelf leads to onExit, so a timed end and an early removal post the same events.
    runAction(engine::Sequence::of(engine::DelayTime::create(kShowSeconds), engine::RemoveSelf::create()));
}

void EndCardUI::onExit()
{
    WindowBase::onExit();
    // exchange returns the old flag while setting it, so a second exit stops here and posts
    // nothing.
    if (std::exchange(_left, true))
        return;
    postEvent(GameEvents::EVENT_CREATE_LAYER, {ConstDef::Tags::GAME_RESULT_LAYER, {}, 1});
    postEvent(GameEvents::E_EVENT_KOUDI_BOX_DISAPPR);
}

} // namespace TrelMoor
