// A cursor over a packet's body: reads consume in order, writes append. Integers and Single are
// little-endian, a Boolean is one byte, a String is a U32 byte count followed by GB2312 text.
// A read past the end marks the archive failed: that read and every later one give zero values
// and consume nothing. A length larger than the bytes left fails at once, before any allocation.
#pragma once

#include "host/ClientPacket.h"
#include "host/HostEnums.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

class ByteArchive {
public:
    static constexpr TextEncoding ENCODE_GB2312 = TextEncoding::ENCODE_GB2312;
    static constexpr TextEncoding ENCODE_RAW = TextEncoding::ENCODE_RAW;

    explicit ByteArchive(ClientPacket& packet, TextEncoding encoding = ENCODE_GB2312);
    // Reads only: writes to it are refused and mark it failed.
    explicit ByteArchive(const ClientPacket& packet, TextEncoding encoding = ENCODE_GB2312);

    uint8_t ReadUInt8();
    int8_t ReadInt8();
    uint16_t ReadUInt16();
    int16_t ReadInt16();
    uint32_t ReadUInt32();
    int32_t ReadInt32();
    bool ReadBoolean();
    float ReadSingle();
    // U32 byte count, then the text (decoded from GB2312 to UTF-8 in GB2312 mode).
    std::string ReadString();
    // U32 byte count, then the raw bytes (the "archive string" of replay files).
    std::string ReadBytes();
    // Exactly n raw bytes, no count.
    std::string ReadRaw(size_t n);

    void WriteUInt8(uint8_t v);
    void WriteInt8(int8_t v);
    void WriteUInt16(uint16_t v);
    void WriteInt16(int16_t v);
    void WriteUInt32(uint32_t v);
    void WriteInt32(int32_t v);
    void WriteBoolean(bool v);
    void WriteSingle(float v);
    void WriteString(std::string_view text);
    void WriteBytes(std::string_view bytes);
    // The bytes as they stand, no count (a whole file or record loaded into a packet).
    void WriteRaw(std::string_view bytes);

    // After reading a list's count: false, and the archive failed, when `count` elements of at
    // least `elementSize` bytes cannot fit in what is left, so no reader sizes a list from it.
    bool Require(uint64_t count, size_t elementSize = 1);

    // False once any read went past the end.
    bool IsGood() const { return !failed_; }
    bool IsFailed() const { return failed_; }
    size_t GetPosition() const { return position_; }
    size_t GetRemaining() const { return source_->body().size() - position_; }
    // Bytes the failing read asked for, and those that were left then (for error lines).
    size_t FailedNeed() const { return failedNeed_; }
    size_t FailedAvailable() const { return failedAvailable_; }

private:
    bool take(void* out, size_t n);
    // Marks the archive failed by a read of n bytes past its end (the first failure is kept).
    void failRead(size_t n);
    void append(const void* in, size_t n);
    template <typename T> T readLE();
    template <typename T> void writeLE(T v);

    const ClientPacket* source_;
    ClientPacket* sink_; // none for a read-only archive
    TextEncoding encoding_;
    size_t position_ = 0;
    bool failed_ = false;
    size_t failedNeed_ = 0;
    size_t failedAvailable_ = 0;
};

} // namespace host
