#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Headless audio: nothing is heard; the engine keeps what would play, so tests can read the
// current music, the running effect loops and a log of every call. Missing files are harmless
// (they "play" silently and are marked in the log).
class AudioEngine {
public:
    using EffectId = uint32_t;

    struct Call {
        std::string op;   // "preloadMusic", "playMusic", "stopMusic", "preloadEffect", "playEffect",
                          // "stopEffect", "stopAllEffects", "musicVolume", "effectsVolume"
        std::string path; // file, when the call names one
        bool loop = false;
        EffectId id = 0;
        float volume = 0;
        bool found = true; // the file exists through the search paths
    };

    static AudioEngine& instance();
    // Silence, default volumes (1), empty log.
    void reset();

    // --- music ---
    void preloadBackgroundMusic(std::string_view path);
    void playBackgroundMusic(std::string_view path, bool loop = false);
    void stopBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return m_music.has_value(); }
    float getBackgroundMusicVolume() const { return m_musicVolume; }
    void setBackgroundMusicVolume(float v);
    // The music playing now, if any.
    std::optional<std::string> currentMusic() const { return m_music; }

    // --- effects ---
    void preloadEffect(std::string_view path);
    EffectId playEffect(std::string_view path, bool loop = false);
    void stopEffect(EffectId id);
    void stopAllEffects();
    float getEffectsVolume() const { return m_effectsVolume; }
    void setEffectsVolume(float v);
    // The looping effects still running, by id.
    const std::map<EffectId, std::string>& runningLoops() const { return m_loops; }
    bool isLoopRunning(std::string_view path) const;

    const std::vector<Call>& callLog() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    AudioEngine() = default;
    void record(Call c) { m_log.push_back(std::move(c)); }
    static bool exists(std::string_view path);

    std::optional<std::string> m_music;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    std::map<EffectId, std::string> m_loops;
    std::set<std::string, std::less<>> m_preloaded;
    EffectId m_nextId = 1;
    std::vector<Call> m_log;
};

} // namespace engine
