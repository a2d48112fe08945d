// The first-recharge button: listed while the server's switch is set and the first recharge was not made on this device; shown only once the server's purchase check allows it, and gone when the first recharge is made.
#pragma once

#include <memory>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class FirstRechargeBtnLayer : public PluginBtnLayer {
public:
    FirstRechargeBtnLayer(Key key, Setup setup);
    static std::shared_ptr<FirstRechargeBtnLayer> create();

    static constexpr const char* kUsedKey = "First_Recharge_Used";
    bool isShowBtn() override;

protected:
    void onBuilt() override;
    void onEnter() override;

private:
    static bool used();
};

} // namespace plugin
