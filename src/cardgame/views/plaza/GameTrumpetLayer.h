// The table's broadcast ticker: the hall's scroller, announcing each message it starts on the card
// game's bus so the holder above shows it, giving way to the horn button when its queue runs dry
// or a touch ends anywhere on the table, and opening the table's read-only broadcast log.
#pragma once

#include "hall/ui/TrumpetLayer.h"

#include <memory>

namespace TrelMoor {

class GameTrumpetLayer : public hall::TrumpetLayer {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.plaza.GameTrumpetLayer";

    explicit GameTrumpetLayer(Key key) : TrumpetLayer(key) {}
    static std::shared_ptr<GameTrumpetLayer> create();

    void loadUI() override;
    void onTrumpetEditBtnClick() override;
    void showTrumpet(const std::shared_ptr<engine::Sprite>& previous) override;
};

} // namespace TrelMoor
