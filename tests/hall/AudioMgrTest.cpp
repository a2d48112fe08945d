/*
 * Drives the audio manager and compares three places that can disagree: what UserDefault holds,
 * what the manager took into memory at init, and what the engine was told to do. Assertions on
 * playback read the engine's call log and current state, while assertions on settings use the
 * manager's getters or the stored keys. The fixture's start-up has already initialised the manager
 * when a test begins, so a second init() acts on values already in memory. To see stored values
 * take effect on playback, a test goes through restart(), which renews the store, the engine and
 * the manager in that order.
 */
#include "hall/mgrs/AudioMgr.h"

#include "HallUiFixture.h"
#include "engine/platform/AudioEngine.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

class AudioMgrTest : public testing::HallUiFixture {
protected:
    static engine::AudioEngine& audio() { return engine::AudioEngine::instance(); }
    // Counts logged engine calls of one kind. An empty path matches every path, so
    // calls("playEffect") totals all effects.
    static size_t calls(std::string_view op, std::string_view path = {})
    {
        return static_cast<size_t>(std::ranges::count_if(audio().callLog(), [&](const auto& c) {
            return c.op == op && (path.empty() || c.path == path);
        }));
    }
    // The app starts again: what was stored is read from disk by a fresh manager.
    static AudioMgr& restart()
    {
        // The store and the engine are reset before the manager is replaced, because init() reads
        // the one and drives the other. The engine's log is then free of calls from before the
        // restart.
        engine::UserDefault::instance().reset();
        audio().reset();
        theAudioMgr() = AudioMgr();
        theAudioMgr().init();
        return theAudioMgr();
    }
};

TEST_F(AudioMgrTest, FirstRunPlaysTheMusicAtHalfVolume)
{
    auto& mgr = theAudioMgr(); // initialised by the start-up
    EXPECT_TRUE(mgr.getBGMSwitch());
    EXPECT_TRUE(mgr.getEffectSwitch());
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 0.9f);
    EXPECT_EQ(calls("preloadMusic", "sound/bgm.mp3"), 1u);
    EXPECT_EQ(calls("preloadEffect"), 3u);

    EXPECT_FALSE(mgr.isBGMStarted());
    mgr.playBGM();
    EXPECT_EQ(audio().currentMusic(), "sound/bgm.mp3");
    // back() is the newest log entry, so these two checks must come straight after the playBGM()
    // they describe.
    EXPECT_TRUE(audio().callLog().back().loop);
    EXPECT_TRUE(audio().callLog().back().found) << "the placeholder sound ships";
    mgr.playBGM();
    EXPECT_EQ(calls("playMusic"), 1u) << "music already playing is not restarted";
    EXPECT_TRUE(mgr.isBGMStarted());
    mgr.stopBGM();
    EXPECT_TRUE(mgr.isBGMStarted()) << "the started flag is never cleared";
}

TEST_F(AudioMgrTest, GettersReadWhatIsStoredPlaybackFollowsMemory)
{
    auto& mgr = theAudioMgr(); // initialised by the start-up
    mgr.setBGMSwitch(false);
    EXPECT_FALSE(mgr.getBGMSwitch()) << "at once";
    // With the switch off the request neither reaches the engine nor sets the started flag.
    mgr.playBGM();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    EXPECT_FALSE(mgr.isBGMStarted()) << "started, but switched off";

    // Stored behind the manager's back: getters see it, playback keeps what init read.
    engine::UserDefault::instance().setBoolForKey("sound-ef-switch", false);
    EXPECT_FALSE(mgr.getEffectSwitch());
    // The getter already reports false from the store, but the switch in memory is still true and
    // init() does not reread it, so the click below is played.
    mgr.init();
    mgr.playClick();
    EXPECT_EQ(calls("playEffect", "sound/click.mp3"), 1u) << "a second init changes nothing already set";

    auto& after = restart();
    EXPECT_FALSE(after.getBGMSwitch()) << "survives a restart";
    after.playBGM();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioMgrTest, SwitchingMusicOffLeavesPlayingMusicAlone)
{
    auto& mgr = theAudioMgr(); // initialised by the start-up
    mgr.playBGM();
    mgr.setBGMSwitch(false);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

TEST_F(AudioMgrTest, VolumesAreStoredAndAppliedButTheInitVolumeStays)
{
    auto& mgr = theAudioMgr(); // initialised by the start-up
    mgr.setBGMVolume(30);
    // 150 is cut to 100 before it is stored and before it is scaled to the engine's 1.0, as 30
    // becomes 0.3.
    mgr.setEffectVolume(150);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("sound-bg"), 30);
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("sound-ef"), 100) << "kept within 0 to 100";
    mgr.init();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.5f) << "init applies the volume it read first";
    restart();
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 0.3f);
}

TEST_F(AudioMgrTest, EffectsFollowTheEffectSwitch)
{
    auto& mgr = theAudioMgr(); // initialised by the start-up
    mgr.setEffectSwitch(false);
    mgr.playClick();
    mgr.playEffect("sound/rewards.mp3");
    // playMusic() goes out as an effect, with an optional loop, so it obeys the effect switch and
    // not the music switch.
    mgr.playMusic("sound/lottery.mp3", true);
    EXPECT_EQ(calls("playEffect"), 0u);
    mgr.setEffectSwitch(true);
    mgr.playMusic("sound/rewards.mp3");
    EXPECT_EQ(calls("playEffect", "sound/rewards.mp3"), 1u);
    EXPECT_TRUE(audio().runningLoops().empty()) << "played once";
}

TEST_F(AudioMgrTest, LoopsAreKeptByPathAndAlwaysStoppable)
{
    auto& mgr = theAudioMgr(); // initialised by the start-up
    mgr.playMusic("sound/lottery.mp3", true);
    mgr.playMusic("sound/lottery.mp3", true);
    EXPECT_EQ(audio().runningLoops().size(), 1u) << "a new loop on the path replaces the old one";
    mgr.stopMusic("sound/lottery.mp3");
    EXPECT_TRUE(audio().runningLoops().empty());

    mgr.playMusic("sound/lottery.mp3", true);
    mgr.setEffectSwitch(false);
    // Stopping does not consult the switch; otherwise a running loop could not be ended once
    // effects were off.
    mgr.stopMusic("sound/lottery.mp3");
    EXPECT_TRUE(audio().runningLoops().empty()) << "a loop started before effects were switched off still stops";
    mgr.stopMusic("sound/none.mp3"); // nothing to stop
}

} // namespace
} // namespace hall
