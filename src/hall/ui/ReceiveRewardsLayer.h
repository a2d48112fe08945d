// The pop-up that presents received rewards three at a time. A touch outside the panel, or the
// back key, shows the next page; after the last page it raises EVENT_RECEIVE_REWARD_BTN_CLICK
// and goes.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "hall/common/DialogBase.h"
#include "hall/common/RewardEntry.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ImageView;
class ScrollView;
class Widget;
} // namespace engine

namespace hall {

class ReceiveRewardsLayer : public DialogBase, public RewardsScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/receive_rewards_layer.csb";
    static constexpr const char* kItemAnimation = "animation/receive_rewards_ani_new_2.csb";
    static constexpr size_t kPerPage = 3;
    static constexpr float kItemGap = 50;
    static constexpr double kItemStagger = 0.3;

    ReceiveRewardsLayer(Key key, std::optional<engine::Color4B> mask, RewardList rewards);

    // The pop-up with its first page; the caller adds it to the running scene.
    static std::shared_ptr<ReceiveRewardsLayer> create(RewardList rewards,
                                                       std::optional<engine::Color4B> mask = std::nullopt);

    void setTitleImg(const std::string& image);
    // The next page, or the end of the pop-up.
    void onClose() override;

    size_t shownCount() const { return _showCount; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void showPage();
    engine::NodePtr makeItem(const RewardEntry& reward, size_t indexOnPage);
    void layOutPage();

    RewardList _rewards;
    size_t _showCount = 0;
    engine::NodePtr _exampleItem;
    std::shared_ptr<engine::ScrollView> _rewardsScrollView;
    std::shared_ptr<engine::ImageView> _titleImg;
    std::shared_ptr<engine::Widget> _bg;
};

} // namespace hall
