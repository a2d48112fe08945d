// Reading and writing the table messages of GameProtocol.h. Both walk a record's one field list:
// FieldReader reads each field through the bounded reader, FieldWriter appends it to a byte archive.
// Decode answers whether the record is whole; a false answer means the message must be dropped
// unapplied, and the reader names the reason.
#pragma once

#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/models/core/GameProtocolReader.h"

#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace host {
class ByteArchive;
}

namespace TrelMoor {

class FieldReader {
public:
    explicit FieldReader(GameProtocolReader& in) : in_(in) {}

    bool ok() const { return in_.ok(); }
    void u8(uint8_t& v) { v = in_.U8(); }
    void i8(int8_t& v) { v = in_.I8(); }
    void u16(uint16_t& v) { v = in_.U16(); }
    void i16(int16_t& v) { v = in_.I16(); }
    void u32(uint32_t& v) { v = in_.U32(); }
    void i32(int32_t& v) { v = in_.I32(); }
    void boolean(bool& v) { v = in_.Bool(); }
    void single(float& v) { v = in_.Single(); }
    void string(std::string& v) { v = in_.String(); }
    void chair(uint16_t& v, GameProtocolReader::ChairRule rule, const char* what) { v = in_.Chair(rule, what); }
    void signedChair(uint16_t& v, const char* what); // an I16 that must be a seated chair
    void atMost(uint16_t& v, size_t limit, const char* what);
    void cards(msg::Cards& v, size_t limit, const char* what) { v = in_.Cards(limit, what); }
    void cardsI16(msg::Cards& v, size_t limit, const char* what) { v = in_.CardsI16Count(limit, what); }
    void secondsAsMs(uint32_t& ms) { ms = uint32_t(in_.U8()) * 1000; }
    // The phase comes from the frame; an unknown one stops the message.
    bool phase(uint16_t& v, uint16_t framePhase);

    template <typename T, typename F>
    void list16(std::vector<T>& v, size_t limit, size_t elementBytes, const char* what, F&& each)
    {
        fill(v, in_.Count16(limit, elementBytes, what), each);
    }
    template <typename T, typename F>
    void list32(std::vector<T>& v, size_t limit, size_t elementBytes, const char* what, F&& each)
    {
        fill(v, in_.Count32(limit, elementBytes, what), each);
    }
    // A part that is there when the layout says so.
    template <typename T, typename F>
    void optional(std::optional<T>& v, bool present, F&& each)
    {
        v.reset();
        if (!present)
            return;
        T value{};
        each(value);
        v = std::move(value);
    }
    // A part that is there when the client's context says so.
    template <typename T, typename F>
    void byContext(std::optional<T>& v, bool expected, F&& each)
    {
        optional(v, expected, each);
    }

private:
    template <typename T, typename F>
    void fill(std::vector<T>& v, size_t count, F& each)
    {
        v.clear();
        for (size_t i = 0; i < count && in_.ok(); ++i)
            each(v.emplace_back());
    }

    GameProtocolReader& in_;
};

class FieldWriter {
public:
    explicit FieldWriter(host::ByteArchive& out) : out_(out) {}

    static bool ok() { return true; }
    void u8(uint8_t v);
    void i8(int8_t v);
    void u16(uint16_t v);
    void i16(int16_t v);
    void u32(uint32_t v);
    void i32(int32_t v);
    void boolean(bool v);
    void single(float v);
    void string(const std::string& v);
    void chair(uint16_t v, GameProtocolReader::ChairRule, const char*) { u16(v); }
    void signedChair(uint16_t v, const char*) { i16(int16_t(v)); }
    void atMost(uint16_t v, size_t, const char*) { u16(v); }
    void cards(const msg::Cards& v, size_t, const char*);
    void cardsI16(const msg::Cards& v, size_t, const char*);
    void secondsAsMs(uint32_t ms) { u8(uint8_t(ms / 1000)); }
    static bool phase(uint16_t, uint16_t) { return true; }

    template <typename T, typename F>
    void list16(const std::vector<T>& v, size_t, size_t, const char*, F&& each)
    {
        u16(uint16_t(v.size()));
        for (const T& e : v)
            each(e);
    }
    template <typename T, typename F>
    void list32(const std::vector<T>& v, size_t, size_t, const char*, F&& each)
    {
        u32(uint32_t(v.size()));
        for (const T& e : v)
            each(e);
    }
    // Written when the layout says so, empty if the record left it out.
    template <typename T, typename F>
    void optional(const std::optional<T>& v, bool present, F&& each)
    {
        if (!present)
            return;
        if (v) {
            each(*v);
            return;
        }
        const T empty{};
        each(empty);
    }
    // Written when the record holds it: the server decides what the client's context expects.
    template <typename T, typename F>
    void byContext(const std::optional<T>& v, bool, F&& each)
    {
        if (v)
            each(*v);
    }

private:
    host::ByteArchive& out_;
};

template <typename Message>
bool Decode(GameProtocolReader& in, Message& out)
{
    FieldReader io(in);
    Message::Fields(io, out);
    return in.ok();
}

template <typename Context, typename Message>
bool Decode(GameProtocolReader& in, const Context& context, Message& out)
{
    FieldReader io(in);
    Message::Fields(io, out, context);
    return in.ok();
}

// The scene's own context: its phase, and the looker-on bottom when it carries one.
inline msg::SceneContext SceneContextOf(const msg::Scene& scene)
{
    return {scene.phase, scene.lookerOnBottom.has_value()};
}

// Writes a message as the server sends it. Parts that depend on the client's context are written
// when the record holds them, so the writer needs no context of its own.
template <typename Message>
void Encode(host::ByteArchive& out, const Message& message)
{
    FieldWriter io(out);
    if constexpr (requires(FieldWriter& w, const Message& m) { Message::Fields(w, m); })
        Message::Fields(io, message);
    else if constexpr (requires(FieldWriter& w, const Message& m, const DecodeContext& c) { Message::Fields(w, m, c); })
        Message::Fields(io, message, DecodeContext{});
    else
        Message::Fields(io, message, SceneContextOf(message));
}

} // namespace TrelMoor
