#pragma once
#include "engine/nodes/SpriteFrame.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

// Sprite frames by name, loaded from sheet files. A sheet is JSON kept under its logical name
// (".plist" included): {"texture": path, "frames": {name: {"rect": [x, y, w, h], "size": [w, h]}}}.
// A missing frame gives null; callers fall back.
class SpriteFrameCache {
public:
    static SpriteFrameCache& instance();

    // False (and a log line) when the sheet is missing or malformed; frames already loaded stay.
    bool addSpriteFramesWithFile(const std::string& sheetPath);
    void addSpriteFrame(SpriteFramePtr frame, const std::string& name);
    SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& sheetPath) const;

    void removeSpriteFramesFromFile(const std::string& sheetPath);
    // Drops the frames that nothing but the cache holds.
    void removeUnusedSpriteFrames();
    void removeSpriteFrames();
    size_t count() const { return m_frames.size(); }

private:
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFramePtr> m_frames;
    std::unordered_map<std::string, std::vector<std::string>> m_sheets; // sheet path -> its frame names
};

} // namespace engine
