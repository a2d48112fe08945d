#include "engine/platform/AudioEngine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(AudioEngineTest, RecordsMusicLoopsAndVolumes)
{
    auto& audio = AudioEngine::instance();
    audio.reset();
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
    audio.reset();
}

} // namespace
