// The handlers of the app delegate, the plaza controller, the room controller and the game-app
// runtime: scenes, dialogs, toasts and sound.
#include "hall/controller/PlazaHandlers.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/AudioEngine.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/common/ToastService.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"

namespace hall {

namespace {

// Keeps the close dialog above other children of the scene; dialogs added through
// addToRunningScene otherwise get order 0.
constexpr int kCloseLayerZOrder = 10000;

// Gives null when the screen's node is missing or is not a scene, so callers must test the result
// before switching.
std::shared_ptr<engine::Scene> sceneOf(const std::shared_ptr<Screen>& screen)
{
    return std::dynamic_pointer_cast<engine::Scene>(nodeOf(screen));
}

// Does nothing when the node could not be made or no scene is running, so callers can pass a
// lookup result without testing it.
void addToRunningScene(const std::shared_ptr<engine::Node>& node, int zOrder = 0)
{
    auto scene = engine::Director::instance().getRunningScene();
    if (node && scene)
        scene->addChild(node, zOrder);
}

} // namespace

// --- app delegate ---

void PlazaHandlers::onAppWillClose()
{
    m_hub.removePlazaHandler();
    theTmClientLogic().stopPlazaSysMsgTimer();
}

void PlazaHandlers::onAppDidEnterBackground()
{
    if (theAudioMgr().isBGMStarted())
        theAudioMgr().stopBGM();
}

void PlazaHandlers::onAppWillEnterForeground()
{
    if (theAudioMgr().isBGMStarted())
        theAudioMgr().playBGM();
}

// --- plaza controller ---

void PlazaHandlers::onSwitchHallScene()
{
    // Only the stored value for the box hall selects that scene; any other value falls back to the
    // ordinary hall.
    const bool boxHall = theHallConfigMgr()._lastHallScene == static_cast<int64_t>(ConfigHallSceneType::GAME_BOX_HALL_SCENE);
    const char* name = boxHall ? "ui.GameBoxHallScene" : "ui.HallScene";
    // The switch happens only once the new scene exists. On failure the player stays on the
    // current scene and a warning is logged.
    if (auto scene = sceneOf(requireHall<Screen>(name)))
        engine::Director::instance().replaceScene(std::move(scene));
    else
        hallWarn(std::string("HallEventMgr: no scene ") + name + " to switch to");
}

void PlazaHandlers::onSwitchLoginScene()
{
    auto scene = sceneOf(theModuleRegistry().create<LoginSceneScreen>(std::string(UIBehave) + ".ui.LoginScene", true));
    if (!scene) {
        hallWarn("HallEventMgr: no login scene to switch to");
        return;
    }
    // The pointer is copied, not moved, because the dialog below is still added to this scene.
    // Adding it there directly, not through the running scene, means it does not matter whether
    // the director has already made the switch.
    engine::Director::instance().replaceScene(scene);
    if (host::thePlazaController().getLoginType() == host::GlobalDef::LOGIN_T_USER_NAME)
        if (auto dialog = nodeOf(requireHall<Screen>("ui.LoginLayer")))
            scene->addChild(dialog);
}

void PlazaHandlers::onAddCloseLayer() { addToRunningScene(nodeOf(requireHall<Screen>("ui.CloseLayer")), kCloseLayerZOrder); }

void PlazaHandlers::onShowToastLayer(const std::string& text, const host::HostValue& seconds)
{
    // Only a numeric value counts as a duration. Anything else gives 3, while an explicit 0 is
    // passed on as 0.
    const bool given = seconds.isInt() || seconds.isNumber();
    showToast(text, given ? seconds.toNumber() : 3);
}

// --- room controller ---

// A refused join (a wrong code, a full or ended table) reaches the player whichever way it was
// asked for (keypad, my tables, an app address, an invitation); listeners still get the event.
void PlazaHandlers::onEnterGameBoxError(const std::string& text, int flag)
{
    if (!text.empty())
        showToast(text);
    m_hub.sendUiHandler(HallEventType::EVENT_ENTER_GAMEBOX_ERROR, text, flag);
}

void PlazaHandlers::onAddRechargeMessageLayer()
{
    // The answer arrives later, so the callback captures a watch on m_owner and not this object
    // itself.
    host::MessageBoxLayer::show(std::string(ClientString::STRING_GOTO_RECHARGE), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [alive = m_owner.watch()](host::MessageBoxLayer& box) {
                                    // The watch is tested first; if the handlers are gone, or the
                                    // player chose anything but OK, no recharge dialog opens.
                                    if (!alive.alive() || box.getResult() != host::MSGBOX_RESULT_OK)
                                        return;
                                    if (auto dialog = requireHall<RechargeLayerScreen>("ui.RechargeLayer")) {
                                        dialog->showWithDiamond();
                                        addToRunningScene(nodeOf(dialog));
                                    }
                                });
}

void PlazaHandlers::onSysPropertyBind(const host::HostArgs& args)
{
    auto room = args.obj<host::RoomInfo>(0);
    if (auto dialog = requireHall<BindMobileScreen>("ui.BindMobileLayer")) {
        // The dialog is prepared with its room before it joins the scene.
        dialog->showWithSysProperty(room);
        addToRunningScene(nodeOf(dialog));
    }
}

// --- game-app runtime ---

void PlazaHandlers::onExitApp()
{
    // The game may have changed volumes and switches; the hall's own come back at full volume.
    auto& audio = theAudioMgr();
    audio.stopAllEffects();
    audio.preloadAudio();
    // The switch is read and written back unchanged, so the player's choice stands, and the volume
    // follows from it: on gives 100, off gives 0.
    const bool music = audio.getBGMSwitch();
    audio.setBGMSwitch(music);
    audio.setBGMVolume(music ? 100 : 0);
    // Effects are handled apart from music: with music off and effects on, the volumes end at 0
    // and 100.
    const bool effects = audio.getEffectSwitch();
    audio.setEffectSwitch(effects);
    audio.setEffectVolume(effects ? 100 : 0);
}

} // namespace hall
