// A walk through everything a player can meet, on the simulated servers and the driven clock:
// the login scene, the hall's home page (with the first-run guide), a category page, the room
// list on each of its tabs, every dialog the module registry can make, the table before the
// start, while calling, while playing and at the result, and every other scene the registry
// makes. A new screen joins by being in the registry. The screen audit checks each stop, the
// contact sheet takes a picture of it.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Node;
class Scene;
} // namespace engine

namespace app {

class ClientStartup;

struct ScreenStop {
    std::string name;                     // short, file-safe: "hall-home", "dialog-ui.SettingLayer"
    std::shared_ptr<engine::Scene> scene; // what the player sees
    std::shared_ptr<engine::Node> screen; // what this stop shows: the scene, or a dialog on it
};

using StopVisitor = std::function<void(const ScreenStop&)>;

// Taps the middle of what shows of a node: its box cut by the screen and by every clipping
// parent. False when nothing of it shows.
bool tapWhereShown(const engine::Node& node);

// Runs the walk from the login scene the start-up shows; false, with the reason, when a step
// the walk needs does not come (the stops visited until then are visited).
bool walkScreens(ClientStartup& client, const StopVisitor& visit, std::string& error);

} // namespace app
