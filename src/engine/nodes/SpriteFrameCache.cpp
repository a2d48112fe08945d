/*
 * Turns sheet files into named frames and looks them up. Two maps work together: one holds the
 * frames of all sheets in a single name space, the other remembers which names each sheet brought,
 * so that a sheet can be removed as a whole. Removing a frame only drops the cache's reference;
 * sprites that hold it keep it and its texture.
 */
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/base/JsonText.h"

#include "engine/platform/ResourceFiles.h"
#include "engine/nodes/TextureCache.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {

namespace {

// Accepts exactly four numbers with no negative width or height. `out` is already written when a
// negative size is refused, so callers must not use it after false.
bool readRect(const nlohmann::json& v, Rect& out)
{
    if (!v.is_array() || v.size() != 4)
        return false;
    for (const auto& n : v)
        if (!n.is_number())
            return false;
    out = Rect(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v[3].get<float>());
    return out.size.width >= 0 && out.size.height >= 0;
}

// On failure `out` is untouched, which lets the caller put a default in it first.
bool readSize(const nlohmann::json& v, Size& out)
{
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        return false;
    out = Size(v[0].get<float>(), v[1].get<float>());
    return true;
}

void logSheetError(const std::string& sheet, const std::string& why)
{
    logFormatAt(LogLevel::Warning, "sprite sheet %s: %s", sheet.c_str(), why.c_str());
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& sheetPath)
{
    std::string text = ResourceFiles::readText(sheetPath);
    if (text.empty()) {
        logSheetError(sheetPath, "missing or empty");
        return false;
    }
    std::string why;
    auto doc = parseJsonText(text, &why);
    if (doc.is_discarded()) {
        logSheetError(sheetPath, why);
        return false;
    }
    // The checks run in this order because the lookups by key need an object.
    if (!doc.is_object() || !doc.contains("frames") || !doc["frames"].is_object()) {
        logSheetError(sheetPath, "not a sheet (expected {\"texture\", \"frames\"})");
        return false;
    }
    TexturePtr texture;
    if (doc.contains("texture") && doc["texture"].is_string())
        texture = TextureCache::instance().addImage(doc["texture"].get<std::string>());
    if (!texture) // the frames still exist with their sizes; only pixels would be missing
        texture = Texture2D::create(doc.value("texture", sheetPath), Size{});

    // The entry is made before any frame is read, so a sheet counts as loaded even if none of its
    // frames is valid.
    std::vector<std::string>& names = m_sheets[sheetPath];
    for (auto it = doc["frames"].begin(); it != doc["frames"].end(); ++it) {
        Rect rect;
        if (!it->is_object() || !it->contains("rect") || !readRect((*it)["rect"], rect)) {
            logSheetError(sheetPath, "frame " + it.key() + " has no valid rect [x, y, w, h]");
            // One bad frame is skipped and the rest of the sheet still loads.
            continue;
        }
        // The default when "size" is absent or invalid: a rect [0, 0, 60, 40] then has the
        // original size 60 x 40.
        Size original = rect.size;
        if (it->contains("size") && !readSize((*it)["size"], original))
            logSheetError(sheetPath, "frame " + it.key() + " has an invalid size");
        // A frame of the same name from an earlier sheet is replaced in the cache.
        m_frames[it.key()] = SpriteFrame::create(it.key(), texture, rect, original);
        names.push_back(it.key());
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFramePtr frame, const std::string& name)
{
    if (frame)
        m_frames[name] = std::move(frame);
}

SpriteFramePtr SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& sheetPath) const
{
    return m_sheets.contains(sheetPath);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& sheetPath)
{
    auto it = m_sheets.find(sheetPath);
    if (it == m_sheets.end())
        return;
    // The names must be walked before the sheet entry that owns them is erased.
    for (const std::string& name : it->second)
        m_frames.erase(name);
    m_sheets.erase(it);
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A count of 1 means the map is the sole owner. Frames go first, then their names, then the
    // sheets left without names; such a sheet no longer counts as loaded. Dropped frames also
    // release their textures, so this belongs before TextureCache::removeUnusedTextures().
    std::erase_if(m_frames, [](const auto& kv) { return kv.second.use_count() == 1; });
    for (auto& [sheet, names] : m_sheets)
        std::erase_if(names, [this](const std::string& n) { return !m_frames.contains(n); });
    std::erase_if(m_sheets, [](const auto& kv) { return kv.second.empty(); });
}

void SpriteFrameCache::removeSpriteFrames()
{
    m_frames.clear();
    m_sheets.clear();
}

} // namespace engine
