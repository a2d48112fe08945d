// The card table's flags that outlive single layers: the tutorial choice, the trump-call flags of
// the deal, the tense-music flag, the time spent in the background, the judge's pause and the
// last reason for which the system took the player off the table. One instance per start of the
// card game; it survives a room change.
#pragma once

#include "host/HostEnums.h"

#include <cstdint>
#include <optional>

namespace TrelMoor {

class Loader;
struct SceneClass;

class GameManager {
public:
    // The class of the card game's first scene: the tutorial when the hall asked for it (the
    // request is used up, so the next call gives the table), otherwise the table scene.
    SceneClass GameScene(Loader& loader);
    // Takes the hall's tutorial request and answers whether there was one.
    bool checkIsGuide();

    bool _isGuide = false;
    bool _isCallJiaoZhu = false;
    bool _isGiveUp = false;
    bool _canGiveUp = false;
    bool _isChangeBGM = false;
    double _elapsed_time = 0;
    std::optional<double> _last_back_time;
    bool _pauseGame = false;
    bool _isChangeTable = false;

    // 0 = none.
    int getKickedOutReason() const { return _kickedOutReason; }
    void setKickedOutReason(int reason) { _kickedOutReason = reason; }
    void resetJiaoZhuState()
    {
        _isCallJiaoZhu = false;
        _isGiveUp = false;
        _canGiveUp = false;
    }

private:
    int _kickedOutReason = 0;
};

} // namespace TrelMoor
