/*
 * Checks ByteArchive, which writes and reads typed fields in the body of a ClientPacket, and the
 * GBK and UTF-8 conversion behind its strings. The bytes carry no type marks, so a reader must ask
 * for the fields in the order they were written. A read that does not fit puts the archive in a
 * failed state that lasts: later reads give zero or empty values and the cursor stays put. Tables
 * of cases cover cut-off bodies and text conversion.
 */
#include "host/ByteArchive.h"
#include "host/TextCodec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using host::ByteArchive;
using host::ClientPacket;

namespace {

// Gives a test a body made of chosen bytes, including ones that no writer would produce.
ClientPacket packetOf(std::vector<uint8_t> bytes) { return ClientPacket(100, std::move(bytes)); }

} // namespace

TEST(ByteArchive, RoundTripsEveryFieldType)
{
    ClientPacket packet(0, 0, 42);
    // Writer and reader are given the same encoding, since a string in the body does not say which
    // one it uses.
    ByteArchive out(packet, ByteArchive::ENCODE_GB2312);
    out.WriteUInt8(250);
    out.WriteInt8(-7);
    // The values sit where a mistake in sign or width shows: 65000 does not fit a signed 16-bit
    // field, nor 4000000000 a signed 32-bit one.
    out.WriteUInt16(65000);
    out.WriteInt16(-32768);
    out.WriteUInt32(4000000000u);
    out.WriteInt32(std::numeric_limits<int32_t>::min());
    out.WriteBoolean(true);
    out.WriteBoolean(false);
    out.WriteSingle(-1.5f);
    out.WriteString("玩家A");
    out.WriteString("");
    // The length 3 is passed because the text starts with a zero byte; built from the literal
    // alone, the string would be empty.
    out.WriteBytes(std::string("\x00\xff\x01", 3));

    EXPECT_EQ(packet.GetSubOpcode(), 42);
    ByteArchive in(packet, ByteArchive::ENCODE_GB2312);
    EXPECT_EQ(in.ReadUInt8(), 250);
    EXPECT_EQ(in.ReadInt8(), -7);
    EXPECT_EQ(in.ReadUInt16(), 65000);
    EXPECT_EQ(in.ReadInt16(), -32768);
    EXPECT_EQ(in.ReadUInt32(), 4000000000u);
    EXPECT_EQ(in.ReadInt32(), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_EQ(in.ReadSingle(), -1.5f);
    EXPECT_EQ(in.ReadString(), "玩家A");
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.ReadBytes(), std::string("\x00\xff\x01", 3));
    EXPECT_TRUE(in.IsGood());
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(ByteArchive, WireFormatIsLittleEndianWithOneByteBooleanAndGb2312Text)
{
    ClientPacket packet;
    ByteArchive out(packet);
    out.WriteUInt16(0x1234);
    out.WriteUInt32(0x01020304);
    out.WriteBoolean(true);
    out.WriteSingle(1.0f);
    out.WriteString("中");
    // 1.0f has the bits 0x3f800000, hence 00 00 80 3f. The string is a four-byte length and then
    // its text; the length counts encoded bytes, so this single character gives 2 and then D6 D0.
    std::vector<uint8_t> expected{0x34, 0x12, 0x04, 0x03, 0x02, 0x01, 0x01, 0x00, 0x00, 0x80, 0x3f,
                                  0x02, 0x00, 0x00, 0x00, 0xD6, 0xD0};
    EXPECT_EQ(packet.body(), expected);
}

TEST(ByteArchive, AnyNonZeroByteReadsAsTrue)
{
    ClientPacket packet = packetOf({0x00, 0x01, 0x7f, 0xff});
    ByteArchive in(packet);
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_TRUE(in.ReadBoolean());
    EXPECT_TRUE(in.ReadBoolean());
}

TEST(ByteArchive, ExtraBytesAfterTheLayoutAreIgnored)
{
    ClientPacket packet = packetOf({7, 1, 2, 3});
    ByteArchive in(packet);
    EXPECT_EQ(in.ReadUInt8(), 7);
    // Three bytes are left unread, and that is not a failure.
    EXPECT_TRUE(in.IsGood());
}

struct Truncation {
    const char* name;
    std::vector<uint8_t> body;
    std::function<void(ByteArchive&)> read; // reads that must run past the end
    // Where the cursor must stand after the failure. For {9, 1, 2} the U8 takes one byte and the
    // U32 finds two of its four, so it stays at 1. A string whose text is cut gives back its
    // length prefix too, hence 0.
    size_t consumedBeforeFailure;
};

class ByteArchiveTruncation : public testing::TestWithParam<Truncation> {};

TEST_P(ByteArchiveTruncation, FailsStickyGivesZerosAndConsumesNothing)
{
    const Truncation& c = GetParam();
    ClientPacket packet = packetOf(c.body);
    ByteArchive in(packet);
    c.read(in);
    EXPECT_TRUE(in.IsFailed()) << c.name;
    EXPECT_EQ(in.GetPosition(), c.consumedBeforeFailure) << c.name;
    // Every later read gives zero values and leaves the cursor where it stopped.
    EXPECT_EQ(in.ReadUInt8(), 0);
    EXPECT_EQ(in.ReadInt32(), 0);
    EXPECT_FALSE(in.ReadBoolean());
    EXPECT_EQ(in.ReadSingle(), 0.0f);
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_EQ(in.GetPosition(), c.consumedBeforeFailure);
}

// The length 0xffffffff is the largest a prefix can hold, so the bounds check must also work where
// adding it to a position would wrap in 32 bits. Tests are named by index because googletest does
// not accept the spaces and commas of the case names.
INSTANTIATE_TEST_SUITE_P(
    Bodies, ByteArchiveTruncation,
    testing::Values(
        Truncation{"empty body, U8", {}, [](ByteArchive& a) { EXPECT_EQ(a.ReadUInt8(), 0); }, 0},
        Truncation{"one byte, U16", {0x01}, [](ByteArchive& a) { EXPECT_EQ(a.ReadUInt16(), 0); }, 0},
        Truncation{"three bytes, I32", {1, 2, 3}, [](ByteArchive& a) { EXPECT_EQ(a.ReadInt32(), 0); }, 0},
        Truncation{"U8 then cut U32", {9, 1, 2},
                   [](ByteArchive& a) {
                       EXPECT_EQ(a.ReadUInt8(), 9);
                       EXPECT_EQ(a.ReadUInt32(), 0u);
                   },
                   1},
        Truncation{"string length cut", {5, 0}, [](ByteArchive& a) { EXPECT_EQ(a.ReadString(), ""); }, 0},
        Truncation{"string longer than the body", {10, 0, 0, 0, 'a', 'b'},
                   [](ByteArchive& a) { EXPECT_EQ(a.ReadString(), ""); }, 0},
        Truncation{"huge string length", {0xff, 0xff, 0xff, 0xff, 'a'},
                   [](ByteArchive& a) { EXPECT_EQ(a.ReadString(), ""); }, 0},
        Truncation{"single cut", {0, 0}, [](ByteArchive& a) { EXPECT_EQ(a.ReadSingle(), 0.0f); }, 0}),
    [](const testing::TestParamInfo<Truncation>& info) { return "case" + std::to_string(info.index); });

TEST(ByteArchive, FailureReportsNeededAndAvailableBytes)
{
    ClientPacket packet = packetOf({1, 2, 3});
    ByteArchive in(packet);
    // Takes two of the three bytes, so the U32 that follows needs 4 and finds 1.
    in.ReadUInt16();
    in.ReadUInt32();
    EXPECT_EQ(in.FailedNeed(), 4u);
    EXPECT_EQ(in.FailedAvailable(), 1u);
}

TEST(ByteArchive, ZeroLengthStringReadsNothingMore)
{
    ClientPacket packet = packetOf({0, 0, 0, 0});
    ByteArchive in(packet);
    EXPECT_EQ(in.ReadString(), "");
    EXPECT_TRUE(in.IsGood());
}

struct Gb2312Case {
    const char* name;
    std::string gbk;
    std::string utf8;
};

class Gb2312Table : public testing::TestWithParam<Gb2312Case> {};

TEST_P(Gb2312Table, DecodesAsGbkToUtf8)
{
    EXPECT_EQ(host::gbkToUtf8(GetParam().gbk), GetParam().utf8) << GetParam().name;
}

// A bad byte or a lead byte without its second half becomes one U+FFFD, which is EF BF BD in
// UTF-8. The literals are split before "B" because B is a hex digit and would be read as part of
// the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Gb2312Table,
    testing::Values(Gb2312Case{"empty", "", ""}, Gb2312Case{"ascii", "Hello 123", "Hello 123"},
                    Gb2312Case{"chinese", "\xCD\xE6\xBC\xD2", "玩家"},
                    Gb2312Case{"gbk beyond gb2312", "\x81\x40", "丂"},
                    Gb2312Case{"invalid byte", "A\xFF" "B", "A\xEF\xBF\xBD" "B"},
                    Gb2312Case{"cut-off lead byte", "A\xCD", "A\xEF\xBF\xBD"}));

TEST(Gb2312, EncodesUtf8AndMarksUnmappableCharacters)
{
    EXPECT_EQ(host::utf8ToGbk(""), "");
    EXPECT_EQ(host::utf8ToGbk("abc"), "abc");
    EXPECT_EQ(host::utf8ToGbk("玩家"), "\xCD\xE6\xBC\xD2");
    // The four bytes of the emoji make one character and so give one question mark, not four.
    EXPECT_EQ(host::utf8ToGbk("a\xF0\x9F\x98\x80" "b"), "a?b"); // emoji: no GBK form
    // E4 announces a three-byte character, but "b" cannot continue it, so just the E4 is replaced.
    EXPECT_EQ(host::utf8ToGbk("a\xE4" "b"), "a?b");             // broken UTF-8 keeps what follows
}

TEST(Gb2312, StringRoundTripThroughAnArchiveMarksOnlyTheUnmappable)
{
    ClientPacket packet;
    ByteArchive out(packet);
    // The loss happens on writing: the body already holds "?", and the reader sees an ordinary
    // character.
    out.WriteString("牌\xF0\x9F\x83\x8F!");
    ByteArchive in(packet);
    EXPECT_EQ(in.ReadString(), "牌?!");
}

TEST(ByteArchive, ReadOnlyArchiveRefusesWritesAndRawWritesAppendAsIs)
{
    ClientPacket packet;
    ByteArchive out(packet);
    // Raw bytes go in without a length prefix, as the body of exactly three bytes below proves.
    out.WriteRaw("\x01\x02");
    out.WriteUInt8(3);
    EXPECT_EQ(packet.body(), (std::vector<uint8_t>{1, 2, 3}));

    // The const reference selects the read-only archive. Its refused write marks it as failed and
    // leaves the packet at three bytes.
    const ClientPacket& incoming = packet;
    ByteArchive in(incoming);
    EXPECT_EQ(in.ReadUInt16(), 0x0201);
    in.WriteUInt8(9);
    EXPECT_TRUE(in.IsFailed());
    EXPECT_EQ(packet.size(), 3u);
}

TEST(ByteArchive, ACountLargerThanTheBytesLeftFailsAtOnce)
{
    ClientPacket packet = packetOf({0xff, 0xff, 0xff, 0xff, 1, 2, 3, 4});
    ByteArchive in(packet);
    uint32_t count = in.ReadUInt32();
    // Require asks whether count items of two bytes fit in what is left. Here they would need
    // 8589934590 bytes and 4 remain, so a reader can give up before looping or reserving room.
    EXPECT_FALSE(in.Require(count, 2));
    EXPECT_TRUE(in.IsFailed());
    EXPECT_EQ(in.ReadUInt8(), 0);

    ClientPacket ok = packetOf({2, 0, 0, 0, 1, 2, 3, 4});
    ByteArchive good(ok);
    // The count is read before Require runs, so four bytes are left: two items fit, while three
    // would need six.
    EXPECT_TRUE(good.Require(good.ReadUInt32(), 2));
    EXPECT_FALSE(good.Require(3, 2));
}
