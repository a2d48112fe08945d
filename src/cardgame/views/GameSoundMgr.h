// The card game's sound catalogue: every sound's file name, and the path of its file.
#pragma once

#include "host/HostEnums.h"

#include <optional>
#include <string>
#include <string_view>

namespace TrelMoor {

class GameSoundMgr {
public:
    // Folder "music/".
    struct Music {
        static constexpr std::string_view BGM1 = "bgm1.mp3";  // the normal table music
        static constexpr std::string_view BGM2 = "bgm2.mp3";  // the tense music
    };

    // Folder "effect/".
    struct Effect {
        static constexpr std::string_view BAOXIANG1 = "baoxianghuangdong_1.mp3";
        static constexpr std::string_view BAOXIANG2 = "baoxianghuangdong_2.mp3";
        static constexpr std::string_view BEIPO80 = "bgmturn-beipo80.mp3";
        static constexpr std::string_view PO80 = "bgmturn-po80.mp3";
        static constexpr std::string_view HAODUOFEN = "bgmturn-haoduofen.mp3";
        static constexpr std::string_view PO = "po.mp3";
        static constexpr std::string_view CLICK = "click.mp3";
        static constexpr std::string_view CLOCK = "clock.mp3";
        static constexpr std::string_view DINGCARD = "dingpai.mp3";
        static constexpr std::string_view DISPATCH = "dispatchcard.mp3";
        static constexpr std::string_view GAMEEND = "game_end.mp3";
        static constexpr std::string_view GAMEEND2 = "game_end2.mp3";
        static constexpr std::string_view GAMESTART = "game_start.mp3";
        static constexpr std::string_view JIABEI = "jiabei.mp3";
        static constexpr std::string_view JIANGBEI = "trophy.mp3";
        static constexpr std::string_view JINJI = "promotion.mp3";
        static constexpr std::string_view TAOTAI = "elimination.mp3";
        static constexpr std::string_view PK = "vslightning.mp3";
        static constexpr std::string_view LIANDUI = "ship.mp3";
        static constexpr std::string_view SANSHUN = "plane.mp3";
        static constexpr std::string_view SHUNZI = "straight.mp3";
        static constexpr std::string_view LOSE = "game_lose.mp3";
        static constexpr std::string_view WIN = "game_win.mp3";
        static constexpr std::string_view OUTCARD = "out_card.mp3";
        static constexpr std::string_view READY = "ready_btn.mp3";
        static constexpr std::string_view SCOREADD = "scroe_add.mp3";
        static constexpr std::string_view SCORELES = "score_les.mp3";
        static constexpr std::string_view SELECT = "selec_card.mp3";
        static constexpr std::string_view SELECTCARD = "select_card.mp3";
        static constexpr std::string_view SHOOT = "shoot.mp3";
        static constexpr std::string_view SUIJIZHU = "suijizhu_fanpai.mp3";
        static constexpr std::string_view THROWAWARD = "throw_card_award.mp3";
        static constexpr std::string_view THROWERR = "throw_card_error.mp3";
        static constexpr std::string_view TRACTOR = "tractor.mp3";
        static constexpr std::string_view WARN = "game_warn.mp3";
    };

    // Folder "voice/man/" or "voice/woman/", by the gender of the player who acts.
    struct Voice {
        static constexpr std::string_view BILE = "bile.mp3";
        static constexpr std::string_view GAIBI = "gaibi.mp3";
        static constexpr std::string_view BUCHAODI = "buchaodi.mp3";
        static constexpr std::string_view CHAODI = "chaodi.mp3";
        static constexpr std::string_view BUJIABEI = "bujiabei.mp3";
        static constexpr std::string_view JIABEI = "jiabei.mp3";
        static constexpr std::string_view CHAOJIJIABEI = "chaojijiabei.mp3";
        static constexpr std::string_view DIAOZHU = "diaozhu.mp3";
        static constexpr std::string_view LIANGZHU = "liangzhu.mp3";
        static constexpr std::string_view QIANGZHU = "qiangzhu.mp3";
        static constexpr std::string_view WUZHU = "wuzhu.mp3";
        static constexpr std::string_view ZIBAO = "zibao.mp3";
        static constexpr std::string_view THROWCARD = "throw_card.mp3";
        static constexpr std::string_view TRACTOR = "tractor.mp3";
        static constexpr std::string_view DANI[2] = {"dani.mp3", "guanshang.mp3"};
        static constexpr std::string_view GENPAI[2] = {"genpai.mp3", "wogen.mp3"};

        // A single or a pair led, by rank nibble 1 (ace) to 13 (king), 14 small joker, 15 big
        // joker; quick chat phrase 1 to 13. Outside those ranges: "".
        static std::string SINGLE(int rank);
        static std::string DOUBLE(int rank);
        static std::string CHAT(int phrase);
    };

    static constexpr std::string_view Base = "TrelMoor/sound/";

    GameSoundMgr& init();
    void preLoadSnd();

    // Music by its file name; otherwise an effect without a gender, a voice line with one
    // (women's recording for the female gender, the men's for any other value).
    std::string getSoundPath(std::string_view fileName, std::optional<host::GenderType> gender = std::nullopt) const;
};

} // namespace TrelMoor
