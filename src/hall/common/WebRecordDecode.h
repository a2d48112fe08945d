// Reading a web answer into a typed record (hall/common/WebRecord.h) by its field list. Only the
// units where answers arrive include this. Outside numbers go through engine::jsonInteger; a
// field that is missing or of another kind keeps the record's default, so a malformed answer
// gives a record of defaults, never a throw.
#pragma once

#include <nlohmann/json.hpp>

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/base/JsonText.h"
#include "hall/common/WebRecord.h"

namespace hall {

template <class T>
concept WebRecordType = requires { T::fields(); };

template <WebRecordType Record>
bool decodeWebRecord(const nlohmann::json& value, Record& out);

namespace webrecord {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

// Whether `value` can fill a field of type T at all (for optionals: whether it is set).
template <class T>
bool fits(const nlohmann::json& value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value.is_boolean();
    else if constexpr (std::is_integral_v<T> || std::is_floating_point_v<T>)
        return value.is_number();
    else if constexpr (std::is_same_v<T, std::string>)
        return value.is_string();
    else if constexpr (IsVector<T>::value)
        return value.is_array();
    else
        return value.is_object();
}

template <class T>
void read(const nlohmann::json& value, T& out);

inline void readLoose(const nlohmann::json& value, WebInteger& out)
{
    if (value.is_number()) {
        out.value = engine::jsonInteger(value, 0); // JSON numbers are never NaN, so always read
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int64_t number = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
        out.value = error == std::errc() && end == text.data() + text.size() ? std::optional<int64_t>(number) : std::nullopt;
    }
}

inline void readLoose(const nlohmann::json& value, WebText& out)
{
    if (!value.is_null())
        out.value = value.is_string() ? value.get<std::string>() : value.dump();
}

template <class T>
void readPlain(const nlohmann::json& value, T& out)
{
    if (!fits<T>(value))
        return;
    if constexpr (std::is_same_v<T, bool>) {
        out = value.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        out = T(engine::jsonInteger(value, out, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::is_floating_point_v<T>) {
        out = value.template get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = value.template get<std::string>();
    } else if constexpr (IsVector<T>::value) {
        // Every element keeps its place: one that is not of the element's kind reads as a default,
        // so lists that run side by side (players and their scores) stay aligned.
        out.clear();
        out.reserve(value.size());
        for (const auto& element : value) {
            typename T::value_type item{};
            read(element, item);
            out.push_back(std::move(item));
        }
    } else {
        decodeWebRecord(value, out);
    }
}

template <class T>
void read(const nlohmann::json& value, T& out)
{
    if constexpr (std::is_same_v<T, WebInteger> || std::is_same_v<T, WebText>) {
        readLoose(value, out);
    } else if constexpr (IsOptional<T>::value) {
        using Inner = typename T::value_type;
        if (fits<Inner>(value)) {
            Inner inner{};
            readPlain(value, inner);
            out = std::move(inner);
        }
    } else {
        readPlain(value, out);
    }
}

} // namespace webrecord

// Fills `out` from an object by the record's field list; false (and `out` untouched) for
// anything but an object.
template <WebRecordType Record>
bool decodeWebRecord(const nlohmann::json& value, Record& out)
{
    if (!value.is_object())
        return false;
    std::apply(
        [&](const auto&... field) {
            (
                [&] {
                    auto it = value.find(field.key);
                    if (it != value.end())
                        webrecord::read(*it, out.*(field.member));
                }(),
                ...);
        },
        Record::fields());
    return true;
}

// An array's elements as records, each in its place; empty for anything but an array.
template <class Record>
std::vector<Record> decodeWebRecords(const nlohmann::json& list)
{
    std::vector<Record> records;
    webrecord::read(list, records);
    return records;
}

} // namespace hall
