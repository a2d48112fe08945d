// What a pay plug-in said with its result, kept in its shape: screens word a result differently
// when the plug-in gave no message at all, an (empty) text, or a record with a "Message".
#pragma once

#include <string>

namespace host {
class HostValue;
}

namespace hall {

struct PayMessage {
    enum class Shape { None, Text, Record };

    Shape shape = Shape::None;
    // The text, or the record's "Message" (empty when the record has none or another kind).
    std::string text;

    static PayMessage from(const host::HostValue& message);
    static PayMessage ofText(std::string text) { return {Shape::Text, std::move(text)}; }

    // What a trace shows: the text, or "(none)" / "(record)" marks.
    std::string describe() const;
    bool operator==(const PayMessage&) const = default;
};

} // namespace hall
