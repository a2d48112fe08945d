/*
 * Expands the shared event list into a compile-time table of names and ids, and hands it out as a
 * read-only span.
 */
#include "hall/mgrs/HallEventType.h"

#include <array>

namespace hall::HallEventType {

namespace {
constexpr std::array kEntries{
#define HALL_EVENT(constant, number, ...) Entry{#constant, constant.id},
#include "hall/mgrs/HallEventList.h"
#undef HALL_EVENT
};
} // namespace

std::span<const Entry> all()
{
    return kEntries;
}

} // namespace hall::HallEventType
