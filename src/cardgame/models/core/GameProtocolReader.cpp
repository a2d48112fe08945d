/*
 * Reads typed fields from a byte archive and turns bad input into one stored reason plus a neutral
 * value. Each scalar read looks at the stored error, reads, then asks the archive whether it ran
 * out. List reads take a count, have it checked against a limit and the bytes left, and only then
 * fetch elements. The archive moves forward with each read, so calls must follow the layout's
 * order.
 */
#include "cardgame/models/core/GameProtocolReader.h"

#include "host/ByteArchive.h"

namespace TrelMoor {

GameProtocolReader::GameProtocolReader(host::ByteArchive& archive) : archive_(archive) {}

bool GameProtocolReader::Good()
{
    // An earlier reason stays: a refused count is not overwritten by a later end of data.
    if (!error_.empty())
        return false;
    if (archive_.IsFailed()) {
        error_ = "message ends before its layout";
        return false;
    }
    return true;
}

void GameProtocolReader::Fail(std::string why)
{
    if (error_.empty())
        error_ = std::move(why);
}

uint8_t GameProtocolReader::U8()
{
    // Two checks: ok() keeps a failed reader off the archive, and Good() replaces the result of a
    // read that ran out with 0.
    uint8_t v = ok() ? archive_.ReadUInt8() : 0;
    return Good() ? v : 0;
}

int8_t GameProtocolReader::I8()
{
    int8_t v = ok() ? archive_.ReadInt8() : 0;
    return Good() ? v : 0;
}

uint16_t GameProtocolReader::U16()
{
    uint16_t v = ok() ? archive_.ReadUInt16() : 0;
    return Good() ? v : 0;
}

int16_t GameProtocolReader::I16()
{
    int16_t v = ok() ? archive_.ReadInt16() : 0;
    return Good() ? v : 0;
}

uint32_t GameProtocolReader::U32()
{
    uint32_t v = ok() ? archive_.ReadUInt32() : 0;
    return Good() ? v : 0;
}

int32_t GameProtocolReader::I32()
{
    int32_t v = ok() ? archive_.ReadInt32() : 0;
    return Good() ? v : 0;
}

bool GameProtocolReader::Bool()
{
    bool v = ok() ? archive_.ReadBoolean() : false;
    return Good() ? v : false;
}

float GameProtocolReader::Single()
{
    float v = ok() ? archive_.ReadSingle() : 0.0f;
    return Good() ? v : 0.0f;
}

std::string GameProtocolReader::String()
{
    std::string v = ok() ? archive_.ReadString() : std::string();
    return Good() ? v : std::string();
}

uint16_t GameProtocolReader::Chair(ChairRule rule, const char* what)
{
    uint16_t chair = U16();
    // Without this return, the 0 of a failed read would pass as chair 0.
    if (!ok())
        return NO_CHAIR;
    if (chair <= 3 || (chair == NO_CHAIR && rule == ChairRule::SeatedOrNone))
        return chair;
    Fail(std::string(what) + " " + std::to_string(chair) + " is not a chair");
    return NO_CHAIR;
}

size_t GameProtocolReader::CheckCount(size_t count, size_t limit, size_t elementBytes, const char* what)
{
    if (!ok())
        return 0;
    if (count > limit) {
        Fail(std::string(what) + ": count " + std::to_string(count) + " over the limit " + std::to_string(limit));
        return 0;
    }
    size_t left = archive_.GetRemaining();
    // Dividing avoids an overflowing product. With 18 bytes left and 4 per element, 18 / 4 = 4, so
    // a count of 5 is refused.
    if (elementBytes > 0 && count > left / elementBytes) {
        Fail(std::string(what) + ": count " + std::to_string(count) + " needs more than the "
            + std::to_string(left) + " bytes left");
        return 0;
    }
    return count;
}

size_t GameProtocolReader::Count16(size_t limit, size_t elementBytes, const char* what)
{
    return CheckCount(U16(), limit, elementBytes, what);
}

size_t GameProtocolReader::Count32(size_t limit, size_t elementBytes, const char* what)
{
    return CheckCount(U32(), limit, elementBytes, what);
}

void GameProtocolReader::ReadCards(std::vector<uint8_t>& cards, size_t count)
{
    cards.clear();
    for (size_t i = 0; i < count && ok(); ++i)
        cards.push_back(U8());
    // A half-read list is dropped, so callers get all count cards or none.
    if (!ok())
        cards.clear();
}

std::vector<uint8_t> GameProtocolReader::Cards(size_t limit, const char* what)
{
    std::vector<uint8_t> cards;
    ReadCards(cards, Count16(limit, 1, what));
    return cards;
}

std::vector<uint8_t> GameProtocolReader::CardsI16Count(size_t limit, const char* what)
{
    int16_t count = I16();
    if (ok() && count < 0) {
        Fail(std::string(what) + ": negative count " + std::to_string(count));
        return {};
    }
    std::vector<uint8_t> cards;
    ReadCards(cards, CheckCount(size_t(count), limit, 1, what));
    return cards;
}

} // namespace TrelMoor
