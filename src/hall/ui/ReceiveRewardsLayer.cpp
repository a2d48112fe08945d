/*
 * Pages through a reward list inside one pop-up, building item nodes for a page only when it is
 * shown. _showCount, the number of rewards already consumed, drives everything: showPage takes the
 * next rewards from it, and onClose compares it with the list size to choose between another page
 * and the end. makeItem fills a copy of the layout's example item, and layOutPage places the
 * copies once they are all in the scroll view.
 */
#include "hall/ui/ReceiveRewardsLayer.h"

#include <cmath>

#include "engine/actions/Actions.h"
#include "engine/base/Touch.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace hall {

ReceiveRewardsLayer::ReceiveRewardsLayer(Key key, std::optional<engine::Color4B> mask, RewardList rewards)
    : DialogBase(key, mask), _rewards(std::move(rewards))
{
}

std::shared_ptr<ReceiveRewardsLayer> ReceiveRewardsLayer::create(RewardList rewards,
                                                                 std::optional<engine::Color4B> mask)
{
    return make<ReceiveRewardsLayer>(mask, std::move(rewards));
}

void ReceiveRewardsLayer::onCreate()
{
    loadLayout(kLayout);
    _bg = find<engine::Widget>("receive_rewards_panel");
    _rewardsScrollView = find<engine::ScrollView>("rewards_scrollview");
    if (_rewardsScrollView)
        _rewardsScrollView->setScrollBarEnabled(false);
    _titleImg = find<engine::ImageView>("title");
    if (auto example = find("example")) {
        // The example is copied and then taken out of the layout, so it serves as template for
        // later pages without being counted among the shown items.
        _exampleItem = engine::NodeCloner::clone(*example);
        example->removeFromParent();
    }
    _showCount = 0;
    showPage();
}

void ReceiveRewardsLayer::onEnter() { theAudioMgr().playMusic(AudioMgr::Sound::REWARDS); }

void ReceiveRewardsLayer::setTitleImg(const std::string& image)
{
    if (!_titleImg)
        return;
    _titleImg->ignoreContentAdaptWithSize(true);
    _titleImg->loadTexture(image);
}

void ReceiveRewardsLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // Without a panel there is no inside, so any touch counts as a touch outside.
    if (!_bg || !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void ReceiveRewardsLayer::onClose()
{
    _rootNode->stopAllActions();
    // With 7 rewards the count is 3 after creation, then 6 and 7 on the next two closes, and the
    // third close ends the pop-up. An empty list ends at the first close.
    if (_showCount >= _rewards.size()) {
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK);
        // Removal comes last because it may release the layer, so no member is touched afterwards.
        removeFromParent();
        return;
    }
    if (_rewardsScrollView)
        _rewardsScrollView->removeAllChildren();
    showPage();
}

void ReceiveRewardsLayer::showPage()
{
    if (!_rewardsScrollView || !_exampleItem) {
        // Without a scroll view or template nothing can be drawn, but the count still advances, so
        // closing reaches the end after the same number of steps.
        _showCount = std::min(_rewards.size(), _showCount + kPerPage);
        return;
    }
    // k is the place on this page and restarts at 0, while _showCount runs on through the whole
    // list; the second page shows rewards 3 to 5 at places 0 to 2.
    for (size_t k = 0; k < kPerPage && _showCount < _rewards.size(); ++k)
        _rewardsScrollView->addChild(makeItem(_rewards[_showCount++], k));
    layOutPage();
}

engine::NodePtr ReceiveRewardsLayer::makeItem(const RewardEntry& reward, size_t indexOnPage)
{
    engine::NodePtr item = engine::NodeCloner::clone(*_exampleItem);
    if (auto img = find<engine::ImageView>(item, "wealth_img"); img && !reward.img.empty()) {
        // The template's size is read before the image is touched and put back unless the reward
        // sets ignoreImg.
        const engine::Size templateSize = img->getContentSize();
        img->ignoreContentAdaptWithSize(reward.ignoreImg);
        if (!reward.ignoreImg)
            img->setContentSize(templateSize);
        img->loadTexture(reward.img);
    }
    if (auto amount = find<engine::TextAtlas>(item, "wealth_atlas"))
        amount->setString("/" + std::to_string(reward.wealth));
    if (auto name = find<engine::Text>(item, "rewards_name"); name && !reward.name.empty())
        name->setString(reward.name);

    auto glow = engine::LayoutLoader::load(kItemAnimation);
    auto timeline = engine::LayoutLoader::loadTimeline(kItemAnimation);
    if (glow && timeline) {
        const engine::Size size = item->getContentSize();
        glow->setPosition(size.width / 2, size.height * 2 / 3);
        item->addChild(glow, -255);
        glow->runAction(timeline);
        timeline->gotoFrameAndPlay(0);
        // The item is hidden by scale 0 only when the sequence that brings it back also runs;
        // without the animation files it stays at its normal size. The third item waits 0.6
        // seconds and then takes 0.386 to settle.
        item->setScale(0);
        item->runAction(engine::Sequence::create({
            engine::DelayTime::create(kItemStagger * static_cast<double>(indexOnPage)),
            engine::ScaleTo::create(0.168, 1.3f),
            engine::ScaleTo::create(0.084, 0.9f),
            engine::ScaleTo::create(0.062, 1.04f),
            engine::ScaleTo::create(0.048, 0.98f),
            engine::ScaleTo::create(0.024, 1),
        }));
    }
    return item;
}

void ReceiveRewardsLayer::layOutPage()
{
    const auto& items = _rewardsScrollView->getChildren();
    const engine::Size view = _rewardsScrollView->getContentSize();
    const engine::Size itemSize = _exampleItem->getContentSize();
    const float count = static_cast<float>(items.size());
    if (count * itemSize.width > view.width) {
        GameClientLibUtil::alignItemsWithAverage(*_rewardsScrollView, *_exampleItem, "Vertically", 1);
        return;
    }
    // Centres the row: in a view 600 wide, three items of 150 with gaps of 50 leave 50 over, so
    // left is 25 and the items stand at 25, 225 and 425.
    const float left = std::floor((view.width - count * itemSize.width - (count - 1) * kItemGap) / 2);
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->setAnchorPoint({0, 0});
        items[i]->setPosition(left + static_cast<float>(i) * (itemSize.width + kItemGap),
                              view.height - itemSize.height / 2);
    }
    _rewardsScrollView->setTouchEnabled(false);
}

} // namespace hall
