// The doubling panel: no double, double, or super double with the super-double card. It only
// answers through the table client; the card table removes it when the vote moves on.
#pragma once

#include "engine/nodes/Layer.h"

#include <memory>

namespace TrelMoor {

class GameData;

class DoubleUI : public engine::Layer {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/DoubleUI.csb";
    static constexpr uint32_t kSuperDoubleCard = 34;

    static std::shared_ptr<DoubleUI> create(std::shared_ptr<GameData> data);

    void onNoDouble();
    void onDouble();
    void onSuperDouble();

protected:
    explicit DoubleUI(std::shared_ptr<GameData> data) : _data(std::move(data)) {}

private:
    void build();
    void answer(uint16_t choice);

    std::shared_ptr<GameData> _data;
    engine::NodePtr _root;
};

} // namespace TrelMoor
