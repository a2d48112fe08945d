/*
 * Takes a picture of the running scene and offers it for sharing. ScreenShot() puts up a mask and
 * schedules capture(); after the save, a second delay removes the mask and openPicker() shows the
 * share choice, whose callbacks end in showResult(). The delays run as actions on the running
 * scene, so stopping that scene's actions cancels whichever step is waiting. Mask and picker share
 * one tag, which keeps them from being up together.
 */
#include "cardgame/views/GameShareMgr.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameNoTouchLayer.h"
#include "cardgame/views/ScreenShot.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/config/ClientString.h"
#include "hall/core/AppShare.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/ui/ToastLayer.h"

namespace TrelMoor {

namespace {

constexpr int kMaskTag = ConstDef::Tags::GAME_NOTOUCHLAYER;

engine::ScenePtr runningScene() { return engine::Director::instance().getRunningScene(); }

// An unlisted code gives an empty view, which showResult() takes as nothing to show.
std::string_view resultText(int code)
{
    switch (code) {
    case hall::AppShare::kShareSuccess: return hall::ClientString::STRING_SHARE_SUCCEED;
    case hall::AppShare::kShareFail: return hall::ClientString::STRING_SHARE_FAIL;
    case hall::AppShare::kShareCancel: return hall::ClientString::STRING_SHARE_CANCEL;
    case hall::AppShare::kShareTimeOut: return hall::ClientString::STRING_SHARE_NETWORK_REEOR;
    default: return {};
    }
}

} // namespace

GameShareMgr::GameShareMgr(Loader& loader)
    : _loader(loader)
{
}

void GameShareMgr::ScreenShot(const std::string& fileName)
{
    auto scene = runningScene();
    if (!scene)
        return;
    // 1. A fresh mask; whatever held its tag (an earlier mask, a picker, the invite list) goes.
    while (auto old = scene->getChildByTag(kMaskTag)) {
        old->stopAllActions();
        scene->removeChild(old);
    }
    auto mask = GameNoTouchLayer::create();
    scene->addChild(mask, GameNoTouchLayer::kZOrder, kMaskTag);
    mask->fadeOut(kMaskFade);
    // 2. An earlier request still waiting, or a result toast still pending, is cancelled.
    scene->stopAllActions();
    // 3. The picture a moment later.
    scene->runAction(engine::Sequence::of(engine::DelayTime::create(kCaptureDelay),
                                          engine::CallFunc::create([&loader = _loader, fileName] {
                                              // The action holds the loader by reference and its
                                              // own copy of the name, but not the manager, so the
                                              // loader has to outlive the delay while the manager
                                              // need not.
                                              capture(loader, fileName);
                                          })));
}

void GameShareMgr::capture(Loader& loader, const std::string& fileName)
{
    // Qualified because inside this class the plain name ScreenShot finds the member function.
    auto shot = loader.require<TrelMoor::ScreenShot>(ModuleName::ScreenShot);
    if (!shot)
        return;
    shot->CaptureScreen(
        fileName,
        [](const std::string& phase) {
            if (phase == "begin")
                postEvent(GameEvents::E_EVENT_SHARE_RESULT);
            else if (phase == "end")
                postEvent(GameEvents::E_EVENT_SHARE_RESULT_END);
        },
        [](bool saved, const std::string& fullPath) {
            // Posted whether or not the save worked, and before the scene check, so a failed
            // picture is announced as well.
            postEvent(GameEvents::EVENT_SHARE_SCREEN);
            // Looked up again here and in the delayed step, since the running scene may have
            // changed since the request.
            auto scene = runningScene();
            if (!scene)
                return;
            if (!saved)
                print("GameShareMgr: the picture could not be saved; nothing to share");
            scene->runAction(engine::Sequence::of(engine::DelayTime::create(kMaskAfterSave),
                                                  engine::CallFunc::create([saved, fullPath] {
                                                      // The cast limits the removal to a mask; another
                                                      // layer that took the tag meanwhile stays. The mask
                                                      // has to go before openPicker(), which does nothing
                                                      // while the tag is taken. After a failed save the
                                                      // mask still goes, but no picker opens.
                                                      if (auto s = runningScene())
                                                          if (auto mask = std::dynamic_pointer_cast<GameNoTouchLayer>(
                                                                  s->getChildByTag(kMaskTag)))
                                                              mask->removeFromParent();
                                                      if (saved)
                                                          openPicker(fullPath);
                                                  })));
        });
}

void GameShareMgr::openPicker(const std::string& fullPath)
{
    auto scene = runningScene();
    // One thing under the tag at a time: an open picker or invite list keeps its place.
    if (!scene || scene->getChildByTag(kMaskTag))
        return;
    auto picker = hall::theModuleRegistry().create<hall::ShareSelectScreen>(kPicker);
    auto node = hall::nodeOf(picker);
    if (!node)
        return;
    // Refers to fullPath without copying it, so it has to be called before this function returns,
    // as both uses below are.
    auto info = [&fullPath](const char* platform) {
        return hall::AppShare::Record{
            {"title", hall::AppShare::kProductTitle},
            {"text", ""},
            {"imagePath", fullPath},
            {"type", "2"},
            {"platform", platform},
        };
    };
    picker->setWechatShareInfo(info("1"), [](int code, const std::string&) { showResult(code); });
    picker->setWCMomentsShareInfo(info("2"), [](int code, const std::string&) { showResult(code); });
    scene->addChild(node, kPickerZ, kMaskTag);
}

void GameShareMgr::showResult(int code)
{
    const std::string_view text = resultText(code);
    auto scene = runningScene();
    // Returning before the stop below means an unlisted code leaves the scene's waiting actions
    // alone.
    if (text.empty() || !scene)
        return;
    // The newest result wins: if a second one arrives within kToastDelay of the first, just the
    // second is shown.
    scene->stopAllActions();
    scene->runAction(engine::Sequence::of(engine::DelayTime::create(kToastDelay),
                                          engine::CallFunc::create([text] { hall::ToastLayer::show(text); })));
}

} // namespace TrelMoor
