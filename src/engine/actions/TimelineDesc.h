// A timeline as a layout file describes it: length, named ranges, frame events and property
// keyframes.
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

// Keyframes of one property of one node of the animated tree; values between two keyframes
// are linear (visibility holds until the next keyframe), and hold before the first and after
// the last.
struct TimelineTrack {
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Color };
    struct Key {
        int frame = 0;
        float value[3] = {0, 0, 0}; // x, y / degrees / opacity / 0-1 / r, g, b
    };
    std::string node; // by name, searched from the animated node down; "" is that node
    Property property = Property::Position;
    std::vector<Key> keys; // sorted by frame
};

struct TimelineDesc {
    float fps = 60;
    int length = 0; // the last frame
    std::vector<TimelineRange> ranges;
    std::vector<TimelineEvent> events; // sorted by frame
    std::vector<TimelineTrack> tracks;
};

} // namespace engine
