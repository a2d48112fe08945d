// A hall UI event id together with the types of the values it carries. Each id is declared
// once (HallEventType.h); registering a handler of the wrong shape does not compile.
#pragma once

#include <functional>

namespace hall {

template <int Id, typename... Args>
struct HallEvent {
    static constexpr int id = Id;
    using Handler = std::function<void(const Args&...)>;
};

} // namespace hall
