/*
 * Draws the table's backdrop and keeps its small status displays fresh. onCreate finds the nodes
 * and picks the background, while the theme waits for EVENT_DATA_INIT_COMPLETE. onEnter starts the
 * clock action and the network poll, and onExit stops both, so leaving and re-entering does not
 * stack timers. The static helpers turn raw readings into an icon level, a frame name and a clock
 * text.
 */
#include "cardgame/views/GameEnterLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/ui/ImageView.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"
#include "host/PlazaSession.h"

#include <cstdio>

namespace TrelMoor {

namespace {
constexpr const char* kNetworkPoll = "network_poll";
}

// Bounds are inclusive: 200 gives 1, 201 and 300 give 2, 301 gives 3. A negative lag fits neither
// range and also ends at 3.
int GameEnterLayer::networkLevel(int lagMs)
{
    if (lagMs == 0)
        return 4;
    if (lagMs > 0 && lagMs <= 200)
        return 1;
    if (lagMs > 200 && lagMs <= 300)
        return 2;
    return 3;
}

// Level 2 on mobile data gives "TrelMoor/images/network/mobile_2.png"; every status other than
// kMobileData uses the wifi icons.
std::string GameEnterLayer::networkFrame(int level, int networkStatus)
{
    const char* kind = networkStatus == kMobileData ? "mobile" : "wifi";
    return std::string("TrelMoor/images/network/") + kind + "_" + std::to_string(level) + ".png";
}

std::string GameEnterLayer::clockText(int hour, int minute)
{
    char text[8];
    // The remainders keep normal clock values to two digits each, so five characters and the
    // terminator fit the buffer; hour 24 is written as 00.
    std::snprintf(text, sizeof text, "%02d:%02d", hour % 24, minute % 60);
    return text;
}

std::shared_ptr<GameEnterLayer> GameEnterLayer::create(Loader& loader) { return make<GameEnterLayer>(loader); }

GameEnterLayer::GameEnterLayer(Key, Loader& loader)
    : WindowBase("GameEnterLayer")
    , _data(loader.require<GameData>(ModuleName::GameData))
    , _table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
{
}

void GameEnterLayer::onCreate()
{
    // The bottom of the table: every touch and the back key go on to the layers above.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(ConstDef::TM_FILE_ENTER_LAYER);
    const bool sibling = _data && _data->isMorvelGame();
    if (auto bg = find("img_bg"))
        bg->setVisible(sibling);
    if (auto bg = find("img_tmbg"))
        bg->setVisible(!sibling);
    _theme = find("theme");
    _time = find("Image_2/label_time");
    _network = find<engine::ImageView>("Image_2/network_img");
    listen(GameEvents::EVENT_DATA_INIT_COMPLETE, [this] { updateTheme(); });
}

void GameEnterLayer::onEnter()
{
    WindowBase::onEnter();
    // Called once directly because the repeating action begins with its delay, and the label would
    // otherwise show the layout's text for the first second. The network icon is handled the same
    // way below.
    updateTimeAndBetery();
    auto tick = engine::RepeatForever::create(engine::Sequence::of(
        engine::DelayTime::create(kClockSeconds), engine::CallFunc::create([this] { updateTimeAndBetery(); })));
    tick->setTag(kClockTag);
    runAction(tick);
    showNetWork();
    schedule(kNetworkPoll, [this](double) { showNetWork(); }, kNetworkSeconds);
}

void GameEnterLayer::onExit()
{
    stopAllActions();
    unschedule(kNetworkPoll);
    WindowBase::onExit();
}

void GameEnterLayer::updateTheme()
{
    if (!_theme)
        return;
    // The old theme goes before the lookup, so theme 0, an unknown theme or a layout that fails to
    // load leaves the holder empty instead of showing the previous look.
    _theme->removeAllChildren();
    const uint32_t theme = _data ? _data->theme() : 0;
    const ThemeLook* look = theme && _table && _table->ConfigMgr
                                ? _table->ConfigMgr->getEquipCfg().theme(static_cast<int>(theme))
                                : nullptr;
    if (!look || look->csb.empty())
        return;
    auto layer = engine::LayoutLoader::load(look->csb);
    if (!layer)
        return;
    if (auto timeline = engine::LayoutLoader::loadTimeline(look->csb)) {
        layer->runAction(timeline);
        // Plays from frame 0 in a loop.
        timeline->gotoFrameAndPlay(0, true);
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*layer);
    _theme->addChild(layer);
}

void GameEnterLayer::updateTimeAndBetery()
{
    if (!_time)
        return;
    const std::tm now = engine::Director::instance().getWallClock().localTime();
    setWidgetText(_time, clockText(now.tm_hour, now.tm_min));
}

void GameEnterLayer::showNetWork()
{
    // Without a host there is no session to ask, so the icon stays as it is.
    if (!_network || !host::hostExists())
        return;
    const int level = networkLevel(host::thePlazaSession().GetNetworkLag());
    const std::string frame = networkFrame(level, host::theAppDelegateBase().getNetWorkStatus());
    auto& frames = engine::SpriteFrameCache::instance();
    // The sheet is loaded on first need. Checking the file as well as the frame keeps a frame name
    // absent from the sheet from reloading it on every poll.
    if (!frames.getSpriteFrameByName(frame) && !frames.isSpriteFramesWithFileLoaded(kNetworkSheet))
        frames.addSpriteFramesWithFile(kNetworkSheet);
    _network->loadTexture(frame, engine::ImageRef::Source::Frame);
}

} // namespace TrelMoor
