// The between-deals panel of tournament rooms: no buttons, one animation while the player waits
// for a table and another while he waits for the stage ranking (both may show at once).
#pragma once

#include "cardgame/views/ReadyPanelBase.h"

namespace TrelMoor {

class UI_MatchReady : public ReadyPanelBase {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.UI_MatchReady";
    static constexpr const char* kLayout = "TrelMoor/ui/UI_MatchReady.csb";

    static std::shared_ptr<UI_MatchReady> create(Loader& loader);
    UI_MatchReady(Key, Loader& loader);

    bool matchingShown() const { return _matching.node && _matching.node->isVisible(); }
    bool waitRankShown() const { return _waitRank.node && _waitRank.node->isVisible(); }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    bool matchingTable() const;

    Animation _waitRank;
};

} // namespace TrelMoor
