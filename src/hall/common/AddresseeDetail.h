// The remembered delivery address ("Hall.AddresseeDetail"): six fields joined by "/" in the
// order street address, name, phone, province, city, district. A "/" typed inside a field is
// kept as the full-width "／", so the stored text always splits back into the same six fields.
#pragma once

#include <string>
#include <string_view>

namespace hall {

struct AddresseeDetail {
    std::string address;
    std::string name;
    std::string phone;
    std::string province;
    std::string city;
    std::string district;

    // The stored text.
    std::string joined() const;
    // The fields of a stored text, split at every "/"; missing fields stay empty and fields past
    // the sixth are ignored.
    static AddresseeDetail split(std::string_view text);
    // What the exchange sends: province, city, district and street address with no separator.
    std::string fullAddress() const { return province + city + district + address; }

    bool operator==(const AddresseeDetail&) const = default;
};

} // namespace hall
