// Defines a stand-in under every module name of a table layer, scene or node that other parts of
// the card game build later (seats, animations, ready panels, friend rooms, tutorial, tasks). A
// real module defined under the same name afterwards stands in for the stand-in.
#pragma once

#include "cardgame/Loader.h"

#include <string_view>
#include <vector>

namespace TrelMoor {

// The names given a recording StandInLayer.
const std::vector<std::string_view>& standInLayerNames();

void defineStandIns(Loader& loader, std::vector<Loader::Registration>& modules);

} // namespace TrelMoor
