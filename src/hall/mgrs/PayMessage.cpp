/*
 * Tests for text first and then for fields; a value that is neither gives Shape::None with empty
 * text. describe() turns the shape back into a trace line, such as "(record)ok".
 */
#include "hall/mgrs/PayMessage.h"

#include "host/HostValue.h"

namespace hall {

PayMessage PayMessage::from(const host::HostValue& message)
{
    if (message.isText())
        return {Shape::Text, message.toText()};
    if (message.isFields()) {
        const auto& inner = message["Message"];
        return {Shape::Record, inner.isText() ? inner.toText() : std::string()};
    }
    return {};
}

std::string PayMessage::describe() const
{
    switch (shape) {
    case Shape::None: return "(none)";
    case Shape::Record: return "(record)" + text;
    case Shape::Text: break;
    }
    return text;
}

} // namespace hall
