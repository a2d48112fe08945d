#include "engine/platform/AudioEngine.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>

namespace engine {

AudioEngine& AudioEngine::instance()
{
    static AudioEngine* audio = new AudioEngine;
    return *audio;
}

void AudioEngine::reset()
{
    m_music.reset();
    m_musicVolume = 1;
    m_effectsVolume = 1;
    m_loops.clear();
    m_preloaded.clear();
    m_nextId = 1;
    m_log.clear();
}

bool AudioEngine::exists(std::string_view path) { return FileUtils::instance().isFileExist(path); }

void AudioEngine::preloadBackgroundMusic(std::string_view path)
{
    m_preloaded.emplace(path);
    record({"preloadMusic", std::string(path), false, 0, 0, exists(path)});
}

void AudioEngine::playBackgroundMusic(std::string_view path, bool loop)
{
    m_music = std::string(path);
    record({"playMusic", std::string(path), loop, 0, m_musicVolume, exists(path)});
}

void AudioEngine::stopBackgroundMusic()
{
    m_music.reset();
    record({"stopMusic", "", false, 0, 0, true});
}

void AudioEngine::setBackgroundMusicVolume(float v)
{
    m_musicVolume = std::clamp(v, 0.0f, 1.0f);
    record({"musicVolume", "", false, 0, m_musicVolume, true});
}

void AudioEngine::preloadEffect(std::string_view path)
{
    m_preloaded.emplace(path);
    record({"preloadEffect", std::string(path), false, 0, 0, exists(path)});
}

AudioEngine::EffectId AudioEngine::playEffect(std::string_view path, bool loop)
{
    EffectId id = m_nextId++;
    if (loop)
        m_loops[id] = std::string(path);
    record({"playEffect", std::string(path), loop, id, m_effectsVolume, exists(path)});
    return id;
}

void AudioEngine::stopEffect(EffectId id)
{
    m_loops.erase(id);
    record({"stopEffect", "", false, id, 0, true});
}

void AudioEngine::stopAllEffects()
{
    m_loops.clear();
    record({"stopAllEffects", "", false, 0, 0, true});
}

void AudioEngine::setEffectsVolume(float v)
{
    m_effectsVolume = std::clamp(v, 0.0f, 1.0f);
    record({"effectsVolume", "", false, 0, m_effectsVolume, true});
}

bool AudioEngine::isLoopRunning(std::string_view path) const
{
    return std::ranges::any_of(m_loops, [&](const auto& entry) { return entry.second == path; });
}

} // namespace engine
