/*
 * Lays out a list of cards as one row, raises those worth points and writes their total. The list
 * is taken from the caller at creation, and onCreate does the rest in one pass: load the layout,
 * place the row, fill it, then add up the points from the row's own sprites. The total stays
 * readable afterwards, and a release on the touch layout removes the layer.
 */
#include "cardgame/views/BottomCardLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/views/ViewCards.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/TextAtlas.h"

namespace TrelMoor {

BottomCardLayer::BottomCardLayer(Key, Loader& loader, CardList cards)
    : WindowBase("BottomCardLayer")
    , _loader(loader)
    , _cards(std::move(cards))
{
}

std::shared_ptr<BottomCardLayer> BottomCardLayer::create(Loader& loader, const BusPayload::Cards1* argument)
{
    return make<BottomCardLayer>(loader, argument ? argument->cards : CardList{});
}

void BottomCardLayer::onCreate()
{
    // Only its touch layout closes it; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    Loader& loader = _loader;
    _row = CardView::createWithFile(ConstDef::TM_FILE_CARD_NORMAL);
    // Without the container the row is still filled and counted, but it is not attached to the
    // layer.
    if (auto container = find("bg_img/card_layout")) {
        const auto size = container->getContentSize();
        _row->setPosition(size.width / 2, size.height / 2);
        container->addChild(_row);
    }
    if (auto store = loader.require<GameData>(ModuleName::GameData); store && store->userData()[1].cardFrame != 0)
        _row->setCardFrame(ViewCards::smallCardFrame(loader, store->userData()[1].cardFrame));
    // The cards go in before the loop, which reads the row's sprites. An empty list leaves the
    // total at 0, which is still written.
    _row->setCards(_cards);
    for (int i = 0; i < _row->getCardCount(); ++i) {
        auto sprite = _row->getCardSprite(i);
        const int value = ViewCards::points(sprite->getCard());
        if (value > 0)
            sprite->setShooted(true);
        _points += value;
    }
    if (auto score = find<engine::TextAtlas>("bg_img/bottom_score_atlas"))
        score->setString(std::to_string(_points));
    onRelease(find("touch_layout"), [this] {
        // This reference keeps the layer alive until the handler ends, even if removal drops the
        // last other owner.
        auto keep = self();
        removeFromParent();
    });
}

} // namespace TrelMoor
