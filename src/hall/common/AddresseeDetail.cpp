/*
 * Packs the six fields into one line of text and unpacks them; joined() and split() each list the
 * fields, and the two orders must stay the same.
 */
#include "hall/common/AddresseeDetail.h"

#include <array>

namespace hall {

namespace {

constexpr std::string_view kSeparator = "/";
constexpr std::string_view kStoredSlash = "／"; // U+FF0F

std::string stored(std::string_view field)
{
    std::string out;
    // Going byte by byte is enough, as in UTF-8 the "/" byte never occurs inside a longer
    // character.
    for (char c : field) {
        if (c == '/')
            out += kStoredSlash;
        else
            out += c;
    }
    return out;
}

} // namespace

std::string AddresseeDetail::joined() const
{
    const std::array<const std::string*, 6> fields{&address, &name, &phone, &province, &city, &district};
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += kSeparator;
        out += stored(*fields[i]);
    }
    return out;
}

AddresseeDetail AddresseeDetail::split(std::string_view text)
{
    AddresseeDetail detail;
    const std::array<std::string*, 6> fields{&detail.address, &detail.name, &detail.phone,
                                             &detail.province, &detail.city, &detail.district};
    if (text.empty())
        return detail;
    size_t index = 0;
    while (index < fields.size()) {
        // "a/b" gives address "a"; the next search finds no separator, so name takes the rest,
        // "b", and the loop ends.
        const size_t end = text.find(kSeparator);
        *fields[index++] = std::string(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + kSeparator.size());
    }
    return detail;
}

} // namespace hall
