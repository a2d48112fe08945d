// The card game's replay entry: the host runs it on a recorded game's file (StartReplay). It
// opens the file with the replay reader, from the replay folder only, and shows the viewer; a
// file it cannot read is refused with a message, after which the game app ends.
#pragma once

#include <string>

namespace TrelMoor {

class RePlayEntry {
public:
    static constexpr const char* kRefusedText = "录像无法播放：";

    // True when the viewer shows the file.
    static bool main(const std::string& fullPath);
};

} // namespace TrelMoor
