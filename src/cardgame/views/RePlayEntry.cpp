/*
 * Starts the viewer for one recorded file: readies the game module, loads the file and puts the
 * viewer scene on the director. Both failure paths go through refuse and return false before a
 * scene is made.
 */
#include "cardgame/views/RePlayEntry.h"

#include "cardgame/CardGameEntry.h"
#include "cardgame/Print.h"
#include "cardgame/models/core/RePlayRecords.h"
#include "cardgame/views/RePlayScene.h"

#include "engine/base/Director.h"
#include "host/GameAppRuntime.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"

namespace TrelMoor {

namespace {

// The app ends only from the message's callback, so the reason stays readable until the box is
// answered.
void refuse(const std::string& reason)
{
    print("RePlayEntry: the replay cannot be shown: " + reason);
    host::MessageBoxLayer::show(std::string(RePlayEntry::kRefusedText) + reason, 1,
                                [](host::MessageBoxLayer&) { host::theGameAppRuntime().Exit(); });
}

} // namespace

bool RePlayEntry::main(const std::string& fullPath)
{
    auto& entry = tm();
    entry.prepareSearchPaths();
    // A replay is a start of its own: nothing of an earlier start is reused.
    entry.release();
    // Fetched after the release above, so the reader does not come from an earlier start.
    auto recording = requireRePlayRecording(entry.loader());
    if (!recording) {
        refuse("the replay reader is missing");
        return false;
    }
    const RePlayLoadResult result = recording->loadFile(fullPath);
    if (!result.usable()) {
        refuse(result.reason.empty() ? "the file cannot be read" : result.reason);
        return false;
    }
    // A partly read recording passes the usable check, so the damage is only logged.
    if (result.status == RePlayLoadStatus::LoadedPartly)
        print("RePlayEntry: the recording is shown up to a damaged step: " + result.reason);

    auto scene = RePlayScene::create(recording);
    auto& director = engine::Director::instance();
    // runWithScene is for the first scene; a running one has to be replaced.
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    return true;
}

} // namespace TrelMoor
