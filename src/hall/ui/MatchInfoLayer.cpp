/*
 * Shows one tournament through a daemon that may be null: then the title is empty, the sign button
 * is disabled and both tabs stay unfilled. onCreate finds the widgets, takes the layout's first
 * reward row as a template and wires the buttons; onEnterTransitionFinish fills the two tabs once.
 * Signing up and quitting are handed to the daemon, then the dialog closes. While it is open,
 * EVENT_MATCH_CAN_SIGN refreshes the buttons and may start the game.
 */
#include "hall/ui/MatchInfoLayer.h"

#include "engine/actions/Actions.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/HallConstants.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/MatchRules.h"
#include "host/MatchInstance.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

namespace hall {

namespace {

constexpr const char* kRewardTextOn = "images/Match3/reward_text_1.png";
constexpr const char* kRewardTextOff = "images/Match3/reward_text_2.png";
constexpr const char* kInfoTextOn = "images/Match3/match_info_text_1.png";
constexpr const char* kInfoTextOff = "images/Match3/match_info_text_2.png";
constexpr float kDetailMargin = 50;
constexpr float kDetailContentMargin = 70;

void setTabLabel(const std::shared_ptr<engine::Button>& tab, const char* picture)
{
    // The caption is a picture nested inside the button, not the button's own text. A layout
    // without the tab or its label is tolerated.
    if (!tab)
        return;
    if (auto label = std::dynamic_pointer_cast<engine::ImageView>(tab->findDescendantByName("btn_text")))
        label->loadTexture(picture);
}

// The endless to-and-fro of a reward row that does not fit.
void runMarquee(engine::ListView& list, float shift)
{
    const auto& t = MatchInfoLayer::kMarqueeTimes;
    auto inner = list.getInnerContainer();
    // The inner container moves, not the list, so the row keeps its place while its items slide
    // inside it. With kMarqueeTimes of 1, 3, 2, 3, 2 a round takes 11 seconds. MoveBy is relative,
    // so the way back must undo the same shift, or the row would drift further with each round.
    inner->runAction(engine::RepeatForever::create(engine::Sequence::of(
        engine::DelayTime::create(t[0]), engine::MoveBy::create(t[1], {-shift, 0}), engine::DelayTime::create(t[2]),
        engine::MoveBy::create(t[3], {shift, 0}), engine::DelayTime::create(t[4]))));
}

} // namespace

MatchInfoLayer::MatchInfoLayer(Key key, std::shared_ptr<MatchRoomDaemon> daemon)
    : DialogBase(key), _matchRoomDaemon(std::move(daemon))
{
}

std::shared_ptr<MatchInfoLayer> MatchInfoLayer::create(std::shared_ptr<MatchRoomDaemon> daemon)
{
    return make<MatchInfoLayer>(std::move(daemon));
}

void MatchInfoLayer::onCreate()
{
    loadLayout(kLayout);
    if (auto title = find<engine::Text>("title_text"))
        title->setString(_matchRoomDaemon ? _matchRoomDaemon->_matchName : std::string{});
    _signBtn = find<engine::Widget>("sign_btn");
    _quitBtn = find<engine::Widget>("quit_btn");
    _rewardBtn = find<engine::Button>("reward_btn");
    _matchInfoBtn = find<engine::Button>("match_info_btn");
    _rewardList = find<engine::ListView>("reward_list");
    _detailView = find<engine::ScrollView>("match_detail_scrollview");
    // The template is cloned before the list is emptied, so fillRewards has a row to copy and no
    // sample row stays on show. If the layout holds no row, _rowTemplate stays null and
    // fillRewards adds nothing.
    if (_rewardList && _rewardList->getItemCount() > 0) {
        _rowTemplate = engine::NodeCloner::clone(*_rewardList->getItem(0));
        _rewardList->removeAllItems();
    }
    if (auto close = find<engine::Widget>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (_signBtn)
        _signBtn->addClickEventListener([this](engine::Widget&) {
            // The dialog closes right after the request, whatever came of it; sign() gives nothing
            // back that is checked here.
            if (_matchRoomDaemon)
                _matchRoomDaemon->sign();
            onClose();
        });
    if (_quitBtn)
        _quitBtn->addClickEventListener([this](engine::Widget&) {
            if (_matchRoomDaemon)
                _matchRoomDaemon->quit();
            onClose();
        });
    if (_rewardBtn)
        _rewardBtn->addClickEventListener([this](engine::Widget&) { selectTab(true); });
    if (_matchInfoBtn)
        _matchInfoBtn->addClickEventListener([this](engine::Widget&) { selectTab(false); });
    // Both calls set the starting state in code, so it does not depend on what the layout file had
    // visible. They need the widget members found above.
    showSignButtons();
    selectTab(true);
    listen(HallEventType::EVENT_MATCH_CAN_SIGN, [this](bool) { onCanSign(); });
}

void MatchInfoLayer::showSignButtons()
{
    // Sign up and quit exclude each other. Without a daemon the player counts as not signed up and
    // unable to sign, which leaves a disabled sign button in view.
    const bool signedUp = _matchRoomDaemon && _matchRoomDaemon->isSignedMatch();
    if (_signBtn) {
        _signBtn->setVisible(!signedUp);
        // A sign button that cannot be used stays visible, and its look follows its enabled state.
        const bool canSign = _matchRoomDaemon && _matchRoomDaemon->canSignMatch();
        _signBtn->setEnabled(canSign);
        _signBtn->setBright(canSign);
    }
    if (_quitBtn)
        _quitBtn->setVisible(signedUp);
}

void MatchInfoLayer::selectTab(bool rewards)
{
    setTabLabel(_rewardBtn, rewards ? kRewardTextOn : kRewardTextOff);
    setTabLabel(_matchInfoBtn, rewards ? kInfoTextOff : kInfoTextOn);
    // The tab in view is disabled and the other enabled, so a click can do nothing but switch.
    if (_rewardBtn)
        _rewardBtn->setEnabled(!rewards);
    if (_matchInfoBtn)
        _matchInfoBtn->setEnabled(rewards);
    if (_rewardList)
        _rewardList->setVisible(rewards);
    if (_detailView)
        _detailView->setVisible(!rewards);
}

void MatchInfoLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void MatchInfoLayer::onEnterTransitionFinish()
{
    DialogBase::onEnterTransitionFinish();
    // Entering can finish more than once in a node's life. fillRewards appends without clearing,
    // so a second pass would double the rows.
    if (m_filled)
        return;
    m_filled = true;
    fillRewards();
    fillDetail();
}

void MatchInfoLayer::fillRewards()
{
    if (!_rewardList || !_rowTemplate || !_matchRoomDaemon)
        return;
    auto& files = engine::FileUtils::instance();
    for (const auto& line : MatchRules::parseRewardText(_matchRoomDaemon->getRewardDetail())) {
        engine::NodePtr row = engine::NodeCloner::clone(*_rowTemplate);
        // The row joins the list before its items are checked, so a row whose item list is missing
        // or empty still shows its place.
        _rewardList->pushBackCustomItem(row);
        if (auto place = find<engine::Text>(row, "number_text"))
            place->setString(line.place);
        auto items = find<engine::ListView>(row, "reward_item_list");
        if (!items || items->getItemCount() == 0)
            continue;
        // The first item is copied before the list is emptied, since the copies below and the
        // width measurement after the loop both need it.
        const engine::NodePtr itemTemplate = engine::NodeCloner::clone(*items->getItem(0));
        items->removeAllItems();
        std::vector<float> labelWidths;
        for (const auto& piece : line.rewards) {
            // The disk is asked just for tagged pieces. rewardLook itself knows nothing of files
            // and gets the answer as a flag.
            const auto look = MatchRules::rewardLook(piece, !piece.tag.empty() &&
                                                                files.isFileExist(MatchRules::packagePicture(piece.tag)));
            engine::NodePtr item = engine::NodeCloner::clone(*itemTemplate);
            if (auto icon = std::dynamic_pointer_cast<engine::ImageView>(item); icon && look.image)
                icon->loadTexture(*look.image);
            auto count = std::dynamic_pointer_cast<engine::Text>(item->findDescendantByName("reward_count"));
            if (count)
                count->setString(look.amount);
            // A missing label counts as width 0 rather than being left out, because rewardMarquee
            // also uses the length of this list as the number of items.
            labelWidths.push_back(count ? count->getContentSize().width : 0);
            items->pushBackCustomItem(item);
        }
        // Measured after the texts are set, as the label widths depend on them. The template's
        // width stands for the fixed part of each item.
        const auto marquee = MatchRules::rewardMarquee(items->getContentSize().width, itemTemplate->getContentSize().width,
                                                       items->getItemsMargin(), labelWidths);
        if (marquee.scrolls)
            runMarquee(*items, marquee.shift);
    }
}

void MatchInfoLayer::fillDetail()
{
    auto detail = find<engine::Text>("match_detail");
    if (!detail || !_detailView || !_matchRoomDaemon)
        return;
    // The text is laid out twice. The first area fixes the width alone, so the rendered height is
    // that of the wrapped text; the second area gives it that height plus a margin. A text 400
    // high gets an area of 450 inside a container of 470.
    const float width = _detailView->getContentSize().width;
    detail->setString(_matchRoomDaemon->getMatchDetail());
    detail->setTextAreaSize({width, 0});
    const float textHeight = detail->getAutoRenderSize().height;
    detail->setTextAreaSize({width, textHeight + kDetailMargin});
    // Anchor and position at zero put the text's bottom-left corner on the container's, so the
    // spare height lies above the text.
    detail->setAnchorPoint({0, 0});
    detail->setPosition({0, 0});
    _detailView->setInnerContainerSize({width, textHeight + kDetailContentMargin});
}

// The event comes from any tournament's daemon: the buttons follow this dialog's own daemon,
// never the payload.
void MatchInfoLayer::onCanSign()
{
    // The buttons are refreshed first, so they are right even when there is no session and the
    // method returns early.
    showSignButtons();
    if (!_matchRoomDaemon || !_matchRoomDaemon->getRoomSession())
        return;
    // The game starts from here just when the player already belongs to an instance in the
    // matching stage. A missing user or instance means there is nothing to start.
    auto me = _matchRoomDaemon->getRoomSession()->GetMyself();
    auto instance = me ? me->GetMatchInstance() : nullptr;
    if (instance && instance->GetMatchStage() == HallConstants::MATCH_STATUS_STAGE_MATCHING)
        _matchRoomDaemon->startApp();
}

void MatchInfoLayer::onClose() { closeOnce(true); }

} // namespace hall
