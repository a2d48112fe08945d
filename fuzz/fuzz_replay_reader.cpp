// layer: cardgame
// Feeds the replay reader whole files, and step records behind a valid header, so both the
// header checks and every message body see arbitrary bytes.
#include "cardgame/Print.h"
#include "cardgame/models/core/RePlayGameClient.h"

#include "host/ByteArchive.h"

#include <cstddef>
#include <cstdint>
#include <vector>
#include "driver/MaxLen.h"

namespace {

// A valid header with no players and an initial block announcing many steps.
std::vector<uint8_t> validHead()
{
    host::ClientPacket packet;
    host::ByteArchive out(packet);
    const char magic[16] = "TMQRV";
    packet.body().insert(packet.body().end(), magic, magic + 16);
    out.WriteUInt32(68);
    out.WriteUInt16(1);
    packet.body().resize(packet.body().size() + 34, 'g');
    for (int i = 0; i < 3; ++i)
        out.WriteUInt32(0);
    out.WriteUInt32(230);
    out.WriteUInt32(1);
    out.WriteString("room");
    out.WriteInt8(0);
    out.WriteUInt16(1);
    out.WriteUInt16(0);
    out.WriteUInt16(4);
    for (int i = 0; i < 4; ++i)
        out.WriteUInt32(0);
    out.WriteUInt16(0);
    out.WriteUInt32(1);
    out.WriteUInt16(0);
    out.WriteUInt32(2);
    out.WriteUInt32(0);
    out.WriteUInt16(500);
    return packet.body();
}

void walk(TrelMoor::RePlayGameClient& reader)
{
    while (reader.NextStep()) {
    }
    while (reader.PrvStep()) {
    }
}

} // namespace

// Inputs matter up to a file of thousands of steps.
TM_FUZZ_DEFAULT_MAX_LEN(256 * 1024)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (TrelMoor::setPrintFunction([](std::string_view) {}), true);
    (void)quiet;
    static const std::vector<uint8_t> head = validHead();

    TrelMoor::RePlayGameClient reader;
    reader.LoadRePlayData({data, size});
    walk(reader);

    // The input as step records: U16-length records cut from the input itself.
    std::vector<uint8_t> file = head;
    file.insert(file.end(), data, data + size);
    reader.LoadRePlayData(file);
    walk(reader);
    return 0;
}
