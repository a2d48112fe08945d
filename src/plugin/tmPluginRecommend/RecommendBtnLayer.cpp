/*
 * Keeps the bound state of the invite code in the shared hall data, so it does not depend on one
 * button instance. Entering the scene either requests the check or draws the stored result; the
 * answer arrives later as an event, is written to the store and drawn by the same showBound(). The
 * tap reads that state too, to choose between toast and dialog.
 */
#include "plugin/tmPluginRecommend/RecommendBtnLayer.h"

#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"

namespace plugin {

RecommendBtnLayer::RecommendBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<RecommendBtnLayer> RecommendBtnLayer::create()
{
    return make<RecommendBtnLayer>(Setup{.name = "Recommend", .look = Look::BottomTip, .image = "recommend_btn.png",
                                        .shown = switchClear(hall::HallConstants::SWITCH_OPT_RECOMMEND),
                                        .analytics = hall::ANALYTICS_EVENT_ID_INVITE, .label = "game_box_hall_scene",
                                        .open = [] {
                                            // An unknown state counts as unbound, so a tap before
                                            // the answer has come opens the dialog.
                                            if (hall::theHallDataMgr().bindedInviteCode.value_or(false))
                                                hall::ToastLayer::show(hall::ClientString::STRING_BINDED_INVITE_CODE);
                                            else
                                                openHallScreen("ui.InviteCodeLayer");
                                        },
                                        .raisesMoreClick = true});
}

void RecommendBtnLayer::onBuilt()
{
    // showBound() leaves the dot alone while the state is unset, so the starting state is set
    // here.
    showDot(false);
    listen(hall::HallEventType::EVENT_CHECK_BIND_INVITE_CODE, [this](const hall::WebAnswer& answer) {
        auto& store = hall::theHallDataMgr();
        // Stored for a failed answer too, which keeps onEnterTransitionFinish() from asking again.
        store.inviteCodeInfo = hall::InviteCodeInfo{answer.isSuccess, answer.message.value_or("")};
        // A failed check counts as not bound.
        store.bindedInviteCode = answer.hasPayload() && !answer.isSuccess;
        showBound();
    });
}

void RecommendBtnLayer::onEnterTransitionFinish()
{
    PluginBtnLayer::onEnterTransitionFinish();
    auto& store = hall::theHallDataMgr();
    if (!store.inviteCodeInfo && !store.bindedInviteCode)
        hall::theTmApiRequest().requestCheckBindInviteCode();
    else
        showBound();
}

void RecommendBtnLayer::showBound()
{
    // Tests the optional, not the flag in it: unset changes nothing, false shows the dot, true
    // hides it.
    if (const auto& bound = hall::theHallDataMgr().bindedInviteCode)
        showDot(!*bound);
}

} // namespace plugin
