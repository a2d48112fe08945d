// The tournament's ranking, opened from the overlay's rank button: one row per place (medals for
// the first three), and a second page with the rules of the current stage. A touch beside the
// pages goes back from the rules to the ranking, and from the ranking closes the list.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>
#include <string>

namespace engine {
class ListView;
class ScrollView;
class Text;
} // namespace engine

namespace TrelMoor {

class GameData;
class Loader;

class RankLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kNodeName = "RankLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/rank_layer.csb";

    RankLayer(Key key, Loader& loader);
    static std::shared_ptr<RankLayer> create(Loader& loader);

    // The stage mode's name; empty for a mode the table does not know.
    static std::string stageModeName(int mode);
    // "16人晋级", with "  300分淘汰" after it in the lose-score mode.
    static std::string promotionRule(uint32_t winners, int mode, int64_t loseScore);

    bool rulesShown() const;

protected:
    void onCreate() override;

private:
    void fillList();
    void fillRules();
    void fillPromotionRule();
    void showRules(bool on);
    void onTouchArea();

    std::shared_ptr<GameData> _data;
    engine::NodePtr _rankPage, _rulePage;
    std::shared_ptr<engine::ListView> _list;
    engine::NodePtr _rowModel;
    std::shared_ptr<engine::Text> _stageIndex, _stageMode, _stageWin, _rewardsText;
    std::shared_ptr<engine::ScrollView> _rewardsScroll;
};

} // namespace TrelMoor
