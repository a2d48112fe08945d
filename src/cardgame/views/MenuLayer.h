// The table's menu and its row of quick buttons. It decides at the moment of each press whether
// and how the player may leave (by room kind, round and play state), opens the settings panel,
// switches automatic play on, opens the daily tasks, the chat, the last trick and the buried
// bottom, and in friend rooms shows the rules and starts or asks for the room's dismissal. The
// back key reaches it as E_EVENT_KEY_BACK and counts as its exit button.
#pragma once

#include "hall/common/WindowBase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Widget;
}

namespace host {
class MessageBoxLayer;
}

namespace TrelMoor {

class GameCache;
class GameData;
class Loader;
struct GameResult;

class MenuLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/MenuLayer.csb";
    static constexpr int kExitBoxTag = 10000;
    static constexpr int kDismissBoxTag = 10001;
    static constexpr int kBoxZ = 50;
    static constexpr float kQuickButtonGap = 10;
    static constexpr const char* kFixedRoundText = "固定局数准备阶段，需要打满特定局数才能退出哦";
    static constexpr const char* kFixedLevelText = "固定级数准备阶段，需要打过特定级数才能退出哦";
    static constexpr const char* kDismissRequest = "玩家%s申请解散包厢";

    // What a press of the exit button leads to.
    enum class ExitBox { None, Ok, OkCancel, Reminder };
    struct ExitChoice {
        ExitBox box = ExitBox::None;
        std::string text;
    };

    static std::shared_ptr<MenuLayer> create(Loader& loader);
    MenuLayer(Key key, Loader& loader);

    // The exit rules as they stand now (no box shown).
    ExitChoice exitChoice();
    // The exit button: one box at a time, tagged 10000, at z 50 on the running scene.
    void pressExit();
    // The dismissal button.
    void pressDismiss();
    // The request text with the nickname in place of the placeholder (never a format call).
    static std::string dismissRequestText(std::string_view nickName);

    bool menuOpen() const;
    engine::NodePtr widget(std::string_view name) const;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void bindButtons();
    void bindBusEvents();
    void stackFriendButtons();
    void packQuickButtons();

    void openMenu();
    void closeMenu();
    void clickSound();
    void logEvent(const char* name);
    void leave(int result);

    // Shown / hidden by the Part's rules.
    void showPlayButtons();
    void showFriendButtons();
    bool dismissShown();
    void hideAuditionChat();

    void onDataInitComplete();
    void onSceneHead();
    void onFrameInitComplete();
    void onGamePlay();
    void onGameStart();
    void onGameEnd(const GameResult& result);
    void onResultClose();
    void onMatchTableAgain(const std::optional<int64_t>& reason);

    void onSet();
    void onAuto();
    void onTask();
    void onChat();
    void onLastGroup();
    void onShowHide();
    void onRule();

    void showBox(const std::string& text, bool withCancel, int tag, std::function<void(int result)> onAnswer);

    GameData* store();
    GameCache* cache();
    std::string text(std::string_view key);
    uint16_t ownChair();

    Loader& _loader;
    engine::NodePtr _menu; // panel_set
    std::shared_ptr<engine::Widget> _down, _up, _exit, _set, _auto, _task, _rule, _diss, _chat, _lastGroup,
        _showHide, _touchLayer;
};

} // namespace TrelMoor
