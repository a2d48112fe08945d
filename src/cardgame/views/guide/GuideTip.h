// The tutorial's tip box: a title line and a body text, shown on the dark mask.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>
#include <string>

namespace engine {
class Text;
}

namespace TrelMoor {

class GuideTip : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GuideTip.csb";

    explicit GuideTip(Key key);
    static std::shared_ptr<GuideTip> create();

    void setUI(const std::string& title, const std::string& text);

    std::string title() const;
    std::string body() const;

protected:
    void onCreate() override;

private:
    std::shared_ptr<engine::Text> m_title;
    std::shared_ptr<engine::Text> m_body;
};

} // namespace TrelMoor
