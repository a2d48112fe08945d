// The scene one card table is played on. It builds the fixed stack of table layers, creates and
// binds the table-state store when it enters, sits the player down by the room's kind, builds and
// removes pop-up layers on request through its tag factory, plays the table music, turns the back
// key and the app's background and foreground into bus events, follows a kick from the table for
// too much or too little wealth, and takes over the hall's app-URL handling and toasts while it is
// on screen. Leaving undoes all of it.
//
// Every layer is made by module name through the loader ("TrelMoor.views.GameCardsLayer", a
// LayerClass); a row or tag whose module is not defined is left out with one log line, so the
// scene stands while the layers are still being built.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "engine/nodes/Scene.h"
#include "engine/nodes/Subscriptions.h"
#include "hall/ui/ToastLayer.h"

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace TrelMoor {

class GameData;
class GameManager;
class Loader;
struct SceneClass;

class GameScene : public engine::Scene {
public:
    static constexpr int kNoTag = -1;
    static constexpr int kPauseNoticeTag = 255;
    static constexpr int kPauseNoticeZ = 888;
    static constexpr int kMessageBoxZ = 25;
    static constexpr int kToastZ = 50;
    static constexpr int kStatusTipZ = 10;
    static constexpr float kReadyPanelY = 240;
    static constexpr float kTrumpNodeBelowTop = 50;
    static constexpr const char* kShareImage = "share/share_img.png";

    // One row of the stack built at creation, in building order.
    struct Row {
        std::string_view module;
        int z;
        int tag;
    };
    static const std::vector<Row>& layerRows();

    // What the factory makes for a tag; a tag without a module only removes.
    struct FactoryEntry {
        int tag;
        std::string_view module;
        // Made through the hall's module registry instead of the card game's loader.
        bool hallModule = false;
    };
    static const std::vector<FactoryEntry>& factoryTable();
    static std::optional<FactoryEntry> factoryEntry(int tag);

    static std::shared_ptr<GameScene> create(Loader& loader);
    static SceneClass sceneClass(Loader& loader);
    ~GameScene() override;

    // The factory: removes the child with the request's tag, then builds the tag's module with
    // the argument and adds it at the position and z-order under the tag. Null when nothing was
    // built (a tag without a module, a module not defined, or a module that made nothing).
    engine::NodePtr createLayer(const BusPayload::CreateLayer& request);
    void removeLayer(int tag);

    // The app-URL handler installed with the hall while the scene is on screen.
    void GameProcessAppUrl(const std::string& url);

    bool friendRulePageShown() const { return _friendRuleShown; }

protected:
    explicit GameScene(Loader& loader);
    void onEnter() override;
    void onExit() override;

private:
    void build();
    void buildLayerStack();
    void setAppHooks();
    void clearAppHooks();
    void bindBusEvents();
    // The row's or tag's module, made with the argument; null after one log line when the module
    // is not defined.
    engine::NodePtr makeModule(std::string_view module, const std::any& argument, bool hallModule = false);

    void sitDown();
    void applyHallVolumes();
    void playTune(bool tense);

    // --- bus reactions ---
    void onDataInitComplete();
    void onFrameInitComplete();
    void onUserReady(const BusPayload::View& ready);
    void onShowMsgBox(const BusPayload::Text& box);
    void onGameStart();
    void onGamePause();
    void onGameResume();
    void onResultClose();
    void onMatchEnded(const BusPayload::Reason& ended);
    void onCreateLayer(const BusPayload::CreateLayer& request);
    void onRemoveLayer(const BusPayload::LayerTag& request);
    void onShowExitMsg(const BusPayload::Text& exit);
    void onShowTip(const BusPayload::Text& tip);
    void onRecharge();

    void shareFromUrl(const std::map<std::string, std::string>& query);
    void leaveTable();

    GameData* store();
    GameManager* manager();

    Loader& _loader;
    // The hall events it hears while it runs; they end with it.
    engine::Subscriptions m_subscriptions{*this};
    std::shared_ptr<int> _hooksToken;
    bool _friendRuleShown = false;
    engine::WeakNode _matchLayer;
    std::optional<hall::ToastLayer::ShowOperation> _hallToast;
};

} // namespace TrelMoor
