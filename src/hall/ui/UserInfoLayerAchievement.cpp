// The user centre's achievements page: the achievement list, the point bar with the box on show,
// its ready and opening animations, and the claim.
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/AchievementRewardListLayer.h"
#include "hall/ui/AchievementSubLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UserCentreRules.h"
#include "hall/ui/UserCentreWidgets.h"
#include "hall/ui/UserInfoLayer.h"

namespace hall {

using namespace UserCentreWidgets;

namespace {

constexpr const char* kReadyAnimation = "animation/achievementRewardStart.csb";
constexpr const char* kOpenAnimation = "animation/achievementRewardOpen.csb";
constexpr const char* kOpenedEvent = "ac_rw_end";
constexpr float kRewardGap = 5;

// A null node means the file could not be loaded. A node can also come without a timeline; start
// still returns it, so it is then shown as a still picture.
struct Animation {
    std::shared_ptr<engine::Node> node;
    std::shared_ptr<engine::Timeline> timeline;
};

// An animation file's node and its timeline, not yet playing; no node (logged) when the file is
// missing.
Animation loadAnimation(const std::string& file)
{
    Animation animation{engine::LayoutLoader::load(file), nullptr};
    if (!animation.node) {
        hallWarn("user centre: animation " + file + " is missing");
        return animation;
    }
    // The timeline is attached to its node as an action here but left unplayed. That gives
    // playAcRewardGetAni the chance to set its frame callback before start rewinds to frame 0 and
    // plays.
    animation.timeline = engine::LayoutLoader::loadTimeline(file);
    if (animation.timeline)
        animation.node->runAction(animation.timeline);
    return animation;
}

// Plays it from the first frame.
std::shared_ptr<engine::Node> start(const Animation& animation, bool loop)
{
    if (animation.timeline)
        animation.timeline->gotoFrameAndPlay(0, loop);
    return animation.node;
}

} // namespace

void UserInfoLayer::loadAchievementPanel()
{
    m_achievementList = find<engine::ScrollView>("achivement_panel/achivement_scrollview");
    if (m_achievementList)
        m_achievementList->setScrollBarEnabled(false);
    // The example cell leaves the list and is kept as the pattern for clones. Left inside, it
    // would be dropped by the removeAllChildren with which initAchievementInfo begins.
    m_achievementTemplate = takeOut(find("achivement_panel/achivement_scrollview/example"));
    m_bottomPanel = find("achivement_panel/bottom_panel");
    m_myProcess = find<engine::LoadingBar>("achivement_panel/bottom_panel/my_process");
    if (m_myProcess)
        m_myProcess->setPercent(0);
    m_myProcessNum = find("achivement_panel/bottom_panel/my_process_num");
    setLabel(m_myProcessNum, "0.0");
    m_box = find<engine::Widget>("achivement_panel/bottom_panel/box");
    onTap(m_box, [this] { onAcPtBoxImgClick(); });
    m_rewardBorder = find<engine::Widget>("achivement_panel/bottom_panel/reward_border");
    // The border's laid-out size is stored before layoutRewardScrollView can widen it, because
    // each later width is computed from this base and not from the current width.
    if (m_rewardBorder)
        m_rewardBorderSize = m_rewardBorder->getContentSize();
    m_rewardList = find<engine::ScrollView>("achivement_panel/bottom_panel/reward_scrollView");
    if (m_rewardList) {
        m_rewardList->setScrollBarEnabled(false);
        m_rewardList->setTouchEnabled(false);
    }
    m_rewardTemplate = takeOut(find("achivement_panel/bottom_panel/reward_scrollView/example"));
}

// --- the achievement list ---

void UserInfoLayer::initAchievementInfo()
{
    if (!m_achievementList)
        return;
    // Old cells go before the check for an empty store, so an empty store leaves a blank list and
    // not the cells of the previous fill.
    m_achievementList->removeAllChildren();
    const auto& list = theHallDataMgr().achievementMainList;
    if (list.empty() || !m_achievementTemplate)
        return;
    for (const auto& achievement : list) {
        auto cell = cloneOf(m_achievementTemplate);
        const auto count = UserCentreRules::stageCount(achievement);
        // The tap handlers copy the id, since achievement is a reference into the store, whose
        // list may change while the cell is still on screen.
        const int64_t id = achievement.Id.orElse();
        onTap(cell, [this, id] { onAchievementDetailImgClick(id); });
        onTap(child(cell, "detail"), [this, id] { onAchievementDetailImgClick(id); });
        if (auto icon = UserCentreRules::achievementIconId(achievement)) {
            // Above kStillIconStages finished stages the cell gets an animated icon, up to and
            // including it the plain picture. An achievement without an icon id keeps whatever the
            // template shows.
            if (count.finished > UserCentreRules::kStillIconStages)
                playAchievementAni(cell, count.finished, *icon);
            else
                loadImage(child(cell, "img"), GameClientLibUtil::getAchievementImg(*icon));
        }
        setLabel(child(cell, "name"), achievement.Name.value);
        // Status 0 shows the progress bar and a text such as "2/5"; status 1 shows the finished
        // picture and the time received. A different status would show neither bar nor picture,
        // but still the time.
        const int64_t status = achievement.Status.orElse();
        auto processBg = child(cell, "process_bg");
        showNode(processBg, status == 0);
        showNode(child(cell, "finished_img"), status == 1);
        if (auto process = child(cell, "process"); process && processBg) {
            // The ratio is used as a fraction of the background's width: 0.4 on a background 200
            // wide makes the bar 80 wide. The height stays as it was.
            const double ratio = GameClientLibUtil::calProcessPercent(double(count.finished), double(count.total));
            process->setContentSize({float(ratio * processBg->getContentSize().width), process->getContentSize().height});
        }
        setLabel(child(cell, "process_time"), status == 0
                                                  ? std::to_string(count.finished) + "/" + std::to_string(count.total)
                                                  : achievement.ReceivedTime.value);
        m_achievementList->addChild(cell);
    }
    GameClientLibUtil::alignItemsWithAverage(*m_achievementList, *m_achievementTemplate, "Horizontally", 4);
}

// The finished count selects the animation file, so 3 finished stages load
// animation/achievement_3.csb. The animation takes the position and parent of the cell's still
// image, which is hidden, and shows the same icon inside itself.
void UserInfoLayer::playAchievementAni(const std::shared_ptr<engine::Node>& cell, int64_t finished, int64_t iconId)
{
    auto img = child(cell, "img");
    const std::string icon = GameClientLibUtil::getAchievementImg(iconId);
    auto animation = start(loadAnimation("animation/achievement_" + std::to_string(finished) + ".csb"), true);
    if (!animation || !img || !img->getParent()) {
        loadImage(img, icon); // no animation for so many stages: the still icon
        return;
    }
    img->setVisible(false);
    animation->setPosition(img->getPosition());
    loadImage(child(animation, "achievement_img"), icon);
    img->getParent()->addChild(animation);
}

// The id is set before the layer is added, so it is already there when the layer enters the scene.
// As a child of this dialog the layer goes away with it.
void UserInfoLayer::onAchievementDetailImgClick(int64_t achievementId)
{
    auto stages = AchievementSubLayer::create();
    stages->setAchievementId(achievementId);
    addChild(stages);
}

// --- the point bar ---

void UserInfoLayer::initMyAchievementRewardInfo()
{
    // With no boxes in the store the method returns early, leaving the bar, the reward row and
    // _curRewardId as they were.
    const auto& boxes = theHallDataMgr().achievementBoxReward;
    if (boxes.empty())
        return;
    if (m_rewardList)
        m_rewardList->removeAllChildren();
    // The border returns to its base size first, because layoutRewardScrollView does nothing for
    // zero items and would otherwise leave the width of the previous box.
    if (m_rewardBorder)
        m_rewardBorder->setContentSize(m_rewardBorderSize);
    // The choice holds an index into boxes, not a box, and has no current entry when there is no
    // box to show. The box and its border are then hidden, while the bar and its text are still
    // filled in.
    const auto choice = UserCentreRules::chooseBox(boxes);
    showNode(m_box, choice.current.has_value());
    showNode(m_rewardBorder, choice.current.has_value());
    const int64_t points = theHallDataMgr().myAchivementPt;
    // The bar takes a percentage while pointRatio gives a fraction, so 0.25 becomes 25.
    if (m_myProcess)
        m_myProcess->setPercent(float(UserCentreRules::pointRatio(points, boxes, choice) * 100));
    setLabel(m_myProcessNum, UserCentreRules::pointText(points, boxes, choice));
    // Zero stands for no box on show; canGotAcRewardById and onAcPtBoxImgClick both turn it away.
    _curRewardId = choice.current ? boxes[*choice.current].Id.orElse() : 0;

    size_t shown = 0;
    if (choice.current && m_rewardList && m_rewardTemplate) {
        for (const auto& item : boxes[*choice.current].Package.PackageItems) {
            auto cell = cloneOf(m_rewardTemplate);
            fillRewardCell(cell, item);
            m_rewardList->addChild(cell);
            ++shown;
        }
        GameClientLibUtil::alignItemsWithAverage(*m_rewardList, *m_rewardTemplate, "Vertically", 1);
    }
    layoutRewardScrollView(shown);
    // This must follow the assignment of _curRewardId, which it tests. Calling playAcRewardFinAni
    // with false matters too, as it removes the ready animation left by an earlier box.
    const bool claimable = canGotAcRewardById(_curRewardId);
    playAcRewardFinAni(claimable);
    // The ready animation stands at the box's position and takes the taps itself, so the plain box
    // is hidden beneath it.
    if (claimable)
        showNode(m_box, false);
}

void UserInfoLayer::layoutRewardScrollView(size_t itemCount)
{
    if (!m_rewardBorder || !m_rewardTemplate || itemCount == 0)
        return;
    // The base width already has room for one reward, so only the further ones add to it. With a
    // template 80 wide, three rewards add 2 * (80 + 5) = 170 and one adds nothing. The check for
    // zero above also keeps the unsigned itemCount - 1 from wrapping round to a huge number.
    const float extra = float(itemCount - 1) * (m_rewardTemplate->getContentSize().width + kRewardGap);
    m_rewardBorder->setContentSize({m_rewardBorderSize.width + extra, m_rewardBorderSize.height});
}

// Claimability is worked out afresh from the box's stored record and the player's present points,
// both when the bar is filled and when the box is tapped.
bool UserInfoLayer::canGotAcRewardById(int64_t id) const
{
    return id != 0 && UserCentreRules::canClaim(theGameClientLibUtil().getAcPtRewardInfo(id), theHallDataMgr().myAchivementPt);
}

void UserInfoLayer::playAcRewardFinAni(bool play)
{
    if (!m_bottomPanel)
        return;
    // Earlier ready animations are removed whether or not a new one follows, so repeated refreshes
    // do not stack them on the panel.
    while (auto old = m_bottomPanel->getChildByTag(kReadyAnimationTag))
        old->removeFromParent();
    if (!play)
        return;
    auto animation = start(loadAnimation(kReadyAnimation), true);
    if (!animation)
        return;
    animation->setTag(kReadyAnimationTag);
    if (m_box)
        animation->setPosition(m_box->getPosition());
    onTap(child(animation, "box_click_img"), [this] { onAcPtBoxImgClick(); });
    m_bottomPanel->addChild(animation);
}

void UserInfoLayer::onAcPtBoxImgClick()
{
    if (_curRewardId == 0)
        return;
    // A claimable box sends the claim, and nothing changes on screen until onGetAcPtRewardCallBack
    // gets the answer. Otherwise the tap opens the reward list, placed on the running scene and
    // not in this dialog.
    if (canGotAcRewardById(_curRewardId)) {
        theTmApiRequest().requestGetAchievementBoxReward(_curRewardId);
        return;
    }
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(AchievementRewardListLayer::create());
}

// --- the claim ---

void UserInfoLayer::onGetAcPtRewardCallBack(const WebAnswerOf<AchievementBoxClaim>& answer)
{
    // A refused claim leaves the ready animation and _curRewardId alone, so the player can tap the
    // box again.
    if (!answer.isSuccess) {
        if (answer.message && !answer.message->empty())
            ToastLayer::show(*answer.message);
        return;
    }
    // The ready animation has to go before the opening starts. Without an opening animation,
    // playAcRewardGetAni refreshes the bar at once and may start the ready animation of the next
    // box, which a later removal would take away.
    playAcRewardFinAni(false);
    playAcRewardGetAni();
    // The rewards come from the answer and not from _curRewardId, which may already name the next
    // box by now.
    showAcPtRewardLayer(answer.record);
}

void UserInfoLayer::playAcRewardGetAni()
{
    // The box counts as opened when the animation says so, then the bar moves on.
    auto opened = [this] {
        theGameClientLibUtil().setAcPtRewardInfo(_curRewardId, true);
        initMyAchievementRewardInfo();
    };
    auto animation = m_bottomPanel ? loadAnimation(kOpenAnimation) : Animation{};
    // Without a node or timeline the opened event could never arrive, so the box is marked and the
    // bar refreshed straight away.
    if (!animation.node || !animation.timeline) {
        opened();
        return;
    }
    // The callback holds the node weakly, because the node runs the timeline that owns this
    // callback and a strong pointer would keep them alive in a circle.
    animation.timeline->setFrameEventCallback(
        [opened, weak = std::weak_ptr<engine::Node>(animation.node)](const std::string& name) {
            if (name != kOpenedEvent)
                return;
            opened();
            if (auto node = weak.lock()) {
                // The node is hidden at once, but its removal is left to an action, so it is not
                // taken down from inside its own timeline's callback.
                node->setVisible(false);
                node->runAction(engine::RemoveSelf::create());
            }
        });
    animation.node->setTag(kOpenAnimationTag);
    if (m_box)
        animation.node->setPosition(m_box->getPosition());
    m_bottomPanel->addChild(animation.node);
    start(animation, false);
}

// Each item in the claimed package is turned into an icon, a name and a count, and all go into one
// layer. An item without a type is looked up as type -1. The layer sits on the running scene, so
// closing the user centre does not take it along.
void UserInfoLayer::showAcPtRewardLayer(const AchievementBoxClaim& claim)
{
    RewardList rewards;
    for (const auto& item : claim.Package.PackageItems) {
        const auto look = theGameClientLibUtil().getPackagesIconAndName(int(item.Type.orElse(-1)), item.Id.orElse(),
                                                                        item.Name.value);
        GameClientLibUtil::rewardConfig(rewards, item.Count.orElse(), look.icon, look.name, false);
    }
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(ReceiveRewardsLayer::create(std::move(rewards)));
}

} // namespace hall
