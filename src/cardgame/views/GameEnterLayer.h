// The card table's bottom layer: the background of the edition, the animated table theme the
// player has equipped, a wall clock and the network-quality icon. The clock ticks every second
// and the network is polled every five while the layer is on screen.
#pragma once

#include "engine/nodes/Layer.h"
#include "hall/common/WindowBase.h"

#include <memory>
#include <string>

namespace engine {
class ImageView;
}

namespace TrelMoor {

class GameData;
class Loader;
struct TrelMoorTable;

class GameEnterLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameEnterLayer";
    static constexpr const char* kNetworkSheet = "TrelMoor/plist/network.plist";
    static constexpr double kClockSeconds = 1;
    static constexpr double kNetworkSeconds = 5;
    static constexpr int kClockTag = 7201;
    // The host's network status for mobile data.
    static constexpr int kMobileData = 2;

    // The icon's level of a lag in milliseconds: 0 (none measured) 4, up to 200 1, up to 300 2,
    // anything else 3.
    static int networkLevel(int lagMs);
    // The icon's sprite frame for a level and the host's network status.
    static std::string networkFrame(int level, int networkStatus);
    // "%H:%M" of a local time.
    static std::string clockText(int hour, int minute);

    static std::shared_ptr<GameEnterLayer> create(Loader& loader);
    GameEnterLayer(Key, Loader& loader);

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void updateTheme();
    void updateTimeAndBetery();
    void showNetWork();

    std::shared_ptr<GameData> _data;
    std::shared_ptr<TrelMoorTable> _table;
    engine::NodePtr _theme;
    engine::NodePtr _time;
    std::shared_ptr<engine::ImageView> _network;
};

} // namespace TrelMoor
