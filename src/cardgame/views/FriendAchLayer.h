// The friend room's records panel: three tabs (the room's rules, the record of each deal, the
// players' ranking). It also ends a finished or dissolved series: then its close and again
// buttons take the player out of the table. Offline it cannot be closed, only left.
#pragma once

#include "hall/common/WindowBase.h"

#include <any>
#include <memory>
#include <string>

namespace engine {
class ListView;
class Widget;
} // namespace engine

namespace TrelMoor {

class GameCache;
class GameData;
class Loader;

class FriendAchLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.FriendAchLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/FriendAchLayer.csb";
    static constexpr const char* kResultMode = "reuslt";
    static constexpr const char* kDismissMode = "dismiss";
    static constexpr double kAutoCloseSeconds = 5;
    // Where again stands when there is no share button beside it.
    static constexpr float kAgainAloneX = 405;
    enum Tab { kAchLayer = 1, kRankLayer = 2, kRuleLayer = 3 };
    enum class Mode { None, Result, Dismiss };

    FriendAchLayer(Key key, Loader& loader, Mode mode);
    // The argument's text is the mode ("reuslt" or "dismiss"); anything else is none.
    static std::shared_ptr<FriendAchLayer> create(Loader& loader, const std::any& argument);

    void refresh();
    void showTab(Tab tab);
    Tab tab() const { return _tab; }
    Mode mode() const { return _mode; }

protected:
    void onCreate() override;
    void onClose() override;

private:
    void refreshRules();
    void refreshButtons();
    void refreshRecords();
    void refreshRanking();
    void closeOrLeave();
    void share();
    bool complete() const;
    std::string listText(const char* key, int index) const;

    Loader& _loader;
    Mode _mode;
    Tab _tab = kRuleLayer;
    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameCache> _cache;
    std::shared_ptr<engine::ListView> _records, _ranking;
    engine::NodePtr _recordRow, _rankRow;
    std::shared_ptr<engine::Widget> _again, _share;
    bool _touchCloses = false;
};

} // namespace TrelMoor
