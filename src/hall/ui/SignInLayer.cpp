/*
 * Draws the sign-in tiles from the shared sign-in record and sends today's sign-in to the web API.
 * onCreate looks up the nodes and subscribes to the two answers; onEnter asks for the record if
 * none is cached. drawTiles is the single place that turns record and configuration into pictures,
 * through SignInRules, and it runs on entry and again after each successful answer. A completed
 * sign-in is written into the shared record first, so the redraw and later openings see it.
 */
#include "hall/ui/SignInLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/base/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/RequestFailureToast.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/core/SignInAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/SignInRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/AnalyticsMgr.h"
#include "host/HostObjects.h"

namespace hall {

namespace R = SignInRules;

SignInLayer::SignInLayer(Key key) : DialogBase(key) {}

std::shared_ptr<SignInLayer> SignInLayer::create() { return make<SignInLayer>(); }

void SignInLayer::onCreate()
{
    setName("SignInLayer");
    loadLayout(kLayout);
    _bg = find("bg_img");
    if (auto back = find<engine::Widget>("bg_img/back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    _signInBtn = find<engine::Button>("bg_img/signin_btn");
    if (_signInBtn)
        _signInBtn->addClickEventListener([this](engine::Widget&) { onSignInClicked(); });
    // The layout numbers its tiles from 1, so index 0 is "tile_1" and index 4 is "tile_5". A tile
    // that isn't found keeps null members, and drawTiles skips it by its null background.
    for (size_t i = 0; i < _tiles.size(); ++i) {
        auto tile = find<engine::ImageView>("bg_img/tile_" + std::to_string(i + 1));
        if (!tile)
            continue;
        _tiles[i] = {tile, find<engine::ImageView>(tile, "reward_img"), find<engine::Text>(tile, "reward_text"),
                     find<engine::Text>(tile, "day_text"), find(tile, "signed_img")};
        if (_tiles[i].signedMark)
            _tiles[i].signedMark->setVisible(false);
        tile->setOpacity(255);
    }
    namespace E = HallEventType;
    listen(E::EVENT_SIGNININFO, [this](const WebAnswer& answer) { onSignInInfo(answer); });
    listen(E::EVENT_SIGNIN, [this](const WebAnswer& answer) { onSignIn(answer); });
}

void SignInLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
    // An already filled record is drawn at once without a request. An empty one shows the waiting
    // layer, and the tiles drawn below are provisional until onSignInInfo draws them again.
    if (theHallDataMgr().signInInfo.isEmpty()) {
        showWaiting(true);
        theTmApiRequest().requestSignInInfo();
    }
    drawTiles();
}

// Also stores the class id that onSignInClicked sends, so it has to run before the first tap;
// onEnter sees to that.
void SignInLayer::drawTiles()
{
    const SignInConfig config = SignInAnswers::config();
    m_classId = config.classId;
    const int64_t now = int64_t(engine::Director::instance().getWallClock().unixTime());
    const R::SignInView view = R::viewOf(theHallDataMgr().signInInfo, config, now);
    for (size_t i = 0; i < _tiles.size(); ++i) {
        const Tile& tile = _tiles[i];
        const R::TileLook& look = view.tiles[i];
        if (!tile.background)
            continue;
        // An unset text or picture in the look means there is nothing to override, so the tile
        // keeps what it already shows.
        if (look.day && tile.day)
            tile.day->setString(*look.day);
        if (look.reward && tile.reward)
            tile.reward->setString(*look.reward);
        if (look.image && tile.picture)
            tile.picture->loadTexture(*look.image);
        if (look.background) {
            tile.background->loadTexture(*look.background);
            tile.background->ignoreContentAdaptWithSize(true);
        }
        // Mark and opacity are written on each pass, unlike the optional parts, so a tile marked
        // by an earlier draw is cleared when the record no longer counts it.
        if (tile.signedMark)
            tile.signedMark->setVisible(look.signedMark);
        tile.background->setOpacity(look.dimmed ? kDimmed : 255);
    }
    // The button is only ever disabled here; no later draw turns it on again.
    if (_signInBtn && view.signedToday)
        _signInBtn->setEnabled(false);
}

void SignInLayer::onSignInClicked()
{
    theAudioMgr().playClick();
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_SIGNIN), "signin_layer", 0);
    showWaiting(true);
    theTmApiRequest().requestSingInDo(m_classId);
}

// A failed answer takes the waiting layer away and leaves the tiles as onEnter drew them.
void SignInLayer::onSignInInfo(const WebAnswer& answer)
{
    showWaiting(false);
    if (answer.arrived && answer.isSuccess) // a successful answer is an object, never empty
        drawTiles();
}

// No readable answer gives the general toast, and a refused sign-in goes to toastRequestFailure
// with the same text as its argument. After a success the record is updated before the tiles are
// drawn, and the reward dialog opens only if an amount can be read from the answer.
void SignInLayer::onSignIn(const WebAnswer& answer)
{
    showWaiting(false);
    const auto done = SignInAnswers::signInOf(answer);
    if (!done)
        return ToastLayer::show(ClientString::STRING_FAILED_TO_GET_DATA);
    if (!done->IsSuccess)
        return toastRequestFailure(answer, ClientString::STRING_FAILED_TO_GET_DATA);
    R::recordSignIn(theHallDataMgr().signInInfo);
    drawTiles();
    if (const auto amount = R::rewardAmount(*done)) {
        RewardList rewards;
        GameClientLibUtil::rewardConfig(rewards, *amount, "", "", true);
        addChild(ReceiveRewardsLayer::create(rewards));
    }
}

void SignInLayer::showWaiting(bool show)
{
    if (_bg)
        theGameClientLibUtil().showWaitingLayer(*_bg, show);
}

void SignInLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

// The closing mark makes a second tap during the animation harmless: without it the click and the
// animation would run twice and "signIn" would be reported twice. The waiting layer is taken down
// first, and the queue hears of the close through the callback handed to the animation.
void SignInLayer::onClose()
{
    if (isClosing())
        return;
    markClosing();
    theAudioMgr().playClick();
    showWaiting(false);
    runCloseAnimationAndRemove(_rootNode, [] { theHallEventMgr().removePopUpHandler("signIn"); });
}

} // namespace hall
