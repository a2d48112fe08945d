/*
 * Plays the hall's music and effects through the audio engine, subject to the player's switches
 * and volumes. init() should run first: until it has loaded a switch, or a setter has set it, that
 * switch counts as off and the sounds it governs do not start. The setters write through to the
 * user defaults at once. Looping effects are tracked by path in m_loops, which the play and stop
 * methods keep in step with the engine.
 */
#include "hall/mgrs/AudioMgr.h"

#include <algorithm>

#include "engine/platform/AudioEngine.h"
#include "engine/platform/UserDefault.h"

namespace hall {

namespace {

engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
engine::UserDefault& defaults() { return engine::UserDefault::instance(); }

// Maps the stored scale to 0 to 1: 50 gives 0.5, 130 is clamped to 1.0 and -5 to 0.
float playbackVolume(int stored) { return static_cast<float>(std::clamp(stored, 0, 100)) / 100.0f; }

void storeBool(std::string_view key, bool on)
{
    defaults().setBoolForKey(key, on);
    defaults().flush();
}

void storeVolume(std::string_view key, int volume)
{
    defaults().setIntegerForKey(key, std::clamp(volume, 0, 100));
    defaults().flush();
}

} // namespace

void AudioMgr::init()
{
    // A switch set before init() is already in memory, so it is not read again here.
    if (!m_bgmOn)
        m_bgmOn = getBGMSwitch();
    if (!m_effectOn)
        m_effectOn = getEffectSwitch();
    if (!m_bgmVolume)
        m_bgmVolume = defaults().getIntegerForKey(Switch::BGM_VOLUME, Switch::kDefaultBgmVolume);
    if (!m_effectVolume)
        m_effectVolume = defaults().getIntegerForKey(Switch::EFFECT_VOLUME, Switch::kDefaultEffectVolume);
    preloadAudio();
    audio().setBackgroundMusicVolume(playbackVolume(*m_bgmVolume));
    audio().setEffectsVolume(playbackVolume(*m_effectVolume));
}

void AudioMgr::preloadAudio()
{
    audio().preloadBackgroundMusic(Sound::BGM);
    for (std::string_view effect : {Sound::CLICK, Sound::LOTTERY, Sound::REWARDS})
        audio().preloadEffect(effect);
}

void AudioMgr::playEffect(std::string_view path)
{
    if (m_effectOn.value_or(false))
        audio().playEffect(path);
}

void AudioMgr::playClick() { playEffect(Sound::CLICK); }

void AudioMgr::playBGM()
{
    if (m_bgmOn.value_or(false) && !audio().isBackgroundMusicPlaying())
        audio().playBackgroundMusic(Sound::BGM, true);
    // Set even when the music is switched off, so isBGMStarted() turns true once the switch goes
    // on; stopBGM() does not clear it.
    m_bgmStarted = true;
}

void AudioMgr::stopBGM() { audio().stopBackgroundMusic(); }

void AudioMgr::playMusic(std::string_view path, bool loop)
{
    if (!m_effectOn.value_or(false))
        return;
    if (!loop) {
        audio().playEffect(path);
        return;
    }
    // One loop per path: a second would keep running with no handle left to stop it.
    stopMusic(path);
    m_loops[std::string(path)] = audio().playEffect(path, true);
}

void AudioMgr::stopMusic(std::string_view path)
{
    // Also with effects switched off, so a loop started before the switch can still end.
    auto it = m_loops.find(path);
    if (it == m_loops.end())
        return;
    audio().stopEffect(it->second);
    m_loops.erase(it);
}

void AudioMgr::stopAllEffects()
{
    audio().stopAllEffects();
    // The handles are dropped too, as the effects they name have been stopped.
    m_loops.clear();
}

// Starts or stops no music itself; the new value counts at the next playBGM().
void AudioMgr::setBGMSwitch(bool on)
{
    storeBool(Switch::BGM, on);
    m_bgmOn = on;
}

bool AudioMgr::getBGMSwitch() const { return defaults().getBoolForKey(Switch::BGM, Switch::kDefaultOn); }

void AudioMgr::setEffectSwitch(bool on)
{
    storeBool(Switch::EFFECT, on);
    m_effectOn = on;
}

bool AudioMgr::getEffectSwitch() const { return defaults().getBoolForKey(Switch::EFFECT, Switch::kDefaultOn); }

void AudioMgr::setBGMVolume(int volume)
{
    storeVolume(Switch::BGM_VOLUME, volume);
    audio().setBackgroundMusicVolume(playbackVolume(volume));
}

void AudioMgr::setEffectVolume(int volume)
{
    storeVolume(Switch::EFFECT_VOLUME, volume);
    audio().setEffectsVolume(playbackVolume(volume));
}

bool AudioMgr::isBGMStarted() const { return m_bgmOn.value_or(false) && m_bgmStarted; }

} // namespace hall
