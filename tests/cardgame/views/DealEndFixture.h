// The deal's end on the card table: the card table layer, the end-of-deal panels' sheets, and a
// stand-in for the table scene's tag factory that builds the two end panels by their module names
// (and records every other request).
#pragma once

#include "CardTableFixture.h"
#include "support/GameDataProbe.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/views/EndCardUI.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameResultLayer.h"

#include "engine/ui/TextAtlas.h"
#include "sim/table/TableMessages.h"

#include <map>

namespace TrelMoor::testing {

// Two bus listeners tied to the factory node build and remove panels on the running scene, so a
// test posts a create request and finds the panel through endCards or result. Those look it up by
// tag on each call and give a bare pointer, null when it is not there; one kept from before a
// close or a replacement must not be used after it.
class DealEndFixture : public CardTableFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first: it sets the search path through which the sheets below are
        // found.
        CardTableFixture::SetUp();
        auto& frames = engine::SpriteFrameCache::instance();
        for (const char* sheet : {"TrelMoor/images/card/card-29603.plist", "TrelMoor/plist/count.plist",
                                  "TrelMoor/plist/result.plist"})
            ASSERT_TRUE(frames.addSpriteFramesWithFile(sheet)) << sheet;
        ExtCardView::initSpriteFrameWithFile("TrelMoor/images/card_hand/card_hand.png");
        ExtCardView::initSpriteFrameWithFile("TrelMoor/images/card_desk/card_desk.png");
        factory = engine::Node::create();
        scene->addChild(factory);
        addEvent(GameEvents::EVENT_CREATE_LAYER, *factory, [this](const BusPayload::CreateLayer& r) { build(r); });
        addEvent(GameEvents::EVENT_REMOVE_LAYER, *factory,
                 [this](const BusPayload::LayerTag& r) { scene->removeChildByTag(r.tag); });
    }
    void TearDown() override
    {
        scene->removeAllChildren();
        // The share hook is static, so one left by a test would outlive the locals its lambda
        // captured.
        GameResultLayer::setShare({});
        ExtCardView::purgeFrameCache();
        CardTableFixture::TearDown();
    }

    // The factory: replaces the child of that tag with the module's new layer.
    void build(const BusPayload::CreateLayer& request)
    {
        requested.push_back(request.tag);
        // Removal can come back into this method: end cards that leave ask for the result panel.
        // The request is recorded before this, so the outer one stays first in the list.
        scene->removeChildByTag(request.tag);
        const std::map<int, const char*> modules = {{ConstDef::Tags::END_CARD_UI, ModuleName::EndCardUI},
                                                    {ConstDef::Tags::GAME_RESULT_LAYER, ModuleName::GameResultLayer}};
        auto it = modules.find(request.tag);
        // A tag without a module is recorded and builds nothing, which lets a test check requests
        // for other layers.
        if (it == modules.end())
            return;
        auto kind = loader.require<LayerClass>(it->second);
        ASSERT_TRUE(kind);
        auto made = kind->create(loader, request.argument);
        ASSERT_TRUE(made);
        made->setPosition(request.position);
        scene->addChild(made, request.zOrder, request.tag);
    }

    EndCardUI* endCards() const
    {
        return dynamic_cast<EndCardUI*>(scene->getChildByTag(ConstDef::Tags::END_CARD_UI).get());
    }
    GameResultLayer* result() const
    {
        return dynamic_cast<GameResultLayer*>(scene->getChildByTag(ConstDef::Tags::GAME_RESULT_LAYER).get());
    }

    // A normal deal end from the table server, by chair; the player sits on chair 0.
    void endDeal(std::array<int32_t, 4> scores, uint8_t multiplier, uint16_t points, int16_t penalty,
                 std::vector<uint8_t> bottom, uint8_t reason = 0)
    {
        TrelMoor::msg::GameEnd body;
        body.reason = reason;
        body.hideCardsTimes = multiplier;
        // For another reason the scores, points, penalty and bottom passed in are dropped and the
        // message keeps its defaults.
        if (reason == 0) {
            for (int c = 0; c < 4; ++c)
                body.score[c] = scores[c];
            body.normalHideCardsTimes = multiplier;
            body.gameScore = points;
            body.punishScore = penalty;
            body.hideCards = std::move(bottom);
        }
        tableMessage(GameOpcode::SUB_S_GAME_END, body);
    }

    // The result panel straight from the store's fields, as the end cards ask for it.
    GameResultLayer* openResult(int reason, std::array<int64_t, 4> score, int64_t gameScore, uint16_t banker,
                                int64_t punish = 0, int64_t hideScore = 0, int64_t times = 0)
    {
        DealResultData data;
        data.score = score;
        data.gameScore = gameScore;
        data.punishScore = punish;
        data.hideScore = hideScore;
        data.hideCardsTimes = times;
        // Written straight into the store, without a table message, and before the post, because
        // the panel is built while the event is being posted.
        TrelMoor::GameDataProbe::state(store())._gameResult = GameResult{reason, data};
        TrelMoor::GameDataProbe::state(store())._bankerViewId = banker;
        postEvent(GameEvents::EVENT_CREATE_LAYER, {ConstDef::Tags::GAME_RESULT_LAYER, {}, 1});
        return result();
    }

    engine::NodePtr widgetOf(const engine::Node* panel, std::string_view name) const
    {
        return panel ? const_cast<engine::Node*>(panel)->findDescendantByName(name) : nullptr;
    }
    bool visible(const engine::Node* panel, std::string_view name) const
    {
        auto node = widgetOf(panel, name);
        // Takes the parents into account: a label in a hidden panel counts as not visible.
        return node && node->isVisibleInTree();
    }
    std::string textIn(const engine::Node* panel, std::string_view name) const
    {
        auto node = widgetOf(panel, name);
        if (auto atlas = std::dynamic_pointer_cast<engine::TextAtlas>(node))
            return atlas->getString();
        if (auto text = std::dynamic_pointer_cast<engine::Text>(node))
            return text->getString();
        return "<none>";
    }

    engine::NodePtr factory;
    std::vector<int> requested;
};

} // namespace TrelMoor::testing
