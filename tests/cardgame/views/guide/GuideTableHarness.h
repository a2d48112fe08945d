// The tutorial's card table in a harness scene that answers its animation layer, with its info
// bar, and a small stand-in of the tutorial scene's step handlers so the script can be played
// through on the driven clock.
#pragma once

#include "GuideFixture.h"
#include "GuideHarness.h"

#include "cardgame/models/CardView.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/guide/GuideGameCardsLayer.h"
#include "cardgame/views/guide/GuideGameInfoLayer.h"
#include "cardgame/views/guide/GuideJiaoZhuUI.h"

#include <algorithm>

namespace TrelMoor::testing {

class GuideTableHarness : public GuideFixture {
protected:
    void SetUp() override
    {
        GuideFixture::SetUp();
        harness = GuideHarnessScene::create(loader);
        director().replaceScene(harness);
        director().stepFrames(1);
        info = GuideGameInfoLayer::create();
        harness->addChild(info);
        table = GuideGameCardsLayer::create(loader);
        harness->addChild(table);
        director().stepFrames(1);
        script().reset();
        posts.clear();
    }

    // What the tutorial scene does between the table's events, without its overlays.
    void driveLikeTheScene()
    {
        namespace E = GameEvents;
        auto& t = *table;
        auto& d = script();
        auto on = [this](const BusEvent<void>& e, std::function<void()> fn) { addEvent(e, *harness, std::move(fn)); };
        on(E::E_EVENT_GUIDE_7, [&t, &d] {
            d.nextRound();
            t.turnToNextOutcard();
        });
        on(E::E_EVENT_GUIDE_8, [&t] {
            t.showLastOutCards();
            t.clearOutCards();
            t.showOutCards();
            t.showUseableCards();
        });
        for (const auto* e : {&E::E_EVENT_GUIDE_10, &E::E_EVENT_GUIDE_15})
            on(*e, [&t] {
                t.showOutCards();
                t.showUseableCards();
            });
        on(E::E_EVENT_GUIDE_11, [&t] {
            t.clearOutCards();
            t.showOutClock(true);
        });
        for (const auto* e : {&E::E_EVENT_GUIDE_12, &E::E_EVENT_GUIDE_14})
            on(*e, [&t] { t.showUseableCards(); });
        on(E::E_EVENT_GUIDE_13, [&t] { t.showOutClock(true); });
    }

    void dealBoth()
    {
        table->dispatchCardStep1();
        director().advance(5.6);
        tapNode(table->jiaoZhu()->background(GuideJiaoZhuUI::kSpades)->shared_from_this());
        table->dispatchCardStep2();
        director().advance(8.1);
    }

    void buryWith(const char* button = "panel_btn/btn_hideCard")
    {
        table->setHideCards();
        table->hideCallCards();
        table->toHideCards();
        director().stepFrames(1);
        touchCard(table->hand()->getCards().front());
        tapNode(table->widget(button));
    }

    // Dealt, buried, and the player's first lead opened as steps 6 and 7 open it.
    void openFirstTurn()
    {
        dealBoth();
        buryWith();
        script().nextRound();
        table->showOutCards();
        table->showUseableCards();
    }

    // A tap on the visible left part of the first card showing `card` that takes touches.
    void touchCard(uint8_t card)
    {
        auto& hand = *table->hand();
        hand.updateCardMetrics();
        for (int i = 0; i < hand.getCardCount(); ++i) {
            auto s = hand.getCardSprite(i);
            if (s->getCard() != card || s->isDisabled())
                continue;
            const auto box = s->getWorldBoundingBox();
            tap({box.minX() + 8, box.midY() - 20});
            director().stepFrames(2);
            return;
        }
        ADD_FAILURE() << "no touchable card " << int(card);
    }

    static CardList sorted(CardList cards)
    {
        std::sort(cards.begin(), cards.end());
        return cards;
    }
    static int stars(const CardSprite& s)
    {
        int n = 0;
        for (int k = 0; k < 2; ++k)
            if (auto star = s.getChildByTag(ExtCardView::STAR_TAG + k); star && star->isVisible())
                ++n;
        return n;
    }
    int masked() const
    {
        int n = 0;
        for (int i = 0; i < table->hand()->getCardCount(); ++i)
            if (auto m = table->hand()->getCardSprite(i)->getChildByTag(ExtCardView::HIDE_TAG); m && m->isVisible())
                ++n;
        return n;
    }

    std::shared_ptr<GuideHarnessScene> harness;
    std::shared_ptr<GuideGameInfoLayer> info;
    std::shared_ptr<GuideGameCardsLayer> table;
};

} // namespace TrelMoor::testing
