// A timeline as a layout file describes it: length, named ranges and frame events.
#pragma once

#include <string>
#include <vector>

namespace engine {

// A named frame range of a timeline ("animation0", "open_ani").
struct TimelineRange {
    std::string name;
    int from = 0;
    int to = 0;
};

// A frame that reports its name to the timeline's frame-event callback when the play head passes it.
struct TimelineEvent {
    int frame = 0;
    std::string name;
};

struct TimelineDesc {
    float fps = 60;
    int length = 0; // the last frame
    std::vector<TimelineRange> ranges;
    std::vector<TimelineEvent> events; // sorted by frame
};

} // namespace engine
