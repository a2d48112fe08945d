// The between-deals panel of free-seating tables: ready, change table (sit down anywhere again,
// then locked for three seconds at the new table), match after a kick or a stand-up, and a ready
// clock that only goes away when it runs out.
#pragma once

#include "cardgame/views/ReadyPanelBase.h"

#include <string>

namespace TrelMoor {

class UI_CommonReadyOld : public ReadyPanelBase {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.UI_CommonReadyOld";
    static constexpr const char* kLayout = "TrelMoor/ui/UI_CommonReadyOld.csb";
    static constexpr unsigned _STAT_READY = 1;
    static constexpr unsigned _STAT_CHANGETABLE = 4;
    static constexpr unsigned _STAT_CLOCK = 8;
    static constexpr unsigned _STAT_ON_MATCHING = 16;
    static constexpr unsigned _STAT_MATCH = 32;
    static constexpr double kCheckSeconds = 2;
    static constexpr double kSitDownSeconds = 0.6;
    static constexpr int kLockSeconds = 3;

    static std::shared_ptr<UI_CommonReadyOld> create(Loader& loader);
    UI_CommonReadyOld(Key, Loader& loader);

protected:
    void onCreate() override;
    void onEnter() override;
    void applyExtra() override;

private:
    void bindEvents();
    void setFreeStat();
    void setReadyStat();
    void setWaitReadyStat();
    void setPlayStat() { setState(0); }
    void setMatchingStat() { setState(_STAT_ON_MATCHING); }
    void setMatchStat() { setState(_STAT_MATCH); }

    bool seriesComplete() const;
    void onFrameInit();
    void onResultClose();
    void onBtnChangeTable();
    void onBtnMatch();
    void changeTableSchedule();
    void lockTick();

    std::shared_ptr<engine::Widget> _ready;
    std::shared_ptr<engine::Widget> _changeTable;
    engine::NodePtr _tickTime;
    float _readyX = 0;
    float _changeTableX = 0;
    int _lockLeft = 0;
    bool _hadGainEgg = false;
    bool _firstEnter = false;
    bool _bReady = false;
};

} // namespace TrelMoor
