#include "engine/platform/MixerOutput.h"

#include "engine/base/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Low enough to keep the mixing and the converted cache small; the placeholders are recorded at it.
constexpr int kFrequency = 22050;
constexpr int kBufferSamples = 1024;

} // namespace

void MixerOutput::ChunkFree::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
void MixerOutput::MusicFree::operator()(_Mix_Music* music) const { Mix_FreeMusic(music); }

bool MixerOutput::openDriver(const char* driver)
{
    // The environment's driver wins over a normal hint, so the fallback overrides it.
    if (driver)
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kChannels);
    return true;
}

std::unique_ptr<MixerOutput> MixerOutput::open()
{
    if (!openDriver(nullptr)) {
        const std::string reason = SDL_GetError();
        if (!openDriver("dummy")) {
            logLine("audio: no sound output (" + reason + "; dummy driver: " + SDL_GetError() + "), staying silent");
            return nullptr;
        }
        logLine("audio: no sound device (" + reason + "), playing to SDL's dummy driver");
    }
    // The next opening (after a reset) tries the real device again.
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    return std::unique_ptr<MixerOutput>(new MixerOutput);
}

MixerOutput::~MixerOutput()
{
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    m_chunks.clear();
    m_music.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerOutput::refuse(const std::string& file, const char* what)
{
    if (m_refused.insert(file).second)
        logLine("audio: cannot " + std::string(what) + " " + file + " (" + Mix_GetError() + "), it stays silent");
}

template <class Cache, class Load>
bool MixerOutput::loadInto(Cache& cache, const std::string& file, Load load, const char* what)
{
    if (cache.contains(file))
        return true;
    if (m_refused.contains(file))
        return false;
    auto* loaded = load(file.c_str());
    if (!loaded) {
        refuse(file, what);
        return false;
    }
    cache.emplace(file, loaded);
    return true;
}

bool MixerOutput::loadEffect(const std::string& file)
{
    // The file is closed here: the mixer leaves it open when it cannot tell the format.
    return loadInto(m_chunks, file, [](const char* f) -> Mix_Chunk* {
        SDL_RWops* in = SDL_RWFromFile(f, "rb");
        if (!in)
            return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(in, 0);
        SDL_RWclose(in);
        return chunk;
    }, "read the sound");
}

bool MixerOutput::loadMusic(const std::string& file) { return loadInto(m_music, file, Mix_LoadMUS, "read the music"); }

int MixerOutput::playEffect(const std::string& file, bool loop)
{
    if (!loadEffect(file))
        return -1;
    // Every channel busy: the new sound is dropped, the ones playing go on.
    return Mix_PlayChannel(-1, m_chunks.find(file)->second.get(), loop ? -1 : 0);
}

void MixerOutput::haltChannel(int channel) { Mix_HaltChannel(channel); }

void MixerOutput::haltAllChannels() { Mix_HaltChannel(-1); }

bool MixerOutput::playMusic(const std::string& file, bool loop)
{
    if (!loadMusic(file))
        return false;
    if (Mix_PlayMusic(m_music.find(file)->second.get(), loop ? -1 : 1) != 0) {
        refuse(file, "play the music");
        return false;
    }
    return true;
}

void MixerOutput::haltMusic() { Mix_HaltMusic(); }

int MixerOutput::mixerVolume(float volume)
{
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerOutput::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

void MixerOutput::setEffectsVolume(float volume) { Mix_Volume(-1, mixerVolume(volume)); }

} // namespace engine
