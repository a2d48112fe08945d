// Coaching for the first three deals played on the device: when the player has to follow a lead,
// one short tip chosen by the situation, each tip at most once per deal. It hears the bus and
// reads the store and the rules; it sends nothing and never takes touches.
#pragma once

#include "hall/common/WindowBase.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace TrelMoor {

class GameData;
class Loader;

class GameTips3 : public hall::WindowBase<engine::Layer> {
public:
    using Cards = std::vector<uint8_t>;
    static constexpr const char* kLayout = "TrelMoor/ui/GameTips3.csb";
    static constexpr const char* kCounterKey = "TrelMoor_Tip3_Cnt";
    static constexpr int kLastNoviceDeal = 3;
    static constexpr double kShowSeconds = 3;

    static std::shared_ptr<GameTips3> create(Loader& loader);
    GameTips3(Key key, Loader& loader);

    // The tip for the player's turn to follow, recorded as shown this deal; none when nothing fits.
    std::optional<int> chooseTip(const Cards& lead, const Cards& hand, const Cards& usable);

    int dealCount() const { return _counter; }
    engine::NodePtr widget(std::string_view path) { return find(path); }

protected:
    void onCreate() override;

private:
    void onGameStart();
    void onShowTip(bool show, const Cards& lead, const Cards& hand, const Cards& usable);
    void showTip(int tip);
    void hidePanel();
    bool takeIfUnseen(int tip);

    Loader* _loader;
    std::shared_ptr<GameData> _data;
    engine::NodePtr _title, _text;
    int _counter = 0;
    std::set<int> _shownThisDeal;
};

} // namespace TrelMoor
