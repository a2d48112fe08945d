// The card table's flags that outlive single layers: the tutorial choice, the trump-call flags of
// the deal, the tense-music flag, the time spent in the background, the judge's pause and the
// last reason for which the system took the player off the table. One instance per start of the
// card game; it survives a room change.
#pragma once

#include "host/HostEnums.h"

#include <cstdint>
#include <optional>

namespace TrelMoor {

class GameManager {
public:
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
