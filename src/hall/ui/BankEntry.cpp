/*
 * Chooses between logging in to the bank at once and asking for the password. enter sends a
 * non-empty rememberedPassword straight to the lobby session, and otherwise puts the login dialog
 * on the running scene.
 */
#include "hall/ui/BankEntry.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/common/HallLog.h"
#include "hall/config/ConfigIds.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/ConfigMgr.h"
#include "host/HostEnums.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/PlazaSession.h"
#include "host/WaitingLayer.h"

namespace hall {

std::string BankEntry::rememberedPassword()
{
    if (!host::hostExists())
        return {};
    const int id = static_cast<int>(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD);
    // A stored password counts only while the setting is on; otherwise the empty string makes
    // enter open the dialog.
    return host::theConfigMgr().GetBoolConfig(id) ? host::theMyself().GetBankPasswd() : std::string();
}

void BankEntry::enter()
{
    if (!host::hostExists())
        return;
    if (const std::string password = rememberedPassword(); !password.empty()) {
        host::WaitingLayer::show(true);
        host::thePlazaSession().SendLoginBank(password, host::UserDefine::BANK_VERIFY_TYPE_PWD);
        return;
    }
    auto login = nodeOf(requireHall<Screen>("ui.BankLoginLayer"));
    auto scene = engine::Director::instance().getRunningScene();
    // Without both a dialog and a scene, only a warning is logged.
    if (!login || !scene) {
        hallWarn("no bank login dialog to show");
        return;
    }
    scene->addChild(login);
}

} // namespace hall
