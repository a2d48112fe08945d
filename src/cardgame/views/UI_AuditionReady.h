// The between-deals panel of audition rooms: the server forms tables from the players who asked
// to be matched; the panel declares ready when four are matched, keeps the player at the table
// for a block of deals and offers start matching again once the block is over.
#pragma once

#include "cardgame/views/ReadyPanelBase.h"

namespace TrelMoor {

class UI_AuditionReady : public ReadyPanelBase {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.UI_AuditionReady";
    static constexpr const char* kLayout = "TrelMoor/ui/UI_AuditionReady.csb";
    static constexpr unsigned _STAT_MATCH_START = 1;
    static constexpr unsigned _STAT_ON_MATCHING = 2;

    // The block rule after a deal's result: whether the block of deals at this table is over (a
    // block of 0 or fewer deals counts as over).
    static bool blockOver(uint32_t dealsPlayed, int64_t blockLength);

    static std::shared_ptr<UI_AuditionReady> create(Loader& loader);
    UI_AuditionReady(Key, Loader& loader);

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void setMatchStart() { setState(_STAT_MATCH_START); }
    void setMatchingTable() { setState(_STAT_ON_MATCHING); }
    void setGamePlay() { setState(0); }
    void setResultMode();
    void onBtnMatchStart();
};

} // namespace TrelMoor
