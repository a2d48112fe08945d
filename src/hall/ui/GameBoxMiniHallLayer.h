// The private-table entries of one game (create, join, round records, my private tables), opened
// from a room list; its create entry offers only that game.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class GameBoxMiniHallLayer : public DialogBase, public GameBoxMiniHallScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_box_hall_layer_mini.csb";

    GameBoxMiniHallLayer(Key key, int64_t gameId);
    static std::shared_ptr<GameBoxMiniHallLayer> createWithData(int64_t gameId);

    const std::vector<int64_t>& gameIds() const { return _gameId; }
    void closeDialog();

protected:
    void onCreate() override;
    void onEnter() override;
    void onClose() override { closeDialog(); }

private:
    std::vector<int64_t> _gameId;
};

} // namespace hall
