#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class MixerOutput;

// Music and sound effects. The engine keeps what plays (the current music, the running effect
// loops) and a record of the last calls, so tests can read them; with output switched on it
// also plays them through the sound device, opened at the first sound asked for. Missing files
// are harmless: they play as silence (marked in the record; one logged line with output on).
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
    // The record keeps this many of the newest calls, so a long session holds no growing log.
    static constexpr size_t kRecordLimit = 1024;

    static AudioEngine& instance();
    // Silence, default volumes (1), empty record; the device closes (it opens again at the next
    // sound while output is on).
    void reset();

    // Off (the default) nothing is heard; on, sounds go to the device. The program switches it on
    // unless muted.
    void setOutputEnabled(bool on);
    bool isOutputEnabled() const { return m_outputEnabled; }
    // The device is open (the first sound has been asked for, and some driver took it).
    bool isOutputOpen() const { return m_output != nullptr; }
    // The mixer channel an effect was started on, while no later effect took that channel.
    std::optional<int> channelOf(EffectId id) const;

    // The file a sound name plays: the name through the search paths, or its stand-in by the
    // extension table; "" when neither exists.
    static std::string resolve(std::string_view path);

    // --- music ---
    void preloadBackgroundMusic(std::string_view path);
    void playBackgroundMusic(std::string_view path, bool loop = false);
    void stopBackgroundMusic();
    // What was asked: music started and not stopped since.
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

    // The newest calls, oldest first; at most kRecordLimit.
    const std::deque<Call>& callLog() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    AudioEngine();
    ~AudioEngine();
    void record(Call c);
    // The open device, opening it on the first call while output is on; null when silent.
    MixerOutput* output();
    void closeOutput();
    void startOutput();
    void reportMissing(std::string_view path);

    std::optional<std::string> m_music;
    float m_musicVolume = 1;
    float m_effectsVolume = 1;
    std::map<EffectId, std::string> m_loops;
    std::set<std::string, std::less<>> m_preloadedMusic;
    std::set<std::string, std::less<>> m_preloadedEffects;
    EffectId m_nextId = 1;
    std::deque<Call> m_log;

    bool m_outputEnabled = false;
    bool m_outputTried = false; // the device was asked for since output went on
    std::unique_ptr<MixerOutput> m_output;
    std::vector<EffectId> m_channelIds; // by channel: the effect started on it last
    std::set<std::string, std::less<>> m_reportedMissing;
};

} // namespace engine
