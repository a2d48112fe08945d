// The chat's send times, shared by every opening of the chat pop-up during one start of the card
// game: whole seconds of the wall clock, 0 until the first.
#pragma once

#include <cstdint>

namespace TrelMoor {

struct GameChatState {
    static constexpr const char* kModuleName = "TrelMoor.views.GameChatState";

    int64_t lastPhrase = 0;
    int64_t lastText = 0;
};

} // namespace TrelMoor
