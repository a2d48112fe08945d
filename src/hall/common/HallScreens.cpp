/*
 * Finds the engine node behind a screen and opens the download dialog through the module registry.
 */
#include "hall/common/HallScreens.h"

#include "engine/nodes/Node.h"
#include "hall/common/ModuleRegistry.h"

namespace hall {

std::shared_ptr<engine::Node> nodeOf(const std::shared_ptr<Screen>& screen)
{
    // Screen does not derive from Node, so this cast needs the run-time type; a screen that is no
    // node gives null.
    return std::dynamic_pointer_cast<engine::Node>(screen);
}

void openDownloadDialog(int64_t gameId)
{
    (void)theModuleRegistry().create<DownloadScreen>(std::string(UIBehave) + ".ui.DownloadProgressLayer", gameId);
}

} // namespace hall
