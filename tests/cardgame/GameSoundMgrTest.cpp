#include "cardgame/views/GameSoundMgr.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(GameSoundMgr::Voice::SINGLE(1), "1_1.mp3");
    EXPECT_EQ(GameSoundMgr::Voice::SINGLE(0), "");
    EXPECT_EQ(GameSoundMgr::Voice::DOUBLE(16), "");
    EXPECT_EQ(GameSoundMgr::Voice::CHAT(14), "");
}

} // namespace
} // namespace TrelMoor
