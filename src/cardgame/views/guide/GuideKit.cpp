/*
 * Free helpers that fetch the tutorial's data through the Loader and start its sounds and
 * animations. Lookups that come up empty give null or an empty text, so callers test the result
 * before using it. genderOf builds on myself, and its answer is what playVoice takes to pick a
 * voice. The functions keep no state of their own.
 */
#include "cardgame/views/guide/GuideKit.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/AudioEngine.h"

namespace TrelMoor::guide {

std::shared_ptr<GuidePlayData> script(Loader& loader)
{
    return loader.require<GuidePlayData>(kPlayDataModule);
}

std::string tableText(Loader& loader, std::string_view key)
{
    auto table = loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    return table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text(key) : std::string();
}

void playEffect(std::string_view name)
{
    engine::AudioEngine::instance().playEffect(GameSoundMgr{}.getSoundPath(name));
}

void playVoice(std::string_view name, host::GenderType gender)
{
    // An empty name means no voice and never reaches the path lookup.
    if (!name.empty())
        engine::AudioEngine::instance().playEffect(GameSoundMgr{}.getSoundPath(name, gender));
}

std::shared_ptr<host::RoomUser> myself(Loader& loader)
{
    // Asked first, so that GameData is required here only once it is loaded.
    if (!loader.isLoaded(ModuleName::GameData))
        return nullptr;
    auto data = loader.require<GameData>(ModuleName::GameData);
    return data ? data->myself() : nullptr;
}

host::GenderType genderOf(Loader& loader, const GuideSeat& seat)
{
    if (!seat.gender) {
        auto me = myself(loader);
        return me ? me->GetGender() : host::GenderType::MALE;
    }
    // A set value of 0 is female and any other is male; only an unset gender falls back to the
    // player's own.
    return *seat.gender == 0 ? host::GenderType::FEMALE : host::GenderType::MALE;
}

engine::NodePtr playTimelineNode(engine::Node& parent, std::string_view file, engine::Vec2 at, double seconds,
                                 bool loop)
{
    auto node = engine::LayoutLoader::load(file);
    if (!node) {
        print("guide: animation " + std::string(file) + " is missing");
        // An empty node stands in, so the caller still gets a node to use and the timed removal
        // below works unchanged.
        node = engine::Node::create();
    } else if (auto timeline = engine::LayoutLoader::loadTimeline(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
    }
    node->setPosition(at);
    parent.addChild(node);
    // The removal has its own clock: a looping timeline, or one longer than `seconds`, is cut off
    // when the time is up.
    if (seconds > 0)
        node->runAction(engine::Sequence::of(engine::DelayTime::create(seconds), engine::RemoveSelf::create()));
    return node;
}

engine::Vec2 screenCentre()
{
    const auto size = engine::Director::instance().getVisibleSize();
    return {size.width / 2, size.height / 2};
}

} // namespace TrelMoor::guide

namespace TrelMoor::guide {

std::shared_ptr<GuideGamePlayAnim> aniLayerOf(const engine::Node& node)
{
    // The walk starts at the parent, so a host passed as `node` does not find itself. The nearest
    // host ends it, even when its layer is null.
    for (const engine::Node* n = node.getParent(); n; n = n->getParent())
        if (auto host = dynamic_cast<const GuideAniHost*>(n))
            return host->getAniLayer();
    return nullptr;
}

} // namespace TrelMoor::guide
