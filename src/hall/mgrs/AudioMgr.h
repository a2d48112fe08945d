// The hall's music and sound effects, and the player's two sound switches and two volumes,
// kept in the engine's user defaults. Getters read what is stored; playback follows what is in
// memory (read at init, changed by the setters).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace hall {

class AudioMgr {
public:
    struct Sound {
        static constexpr std::string_view BGM = "sound/bgm.mp3";
        static constexpr std::string_view CLICK = "sound/click.mp3";
        static constexpr std::string_view LOTTERY = "sound/lottery.mp3";
        static constexpr std::string_view REWARDS = "sound/rewards.mp3";
    };
    // User-default keys, with the values a first run starts from.
    struct Switch {
        static constexpr std::string_view BGM = "sound-bg-switch";
        static constexpr std::string_view EFFECT = "sound-ef-switch";
        static constexpr std::string_view BGM_VOLUME = "sound-bg";
        static constexpr std::string_view EFFECT_VOLUME = "sound-ef";
        static constexpr bool kDefaultOn = true;
        static constexpr int kDefaultBgmVolume = 50;
        static constexpr int kDefaultEffectVolume = 90;
    };

    // Reads what is still unset in memory, preloads the sounds and applies the volumes.
    void init();
    void preloadAudio();

    void playEffect(std::string_view path);
    void playClick();
    // Starts the hall music unless it is switched off or music already plays.
    void playBGM();
    void stopBGM();
    // Effects despite the names. A loop is remembered by its path, so it can be stopped.
    void playMusic(std::string_view path, bool loop = false);
    void stopMusic(std::string_view path);
    // Every effect, looping or not.
    void stopAllEffects();

    void setBGMSwitch(bool on);
    bool getBGMSwitch() const;
    void setEffectSwitch(bool on);
    bool getEffectSwitch() const;
    // 0 to 100; stored and applied at once, the volume read at init stays.
    void setBGMVolume(int volume);
    void setEffectVolume(int volume);

    bool isBGMStarted() const;

private:
    std::optional<bool> m_bgmOn;
    std::optional<bool> m_effectOn;
    std::optional<int> m_bgmVolume;
    std::optional<int> m_effectVolume;
    bool m_bgmStarted = false;
    std::map<std::string, uint32_t, std::less<>> m_loops; // path -> running loop
};

AudioMgr& theAudioMgr();

} // namespace hall
