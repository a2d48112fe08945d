// A product of the recharge lists (wealth, diamond and ZC packs, the offers): what the tiles show
// and what a payment or an exchange reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace hall {

struct RechargeProduct {
    int64_t id = 0;
    std::string name;
    double price = 0;
    std::string image = {};
    // The ZC price as the list gives it; empty for a product bought with money.
    std::string zc = {};
    // The bonus shown on the tile, as decimal text; empty or "0" for none.
    std::string extraCount2 = {};
    bool hot = false;

    bool hasZcPrice() const { return !zc.empty(); }
    int64_t zcPrice() const;
    bool hasBonus() const { return !extraCount2.empty() && extraCount2 != "0"; }
    // The money price as a number with no trailing zeros ("6" for 6.00, "6.5" for 6.50).
    std::string priceText() const;

    // From a list entry: {"id", "name", "price"} (a number or numeric text), and the optional
    // "image", "zc", "extraCount2", "hot"; none when a needed field is missing or of another kind.
    static std::optional<RechargeProduct> fromJson(const nlohmann::json& entry);
    // An entry's "id" alone (the first-recharge file names its product so), 0 when it has none.
    static int64_t idOf(const nlohmann::json& entry);
    // The products of a list, in its order; entries without id, name or price are left out and
    // counted in `dropped`.
    static std::vector<RechargeProduct> listOf(const nlohmann::json& list, size_t* dropped = nullptr);
    // The ZC pack to buy for a price the player's premium currency does not cover
    // (TmClientLogic::checkRightZcRechargePay), as a product; none when none fits.
    static std::optional<RechargeProduct> zcPackFor(int64_t zcPrice);
};

// A number as the shortest decimal text with at most two decimals, trailing zeros dropped.
std::string numberText(double value);

} // namespace hall
