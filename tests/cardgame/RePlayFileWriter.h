// Writes replay files in the recorded layout, for the reader's tests.
#pragma once

#include "host/ByteArchive.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace TrelMoor::testing {

// The fields hold a loadable four-player file without steps. A test changes fields, appends step
// records in playing order and calls bytes(), which writes the values as they stand and checks
// nothing, so damaged files are built the same way.
class RePlayFileWriter {
public:
    using Cards = std::vector<uint8_t>;
    using Body = std::function<void(host::ByteArchive&)>;

    struct Player {
        uint16_t chairId;
        uint32_t userId;
        std::string nickName;
        int32_t score;
    };

    std::string magic = "TMQRV";
    // The size of the fixed header that bytes() writes: 16 + 4 + 2 + 34 + 4 + 4 + 2 + 2 = 68. It
    // is not recomputed, so a change to those fields must be carried over here.
    uint32_t headerSize = 68;
    uint16_t version = 3;
    std::string guid = "0123456789abcdef0123456789abcdef";
    uint32_t gameId = 230;
    uint32_t roomId = 5001;
    std::string roomName = "好友房";
    int8_t scoreType = 0;
    uint16_t tableId = 12;
    // Written after the count taken from players and independent of it; adding a player leaves
    // this at 4.
    uint16_t playerCount = 4;
    uint32_t beginTime = 1700000000;
    uint32_t endTime = 1700000600;
    uint16_t myChairId = 0;
    // With 1, a call names the banker; the reader's tests use 2 for a later deal, where the banker
    // stays.
    uint32_t curRound = 1;
    std::vector<Player> players = {
        {0, 1001, "东家", 100}, {1, 1002, "south", -20}, {2, 1003, "西家", 0}, {3, 1004, "north", 7}};
    // When set, replaces the announced number of steps while the records themselves stay as they
    // are.
    std::optional<uint16_t> stepCountOverride;
    // Raw record bodies, with the string as a byte container that may hold zeros. Tests may push
    // malformed bytes here directly.
    std::vector<std::string> steps;

    // A card list is a 16-bit count followed by one byte per card, so an empty list takes two
    // bytes.
    static void cards(host::ByteArchive& out, const Cards& list)
    {
        out.WriteUInt16(static_cast<uint16_t>(list.size()));
        for (uint8_t c : list)
            out.WriteUInt8(c);
    }

    // Each record starts with a 32-bit value and the 16-bit message kind, so a step without a body
    // is 6 bytes long. The length in front of it is added later by bytes().
    void step(uint16_t cmd, const Body& body = {})
    {
        host::ClientPacket packet;
        host::ByteArchive out(packet);
        out.WriteUInt32(0xA5A5A5A5);
        out.WriteUInt16(cmd);
        if (body)
            body(out);
        steps.emplace_back(packet.body().begin(), packet.body().end());
    }

    // The arguments set what the reader's tests look at; the other values are fixed filler that
    // keeps the following fields at their places.
    void gameStart(uint16_t banker, uint8_t team1, uint8_t team2, uint32_t baseScore, bool chaoDi)
    {
        step(100, [=](host::ByteArchive& out) {
            out.WriteUInt16(banker);
            out.WriteUInt8(team1);
            out.WriteUInt8(team2);
            for (int i = 0; i < 4; ++i)
                cards(out, {});
            out.WriteBoolean(false);
            out.WriteBoolean(true);
            for (int i = 0; i < 4; ++i) {
                cards(out, {0x11});
                out.WriteBoolean(true);
                out.WriteBoolean(false);
            }
            out.WriteBoolean(false);
            out.WriteBoolean(false);
            out.WriteUInt32(99);
            out.WriteUInt32(baseScore);
            out.WriteBoolean(chaoDi);
        });
    }

    // The number of hands is not written, so pass one list for each of the four chairs, empty ones
    // included.
    void dispatch(const std::vector<Cards>& hands, const Cards& bottom)
    {
        step(101, [=](host::ByteArchive& out) {
            for (const auto& h : hands)
                cards(out, h);
            cards(out, bottom);
        });
    }

    // Shared by the message kinds laid out as a chair and a list, such as 102, 103, 133 and 134.
    // For 102 and 134 an empty list is a pass.
    void chairAndCards(uint16_t cmd, uint16_t chair, const Cards& list)
    {
        step(cmd, [=](host::ByteArchive& out) {
            out.WriteUInt16(chair);
            cards(out, list);
        });
    }

    // Carries no chair: the reader has to know the banker from earlier steps.
    void gamePlay(const Cards& bottom)
    {
        step(104, [=](host::ByteArchive& out) { cards(out, bottom); });
    }

    void outCard(uint16_t chair, uint8_t type, const Cards& list, uint16_t next)
    {
        step(105, [=](host::ByteArchive& out) {
            out.WriteUInt16(chair);
            out.WriteUInt8(type);
            cards(out, list);
            out.WriteUInt16(next);
        });
    }

    void turnEnd(uint16_t winner, const Cards& scoreCards, uint16_t points)
    {
        step(111, [=](host::ByteArchive& out) {
            out.WriteUInt16(winner);
            cards(out, scoreCards);
            out.WriteUInt16(points);
        });
    }

    // Reason 1 ends the record without scores, and reason 2 puts an extra 16-bit value before
    // them. The number of scores is not written, so pass four.
    void gameEnd(uint8_t reason, const std::vector<int32_t>& scores)
    {
        step(107, [=](host::ByteArchive& out) {
            out.WriteUInt8(reason);
            if (reason == 2)
                out.WriteUInt16(3);
            if (reason != 1)
                for (int32_t s : scores)
                    out.WriteInt32(s);
        });
    }

    std::vector<uint8_t> bytes() const
    {
        host::ClientPacket packet;
        host::ByteArchive out(packet);
        writeFixed(packet, magic, 16);
        out.WriteUInt32(headerSize);
        out.WriteUInt16(version);
        writeFixed(packet, guid, 34);
        out.WriteUInt32(0);
        out.WriteUInt32(0xDEADBEEF);
        out.WriteUInt16(1);
        out.WriteUInt16(0);
        out.WriteUInt32(gameId);
        out.WriteUInt32(roomId);
        out.WriteString(roomName);
        out.WriteInt8(scoreType);
        out.WriteUInt16(tableId);
        out.WriteUInt16(static_cast<uint16_t>(players.size()));
        out.WriteUInt16(playerCount);
        out.WriteUInt32(beginTime);
        out.WriteUInt32(0);
        out.WriteUInt32(endTime);
        out.WriteUInt32(0);
        out.WriteUInt16(myChairId);
        out.WriteUInt32(curRound);
        for (const auto& p : players) {
            out.WriteUInt16(p.chairId);
            out.WriteUInt32(p.userId);
            out.WriteString(p.nickName);
            out.WriteInt32(p.score);
        }
        out.WriteUInt16(0);
        // Built before it is written because its size goes in front of it.
        const std::string block = initialBlock();
        out.WriteUInt32(static_cast<uint32_t>(block.size()));
        out.WriteUInt32(0);
        packet.body().insert(packet.body().end(), block.begin(), block.end());
        for (const auto& s : steps) {
            out.WriteUInt16(static_cast<uint16_t>(s.size()));
            packet.body().insert(packet.body().end(), s.begin(), s.end());
        }
        return packet.body();
    }

    // Offset of the first step record in bytes().
    std::size_t stepsOffset() const
    {
        // A copy without steps ends exactly where the first record would begin, so its length is
        // the offset.
        RePlayFileWriter copy = *this;
        copy.steps.clear();
        copy.stepCountOverride = stepCountOverride.value_or(static_cast<uint16_t>(steps.size()));
        return copy.bytes().size();
    }

private:
    // Cuts longer text and pads shorter text with zeros, so the 32 guid characters fill a 34-byte
    // field and the layout never shifts.
    static void writeFixed(host::ClientPacket& packet, const std::string& text, std::size_t size)
    {
        std::string field = text.substr(0, size);
        field.resize(size, '\0');
        packet.body().insert(packet.body().end(), field.begin(), field.end());
    }

    std::string initialBlock() const
    {
        host::ClientPacket packet;
        host::ByteArchive out(packet);
        out.WriteUInt16(stepCountOverride.value_or(static_cast<uint16_t>(steps.size())));
        out.WriteUInt8(0);
        out.WriteUInt8(0);
        out.WriteUInt16(0);
        out.WriteUInt16(0);
        // Sixteen empty lists of two bytes each. With the 8 bytes before and the 5 after them the
        // block is 45 bytes.
        for (int i = 0; i < 1 + 4 + 1 + 1 + 4 + 1 + 4; ++i)
            cards(out, {});
        out.WriteUInt8(0);
        out.WriteUInt32(0);
        return {packet.body().begin(), packet.body().end()};
    }
};

} // namespace TrelMoor::testing
