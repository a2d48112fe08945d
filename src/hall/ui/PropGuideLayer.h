// The one-time hint after the player received something (or bought ZC): what it is good for, and
// a button that leads there through an app URL. Each hint is shown once per player, remembered
// by its unique id in Hall.PropGuideConfig. A full-screen layer, not a dialog: a touch outside
// its panel removes it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Widget;
}

namespace hall {

class PropGuideLayer : public WindowBase<engine::Layer>, public PropGuideScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/prop_guide_layer.csb";
    // The key of a completed ZC purchase.
    static constexpr int kRechargeType = 0;
    static constexpr int64_t kRechargeItemId = 10000;

    explicit PropGuideLayer(Key key);
    static std::shared_ptr<PropGuideLayer> create();

    void setPropInfo(int type, int64_t itemId) override;
    void onUseBtnClick();

    const std::string& scheme() const { return m_scheme; }

protected:
    void onCreate() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void remember(const std::string& uniqueId);

    std::shared_ptr<engine::Widget> _normalPanel;
    std::shared_ptr<engine::Widget> _rechargePanel;
    std::string m_scheme;
};

} // namespace hall
