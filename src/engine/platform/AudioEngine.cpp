/*
 * Plays music and effects by name while keeping its own account of what was asked. A call updates
 * that state, resolves the name if it has one, forwards the request to the mixer when there is
 * one, and records itself, so state and record are kept with or without a device. The device opens
 * lazily in output(), which only the two play calls use; the others touch it only if it is already
 * open. Closing it forgets which effect owns which channel and permits another attempt to open.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MixerOutput.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

// The catalogues name their sounds ".mp3"; the placeholders are WAV, which SDL_mixer reads with
// no decoder library and the placeholder script writes with no encoder. A name missing as it
// stands plays the file of its stand-in extension.
constexpr std::pair<std::string_view, std::string_view> kStandInExtensions[] = {
    {".mp3", ".wav"},
};

} // namespace

AudioEngine& AudioEngine::instance()
{
    static AudioEngine* audio = new AudioEngine;
    return *audio;
}

AudioEngine::AudioEngine() = default;
AudioEngine::~AudioEngine() = default;

void AudioEngine::reset()
{
    closeOutput();
    m_music.reset();
    m_musicVolume = 1;
    m_effectsVolume = 1;
    m_loops.clear();
    m_preloadedMusic.clear();
    m_preloadedEffects.clear();
    m_nextId = 1;
    m_log.clear();
    m_reportedMissing.clear();
}

void AudioEngine::record(Call c)
{
    if (m_log.size() >= kRecordLimit)
        m_log.pop_front();
    m_log.push_back(std::move(c));
}

std::string AudioEngine::resolve(std::string_view path)
{
    const auto& files = FileUtils::instance();
    if (std::string full = files.fullPathForFilename(path); !full.empty())
        return full;
    // The name as given wins; the table is tried only after that. For example, "click.mp3" with no
    // such file loses its 4-character ending and is looked up as "click.wav".
    for (auto [from, to] : kStandInExtensions) {
        if (!path.ends_with(from))
            continue;
        std::string standIn(path.substr(0, path.size() - from.size()));
        if (std::string full = files.fullPathForFilename(standIn.append(to)); !full.empty())
            return full;
    }
    return "";
}

// --- the device ---

void AudioEngine::setOutputEnabled(bool on)
{
    if (!on)
        closeOutput();
    m_outputEnabled = on;
}

void AudioEngine::closeOutput()
{
    m_output.reset();
    m_channelIds.clear();
    m_outputTried = false;
}

MixerOutput* AudioEngine::output()
{
    if (m_outputEnabled && !m_outputTried) {
        // Set before the attempt, so a device that fails to open is tried once and not again at
        // each sound; closeOutput() clears it.
        m_outputTried = true;
        m_output = MixerOutput::open();
        if (m_output)
            startOutput();
    }
    return m_output.get();
}

// What was asked before the device opened: the volumes and the preloads.
void AudioEngine::startOutput()
{
    // Ids start at 1, so 0 marks a channel no effect has used yet.
    m_channelIds.assign(MixerOutput::kChannels, 0);
    m_output->setMusicVolume(m_musicVolume);
    m_output->setEffectsVolume(m_effectsVolume);
    // Music and loops that were started before the device opened are not begun again here.
    for (const auto& path : m_preloadedMusic)
        if (auto file = resolve(path); !file.empty())
            m_output->loadMusic(file);
    for (const auto& path : m_preloadedEffects)
        if (auto file = resolve(path); !file.empty())
            m_output->loadEffect(file);
}

// One line per name, however often it is asked for.
void AudioEngine::reportMissing(std::string_view path)
{
    if (m_reportedMissing.emplace(path).second)
        logLine("audio: no sound file " + std::string(path) + ", it stays silent");
}

std::optional<int> AudioEngine::channelOf(EffectId id) const
{
    auto it = std::ranges::find(m_channelIds, id);
    // Unused channels hold 0, so a search for id 0 would find one; it must be refused.
    if (id == 0 || it == m_channelIds.end())
        return std::nullopt;
    return static_cast<int>(it - m_channelIds.begin());
}

// --- music ---

void AudioEngine::preloadBackgroundMusic(std::string_view path)
{
    m_preloadedMusic.emplace(path);
    const std::string file = resolve(path);
    // A preload does not open the device: the name is remembered above, and startOutput() loads it
    // when the first sound opens one.
    if (m_output && !file.empty())
        m_output->loadMusic(file);
    record({"preloadMusic", std::string(path), false, 0, 0, !file.empty()});
}

void AudioEngine::playBackgroundMusic(std::string_view path, bool loop)
{
    m_music = std::string(path);
    const std::string file = resolve(path);
    if (auto* out = output()) {
        if (file.empty())
            reportMissing(path);
        // A tune that cannot play leaves silence, not the one before.
        if (file.empty() || !out->playMusic(file, loop))
            out->haltMusic();
    }
    record({"playMusic", std::string(path), loop, 0, m_musicVolume, !file.empty()});
}

void AudioEngine::stopBackgroundMusic()
{
    m_music.reset();
    if (m_output)
        m_output->haltMusic();
    record({"stopMusic", "", false, 0, 0, true});
}

void AudioEngine::setBackgroundMusicVolume(float v)
{
    // The clamped value is what the record and a device opened later get: 1.5 is kept as 1.
    m_musicVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_output)
        m_output->setMusicVolume(m_musicVolume);
    record({"musicVolume", "", false, 0, m_musicVolume, true});
}

// --- effects ---

void AudioEngine::preloadEffect(std::string_view path)
{
    m_preloadedEffects.emplace(path);
    const std::string file = resolve(path);
    if (m_output && !file.empty())
        m_output->loadEffect(file);
    record({"preloadEffect", std::string(path), false, 0, 0, !file.empty()});
}

AudioEngine::EffectId AudioEngine::playEffect(std::string_view path, bool loop)
{
    // An id is given even when the file is missing or output is off, so callers can pass it to
    // stopEffect() without checking.
    EffectId id = m_nextId++;
    if (loop)
        m_loops[id] = std::string(path);
    const std::string file = resolve(path);
    if (auto* out = output()) {
        if (file.empty())
            reportMissing(path);
        const int channel = file.empty() ? -1 : out->playEffect(file, loop);
        // A channel of -1 means nothing was started. Otherwise the new id overwrites the channel's
        // previous owner, so an old id no longer finds the channel.
        if (channel >= 0 && static_cast<size_t>(channel) < m_channelIds.size())
            m_channelIds[static_cast<size_t>(channel)] = id;
    }
    record({"playEffect", std::string(path), loop, id, m_effectsVolume, !file.empty()});
    return id;
}

void AudioEngine::stopEffect(EffectId id)
{
    m_loops.erase(id);
    // An id whose channel has been taken over finds nothing here, so a late stop does not cut off
    // the newer effect.
    if (auto channel = channelOf(id); channel && m_output)
        m_output->haltChannel(*channel);
    record({"stopEffect", "", false, id, 0, true});
}

void AudioEngine::stopAllEffects()
{
    m_loops.clear();
    if (m_output)
        m_output->haltAllChannels();
    record({"stopAllEffects", "", false, 0, 0, true});
}

void AudioEngine::setEffectsVolume(float v)
{
    m_effectsVolume = std::clamp(v, 0.0f, 1.0f);
    if (m_output)
        m_output->setEffectsVolume(m_effectsVolume);
    record({"effectsVolume", "", false, 0, m_effectsVolume, true});
}

bool AudioEngine::isLoopRunning(std::string_view path) const
{
    return std::ranges::any_of(m_loops, [&](const auto& entry) { return entry.second == path; });
}

} // namespace engine
