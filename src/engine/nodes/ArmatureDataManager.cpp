/*
 * Loads armature movement lists from JSON and keeps them grouped by file, so that one file can be
 * reloaded or removed without touching the others. Lookups go by armature name across all loaded
 * files.
 */
#include "engine/nodes/ArmatureDataManager.h"
#include "engine/base/JsonText.h"

#include "engine/platform/ResourceFiles.h"

#include <nlohmann/json.hpp>

#include "engine/base/Log.h"

namespace engine {

ArmatureDataManager& ArmatureDataManager::instance()
{
    static ArmatureDataManager m;
    return m;
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file)
{
    auto doc = parseJsonText(ResourceFiles::readText(file));
    if (!doc.is_object() || !doc.contains("armatures") || !doc["armatures"].is_object()) {
        logFormatAt(LogLevel::Warning, "armature data %s: missing or not {\"armatures\": {...}}", file.c_str());
        return false;
    }
    // Reached only once the document has the right shape, so a failed reload leaves the file's
    // earlier entries in place.
    auto& armatures = m_byFile[file];
    armatures.clear();
    for (auto it = doc["armatures"].begin(); it != doc["armatures"].end(); ++it) {
        // The entry is made before the movements are checked: an armature without a usable list is
        // still found, with no movements.
        std::vector<ArmatureMovement>& moves = armatures[it.key()];
        if (!it->is_object() || !it->contains("movements") || !(*it)["movements"].is_array())
            continue;
        for (const auto& m : (*it)["movements"]) {
            if (!m.is_object())
                continue;
            ArmatureMovement mv;
            mv.name = m.value("name", std::string());
            // A missing or non-numeric duration keeps the default of 1 second, and a negative one
            // such as -2 becomes 0.
            if (auto d = m.find("duration"); d != m.end() && d->is_number())
                mv.duration = std::max(0.0, d->get<double>());
            if (auto l = m.find("loop"); l != m.end() && l->is_boolean())
                mv.loop = l->get<bool>();
            moves.push_back(mv);
        }
    }
    return true;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file)
{
    m_byFile.erase(file);
}

// The pointer is valid only until its file is reloaded or removed, so callers copy what they keep.
// If several files define the name, map order decides, not load order.
const std::vector<ArmatureMovement>* ArmatureDataManager::findMovements(const std::string& armature) const
{
    for (const auto& [file, armatures] : m_byFile)
        if (auto it = armatures.find(armature); it != armatures.end())
            return &it->second;
    return nullptr;
}

void ArmatureDataManager::clear()
{
    m_byFile.clear();
}

} // namespace engine
