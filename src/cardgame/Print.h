// The card game's print function and error-trace hook. Both are replaceable: Debug points them
// at its own output for the rest of the process (they stay after its module is released).
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <utility>
#include <ranges>
#include <string>
#include <string_view>
#include <type_traits>

namespace TrelMoor {

using PrintFunction = std::function<void(std::string_view)>;
using ErrorTraceHook = std::function<void(std::string_view message, std::string_view trace)>;

// Installs a new target and answers the previous one. An empty function restores the default
// (the engine's console log for print, a print of the message for the hook).
PrintFunction setPrintFunction(PrintFunction fn);
ErrorTraceHook setErrorTraceHook(ErrorTraceHook fn);

void printText(std::string_view text);
void errorTrace(std::string_view message, std::string_view trace = {});

// Decimal text of a number, as print writes it.
std::string numberText(double value);

// Name of a value's kind when it is neither text nor a number.
template <class T>
constexpr std::string_view printTypeName()
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, bool>)
        return "boolean";
    else if constexpr (std::is_same_v<V, std::nullptr_t>)
        return "nil";
    else if constexpr (std::is_invocable_v<V> || std::is_function_v<std::remove_pointer_t<V>>)
        return "function";
    else if constexpr (std::ranges::range<V>)
        return "table";
    else
        return "userdata";
}

// print(value, ...): text unchanged, a number as its decimal text, anything else as the name of
// its kind. Further arguments are ignored.
template <class T, class... Ignored>
void print(const T& value, const Ignored&...)
{
    using V = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<V, std::nullptr_t> || std::is_same_v<V, bool>)
        printText(printTypeName<V>());
    else if constexpr (std::is_pointer_v<V> && std::is_convertible_v<const V&, std::string_view>)
        printText(value ? std::string_view(value) : std::string_view("nil"));
    else if constexpr (std::is_convertible_v<const V&, std::string_view>)
        printText(std::string_view(value));
    else if constexpr (std::is_integral_v<V>)
        printText(std::to_string(value));
    else if constexpr (std::is_floating_point_v<V>)
        printText(numberText(static_cast<double>(value)));
    else
        printText(printTypeName<V>());
}

} // namespace TrelMoor
