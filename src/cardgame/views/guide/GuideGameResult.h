// The tutorial's result panel, on the table result panel's layout: the player's side wins, both
// levels at 2 with one level up. Closable after 1.5 s by a touch or the close button; closing
// removes it and posts E_EVENT_GUIDE_END once.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace engine {
class Widget;
}

namespace TrelMoor {

class Loader;

class GuideGameResult : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameResultLayer.csb";
    static constexpr const char* kGuangImage = "TrelMoor/images/result/win_xiaoguang.png";
    static constexpr double kCompleteSeconds = 1.5;
    static constexpr double kGrowSeconds = 0.5;

    GuideGameResult(Key key, Loader& loader);
    static std::shared_ptr<GuideGameResult> create(Loader& loader);

    bool isClosable() const { return m_closable; }
    engine::NodePtr widget(const std::string& path) { return find(path); }

protected:
    void onCreate() override;

private:
    void showAmounts();
    void complete();
    void close();

    Loader& m_loader;
    std::shared_ptr<engine::Widget> m_touch;
    bool m_closable = false;
    bool m_closed = false;
};

} // namespace TrelMoor
