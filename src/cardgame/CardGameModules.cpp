#include "cardgame/CardGameModules.h"

#include "cardgame/GameApp.h"
#include "cardgame/LayerClass.h"
#include "cardgame/SceneClass.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/RePlayGameClient.h"
#include "cardgame/models/core/RePlayGameLogic.h"
#include "cardgame/views/BottomCardLayer.h"
#include "cardgame/views/Debug.h"
#include "cardgame/views/GameCardsLayer.h"
#include "cardgame/views/EndCardUI.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameAchLayer.h"
#include "cardgame/views/GameCardsHelper.h"
#include "cardgame/views/GameChatLayer.h"
#include "cardgame/views/GameChatState.h"
#include "cardgame/views/GameDepositEggLayer.h"
#include "cardgame/views/GameDoubleInfo.h"
#include "cardgame/views/FriendAchLayer.h"
#include "cardgame/views/FriendDismissLayer.h"
#include "cardgame/views/FriendLayer.h"
#include "cardgame/views/FriendReadyLayer.h"
#include "cardgame/views/GameGuide.h"
#include "cardgame/views/GameEnterLayer.h"
#include "cardgame/views/GameInfoLayer.h"
#include "cardgame/views/GamePlayAnim.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameResultLayer.h"
#include "cardgame/views/GameNoTouchLayer.h"
#include "cardgame/views/GameResultShare.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/GameShareMgr.h"
#include "cardgame/views/InviteFriendLayer.h"
#include "cardgame/views/MatchLayer.h"
#include "cardgame/views/MenuLayer.h"
#include "cardgame/views/PlayersLayer.h"
#include "cardgame/views/ReadyPanelFactory.h"
#include "cardgame/views/UI_AuditionReady.h"
#include "cardgame/views/UI_CommonReady.h"
#include "cardgame/views/UI_CommonReadyOld.h"
#include "cardgame/views/UI_MatchReady.h"
#include "cardgame/views/UserInfoUI.h"
#include "cardgame/views/ReminderLayer.h"
#include "cardgame/views/ScreenShot.h"
#include "cardgame/views/TrumpNode.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/GameTimesIntro.h"
#include "cardgame/views/GamePlayStatus.h"
#include "cardgame/views/GameTips3.h"
#include "cardgame/views/GameTipsOnce.h"
#include "cardgame/views/LastTurnLayer.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/models/GameStatus.h"
#include "cardgame/views/guide/GuideFiger.h"
#include "cardgame/views/guide/GuideKit.h"
#include "cardgame/views/guide/GuideLabel.h"
#include "cardgame/views/guide/GuidePlayData.h"
#include "cardgame/views/plaza/GameTrumpetLayer.h"
#include "cardgame/views/plaza/TablePlazaMessageLayer.h"
#include "cardgame/views/prop/PropLayer.h"
#include "cardgame/views/prop/PropState.h"
#include "cardgame/views/standin/StandInModules.h"
#include "cardgame/views/task/GameTaskLayer.h"
#include "cardgame/views/task/TaskManager.h"
#include "cardgame/views/task/TaskMoreGiftLayer.h"
#include "cardgame/views/utils/FileUtil.h"

namespace TrelMoor {

// The loader must outlive the returned vector, since each registration calls back into it when
// destroyed. Growing the vector moves its registrations without undoing them: a moved-from one has
// no loader left and removes nothing.
std::vector<Loader::Registration> defineCardGameModules(Loader& loader)
{
    std::vector<Loader::Registration> modules;
    // First: a module defined later under the same name replaces its stand-in.
    defineStandIns(loader, modules);
    // GameApp::preloadRes requires this table and puts the configuration registry and the sound
    // catalogue into it, so it must be known before an app is built.
    modules.push_back(loader.define<TrelMoorTable>(ModuleName::TrelMoor));
    // The factory calls Debug::hostSettings when Debug is loaded, not here, so the settings are
    // asked for anew after a release.
    modules.push_back(loader.define<Debug>(ModuleName::Debug, [](Loader&) {
        return std::make_shared<Debug>(Debug::hostSettings());
    }));
    modules.push_back(loader.define<GameLogic>(ModuleName::GameLogic));
    modules.push_back(loader.define<GameCore>(ModuleName::GameCore));
    // The five configuration modules take their names from GameConfigMgr, not from ModuleName, so
    // a name changed there changes here too.
    modules.push_back(loader.define<EquipConfig>(std::string(GameConfigMgr::EquipConfigName)));
    modules.push_back(loader.define<PropConfig>(std::string(GameConfigMgr::PropConfigName)));
    modules.push_back(loader.define<StringConfig>(std::string(GameConfigMgr::StringConfigName)));
    modules.push_back(loader.define<TaskConfig>(std::string(GameConfigMgr::TaskConfigName)));
    modules.push_back(loader.define<UIConfig>(std::string(GameConfigMgr::UIConfigName)));
    modules.push_back(loader.define<GameConfigMgr>(ModuleName::GameConfigMgr));
    modules.push_back(loader.define<GameSoundMgr>(ModuleName::GameSoundMgr));
    modules.push_back(loader.define<RePlayGameLogic>(ModuleName::RePlayGameLogic));
    modules.push_back(loader.define<RePlayGameClient>(ModuleName::RePlayGameClient));
    modules.push_back(loader.define<GameManager>(ModuleName::GameManager));
    modules.push_back(loader.define<GameData>(ModuleName::GameData));
    modules.push_back(loader.define<TaskManager>(ModuleName::TaskManager));
    // defineLayer stores a LayerClass, not the layer. A caller requires the name as LayerClass and
    // calls create with the loader and an argument; requiring it as GameTaskLayer fails the type
    // check and gives null.
    modules.push_back(defineLayer<GameTaskLayer>(loader, GameTaskLayer::kModuleName));
    modules.push_back(defineLayer<TaskMoreGiftLayer>(loader, TaskMoreGiftLayer::kModuleName));
    modules.push_back(loader.define<GameCache>(ModuleName::GameCache));
    modules.push_back(loader.define<GameStatus>(ModuleName::GameStatus));
    modules.push_back(loader.define<FileUtil>(ModuleName::FileUtil));
    modules.push_back(defineLayer<MenuLayer>(loader, ModuleName::MenuLayer));
    modules.push_back(defineLayer<GameSetLayer>(loader, ModuleName::GameSetLayer));
    modules.push_back(defineLayer<ReminderLayer>(loader, ModuleName::ReminderLayer));
    modules.push_back(defineLayer<InviteFriendLayer>(loader, ModuleName::InviteFriendLayer));
    modules.push_back(defineLayer<TrumpNode>(loader, ModuleName::TrumpNode));
    // This and ScreenShot are plain modules among layers, so they are required by their own types,
    // not as LayerClass.
    modules.push_back(loader.define<GameShareMgr>(ModuleName::GameShareMgr));
    modules.push_back(loader.define<ScreenShot>(ModuleName::ScreenShot));
    modules.push_back(defineLayer<GameNoTouchLayer>(loader, ModuleName::GameNoTouchLayer));
    modules.push_back(defineLayer<GameResultShare>(loader, ModuleName::GameResultShare));
    modules.push_back(loader.define<ConstDef::Data>(ModuleName::ConstDefData));
    modules.push_back(defineLayer<GameCardsLayer>(loader, ModuleName::GameCardsLayer));
    modules.push_back(defineLayer<GamePlayAnim>(loader, GamePlayAnim::kModuleName));
    modules.push_back(defineLayer<GameDoubleInfo>(loader, GameDoubleInfo::kModuleName));
    modules.push_back(defineLayer<GameCardsHelper>(loader, GameCardsHelper::kModuleName));
    modules.push_back(defineLayer<GameAchLayer>(loader, GameAchLayer::kModuleName));
    // Defined as a plain module beside the layers, so the loader keeps this object until release
    // and it does not end with a layer's node.
    modules.push_back(loader.define<PropState>(PropState::kModuleName));
    modules.push_back(defineLayer<UserInfoUI>(loader, UserInfoUI::kModuleName));
    modules.push_back(defineLayer<PropLayer>(loader, PropLayer::kModuleName));
    modules.push_back(loader.define<GameChatState>(GameChatState::kModuleName));
    modules.push_back(defineLayer<GameChatLayer>(loader, GameChatLayer::kModuleName));
    modules.push_back(defineLayer<GameTrumpetLayer>(loader, GameTrumpetLayer::kModuleName));
    modules.push_back(defineLayer<TablePlazaMessageLayer>(loader, TablePlazaMessageLayer::kModuleName));
    modules.push_back(defineLayer<GameDepositEggLayer>(loader, GameDepositEggLayer::kModuleName));
    modules.push_back(defineLayer<MatchLayer>(loader, MatchLayer::kModuleName));
    modules.push_back(defineLayer<GameEnterLayer>(loader, GameEnterLayer::kModuleName));
    modules.push_back(defineLayer<GameInfoLayer>(loader, GameInfoLayer::kModuleName));
    modules.push_back(defineLayer<PlayersLayer>(loader, PlayersLayer::kModuleName));
    modules.push_back(defineLayer<ReadyPanelFactory>(loader, ReadyPanelFactory::kModuleName));
    modules.push_back(defineLayer<UI_CommonReady>(loader, UI_CommonReady::kModuleName));
    modules.push_back(defineLayer<UI_CommonReadyOld>(loader, UI_CommonReadyOld::kModuleName));
    modules.push_back(defineLayer<UI_AuditionReady>(loader, UI_AuditionReady::kModuleName));
    modules.push_back(defineLayer<UI_MatchReady>(loader, UI_MatchReady::kModuleName));
    modules.push_back(defineLayer<FriendReadyLayer>(loader, FriendReadyLayer::kModuleName));
    modules.push_back(defineLayer<FriendDismissLayer>(loader, FriendDismissLayer::kModuleName));
    modules.push_back(defineLayer<FriendAchLayer>(loader, FriendAchLayer::kModuleName));
    modules.push_back(defineLayer<FriendLayer>(loader, FriendLayer::kModuleName));
    // Stored as SceneClass, so it must be required by that type. The object the loader keeps is
    // the description with its create function, not a running scene.
    modules.push_back(loader.define<SceneClass>(ModuleName::GameScene, [](Loader& l) {
        return std::make_shared<SceneClass>(GameScene::sceneClass(l));
    }));
    // The first scene: GameManager chooses between the tutorial and the table at each start.
    modules.push_back(loader.define<SceneClass>(std::string(GameApp::FirstSceneName), [](Loader& l) {
        // Requiring this name runs only the outer function, which returns a SceneClass; the choice
        // waits until its create is called, so calling it again asks GameManager again. The
        // capture refers to the loader itself, not to the parameter l, and so stays valid after
        // the factory returns, as long as the loader lives.
        return std::make_shared<SceneClass>(SceneClass{[&l]() -> engine::ScenePtr {
            auto manager = l.require<GameManager>(ModuleName::GameManager);
            // A GameManager that cannot be loaded gives an empty SceneClass, whose create is
            // unset; the next line then returns null, and GameApp::showScene logs the error and
            // returns false.
            SceneClass chosen = manager ? manager->GameScene(l) : SceneClass{};
            return chosen.create ? chosen.create() : nullptr;
        }});
    }));
    // These table layers take their names from ModuleName, so a caller can require them as
    // LayerClass without including the header of the layer itself.
    modules.push_back(defineLayer<LastTurnLayer>(loader, ModuleName::LastTurnLayer));
    modules.push_back(defineLayer<BottomCardLayer>(loader, ModuleName::BottomCardLayer));
    modules.push_back(defineLayer<GameTimesIntro>(loader, ModuleName::GameTimesIntro));
    modules.push_back(defineLayer<EndCardUI>(loader, ModuleName::EndCardUI));
    modules.push_back(defineLayer<GameResultLayer>(loader, ModuleName::GameResultLayer));
    modules.push_back(defineLayer<GamePlayStatus>(loader, ModuleName::GamePlayStatus));
    modules.push_back(defineLayer<GameTips3>(loader, ModuleName::GameTips3));
    modules.push_back(defineLayer<GameTipsOnce>(loader, ModuleName::GameTipsOnce));
    // The tutorial's script and the two hint widgets the ordinary table shows too.
    modules.push_back(loader.define<GuidePlayData>(guide::kPlayDataModule));
    // Both hints are LayerClass modules like the table's layers, whereas the script above is a
    // plain object required as GuidePlayData.
    modules.push_back(defineLayer<GuideLabel>(loader, GuideLabel::kModule));
    modules.push_back(defineLayer<GuideFiger>(loader, GuideFiger::kModule));
    // The tutorial is a SceneClass too, so a caller can treat it and the table's scene alike.
    modules.push_back(loader.define<SceneClass>(ModuleName::GameGuide, [](Loader& l) {
        return std::make_shared<SceneClass>(GameGuide::sceneClass(l));
    }));
    // The caller must keep the vector. Destroying it removes these definitions, after which a
    // require of such a name prints a message and gives null, unless another definition of it
    // remains.
    return modules;
}

} // namespace TrelMoor
