/*
 * Checks the audio engine at two levels. The first tests leave the output off and look at what the
 * engine records: current music, running loops, volumes and a bounded call log. The
 * AudioOutputTest cases turn the output on with SDL's dummy driver, play short tones written to a
 * temporary folder, and ask SDL_mixer directly whether the engine did what it reports. The engine
 * is one shared instance, so tests reset it before and after use.
 */
#include "engine/platform/AudioEngine.h"

#include "engine/platform/FileUtils.h"
#include "support/DummyAudioOutput.h"
#include "support/LogCapture.h"

#include <SDL_mixer.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

using namespace engine;

namespace {

TEST(AudioEngineTest, RecordsMusicLoopsAndVolumes)
{
    auto& audio = AudioEngine::instance();
    audio.reset();
    // The preload is also logged and takes entry 0, which is why playMusic is looked for at
    // log[1].
    audio.preloadBackgroundMusic("sound/bgm.mp3");
    audio.playBackgroundMusic("sound/bgm.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(audio.currentMusic(), "sound/bgm.mp3");
    audio.setBackgroundMusicVolume(0.5f);
    audio.setEffectsVolume(1.7f);
    EXPECT_FLOAT_EQ(audio.getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f) << "clamped to 0-1";

    auto click = audio.playEffect("sound/click.mp3");
    auto loop = audio.playEffect("sound/lottery.mp3", true);
    EXPECT_NE(click, loop);
    EXPECT_TRUE(audio.isLoopRunning("sound/lottery.mp3"));
    EXPECT_FALSE(audio.isLoopRunning("sound/click.mp3")) << "a one-shot is not a loop";
    audio.stopEffect(loop);
    EXPECT_TRUE(audio.runningLoops().empty());
    audio.playEffect("sound/lottery.mp3", true);
    audio.stopAllEffects();
    EXPECT_TRUE(audio.runningLoops().empty());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.currentMusic().has_value());

    auto& log = audio.callLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].op, "playMusic");
    EXPECT_TRUE(log[1].loop);
    EXPECT_FALSE(log[1].found) << "a missing file is harmless, and marked";
    EXPECT_FALSE(audio.isOutputOpen()) << "output is off unless switched on";
    audio.reset();
}

TEST(AudioEngineTest, RecordKeepsOnlyTheNewestCalls)
{
    auto& audio = AudioEngine::instance();
    audio.reset();
    // Goes far past the limit and stops at no round multiple of it, so the size must be exact
    // however the trimming is done.
    const size_t calls = 3 * AudioEngine::kRecordLimit + 5;
    AudioEngine::EffectId last = 0;
    for (size_t i = 0; i < calls; ++i)
        last = audio.playEffect("sound/click.mp3");
    ASSERT_EQ(audio.callLog().size(), AudioEngine::kRecordLimit);
    EXPECT_EQ(audio.callLog().back().id, last);
    // Ids go up by one per call, so the oldest kept one follows from the last: with a limit of 4
    // and a last id of 17, the front would be 14.
    EXPECT_EQ(audio.callLog().front().id, last - AudioEngine::kRecordLimit + 1) << "oldest first, none skipped";
    audio.reset();
}

// A mono 16-bit PCM WAV of a square tone.
void writeTone(const std::filesystem::path& path, double seconds)
{
    constexpr uint32_t rate = 22050;
    // Two seconds make 44100 samples, or 88200 bytes of data at two bytes each.
    const auto samples = static_cast<uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    // Writes the value's bytes in the machine's own order, which has to be little-endian to suit a
    // WAV header.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The size counts everything after this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data header, then the samples.
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    // The sign flips every 25 samples, so a full wave takes 50 and the tone is 22050 / 50 = 441
    // Hz. As signed values the two levels are +8192 and -8192.
    for (uint32_t i = 0; i < samples; ++i)
        u16((i / 25) % 2 ? 0x2000 : 0xE000);
}

// Output on, through SDL's dummy driver, over a folder of short tones.
class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = std::filesystem::path(FileUtils::instance().getWritablePath()) / "audio-output";
        std::filesystem::create_directories(dir / "sound");
        // The files are .wav while the tests ask for .mp3 names, so these cases also rely on the
        // engine finding the .wav with the same stem.
        for (const char* name : {"sound/click.wav", "sound/loop.wav", "sound/music.wav"})
            writeTone(dir / name, 2.0);
        // These files exist but cannot be decoded, which makes them a different failure from a
        // missing file.
        for (const char* name : {"sound/broken.wav", "sound/broken-music.wav"})
            std::ofstream(dir / name) << "not a sound";
        FileUtils::instance().setSearchPaths({dir.string()});
        audio().reset();
        output = std::make_unique<testsupport::DummyAudioOutput>();
    }
    void TearDown() override
    {
        // The output goes first and the folder last, so that nothing is still playing from files
        // being deleted.
        output.reset();
        audio().reset();
        FileUtils::instance().reset();
        std::filesystem::remove_all(dir);
    }
    static AudioEngine& audio() { return AudioEngine::instance(); }

    std::filesystem::path dir;
    std::unique_ptr<testsupport::DummyAudioOutput> output;
};

TEST_F(AudioOutputTest, DeviceOpensAtTheFirstSoundWithWhatWasSetBefore)
{
    audio().setBackgroundMusicVolume(0.5f);
    audio().setEffectsVolume(0.25f);
    audio().preloadEffect("sound/click.mp3");
    EXPECT_FALSE(audio().isOutputOpen()) << "settings and preloads open no device";
    // Asks the mixer itself: the call returns how many times the device is open, so 0 confirms
    // what the engine's own flag says.
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);

    audio().playEffect("sound/click.mp3");
    ASSERT_TRUE(audio().isOutputOpen());
    // Passing -1 reads a volume without changing it. The levels set while closed must reach the
    // device once it opens: 0.5 of 128 is 64, and 0.25 is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 4);

    audio().reset();
    EXPECT_FALSE(audio().isOutputOpen()) << "reset closes the device";
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
}

TEST_F(AudioOutputTest, MixerPlaysWhatIsAsked)
{
    const auto once = audio().playEffect("sound/click.mp3");
    const auto loop = audio().playEffect("sound/loop.mp3", true);
    const auto onceChannel = audio().channelOf(once);
    const auto loopChannel = audio().channelOf(loop);
    ASSERT_TRUE(onceChannel && loopChannel);
    EXPECT_NE(*onceChannel, *loopChannel);
    // The mixer keeps a channel's last chunk even after it has ended, so this check does not
    // depend on how fast the test runs.
    EXPECT_NE(Mix_GetChunk(*onceChannel), nullptr) << "the one-shot went to the mixer";
    EXPECT_EQ(Mix_Playing(*loopChannel), 1);

    audio().stopEffect(loop);
    EXPECT_EQ(Mix_Playing(*loopChannel), 0) << "stopped by its id";
    audio().playEffect("sound/loop.mp3", true);
    audio().stopAllEffects();
    // With -1 the mixer counts the channels that are playing, so 0 means no effect is left
    // anywhere.
    EXPECT_EQ(Mix_Playing(-1), 0);

    audio().playBackgroundMusic("sound/music.mp3", true);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    audio().setBackgroundMusicVolume(0.75f);
    audio().setEffectsVolume(0.0f);
    // 0.75 of the mixer's 128 steps.
    EXPECT_EQ(Mix_VolumeMusic(-1), 96);
    EXPECT_EQ(Mix_Volume(-1, -1), 0);
    audio().stopBackgroundMusic();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
}

TEST_F(AudioOutputTest, MissingOrBrokenFileIsOneLoggedLineAndSilence)
{
    struct Case {
        const char* path;
        const char* logged;
    };
    for (const Case& c : {Case{"sound/none.mp3", "no sound file sound/none.mp3"},
                          Case{"sound/broken.mp3", "cannot read the sound"}}) {
        // A fresh capture for each case, so the counts below cover this path alone.
        testsupport::LogCapture log;
        const auto first = audio().playEffect(c.path);
        // The same path again must add no second line; the total line count also rules out
        // messages with other wording.
        audio().playEffect(c.path);
        EXPECT_EQ(log.count(c.logged), 1u) << c.path;
        EXPECT_EQ(log.lines.size(), 1u) << c.path;
        EXPECT_FALSE(audio().channelOf(first)) << c.path;
        EXPECT_EQ(Mix_Playing(-1), 0) << c.path;
    }
    for (const Case& c : {Case{"sound/none-music.mp3", "no sound file sound/none-music.mp3"},
                          Case{"sound/broken-music.mp3", "cannot read the music"}}) {
        testsupport::LogCapture log;
        // A good tune is started first, so the silence checked below has to come from the failed
        // one replacing it.
        audio().playBackgroundMusic("sound/music.mp3", true);
        audio().playBackgroundMusic(c.path, true);
        audio().playBackgroundMusic(c.path, true);
        EXPECT_EQ(Mix_PlayingMusic(), 0) << c.path << ": a tune that cannot play silences the one before";
        EXPECT_EQ(log.count(c.logged), 1u) << c.path;
        EXPECT_EQ(log.lines.size(), 1u) << c.path;
    }
}

TEST_F(AudioOutputTest, NoDeviceFallsBackToTheDummyDriver)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    // The driver named above must be in place before the first sound, because that is when the
    // device is opened.
    testsupport::LogCapture log;
    // Opening fails for the unknown driver, and the loop must still get a real channel from the
    // fallback, at the price of one log line.
    const auto loop = audio().playEffect("sound/loop.mp3", true);
    ASSERT_TRUE(audio().isOutputOpen());
    EXPECT_EQ(log.count("playing to SDL's dummy driver"), 1u);
    EXPECT_EQ(log.lines.size(), 1u);
    ASSERT_TRUE(audio().channelOf(loop));
    EXPECT_EQ(Mix_Playing(*audio().channelOf(loop)), 1);
}

TEST_F(AudioOutputTest, OutputOffOpensNothing)
{
    audio().playEffect("sound/click.mp3");
    ASSERT_TRUE(audio().isOutputOpen());
    audio().setOutputEnabled(false);
    EXPECT_FALSE(audio().isOutputOpen()) << "muting closes the device";
    // Played while the output is off: the engine still returns an id and tracks the loop, but
    // there is no mixer channel behind it.
    const auto id = audio().playEffect("sound/loop.mp3", true);
    audio().playBackgroundMusic("sound/music.mp3", true);
    EXPECT_FALSE(audio().isOutputOpen());
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(audio().isLoopRunning("sound/loop.mp3")) << "what plays is still kept";
    EXPECT_FALSE(audio().channelOf(id));
}

} // namespace
