/*
 * Reads loosely typed host values without throwing on a wrong kind. Each value holds one
 * alternative of a variant; the converters return it, convert between a few scalar kinds, or log a
 * warning and return an empty default. Lookups by name or index build on those converters and
 * yield a shared none on a miss, so reads can be chained through absent data. The describe()
 * functions render values and argument lists as text.
 */
#include "host/HostValue.h"

#include "engine/base/IntegerRange.h"
#include "engine/base/Log.h"

#include <cmath>

namespace host {
namespace {
// Returned by reference when a read misses, so they must outlive every caller's reference; a local
// or temporary would dangle.
const HostValue kNone;
const HostValue::Object kNoObject;
const HostValue::List kNoList;
const HostValue::Fields kNoFields;
} // namespace

int64_t HostValue::toInt() const
{
    // get_if matches the exact alternative and converts nothing, so each kind needs its own
    // branch. Text is not parsed: "12" reads as 0 with a warning.
    if (auto* v = std::get_if<int64_t>(&value_))
        return *v;
    if (auto* v = std::get_if<bool>(&value_))
        return *v ? 1 : 0;
    if (auto* v = std::get_if<double>(&value_)) {
        // NaN and the infinities have no nearest integer, so they give 0 before the range check; a
        // finite 1e300 goes on to be clamped.
        if (!std::isfinite(*v)) {
            logWrongKind("an integer (the number is not finite)");
            return 0;
        }
        if (auto i = engine::integerInRange(*v))
            return *i;
        logWrongKind("an integer (the number is out of range)", "the nearest integer is used");
        return engine::clampedInteger(*v, 0);
    }
    logWrongKind("an integer");
    return 0;
}

double HostValue::toNumber() const
{
    if (auto* v = std::get_if<double>(&value_))
        return *v;
    // Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
    if (isInt() || isBool())
        return static_cast<double>(toInt());
    logWrongKind("a number");
    return 0.0;
}

// A record reads as true (present) and none as false, as presence tests rely on.
bool HostValue::toBool() const
{
    if (auto* v = std::get_if<bool>(&value_))
        return *v;
    if (auto* v = std::get_if<int64_t>(&value_))
        return *v != 0;
    if (auto* v = std::get_if<double>(&value_))
        return *v != 0.0;
    if (isObject() || isNone())
        return isObject();
    // Text, lists and named values end here and read as false even when they are not empty.
    logWrongKind("a Boolean");
    return false;
}

std::string HostValue::toText() const
{
    if (auto* v = std::get_if<std::string>(&value_))
        return *v;
    // Only integers are converted, so 7 gives "7", while a Boolean or a double gives empty text
    // and a warning.
    if (isInt())
        return std::to_string(toInt());
    logWrongKind("text");
    return {};
}

const HostValue::Object& HostValue::toObject() const
{
    if (auto* v = std::get_if<Object>(&value_))
        return *v;
    logWrongKind("a record");
    return kNoObject;
}

const HostValue::List& HostValue::toList() const
{
    if (auto* v = std::get_if<List>(&value_))
        return *v;
    logWrongKind("a list");
    return kNoList;
}

const HostValue::Fields& HostValue::toFields() const
{
    if (auto* v = std::get_if<Fields>(&value_))
        return *v;
    logWrongKind("named values");
    return kNoFields;
}

std::string_view HostValue::kindName() const
{
    // Indexed by the variant's alternative, so the names must stay in the order of its types; a
    // new alternative needs its name at the same position.
    static constexpr std::string_view kNames[] = {
        "none", "a Boolean", "an integer", "a number", "text", "a record", "a list", "named values"};
    return kNames[value_.index()];
}

void HostValue::logWrongKind(std::string_view wanted, std::string_view outcome) const
{
    // None stands for an absent value, which callers may probe freely, so it gives the default
    // without a warning.
    if (isNone())
        return;
    engine::logWarning("host value: " + std::string(kindName()) + " read as " + std::string(wanted) + "; "
        + std::string(outcome));
}

void HostValue::logWrongRecord(const HostRecord& held)
{
    engine::logWarning("host value: a " + std::string(held.recordKind()) + " record read as a record of another type");
}

const HostValue& HostValue::operator[](std::string_view name) const
{
    // On none this is the shared empty map, so value["a"]["b"] ends in none without a warning when
    // "a" is missing.
    const auto& fields = toFields();
    auto it = fields.find(name);
    return it == fields.end() ? kNone : it->second;
}

const HostValue& HostValue::at(size_t i) const
{
    const auto& list = toList();
    return i < list.size() ? list[i] : kNone;
}

std::string HostValue::describe() const
{
    // Lists and named values recurse through describe(). Text appears unmasked and with its quotes
    // unescaped, and a record shows only its kind, so mask the result before it reaches a log.
    struct Describe {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return std::to_string(v); }
        std::string operator()(const std::string& v) const { return "\"" + v + "\""; }
        std::string operator()(const Object& v) const { return "<" + std::string(v->recordKind()) + ">"; }
        std::string operator()(const List& v) const
        {
            std::string out = "[";
            for (size_t i = 0; i < v.size(); ++i)
                out += (i ? ", " : "") + v[i].describe();
            return out + "]";
        }
        std::string operator()(const Fields& v) const
        {
            std::string out = "{";
            bool first = true;
            for (const auto& [k, item] : v) {
                out += (first ? "" : ", ") + k + ": " + item.describe();
                first = false;
            }
            return out + "}";
        }
    };
    return std::visit(Describe{}, value_);
}

// The alternatives must match before their contents are compared: integer 1 equals neither 1.0 nor
// true.
bool HostValue::operator==(const HostValue& other) const { return value_ == other.value_; }

// An argument the caller left out reads as none, so a responder can ask for any position without
// checking the count.
const HostValue& HostArgs::operator[](size_t i) const { return i < values_.size() ? values_[i] : kNone; }

std::string HostArgs::describe() const
{
    std::string out = "(";
    for (size_t i = 0; i < values_.size(); ++i)
        out += (i ? ", " : "") + values_[i].describe();
    return out + ")";
}

} // namespace host
