// What the four corner quest widgets share: each is a layer of the display's size on its own
// layout (so its place on screen is the layout's), lets the table's touches pass except on its
// buttons, reads the quest manager and is shown or hidden by the widget host.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>
#include <string>
#include <string_view>

namespace TrelMoor {

class Loader;
class TaskManager;

class TaskWidget : public hall::WindowBase<engine::Layer> {
public:
    virtual void showLayer(bool show) { setVisible(show); }

protected:
    TaskWidget(std::string_view nodeName, Loader& loader);

    // Loads the layout with the table's touches and keys left to the table.
    void loadWidgetLayout(std::string_view layout);
    // The button's taps run `action`; a missing button is the lookup's one logged error.
    void onTap(std::string_view button, std::function<void()> action);
    // A looping animation file added once to `parent` under `name`.
    static void addLoopingAnimation(const engine::NodePtr& parent, std::string_view file, const std::string& name);

    TaskManager* tasks() const;
    // A text of the card game's string table ("" when missing).
    std::string text(std::string_view key) const;
    static void playEffect(std::string_view name);
    Loader& _loader;
};

} // namespace TrelMoor
