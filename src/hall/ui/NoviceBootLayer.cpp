/*
 * Shows a two-page guide whose buttons start the tutorial, start a real game or go back to the
 * hall, each closing the guide. Three stages drive it: stage 1 shows the first page, while stages
 * 2 and 3 show the same second page and differ only in how a task answer is treated. The task is
 * requested on entering the scene, and its answer arrives as an event registered for in onCreate.
 * Reward items are kept from the answer at any stage, but the reward layer opens only at stage 3
 * and only for a task marked as rewarded.
 */
#include "hall/ui/NoviceBootLayer.h"

#include "engine/base/Director.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/Button.h"
#include "engine/ui/RichText.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/controller/RoomController.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "host/GameInfo.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

void playAtHalfSpeed(const std::shared_ptr<engine::Node>& node)
{
    if (!node)
        return;
    // The timeline is looked up under the node's own tag. The cast gives null when no action has
    // that tag or it is of another kind, and the node is then left as it is.
    if (auto timeline = std::dynamic_pointer_cast<engine::Timeline>(node->getActionByTag(node->getTag()))) {
        timeline->setTimeSpeed(0.5f);
        timeline->gotoFrameAndPlay(0, true);
    }
}

} // namespace

NoviceBootLayer::NoviceBootLayer(Key) : WindowBase("NoviceBootLayer") {}

std::shared_ptr<NoviceBootLayer> NoviceBootLayer::create() { return make<NoviceBootLayer>(); }

int64_t NoviceBootLayer::rewardAmount(const QuestReward& item)
{
    // An item of type 4 with Param1 200 and Param2 7 shows 200; the same item with type 5 shows 7.
    const int64_t type = item.PackageType;
    return type == 0 || type == 4 || type == 11 || type == 13 ? item.Param1 : item.Param2;
}

void NoviceBootLayer::onCreate()
{
    // The base takes every touch while the guide is up; the back key stays the hall's.
    setKeyboardEnabled(false);
    // Registered before the layout is loaded, so answers are handled even when the layout is
    // missing.
    listen(HallEventType::EVENT_SINGLE_TASK, [this](const WebAnswerOf<NoviceQuestAnswer>& answer) { onTaskAnswer(answer); });
    if (auto cfg = theHallConfigMgr().getNoviceBootCfg())
        m_taskId = cfg->taskId;
    else
        hallWarn("NoviceBootLayer: the extra configuration names no novice task; none is asked for");
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    for (auto [page, text] : {std::pair{"panel_1", ClientString::STRING_NOVICE_BOOT_TEXT1},
                              std::pair{"panel_2", ClientString::STRING_NOVICE_BOOT_TEXT2}}) {
        auto panel = find(page);
        auto boot = panel ? find(panel, "boot_text") : nullptr;
        if (!boot)
            continue;
        auto label = engine::RichText::createWithMarkup(std::string(text));
        // The rich text takes over the placeholder's anchor and position, so both must be read
        // before the placeholder is removed.
        label->setAnchorPoint(boot->getAnchorPoint());
        label->setPosition(boot->getPositionX(), boot->getPositionY() + 30);
        panel->addChild(label);
        boot->removeFromParent();
    }
    auto onButton = [this](const char* name, std::function<void()> action) {
        if (auto button = find<engine::Button>(name))
            button->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
    };
    auto tutorial = [this] {
        theAudioMgr().playClick();
        // Both tutorial buttons go through the app's own URL handling rather than opening the room
        // directly.
        theTmClientLogic().processAppUrl("tmgame://goto_bootroom?");
        // Closing comes last in each handler, because removal from the parent may release the
        // layer.
        close();
    };
    onButton("start_btn", tutorial);
    onButton("again_btn", tutorial);
    onButton("goto_hall_btn", [this] {
        theAudioMgr().playClick();
        close();
    });
    onButton("start_game_btn", [this] {
        theAudioMgr().playClick();
        const uint32_t gameId = host::theConfigMgr().GetGameId();
        auto game = host::theObjectMgr().GetGame(gameId);
        // A missing game or tree node skips the quick start, but the guide closes all the same.
        // The game is selected before the quick start is asked for.
        if (auto node = game ? game->GetGameTreeNode() : nullptr) {
            host::thePlazaController().setSelectGameId(gameId);
            theRoomController().QueryFastStartGame2(node);
        }
        close();
    });
    showPage(1);
}

void NoviceBootLayer::showPage(int stage)
{
    _stage = stage;
    // Any stage other than 1 counts as the second page, which is how stage 3 gets the same buttons
    // as stage 2.
    const bool first = stage == 1;
    // The base root is searched by name each time, so a missing layout or widget is passed over,
    // while the stage is still recorded.
    for (auto [name, shown] : {std::pair{"panel_1", first}, std::pair{"start_btn", first}, std::pair{"goto_hall_btn", first},
                               std::pair{"panel_2", !first}, std::pair{"start_game_btn", !first}, std::pair{"again_btn", !first}})
        if (auto node = _rootNode ? _rootNode->findDescendantByName(name) : nullptr)
            node->setVisible(shown);
}

void NoviceBootLayer::showWithFirstPage() { showPage(1); }
void NoviceBootLayer::showWithSecondPage() { showPage(2); }
void NoviceBootLayer::showWithSecondPageAndRewards() { showPage(3); }

void NoviceBootLayer::onEnter()
{
    WindowBase::onEnter();
    // With no task configured nothing is requested here.
    if (m_taskId)
        theTmApiRequest().requestSingleTaskInfo(*m_taskId);
}

void NoviceBootLayer::onEnterTransitionFinish()
{
    WindowBase::onEnterTransitionFinish();
    if (!hasLayout())
        return;
    if (auto bg = _rootNode->findDescendantByName("bg_ani")) {
        // Only the width is stretched: a window 1364 wide gives scale 1, one 1705 wide gives 1.25.
        bg->setScaleX(engine::Director::instance().getWinSize().width / 1364);
        playAtHalfSpeed(bg);
    }
    playAtHalfSpeed(_rootNode->findDescendantByName("beauty_ani"));
}

void NoviceBootLayer::onTaskAnswer(const WebAnswerOf<NoviceQuestAnswer>& answer)
{
    if (!answer.arrived || !answer.isSuccess)
        return;
    const NoviceQuestAnswer& quest = answer.record;
    // An answer without a package or item list leaves the items of an earlier answer in place, and
    // these can still be shown below.
    if (quest.Package && quest.Package->PackageItem)
        _rewards = *quest.Package->PackageItem;
    // The stage is read when the answer arrives, so stage 3 must be set by then for the rewards to
    // appear.
    if (_stage != 3 || !quest.Rewarded)
        return;
    RewardList list;
    for (const auto& item : _rewards) {
        // Entries of the list may be empty and are left out of the reward display.
        if (!item)
            continue;
        auto icon = theGameClientLibUtil().getRewardIconPathAndName(int(item->PackageType), item->Param1);
        GameClientLibUtil::rewardConfig(list, rewardAmount(*item), icon.icon, icon.name, true);
    }
    addChild(ReceiveRewardsLayer::create(std::move(list), engine::Color4B{0, 0, 0, 150}));
}

void NoviceBootLayer::close() { removeFromParent(); }

} // namespace hall
