/*
 * Pins MD5String to fixed digests for empty, ASCII and multi-byte text; comparisons are exact, so
 * upper-case hex would fail as well.
 */
#include "host/HostEnums.h"
#include "host/MD5String.h"

#include <gtest/gtest.h>

TEST(MD5String, KnownDigestsInLowerCaseHex)
{
    EXPECT_EQ(host::MD5String(""), host::EMPTY_MD5_STRING);
    EXPECT_EQ(host::MD5String("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(host::MD5String("The quick brown fox jumps over the lazy dog"), "9e107d9d372bb6826bd81d3542a419d6");
    EXPECT_EQ(host::MD5String("密码"), "a8105204604a0b11e916f3879aae3b0b"); // UTF-8 bytes
}
