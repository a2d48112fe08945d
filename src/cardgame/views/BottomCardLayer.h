// The bottom the player buried, opened from the table menu: its point cards raised and the
// points they hold. A tap anywhere closes it.
#pragma once

#include "cardgame/conf/Card.h"
#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <memory>

namespace engine {
class TextAtlas;
}

namespace TrelMoor {

class CardView;
class Loader;

class BottomCardLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/bottom_cards_layer.csb";

    // The menu's argument {cards}; none shows an empty bottom.
    static std::shared_ptr<BottomCardLayer> create(Loader& loader, const BusPayload::Cards1* argument);
    BottomCardLayer(Key key, Loader& loader, CardList cards);

    const std::shared_ptr<CardView>& row() const { return _row; }
    int points() const { return _points; }

protected:
    void onCreate() override;

private:
    Loader& _loader;
    CardList _cards;
    std::shared_ptr<CardView> _row;
    int _points = 0;
};

} // namespace TrelMoor
