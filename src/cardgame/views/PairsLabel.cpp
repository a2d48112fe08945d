#include "cardgame/views/PairsLabel.h"

#include "cardgame/views/ViewLayout.h"

#include "engine/ui/Text.h"

namespace TrelMoor {

std::shared_ptr<PairsLabel> PairsLabel::create()
{
    auto label = engine::makeNode<PairsLabel>();
    auto layout = ViewLayout::load("PairsLabel", kLayout);
    if (layout) {
        label->_label = layout.find<engine::Text>("label_pairs");
        label->addChild(layout.root());
    }
    return label;
}

void PairsLabel::setString(const std::optional<std::string>& text)
{
    if (text && _label)
        _label->setString(*text);
}

std::string PairsLabel::getString() const { return _label ? _label->getString() : std::string(); }

} // namespace TrelMoor
