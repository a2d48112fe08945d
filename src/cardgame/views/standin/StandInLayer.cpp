/*
 * Keeps a module name and an argument, and names the node after the module.
 */
#include "cardgame/views/standin/StandInLayer.h"

namespace TrelMoor {

StandInLayer::StandInLayer(std::string module, std::any argument)
    : _module(std::move(module))
    , _argument(std::move(argument))
{
    // "TrelMoor.views.GamePlayAnim" gives "GamePlayAnim". Without a dot, npos + 1 wraps to 0 and
    // the whole name is used.
    setName(_module.substr(_module.rfind('.') + 1));
}

std::shared_ptr<StandInLayer> StandInLayer::create(std::string module, std::any argument)
{
    return engine::makeNode<StandInLayer>(std::move(module), std::move(argument));
}

} // namespace TrelMoor
