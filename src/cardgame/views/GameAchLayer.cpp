/*
 * Shows one sliding toast for each achievement event whose record can be read. The bus handler set
 * up in onCreate passes the raw JSON to readAchievement, which needs no scene, and a usable result
 * goes on to show(). The widgets are looked up once and reused, so a new achievement replaces the
 * toast on screen instead of queuing behind it. A tag on the slide action is what lets show() find
 * and stop the previous run.
 */
#include "cardgame/views/GameAchLayer.h"

#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/JsonText.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/ImageView.h"
#include "hall/mgrs/GameClientLibUtil.h"

#include <nlohmann/json.hpp>

namespace TrelMoor {

namespace {
// Marks the slide action on the toast so that a later show() can stop exactly that one.
constexpr int kSlideTag = 4201;
} // namespace

GameAchLayer::GameAchLayer(Key) : WindowBase("GameAchLayer") {}

std::shared_ptr<GameAchLayer> GameAchLayer::create() { return make<GameAchLayer>(); }

std::optional<GameAchLayer::Toast> GameAchLayer::readAchievement(const nlohmann::json& data)
{
    // Only a record without an "Achievement" object is refused. Inside it each field is optional
    // and checked by type, so a partly filled record still gives a toast with defaults: id 0, an
    // empty name, no count.
    if (!data.is_object())
        return std::nullopt;
    auto achievement = data.find("Achievement");
    if (achievement == data.end() || !achievement->is_object())
        return std::nullopt;
    Toast toast;
    if (auto id = achievement->find("Id"); id != achievement->end())
        toast.id = engine::jsonInteger(*id, 0);
    if (auto name = achievement->find("Name"); name != achievement->end() && name->is_string())
        toast.name = name->get<std::string>();
    // The count comes from the first package item only; further items are ignored. A missing or
    // wrongly typed level anywhere on the way leaves count unset, which differs from a count of 0.
    if (auto package = achievement->find("Package"); package != achievement->end() && package->is_object())
        if (auto items = package->find("PackageItems"); items != package->end() && items->is_array() && !items->empty())
            if (const auto& first = items->front(); first.is_object())
                if (auto count = first.find("Count"); count != first.end() && count->is_number())
                    toast.count = engine::jsonInteger(*count, 0);
    return toast;
}

void GameAchLayer::onCreate()
{
    // A toast only: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _toast = find("img_bg");
    _icon = find("img_bg/img_ach");
    _count = find("img_bg/atlas_ach_count");
    _name = find("img_bg/text_ach");
    _fileNode = find("img_bg/FileNode");
    // The layout is loaded with the toast in place, so it is hidden until the first achievement
    // arrives.
    if (_toast)
        _toast->setVisible(false);
    listen(GameEvents::EVENT_ACH_ITEM_INFO, [this](const BusPayload::JsonRecord& p) {
        if (auto toast = readAchievement(p.data))
            show(*toast);
    });
}

void GameAchLayer::show(const Toast& toast)
{
    if (!_toast)
        return;
    if (auto icon = std::dynamic_pointer_cast<engine::ImageView>(_icon))
        icon->loadTexture(hall::GameClientLibUtil::getAchievementImg(toast.id));
    // The label is a dot followed by the digits: a count of 5 gives ".5", and an unset count gives
    // the dot alone.
    setWidgetText(_count, "." + (toast.count ? std::to_string(*toast.count) : std::string()));
    setWidgetText(_name, toast.name);

    const float width = engine::Director::instance().getVisibleSize().width;
    // Only x is animated; the height set in the layout is read back and kept for each position.
    const float y = _toast->getPositionY();
    // A slide still running would go on moving the node and would hide it at its own end, cutting
    // the new toast short. It is stopped before the toast is put back at the start position.
    _toast->stopActionByTag(kSlideTag);
    _toast->setVisible(true);
    _toast->setPosition(width + kOutBeyond, y);
    // On a screen 1280 wide the toast starts at x = 1600, slides to 965, waits, and returns to
    // 1600. The whole run takes 0.4 + 3 + 0.4 = 3.8 seconds, after which the node is hidden.
    auto slide = engine::Sequence::of(engine::MoveTo::create(kSlideSeconds, {width - kInFromRight, y}),
                                      engine::DelayTime::create(kStaySeconds),
                                      engine::MoveTo::create(kSlideSeconds, {width + kOutBeyond, y}),
                                      engine::Hide::create());
    slide->setTag(kSlideTag);
    _toast->runAction(slide);
    if (_fileNode)
        if (auto timeline = engine::Timeline::embeddedIn(*_fileNode))
            timeline->gotoFrameAndPlay(0, false);
}

} // namespace TrelMoor
