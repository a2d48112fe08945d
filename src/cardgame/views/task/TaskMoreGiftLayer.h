// The more-benefits panel: one horizontal strip of what is open to the player at the table (the
// limited recharge offer, the wager on the next deal, the lucky-bag progress, the novice quest's
// time, the quest in progress), each a cell whose tap opens its dialog or acts at once. The
// shown cells come first in a fixed order; a drag of the strip is not a tap.
#pragma once

#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {
class ProgressTimer;
class ScrollView;
class Widget;
} // namespace engine

namespace TrelMoor {

class Loader;
class TaskManager;

class TaskMoreGiftLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.task.TaskMoreGiftLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/MoreBenefit.csb";
    static constexpr const char* kCellFolder = "TrelMoor/ui/benefit/";
    enum Kind { kLimitTask = 1000, kGuessTask = 1001, kLuckTask = 1002, kNewTask = 1003, kBoxTask = 1004 };
    static constexpr int64_t kOfferSeconds = 1800;
    static constexpr float kPitch = 194;
    static constexpr float kMargin = 20;
    // A touch that moves the strip this far or more is a drag, not a tap.
    static constexpr float kDragLimit = 20;
    static constexpr int kTaskDialogZ = 6;
    static constexpr int kWagerZ = 10;

    TaskMoreGiftLayer(Key key, Loader& loader);
    static std::shared_ptr<TaskMoreGiftLayer> create(Loader& loader);
    // Asks the table scene's factory for the panel (replacing an open one).
    static void open();

    void refresh();
    // The novice cell's time, from the widget host's countdown.
    void updateNewTaskTime(int64_t seconds);

    // --- what a test reads ---
    engine::NodePtr cell(Kind kind) const;
    std::shared_ptr<engine::Widget> cellButton(Kind kind) const;
    int64_t offerSecondsLeft() const { return _offerLeft; }

protected:
    void onCreate() override;

private:
    struct Cell {
        Kind kind;
        const char* name;
        engine::NodePtr node;
        std::shared_ptr<engine::Widget> button;
    };

    void buildCells();
    void buildRing(Cell& cell);
    bool shown(Kind kind) const;
    void arrange();
    void updateCells();
    void updateLucky(const Cell& cell);
    void tickOffer();
    void tapped(Kind kind);
    void openWager();
    void readyOrSit();
    void openTasks();
    TaskManager* tasks() const;

    Loader& _loader;
    std::shared_ptr<engine::ScrollView> _scroll;
    std::array<Cell, 5> _cells;
    std::shared_ptr<engine::ProgressTimer> _luckyRing;
    int64_t _offerLeft = 0;
    bool _offerOver = false;
};

} // namespace TrelMoor
