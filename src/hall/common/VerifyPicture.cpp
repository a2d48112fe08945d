/*
 * Turns a web answer into a sprite and swaps that sprite into a panel. The caller keeps the shown
 * sprite between calls, so the next swap can find and remove it.
 */
#include "hall/common/VerifyPicture.h"

#include <nlohmann/json.hpp>

#include "engine/nodes/Sprite.h"
#include "hall/common/WebAnswer.h"
#include "host/Base64Sprite.h"

namespace hall {

std::shared_ptr<engine::Sprite> verifyPictureOf(const WebAnswer& answer)
{
    const auto& data = answer.payload();
    if (!answer.arrived || !answer.isSuccess || !data.contains("Base64Str") || !data["Base64Str"].is_string())
        return nullptr;
    return host::createSpriteFromBase64(data["Base64Str"].get<std::string>());
}

void placeVerifyPicture(std::shared_ptr<engine::Sprite>& shown, std::shared_ptr<engine::Sprite> picture,
                        const engine::NodePtr& panel, const engine::NodePtr& mark)
{
    if (!panel || !picture)
        return;
    // The old sprite leaves its parent before the assignment drops this reference; otherwise the
    // panel would keep it as a child.
    if (shown)
        shown->removeFromParent();
    shown = std::move(picture);
    shown->setName("verify_picture");
    if (mark) {
        shown->setAnchorPoint(mark->getAnchorPoint());
        shown->setPosition(mark->getPosition());
    }
    panel->addChild(shown);
}

} // namespace hall
