// The menu's panels: the settings panel and the game's own settings file, the exit reminder, the
// friend-room invitation list and the broadcast ticker holder.
#include "GameSceneFixture.h"
#include "TablePicture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/InviteFriendLayer.h"
#include "cardgame/views/ReminderLayer.h"
#include "cardgame/views/TrumpNode.h"
#include "cardgame/views/plaza/GameTrumpetLayer.h"
#include "hall/config/ServiceString.h"
#include "cardgame/views/utils/FileUtil.h"

#include "engine/ui/TextAtlas.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/AudioMgr.h"
#include "support/DummyAudioOutput.h"
#include "support/GameDataProbe.h"
#include "host/ConfigMgr.h"
#include "host/ContactUser.h"
#include "host/HostObjects.h"
#include "host/fake/FakePlazaController.h"

#include <nlohmann/json.hpp>

#include <SDL_mixer.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace TrelMoor::testing {
namespace {

namespace Tags = ConstDef::Tags;

// A file that cannot be opened gives an empty string, so a search in the text then fails its
// expectation instead of stopping the test.
std::string readFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// --- the game's own settings file ---

class FileUtilTest : public ::testing::Test {
protected:
    // Creating the folder here and removing it in TearDown makes each test of this fixture start
    // without a settings file.
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string path() const { return dir.string() + "/trelmoorCfg.ini"; }
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tm_fileutil_" + std::to_string(::getpid()));
};

TEST_F(FileUtilTest, EverySetSavesAtOnceAndOtherKeysStay)
{
    // The folder is passed with its trailing slash; path() names the file that is expected to
    // appear in it.
    FileUtil file(dir.string() + "/");
    EXPECT_EQ(file.getIntValue(FileUtil::MusicVolume, 100), 100) << "no file: the default";
    EXPECT_TRUE(file.setIntValue(FileUtil::PlayGameCount, 3));
    EXPECT_TRUE(file.setIntValue(FileUtil::MusicVolume, 42));
    // The value itself holds an equals sign, so reading it back whole means splitting the line at
    // the first one only.
    EXPECT_TRUE(file.setStringValue("note", "x=y"));

    // A second object has to load from disk, so values held only in the memory of the first would
    // not pass here.
    FileUtil reread(dir.string() + "/");
    EXPECT_EQ(reread.getIntValue(FileUtil::PlayGameCount, 0), 3);
    EXPECT_EQ(reread.getIntValue(FileUtil::MusicVolume, 100), 42);
    EXPECT_EQ(reread.getStringValue("note", ""), "x=y");
    // The same object keeps both writers' keys: raising a counter keeps the volume.
    EXPECT_TRUE(file.setIntValue(FileUtil::GameTurnEnd, 1));
    // The first object wrote the counter after its earlier saves. Reading 42 again shows that a
    // save writes the whole set of keys, not just the one being changed.
    FileUtil third(dir.string() + "/");
    EXPECT_EQ(third.getIntValue(FileUtil::MusicVolume, 100), 42);
    EXPECT_EQ(third.getIntValue(FileUtil::GameTurnEnd, 0), 1);
}

TEST_F(FileUtilTest, ABadFileGivesDefaultsAndKeepsWhatItCouldNotRead)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before
    // FileUtil loads it. The text mixes a line without a separator, a word where a number belongs
    // and a section header without its closing bracket.
    std::ofstream(path()) << "garbage line without equals\nPlayGameCount=two\n[Trelmoor\ntouchGuide=1\n";
    FileUtil file(dir.string() + "/");
    EXPECT_EQ(file.getIntValue(FileUtil::PlayGameCount, 0), 0) << "not a number: the default";
    EXPECT_EQ(file.getIntValue(FileUtil::MusicVolume, 100), 100);
    // This set rewrites the file, which is the moment when lines the reader could not parse might
    // be dropped.
    EXPECT_TRUE(file.setIntValue(FileUtil::EffectVolume, 30));
    const std::string saved = readFile(path());
    EXPECT_NE(saved.find("garbage line without equals"), std::string::npos) << "nothing stored is lost";
    // Loading once more shows that the new value can be found even though the broken lines are
    // still around it.
    EXPECT_EQ(FileUtil(dir.string() + "/").getIntValue(FileUtil::EffectVolume, 100), 30);
}

TEST_F(FileUtilTest, AnUnwritableFolderKeepsTheValueInMemory)
{
    // Folders cannot be created under /proc even by root, so saving fails whatever rights the test
    // runs with.
    FileUtil file("/proc/no-such-folder/");
    // The return value reports the write to disk, not the change itself: the getter answers 1 from
    // memory although nothing was saved.
    EXPECT_FALSE(file.setIntValue(FileUtil::TouchGuide, 1));
    EXPECT_EQ(file.getIntValue(FileUtil::TouchGuide, 0), 1);
}

// --- panels on the table scene ---

class TablePanelsTest : public GameSceneFixture {
protected:
    // The name is appended without a separator, so the user folder must already end with one.
    std::string userFile(std::string_view name) const { return host::theConfigMgr().GetCurrentUserDir() + std::string(name); }
    // Needs enter() first, as the panel hangs under the menu layer of the running scene. Every
    // call creates a new panel, which takes its slider positions from the settings as they are at
    // that moment.
    std::shared_ptr<GameSetLayer> openSettings()
    {
        auto panel = GameSetLayer::create(loader);
        gameScene->getChildByTag(Tags::MENU_LAYER)->addChild(panel);
        return panel;
    }
    // Gives the world point at a fraction of the slider's width, at half its height. For a box
    // starting at x 100 and 200 wide, part 0.25 is x 150; part 0 is the left edge and part 1 the
    // right.
    static engine::Vec2 at(const engine::Widget& slider, float part)
    {
        const engine::Rect box = slider.getWorldBoundingBox();
        return {box.minX() + part * box.size.width, box.midY()};
    }
    // Reads the engine's own key store, where the hall's sound settings land, and not the game's
    // settings file. A fallback of -1 tells a key that was never written from a stored 0.
    static int storedInt(std::string_view key, int fallback)
    {
        return engine::UserDefault::instance().getIntegerForKey(key, fallback);
    }
};

TEST_F(TablePanelsTest, SettingsOpenAt100WithoutAFileOrAt0WhenTheHallSwitchedOff)
{
    enter();
    auto panel = openSettings();
    ASSERT_TRUE(panel->musicSlider() && panel->effectSlider() && panel->noDisturbBox());
    EXPECT_EQ(panel->musicSlider()->getPercent(), 100);
    EXPECT_EQ(panel->effectSlider()->getPercent(), 100);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 1.0f);
    EXPECT_FALSE(panel->noDisturbBox()->isSelected());
    panel->removeFromParent();

    // Only the effect volume is written here, so the music slider's 0 further down has to come
    // from the hall's switch and not from this file.
    FileUtil(host::theConfigMgr().GetCurrentUserDir()).setIntValue(FileUtil::EffectVolume, 60);
    // Leaving and entering again builds a new scene, so the next panel starts from the stored
    // values.
    leave();
    enter();
    hall::theAudioMgr().setBGMSwitch(false);
    panel = openSettings();
    EXPECT_EQ(panel->musicSlider()->getPercent(), 0);
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.0f);
    EXPECT_EQ(panel->effectSlider()->getPercent(), 60);
    // Just opening the panel with the switch off has stored the 0; without that write the fallback
    // -1 would come back.
    EXPECT_EQ(storedInt("sound-bg", -1), 0);

    // Moving the music above 0 switches the hall's music on again.
    events().touchBegan(at(*panel->musicSlider(), 0.5f));
    // Checked before the touch ends: pressing on the track is enough to set the level and turn the
    // switch, with no release needed.
    EXPECT_TRUE(hall::theAudioMgr().getBGMSwitch());
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getBackgroundMusicVolume(), 0.5f);
    events().touchEnded(at(*panel->musicSlider(), 0.5f));
}

TEST_F(TablePanelsTest, TheSettingsShowEachVolumeAndTheTick)
{
    enter();
    auto panel = openSettings();
    auto& slider = *panel->musicSlider();
    auto& box = *panel->noDisturbBox();
    // Draws the whole scene anew on each call, so the counts follow whatever was set on the
    // widgets just before.
    auto look = [&](const engine::Rect& area, float inset) {
        return countPixels(fullSizePicture(*director().getRunningScene()), area, inset);
    };
    // Along the track: green fill up to the level, dark track after it, the light knob at the level.
    const engine::Rect b = slider.getWorldBoundingBox();
    // A strip of 50 by 8 is 400 pixels, so more than 200 coloured ones means that over half of it
    // is filled.
    const engine::Rect start{b.minX() + 10, b.midY() - 4, 50, 8};
    // The strip runs from 80 to 20 pixels before the right edge. It stays clear of the 24-pixel
    // square checked for the knob, which at 100% reaches only 12 pixels to the left of that edge.
    const engine::Rect end{b.maxX() - 80, b.midY() - 4, 60, 8};
    for (int percent : {100, 25}) {
        SCOPED_TRACE(std::to_string(percent) + "%");
        slider.setPercent(percent);
        EXPECT_GT(look(start, 0).coloured, 200) << "filled from the left";
        // One line covers both levels: at 100 the right end must be filled, at 25 it must not be.
        EXPECT_EQ(look(end, 0).coloured > 200, percent == 100);
        // On a track 400 wide, 25% puts the knob 100 pixels from the left edge. The square around
        // it holds 576 pixels, of which more than 200 must be light.
        const float knobX = b.minX() + b.size.width * float(percent) / 100;
        EXPECT_GT(look({knobX - 12, b.midY() - 12, 24, 24}, 0).light, 200) << "the knob sits at the level";
    }
    const engine::Rect tickArea = box.getWorldBoundingBox();
    box.setSelected(false);
    EXPECT_EQ(look(tickArea, 2).coloured, 0) << "no tick";
    box.setSelected(true);
    EXPECT_GT(look(tickArea, 2).coloured, 100) << "a tick";
}

TEST_F(TablePanelsTest, DraggingAppliesReleasingSavesTheWholeNumber)
{
    enter();
    // Stored before the panel opens and through another object, so the panel's save on release
    // must carry along a key that it never sets itself.
    FileUtil(host::theConfigMgr().GetCurrentUserDir()).setIntValue(FileUtil::PlayGameCount, 2);
    auto panel = openSettings();
    auto& slider = *panel->effectSlider();
    events().touchBegan(at(slider, 0.9f));
    events().touchMoved(at(slider, 0.3f));
    // The same drag is kept in two scales: a whole percentage of 30 in the key store and the
    // fraction 0.3 in the audio engine.
    EXPECT_EQ(storedInt("sound-ef", -1), 30) << "applied through the hall while dragging";
    EXPECT_FLOAT_EQ(engine::AudioEngine::instance().getEffectsVolume(), 0.3f);
    // A fresh object reads the disk, where the key is still absent, so the answer is the default
    // 100 and not the 30 already heard.
    EXPECT_EQ(FileUtil(host::theConfigMgr().GetCurrentUserDir()).getIntValue(FileUtil::EffectVolume, 100), 100)
        << "not saved before the release";
    events().touchMoved(at(slider, 0.0f));
    EXPECT_FALSE(hall::theAudioMgr().getEffectSwitch()) << "dragging to 0 switches the hall's effects off";
    // The drag goes back up from 0 before the release. Only this last level is saved, neither the
    // 30 nor the 0 passed on the way.
    events().touchMoved(at(slider, 0.25f));
    events().touchEnded(at(slider, 0.25f));
    FileUtil saved(host::theConfigMgr().GetCurrentUserDir());
    EXPECT_EQ(saved.getIntValue(FileUtil::EffectVolume, 100), 25);
    EXPECT_EQ(saved.getIntValue(FileUtil::PlayGameCount, 0), 2) << "the counters stay";
    EXPECT_EQ(saved.getIntValue(FileUtil::MusicVolume, 100), 100);
}

// The table music, the sliders and a button's click, read back from the mixer that plays them.
TEST_F(TablePanelsTest, TheSlidersReachTheMixer)
{
    // Declared ahead of enter(), because the table music is already playing when enter() returns
    // and needs an open output by then.
    testsupport::DummyAudioOutput output;
    enter();
    auto& audio = engine::AudioEngine::instance();
    ASSERT_EQ(music(), soundPath(GameSoundMgr::Music::BGM1));
    // Stops the test here if no output is open, since the mixer calls below would then say nothing
    // about the sliders.
    ASSERT_TRUE(audio.isOutputOpen());
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "the table music";
    auto panel = openSettings();
    for (auto [slider, part] : {std::pair{panel->musicSlider(), 0.5f}, std::pair{panel->effectSlider(), 0.25f}}) {
        events().touchBegan(at(*slider, part));
        events().touchEnded(at(*slider, part));
    }
    // A volume of -1 asks for the current level without changing it. The mixer's maximum is 128,
    // so half is 64 for the music and a quarter is 32 for the effects.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    // Channel -1 covers all effect channels and returns their average.
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 4);

    events().tap(panel->findDescendantByName("btnClose")->getWorldPosition());
    const auto& click = audio.callLog().back();
    ASSERT_EQ(click.path, soundPath(GameSoundMgr::Effect::CLICK));
    const auto channel = audio.channelOf(click.id);
    ASSERT_TRUE(channel) << "the click went to a mixer channel";
    // The mixer keeps a channel's chunk after it has played out, so this does not depend on the
    // short click still sounding.
    EXPECT_NE(Mix_GetChunk(*channel), nullptr);
}

TEST_F(TablePanelsTest, DoNotDisturbRemovesAndRecreatesTheTickerHolderAndIsSaved)
{
    enter();
    // Holding this pointer keeps the removed holder alive. Its address cannot be reused, so the
    // later comparison with the fresh one really tells two objects apart.
    auto first = gameScene->getChildByTag(Tags::TRUMP_NODE);
    ASSERT_TRUE(std::dynamic_pointer_cast<TrumpNode>(first));
    auto panel = openSettings();
    events().tap(panel->noDisturbBox()->getWorldPosition());
    EXPECT_TRUE(panel->noDisturbBox()->isSelected());
    EXPECT_FALSE(gameScene->getChildByTag(Tags::TRUMP_NODE));
    auto config = loader.require<TrelMoorTable>(ModuleName::TrelMoor)->ConfigMgr;
    EXPECT_TRUE(config->noDisturbTrump());
    // The tick is stored in the user's config.ini, apart from the file that holds the slider
    // volumes. Only the key is looked for here; its value is read through the config object.
    EXPECT_NE(readFile(userFile("config.ini")).find("NoDisturbTrump"), std::string::npos);

    events().tap(panel->noDisturbBox()->getWorldPosition());
    auto fresh = gameScene->getChildByTag(Tags::TRUMP_NODE);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, first);
    EXPECT_EQ(fresh->getLocalZOrder(), 0);
    const engine::Size window = director().getWinSize();
    // The recreated holder must come back centred and 50 below the top edge. In a window of 1280
    // by 720 that is (640, 670).
    EXPECT_EQ(fresh->getPosition(), engine::Vec2(window.width / 2, window.height - 50));
    EXPECT_FALSE(config->noDisturbTrump());
}

TEST_F(TablePanelsTest, SettingsCloseByButtonWithASoundOrByTheOutsideWithout)
{
    enter();
    auto panel = openSettings();
    // Cleared after opening, so that the log holds only what the tap on the button causes.
    engine::AudioEngine::instance().clearLog();
    events().tap(panel->findDescendantByName("btnClose")->getWorldPosition());
    EXPECT_FALSE(panel->getParent());
    ASSERT_FALSE(engine::AudioEngine::instance().callLog().empty());
    EXPECT_EQ(engine::AudioEngine::instance().callLog().back().path, soundPath(GameSoundMgr::Effect::CLICK));

    panel = openSettings();
    engine::AudioEngine::instance().clearLog();
    // A point near the corner lies outside the panel, which closes it without the click sound of
    // the button.
    events().tap({20, 20});
    EXPECT_FALSE(panel->getParent());
    EXPECT_TRUE(engine::AudioEngine::instance().callLog().empty());
}

// --- the reminder ---

class ReminderTest : public TablePanelsTest {
protected:
    // Each call adds one more layer to the scene and removes none, so a test calling it repeatedly
    // stacks them. The task is set only after the layer is attached.
    std::shared_ptr<ReminderLayer> reminder(const nlohmann::json& task)
    {
        auto layer = ReminderLayer::create(loader);
        gameScene->addChild(layer, 10);
        layer->setTask(task);
        return layer;
    }
    // The events are deliberately out of order: the entry with Index 1 stands second. A text
    // counting 5 - 2 = 3 proves that the entry is picked by its Index, as the first in the list
    // would give 9 - 0 = 9.
    static nlohmann::json task(nlohmann::json items, std::string logo = "images/Task3/diamond.png")
    {
        return {{"QuestId", 1001},
                {"Logo", logo},
                {"Package", {{"PackageItem", std::move(items)}}},
                {"Events", nlohmann::json::array({{{"Index", 2}, {"EventCount", 9}, {"CurrentCount", 0}},
                                                  {{"Index", 1}, {"EventCount", 5}, {"CurrentCount", 2}}})}};
    }
    // A copy without the label answers "?", which matches no expected amount and so fails the
    // comparison without a null access.
    static std::string atlasText(const engine::NodePtr& copy)
    {
        auto label = std::dynamic_pointer_cast<engine::TextAtlas>(copy->findDescendantByName("num_atlas"));
        return label ? label->getString() : "?";
    }
};

TEST_F(ReminderTest, RewardsLeaveOutZeroAndNonNumbersAndSpreadEvenly)
{
    enter();
    tasks().getTaskConfig(); // the recommended texts come from the task table
    // The amount is Param1, or Param2 when Param1 is 0, and a number written as text counts too.
    // The five items give 500, nothing, nothing, 3 and 2, so three rewards remain.
    auto layer = reminder(task(nlohmann::json::array({
        {{"PackageType", 0}, {"Param1", 500}, {"Param2", 0}},
        {{"PackageType", 11}, {"Param1", 0}},
        {{"PackageType", 4}, {"Param1", "abc"}},
        {{"PackageType", 10}, {"Param1", 0}, {"Param2", "3"}},
        {{"PackageType", 7}, {"Param1", 0}, {"Param2", 2}},
    })));
    auto copies = layer->rewards();
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(atlasText(copies[0]), ".500");
    EXPECT_EQ(atlasText(copies[1]), ".3");
    EXPECT_EQ(atlasText(copies[2]), ".2");
    const float width = copies[0]->getParent()->getContentSize().width;
    for (size_t i = 0; i < copies.size(); ++i) {
        // Three copies split the width into four equal gaps: on a row 400 wide they stand at 100,
        // 200 and 300.
        EXPECT_FLOAT_EQ(copies[i]->getPositionX(), float(i + 1) * width / 4);
        // The tag counts the kept rewards, not the items of the task: the fifth item becomes the
        // third copy with tag 2.
        EXPECT_EQ(copies[i]->getTag(), int(i));
        EXPECT_FLOAT_EQ(copies[i]->getContentSize().height, 110);
    }
    auto icon = std::dynamic_pointer_cast<engine::ImageView>(copies[2]->findDescendantByName("icon_img"));
    ASSERT_TRUE(icon);

    auto none = reminder(task(nlohmann::json::array()));
    EXPECT_TRUE(none->rewards().empty());
}

TEST_F(ReminderTest, TheTextTakesTheCountLeftAndTheLogoMustBeAResource)
{
    enter();
    // The task table is handed out as const, and the cast lets the test put its own texts into
    // that shared table. It must happen before the layers are built, as they look up their text
    // there.
    auto& config = const_cast<TaskConfig&>(tasks().getTaskConfig());
    config.Recommend = {{1001, "拖拉机手，再胜利%d局"}, {1002, "%s%d"}};
    auto layer = reminder(task(nlohmann::json::array()));
    EXPECT_EQ(layer->taskText(), "拖拉机手，再胜利3局");

    nlohmann::json other = task(nlohmann::json::array());
    other["QuestId"] = 77;
    EXPECT_EQ(reminder(other)->taskText(), "") << "no recommended entry";

    // Numbers of a stored task answer past every integer: stopped at the limits, never cast blindly.
    struct Case {
        // Held as JSON values so that one table can mix whole numbers, fractions and numbers
        // beyond 64 bits.
        nlohmann::json questId, eventCount, currentCount;
        std::string text;
    };
    // An id of 1e300 stops at a limit and matches no entry, while 1001.0 counts as 1001. INT64_MAX
    // - (-1) and INT64_MIN - 1 would overflow, so the count left stays at the limit; a count of
    // 1e300 becomes INT64_MAX before the subtraction.
    for (const Case& c : {Case{1e300, 5, 2, ""}, Case{-1e300, 5, 2, ""}, Case{1001.0, 5, 2, "拖拉机手，再胜利3局"},
                          Case{1001, INT64_MAX, -1, "拖拉机手，再胜利" + std::to_string(INT64_MAX) + "局"},
                          Case{1001, INT64_MIN, 1, "拖拉机手，再胜利" + std::to_string(INT64_MIN) + "局"},
                          Case{1001, 1e300, 0, "拖拉机手，再胜利" + std::to_string(INT64_MAX) + "局"}}) {
        nlohmann::json t = task(nlohmann::json::array());
        t["QuestId"] = c.questId;
        // Position 1 in the list is the entry with Index 1, the one the text is computed from.
        t["Events"][1]["EventCount"] = c.eventCount;
        t["Events"][1]["CurrentCount"] = c.currentCount;
        EXPECT_EQ(reminder(t)->taskText(), c.text) << t.dump();
    }

    EXPECT_EQ(ReminderLayer::logoOf(task({}, "images/Task3/diamond.png")), "images/Task3/diamond.png");
    // Covers absolute paths, paths climbing out of the resources, one that begins in images and
    // still climbs out, and a well-formed name with no file behind it.
    for (const char* bad : {"", "/etc/passwd", "../../secret.png", "images/../../x.png", "images/Task3/none.png"})
        EXPECT_EQ(ReminderLayer::logoOf(task({}, bad)), ReminderLayer::kDefaultLogo) << bad;
    EXPECT_EQ(ReminderLayer::logoOf(nlohmann::json::object()), ReminderLayer::kDefaultLogo);
}

TEST_F(ReminderTest, LeaveStandsUpInTheFreePhaseAndIsRefusedMidDeal)
{
    enter();
    auto layer = reminder(task(nlohmann::json::array()));
    // The phase is set straight on the client, so the refusal depends on nothing but the phase.
    client().SetGameScene(GameShare::GAME_SCENE_PLAY);
    events().tap(layer->findDescendantByName("left_btn")->getWorldPosition());
    ASSERT_TRUE(host::MessageBoxLayer::top());
    EXPECT_EQ(host::MessageBoxLayer::top()->getText(), configText(loader, "GAME_FIRBIDEN_QUIT"));
    // Adding both counts shows that neither way out was taken, standing up or exiting the game.
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp") + hostCalls("GameAppRuntime", "Exit"), 0u);
    // The box is answered first, so that the next tap goes to the reminder and not to a box on top
    // of it.
    host::MessageBoxLayer::top()->press(host::MSGBOX_RESULT_OK);

    client().SetGameScene(GameShare::GAME_SCENE_FREE);
    events().tap(layer->findDescendantByName("left_btn")->getWorldPosition());
    EXPECT_EQ(hostCalls("GameFrame", "SendSafeStandUp"), 1u) << "seated at a table";

    events().tap(layer->findDescendantByName("cancel_btn")->getWorldPosition());
    EXPECT_FALSE(layer->getParent());
}

// --- the invitation list ---

class InviteListTest : public TablePanelsTest {
protected:
    // The contact is marked online; the list test checks that contacts made this way do reach the
    // store's invite list.
    std::shared_ptr<host::ContactUser> contact(uint32_t id, std::string name)
    {
        auto c = std::make_shared<host::ContactUser>();
        c->id = id;
        c->nickname = std::move(name);
        c->onLine = true;
        return c;
    }
    // Replaces the store's friends directly and posts no event, so an open list keeps its rows
    // until EVENT_FRIEND_UPDATA is sent. Entries are keyed by id: of two contacts with the same id
    // the later one stays.
    void contacts(std::vector<std::shared_ptr<host::ContactUser>> list)
    {
        TrelMoor::GameDataProbe::state(store())._friendList.clear();
        for (auto& c : list)
            TrelMoor::GameDataProbe::state(store())._friendList[c->id] = c;
    }
    // Opens the list through the bus rather than by creating it, so the scene's own handling of
    // the event is part of the test. The result is null if no such layer appeared.
    std::shared_ptr<InviteFriendLayer> open()
    {
        postEvent(GameEvents::EVENT_CREATE_LAYER, {Tags::INVITE_FRIEND_LAYER, {}, 1, {0, 0}});
        return std::dynamic_pointer_cast<InviteFriendLayer>(gameScene->getChildByTag(Tags::INVITE_FRIEND_LAYER));
    }
    // The row counts from 0 and must exist, while the button's tag counts from 1: row 1 carries
    // tag 2.
    std::shared_ptr<engine::Widget> inviteButton(InviteFriendLayer& layer, size_t row)
    {
        return std::dynamic_pointer_cast<engine::Widget>(layer.list()->getItem(row)->findDescendantByName("btn_invite"));
    }
};

TEST_F(InviteListTest, EmptyListShowsThePictureOnly)
{
    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    contacts({});
    auto layer = open();
    ASSERT_TRUE(layer);
    EXPECT_FALSE(layer->list()->isVisible());
    EXPECT_TRUE(layer->emptyPicture()->isVisible());
}

TEST_F(InviteListTest, InviteLocksTheRowForThreeSecondsAndAnUpdateRebuilds)
{
    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    contacts({contact(11, "amy"), contact(12, "bob")});
    ASSERT_EQ(store().getInviteList().size(), 2u);
    auto layer = open();
    ASSERT_TRUE(layer);
    ASSERT_EQ(layer->list()->getItemCount(), 2u);
    EXPECT_TRUE(layer->list()->isVisible());
    EXPECT_FALSE(layer->emptyPicture()->isVisible());
    auto name = std::dynamic_pointer_cast<engine::Text>(layer->list()->getItem(1)->findDescendantByName("text_name"));
    EXPECT_EQ(name->getString(), "bob");
    auto button = inviteButton(*layer, 1);
    EXPECT_EQ(button->getTag(), 2);
    auto time = std::dynamic_pointer_cast<engine::Text>(button->findDescendantByName("text_time"));
    EXPECT_FALSE(time->isVisible());

    events().tap(button->getWorldPosition());
    auto sent = host().calls().last("PlazaSession", "SendInviteContactPlay");
    ASSERT_TRUE(sent);
    // The invitation names the contact by id, not by row or tag: bob is row 1 with tag 2, but 12
    // is sent. The room and the table follow.
    EXPECT_EQ(sent->args.i(0), 12);
    EXPECT_EQ(sent->args.i(1), int64_t(roomInfo->id));
    EXPECT_EQ(sent->args.i(2), int64_t(session->GetTable()->GetId()));
    EXPECT_EQ(sent->args.s(3), "");
    EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(time->isVisible());
    EXPECT_EQ(time->getString(), "3");
    events().tap(button->getWorldPosition());
    EXPECT_EQ(hostCalls("PlazaSession", "SendInviteContactPlay"), 1u) << "locked";
    director().advance(1.0);
    EXPECT_EQ(time->getString(), "2");
    // Together with the second before, this completes the three seconds, and the row unlocks at
    // that point.
    director().advance(2.0);
    EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(time->isVisible());
    // This tap sends a second invitation and starts a new countdown, so the row is locked again
    // when the update arrives below.
    events().tap(button->getWorldPosition());
    EXPECT_EQ(hostCalls("PlazaSession", "SendInviteContactPlay"), 2u);

    // An update during the countdown rebuilds every row, unlocked.
    contacts({contact(11, "amy"), contact(12, "bob"), contact(13, "cat")});
    postEvent(GameEvents::EVENT_FRIEND_UPDATA);
    // The rows are new objects now; button and time still point at widgets of the old second row,
    // so the buttons are fetched again.
    ASSERT_EQ(layer->list()->getItemCount(), 3u);
    for (size_t row = 0; row < 3; ++row)
        EXPECT_TRUE(inviteButton(*layer, row)->isEnabled());
}

TEST_F(InviteListTest, TheInviteListAndTheMaskShareTheirTag)
{
    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    auto mask = engine::Layer::create();
    // The mask sits under the tag that the list is about to use. Opening the list must take it off
    // the scene first, or a search by that tag could find the mask.
    gameScene->addChild(mask, 12, Tags::GAME_NOTOUCHLAYER);
    auto layer = open();
    ASSERT_TRUE(layer);
    EXPECT_FALSE(mask->getParent());
    events().tap({5, 5});
    EXPECT_FALSE(layer->getParent()) << "the outside area closes the list";
}

// --- the ticker holder ---

TEST_F(TablePanelsTest, TickerHolderShowsThePanelWhileAMessageScrolls)
{
    enter();
    auto holder = std::dynamic_pointer_cast<TrumpNode>(gameScene->getChildByTag(Tags::TRUMP_NODE));
    ASSERT_TRUE(holder);
    const float width = director().getWinSize().width;
    ASSERT_TRUE(holder->button() && holder->ticker());
    // Measured from the holder's centre, with the strip taking 0.6457 of the window. At a width of
    // 1280 the strip is about 826 wide, and the button stands at 21 - 363 = -342.
    EXPECT_FLOAT_EQ(holder->button()->getPositionX(), 21 - 0.4393f * 0.6457f * width);
    // Moved right of the top seat's head, which the centred strip would cover.
    EXPECT_EQ(holder->ticker()->getPosition(), engine::Vec2(-0.5f * 0.6457f * width + TrumpNode::kClearOfTopSeat, -24));
    EXPECT_EQ(holder->ticker()->getLocalZOrder(), -1);
    EXPECT_FALSE(holder->ticker()->isVisible());

    // The holder gives the ticker as a general node; the cast reaches the message handler, so a
    // message can be fed in without the hall.
    auto ticker = std::dynamic_pointer_cast<GameTrumpetLayer>(holder->ticker());
    ASSERT_TRUE(ticker);
    ticker->handlePlazaMessage(0, hall::ServiceString::GameDefine::MSG_FLAG_SHOW_SCROLLER, "大家好");
    EXPECT_TRUE(holder->ticker()->isVisible());
    EXPECT_FALSE(holder->button()->isVisible());
    // The payload false asks for hiding: the strip goes and the button takes its place, so one of
    // the two is on show at a time.
    postEvent(GameEvents::EVNET_SHOW_GAME_TRUMP_LAYER, {false});
    EXPECT_FALSE(holder->ticker()->isVisible());
    EXPECT_TRUE(holder->button()->isVisible());
    // The button brings the strip back by itself, with no new message arriving.
    events().tap(holder->button()->getWorldPosition());
    EXPECT_TRUE(holder->ticker()->isVisible());
    EXPECT_FALSE(holder->button()->isVisible());
}

} // namespace
} // namespace TrelMoor::testing
