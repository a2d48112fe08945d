#pragma once

namespace engine {

// The keys the system reacts to. Back is the phone's back key; on the desktop Escape stands
// for it.
enum class KeyCode {
    None,
    Back,
    Menu,
    Escape,
    Enter,
    Space,
    Backspace,
    Tab,
    Left,
    Right,
    Up,
    Down,
    F1,
    Other,
};

} // namespace engine
