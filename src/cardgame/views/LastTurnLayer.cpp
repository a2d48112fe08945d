/*
 * Builds a read-only picture of the previous trick in one pass. onCreate loads the layout, then
 * gives each of the four seat views a card row filled from the GameData store, a flag and a
 * first-lead mark. Nothing is refreshed afterwards; rowOf and firstOutMark only hand out what that
 * pass stored, and give null before it has run.
 */
#include "cardgame/views/LastTurnLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/ViewCards.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"


namespace TrelMoor {

LastTurnLayer::LastTurnLayer(Key, Loader& loader) : WindowBase("LastTurnLayer"), _loader(loader) {}

std::shared_ptr<LastTurnLayer> LastTurnLayer::create(Loader& loader) { return make<LastTurnLayer>(loader); }

void LastTurnLayer::onCreate()
{
    // Only its touch layout closes it; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    Loader& loader = _loader;
    // The store may be null; the rows are then still made but stay empty, and the marks are
    // hidden.
    auto store = loader.require<GameData>(ModuleName::GameData);
    const auto& logic = ViewCards::rules(loader);
    const std::string atlas = ConstDef::TM_FILE_CARD_NORMAL;
    // Views count from 1 and the arrays from 0, hence view - 1 for both.
    for (int view = 1; view <= 4; ++view) {
        auto container = find("outcard_" + std::to_string(view) + "_layout");
        auto row = CardView::createWithFile(atlas);
        _rows[view - 1] = row;
        // Without a container the row is placed against a zero size and kept in _rows, but has no
        // parent to draw it.
        const auto size = container ? container->getContentSize() : engine::Size{};
        // View 2 is pinned by its right edge and view 4 by its left, so longer rows grow inward
        // from the container's side; views 1 and 3 stay centred.
        if (view == 2) {
            row->setAnchorPoint({1, 0.5f});
            row->setPosition(size.width, size.height / 2);
        } else if (view == 4) {
            row->setAnchorPoint({0, 0.5f});
            row->setPosition(0, size.height / 2);
        } else {
            row->setPosition(size.width / 2, size.height / 2);
        }
        if (container)
            container->addChild(row);
        if (store) {
            row->setCardFrame(ViewCards::smallCardFrame(loader, store->userData()[view].cardFrame));
            ExtCardView::setCards(logic, atlas, row.get(), store->lastOutCards()[view], true, 2);
            ExtCardView::showBigFlag(atlas, row.get(), view == store->firstOutViewId());
        }
        // The container's name in the path keeps the lookup to this seat's own mark.
        _firstOut[view - 1] = container ? find(container->getName() + "/first_out_img") : nullptr;
        if (_firstOut[view - 1])
            _firstOut[view - 1]->setVisible(store && view == store->lastFirstOutViewId());
    }
    onRelease(find("touch_layout"), [this] {
        // Removal may drop the last other reference to the layer, so this one keeps it alive until
        // the handler returns.
        auto keep = self();
        removeFromParent();
    });
}

std::shared_ptr<CardView> LastTurnLayer::rowOf(int view) const
{
    return view >= 1 && view <= 4 ? _rows[view - 1] : nullptr;
}

engine::NodePtr LastTurnLayer::firstOutMark(int view) const
{
    return view >= 1 && view <= 4 ? _firstOut[view - 1] : nullptr;
}

} // namespace TrelMoor
