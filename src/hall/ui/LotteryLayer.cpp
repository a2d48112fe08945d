/*
 * Runs a prize wheel of two types: type 0 spends daily chances, type 1 spends wealth. Config and
 * widgets are set up on creation; winners, fee and chances are requested once the enter animation
 * is done, and the answers arrive as hall events. A draw sets the wheel turning at once, and the
 * server's answer decides where it stops. m_spinning blocks a second draw until the landing, while
 * m_waiting marks that an answer is due. The winners list is filled row by row, then moved by a
 * timer, with one fill at a time among all wheels.
 */
#include "hall/ui/LotteryLayer.h"

#include <charconv>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/TextReplace.h"
#include "engine/base/WallClock.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/RequestFailureToast.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/core/LotteryAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ExchangeLayer.h"
#include "hall/ui/LotteryRules.h"
#include "hall/ui/PropGuideLayer.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/RechargeScene.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"
#include "host/Myself.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"

namespace hall {

namespace R = LotteryRules;

namespace {

constexpr const char* kFillTimer = "lottery_winners_fill";
constexpr const char* kTickerTimer = "lottery_winners_ticker";
constexpr int kNameWidth = 10;
constexpr int kNameCut = 8;
// Both are added to the measured height of the rule text: a text 400 high gets a box of 450 and a
// scroll content of 470.
constexpr float kRuleTextMargin = 50;
constexpr float kRuleContentMargin = 70;

// The cost images by FeeType.
constexpr const char* kFeeImages[] = {"images/Lottery3/lucky_bag_img.png", "images/Misc3/wealth_img.png",
                                      "images/Misc3/diamond_img.png", "images/Misc3/ticket_img.png"};

// The one running winners fill of the class: the wheel that started it, or null.
const LotteryLayer* s_filling = nullptr;

std::shared_ptr<engine::Timeline> timelineOf(const engine::NodePtr& node)
{
    return node ? engine::Timeline::embeddedIn(*node) : nullptr;
}

// Shows the node even when it has no timeline; a timeline starts again from frame 0.
void play(const engine::NodePtr& node, bool loop)
{
    if (!node)
        return;
    node->setVisible(true);
    if (auto timeline = timelineOf(node))
        timeline->gotoFrameAndPlay(0, loop);
}

void hide(const engine::NodePtr& node)
{
    if (node)
        node->setVisible(false);
}

// An empty path keeps the picture the widget already has, so config entries may be left out.
void setImage(const std::shared_ptr<engine::ImageView>& image, const std::string& path)
{
    if (!image || path.empty())
        return;
    image->loadTexture(path);
    image->ignoreContentAdaptWithSize(true);
}

void setText(const std::shared_ptr<engine::Text>& text, const std::string& value)
{
    if (text)
        text->setString(value);
}

// Takes the text only when all of it is one number: "123" gives 123, while "", " 5", "12a" and a
// value too large for 64 bits give nothing.
std::optional<int64_t> numberIn(const std::string& text)
{
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// Any type other than 1 becomes 0, so the checks on m_type further down have just two cases to
// deal with.
LotteryLayer::LotteryLayer(Key key, std::optional<engine::Color4B> mask, int lotteryType, Options options)
    : DialogBase(key, mask), m_type(lotteryType == 1 ? 1 : 0), m_options(std::move(options))
{
}

std::shared_ptr<LotteryLayer> LotteryLayer::create(std::optional<engine::Color4B> mask, int lotteryType)
{
    return make<LotteryLayer>(mask, lotteryType, Options{});
}

// --- building ---

void LotteryLayer::onCreate()
{
    setName(m_options.name);
    loadConfig();
    loadUI();
    listenAll();
}

// Has to run before loadUI, which fills the slots and images from the members set here.
void LotteryLayer::loadConfig()
{
    LotteryConfig config = LotteryAnswers::config(m_type);
    m_lotteryId = config.LotteryId;
    theHallDataMgr().lotteryId = config.LotteryId;
    m_slots = R::sortSlots(std::move(config.LotteryItems));
    m_maxCount = config.MaxCount;
    m_noHitItem = config.NotHitItem;
    m_costImgPath = config.CostImg;
    m_rightTopBtnImg = config.RightTopBtnImg;
    m_titleImg = config.TitleImg;
}

void LotteryLayer::loadUI()
{
    loadLayout(m_options.layout);
    findWidgets();
    fillSlots();
    hide(m_wanImg);
    hide(m_yiImg);
    iniLotteryCount();
    applyImages();
    hide(m_rulePanel);
    hide(m_approachPanel);
    // Type 1 has no use for this panel, since its right top button opens the recharge instead.
    if (m_type == 1 && m_approachPanel) {
        m_approachPanel->removeFromParent();
        m_approachPanel.reset();
    }
}

void LotteryLayer::findWidgets()
{
    m_bg = find("lottery_bg");
    m_wheel = find("lottery_items");
    // Finds a button, ties its tap to a method of this class and returns it. A layout may lack the
    // button: the result is then null, and the later uses check for that.
    auto onTap = [this](const char* name, void (LotteryLayer::*action)()) {
        auto button = find<engine::Button>(name);
        if (button)
            button->addClickEventListener([this, action](engine::Widget&) { (this->*action)(); });
        return button;
    };
    onTap("close_btn", &LotteryLayer::onClose);
    m_lotteryBtn = onTap("lottery_btn", &LotteryLayer::onLotteryBtnClick);
    m_ruleBtn = onTap("rule_btn", &LotteryLayer::onActivityRuleBtnClick);
    m_rightTopBtn = onTap("right_top_btn", &LotteryLayer::onRightTopBtnClick);
    m_rightTopLabel = find<engine::ImageView>("right_top_btn/label_img");

    m_rulePanel = find("rule_panel");
    m_ruleView = find<engine::ScrollView>("rule_panel/rule_scrollView");
    m_ruleText = find<engine::Text>("rule_panel/rule_text");
    if (m_ruleView)
        m_ruleView->setScrollBarEnabled(false);
    if (auto close = find<engine::Button>("rule_panel/rule_close_btn"))
        close->addClickEventListener([this](engine::Widget&) { hide(m_rulePanel); });

    m_approachPanel = find("approach_panel");
    m_approachView = find<engine::ScrollView>("approach_panel/approach_scrollView");
    m_approachTemplate = find("approach_panel/example_item");
    // The template leaves the panel so that it does not show as a row itself; the member keeps it
    // alive for cloning.
    if (m_approachTemplate)
        m_approachTemplate->removeFromParent();
    if (auto close = find<engine::Button>("approach_panel/approach_close_btn"))
        close->addClickEventListener([this](engine::Widget&) { hide(m_approachPanel); });

    m_winList = find<engine::ListView>("win_list");
    m_winTemplate = find("win_list/win_example");
    // Emptying the list also takes out win_example, which m_winTemplate still holds for cloning.
    // Touch is off because the ticker alone moves the list.
    if (m_winList) {
        m_winList->removeAllItems();
        m_winList->setScrollBarEnabled(false);
        m_winList->setTouchEnabled(false);
        m_winList->setClippingEnabled(true);
    }

    m_totalNum = find<engine::Text>("lottery_total_num");
    m_wanImg = find("wan_img");
    m_yiImg = find("yi_img");
    m_title = find<engine::ImageView>("title");
    m_luckyBag = find<engine::ImageView>("luckybag_img");
    m_costImg = find<engine::ImageView>("cost_img");
    m_costNum = find<engine::Text>("cost_num");
    m_outerAni = find("lottery_outer_ani");
    m_innerAni = find("lottery_inner_ani");
    m_waitingAni = find("waiting_ani");
}

void LotteryLayer::fillSlots()
{
    if (!m_wheel)
        return;
    // Widget names count from 1 and the vector from 0, so m_slots[0] fills item_1 and item_text_1.
    // The order made by sortSlots therefore decides which prize stands where on the wheel.
    for (size_t k = 1; k <= m_slots.size(); ++k) {
        const LotterySlot& slot = m_slots[k - 1];
        setImage(find<engine::ImageView>(m_wheel, "item_" + std::to_string(k)), slot.ImagePath);
        setText(find<engine::Text>(m_wheel, "item_text_" + std::to_string(k)), slot.ItemName);
    }
}

void LotteryLayer::applyImages()
{
    setImage(m_title, m_titleImg);
    setImage(m_luckyBag, m_costImgPath);
    setImage(m_costImg, m_costImgPath);
    setImage(m_rightTopLabel, m_rightTopBtnImg);
}

// Type 0 shows the chances left, 0 as long as no answer has given them. Type 1 shows the user's
// wealth in shortened form with a unit picture: unit 0 shows m_wanImg, unit 1 shows m_yiImg, and
// any other unit shows neither.
void LotteryLayer::iniLotteryCount()
{
    if (m_type == 0) {
        setText(m_totalNum, std::to_string(m_chances.value_or(0)));
        return;
    }
    const TextUtil::WealthDisplay shown = GameClientLibUtil::wealthConvertion(host::theMyself().GetWealth());
    setText(m_totalNum, shown.text());
    if (m_wanImg)
        m_wanImg->setVisible(shown.unit == 0);
    if (m_yiImg)
        m_yiImg->setVisible(shown.unit == 1);
}

// --- entering and leaving ---

void LotteryLayer::listenAll()
{
    namespace E = HallEventType;
    // The number on display has a different source in each type: type 0 takes it from the login
    // info answer, type 1 from the user's wealth, so it is redrawn whenever the user is updated.
    if (m_type == 0) {
        listen(E::EVENT_RECEIVE_REWARD_BTN_CLICK, [this] { showPrizeTipLayer(); });
        listen(E::EVENT_USER_LOGIN_INFO, [this](const WebAnswer& answer) { handleLotteryCount(answer); });
    }
    else
        listen(E::EVENT_USER_UPDATE, [this] { iniLotteryCount(); });
    listen(E::EVENT_LOTTERY_DRAW_RESULT, [this](const WebAnswer& answer) { handleLotteryDrawResults(answer); });
    listen(E::EVENT_LOTTERY_BTN_CLICK, [this](const WebAnswer& answer) { handleLotteryMessage(answer); });
    listen(E::EVENT_LOTTERY_FEE_TYPE, [this](const WebAnswer& answer) { handleLotteryFeeType(answer); });
    listen(E::EVENT_SERVER_TIME, [this](int64_t time) { handleGetServerTime(time); });
}

void LotteryLayer::onEnter()
{
    DialogBase::onEnter();
    syncTime();
    showEnterAnimation(_rootNode, [this] { requestAfterPopIn(); });
}

void LotteryLayer::syncTime()
{
    if (!host::hostExists())
        return;
    // With this option set, a host that does not offer the operation is left alone. The reply
    // comes back through EVENT_SERVER_TIME.
    if (m_options.syncTimeOnlyWhenOffered && !host::hostHasOperation("PlazaSession", "SendSysSync"))
        return;
    host::thePlazaSession().SendSysSync();
}

// Until these answers are in, the draw button has no effect: type 0 waits for m_chances and type 1
// for m_fee.
void LotteryLayer::requestAfterPopIn()
{
    auto& api = theTmApiRequest();
    api.requestLotteryDrawResults(true, 1, kWinnersPage, m_lotteryId);
    api.requestLotteryFeeType(m_lotteryId);
    if (m_type == 0)
        api.requestUserLoginInfo();
}

void LotteryLayer::onEnterTransitionFinish()
{
    DialogBase::onEnterTransitionFinish();
    // The outer and waiting animations loop, the latter until handleLotteryDrawResults hides it.
    // The inner one stays hidden until a draw starts.
    play(m_outerAni, true);
    hide(m_innerAni);
    play(m_waitingAni, true);
}

void LotteryLayer::onExit()
{
    // s_filling outlives the wheel, so it must be released here or no later wheel could fill its
    // list. The fill also has to end before the template it clones is dropped below.
    stopWinnersFill();
    theAudioMgr().stopMusic(AudioMgr::Sound::LOTTERY);
    m_winTemplate.reset();
    m_approachTemplate.reset();
    DialogBase::onExit();
}

void LotteryLayer::onClose()
{
    if (isClosing())
        return;
    markClosing();
    theAudioMgr().playClick();
    // The fill stops before the list is emptied, or it would go on adding rows during the close
    // animation. A ticker still running finds no items and does nothing.
    stopWinnersFill();
    if (m_winList)
        m_winList->removeAllItems();
    runCloseAnimationAndRemove(_rootNode, [] { theHallEventMgr().removePopUpHandler("lottery"); });
}

// --- answers ---

void LotteryLayer::handleGetServerTime(int64_t time)
{
    if (!host::hostExists())
        return;
    // A text that is not wholly a number leaves the former m_serverTime in place.
    if (auto seconds = numberIn(host::thePlazaController().formatTimeToString(time)))
        m_serverTime = *seconds;
}

void LotteryLayer::handleLotteryCount(const WebAnswer& answer)
{
    const auto info = LotteryAnswers::loginInfoOf(answer);
    if (!info || !m_lotteryId)
        return;
    // The answer may list several lotteries and only the entry with this wheel's id counts.
    // Without such an entry m_chances stays as it was, and a type 0 wheel that has none yet keeps
    // refusing to draw.
    for (const LotteryChance& chance : info->Lottery)
        if (chance.Id == *m_lotteryId)
            m_chances = chance.Count;
    iniLotteryCount();
}

void LotteryLayer::handleLotteryFeeType(const WebAnswer& answer)
{
    const auto fee = LotteryAnswers::feeOf(answer);
    if (!fee)
        return;
    if (!answer.isSuccess)
        return toastRequestFailure(answer, ClientString::STRING_FAILED_TO_GET_DATA);
    m_fee = fee->FeeValue;
    setText(m_costNum, "/" + std::to_string(*m_fee));
    // FeeType serves as an index into kFeeImages, so it is checked against both ends: 0 to 3 pick
    // a picture, anything else keeps the one from the config.
    if (fee->FeeType >= 0 && size_t(fee->FeeType) < std::size(kFeeImages)) {
        setImage(m_luckyBag, kFeeImages[fee->FeeType]);
        setImage(m_costImg, kFeeImages[fee->FeeType]);
    }
}

void LotteryLayer::handleLotteryDrawResults(const WebAnswer& answer)
{
    // Hidden before the answer is looked at, so that a failed request does not leave the animation
    // running.
    hide(m_waitingAni);
    const auto winners = LotteryAnswers::winnersOf(answer);
    if (!winners)
        return;
    if (!answer.isSuccess)
        return toastRequestFailure(answer, ClientString::STRING_FAILED_TO_GET_DATA);
    m_records = winners->Records;
    iniWinList(m_records);
}

// --- the draw ---

std::string LotteryLayer::today() const
{
    const SignInRecord& signIn = theHallDataMgr().signInInfo;
    return R::today(m_serverTime, signIn.Today, engine::Director::instance().getWallClock().unixTime());
}

// The pointer leads into m_slots and holds only as long as that vector is unchanged; land copies
// the slot before the animation needs it.
const LotterySlot* LotteryLayer::slotWithId(int64_t lotteryItemId) const
{
    for (const LotterySlot& slot : m_slots)
        if (slot.LotteryItemId == lotteryItemId)
            return &slot;
    return nullptr;
}

void LotteryLayer::onLotteryBtnClick()
{
    // The id check also guards startDraw and handleLotteryMessage, which read *m_lotteryId without
    // asking again.
    if (m_spinning || !m_lotteryId)
        return;
    if (!(m_type == 0 ? dailyDrawAllowed() : collectionDrawAllowed()))
        return;
    startDraw();
}

bool LotteryLayer::dailyDrawAllowed()
{
    if (!m_chances)
        return false;
    auto& config = theHallConfigMgr();
    // The saved day and count are read afresh before the check; countDailyDraw later works on
    // these same config members.
    config.loadUserConfigValue();
    switch (R::dailyCheck(config._lotteryTime, config._lotteryCount, today(), m_maxCount, *m_chances)) {
    case R::DailyRefusal::Capped: ToastLayer::show(ClientString::STRING_NO_LOTTERY_TORROW_AGAIN); return false;
    case R::DailyRefusal::NoChance: ToastLayer::show(ClientString::STRING_NO_LOTTERY_PALY_GAME_AGAIN); return false;
    case R::DailyRefusal::None: return true;
    }
    return false;
}

bool LotteryLayer::collectionDrawAllowed()
{
    if (!m_fee)
        return false;
    // Wealth equal to the fee is enough: with a fee of 100, a wealth of 100 draws and 99 brings up
    // the recharge question.
    if (host::theMyself().GetWealth() >= *m_fee)
        return true;
    // The box can outlive the wheel, so its callback holds a weak pointer and locks it before
    // touching any member.
    std::weak_ptr<engine::Node> self = weak_from_this();
    host::MessageBoxLayer::show(std::string(ClientString::STRING_WEALTH_NOT_ENOUGH_RECHARGE),
                                HallConstants::MSGBOX_TYPE_OK_CANCEL, [this, self](host::MessageBoxLayer& box) {
                                    if (box.getResult() == HallConstants::MSGBOX_RESULT_OK && self.lock() && !isClosing())
                                        openRecharge();
                                });
    return false;
}

void LotteryLayer::startDraw()
{
    m_spinning = true;
    enableLotteryBtns(false);
    play(m_innerAni, false);
    theAudioMgr().playMusic(AudioMgr::Sound::LOTTERY, true);
    // The wheel starts before the server has answered, covering the wait with slow full turns.
    // land or failDraw stops them, however many are left.
    if (m_wheel) {
        auto turning = engine::Sequence::of(engine::DelayTime::create(kWaitBeforeTurning),
                                            engine::Repeat::create(engine::RotateBy::create(kSlowTurn, 360), kSlowTurns));
        turning->setTag(kWheelTag);
        m_wheel->runAction(turning);
    }
    // Set before the request goes out, because handleLotteryMessage drops every answer that comes
    // while it is false.
    m_waiting = true;
    theTmApiRequest().requestLottery(*m_lotteryId);
}

void LotteryLayer::handleLotteryMessage(const WebAnswer& answer)
{
    // Only the answer to this wheel's own draw turns it.
    if (!m_waiting)
        return;
    const auto draw = LotteryAnswers::drawOf(answer);
    if (!draw || !answer.isSuccess)
        return failDraw(answer);
    // Id 0 stands for no hit and is replaced by the config's own slot for that: with m_noHitItem
    // 8, an answer of 0 lands on slot 8, and an answer of 5 on slot 5.
    const LotterySlot* slot = slotWithId(draw->ItemId != 0 ? draw->ItemId : m_noHitItem);
    if (!slot) {
        hallLog("LotteryLayer: the drawn slot " + std::to_string(draw->ItemId) + " is not on the wheel; drawing again");
        theTmApiRequest().requestLottery(*m_lotteryId);
        return;
    }
    m_waiting = false;
    if (m_type == 0) {
        // The server's count replaces the local one, so nothing is subtracted here.
        m_chances = draw->Opportunities;
        iniLotteryCount();
        countDailyDraw();
    }
    // Stored before land, since landed reads the gifts for the prop guide, and without a wheel
    // widget land calls landed straight away.
    m_lastGifts = draw->GiftPkgModel;
    land(*slot);
}

// Undoes what startDraw set up: both flags, the inner animation, the turning, the buttons and the
// music. The wheel stays at the angle it had reached, which is fine for the next draw, as land
// plans from the current rotation.
void LotteryLayer::failDraw(const WebAnswer& answer)
{
    m_waiting = false;
    m_spinning = false;
    hide(m_innerAni);
    if (m_wheel)
        m_wheel->stopAllActions();
    enableLotteryBtns(true);
    theAudioMgr().stopMusic(AudioMgr::Sound::LOTTERY);
    ToastLayer::show(answer.messageOr(ClientString::STRING_FAILED_TO_GET_DATA));
}

// Relies on the config values loaded by dailyDrawAllowed. The day is written only when it has
// changed, the count after each draw that reached a slot.
void LotteryLayer::countDailyDraw()
{
    auto& config = theHallConfigMgr();
    const R::DailyCount count = R::afterDraw(config._lotteryTime, config._lotteryCount, today());
    if (count.dayChanged) {
        config._lotteryTime = count.day;
        config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LOTTERY_TIME);
    }
    config._lotteryCount = count.count;
    config.writeIntUserConfig(ConfigUInt32Values::CONFIG_UINT32_LOTTERY_COUNT);
}

void LotteryLayer::land(const LotterySlot& slot)
{
    // Kept after the landing because showPrizeTipLayer needs it later, when the reward button is
    // tapped.
    m_lastHit = slot;
    if (!m_wheel)
        return landed(slot);
    m_wheel->stopAllActions();
    // The rotation is read only after the slow turns were stopped; read earlier, the plan would
    // start from an angle the wheel no longer has.
    const R::StopPlan plan = R::stopPlan(m_wheel->getRotation(), R::slotAngle(slot, m_slots.size()));
    // Three whole turns end at the angle they began with, so the plan made above still fits when
    // the eased part starts.
    auto fast = engine::Repeat::create(engine::RotateBy::create(kFastTurn, 360), 3);
    // plan.s is one third of the eased way, as it is run three times: 400 makes 1200 degrees,
    // which is three turns and 120 degrees. The easing wraps the whole repeat, so the wheel slows
    // down once and not in each third.
    auto eased = engine::EaseExponentialOut(engine::Repeat::create(engine::RotateBy::create(kEasedTurn, float(plan.s)), 3));
    // The slot is captured by value, so the callback does not depend on the caller's reference.
    m_wheel->runAction(engine::Sequence::of(fast, eased, engine::CallFunc::create([this, slot] { landed(slot); })));
}

void LotteryLayer::landed(LotterySlot slot)
{
    m_spinning = false;
    theAudioMgr().stopMusic(AudioMgr::Sound::LOTTERY);
    enableLotteryBtns(true);
    // Item type 0 ends the draw without a reward layer or guide.
    if (slot.ItemType == 0)
        return;
    showRewardLayer(slot);
    if (m_options.itemGuide)
        showPropGuideLayer();
}

// The close button is not among these, so the wheel can be left in the middle of a draw.
void LotteryLayer::enableLotteryBtns(bool on)
{
    for (const auto& button : {m_lotteryBtn, m_ruleBtn, m_rightTopBtn})
        if (button)
            button->setEnabled(on);
}

void LotteryLayer::showRewardLayer(const LotterySlot& slot)
{
    RewardList rewards;
    const bool natural = m_type == 1 && m_options.naturalCollectionReward;
    GameClientLibUtil::rewardConfig(rewards, slot.ItemCount, slot.ImagePath, slot.ItemName, natural);
    addChild(ReceiveRewardsLayer::create(rewards));
}

void LotteryLayer::showPropGuideLayer()
{
    const auto key = R::guideKey(m_lastGifts);
    if (!key)
        return;
    // No guide appears when checkPropConfig holds for this prop or while the user is in a game.
    if (TmClientLogic::checkPropConfig(key->first, key->second) || GameClientLibUtil::checkInGame())
        return;
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    auto guide = PropGuideLayer::create();
    guide->setPropInfo(key->first, key->second);
    // The guide joins the running scene instead of this dialog, one step above the wheel's own
    // order.
    scene->addChild(guide, getLocalZOrder() + 1);
}

void LotteryLayer::showPrizeTipLayer()
{
    // The reward button's event does not say which prize was meant, so the last hit decides; only
    // item type 2 leads on to the exchange.
    if (!m_lastHit || m_lastHit->ItemType != 2)
        return;
    std::string text(ClientString::STRING_LOTTERY_TO_PRIZE);
    engine::replaceAll(text, "$prizeName$", m_lastHit->ItemName);
    std::weak_ptr<engine::Node> self = weak_from_this();
    host::MessageBoxLayer::show(text, HallConstants::MSGBOX_TYPE_OK_CANCEL, [this, self](host::MessageBoxLayer& box) {
        if (box.getResult() != HallConstants::MSGBOX_RESULT_OK || !self.lock() || isClosing())
            return;
        auto exchange = ExchangeLayer::create();
        addChild(exchange);
        exchange->showWithPrize();
    });
}

// --- the winners ticker ---

bool LotteryLayer::isFillingWinners() const { return s_filling == this; }

void LotteryLayer::iniWinList(const std::vector<LotteryWinner>& records)
{
    if (!m_winList || !m_winTemplate)
        return;
    // The ticker must not move the list while it is being emptied and filled; fillNextWinner
    // starts it again at the end.
    unschedule(kTickerTimer);
    m_winList->removeAllItems();
    const float margin = m_winList->getItemsMargin();
    const R::WinListPlan plan = R::winListPlan(records.size(), m_winTemplate->getContentSize().height, margin,
                                               m_winList->getContentSize().height);
    m_pendingRows.clear();
    // Records repeat when the plan wants more rows than there are: 3 records over 7 rows give 0,
    // 1, 2, 0, 1, 2, 0. With no records the plan must ask for 0 rows, since the remainder by zero
    // is undefined.
    for (size_t i = 0; i < plan.rows; ++i)
        m_pendingRows.push_back(records[i % records.size()]);
    m_nextRow = 0;
    m_wrap = plan.wrap;
    m_winList->setInnerContainerPosition({0, plan.start});
    // If this wheel's own fill is still running, its timer simply goes on with the new rows from
    // m_nextRow 0. While another wheel fills, none is started here.
    if (m_pendingRows.empty() || s_filling)
        return;
    s_filling = this;
    // An interval of 0 means one call per frame, so the cloning is spread out at one row a frame.
    schedule(kFillTimer, [this](double) { fillNextWinner(); }, 0);
}

void LotteryLayer::fillNextWinner()
{
    // The call after the last row ends the fill, which frees s_filling for other wheels, and only
    // then does the list begin to move.
    if (m_nextRow >= m_pendingRows.size()) {
        stopWinnersFill();
        startTicker();
        return;
    }
    const LotteryWinner& winner = m_pendingRows[m_nextRow++];
    auto row = engine::NodeCloner::clone(*m_winTemplate);
    setText(find<engine::Text>(row, "nickname"), GameClientLibUtil::getShortName(winner.Nickname, kNameWidth, kNameCut));
    setText(find<engine::Text>(row, "prize_text"), winner.ItemName);
    // Adding a row can shift the inner container, so its position is read before and put back
    // after, which keeps the start chosen by the plan.
    const float offset = m_winList->getInnerContainerPosition().y;
    m_winList->pushBackCustomItem(row);
    m_winList->setInnerContainerPosition({0, offset});
}

void LotteryLayer::startTicker()
{
    schedule(kTickerTimer, [this](double) {
        if (!m_winList || m_winList->getItemCount() == 0)
            return;
        // Measured at each tick, so the step follows the list's present size; R::tickerStep works
        // out the next position from it.
        const bool tall = m_winList->getInnerContainerSize().height > m_winList->getContentSize().height;
        const float y = m_winList->getInnerContainerPosition().y;
        m_winList->setInnerContainerPosition({0, R::tickerStep(y, tall, m_wrap)});
    }, kTickerStep);
}

void LotteryLayer::stopWinnersFill()
{
    // Only the wheel that started the fill may release it. onExit and onClose call this on every
    // wheel, and without the check one that never filled would clear another's mark.
    if (s_filling != this)
        return;
    unschedule(kFillTimer);
    s_filling = nullptr;
}

// --- the panels ---

void LotteryLayer::onActivityRuleBtnClick()
{
    if (m_rulePanel)
        m_rulePanel->setVisible(true);
    // The text is built at the first opening. m_ruleLoaded is set only when that succeeds, so a
    // missing rule is looked for again next time.
    if (!m_ruleLoaded)
        iniActivityRule();
}

void LotteryLayer::iniActivityRule()
{
    const char* name = m_type == 1 ? "lottery.collection_rule" : "lottery.rule";
    auto& registry = theModuleRegistry();
    if (!registry.has(name)) {
        hallLog("no this rule");
        return;
    }
    auto rule = registry.require<LotteryRuleModule>(name);
    if (!rule || !m_ruleText || !m_ruleView)
        return;
    const float width = m_ruleView->getContentSize().width;
    m_ruleText->setString(rule->info);
    // Height 0 leaves the text free to grow downwards at the fixed width, so the next line
    // measures the wrapped height. The final box is set after that.
    m_ruleText->setTextAreaSize({width, 0});
    const float height = m_ruleText->getAutoRenderSize().height;
    m_ruleText->setTextAreaSize({width, height + kRuleTextMargin});
    m_ruleText->setAnchorPoint({0, 0});
    m_ruleText->setPosition({0, 0});
    m_ruleView->setInnerContainerSize({width, height + kRuleContentMargin});
    m_ruleLoaded = true;
}

void LotteryLayer::onRightTopBtnClick()
{
    if (m_type == 1)
        return openRecharge();
    if (!m_approachPanel)
        return;
    m_approachPanel->setVisible(true);
    iniApproachLayer();
}

void LotteryLayer::openRecharge() { addChild(RechargeScene::create()); }

void LotteryLayer::iniApproachLayer()
{
    if (!m_approachView || !m_approachTemplate)
        return;
    // The rows are built anew at each opening, so the old ones have to go first or they would pile
    // up.
    m_approachView->removeAllChildren();
    for (const LotteryApproach& approach : LotteryAnswers::approaches()) {
        auto row = engine::NodeCloner::clone(*m_approachTemplate);
        setText(find<engine::Text>(row, "way_text"), approach.way);
        setText(find<engine::Text>(row, "detail_text"), approach.detail);
        if (auto go = find<engine::Button>(row, "approach_btn")) {
            go->setVisible(approach.showBtn);
            // A hidden button gets no listener. The id is copied into the callback, because the
            // list being looped over is gone once this method ends.
            if (approach.showBtn)
                go->addClickEventListener([this, id = approach.approachId](engine::Widget&) { onToApproachBtnClick(id); });
        }
        m_approachView->addChild(row);
    }
    GameClientLibUtil::alignItemsWithAverage(*m_approachView, *m_approachTemplate, "Horizontally", 1, 0, 1);
}

void LotteryLayer::onToApproachBtnClick(const std::string& approachId)
{
    const auto name = ModuleRegistry::nameWithPart("lottery.approach_rule_", approachId);
    // An id that gives no usable name and a name that is not registered end the same way: a log
    // line, and nothing opens.
    if (!name || !theModuleRegistry().has(*name)) {
        hallLog("no this rule");
        return;
    }
    if (auto approach = theModuleRegistry().require<LotteryApproachModule>(*name))
        approach->approachTo();
}

} // namespace hall
