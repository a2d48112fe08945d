/*
 * Shows the scripted bottom cards with a fixed result. Creation loads the layout and centres it on
 * the layer's origin; resetUI then rebuilds the card row from the script, sets the result pictures
 * and texts, and plays the layout's timeline once. It can be called again, since it replaces the
 * old row.
 */
#include "cardgame/views/guide/GuideEndCardUI.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"

namespace TrelMoor {

GuideEndCardUI::GuideEndCardUI(Key, Loader& loader)
    : WindowBase("GuideEndCardUI")
    , m_loader(loader)
{
}

std::shared_ptr<GuideEndCardUI> GuideEndCardUI::create(Loader& loader) { return make<GuideEndCardUI>(loader); }

void GuideEndCardUI::onCreate()
{
    // The dark mask under it swallows the taps.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    const auto& root = loadLayout(kLayout);
    // The panel is placed by its centre.
    const auto size = root->getContentSize();
    root->setPosition(-size.width / 2, -size.height / 2);
}

void GuideEndCardUI::setCards()
{
    auto holder = find("panel_card");
    if (!holder)
        return;
    // The row is created anew on each call, so the old one has to go first or the two would lie on
    // top of each other.
    holder->removeAllChildren();
    m_cards = CardView::createWithFile(ConstDef::TM_FILE_CARD_LARGE);
    // Equal minimum and maximum pin the step at 50 whatever the number of cards.
    m_cards->setMinHoriSpace(kCardStep);
    m_cards->setMaxHoriSpace(kCardStep);
    const auto size = holder->getContentSize();
    m_cards->setAnchorPoint({0.5f, 0.5f});
    m_cards->setPosition(size.width / 2, size.height / 2);
    holder->addChild(m_cards);
    auto data = guide::script(m_loader);
    // Without a script the row is left empty.
    m_cards->setCards(data ? data->result.hidecards : CardList{});
}

void GuideEndCardUI::resetUI()
{
    setCards();
    for (const char* hidden : {"img_win", "img_koudi", "img_koudi/label_rate"})
        if (auto n = find(hidden))
            n->setVisible(false);
    for (const char* shown : {"img_lost", "img_baodi"})
        if (auto n = find(shown))
            n->setVisible(true);
    ViewLayout::setText(find("img_koudi/label_rate"), "0");
    ViewLayout::setText(find("label_score"), "0");
    if (auto timeline = engine::LayoutLoader::loadTimeline(kLayout)) {
        _rootNode->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
}

} // namespace TrelMoor
