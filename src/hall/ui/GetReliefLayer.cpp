/*
 * Shows the relief amount and claim count, sends a claim and reports its outcome. The figures are
 * read from the hall data manager at each use, not copied into the dialog. Without them nothing is
 * built and the dialog only closes itself after entering; otherwise a click sends the request, the
 * answer comes back as an event, and the dialog removes itself whatever the answer was.
 */
#include "hall/ui/GetReliefLayer.h"

#include "engine/actions/Actions.h"
#include "engine/base/TextReplace.h"
#include "engine/actions/Timeline.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/ClientString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/RewardsPopUp.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

namespace {

const std::optional<ReliefWealthInfo>& reliefState() { return theHallDataMgr().reliefWealthInfo; }

} // namespace

GetReliefLayer::GetReliefLayer(Key key) : DialogBase(key) { setName("GetReliefLayer"); }

std::shared_ptr<GetReliefLayer> GetReliefLayer::create() { return make<GetReliefLayer>(); }

void GetReliefLayer::onCreate()
{
    // Decided once here and reused by onEnter, which must not animate a layout that was never
    // loaded.
    m_empty = !reliefState();
    if (m_empty)
        return;
    loadLayout(kLayout);
    // The timeline is looked up among the node's actions under the node's own tag.
    if (auto animated = find("relief_fund_ani"))
        if (auto timeline = std::dynamic_pointer_cast<engine::Timeline>(animated->getActionByTag(animated->getTag())))
            timeline->gotoFrameAndPlay(0);
    fillTip();
    if (auto back = find<engine::Widget>("back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto get = find<engine::Widget>("get_btn"))
        get->addClickEventListener([this](engine::Widget&) { onGetBtnClick(); });
    listen(HallEventType::EVENT_GET_RELIEF_WEALTH, [this](const WebAnswer& answer) { onClaim(answer); });
}

// Uses the layout's text as the template: with Wealth 2000 and TotalCount 3, "$relief$ / $count$"
// becomes "2000 / 3". The state is read without a test, so this may run only after onCreate has
// found one.
void GetReliefLayer::fillTip()
{
    auto tip = find<engine::Text>("tip");
    if (!tip)
        return;
    std::string text = tip->getString();
    engine::replaceAll(text, "$relief$", std::to_string(reliefState()->Wealth));
    engine::replaceAll(text, "$count$", std::to_string(reliefState()->TotalCount));
    tip->setString(text);
}

void GetReliefLayer::onEnter()
{
    if (m_empty) {
        // Closed in the next frame, not inside the scene's own add.
        runAction(engine::CallFunc::create([this] { closeOnce(false); }));
        return;
    }
    showEnterAnimation(_rootNode);
}

void GetReliefLayer::onGetBtnClick()
{
    theAudioMgr().playClick();
    theTmApiRequest().requestGetReliefWealth();
}

void GetReliefLayer::onClaim(const WebAnswer& answer)
{
    // A message or a success comes only with an answer that holds something.
    if (answer.message && !answer.message->empty())
        ToastLayer::show(*answer.message);
    if (answer.isSuccess) {
        // The store holds the claim's answer already.
        RewardList rewards;
        // The state is tested again because it may have changed since the dialog was built;
        // without one the reward shows 0.
        GameClientLibUtil::rewardConfig(rewards, reliefState() ? reliefState()->Wealth : 0, "images/Task3/wealth.png",
                                        std::string(ClientString::STRING_SCORE_TYPE_WEALTH), false);
        showRewardsPopUp(rewards);
    } else {
        // The dialog does not wait for this reply, as it is removed right below.
        theTmApiRequest().requestGetReliefWealthInfo();
    }
    removeAtOnce();
}

void GetReliefLayer::onClose() { closeOnce(true); }

void GetReliefLayer::onExit()
{
    // Listening ends before the close event goes out, so the dialog is no longer taking events
    // while others react to it.
    stopListening();
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RELIEF_LAYER_CLOSE);
}

} // namespace hall
