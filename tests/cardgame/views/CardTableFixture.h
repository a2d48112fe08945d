// The card table layer on the table fixture: the project's resources and card sheets, the card
// game's texts and sounds, the layer made through the loader by its module name and put on the
// running scene, table messages fed through the real client and store, and the table requests
// the client sent read back byte for byte.
#pragma once

#include "support/GoldenPicture.h"
#include "support/TableFixture.h"

#include "../views/models/TableTexts.h"
#include "cardgame/LayerClass.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/GameCardsLayer.h"
#include "cardgame/views/JiaoZhuUI.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/nodes/TextureCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace TrelMoor::testing {

using Bytes = std::vector<uint8_t>;
namespace GS = GameShare;

class CardTableFixture : public testsupport::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        engine::FileUtils::instance().reset();
        engine::FileUtils::instance().setSearchPaths({TM_RES_DIR});
        auto& frames = engine::SpriteFrameCache::instance();
        for (const char* sheet : {"TrelMoor/images/card_hand/card_hand.plist", "TrelMoor/images/card_desk/card_desk.plist"})
            ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        engine::AudioEngine::instance().reset();
        prepareTableTexts(loader);
    }
    void TearDown() override
    {
        if (layer)
            layer->removeFromParent();
        layer.reset();
        TableFixture::TearDown();
        engine::LayoutLoader::purgeCache();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        engine::TextureCache::instance().removeAllTextures();
        engine::FileUtils::instance().reset();
    }

    // A seated table whose scene message (of `phase`) has arrived, with the layer on the scene.
    void openCardTable(uint16_t chair = 0, TrelMoor::msg::Scene scene = {})
    {
        Table table;
        table.chair = chair;
        openTable(table);
        for (uint16_t c = 0; c < 4; ++c)
            if (c != chair)
                store().setUserData(store().viewOfChair(c), seatOther(c, 100 + c));
        makeLayer();
        sceneMessage(scene);
        posts.clear();
    }

    void makeLayer()
    {
        auto kind = loader.require<LayerClass>(GameCardsLayer::kModuleName);
        ASSERT_TRUE(kind);
        layer = std::dynamic_pointer_cast<GameCardsLayer>(kind->create(loader, {}));
        ASSERT_TRUE(layer);
        scene->addChild(layer);
    }

    // --- table messages ---
    void gameStart(uint8_t level = 2, uint16_t banker = GS::INVALID_CHAIR_ID)
    {
        TrelMoor::msg::GameStart start;
        start.level1 = level;
        start.level2 = level;
        start.banker = banker;
        tableMessage(GameOpcode::SUB_S_GAME_START, start);
    }
    void deal(Bytes hand) { tableMessage(GameOpcode::SUB_S_DISPATCH_CARDS, TrelMoor::msg::DispatchCards{std::move(hand)}); }
    void call(uint16_t chair, Bytes cards, uint32_t multiplier = 1)
    {
        tableMessage(GameOpcode::SUB_S_CALL_CARD, TrelMoor::msg::CallCard{chair, std::move(cards), multiplier});
    }

    // --- what was sent ---
    size_t requestCount() { return host().calls().count("GameFrame", "SendGamePacket"); }
    // The sub-command and body of the last table request; {0, {}} when none was sent.
    std::pair<uint16_t, Bytes> lastRequest()
    {
        auto call = host().calls().last("GameFrame", "SendGamePacket");
        if (!call)
            return {0, {}};
        auto packet = call->args.obj<host::ClientPacket>(0);
        if (!packet)
            return {0, {}};
        return {packet->GetSubOpcode(), packet->body()};
    }

    static engine::Vec2 screenCentre()
    {
        auto size = engine::Director::instance().getVisibleSize();
        return {size.width / 2, size.height / 2};
    }

    // --- what the player sees ---
    JiaoZhuUI* panel() const { return dynamic_cast<JiaoZhuUI*>(layer->slot(GameCardsLayer::TAG_UI_CALLCOLOR)); }
    ClockUI* clock(int slot) const { return layer->clock(slot); }
    std::vector<int> clocksShown() const
    {
        std::vector<int> shown;
        for (int slot : GameCardsLayer::kClockSlots)
            if (layer->clock(slot))
                shown.push_back(slot);
        return shown;
    }
    bool shown(std::string_view name) const
    {
        auto node = layer->widget(name);
        return node && node->isVisible();
    }
    bool enabled(std::string_view name) const
    {
        auto w = dynamic_cast<engine::Widget*>(layer->widget(name));
        return w && w->isEnabled();
    }
    Bytes hand() const { return layer->handCardView()->getCards(); }
    Bytes raised() const { return layer->handCardView()->getShootedCards(); }

    void tap(const engine::Node& node) { auto box = node.getWorldBoundingBox();
        events().tap({box.midX(), box.midY()}); }

    static int effectsPlayed(const std::string& path)
    {
        int n = 0;
        for (const auto& call : engine::AudioEngine::instance().callLog())
            n += call.op == "playEffect" && call.path == path;
        return n;
    }

    // The running scene at half size over a green table, against a stored picture.
    void expectTableLooksLike(const std::string& name)
    {
        const auto picture = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
        testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/" + name, 6,
                                           picture.rgba().size() / 200);
    }

    std::shared_ptr<GameCardsLayer> layer;
};

} // namespace TrelMoor::testing
