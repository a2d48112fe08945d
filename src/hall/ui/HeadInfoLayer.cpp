/*
 * Fills and refreshes the badge from the host's player object. Building the panel looks up its
 * nodes, starts the lag poll and registers two hall events, which lead back into the same nickname
 * and face updates that updateInfo makes. A node lookup may come back null, so the methods test a
 * node before using it and leave out that part of the drawing. Player data is read afresh from the
 * host on each call; the layer itself keeps nodes only.
 */
#include "hall/ui/HeadInfoLayer.h"

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

constexpr int kMobileData = 2;

} // namespace

HeadInfoLayer::HeadInfoLayer(Key key) : PanelBase(key, "HeadInfoLayer") {}

std::shared_ptr<HeadInfoLayer> HeadInfoLayer::create() { return make<HeadInfoLayer>(); }

// Bands are inclusive: 200 is still level 1 and 201 starts level 2. A value below zero matches
// none of the tests and ends in the red level 3.
HeadInfoLayer::LagLevel HeadInfoLayer::lagLevel(int lag)
{
    if (lag == 0)
        return {4, {127, 127, 127}};
    if (lag >= 1 && lag <= 200)
        return {1, {87, 252, 42}};
    if (lag >= 201 && lag <= 300)
        return {2, {255, 248, 36}};
    return {3, {251, 3, 15}};
}

// lagIcon(2, true) gives images/NetworkLag/mobile_2.png, so each level from lagLevel needs a
// picture in both the mobile_ and the wifi_ set.
std::string HeadInfoLayer::lagIcon(int level, bool mobileData)
{
    return std::string("images/NetworkLag/") + (mobileData ? "mobile_" : "wifi_") + std::to_string(level) + ".png";
}

void HeadInfoLayer::onBuild()
{
    loadPanelLayout(kLayout);
    _headSprite = find<engine::Sprite>("head_sprite");
    _pHeadBgImg = find<engine::ImageView>("head_bg_img");
    _pHeadImg = find<engine::ImageView>("head_img");
    _nicknameText = find<engine::Text>("nickname_text");
    _headBtn = find<engine::Button>("head_btn");
    _wifiImg = find<engine::ImageView>("wifi_img");
    _networkLagText = find<engine::Text>("networklag_text");
    if (_headSprite)
        _headSprite->setVisible(false);
    if (_pHeadImg)
        _pHeadImg->setVisible(false);
    if (_nicknameText)
        _nicknameText->setString("");
    if (_headBtn)
        _headBtn->addClickEventListener([this](engine::Widget&) { onHeadTapped(); });
    if (_networkLagText) {
        // The sequence below waits before it calls, so this direct call fills the text for the
        // first 5 seconds. The poll runs on the text node; without that node the icon is not
        // refreshed either.
        showNetworkLag();
        _networkLagText->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::DelayTime::create(kLagPollSeconds), engine::CallFunc::create([this] { showNetworkLag(); })})));
    }
    listen(HallEventType::EVENT_USER_UPDATE, [this] { onUserUpdate(); });
    listen(HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, [this](const std::string& id) { setCustomFace(id); });
}

void HeadInfoLayer::updateInfo()
{
    auto& me = host::theMyself();
    if (_nicknameText)
        _nicknameText->setString(me.GetNickname());
    setCustomFace(me.GetCustomFace());
}

void HeadInfoLayer::setCustomFace(const std::string& customFaceId)
{
    auto& me = host::theMyself();
    const std::string current = me.GetCustomFace();
    // The download event hands over whichever id arrived; one that is not the player's current
    // custom face leaves the picture alone.
    if (customFaceId != current || !_headSprite)
        return;
    const std::string path = host::theAppDelegateBase().loadFace(current, me.GetFaceId());
    auto circle = GameClientLibUtil::createCircleSprite(path, kMask);
    // Leaving before any node is touched keeps the picture shown so far.
    if (!circle)
        return;
    if (_pHeadImg)
        _headSprite->setPosition(_pHeadImg->getPosition());
    // The circle comes upright from the helper; the render texture's flip is already undone.
    _headSprite->setTexture(circle->getTexture());
    _headSprite->setVisible(true);
    if (_pHeadImg)
        _pHeadImg->setVisible(false);
}

void HeadInfoLayer::onUserUpdate()
{
    auto& me = host::theMyself();
    if (me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_NICKNAME) && _nicknameText)
        _nicknameText->setString(me.GetNickname());
    // A changed face id redraws too, since loadFace takes both ids; passing the current custom id
    // satisfies the match in setCustomFace.
    if (me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_CUSTOMFACE) || me.IsFieldUpdate(host::UpdateDefine::USER_FIELD_FACE_ID))
        setCustomFace(me.GetCustomFace());
}

void HeadInfoLayer::showNetworkLag()
{
    if (!_networkLagText)
        return;
    const int lag = host::thePlazaSession().GetNetworkLag();
    const LagLevel level = lagLevel(lag);
    if (_wifiImg)
        _wifiImg->loadTexture(lagIcon(level.level, host::theAppDelegateBase().getNetWorkStatus() == kMobileData));
    // An unsigned 32-bit value has at most 10 digits, so with the unit and the terminator 13 bytes
    // are enough.
    char text[32];
    std::snprintf(text, sizeof text, "%ums", static_cast<unsigned>(lag));
    _networkLagText->setTextColor({level.color.r, level.color.g, level.color.b, 255});
    _networkLagText->setString(text);
}

void HeadInfoLayer::onHeadTapped()
{
    theAudioMgr().playClick();
    host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_HEAD_IMG), "hall_scene", 0);
    auto info = theModuleRegistry().create<UserInfoScreen>(std::string(UIBehave) + ".ui.UserInfoLayer");
    auto node = nodeOf(info);
    if (!info || !node)
        return;
    info->showWithUserCenter();
    // Without a running scene the prepared screen is simply not attached.
    if (auto scene = engine::Director::instance().getRunningScene())
        scene->addChild(node);
}

} // namespace hall
