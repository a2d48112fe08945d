#pragma once
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct ArmatureMovement {
    std::string name;
    double duration = 1; // seconds
    bool loop = false;
};

// Skeletal-animation data by file. A data file is JSON:
// {"armatures": {name: {"movements": [{"name", "duration", "loop"}]}}}.
class ArmatureDataManager {
public:
    static ArmatureDataManager& instance();

    // False (with a log line) when the file is missing or malformed.
    bool addArmatureFileInfo(const std::string& file);
    void removeArmatureFileInfo(const std::string& file);
    // Null when no loaded file has the armature.
    const std::vector<ArmatureMovement>* findMovements(const std::string& armature) const;
    void clear();

private:
    ArmatureDataManager() = default;
    std::unordered_map<std::string, std::unordered_map<std::string, std::vector<ArmatureMovement>>> m_byFile;
};

} // namespace engine
