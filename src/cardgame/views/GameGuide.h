// The tutorial scene: one scripted hand on the tutorial's table views against three bots. It
// puts one overlay at a time over the table (a tip box on a dark mask that swallows every touch,
// or a bubble and a pointer on a layer that lets touches through) and moves from step to step on
// taps and on the tutorial events the table posts. Played to the end it sets the hall's
// bNoviceBootFinish; quest 203 going past accepted sets bNoviceBootRewarded.
#pragma once

#include "hall/common/WindowBase.h"

#include "cardgame/SceneClass.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/base/Vec2.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
}

namespace host {
class RoomSession;
}

namespace TrelMoor {

class GameData;
class GuideGameCardsLayer;
class GuideGameInfoLayer;
class GuidePlayersLayer;
class GuideSetLayer;
class Loader;

class GameGuide : public hall::WindowBase<engine::Scene>, public GuideAniHost {
public:
    static constexpr int TAG_MASK_LAYER = 100001;
    static constexpr int kFingerTag = 111;
    static constexpr int kLabelTag = 112;
    static constexpr int kNoviceQuest = 203;
    static constexpr double kResultDelay = 2;
    static constexpr float kHintRise = 90;

    // Which overlay is up.
    enum class Overlay { None, Mask, Hint, Result };

    GameGuide(Key key, Loader& loader);
    static std::shared_ptr<GameGuide> create(Loader& loader);
    static SceneClass sceneClass(Loader& loader);

    std::shared_ptr<GuideGamePlayAnim> getAniLayer() const override { return _animLayer; }

    // The game's name for the tip boxes, from the app's version text.
    static std::string gameName(Loader& loader, const std::string& version);

    // --- what the player sees ---
    Overlay overlay() const;
    engine::NodePtr overlayNode() const { return getChildByTag(TAG_MASK_LAYER); }
    // The step last entered ("1", "2", "3_0", ... "16", "bottom", "result", "END").
    const std::string& step() const { return m_step; }
    const std::shared_ptr<GuideGameCardsLayer>& cardsLayer() const { return _cardsLayer; }
    const std::shared_ptr<GuidePlayersLayer>& playersLayer() const { return _playersLayer; }
    const std::shared_ptr<GuideGameInfoLayer>& infoLayer() const { return _infoLayer; }
    const std::shared_ptr<GuideSetLayer>& menuLayer() const { return _menuLayer; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void addUI();
    void resetAudio();
    void bindSteps();
    void enterStep(std::string name);

    // Overlays.
    void removeOverlay();
    engine::NodePtr showMask(std::function<void()> onTap);
    void showTip(const engine::NodePtr& mask, const std::string& key, float shift, bool withName = false);
    engine::NodePtr showHint(const std::string& tipKey, std::optional<engine::Vec2> target, int z = 0);

    // Steps.
    void Guide1();
    void Guide2();
    void onEventGuide2();
    void Guide3();
    void onEventGuide30();
    void Guide4();
    void onEventGuide4();
    void Guide5();
    void Guide6();
    void Guide7();
    void onSelect();
    void onEventGuide7();
    void Guide8();
    void Guide9();
    void Guide10();
    void Guide11();
    void onGuide11();
    void Guide12();
    void Guide13();
    void Guide14();
    void Guide15();
    void Guide16();
    void showHideCards();
    void showResult();
    void GuideEnd();
    void playHint(const std::string& tipKey);
    void onCompleteTask(const BusPayload::QuestProgress& progress);

    Loader& m_loader;
    std::shared_ptr<GameData> m_data;
    std::shared_ptr<GuidePlayData> m_script;
    std::shared_ptr<host::RoomSession> _roomSession;
    std::shared_ptr<GuideGameInfoLayer> _infoLayer;
    std::shared_ptr<GuidePlayersLayer> _playersLayer;
    std::shared_ptr<GuideGameCardsLayer> _cardsLayer;
    std::shared_ptr<GuideSetLayer> _menuLayer;
    std::shared_ptr<GuideGamePlayAnim> _animLayer;
    std::shared_ptr<int> m_foreground; // the return-to-foreground hook is ours while it lives
    std::string m_step;
    bool m_begun = false;
    bool m_ended = false;
};

} // namespace TrelMoor
