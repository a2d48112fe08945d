// Stands in for a table layer that is not built yet: an empty layer named after its module that
// keeps the argument it was made with, so the scene's stack and factory can be exercised.
#pragma once

#include "engine/nodes/Layer.h"

#include <any>
#include <memory>
#include <string>

namespace TrelMoor {

class StandInLayer : public engine::Layer {
public:
    static std::shared_ptr<StandInLayer> create(std::string module, std::any argument);

    // The module's full name ("TrelMoor.views.PlayersLayer").
    const std::string& module() const { return _module; }
    const std::any& argument() const { return _argument; }

protected:
    StandInLayer(std::string module, std::any argument);

private:
    std::string _module;
    std::any _argument;
};

} // namespace TrelMoor
