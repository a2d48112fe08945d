/*
 * Checks and copies single message fields in both directions: the reading side refuses values
 * outside a range, while the writing side appends what it is given unchecked. A message's field
 * list calls either side in field order. A refusal is kept in the shared reader, so later fields
 * still run and the caller finds it at the end.
 */
#include "cardgame/models/core/GameProtocolDecoder.h"

#include "host/ByteArchive.h"

namespace TrelMoor {
namespace {

using namespace GameShare;

bool IsKnownPhase(uint16_t phase)
{
    return phase == GAME_SCENE_FREE || (phase >= GAME_SCENE_PLAYBEGIN && phase <= GAME_SCENE_DOUBLE_TIMES);
}

} // namespace

void FieldReader::signedChair(uint16_t& v, const char* what)
{
    int16_t chair = in_.I16();
    if (in_.ok() && (chair < 0 || chair > 3))
        in_.Fail(std::string(what) + " " + std::to_string(chair) + " is not a chair");
    // A refused -1 is still stored, as 65535, so v counts only while the reader is ok.
    v = uint16_t(chair);
}

void FieldReader::atMost(uint16_t& v, size_t limit, const char* what)
{
    v = in_.U16();
    if (in_.ok() && v > limit)
        in_.Fail(std::string(what) + " " + std::to_string(v) + " over the limit");
}

bool FieldReader::phase(uint16_t& v, uint16_t framePhase)
{
    // Stored before the check, so v holds the frame's phase even when it is refused.
    v = framePhase;
    if (IsKnownPhase(v))
        return true;
    in_.Fail("unknown phase " + std::to_string(v));
    return false;
}

void FieldWriter::u8(uint8_t v) { out_.WriteUInt8(v); }
void FieldWriter::i8(int8_t v) { out_.WriteInt8(v); }
void FieldWriter::u16(uint16_t v) { out_.WriteUInt16(v); }
void FieldWriter::i16(int16_t v) { out_.WriteInt16(v); }
void FieldWriter::u32(uint32_t v) { out_.WriteUInt32(v); }
void FieldWriter::i32(int32_t v) { out_.WriteInt32(v); }
void FieldWriter::boolean(bool v) { out_.WriteBoolean(v); }
void FieldWriter::single(float v) { out_.WriteSingle(v); }
void FieldWriter::string(const std::string& v) { out_.WriteString(v); }

void FieldWriter::cards(const msg::Cards& v, size_t, const char*)
{
    u16(uint16_t(v.size()));
    for (uint8_t card : v)
        u8(card);
}

void FieldWriter::cardsI16(const msg::Cards& v, size_t, const char*)
{
    i16(int16_t(v.size()));
    for (uint8_t card : v)
        u8(card);
}

} // namespace TrelMoor
