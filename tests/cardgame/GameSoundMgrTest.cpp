/*
 * Checks that the sound names the screens use turn into resource paths, and that those paths lead
 * to real files. The first two tests compare strings and need no resources. The last gathers the
 * paths built by everyNamedSound, points the shared FileUtils at the resource folder, lets
 * AudioEngine resolve each path to a file and looks at that file's first bytes and size. The
 * search path has to be set before the first resolve and is reset at the end, because later tests
 * share the same FileUtils instance.
 */
#include "cardgame/views/GameSoundMgr.h"

#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "hall/mgrs/AudioMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace TrelMoor {
namespace {

constexpr auto Male = host::GenderType::MALE;
constexpr auto Female = host::GenderType::FEMALE;

TEST(GameSoundMgr, PathOfEverySoundKind)
{
    using S = GameSoundMgr;
    GameSoundMgr sounds;
    struct Case {
        std::string file;
        std::optional<host::GenderType> gender;
        const char* path;
    };
    // A gender picks the man or woman folder for voice lines, while BGM2 asked for with Female
    // still lands in the music folder. JIABEI and TRACTOR exist both as effect and as voice line,
    // so each appears twice and must give two different paths. UNKNOWN and the unlisted value 7
    // both fall back to the man folder.
    const Case cases[] = {
        {std::string(S::Music::BGM1), std::nullopt, "TrelMoor/sound/music/bgm1.mp3"},
        {std::string(S::Music::BGM2), Female, "TrelMoor/sound/music/bgm2.mp3"},
        {std::string(S::Effect::JIABEI), std::nullopt, "TrelMoor/sound/effect/jiabei.mp3"},
        {std::string(S::Voice::JIABEI), Female, "TrelMoor/sound/voice/woman/jiabei.mp3"},
        {std::string(S::Effect::TRACTOR), std::nullopt, "TrelMoor/sound/effect/tractor.mp3"},
        {std::string(S::Voice::TRACTOR), Male, "TrelMoor/sound/voice/man/tractor.mp3"},
        {S::Voice::SINGLE(14), Male, "TrelMoor/sound/voice/man/1_14.mp3"},
        {S::Voice::DOUBLE(15), Male, "TrelMoor/sound/voice/man/2_15.mp3"},
        {S::Voice::CHAT(13), Female, "TrelMoor/sound/voice/woman/chat_13.mp3"},
        {std::string(S::Voice::DANI[1]), host::GenderType::UNKNOWN, "TrelMoor/sound/voice/man/guanshang.mp3"},
        {std::string(S::Voice::GENPAI[0]), static_cast<host::GenderType>(7), "TrelMoor/sound/voice/man/genpai.mp3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sounds.getSoundPath(c.file, c.gender), c.path) << c.file;
}

TEST(GameSoundMgr, NumberedVoiceLinesStayInTheirRange)
{
    // The top numbers are 15 for SINGLE and DOUBLE and 13 for CHAT, the same bounds
    // everyNamedSound loops to; 0, 16 and 14 each lie one step outside.
    EXPECT_EQ(GameSoundMgr::Voice::SINGLE(1), "1_1.mp3");
    EXPECT_EQ(GameSoundMgr::Voice::SINGLE(0), "");
    EXPECT_EQ(GameSoundMgr::Voice::DOUBLE(16), "");
    EXPECT_EQ(GameSoundMgr::Voice::CHAT(14), "");
}

// Every sound the card game's catalogue and the hall's audio manager name, as the screens ask for it.
std::vector<std::string> everyNamedSound()
{
    using S = GameSoundMgr;
    using E = S::Effect;
    using V = S::Voice;
    GameSoundMgr sounds;
    std::vector<std::string> paths;
    for (auto music : {S::Music::BGM1, S::Music::BGM2})
        paths.push_back(sounds.getSoundPath(music));
    for (auto effect : {E::BAOXIANG1, E::BAOXIANG2, E::BEIPO80, E::PO80, E::HAODUOFEN, E::PO, E::CLICK, E::CLOCK,
                        E::DINGCARD, E::DISPATCH, E::GAMEEND, E::GAMEEND2, E::GAMESTART, E::JIABEI, E::JIANGBEI,
                        E::JINJI, E::TAOTAI, E::PK, E::LIANDUI, E::SANSHUN, E::SHUNZI, E::LOSE, E::WIN, E::OUTCARD,
                        E::READY, E::SCOREADD, E::SCORELES, E::SELECT, E::SELECTCARD, E::SHOOT, E::SUIJIZHU,
                        E::THROWAWARD, E::THROWERR, E::TRACTOR, E::WARN})
        paths.push_back(sounds.getSoundPath(effect));
    std::vector<std::string> voices;
    for (auto line : {V::BILE, V::GAIBI, V::BUCHAODI, V::CHAODI, V::BUJIABEI, V::JIABEI, V::CHAOJIJIABEI, V::DIAOZHU,
                      V::LIANGZHU, V::QIANGZHU, V::WUZHU, V::ZIBAO, V::THROWCARD, V::TRACTOR, V::DANI[0], V::DANI[1],
                      V::GENPAI[0], V::GENPAI[1]})
        voices.emplace_back(line);
    for (int rank = 1; rank <= 15; ++rank) {
        voices.push_back(V::SINGLE(rank));
        voices.push_back(V::DOUBLE(rank));
    }
    for (int phrase = 1; phrase <= 13; ++phrase)
        voices.push_back(V::CHAT(phrase));
    // Each voice line exists once per gender: 18 fixed lines, 30 rank lines and 13 chat lines make
    // 61, so this adds 122 paths.
    for (auto gender : {Male, Female})
        for (const auto& line : voices)
            paths.push_back(sounds.getSoundPath(line, gender));
    using H = hall::AudioMgr::Sound;
    // The hall's names go in as they are, without getSoundPath, so they must already be paths that
    // the engine can resolve.
    for (auto hallSound : {H::BGM, H::CLICK, H::LOTTERY, H::REWARDS})
        paths.emplace_back(hallSound);
    return paths;
}

// The placeholder script writes these; the engine plays each from the file it resolves to.
TEST(GameSoundMgr, EveryNamedSoundResolvesToASmallWavFile)
{
    auto& files = engine::FileUtils::instance();
    files.setSearchPaths({TM_RES_DIR});
    uintmax_t total = 0;
    for (const auto& path : everyNamedSound()) {
        const std::string file = engine::AudioEngine::resolve(path);
        // Stops the test here, since file_size below would throw on an empty path.
        ASSERT_FALSE(file.empty()) << path << " has no file";
        // Zero-filled so that a file that is unreadable or shorter than four bytes fails the
        // comparison instead of comparing leftover stack bytes.
        char magic[4] = {};
        std::ifstream(file, std::ios::binary).read(magic, 4);
        // The requested names end in .mp3 but the content must be WAV, which starts with RIFF.
        EXPECT_EQ(std::string(magic, 4), "RIFF") << file;
        total += std::filesystem::file_size(file);
    }
    // The limit is 2097152 bytes; a file reached by two paths counts twice in the total.
    EXPECT_LT(total, 2u * 1024 * 1024) << "all sounds together stay small";
    files.reset();
}

} // namespace
} // namespace TrelMoor
