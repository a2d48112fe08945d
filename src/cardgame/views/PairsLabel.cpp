#include "cardgame/views/PairsLabel.h"

#include "engine/ui/Text.h"

namespace TrelMoor {

PairsLabel::PairsLabel(Key) : WindowBase("PairsLabel") {}

std::shared_ptr<PairsLabel> PairsLabel::create() { return make<PairsLabel>(); }

void PairsLabel::onCreate()
{
    // A caption only: the table's touches and the back key pass by.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _label = find<engine::Text>("label_pairs");
}

void PairsLabel::setString(const std::optional<std::string>& text)
{
    if (text && _label)
        _label->setString(*text);
}

std::string PairsLabel::getString() const { return _label ? _label->getString() : std::string(); }

} // namespace TrelMoor
