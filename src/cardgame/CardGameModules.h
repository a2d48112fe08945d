// The catalogue of the card game's compiled-in modules, by the names views require them by.
#pragma once

#include "cardgame/Loader.h"

#include <vector>

namespace TrelMoor {

// Module names used across the card game.
namespace ModuleName {
// The loader matches these names as exact text. A misspelt literal compiles and then gives null
// with a printed message, so definitions and callers share these constants. Many bear the name of
// a class, so write them with ModuleName:: in front; importing the namespace beside the classes
// can make names such as Debug ambiguous.
inline constexpr const char* TrelMoor = "TrelMoor";
// CardGameEntry::main requires this one before it starts the app.
inline constexpr const char* Debug = "TrelMoor.views.Debug";
inline constexpr const char* GameLogic = "TrelMoor.models.core.GameLogic";
inline constexpr const char* GameCore = "TrelMoor.models.GameCore";
inline constexpr const char* GameConfigMgr = "TrelMoor.views.GameConfigMgr";
inline constexpr const char* GameSoundMgr = "TrelMoor.views.GameSoundMgr";
inline constexpr const char* RePlayGameLogic = "TrelMoor.models.core.RePlayGameLogic";
inline constexpr const char* RePlayGameClient = "TrelMoor.models.core.RePlayGameClient";
// Not the name of the first scene: that is GameApp::FirstSceneName, "GameManager.GameScene", a
// module of its own that asks this one.
inline constexpr const char* GameManager = "TrelMoor.views.GameManager";
inline constexpr const char* GameData = "TrelMoor.views.models.GameData";
inline constexpr const char* TaskManager = "TrelMoor.views.task.TaskManager";
// Both this and GameGuide are defined as SceneClass and must be required by that type.
inline constexpr const char* GameScene = "TrelMoor.views.GameScene";
inline constexpr const char* GameGuide = "TrelMoor.views.GameGuide";
inline constexpr const char* GameCache = "TrelMoor.views.models.GameCache";
inline constexpr const char* GameStatus = "TrelMoor.views.models.GameStatus";
inline constexpr const char* FileUtil = "TrelMoor.views.utils.FileUtil";
// Required as LayerClass, as are the other names here defined through defineLayer; GameShareMgr
// and ScreenShot below are plain objects.
inline constexpr const char* MenuLayer = "TrelMoor.views.MenuLayer";
inline constexpr const char* GameSetLayer = "TrelMoor.views.GameSetLayer";
inline constexpr const char* ReminderLayer = "TrelMoor.views.ReminderLayer";
inline constexpr const char* InviteFriendLayer = "TrelMoor.views.InviteFriendLayer";
inline constexpr const char* TrumpNode = "TrelMoor.views.TrumpNode";
inline constexpr const char* GameShareMgr = "TrelMoor.views.GameShareMgr";
inline constexpr const char* ScreenShot = "TrelMoor.views.ScreenShot";
inline constexpr const char* GameNoTouchLayer = "TrelMoor.views.GameNoTouchLayer";
inline constexpr const char* GameResultShare = "TrelMoor.views.GameResultShare";
// The positions and widgets the table layers share (ConstDef.Data).
inline constexpr const char* ConstDefData = "TrelMoor.conf.ConstDef.Data";
// From here to the end of the list every name stands for a LayerClass. Layers that carry their own
// kModuleName, such as MatchLayer, are defined without a constant in this namespace.
inline constexpr const char* GameCardsLayer = "TrelMoor.views.GameCardsLayer";
inline constexpr const char* LastTurnLayer = "TrelMoor.views.LastTurnLayer";
inline constexpr const char* BottomCardLayer = "TrelMoor.views.BottomCardLayer";
inline constexpr const char* GameTimesIntro = "TrelMoor.views.GameTimesIntro";
inline constexpr const char* EndCardUI = "TrelMoor.views.EndCardUI";
inline constexpr const char* GamePlayStatus = "TrelMoor.views.GamePlayStatus";
inline constexpr const char* GameTips3 = "TrelMoor.views.GameTips3";
inline constexpr const char* GameTipsOnce = "TrelMoor.views.GameTipsOnce";
inline constexpr const char* GameResultLayer = "TrelMoor.views.GameResultLayer";
} // namespace ModuleName

// Defines every built-in module on the loader; the modules stay known while the returned
// registrations live.
[[nodiscard]] std::vector<Loader::Registration> defineCardGameModules(Loader& loader);

} // namespace TrelMoor
