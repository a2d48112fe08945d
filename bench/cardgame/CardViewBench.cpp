// The hand widget's work for one deal step: show a 38-card hand (sprites reused), raise or lower
// 10 cards, and one frame's update (the report and the relayout).
#include "cardgame/models/CardView.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Builds n cards from position `offset` in a 54-card order, wrapping at its end. Positions 0 to 51
// run through four suits of 13, so 0 gives 0x11 and 51 gives 0x4D; 52 and 53 give 0x5E and 0x5F.
// Up to 54 cards, none repeats.
std::vector<uint8_t> hand(int n, int offset)
{
    std::vector<uint8_t> cards;
    for (int i = 0; i < n; ++i) {
        int k = (i + offset) % 54;
        cards.push_back(k >= 52 ? static_cast<uint8_t>(0x5E + k - 52) : static_cast<uint8_t>(0x10 * (1 + k / 13) + 1 + k % 13));
    }
    return cards;
}

void BM_HandSetCardsRaiseAndUpdate(benchmark::State& state)
{
    auto& director = engine::Director::instance();
    director.reset();
    auto scene = engine::Scene::create();
    director.runWithScene(scene);
    // Set before the sheet is loaded, since its path is relative to the resource folder.
    engine::FileUtils::instance().setSearchPaths({TM_RES_DIR});
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("TrelMoor/images/card_hand/card_hand.plist");

    auto view = TrelMoor::CardView::createWithFile("TrelMoor/images/card_hand/card_hand.png");
    view->setMaxWidth(1224);
    int reports = 0;
    view->addEventListener([&](TrelMoor::CardView&, TrelMoor::CardView::EventType) { ++reports; });
    scene->addChild(view);
    // The hands cover positions 0 to 37 and 7 to 44, so they share 31 cards and differ in 7.
    const std::vector<uint8_t> hands[2] = {hand(38, 0), hand(38, 7)};
    bool raise = true;
    int i = 0;
    for (auto _ : state) {
        // Hand and `raise` both flip on each pass, so the first hand is always raised and the
        // second always lowered.
        view->setCards(hands[i++ & 1]);
        view->setCardsShoot(10, 19, raise);
        view->update(engine::Director::kFrameInterval);
        raise = !raise;
    }
    benchmark::DoNotOptimize(reports);
    state.counters["reports"] = benchmark::Counter(reports, benchmark::Counter::kAvgIterations);
    scene->removeAllChildren();
    director.reset();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
}
BENCHMARK(BM_HandSetCardsRaiseAndUpdate)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
