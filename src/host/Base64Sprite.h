// A picture node made from Base64 image text (verification pictures sent by the web API).
#pragma once

#include "engine/nodes/Sprite.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace host {

// The bytes of Base64 text (a "data:...;base64," prefix and white space allowed); none when the
// text is not Base64.
std::optional<std::vector<uint8_t>> decodeBase64(std::string_view text);

// A sprite showing the PNG in the text; none for text that is not a Base64 PNG.
std::shared_ptr<engine::Sprite> createSpriteFromBase64(std::string_view text);

} // namespace host
