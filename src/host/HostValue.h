// The values a host event carries, in the order the event lists them: none, Boolean, integer,
// number, text, a host record, a list or a record of named values. Handlers read them with typed
// accessors; a value of another kind reads as zero, false, "" or none rather than failing, and
// the read is logged with the two kinds (never the value, which may be a secret). Reading an
// absent value (none) gives the same defaults without a log: events leave optional values out.
#pragma once

#include "host/HostRecord.h"

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace host {

class HostValue {
public:
    using List = std::vector<HostValue>;
    using Fields = std::map<std::string, HostValue, std::less<>>;
    using Object = std::shared_ptr<HostRecord>;

    HostValue() = default;
    HostValue(std::nullptr_t) {}
    HostValue(bool v) : value_(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    HostValue(T v) : value_(static_cast<int64_t>(v))
    {
    }
    template <typename E>
        requires std::is_enum_v<E>
    HostValue(E v) : value_(static_cast<int64_t>(v))
    {
    }
    HostValue(double v) : value_(v) {}
    HostValue(float v) : value_(static_cast<double>(v)) {}
    HostValue(std::string v) : value_(std::move(v)) {}
    HostValue(std::string_view v) : value_(std::string(v)) {}
    HostValue(const char* v) : value_(std::string(v)) {}
    template <typename T>
        requires std::derived_from<T, HostRecord>
    HostValue(std::shared_ptr<T> v)
    {
        if (v)
            value_ = Object(std::move(v));
    }
    HostValue(List v) : value_(std::move(v)) {}
    HostValue(Fields v) : value_(std::move(v)) {}

    static HostValue list(std::initializer_list<HostValue> items) { return HostValue(List(items)); }
    static HostValue fields(std::initializer_list<std::pair<const std::string, HostValue>> items)
    {
        return HostValue(Fields(items));
    }

    bool isNone() const { return std::holds_alternative<std::monostate>(value_); }
    bool isBool() const { return std::holds_alternative<bool>(value_); }
    bool isInt() const { return std::holds_alternative<int64_t>(value_); }
    bool isNumber() const { return std::holds_alternative<double>(value_); }
    bool isText() const { return std::holds_alternative<std::string>(value_); }
    bool isObject() const { return std::holds_alternative<Object>(value_); }
    bool isList() const { return std::holds_alternative<List>(value_); }
    bool isFields() const { return std::holds_alternative<Fields>(value_); }

    int64_t toInt() const;
    double toNumber() const;
    bool toBool() const;
    std::string toText() const;
    const Object& toObject() const;
    // The record as a T; none, logged, for a record of another type.
    template <typename T> std::shared_ptr<T> object() const
    {
        const Object& held = toObject();
        auto cast = std::dynamic_pointer_cast<T>(held);
        if (held && !cast)
            logWrongRecord(*held);
        return cast;
    }
    const List& toList() const;
    const Fields& toFields() const;
    // A named value of a record of named values; none when absent.
    const HostValue& operator[](std::string_view name) const;
    // Item i of a list (size/at as host containers are walked); none when out of range.
    size_t size() const { return isList() ? toList().size() : 0; }
    const HostValue& at(size_t i) const;

    // For logs: kinds of records only, never their contents.
    std::string describe() const;
    // The kind held, as logs name it ("none", "integer", "text", ...).
    std::string_view kindName() const;

    bool operator==(const HostValue& other) const;

private:
    // Kinds only: a value read from the host may be a secret.
    void logWrongKind(std::string_view wanted, std::string_view outcome = "the default is used") const;
    static void logWrongRecord(const HostRecord& held);

    std::variant<std::monostate, bool, int64_t, double, std::string, Object, List, Fields> value_;
};

// The ordered values of one event or call.
class HostArgs {
public:
    HostArgs() = default;
    HostArgs(std::initializer_list<HostValue> values) : values_(values) {}
    explicit HostArgs(std::vector<HostValue> values) : values_(std::move(values)) {}

    size_t size() const { return values_.size(); }
    bool empty() const { return values_.empty(); }
    const HostValue& operator[](size_t i) const;
    const std::vector<HostValue>& values() const { return values_; }
    void push(HostValue v) { values_.push_back(std::move(v)); }

    int64_t i(size_t k) const { return (*this)[k].toInt(); }
    bool b(size_t k) const { return (*this)[k].toBool(); }
    double d(size_t k) const { return (*this)[k].toNumber(); }
    std::string s(size_t k) const { return (*this)[k].toText(); }
    template <typename T> std::shared_ptr<T> obj(size_t k) const { return (*this)[k].template object<T>(); }
    template <typename E> E as(size_t k) const { return static_cast<E>(i(k)); }

    std::string describe() const;

private:
    std::vector<HostValue> values_;
};

} // namespace host
