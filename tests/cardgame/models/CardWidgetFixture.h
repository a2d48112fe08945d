// Card widgets on the director fixture with the project's own card sheets and layouts loaded.
#pragma once

#include "cardgame/models/CardView.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "support/DirectorFixture.h"

#include <string>
#include <vector>

namespace TrelMoor::testing {

inline constexpr const char* kHandAtlas = "TrelMoor/images/card_hand/card_hand.png";
inline constexpr const char* kDeskAtlas = "TrelMoor/images/card_desk/card_desk.png";

// The project's resources on the search path, the card sheets and badges loaded, sounds reset.
inline void loadCardResources()
{
    engine::FileUtils::instance().reset();
    engine::FileUtils::instance().setSearchPaths({TM_RES_DIR});
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* sheet : {"TrelMoor/images/card_hand/card_hand.plist", "TrelMoor/images/card_desk/card_desk.plist",
                              "TrelMoor/images/card/card-29603.plist", "TrelMoor/plist/count.plist"})
        ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
    engine::AudioEngine::instance().reset();
}

inline void unloadCardResources()
{
    engine::LayoutLoader::purgeCache();
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::TextureCache::instance().removeAllTextures();
    engine::FileUtils::instance().reset();
}

class CardWidgetFixture : public testsupport::DirectorFixture {
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        loadCardResources();
    }
    void TearDown() override
    {
        unloadCardResources();
        DirectorFixture::TearDown();
    }

    // n cards of one byte each, in a row from the ace of diamonds on.
    static std::vector<uint8_t> hand(int n)
    {
        std::vector<uint8_t> cards;
        for (int i = 0; i < n; ++i)
            cards.push_back(static_cast<uint8_t>(0x10 * (1 + (i / 13) % 4) + 1 + i % 13));
        return cards;
    }

    CardViewPtr handView(int n, float maxWidth = 1200)
    {
        auto view = CardView::createWithFile(kHandAtlas);
        view->setMaxWidth(maxWidth);
        view->setCards(hand(n));
        scene->addChild(view);
        return view;
    }

    // Every report of the view, in order.
    std::vector<CardView::EventType> reports;
    void record(CardView& view)
    {
        view.addEventListener([this](CardView&, CardView::EventType type) { reports.push_back(type); });
    }

    static int effectsPlayed(const std::string& path)
    {
        int n = 0;
        for (const auto& call : engine::AudioEngine::instance().callLog())
            n += call.op == "playEffect" && call.path == path;
        return n;
    }
};

} // namespace TrelMoor::testing
