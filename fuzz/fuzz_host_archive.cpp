// layer: host
// Reads every field type in a fuzzed order from fuzzed bytes; the archive must never read past
// its body, and a failed archive must stay failed with zero values.
#include "host/ByteArchive.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    size_t ops = data[0] % 16 + 1;
    host::ClientPacket packet(7, std::vector<uint8_t>(data + 1, data + size));
    host::ByteArchive in(packet, host::ByteArchive::ENCODE_GB2312);
    for (size_t i = 0; i < ops; ++i) {
        switch ((data[0] + i * 7) % 10) {
        case 0: in.ReadUInt8(); break;
        case 1: in.ReadInt16(); break;
        case 2: in.ReadUInt32(); break;
        case 3: in.ReadBoolean(); break;
        case 4: in.ReadSingle(); break;
        case 5: in.ReadString(); break;
        case 6: in.ReadBytes(); break;
        case 7: in.ReadInt32(); break;
        case 8: in.ReadInt8(); break;
        default: in.ReadUInt16(); break;
        }
        if (in.GetPosition() > packet.size())
            std::abort();
    }
    if (in.IsFailed() && (in.ReadUInt32() != 0 || !in.ReadString().empty()))
        std::abort();
    return 0;
}
