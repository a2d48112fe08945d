#include "host/HostValue.h"

#include <cmath>

namespace host {
namespace {
const HostValue kNone;
const HostValue::Object kNoObject;
const HostValue::List kNoList;
const HostValue::Fields kNoFields;
} // namespace

int64_t HostValue::toInt() const
{
    if (auto* v = std::get_if<int64_t>(&value_))
        return *v;
    if (auto* v = std::get_if<bool>(&value_))
        return *v ? 1 : 0;
    if (auto* v = std::get_if<double>(&value_))
        return std::isfinite(*v) ? static_cast<int64_t>(*v) : 0;
    return 0;
}

double HostValue::toNumber() const
{
    if (auto* v = std::get_if<double>(&value_))
        return *v;
    return static_cast<double>(toInt());
}

bool HostValue::toBool() const
{
    if (auto* v = std::get_if<bool>(&value_))
        return *v;
    if (auto* v = std::get_if<int64_t>(&value_))
        return *v != 0;
    if (auto* v = std::get_if<double>(&value_))
        return *v != 0.0;
    return isObject();
}

std::string HostValue::toText() const
{
    if (auto* v = std::get_if<std::string>(&value_))
        return *v;
    if (isInt())
        return std::to_string(toInt());
    return {};
}

const HostValue::Object& HostValue::toObject() const
{
    auto* v = std::get_if<Object>(&value_);
    return v ? *v : kNoObject;
}

const HostValue::List& HostValue::toList() const
{
    auto* v = std::get_if<List>(&value_);
    return v ? *v : kNoList;
}

const HostValue::Fields& HostValue::toFields() const
{
    auto* v = std::get_if<Fields>(&value_);
    return v ? *v : kNoFields;
}

const HostValue& HostValue::operator[](std::string_view name) const
{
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

bool HostValue::operator==(const HostValue& other) const { return value_ == other.value_; }

const HostValue& HostArgs::operator[](size_t i) const { return i < values_.size() ? values_[i] : kNone; }

std::string HostArgs::describe() const
{
    std::string out = "(";
    for (size_t i = 0; i < values_.size(); ++i)
        out += (i ? ", " : "") + values_[i].describe();
    return out + ")";
}

} // namespace host
