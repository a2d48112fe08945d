/*
 * Brings the hall up and holds its long-lived objects for the rest of the program to reach. run()
 * sets the display globals, fills the singleton slots, redirects the log and then shows the login
 * scene. The slots sit in one private struct, and the accessor functions at the end reach them
 * through the newest start-up in a linked chain, throwing std::logic_error while a slot is still
 * empty. The order inside createSingletons() therefore matters: a step that goes through an
 * accessor needs that object made earlier. Destroying a start-up restores the earlier log sink and
 * takes the object out of the chain.
 */
#include "hall/init/HallStartup.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <stdexcept>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/UrlCommand.h"
#include "hall/controller/RoomController.h"
#include "hall/core/AppShare.h"
#include "hall/core/HallHostWiring.h"
#include "hall/core/TmApiClient.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/TmTable.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/common/OfferFiles.h"
#include "hall/mgrs/PayEventMgr.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"

namespace hall {

namespace {

// Head of a chain linked through m_previous, newest first; null while no start-up exists.
HallStartup* g_current = nullptr;

template <class T>
T& made(const std::unique_ptr<T>& slot, const char* name)
{
    // Turns a wrong start-up order into an exception that names the object, where dereferencing an
    // empty slot would be undefined behaviour.
    if (!slot)
        throw std::logic_error(std::string(name) + " used before the hall's start-up made it");
    return *slot;
}

std::string loginSceneName() { return std::string(UIBehave) + ".ui.LoginScene"; }

std::string exConfigName(bool sixtyFourBit)
{
    return sixtyFourBit ? "plugin.tmPluginHallExConfig.src.64bit.init" : "plugin.tmPluginHallExConfig.src.init";
}

} // namespace

// Each slot is filled at its place in the order; the hub and the store are passive objects held
// from the start because the web catalogue keeps them from its own creation on.
struct HallStartup::Singletons {
    // Members are destroyed in reverse order, so apiRequest goes before apiClient, hubObject and
    // storeObject, which it was constructed with. Keep those three declared above it.
    HallDataMgr storeObject;
    HallEventMgr hubObject;
    std::unique_ptr<GameClientLibUtil> util;
    std::unique_ptr<HallConfigMgr> config;
    std::unique_ptr<HallResourceReaders> readers;
    std::unique_ptr<AppShare> appShare;
    std::unique_ptr<TmClientLogic> clientLogic;
    std::unique_ptr<RoomController> roomController;
    std::unique_ptr<TmApiClient> apiClient;
    std::unique_ptr<TmApiRequest> apiRequest;
    std::unique_ptr<TmAppHelper> appHelper;
    std::unique_ptr<AudioMgr> audio;
    std::unique_ptr<PayEventMgr> pay;
    // These two stay null until steps 19 and 20, although their objects already exist; dataMgr()
    // and eventMgr() test the pointers, so early use still throws.
    HallDataMgr* store = nullptr;
    HallEventMgr* hub = nullptr;
};

// g_current is exchanged in the last initialiser, so an exception from an earlier one leaves the
// chain untouched. The new object is the live one at once, before its slots are filled.
HallStartup::HallStartup(ModuleRegistry modules)
    : m_modules(std::move(modules))
    , m_singletons(std::make_unique<Singletons>())
    , m_previous(std::exchange(g_current, this))
{
}

// The unlinking runs before the members are destroyed, so while the singletons go down the
// accessors already answer for another start-up, or throw when there is none.
HallStartup::~HallStartup()
{
    if (m_previousSink)
        engine::setLogSink(std::move(*m_previousSink));
    // The newest start-up is the live one; one that ends out of order leaves the others in place.
    if (g_current == this) {
        g_current = m_previous;
        return;
    }
    // With C, B and A newest first and B ending, the walk stops at C, whose link pointed to B, and
    // joins it to A.
    for (HallStartup* s = g_current; s; s = s->m_previous)
        if (s->m_previous == this) {
            s->m_previous = m_previous;
            break;
        }
}

HallStartup& HallStartup::current()
{
    if (!g_current)
        throw std::logic_error("the hall's globals were used before its start-up");
    return *g_current;
}

bool HallStartup::exists() { return g_current != nullptr; }

void HallStartup::run()
{
    setConfigurationGlobals();
    createSingletons();
    // Comes after createSingletons(), so warnings raised there still go to the earlier sink, and
    // before the scene, so the text of a trapped error passes through the new one.
    routeLogToDebugger();
    try {
        showFirstScene();
    } catch (const std::exception& e) {
        // The exception ends here: the host's trace hook turns its text into the line that is
        // logged, and run() returns normally. Exceptions not derived from std::exception are not
        // caught.
        const std::string answer = host::theProcessHooks().errorTrace(e.what());
        hallPrint("[INFO] %s", answer.c_str());
    }
}

void HallStartup::setConfigurationGlobals()
{
    auto& director = engine::Director::instance();
    director.setDisplayStats(false);
    director.setDesignResolutionSize({kDesignWidth, kDesignHeight}, engine::ResolutionPolicy::FixedHeight);
    director.setResolutionRule([](engine::Size frame) -> std::optional<engine::ResolutionPolicy> {
        // A 1024 by 768 frame has ratio 1.333 and takes FixedHeight; 1364 by 768 has about 1.776
        // and gets no explicit choice. The height test keeps a zero height out of the division.
        if (frame.height > 0 && frame.width / frame.height <= kFitHeightRatio)
            return engine::ResolutionPolicy::FixedHeight;
        return std::nullopt;
    });
}

void HallStartup::createSingletons()
{
    Singletons& s = *m_singletons;
    tm(); // made when missing, entries already there stay

    // 1, 2: the host's app delegate and lobby session, taken as the host has them.
    const bool hasHost = host::hostExists();
    // The results are discarded, since the calls matter for happening at this point in the order;
    // without a host they are skipped.
    if (hasHost) {
        (void)host::theAppDelegateBase();
        (void)host::thePlazaSession();
    }
    // 3
    s.util = std::make_unique<GameClientLibUtil>();
    // 4, 5: the XML and JSON readers are libraries, there is nothing to make.
    // 6: the configuration object's hall side.
    s.config = std::make_unique<HallConfigMgr>();
    s.readers = std::make_unique<HallResourceReaders>();
    // Follows both assignments above, so theHallConfigMgr() and theHallResourceReaders() already
    // resolve while it runs.
    connectConfigToHost();
    // 7-10: analytics ids, ClientString, HallConstants, ServiceString are compiled-in tables.
    // 11
    UrlCommand::install();
    // 12
    s.appShare = std::make_unique<AppShare>();
    // 13
    s.apiClient = std::make_unique<TmApiClient>();
    // 14: reads the API addresses now, and never again.
    s.apiRequest = std::make_unique<TmApiRequest>(*s.apiClient, s.hubObject, s.storeObject);
    connectApiToHost();
    // 15
    s.clientLogic = std::make_unique<TmClientLogic>();
    // 16
    s.appHelper = std::make_unique<TmAppHelper>();
    connectAppHelperToHost();
    // 17: the room controller's extensions, which the utility table's room change uses.
    s.roomController = std::make_unique<RoomController>();
    // Dereferences the table made in step 3, so it cannot move above that step.
    s.roomController->plugRoomChange(*s.util);
    // 18: the stored sound settings are read before any scene plays music.
    s.audio = std::make_unique<AudioMgr>();
    s.audio->init();
    // 19
    s.store = &s.storeObject;
    s.store->setDaemonFactory(&MatchRoomDaemon::create);
    // 20: the host event handlers are registered now, before any login.
    s.hub = &s.hubObject;
    // Registration needs a host, but the slot is filled either way, so eventMgr() also works
    // without one.
    if (hasHost)
        s.hub->registPlazaHandler();
    // 21
    s.pay = std::make_unique<PayEventMgr>();
    setOfferDialogs(*s.util);
    // 22-25: RechargeLayer, TaskLayer and ReceiveRewardsLayer are reached by name; ToastLayer's
    // show() is an operation of its class.
    for (const char* screen : {"ui.RechargeLayer", "ui.TaskLayer", "ui.ReceiveRewardsLayer"})
        if (!m_modules.has(std::string(UIBehave) + "." + screen))
            hallWarn(std::string("hall start-up: ") + screen + " is not compiled in");
    // 26: loaded last.
    const std::string exConfig = exConfigName(hasHost && host::thePlazaController().is64bit());
    // A missing screen above gives a warning, while a missing plugin module stops the start-up.
    // The exception leaves run() too, because this step lies outside its try block.
    if (!m_modules.require<HallPluginModule>(exConfig))
        throw std::runtime_error("hall start-up: " + exConfig + " could not be loaded");
}

// The offers the utility table shows are the registry's, looked up when they open.
void HallStartup::setOfferDialogs(GameClientLibUtil& util)
{
    // A string of its own, captured by value in both callbacks, since they can be called after
    // this function has returned.
    const std::string behave(UIBehave);
    util.setOfferDialogs({
        [behave](const nlohmann::json& offer, bool inGame) -> engine::NodePtr {
            // An empty result stays null through nodeOf(), and the utility table then adds nothing
            // to the scene.
            auto dialog = theModuleRegistry().create<PreferentialRechargeScreen>(behave + ".ui.PreferentialRechargeLayer",
                                                                                 std::optional(OfferFiles::preferential(offer)));
            if (dialog && inGame)
                dialog->setInGame(true);
            return nodeOf(dialog);
        },
        [behave](const std::string& tip) -> engine::NodePtr {
            auto dialog = theModuleRegistry().create<GameLimitRechargeScreen>(behave + ".ui.GameLimitRechargeLayer");
            if (dialog)
                dialog->setTipText(tip);
            return nodeOf(dialog);
        },
    });
}

void HallStartup::routeLogToDebugger()
{
    // setLogSink() hands back the old sink only when the new one is installed. The shared object
    // is therefore captured empty and filled right after the exchange.
    auto previous = std::make_shared<engine::LogSink>();
    auto sink = [previous](std::string_view line) {
        // The line goes to the host's debugger if there is a host and it takes the line, else to
        // the earlier sink, else to the console.
        if (host::hostExists() && host::theProcessHooks().debuggerOutput(std::string(line)))
            return;
        if (*previous) {
            (*previous)(line);
            return;
        }
        engine::writeConsoleLine(line);
    };
    *previous = engine::setLogSink(sink);
    // Kept for the destructor. The optional is engaged even when the earlier sink was empty, so
    // that state is restored as well.
    m_previousSink = *previous;
}

void HallStartup::showFirstScene()
{
    const std::string name = loginSceneName();
    // The result is null when no login screen was made or when it is not a Scene; the check below
    // turns both into one error, which run() traps and logs.
    auto scene = std::dynamic_pointer_cast<engine::Scene>(nodeOf(m_modules.create<LoginSceneScreen>(name, false)));
    if (!scene)
        throw std::runtime_error("hall start-up: the login scene " + name + " could not be made");
    engine::Director::instance().runWithScene(std::move(scene));
}

GameClientLibUtil& HallStartup::util() { return made(m_singletons->util, "theGameClientLibUtil"); }
HallConfigMgr& HallStartup::configMgr() { return made(m_singletons->config, "theConfigMgr"); }
HallResourceReaders& HallStartup::resourceReaders() { return made(m_singletons->readers, "the resource readers"); }
TmApiClient& HallStartup::apiClient() { return made(m_singletons->apiClient, "theTmApiClient"); }
TmApiRequest& HallStartup::apiRequest() { return made(m_singletons->apiRequest, "theTmApiRequest"); }
TmAppHelper& HallStartup::appHelper() { return made(m_singletons->appHelper, "theTmAppHelper"); }
AudioMgr& HallStartup::audioMgr() { return made(m_singletons->audio, "theAudioMgr"); }
AppShare& HallStartup::appShare() { return made(m_singletons->appShare, "AppShare"); }
TmClientLogic& HallStartup::clientLogic() { return made(m_singletons->clientLogic, "theTmClientLogic"); }
RoomController& HallStartup::roomController() { return made(m_singletons->roomController, "theRoomController"); }
PayEventMgr& HallStartup::payEventMgr() { return made(m_singletons->pay, "thePayEventMgr"); }

// The slot is a plain pointer, so made(), which takes a unique_ptr, cannot check it.
HallDataMgr& HallStartup::dataMgr()
{
    if (!m_singletons->store)
        throw std::logic_error("theHallDataMgr used before the hall's start-up made it");
    return *m_singletons->store;
}

HallEventMgr& HallStartup::eventMgr()
{
    if (!m_singletons->hub)
        throw std::logic_error("theHallEventMgr used before the hall's start-up made it");
    return *m_singletons->hub;
}

// The global accessors.
GameClientLibUtil& theGameClientLibUtil() { return HallStartup::current().util(); }
GameClientLibUtil& thePUtil() { return HallStartup::current().util(); }
HallConfigMgr& theHallConfigMgr() { return HallStartup::current().configMgr(); }
HallResourceReaders& theHallResourceReaders() { return HallStartup::current().resourceReaders(); }
TmApiClient& theTmApiClient() { return HallStartup::current().apiClient(); }
TmApiRequest& theTmApiRequest() { return HallStartup::current().apiRequest(); }
TmAppHelper& theTmAppHelper() { return HallStartup::current().appHelper(); }
AudioMgr& theAudioMgr() { return HallStartup::current().audioMgr(); }
AppShare& theAppShare() { return HallStartup::current().appShare(); }
TmClientLogic& theTmClientLogic() { return HallStartup::current().clientLogic(); }
RoomController& theRoomController() { return HallStartup::current().roomController(); }
HallDataMgr& theHallDataMgr() { return HallStartup::current().dataMgr(); }
HallEventMgr& theHallEventMgr() { return HallStartup::current().eventMgr(); }
PayEventMgr& thePayEventMgr() { return HallStartup::current().payEventMgr(); }
// Works as soon as a start-up object exists, because the registry comes in through the constructor
// and is not one of the slots.
ModuleRegistry& theModuleRegistry() { return HallStartup::current().modules(); }

// Needs no start-up, unlike the accessors above: the table is built on the first call and is
// shared by successive start-ups.
TmTable& tm()
{
    static TmTable table;
    return table;
}

} // namespace hall
