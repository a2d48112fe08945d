// The first time the player sits at a table of a special kind (newcomer base score, base score
// 1200, chao di, tournament, dealing without shuffling) a page explains it; each page shows once
// per device. It hears the bus and reads the store and the client; it sends nothing.
#pragma once

#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

namespace TrelMoor {

class GameData;
class Loader;

class GameTipsOnce : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameTipsOnce.csb";
    static constexpr const char* kSeenKey = "TrelMoor_TipOnce_Set";
    static constexpr double kShowSeconds = 3;
    static constexpr float kSampleScale = 0.4f;
    enum Tip { NEWCOMER = 0, BASE_1200 = 1, CHAO_DI = 2, NO_SHUFFLE = 3, TOURNAMENT = 4 };
    static constexpr int kTipCount = 5;
    static constexpr std::array<uint8_t, 14> kNoShuffleSample{0x41, 0x41, 0x4D, 0x4D, 0x4C, 0x4C, 0x4B,
                                                              0x4B, 0x4A, 0x4A, 0x11, 0x11, 0x1D, 0x1D};

    static std::shared_ptr<GameTipsOnce> create(Loader& loader);
    GameTipsOnce(Key key, Loader& loader);

    // The tip the table calls for, or none; marks nothing.
    std::optional<int> chooseTip() const;
    static int bitOf(int tip) { return 1 << tip; }
    bool seen(int tip) const { return (_seen & bitOf(tip)) != 0; }
    int seenSet() const { return _seen; }

    engine::NodePtr widget(std::string_view path) { return find(path); }
    // The sample row of the no-shuffle page; null before it was filled.
    engine::NodePtr sampleRow() const;

protected:
    void onCreate() override;

private:
    void onFrameInit();
    void showTip(int tip);
    void markSeen(int tip);
    void fillSample();
    void hidePanel();
    engine::NodePtr page(int tip);

    Loader* _loader;
    std::shared_ptr<GameData> _data;
    engine::NodePtr _panelCard;
    int _seen = 0;
};

} // namespace TrelMoor
