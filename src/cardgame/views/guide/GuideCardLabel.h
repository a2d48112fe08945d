// Two captions of the tutorial hand, main and additional cards; both hidden until one is chosen.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace TrelMoor {

class GuideCardLabel : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GuideCardLabel.csb";

    explicit GuideCardLabel(Key key);
    static std::shared_ptr<GuideCardLabel> create();

    // true: the main caption alone; false: the additional one alone.
    void setMainLabel(bool main);

    const engine::NodePtr& mainLabel() const { return m_main; }
    const engine::NodePtr& additionLabel() const { return m_addition; }

protected:
    void onCreate() override;

private:
    engine::NodePtr m_main;
    engine::NodePtr m_addition;
};

} // namespace TrelMoor
