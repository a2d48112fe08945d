#pragma once
#include <cstdint>
#include <ctime>

namespace engine {

// The wall clock (Unix time and time zone) as the system's code reads it. Injectable so tests
// never read real time.
class WallClock {
public:
    virtual ~WallClock() = default;
    // Seconds since the Unix epoch, with fractions.
    virtual double now() const = 0;
    // Seconds east of UTC of the local time zone.
    virtual int utcOffsetSeconds() const = 0;
    // The main loop reports each frame; a manual clock moves with it.
    virtual void onFrame(double /*dt*/) {}

    int64_t unixTime() const;
    // Local calendar time of a Unix time (of now when omitted).
    std::tm localTime() const;
    std::tm localTime(int64_t unixSeconds) const;
};

// Real time, for the app.
class SystemWallClock final : public WallClock {
public:
    double now() const override;
    int utcOffsetSeconds() const override;
};

// A clock that stands still unless set, or moves with the main loop's frames. The default in
// tests: 2026-01-01 00:00:00 UTC, zone UTC+8.
class ManualWallClock final : public WallClock {
public:
    static constexpr double kDefaultStart = 1767225600.0;
    static constexpr int kDefaultOffset = 8 * 3600;

    double now() const override { return m_base + m_moved; }
    int utcOffsetSeconds() const override { return m_offset; }
    void onFrame(double dt) override { m_moved += dt; }

    void set(double unixSeconds) { m_base = unixSeconds; m_moved = 0; }
    void advance(double seconds) { m_moved += seconds; }
    void setUtcOffsetSeconds(int s) { m_offset = s; }

private:
    // Kept apart so small frame steps are not lost against a large epoch value.
    double m_base = kDefaultStart;
    double m_moved = 0;
    int m_offset = kDefaultOffset;
};

} // namespace engine
