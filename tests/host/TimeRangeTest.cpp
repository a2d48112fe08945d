/*
 * Checks how a range parsed from "start~end" local-time text classifies instants: both ends count
 * as inside, an empty side leaves that end open, and a failed parse or a Reset leaves a range that
 * is not valid. Every test builds its own TimeRange and probes it with times from at().
 */
#include "host/TimeRange.h"

#include <gtest/gtest.h>

using host::TimeRange;

namespace {
// Dereferences the parse result unchecked, so pass only complete, existing dates and times.
int64_t at(const char* text) { return *TimeRange::parseLocalTime(text); }
} // namespace

TEST(TimeRange, ParsesBothEndsInclusive)
{
    TimeRange r;
    ASSERT_TRUE(r.Parse("2026-01-01 10:00:00~2026-01-02 10:00:00", false));
    EXPECT_TRUE(r.IsValid());
    EXPECT_TRUE(r.IsInRange(at("2026-01-01 10:00:00")));
    EXPECT_TRUE(r.IsInRange(at("2026-01-02 10:00:00")));
    EXPECT_TRUE(r.IsBeforeRange(at("2026-01-01 09:59:59")));
    EXPECT_FALSE(r.IsInRange(at("2026-01-01 09:59:59")));
    EXPECT_TRUE(r.IsAfterRange(at("2026-01-02 10:00:01")));
    EXPECT_FALSE(r.IsAfterRange(at("2026-01-02 10:00:00")));
}

TEST(TimeRange, EmptySideIsAnOpenEnd)
{
    TimeRange from;
    ASSERT_TRUE(from.Parse("2026-01-01 00:00:00~", false));
    EXPECT_TRUE(from.IsInRange(at("2099-01-01 00:00:00")));
    EXPECT_FALSE(from.IsAfterRange(at("2099-01-01 00:00:00")));
    EXPECT_TRUE(from.IsBeforeRange(at("2025-12-31 23:59:59")));

    TimeRange until;
    ASSERT_TRUE(until.Parse("~2026-01-01 00:00:00", false));
    EXPECT_TRUE(until.IsInRange(0));
    EXPECT_TRUE(until.IsAfterRange(at("2026-01-01 00:00:01")));

    TimeRange always;
    ASSERT_TRUE(always.Parse("~", false));
    EXPECT_TRUE(always.IsInRange(0));
}

TEST(TimeRange, UnparsableTextIsInvalidAndInNoRange)
{
    // The list covers a missing "~", an impossible month, 31 February, dates without a time, and
    // two good ends in the wrong order.
    for (const char* text : {"", "2026-01-01 00:00:00", "2026-13-01 00:00:00~", "2026-02-31 00:00:00~",
                             "2026-01-01~2026-01-02", "x~y", "2026-01-02 00:00:00~2026-01-01 00:00:00"}) {
        TimeRange r;
        EXPECT_FALSE(r.Parse(text, false)) << text;
        EXPECT_FALSE(r.IsValid()) << text;
        EXPECT_FALSE(r.IsInRange(at("2026-01-01 12:00:00"))) << text;
        // An invalid range answers no to all three questions, so "not in range" must not be read
        // as before or after.
        EXPECT_FALSE(r.IsBeforeRange(0)) << text;
        EXPECT_FALSE(r.IsAfterRange(at("2030-01-01 12:00:00"))) << text;
    }
}

TEST(TimeRange, ResetForgetsTheRange)
{
    TimeRange r;
    r.Parse("~", false);
    r.Reset();
    EXPECT_FALSE(r.IsValid());
}
