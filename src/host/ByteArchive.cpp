/*
 * Reads and writes a packet's body as little-endian numbers and counted strings. Number reads go
 * through readLE to take, which checks the bounds and moves position_; writes go through writeLE
 * to append, which adds at the body's end and leaves position_ alone. A failure is remembered in
 * failed_ and stops later reads, so a caller can read several fields and check IsGood once at the
 * end.
 */
#include "host/ByteArchive.h"

#include "host/TextCodec.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace host {

ByteArchive::ByteArchive(ClientPacket& packet, TextEncoding encoding)
    : source_(&packet), sink_(&packet), encoding_(encoding)
{
}

ByteArchive::ByteArchive(const ClientPacket& packet, TextEncoding encoding)
    : source_(&packet), sink_(nullptr), encoding_(encoding)
{
}

void ByteArchive::failRead(size_t n)
{
    if (!failed_) {
        failedNeed_ = n;
        failedAvailable_ = GetRemaining();
    }
    failed_ = true;
}

bool ByteArchive::take(void* out, size_t n)
{
    // A failed read still fills the output with zeros, so the caller never sees uninitialised
    // bytes.
    if (failed_ || n > GetRemaining()) {
        failRead(n);
        if (n > 0)
            std::memset(out, 0, n);
        return false;
    }
    // An empty body may have a null data pointer, which memcpy must not get even for zero bytes.
    if (n > 0)
        std::memcpy(out, source_->body().data() + position_, n);
    position_ += n;
    return true;
}

void ByteArchive::append(const void* in, size_t n)
{
    // Only a missing sink stops a write; a failed read does not. FailedNeed and FailedAvailable
    // are left alone, as they describe reads.
    if (sink_ == nullptr) {
        failed_ = true;
        return;
    }
    auto* bytes = static_cast<const uint8_t*>(in);
    sink_->body().insert(sink_->body().end(), bytes, bytes + n);
}

template <typename T> T ByteArchive::readLE()
{
    using U = std::make_unsigned_t<T>;
    uint8_t raw[sizeof(T)];
    if (!take(raw, sizeof raw))
        return T{};
    // Built in the unsigned type so that no shift touches a sign bit: bytes 34 12 (hex) give
    // 0x1234, and FF FF read as int16_t gives -1.
    U value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<U>(value | (static_cast<U>(raw[i]) << (8 * i)));
    return static_cast<T>(value);
}

template <typename T> void ByteArchive::writeLE(T v)
{
    using U = std::make_unsigned_t<T>;
    U value = static_cast<U>(v);
    uint8_t raw[sizeof(T)];
    for (size_t i = 0; i < sizeof(T); ++i)
        raw[i] = static_cast<uint8_t>(value >> (8 * i));
    append(raw, sizeof raw);
}

uint8_t ByteArchive::ReadUInt8() { return readLE<uint8_t>(); }
int8_t ByteArchive::ReadInt8() { return readLE<int8_t>(); }
uint16_t ByteArchive::ReadUInt16() { return readLE<uint16_t>(); }
int16_t ByteArchive::ReadInt16() { return readLE<int16_t>(); }
uint32_t ByteArchive::ReadUInt32() { return readLE<uint32_t>(); }
int32_t ByteArchive::ReadInt32() { return readLE<int32_t>(); }
bool ByteArchive::ReadBoolean() { return readLE<uint8_t>() != 0; }
float ByteArchive::ReadSingle() { return std::bit_cast<float>(readLE<uint32_t>()); }

bool ByteArchive::Require(uint64_t count, size_t elementSize)
{
    if (failed_)
        return false;
    size_t left = GetRemaining();
    // Dividing avoids the overflow that count * elementSize could have: with 10 bytes left and
    // elements of 4, a count of 2 fits and 3 does not.
    bool fits = elementSize == 0 || count <= left / elementSize;
    if (!fits) {
        // The product is capped at SIZE_MAX when it would overflow.
        failedNeed_ = count > SIZE_MAX / (elementSize ? elementSize : 1) ? SIZE_MAX : static_cast<size_t>(count) * elementSize;
        failedAvailable_ = left;
        failed_ = true;
    }
    return fits;
}

std::string ByteArchive::ReadRaw(size_t n)
{
    if (failed_ || n > GetRemaining()) {
        failRead(n);
        return {};
    }
    std::string out(reinterpret_cast<const char*>(source_->body().data() + position_), n);
    position_ += n;
    return out;
}

std::string ByteArchive::ReadBytes()
{
    if (failed_)
        return {};
    size_t start = position_;
    uint32_t length = ReadUInt32();
    if (failed_)
        return {};
    // The count is given back along with the text: a count of 10 with only 2 bytes behind it puts
    // the cursor back before the count and records a need of 14.
    if (length > GetRemaining()) {
        position_ = start; // a failed read consumes nothing
        failedNeed_ = sizeof(uint32_t) + size_t{length};
        failedAvailable_ = GetRemaining() + sizeof(uint32_t);
        failed_ = true;
        return {};
    }
    return ReadRaw(length);
}

std::string ByteArchive::ReadString()
{
    // The count covers the encoded bytes, so the conversion comes after the read; a failed read
    // converts an empty string.
    std::string bytes = ReadBytes();
    return encoding_ == TextEncoding::ENCODE_GB2312 ? gbkToUtf8(bytes) : bytes;
}

void ByteArchive::WriteUInt8(uint8_t v) { writeLE(v); }
void ByteArchive::WriteInt8(int8_t v) { writeLE(v); }
void ByteArchive::WriteUInt16(uint16_t v) { writeLE(v); }
void ByteArchive::WriteInt16(int16_t v) { writeLE(v); }
void ByteArchive::WriteUInt32(uint32_t v) { writeLE(v); }
void ByteArchive::WriteInt32(int32_t v) { writeLE(v); }
void ByteArchive::WriteBoolean(bool v) { writeLE<uint8_t>(v ? 1 : 0); }
void ByteArchive::WriteSingle(float v) { writeLE(std::bit_cast<uint32_t>(v)); }

void ByteArchive::WriteBytes(std::string_view bytes)
{
    WriteUInt32(static_cast<uint32_t>(bytes.size()));
    append(bytes.data(), bytes.size());
}

void ByteArchive::WriteRaw(std::string_view bytes) { append(bytes.data(), bytes.size()); }

void ByteArchive::WriteString(std::string_view text)
{
    if (encoding_ == TextEncoding::ENCODE_GB2312)
        WriteBytes(utf8ToGbk(text));
    else
        WriteBytes(text);
}

} // namespace host
