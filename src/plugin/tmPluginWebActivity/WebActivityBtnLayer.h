// The extra activity's top button: shown only when the extra activity is switched on and names both its picture and its page, which the tap opens in the in-app browser (the host fills its user placeholders for trusted hosts only, and the browser's address policy applies).
#pragma once

#include <memory>
#include <string>

#include "plugin/ui/PluginBtnLayer.h"

namespace plugin {

class WebActivityBtnLayer : public PluginBtnLayer {
public:
    WebActivityBtnLayer(Key key, Setup setup);
    static std::shared_ptr<WebActivityBtnLayer> create();

    bool isShowBtn() override;
    const std::string& address() const { return m_url; }

protected:
    void onTapped() override;

private:
    std::string m_url;
};

} // namespace plugin
