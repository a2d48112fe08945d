// What the two hall scenes (the main hall and the private-table lobby) share: the money panels,
// the transparent touch mask that covers a scene while its panels move, the panel slide (0.2 s
// out, the swap, 0.2 s back), the background and the private-table entries.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class Button;
class Node;
} // namespace engine

namespace hall {

class DialogBase;
struct Screen;

namespace HallShell {

inline constexpr double kPhaseSeconds = 0.2;

using NodePtr = std::shared_ptr<engine::Node>;
using NodeList = std::vector<NodePtr>;

// An amount with its unit images: the label shows wealthConvertion's text, `wan` is visible for
// ten thousands, `yi` for hundred millions, neither below 10000.
struct MoneyPanel {
    NodePtr panel;
    NodePtr atlas;
    NodePtr wan, yi;

    // Takes the amount label and unit images below `panel` and hides both units.
    void take(NodePtr panelNode, std::string_view atlasName, std::string_view screen);
    void show(int64_t amount) const;
};

// `by` in the place of the widget `name` below `parent` (its position, parent and z order); the
// widget is removed. Null, with `by` left unplaced, when there is no such widget.
NodePtr replacePlaceholder(const NodePtr& parent, std::string_view name, const NodePtr& by, std::string_view screen);

// A fully transparent dialog of the window's size that swallows every touch and never takes the
// back key; named "DialogBase" like every hall dialog.
std::shared_ptr<DialogBase> makeTouchMask();

// The upper and lower panels with their home positions, and the scroller's panel (kept hidden
// while the switch option hides it).
struct Panels {
    NodePtr upper, below, scroller;
    engine::Vec2 upperHome, belowHome;

    void recordHome();
};

// One action sequence on `on`: `fadeIn` starts at opacity 0; 0.2 s out (the upper panel rises by
// its height, the lower panel sinks by its height, `fadeOut` fades from opacity 100); the swap
// (`show` visible, `hide` invisible, `fadeOut` invisible, `fadeIn` visible at opacity 0); 0.2 s
// back home while `fadeIn` fades in, colour and opacity cascading to its descendants; then `done`.
// Null entries and arguments are skipped.
void runPanelTransition(engine::Node& on, const Panels& panels, const NodeList& show, const NodeList& hide,
                        const NodePtr& fadeOut, const NodePtr& fadeIn, std::function<void()> done = {});

// The shop as a child of `on`, on its premium-currency tab when `zc`; a wealth top-up is counted
// under the scene's analytics label first. Nothing opens while the shop is not registered.
void openRecharge(engine::Node& on, bool zc, std::string_view analyticsLabel);

// Plays the node's own timeline from its start, looped at half speed; nothing without one.
void playLooped(const NodePtr& node);

// The hall's background under `root`: the animation `bg_ani` stretched to the window when the
// host shows animations, else the still `bg_img` (the add-in's picture when it is installed).
void showBackground(const NodePtr& root, std::string_view screen);

// The four private-table entries (create, join, round records, my private tables), their buttons
// looked up by `find`. A tap makes the entry's dialog, counts the tap under the lobby's analytics
// label, clicks and hands the dialog to `open`; the create page offers only `createGames` when
// there are any.
using FindButton = std::function<std::shared_ptr<engine::Button>(const char* name)>;
using OpenEntry = std::function<void(const std::shared_ptr<Screen>& dialog)>;
void wireGameBoxEntries(const FindButton& find, const OpenEntry& open, std::vector<int64_t> createGames = {});

} // namespace HallShell

} // namespace hall
