// The between-deals panel of tables on which the server seats the players: start matching,
// continue after a deal, change table, and a ready clock that leaves the game when it runs out.
#pragma once

#include "cardgame/views/ReadyPanelBase.h"

#include <cstdint>
#include <optional>
#include <string>

namespace TrelMoor {

class UI_CommonReady : public ReadyPanelBase {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.UI_CommonReady";
    static constexpr const char* kLayout = "TrelMoor/ui/UI_CommonReady.csb";
    static constexpr unsigned _STAT_MATCH_START = 1;
    static constexpr unsigned _STAT_CONTINUE = 2;
    static constexpr unsigned _STAT_CHANGETABLE = 4;
    static constexpr unsigned _STAT_CLOCK = 8;
    static constexpr unsigned _STAT_ON_MATCHING = 16;
    static constexpr double kCheckSeconds = 2;

    static std::shared_ptr<UI_CommonReady> create(Loader& loader);
    UI_CommonReady(Key, Loader& loader);

protected:
    void onCreate() override;
    void onEnter() override;
    void onClockTimeOut() override;

private:
    void bindEvents();
    void setMatchStart();
    void setMatchingTable() { setState(_STAT_ON_MATCHING); }
    void setGameReady() { setState(0); }
    void setGamePlay() { setState(0); }
    void setGameEnd() { setState(_STAT_CONTINUE | _STAT_CHANGETABLE | _STAT_CLOCK); }
    void sendReadyNow();
    void requestTable();

    void onBtnMathStart();
    void onBtnContinue();
    void onBtnChangeTable();
    void onMatchTableAgain(const std::optional<int64_t>& reason);
    void onResultClose();

    bool _isReady = false;
};

} // namespace TrelMoor
