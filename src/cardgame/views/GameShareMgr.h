// The table's share flow: a touch mask, a half-size picture of the table with the player's stamp
// on it, saved as PNG, then the hall's share picker for WeChat friends or Moments. Every pending
// step is an action of the running scene, so a new request (which stops them) cancels an earlier
// one that has not taken its picture yet.
#pragma once

#include <string>

namespace TrelMoor {

class Loader;

class GameShareMgr {
public:
    static constexpr double kCaptureDelay = 0.2;
    static constexpr double kMaskFade = 0.1;
    static constexpr double kMaskAfterSave = 0.1;
    static constexpr double kToastDelay = 0.5;
    static constexpr int kPickerZ = 1;
    static constexpr const char* kPicker = "hall.uibehave_3.ui.ShareSelectLayer";

    explicit GameShareMgr(Loader& loader);

    // The whole flow; callers hide their share buttons first and show them on EVENT_SHARE_SCREEN.
    void ScreenShot(const std::string& fileName);
    void Share(const std::string& fileName) { ScreenShot(fileName); }

private:
    // The loader outlives the scene the pending steps belong to; this module may not.
    static void capture(Loader& loader, const std::string& fileName);
    static void openPicker(const std::string& fullPath);
    static void showResult(int code);

    Loader& _loader;
};

} // namespace TrelMoor
