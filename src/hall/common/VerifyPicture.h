// The arithmetic pictures of the login and upgrade checks: what an answer brings and where it shows.
#pragma once

#include <memory>

#include "engine/nodes/Node.h"

namespace engine {
class Sprite;
}

namespace hall {

class WebAnswer;

// The picture of an answer that arrived with IsSuccess and a Base64Str holding an image; none
// for any other answer.
std::shared_ptr<engine::Sprite> verifyPictureOf(const WebAnswer& answer);

// Puts `picture` where `mark` stands inside `panel`, in the place of `shown`, which leaves; then
// `shown` is the new picture. Nothing happens without a panel.
void placeVerifyPicture(std::shared_ptr<engine::Sprite>& shown, std::shared_ptr<engine::Sprite> picture,
                        const engine::NodePtr& panel, const engine::NodePtr& mark);

} // namespace hall
