/*
 * Turns loosely typed JSON entries into products and formats their prices. fromJson() is the
 * single gate: listOf() and zcPackFor() pass through it, so a product from either has an id, a
 * name and a finite price. Unusable optional fields fall back to empty or false instead of
 * rejecting the entry.
 */
#include "hall/mgrs/RechargeProduct.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "engine/base/JsonText.h"
#include "hall/core/TmClientLogic.h"

namespace hall {

namespace {

using Json = nlohmann::json;

// Text must be a number to its last character: "6.5" gives 6.5, while "6.5x", empty text, "inf"
// and "nan" give none.
std::optional<double> numberOf(const Json& value)
{
    if (value.is_number())
        return value.get<double>();
    if (!value.is_string())
        return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(parsed))
        return std::nullopt;
    return parsed;
}

// A whole number kept as decimal text; anything else gives empty.
std::string wholeText(const Json& entry, const char* key)
{
    if (!entry.contains(key))
        return {};
    const auto number = numberOf(entry[key]);
    // The upper bound keeps the cast below well inside int64_t. That cast drops a fraction, so
    // 12.9 becomes "12".
    if (!number || *number < 0 || *number > 1e15)
        return {};
    return std::to_string(static_cast<int64_t>(*number));
}

} // namespace

// std::stoll throws on text that does not start with a number. fromJson() stores only digits or
// nothing, so code that sets zc by hand must keep to that.
int64_t RechargeProduct::zcPrice() const { return zc.empty() ? 0 : std::stoll(zc); }

std::string RechargeProduct::priceText() const { return numberText(price); }

std::string numberText(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", value);
    std::string shown = text;
    // The decimal point stops the loop, so 10.00 becomes "10." and then "10", not "1". A tiny
    // negative such as -0.001 ends as "-0" and is shown as "0".
    while (shown.back() == '0')
        shown.pop_back();
    if (shown.back() == '.')
        shown.pop_back();
    return shown == "-0" ? "0" : shown;
}

std::optional<RechargeProduct> RechargeProduct::fromJson(const Json& entry)
{
    // The id must be a JSON integer, so "7" as text is refused, although the price may be text.
    if (!entry.is_object() || !entry.contains("id") || !entry["id"].is_number_integer() || !entry.contains("name") ||
        !entry["name"].is_string() || !entry.contains("price"))
        return std::nullopt;
    const auto price = numberOf(entry["price"]);
    if (!price)
        return std::nullopt;
    RechargeProduct product{entry["id"].get<int64_t>(), entry["name"].get<std::string>(), *price};
    if (entry.contains("image") && entry["image"].is_string())
        product.image = entry["image"].get<std::string>();
    product.zc = wholeText(entry, "zc");
    product.extraCount2 = wholeText(entry, "extraCount2");
    product.hot = entry.contains("hot") && entry["hot"].is_boolean() && entry["hot"].get<bool>();
    return product;
}

std::vector<RechargeProduct> RechargeProduct::listOf(const Json& list, size_t* dropped)
{
    std::vector<RechargeProduct> products;
    // Reset before the array check, so the caller's counter is valid even when the list is not an
    // array.
    if (dropped)
        *dropped = 0;
    if (!list.is_array())
        return products;
    for (const auto& entry : list) {
        if (auto product = fromJson(entry))
            products.push_back(std::move(*product));
        else if (dropped)
            ++*dropped;
    }
    return products;
}

std::optional<RechargeProduct> RechargeProduct::zcPackFor(int64_t zcPrice)
{
    const auto pack = TmClientLogic::checkRightZcRechargePay(zcPrice);
    return pack ? fromJson(*pack) : std::nullopt;
}

int64_t RechargeProduct::idOf(const Json& entry)
{
    return entry.is_object() ? engine::jsonInteger(entry.value("id", Json()), 0) : 0;
}

} // namespace hall
