/*
 * Runs the daily tasks dialog from layout to closing: it sends task requests, and the answers come
 * back as events that rebuild the quest rows or the activity bar and boxes. Two requests feed it,
 * the plain one for the rows and the one of type kActivityType for the boxes, and a successful
 * claim sends both again. The layout's sample rows have to be cloned as templates before a row can
 * be built. TaskRules makes the choices and sums, and this code applies them to the widgets. The
 * waiting indicator goes away with whichever answer comes first.
 */
#include "hall/ui/TaskLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/RequestFailureToast.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TaskAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/TaskRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/Myself.h"
#include "host/ObjectMgr.h"

namespace hall {

namespace R = TaskRules;

namespace {

// The threshold handed to TaskRules: a quest with this status or a lower one still counts as in
// progress.
constexpr int64_t kAccepted = ServiceString::QuestDefine::QUEST_STATUS_ACCEPT;
constexpr int kShakeTag = 9071;
constexpr int kBarTag = 9072;
constexpr const char* kDefaultPicture = "images/Package3/default.png";
constexpr const char* kClaimButton = "images/Common3/btn_3.png";
constexpr const char* kClaimCaption = "images/Task3/get_text.png";
constexpr const char* kGoButton = "images/Common3/btn_4.png";
constexpr const char* kGoCaption = "images/Task3/goto_text.png";

struct BoxImages {
    const char* closed;
    const char* open;
};
constexpr BoxImages kSmallBox{"images/Task3/box_btn_1.png", "images/Task3/box_open_btn_1.png"};
constexpr BoxImages kBigBox{"images/Task3/box_btn_2.png", "images/Task3/box_open_btn_2.png"};

// Finds an item's picture and name for the rules. An unknown id gets the default picture and the
// general reward name, while a known item without a picture file keeps its own name.
R::ItemLook itemLook(int64_t itemId)
{
    // The range is checked before the cast, because a 64-bit id above UINT32_MAX would wrap and
    // could match a different item.
    auto prototype = itemId > 0 && itemId <= int64_t(UINT32_MAX) ? host::theObjectMgr().FindItemPrototype(uint32_t(itemId))
                                                                  : nullptr;
    if (!prototype)
        return {kDefaultPicture, std::string(ClientString::STRING_SCORE_TYPE_REWARD)};
    char picture[40];
    // Pads to at least three digits, so image 7 becomes items/img/007.png. A ten-digit id takes 25
    // bytes with the terminator, which fits the buffer.
    std::snprintf(picture, sizeof picture, "items/img/%03u.png", prototype->imageId);
    const bool exists = !engine::FileUtils::instance().fullPathForFilename(picture).empty();
    return {exists ? picture : kDefaultPicture, prototype->name};
}

// The cast yields null for a missing node and for one that is not a Text, so callers can pass the
// result of find unchecked.
void setText(const engine::NodePtr& node, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<engine::Text>(node))
        label->setString(text);
}

void show(const engine::NodePtr& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

} // namespace

// Shared by all dialogs of the process, so a new one can scale its bar before its own activity
// answer has arrived.
int64_t TaskLayer::s_activityMax = TaskLayer::kDefaultActivityMax;

TaskLayer::TaskLayer(Key key) : DialogBase(key) {}

std::shared_ptr<TaskLayer> TaskLayer::create() { return make<TaskLayer>(); }

// --- construction and opening ---

void TaskLayer::onCreate()
{
    setName("TaskLayer");
    loadLayout(kLayout);
    findWidgets();
    // The bar starts empty because animateBar climbs from whatever percent the bar shows.
    if (_bar)
        _bar->setPercent(0);
    setText(_total, "0");
    for (int i = 0; i < kBoxes; ++i) {
        if (_labels[i])
            _labels[i]->setString("");
        show(_checks[i], false);
    }
    hideTip();
    listenToAnswers();
}

void TaskLayer::findWidgets()
{
    _bg = find("bg_img");
    if (auto back = find<engine::Widget>("bg_img/back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    _list = find<engine::ListView>("bg_img/task_list");
    if (_list) {
        // The layout's two sample items serve as templates. They are cloned before removeAllItems
        // empties the list; without a clone makeRow returns null and rows of that kind are left
        // out.
        for (const auto& item : _list->getItems()) {
            if (item->getName() == "task_item")
                _rowTemplate = engine::NodeCloner::clone(*item);
            else if (item->getName() == "task_done_item")
                _doneTemplate = engine::NodeCloner::clone(*item);
        }
        _list->removeAllItems();
    }
    if (auto all = find<engine::Widget>("bg_img/one_key_btn"))
        all->addClickEventListener([this](engine::Widget&) { onClaimAllClicked(); });
    _bar = find<engine::LoadingBar>("bg_img/activity_bar");
    _total = find<engine::Text>("bg_img/total_text");
    // Widget names count from 1 and the arrays from 0. The click handler passes i + 1, since
    // onBoxClicked and setBox take the 1-based number.
    for (int i = 0; i < kBoxes; ++i) {
        const std::string n = std::to_string(i + 1);
        _boxes[i] = find<engine::Button>("bg_img/box_" + n);
        _checks[i] = _boxes[i] ? find(_boxes[i], "check_img") : nullptr;
        if (_boxes[i])
            _boxes[i]->addClickEventListener([this, i](engine::Widget&) { onBoxClicked(i + 1); });
        _marks[i] = find<engine::Button>("bg_img/mark_" + n);
        _labels[i] = _marks[i] ? find<engine::Text>(_marks[i], "label_text") : nullptr;
    }
    _tip = find("bg_img/tip_img");
    _tipList = _tip ? find(_tip, "tip_list") : nullptr;
    if (_tipList && !_tipList->getChildren().empty()) {
        _tipTemplate = engine::NodeCloner::clone(*_tipList->getChildren().front());
        _tipList->removeAllChildren();
    }
}

void TaskLayer::listenToAnswers()
{
    namespace E = HallEventType;
    listen(E::EVENT_TASK, [this](const WebAnswer& answer, std::optional<int> type) { onQuestList(answer, type); });
    listen(E::EVENT_TASK_REWARD, [this](const WebAnswer& answer) { onClaim(answer); });
    listen(E::EVENT_TASK_ONE_KEY_COLLECTION, [this](const WebAnswer& answer) { onClaimAll(answer); });
    // A user update redraws the bar and boxes only when the daily score is among the changed
    // fields; otherwise the bar's animation would restart for unrelated changes.
    listen(E::EVENT_USER_UPDATE, [this] {
        if (host::theMyself().IsFieldUpdate(ServiceString::UpdateDefine::USER_FIELD_DAILY_ACTIVE_SCORE))
            updateActivityDisplay();
    });
}

void TaskLayer::onEnter()
{
    DialogBase::onEnter();
    auto& config = theHallConfigMgr();
    config._lastTaskClickDate = TextUtil::dayMark();
    config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_TASK_CLICK_DATE);
    // The rows are requested from the animation's callback and the activity quests from
    // onEnterTransitionFinish, so the handlers must not rely on which answer arrives first.
    showEnterAnimation(_rootNode, [this] {
        showWaiting();
        theTmApiRequest().requestTaskInfo();
    });
}

void TaskLayer::onEnterTransitionFinish()
{
    DialogBase::onEnterTransitionFinish();
    theTmApiRequest().requestTaskInfo(kActivityType);
}

void TaskLayer::showWaiting()
{
    if (_bg)
        m_waiting.show(*_bg);
}

// --- answers ---

void TaskLayer::onQuestList(const WebAnswer& answer, std::optional<int> type)
{
    m_waiting.remove();
    auto quests = TaskAnswers::questsOf(answer);
    // An unreadable answer leaves m_groups as it was, and the list is built again from it, so the
    // earlier rows and the sign-in row still appear.
    if (!quests)
        return rebuildList();
    // The score sets the boxes first and the quests' own states then override them. In the other
    // order, a claimable quest whose threshold the score has not reached would end up closed.
    if (type == kActivityType) {
        setActivity(std::move(*quests));
        updateActivityDisplay();
        applyActivityStates();
        return;
    }
    m_groups.clear();
    // Activity quests in the plain answer renew only the stored quests and thresholds. The boxes
    // are redrawn with the next activity answer or score update.
    std::vector<QuestRecord> activity;
    for (QuestRecord& quest : *quests) {
        if (quest.isActivity())
            activity.push_back(std::move(quest));
        else
            m_groups[quest.categoryId()].push_back(std::move(quest));
    }
    if (!activity.empty())
        setActivity(std::move(activity));
    rebuildList();
}

// Stores the quests by Sort and their goals in ascending order. Box i takes its quest from the
// first and its label from the second, so the two match as long as Sort and goal rise together. An
// empty list leaves the shared maximum unchanged.
void TaskLayer::setActivity(std::vector<QuestRecord> quests)
{
    std::stable_sort(quests.begin(), quests.end(), [](const QuestRecord& a, const QuestRecord& b) { return a.Sort < b.Sort; });
    m_activity = std::move(quests);
    m_thresholds.clear();
    for (const QuestRecord& quest : m_activity)
        m_thresholds.push_back(quest.goal());
    std::sort(m_thresholds.begin(), m_thresholds.end());
    if (!m_thresholds.empty())
        s_activityMax = m_thresholds.back();
}

void TaskLayer::onClaim(const WebAnswer& answer)
{
    m_waiting.remove();
    const auto claim = TaskAnswers::claimOf(answer);
    // An unreadable answer and a refused claim each end in a toast without new requests, so the
    // rows stay as they are.
    if (!claim)
        return ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
    if (!claim->IsSuccess)
        return toastRequestFailure(answer, ClientString::STRING_FAILED_TO_GET_DATA);
    theTmApiRequest().requestTaskInfo();
    showRewards(R::claimRewards(*claim, itemLook));
    theTmApiRequest().requestTaskInfo(kActivityType);
}

void TaskLayer::onClaimAll(const WebAnswer& answer)
{
    m_waiting.remove();
    const auto all = TaskAnswers::claimsOf(answer);
    if (!all)
        return ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
    // With nothing claimed, the refusal's own message is shown if it has one, otherwise the text
    // for no reward to collect.
    if (all->claims.empty()) {
        const std::string message = all->refusal ? all->refusal->Message : std::string();
        return ToastLayer::show(message.empty() ? std::string(ClientString::STRING_TASK_NOT_REWARD) : message);
    }
    theTmApiRequest().requestTaskInfo();
    showRewards(R::claimAllRewards(all->claims, itemLook));
    theTmApiRequest().requestTaskInfo(kActivityType);
}

void TaskLayer::showRewards(const RewardList& rewards) { addChild(ReceiveRewardsLayer::create(rewards)); }

// --- the list ---

void TaskLayer::rebuildList()
{
    if (!_list)
        return;
    _list->removeAllItems();
    // Being a named object rather than a temporary, it lets the conditional below yield a
    // reference instead of a copy. The pointers from rowOrder therefore point into m_groups, which
    // must not change during the loop.
    static const std::vector<QuestRecord> none;
    auto group = m_groups.find(0);
    for (const QuestRecord* quest : R::rowOrder(group == m_groups.end() ? none : group->second, kAccepted))
        if (auto row = makeRow(*quest))
            _list->pushBackCustomItem(row);
    // The switch option hides the sign-in row when set. Inserting at 0 after the quests are in
    // place puts the row above them.
    if (!host::theConfigMgr().HasSwitchOption(HallConstants::SWTICH_OPT_SIGN_IN))
        if (auto row = makeSignInRow())
            _list->insertCustomItem(row, 0);
}

engine::NodePtr TaskLayer::makeRow(const QuestRecord& quest)
{
    const R::QuestState state = R::stateOf(quest, kAccepted);
    // Claimed quests use the done template and return before the progress bar and button are set
    // up.
    const engine::NodePtr& templ = state == R::QuestState::Claimed ? _doneTemplate : _rowTemplate;
    if (!templ)
        return nullptr;
    engine::NodePtr row = engine::NodeCloner::clone(*templ);
    setText(find(row, "title_text"), quest.Title);
    setText(find(row, "cur_text"), std::to_string(quest.progress()));
    setText(find(row, "goal_text"), "/" + std::to_string(quest.goal()));
    fillReward(row, quest);
    if (state == R::QuestState::Claimed)
        return row;
    if (auto fill = find<engine::LoadingBar>(row, "progress_bar")) {
        // A goal of 0 gives an empty bar instead of a division by zero, and progress past the goal
        // is capped: 3 of 4 fills 75 percent, 6 of 4 fills 100.
        const double part = quest.goal() > 0 ? double(quest.progress()) / double(quest.goal()) : 0.0;
        fill->setPercent(float(std::clamp(part, 0.0, 1.0) * 100));
    }
    auto button = find<engine::Button>(row, "action_btn");
    const bool claim = state == R::QuestState::Claimable;
    setButtonLook(button, claim);
    // The handler holds its own copy of the quest, because m_groups is cleared when the next list
    // answer arrives. The choice between claim and go is fixed when the row is built.
    if (button)
        button->addClickEventListener([this, quest, claim](engine::Widget&) {
            if (claim)
                onClaimClicked(quest);
            else
                onGoClicked(quest);
        });
    return row;
}

// Only the first reward is shown. A quest's own Logo takes precedence over that reward's icon, and
// with neither the template's picture remains.
void TaskLayer::fillReward(const engine::NodePtr& row, const QuestRecord& quest)
{
    const auto& rewards = quest.rewards();
    std::optional<R::RewardLook> first;
    if (!rewards.empty())
        first = R::rewardLook(rewards.front(), itemLook);
    setText(find(row, "reward_text"), first ? std::to_string(first->amount) : std::string());
    if (auto icon = find<engine::ImageView>(row, "icon_img")) {
        if (quest.Logo && !quest.Logo->empty())
            icon->loadTexture(*quest.Logo);
        else if (first)
            icon->loadTexture(first->icon);
    }
    const auto badge = R::activityBadge(quest);
    auto badgeImg = find(row, "badge_img");
    show(badgeImg, badge.has_value());
    if (badge && badgeImg)
        setText(find(badgeImg, "badge_text"), std::to_string(*badge));
}

void TaskLayer::setButtonLook(const std::shared_ptr<engine::Button>& button, bool claim)
{
    if (!button)
        return;
    button->loadTextureNormal(claim ? kClaimButton : kGoButton);
    if (auto caption = find<engine::ImageView>(button, "caption_img"))
        caption->loadTexture(claim ? kClaimCaption : kGoCaption);
}

// Reuses the quest row's template and hides its reward, badge and progress parts, so a layout
// change to the quest row also affects this one.
engine::NodePtr TaskLayer::makeSignInRow()
{
    if (!_rowTemplate)
        return nullptr;
    engine::NodePtr row = engine::NodeCloner::clone(*_rowTemplate);
    row->setName("signin_item");
    if (auto layout = std::dynamic_pointer_cast<engine::Layout>(row))
        layout->setBackGroundImage("images/Task3/item_bg2.png");
    if (auto icon = find<engine::ImageView>(row, "icon_img"))
        icon->loadTexture("images/Task3/signin.png");
    setText(find(row, "title_text"), kSignInTitle);
    for (const char* hidden : {"reward_text", "badge_img", "cur_text", "goal_text", "progress_bg"})
        show(find(row, hidden), false);
    auto button = find<engine::Button>(row, "action_btn");
    setButtonLook(button, false);
    if (button)
        button->addClickEventListener([this](engine::Widget&) { onSignInRowClicked(); });
    return row;
}

void TaskLayer::onGoClicked(const QuestRecord& quest)
{
    theAudioMgr().playClick();
    const auto address = R::goAddress(quest.DoQuestUrl, quest.QuestId);
    if (!address)
        return;
    // The address is handled before the dialog closes. The click sound has already played, hence
    // close(false). Without an address the dialog stays open.
    theTmClientLogic().processAppUrl(*address, UrlOrigin{quest.QuestId});
    close(false);
}

void TaskLayer::onClaimClicked(const QuestRecord& quest)
{
    theAudioMgr().playClick();
    if (R::stateOf(quest, kAccepted) != R::QuestState::Claimable)
        return;
    showWaiting();
    theTmApiRequest().requestTaskReward(quest.QuestId);
}

void TaskLayer::onClaimAllClicked()
{
    showWaiting();
    theTmApiRequest().requestOneKeyTaskCollection();
}

void TaskLayer::onSignInRowClicked()
{
    // Swaps the dialog for the sign-in page without the closing animation, so it repeats the steps
    // of close itself. If the page or the running scene is missing, the dialog stays open.
    theAudioMgr().playClick();
    auto page = GameClientLibUtil::requireSignIn();
    auto scene = engine::Director::instance().getRunningScene();
    if (!page || !scene)
        return;
    scene->addChild(page);
    markClosing();
    m_waiting.remove();
    // Holds a reference to the dialog while it detaches itself, since the parent's may be the last
    // one and this method is still running.
    auto keep = self();
    removeFromParent();
    theHallEventMgr().removePopUpHandler("task");
}

// --- the activity bar and boxes ---

void TaskLayer::updateActivityDisplay()
{
    // With thresholds 30, 60 and 90 and a score of 70, two are reached: marks 1 and 2 are
    // disabled, and boxes 1 and 2 shake, or stand open if already claimed.
    const int64_t score = host::theMyself().GetActiveScore();
    setText(_total, std::to_string(score));
    animateBar(R::barTarget(score, s_activityMax));
    const int reached = R::reachedCount(score, m_thresholds);
    for (int i = 0; i < kBoxes; ++i) {
        const bool isReached = i + 1 <= reached;
        if (_marks[i])
            _marks[i]->setEnabled(!isReached);
        setBox(i + 1, !isReached ? BoxLook::Closed : m_claimed[i] ? BoxLook::Open : BoxLook::Shaking);
    }
}

// Lays the quests' states over what the score has drawn. A quest in progress leaves its box alone,
// and quests beyond the fifth have no box. A claim is remembered in m_claimed so that later score
// updates don't set the box shaking again.
void TaskLayer::applyActivityStates()
{
    for (size_t i = 0; i < m_activity.size() && i < size_t(kBoxes); ++i) {
        switch (R::stateOf(m_activity[i], kAccepted)) {
        case R::QuestState::Claimable: setBox(int(i) + 1, BoxLook::Shaking); break;
        case R::QuestState::Claimed:
            m_claimed[i] = true;
            setBox(int(i) + 1, BoxLook::Open);
            break;
        case R::QuestState::InProgress: break;
        }
    }
    for (size_t i = 0; i < size_t(kBoxes); ++i)
        if (_labels[i] && i < m_thresholds.size())
            _labels[i]->setString(std::to_string(m_thresholds[i]));
}

void TaskLayer::setBox(int box, BoxLook look)
{
    const size_t i = size_t(box - 1);
    // Recorded even when the button is missing, because boxShakes and boxOpen read the look from
    // here.
    m_looks[i] = look;
    const auto& button = _boxes[i];
    if (!button)
        return;
    const BoxImages& images = box == kBoxes ? kBigBox : kSmallBox;
    // An earlier shake is stopped first so that two never run together. Stopping it mid-swing
    // would leave the box tilted, so the rotation is reset as well.
    button->stopActionByTag(kShakeTag);
    button->setRotation(0);
    button->loadTextureNormal(look == BoxLook::Open ? images.open : images.closed);
    show(_checks[i], look == BoxLook::Open);
    if (look != BoxLook::Shaking)
        return;
    // One swing takes 0.6 s; five of them and a one-second pause make a round of 4 s, repeated
    // until the tag is stopped.
    auto swing = engine::Sequence::of(engine::RotateTo::create(0.3, 10), engine::RotateTo::create(0.3, 0));
    auto round = engine::Sequence::of(engine::Repeat::create(swing, 5), engine::DelayTime::create(1));
    auto shake = engine::RepeatForever::create(round);
    shake->setTag(kShakeTag);
    button->runAction(shake);
}

// Replaces a running animation and goes on from the percent now shown. From 20 percent to a target
// of 0.4 there are four steps, so the bar arrives after 0.5 + 4 × 0.05 = 0.7 s.
void TaskLayer::animateBar(float target)
{
    if (!_bar)
        return;
    _bar->stopActionByTag(kBarTag);
    std::vector<engine::IntervalPtr> steps{engine::DelayTime::create(0.5)};
    for (float value : R::barSteps(_bar->getPercent() / 100, target)) {
        steps.push_back(engine::DelayTime::create(0.05));
        // The queued steps hold the bar weakly: they don't keep it alive, and they do nothing once
        // it is gone.
        std::weak_ptr<engine::LoadingBar> bar = _bar;
        steps.push_back(engine::CallFunc::create([bar, value] {
            if (auto shown = bar.lock())
                shown->setPercent(value * 100);
        }));
    }
    auto run = engine::Sequence::create(std::move(steps));
    run->setTag(kBarTag);
    _bar->runAction(run);
}

void TaskLayer::onBoxClicked(int box)
{
    const size_t i = size_t(box - 1);
    // The range test comes first because box 0 would wrap i to a huge index. Before an activity
    // answer m_activity is empty, so clicks do nothing.
    if (box < 1 || box > kBoxes || m_claimed[i] || i >= m_activity.size())
        return;
    const QuestRecord& quest = m_activity[i];
    if (R::stateOf(quest, kAccepted) == R::QuestState::Claimable) {
        showWaiting();
        theTmApiRequest().requestTaskReward(quest.QuestId);
        return;
    }
    showTip(box, quest);
}

void TaskLayer::showTip(int box, const QuestRecord& quest)
{
    if (!_tip || !_boxes[size_t(box - 1)])
        return;
    if (_tipList && _tipTemplate) {
        // Entries from the box clicked before are dropped, or they would pile up under the new
        // ones.
        _tipList->removeAllChildren();
        float x = 0;
        for (const QuestReward& reward : quest.rewards()) {
            const R::RewardLook look = R::rewardLook(reward, itemLook);
            engine::NodePtr entry = engine::NodeCloner::clone(*_tipTemplate);
            if (auto icon = find<engine::ImageView>(entry, "icon_img"))
                icon->loadTexture(look.icon);
            setText(find(entry, "amount_text"), "x" + std::to_string(look.amount));
            entry->setPositionX(x);
            // This spacing has to equal the width per entry in tipWidth, or the entries won't fit
            // the tip's background.
            x += 150;
            _tipList->addChild(entry);
        }
    }
    const float height = _tip->getContentSize().height;
    const float width = R::tipWidth(quest.rewards().size(), height);
    _tip->setContentSize({width, height});
    const engine::Vec2 at = _boxes[size_t(box - 1)]->getPosition();
    _tip->setPosition(at.x - R::tipShift(box, width), at.y + 20);
    _tip->setVisible(true);
}

void TaskLayer::hideTip() { show(_tip, false); }

bool TaskLayer::tipShown() const { return _tip && _tip->isVisible(); }

bool TaskLayer::boxShakes(int box) const { return m_looks[size_t(box - 1)] == BoxLook::Shaking; }

bool TaskLayer::boxOpen(int box) const { return m_looks[size_t(box - 1)] == BoxLook::Open; }

// --- touches and closing ---

void TaskLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // While the tip is open, a touch concerns only the tip: one outside hides it, and the return
    // keeps that same touch from also closing the dialog.
    if (tipShown()) {
        if (!_tip->getWorldBoundingBox().containsPoint(touch.getLocation()))
            hideTip();
        return;
    }
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void TaskLayer::onClose() { close(true); }

void TaskLayer::close(bool click)
{
    // Makes closing happen once: a second touch during the animation returns here, as does a call
    // after the sign-in page has taken over.
    if (isClosing())
        return;
    markClosing();
    if (click)
        theAudioMgr().playClick();
    m_waiting.remove();
    // The pop-up entry is removed in the animation's callback, not when closing begins.
    runCloseAnimationAndRemove(_rootNode, [] { theHallEventMgr().removePopUpHandler("task"); });
}

} // namespace hall
