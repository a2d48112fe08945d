// A bounded reader over one table message. It reads the fields in order through the host's byte
// archive and remembers the first failure: a read past the end, a count beyond the table's limits or
// beyond the bytes left, or a chair outside 0-3. After a failure every read gives zero, so a decoder
// can read its whole layout and check the result once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {
class ByteArchive;
}

namespace TrelMoor {

class GameProtocolReader {
public:
    static constexpr uint16_t NO_CHAIR = 0xFFFF;
    enum class ChairRule { Seated, SeatedOrNone };

    explicit GameProtocolReader(host::ByteArchive& archive);

    uint8_t U8();
    int8_t I8();
    uint16_t U16();
    int16_t I16();
    uint32_t U32();
    int32_t I32();
    bool Bool();
    float Single();
    std::string String();

    // A chair field (U16): 0-3, or also 65535 where the layout allows none.
    uint16_t Chair(ChairRule rule, const char* what);
    // The count of a list whose elements take at least elementBytes each.
    size_t Count16(size_t limit, size_t elementBytes, const char* what);
    size_t Count32(size_t limit, size_t elementBytes, const char* what);
    // A list of card bytes with a U16 count (I16 for the one layout that says so).
    std::vector<uint8_t> Cards(size_t limit, const char* what);
    std::vector<uint8_t> CardsI16Count(size_t limit, const char* what);
    // Reads count card bytes into cards, replacing what was there.
    void ReadCards(std::vector<uint8_t>& cards, size_t count);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(std::string why);

private:
    size_t CheckCount(size_t count, size_t limit, size_t elementBytes, const char* what);
    bool Good();

    host::ByteArchive& archive_;
    std::string error_;
};

} // namespace TrelMoor
