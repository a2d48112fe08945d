// Constants of the table's views: layer tags, resource paths, equipment kinds and the kinds of
// the multiplier history's entries.
#pragma once

#include <array>

namespace TrelMoor::ConstDef {

// Kinds of an entry of the multiplier history.
inline constexpr int CALLCARD_JIAOZHU = 1; // a trump call or over-call
// Kinds start at 1, so a zero-initialised kind matches neither of the two.
inline constexpr int CALLCARD_CHAODI = 2;  // a bottom re-grab call

// Equipment kinds that EquipConfig::hasLook switches on; a kind outside these three has no look
// there. The enum is unscoped with an int base, so its names convert to int without a cast, which
// the case labels of that switch rely on.
enum EquipType : int {
    // A kind is not an item id: kind 23001 with item 2101 finds a theme, while kind 23002 with
    // item 2101 finds nothing, since head frames have ids of their own.
    BackGround = 23001,
    HeadFrame = 23002,
    CardFrame = 23003,
};

// Node tags by which the table scene adds, finds and removes its layers.
namespace Tags {
// A layer that must be found on its own needs a number that no layer beside it uses, since the tag
// is what tells them apart in a lookup. From here to GAME_MORESCENELAYER the values rise by one,
// 1001 to 1036, without repeats.
inline constexpr int GAME_ENTER_LAYER = 1001;
inline constexpr int GAME_INFO_LAYER = 1002;
inline constexpr int GAME_CARDS_LAYER = 1003;
inline constexpr int GAME_PLAY_STATUS = 1004;
inline constexpr int UI_PANEL_READY = 1005;
inline constexpr int PLAYERS_LAYER = 1006;
inline constexpr int GAME_PLAY_ANIM = 1007;
inline constexpr int GAME_TIMES_INTRO = 1008;
inline constexpr int REWARD_LAYER = 1009;
inline constexpr int MENU_LAYER = 1010;
inline constexpr int GAME_TIP_3 = 1011;
inline constexpr int GAME_TIP_ONCE = 1012;
inline constexpr int CARD_HELPER = 1013;
inline constexpr int PROP_LAYER = 1014;
inline constexpr int MATCH_LAYER = 1015;
inline constexpr int TRUMP_NODE = 1016;
inline constexpr int BOTTOM_CARD_LAYER = 1017;
inline constexpr int END_CARD_UI = 1018;
inline constexpr int TABLE_PLAZA_MESSAGE_LAYER = 1019;
inline constexpr int USER_INFO_UI = 1020;
inline constexpr int LAST_TURN_LAYER = 1021;
inline constexpr int GAME_RESULT_LAYER = 1022;
inline constexpr int GAME_LOTTERY_LAYER = 1023;
// Differs from GAME_LOTTERY_LAYER, so a lookup by 1024 does not answer the node tagged 1023.
inline constexpr int GAME_LOTTERY_NODE = 1024;
inline constexpr int GAME_CHAT_LAYER = 1025;
inline constexpr int GAME_STATUS_TIP = 1026;
inline constexpr int LAYER_FRIENDRULE = 1027;
inline constexpr int LAYER_FRIENDRESULT = 1028;
inline constexpr int LAYER_FRIENDDISMISS = 1029;
inline constexpr int LAYER_FRIENDLIST = 1030;
inline constexpr int GAME_DOUBLETIMES_INFO = 1031;
inline constexpr int GAME_RESULT_SHARE = 1032;
inline constexpr int GAME_DEPOSITEGG_LAYER = 1033;
inline constexpr int GAME_MOREBENEFIT_LAYER = 1034;
inline constexpr int GAME_MOREBENEFIT_NODE = 1035;
inline constexpr int GAME_MORESCENELAYER = 1036;
// These two share a tag: a lookup by 1037 finds whichever of the two layers is present.
inline constexpr int GAME_NOTOUCHLAYER = 1037;
inline constexpr int INVITE_FRIEND_LAYER = 1037;
// Numbering goes on after the shared 1037; a new tag can take 1039, the first number above this
// list.
inline constexpr int GAME_MORE_GIFT_LAYER = 1038;
} // namespace Tags

// Layouts.
inline constexpr char TM_FILE_CLOCK_UI[] = "TrelMoor/ui/ClockUI.csb";
// Paths here are relative, starting at TrelMoor/ without a leading slash. As char arrays they
// convert to both const char* and std::string_view; sizeof counts the closing zero, so it is one
// more than the length of the text.
inline constexpr char TM_FILE_DOUBLE_UI[] = "TrelMoor/ui/DoubleUI.csb";
inline constexpr char TM_FILE_ENDCARDS_UI[] = "TrelMoor/ui/EndCardUI.csb";
inline constexpr char TM_FILE_ENTER_LAYER[] = "TrelMoor/ui/GameEnterLayer.csb";
inline constexpr char TM_FILE_GAMEINFO_LAYER[] = "TrelMoor/ui/GameInfoLayer.csb";
inline constexpr char TM_FILE_GAME_CARD_LAYER[] = "TrelMoor/ui/GameCardsLayer.csb";
inline constexpr char TM_FILE_GAME_TIP_LAYER[] = "TrelMoor/ui/GameTipLayer.csb";
inline constexpr char TM_FILE_JIAOZHU_UI[] = "TrelMoor/ui/JiaoZhuUI.csb";
inline constexpr char TM_FILE_MAIN_SCENE[] = "TrelMoor/ui/GameScene.csb";
inline constexpr char TM_FILE_PLAYERS_LAYER[] = "TrelMoor/ui/PlayersLayer.csb";
inline constexpr char TM_FILE_RESULT_LAYER[] = "TrelMoor/ui/GameResultLayer.csb";
inline constexpr char TM_FILE_SCORE_ANI[] = "TrelMoor/ui/WinScoreAni.csb";
inline constexpr char TM_FILE_SETSIGNAL_LAYER[] = "TrelMoor/ui/SetSignalLayer.csb";
// Leads to MenuLayer.csb: constant and file differ in name here, so search for both before
// renaming either.
inline constexpr char TM_FILE_SET_LAYER[] = "TrelMoor/ui/MenuLayer.csb";
inline constexpr char TM_FILE_THROWCARD_ANI[] = "TrelMoor/ui/ThrowCardAni.csb";
inline constexpr char TM_FILE_TIPMSG_UI[] = "TrelMoor/ui/TipMsgUI.csb";
inline constexpr char TM_FILE_UI_PANELREADY[] = "TrelMoor/ui/UI_PanelReady.csb";
inline constexpr char TM_FILE_USERINFO_UI[] = "TrelMoor/ui/UserInfoUI.csb";

// Animations and particles.
inline constexpr char TM_AVATAR_2201[] = "TrelMoor/animation/ani_head_frame/ani_head_spring.csb";
// Ids 2601 and 2201 have the same file, as do 2602 and 2202: the step of 400 between paired ids
// that EquipConfig uses too. EquipConfig builds its own paths under public/ui/frame, so a change
// here does not reach its table.
inline constexpr char TM_AVATAR_2601[] = "TrelMoor/animation/ani_head_frame/ani_head_spring.csb";
inline constexpr char TM_AVATAR_2202[] = "TrelMoor/animation/ani_head_frame/ani_head_dog.csb";
inline constexpr char TM_AVATAR_2602[] = "TrelMoor/animation/ani_head_frame/ani_head_dog.csb";
inline constexpr char TM_FILE_ANI_ADD_SCORE[] = "TrelMoor/animation/ani_add_sub/01jiafen.csb";
inline constexpr char TM_FILE_ANI_SUB_SCORE[] = "TrelMoor/animation/ani_add_sub/02jianfen.csb";
// The image and the .plist of one effect share a base name, here jiafen, but are separate
// constants, to be changed together if the effect moves.
inline constexpr char TM_FILE_PARTICLE_ADD_IMG[] = "TrelMoor/animation/ani_add_sub/jiafen/jiafen.png";
inline constexpr char TM_FILE_PARTICLE_ADD_PLIST[] = "TrelMoor/animation/ani_add_sub/jiafen/jiafen.plist";
// The files for losses lie in the jiafen folder too; only the file name, jianfen against jiafen,
// tells them from those for gains.
inline constexpr char TM_FILE_PARTICLE_SUB_IMG[] = "TrelMoor/animation/ani_add_sub/jiafen/jianfen.png";
inline constexpr char TM_FILE_PARTICLE_SUB_PLIST[] = "TrelMoor/animation/ani_add_sub/jiafen/jianfen.plist";
inline constexpr char TM_FILE_ANI_CRADFIRE[] = "TrelMoor/animation/ani_card_fire/Fire.csb";
inline constexpr char TM_FILE_ANI_OUTKINGCARD[] = "TrelMoor/animation/ani_card_fire/HuoYan.csb";
inline constexpr char TM_FILE_ANI_FANZHUAN1[] = "TrelMoor/animation/ani_show_card/fanpai-zuizhong.csb";
// The blank before "_0" is part of the file's name.
inline constexpr char TM_FILE_ANI_FANZHUAN2[] = "TrelMoor/animation/ani_show_card/guangxiao_zuizhong _0.csb";
// The spelling figer occurs in both the folder and the file name. A resource is found by its exact
// path, so changing it here without renaming the resource would lose the file.
inline constexpr char TM_FILE_ANI_GUIDE_LIGHT[] = "TrelMoor/animation/ani_guide_figer/ani_guide_figer.csb";
inline constexpr char TM_FILE_ANI_JIABEI[] = "TrelMoor/animation/ani_jiabei/ani_jiabei.csb";
inline constexpr char TM_FILE_ANI_LOTTERY[] = "TrelMoor/animation/ani_lottery/ani_lottery.csb";
inline constexpr char TM_FILE_ANI_MOREBENEFIT[] = "TrelMoor/animation/ani_morebenefit/ani_morebenefit.csb";
inline constexpr char TM_FILE_ANI_VS[] = "TrelMoor/animation/ani_match/01duiju.csb";
inline constexpr char TM_FILE_ANI_PROMOTION[] = "TrelMoor/animation/ani_match/02jinji.csb";
// File numbers in this folder go from 02 here to 04 in the next constant, so a path cannot be
// built by counting up.
inline constexpr char TM_FILE_ANI_OUT[] = "TrelMoor/animation/ani_match/04taotai.csb";
inline constexpr char TM_FILE_ANI_RANK[] = "TrelMoor/animation/ani_match/05jiangbei.csb";
inline constexpr char TM_FILE_BIPAI_ANI[] = "TrelMoor/animation/ani_bile/ani_bile.csb";
inline constexpr char TM_FILE_BIPAI_TEXT_ANI[] = "TrelMoor/animation/ani_bile/ani_bile_text.csb";
inline constexpr char TM_FILE_JIAOZHU_ANI[] = "TrelMoor/animation/ani_jiaozhu/jiaozhu_ani.csb";
inline constexpr char TM_FILE_FANZHU_ANI[] = "TrelMoor/animation/ani_jiaozhu/fanzhu_ani.csb";
inline constexpr char TM_FILE_JIAGU_ANI[] = "TrelMoor/animation/ani_jiaozhu/jiagu_ani.csb";
inline constexpr char TM_FILE_CHAODI_ANI[] = "TrelMoor/animation/ani_jiaozhu/chaodi_ani.csb";
inline constexpr char TM_FILE_PO_ANI[] = "TrelMoor/animation/ani_po/aniPo.csb";
inline constexpr char TM_FILE_PO2_ANI[] = "TrelMoor/animation/ani_po/aniPo2.csb";
inline constexpr char TM_FILE_POZHUANG_ANI_1[] = "TrelMoor/animation/ani_exceed/ani_exceed_1.csb";
inline constexpr char TM_FILE_POZHUANG_ANI_2[] = "TrelMoor/animation/ani_exceed/ani_exceed_2.csb";
inline constexpr char TM_FILE_LIANDUI_UI[] = "TrelMoor/animation/liandui/01liandui.csb";
// The folder sanshun holds a file of another name, 02feiji.csb, so this path cannot be derived
// from the folder as the one for shunzi below could be.
inline constexpr char TM_FILE_SANSHUN_UI[] = "TrelMoor/animation/sanshun/02feiji.csb";
inline constexpr char TM_FILE_SHUNZI_UI[] = "TrelMoor/animation/shunzi/shunzi.csb";
inline constexpr char TM_FILE_TRACTOR_TXT[] = "TrelMoor/animation/ani_tractor_text/ani_tractor_text.csb";
inline constexpr char TM_FILE_TRACTOR_UI[] = "TrelMoor/animation/ani_tractor_ui/ani_tractor_ui.csb";

// Card atlases.
inline constexpr char TM_FILE_CARD_LARGE[] = "TrelMoor/images/card_hand/card_hand.png";  // in the hand
inline constexpr char TM_FILE_CARD_NORMAL[] = "TrelMoor/images/card_desk/card_desk.png"; // on the table
// Same image as TM_FILE_CARD_MINI: replacing the file alters both, while editing one constant
// separates them.
inline constexpr char TM_FILE_CARD_SMALL[] = "TrelMoor/images/card/card-29603.png";
inline constexpr char TM_FILE_CARD_MINI[] = "TrelMoor/images/card/card-29603.png";

// Images.
inline constexpr char TM_IMG_FANZHU[] = "TrelMoor/images/fanzhu.png";
inline constexpr char TM_IMG_JIAGU[] = "TrelMoor/images/jiagu.png";
inline constexpr char TM_IMG_LIANGZHU[] = "TrelMoor/images/liangzhu.png";
// A different picture from TM_IMG_SCORE, which is common/fen.png; the types match, so the compiler
// will not notice if the two are exchanged.
inline constexpr char TM_IMG_SCORE_IMG[] = "TrelMoor/images/jiesuanshuzi_01.png";
inline constexpr char TM_IMG_OFFLINE[] = "TrelMoor/images/player/offline.png";
inline constexpr char TM_IMG_TRUSTEE[] = "TrelMoor/images/player/delegate.png";
inline constexpr char TM_IMG_WAN[] = "TrelMoor/images/player/jinbishuzi_wan.png";
inline constexpr char TM_IMG_YI[] = "TrelMoor/images/player/jinbishuzi_yi.png";
inline constexpr char TM_IMG_SCORE[] = "TrelMoor/images/common/fen.png";
inline constexpr char TM_IMG_TICKET[] = "TrelMoor/images/common/ticket.png";
inline constexpr char TM_IMG_WEALTH[] = "TrelMoor/images/common/jinbida.png";
// Medals for places 1, 2 and 3.
inline constexpr std::array<const char*, 3> TM_IMG_RANK = {
    "TrelMoor/images/match/1st.png",
    "TrelMoor/images/match/2nd.png",
    "TrelMoor/images/match/3th.png",
};

// The path leads to a .png image inside the plist folder, so it does not suit code that expects a
// .plist description.
inline constexpr char TM_PLIST_COUNT[] = "TrelMoor/plist/count.png";

} // namespace TrelMoor::ConstDef
