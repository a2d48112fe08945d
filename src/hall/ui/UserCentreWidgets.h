// Small widget helpers the user-centre dialogs share: texts that may be a system-font text or an
// image-font number label, images of image views and buttons, children of cloned cells.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Color.h"
#include "hall/common/AchievementRecords.h"

namespace engine {
class Node;
}

namespace hall::UserCentreWidgets {

// Sets the text of a Text or TextAtlas; nothing for another kind or null.
void setLabel(const std::shared_ptr<engine::Node>& node, const std::string& text);
std::string labelOf(const std::shared_ptr<engine::Node>& node);
void setLabelColour(const std::shared_ptr<engine::Node>& node, engine::Color3B colour);
// Loads an image into an ImageView (or a Button's normal image); nothing for null.
void loadImage(const std::shared_ptr<engine::Node>& node, const std::string& path);
// The first node of that name below root (root included), depth first; null when absent.
std::shared_ptr<engine::Node> child(const std::shared_ptr<engine::Node>& root, std::string_view name);
void showNode(const std::shared_ptr<engine::Node>& node, bool visible);
// A copy of the node for use as a template; the layout's own node is removed.
std::shared_ptr<engine::Node> takeOut(const std::shared_ptr<engine::Node>& example);
// A fresh clone of a template.
std::shared_ptr<engine::Node> cloneOf(const std::shared_ptr<engine::Node>& templ);
// A reward cell: "img" gets the package item's icon and "count" its Count.
void fillRewardCell(const std::shared_ptr<engine::Node>& cell, const AchievementPackageItem& packageItem);
// Makes the node (a widget) call `action` when tapped.
void onTap(const std::shared_ptr<engine::Node>& node, std::function<void()> action);

} // namespace hall::UserCentreWidgets
