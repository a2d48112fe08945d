// How the deal's multiplier came about: one row per trump call, over-call, reinforcement or
// re-grab, newest first, with who acted, what it was, the cards and the multiplier after it; then
// the two doubling rows. Made once per table scene, hidden; it records while hidden and forgets
// everything when the deal's result closes.
#pragma once

#include "cardgame/conf/Card.h"
#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class ListView;
}

namespace TrelMoor {

class Loader;

class GameTimesIntro : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameTimesIntro.csb";
    static constexpr int kCardRowTag = 1;

    struct Entry {
        CardList cards;
        int view = -1; // -1: the system
        int kind = 0;  // ConstDef::CALLCARD_JIAOZHU or CALLCARD_CHAODI
        double times = 1;
    };

    static std::shared_ptr<GameTimesIntro> create(Loader& loader);
    explicit GameTimesIntro(Key key);

    // "3", "1.5": whole values without a fraction part.
    static std::string formatTimes(double times);

    const std::vector<Entry>& history() const { return _history; }
    const std::shared_ptr<engine::ListView>& list() const { return _list; }

protected:
    void onCreate() override;

private:
    void onTimesChange(const BusPayload::TimesChange& change);
    void onDoubleChange(const BusPayload::DoubleChange& change);
    void onResultClose();
    void refreshCallRows();
    void fillCallRow(engine::Node& row, size_t index);
    engine::NodePtr insertRow(size_t index);
    static void setRowTexts(engine::Node& row, const std::string& who, const std::string& what, double times);

    std::vector<Entry> _history; // newest first
    std::shared_ptr<engine::ListView> _list;
};

} // namespace TrelMoor
