#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// The sound device through SDL_mixer: effects on channels, one streamed music, and a cache of
// loaded files by full path. Files are read on first use (or when preloaded); a file that cannot
// be read is logged once and then stays silent.
class MixerOutput {
public:
    static constexpr int kChannels = 16;

    // Opens the device SDL chooses; where none opens, SDL's dummy driver (one logged line); where
    // that fails too, nothing (one logged line), and the caller stays silent.
    static std::unique_ptr<MixerOutput> open();
    ~MixerOutput();
    MixerOutput(const MixerOutput&) = delete;
    MixerOutput& operator=(const MixerOutput&) = delete;

    bool loadEffect(const std::string& file);
    bool loadMusic(const std::string& file);

    // The channel the effect plays on, or -1 (unreadable file, or every channel busy).
    int playEffect(const std::string& file, bool loop);
    void haltChannel(int channel);
    void haltAllChannels();
    bool playMusic(const std::string& file, bool loop);
    void haltMusic();

    // 0 to 1, as the settings give them.
    void setMusicVolume(float volume);
    void setEffectsVolume(float volume);
    static int mixerVolume(float volume);

private:
    MixerOutput() = default;
    static bool openDriver(const char* driver);
    void refuse(const std::string& file, const char* what);
    template <class Cache, class Load>
    bool loadInto(Cache& cache, const std::string& file, Load load, const char* what);

    struct ChunkFree {
        void operator()(Mix_Chunk* chunk) const;
    };
    struct MusicFree {
        void operator()(_Mix_Music* music) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkFree>, std::less<>> m_chunks;
    std::map<std::string, std::unique_ptr<_Mix_Music, MusicFree>, std::less<>> m_music;
    std::set<std::string, std::less<>> m_refused;
};

} // namespace engine
