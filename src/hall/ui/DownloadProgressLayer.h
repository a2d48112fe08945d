// The progress of a game app's download or update. One dialog per game id: open() gives the one
// already open. It follows the status events of its own game and closes when the download ends
// or fails, on cancel (the host's download goes on) and when the player declines a download on
// mobile data.
#pragma once

#include <cstdint>
#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ImageView;
class LoadingBar;
} // namespace engine

namespace host {
class GameAppInfo;
}

namespace hall {

class DownloadProgressLayer : public DialogBase, public DownloadScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/download_progress_layer.csb";
    static constexpr engine::Color4B kMask{0, 0, 0, 0};
    static constexpr int kZOrder = 100;

    DownloadProgressLayer(Key key, engine::Color4B mask, int64_t gameId);

    // The game's dialog on the running scene: the one open already, else a new one at 0 percent.
    // Null when no scene runs.
    static std::shared_ptr<DownloadProgressLayer> open(int64_t gameId);
    // The game's open dialog, if any.
    static std::shared_ptr<DownloadProgressLayer> findOpen(int64_t gameId);

    int64_t gameId() const { return _gameId; }
    // Pops out and goes; its hall UI registrations end at once.
    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onStatusChanged(const host::GameAppInfo& app);

    int64_t _gameId;
    std::shared_ptr<engine::ImageView> _bg;
    std::shared_ptr<engine::ImageView> _progressBarbg;
    std::shared_ptr<engine::LoadingBar> _progress;
};

} // namespace hall
