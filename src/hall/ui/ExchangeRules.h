// The prize exchange's rules as pure functions: page counts, where a list scrolls after a page
// came, what an award or prize tile shows from the resource lists, and what an exchange needs.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hall::ExchangeRules {

inline constexpr int kPageSize = 20;

// Pages of a list of `totalNum` entries: the quotient by the page size, plus one for a rest.
int64_t pageCount(int64_t totalNum);
// Where a list jumps (percent of its vertical range, 0 the top) once page `currentPage` with
// `rows` entries was added: p / (p + n) for a short page (p the rows before it), else (c - 1) / c.
float scrollPercent(size_t rows, int64_t currentPage);

// What an award tile shows from award/award.json (array of {id, imagePath, hot}): the entry's
// image, else the kind's fallback; the hot label when the entry says so or when there is none.
struct AwardLook {
    std::string image;
    bool hot = false;
    bool operator==(const AwardLook&) const = default;
};
AwardLook awardLook(const nlohmann::json& awards, int64_t templateId, int64_t prizeType);
// The entry's own image, without the kind's fallback (empty when none).
std::string awardImage(const nlohmann::json& awards, int64_t templateId);
// The tile image of an owned prize from prize/prizes.json (array of {prizeId, img}); empty when none.
std::string prizeImage(const nlohmann::json& prizes, int64_t templateId);

// Wealth (1) and diamonds (6) need nothing before an exchange; every other kind a bound phone.
bool needsBoundPhone(int64_t prizeType);

} // namespace hall::ExchangeRules
