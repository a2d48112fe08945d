// The tutorial's pointer: an animation looping for as long as the widget lives. The ordinary
// table shows it once with its touch hint. The caller places it on the target.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace TrelMoor {

class GuideFiger : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModule = "TrelMoor.views.guide.GuideFiger";
    static constexpr const char* kLayout = "TrelMoor/ui/GuideFiger.csb";

    explicit GuideFiger(Key key);
    static std::shared_ptr<GuideFiger> create();

    // The looping animation node; an empty node when its file is missing.
    const engine::NodePtr& pointer() const { return m_pointer; }

protected:
    void onCreate() override;

private:
    engine::NodePtr m_pointer;
};

} // namespace TrelMoor
