// A part of a hall screen built from its own layout (head panel, scroller, bars): the window's
// factory, layout and typed lookup, without the window's modal behaviour. Touches reach the
// widgets below and the back key is left to the screen it sits on.
#pragma once

#include <string_view>

#include "hall/common/WindowBase.h"

namespace hall {

class PanelBase : public WindowBase<engine::Layer> {
protected:
    PanelBase(Key, std::string_view nodeName) : WindowBase(nodeName) {}

    // Once, at construction: load the layout and find the widgets here.
    virtual void onBuild() {}

    // Loads the layout as the panel's root at the layout's own size (not the window's) and lays
    // it out; a missing layout is logged and gives an empty root.
    const engine::NodePtr& loadPanelLayout(std::string_view logicalName);

private:
    void onCreate() final
    {
        setTouchEnabled(false);
        setKeyboardEnabled(false);
        onBuild();
    }
};

} // namespace hall
