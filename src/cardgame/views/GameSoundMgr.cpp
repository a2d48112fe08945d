/*
 * Builds sound file names from ranks and phrase numbers and turns a file name into its path;
 * nothing here plays a sound.
 */
#include "cardgame/views/GameSoundMgr.h"

#include "cardgame/Print.h"

namespace TrelMoor {

namespace {

// With prefix "1_" and last 15, n = 15 gives "1_15.mp3", while 0 or 16 gives an empty string.
std::string numbered(std::string_view prefix, int n, int last)
{
    if (n < 1 || n > last)
        return {};
    return std::string(prefix) + std::to_string(n) + ".mp3";
}

} // namespace

std::string GameSoundMgr::Voice::SINGLE(int rank) { return numbered("1_", rank, 15); }
std::string GameSoundMgr::Voice::DOUBLE(int rank) { return numbered("2_", rank, 15); }
std::string GameSoundMgr::Voice::CHAT(int phrase) { return numbered("chat_", phrase, 13); }

GameSoundMgr& GameSoundMgr::init()
{
    preLoadSnd();
    return *this;
}

void GameSoundMgr::preLoadSnd()
{
    print("GameSoundMgr: sounds are played from their files, nothing is preloaded");
}

std::string GameSoundMgr::getSoundPath(std::string_view fileName, std::optional<host::GenderType> gender) const
{
    std::string path(Base);
    // Music names are matched before the gender is looked at, so a gender passed with them has no
    // effect.
    if (fileName == Music::BGM1 || fileName == Music::BGM2)
        path += "music/";
    else if (!gender)
        path += "effect/";
    else if (*gender == host::GenderType::FEMALE)
        path += "voice/woman/";
    else
        path += "voice/man/";
    return path + std::string(fileName);
}

} // namespace TrelMoor
