// The table's animation layer: the short animations of a deal and the sounds that go with them,
// each asked for with one EVENT_PLAY_ANI key (score and multiplier fly-ins, the po thresholds and
// the tense tune, trump calls, the voice line of every play with its tractor, throw and kill
// animations, the joker lead, the failed throw and the flames along a raised tractor), and the
// animations that frame a deal or a tournament: the versus screen and the level flip that open
// a deal (the dealing waits for them), promotion, elimination and the trophy panel.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Widget;
}

namespace TrelMoor {

class CardView;
class GameData;
class GameManager;
class Loader;
namespace ConstDef {
class Data;
}

class GamePlayAnim : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GamePlayAnim";
    static constexpr const char* kLayout = "TrelMoor/ui/GamePlayAnim.csb";
    // The tag of the promotion or elimination animation on the layer.
    static constexpr int kMatchResultTag = 1;
    // Seconds from the start of the joker animation to the hand-back.
    static constexpr double kKingCardSeconds = 1.3;
    // Seconds from a score request to the score change.
    static constexpr double kScoreSeconds = 2.8;

    static std::shared_ptr<GamePlayAnim> create(Loader& loader);
    GamePlayAnim(Key key, Loader& loader, std::shared_ptr<GameData> data, std::shared_ptr<GameManager> manager,
                 std::shared_ptr<ConstDef::Data> shared);

    // The card turned up for a level: the rank (the ace for 14 and above), the suit following it.
    static uint8_t levelCardByte(int level);
    // The hand atlas's frame of a card face.
    static std::string cardFaceFrame(uint8_t card);

    // --- state shown for tests ---
    int immediateAnimations() const { return _immediatelyAnim; }
    bool poWaiting() const { return _delayAnim._po; }
    bool zaipoWaiting() const { return _delayAnim._zaipo; }
    const std::vector<engine::NodePtr>& fireNodes() const { return _fireNodes; }
    const std::shared_ptr<CardView>& kingCards() const { return _CardsMini; }
    // The trophy panel while it is on the layer; null otherwise.
    engine::NodePtr trophy() const;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    struct DelayAnim {
        bool _po = false;
        bool _zaipo = false;
    };

    void onGameStart();
    void playVersus();
    void playLevelFlip();
    void onPlayAni(const BusPayload::PlayAni& p);

    void playAniAddSub(std::optional<int64_t> points);
    void playAniTimes();
    void playAniDoubleTimes(std::optional<int64_t> factor);
    void logicOfPoAndZaiPo(std::optional<int64_t> before, std::optional<int64_t> after);
    void playPo(int kind);
    void playDelayAni();
    void playAniCallCard(std::optional<int64_t> previousCaller);
    void logicOfOutCard(uint16_t view, int64_t cardType);
    void playAniWithKingCard(const BusPayload::AniKingCard& king);
    void playTractor();
    void playThrowCard(uint16_t view, int sizeClass);
    void playKill(int kind, uint16_t previousWinner);
    void playThrowCardErr(uint16_t view);
    void playCardFire(engine::Vec2 position, float width, float cardWidth);
    void removeCardFires();
    void playMatchResult(const BusPayload::AniMatchResult& result);
    void playMatchRank(const BusPayload::AniMatchRank& rank);
    void fillRewards(const engine::NodePtr& panel, const std::vector<std::vector<std::string>>& rewards);
    void onShareScreen();
    void shareTrophy();
    void leaveTable();
    std::string ownHead() const;

    // The voice of a play without its trump-lead override; null when it has none. A kill
    // starts its animation here.
    std::optional<std::string> playVoiceOf(uint16_t view, const std::vector<uint8_t>& cards, int64_t cardType);
    // An animation's layout (an empty node, logged, when it is missing).
    engine::NodePtr loadAnimation(std::string_view file);
    // Plays the file's timeline once on `node`; `atEvent` runs at its frame event `eventName`
    // (in the next frame, logged, when the file has no such event).
    void playOnce(const engine::NodePtr& node, std::string_view file, std::string eventName,
                  std::function<void()> atEvent);
    void playLooping(const engine::NodePtr& node, std::string_view file);
    uint8_t turnLogicColor() const;
    void startImmediate();
    void endImmediate();
    // A layout's timeline played once at `at`; removed after `seconds`, then `done`.
    engine::NodePtr playTimelineNode(std::string_view file, engine::Vec2 at, double seconds,
                                     std::function<void()> done = {});
    // Rise from the centre, wait, then move to `target`; `scaleBack` returns to scale 1 on the way.
    void flyIn(const engine::NodePtr& node, engine::Vec2 target, float scale, bool scaleBack,
               std::function<void()> arrived, bool removeAfter = false);
    engine::Vec2 trickPos(uint16_t view) const;
    engine::Vec2 centre() const;
    host::GenderType genderOfView(uint16_t view) const;
    void playEffect(std::string_view name) const;
    void playVoice(std::string_view name, host::GenderType gender) const;

    Loader& _loader;
    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameManager> _manager;
    std::shared_ptr<ConstDef::Data> _shared;
    engine::NodePtr _scoreAdd, _scoreSub, _chaodiTime, _doubleTime;

    int _immediatelyAnim = 0;
    DelayAnim _delayAnim;
    // Taken on entering the scene.
    std::optional<engine::Vec2> _timesPos;
    std::optional<engine::Vec2> _addSubPos;
    std::optional<std::array<engine::Vec2, 4>> _outCardPos;
    std::vector<engine::NodePtr> _fireNodes;
    std::shared_ptr<CardView> _CardsMini;
    // The trophy panel while it is shown, and its share and continue buttons.
    engine::WeakNode _trophy;
    std::shared_ptr<engine::Widget> btnShare, btnAgain;
    // Keys heard that name no routine, each logged once.
    std::set<std::string, std::less<>> _unknownKeys;
};

} // namespace TrelMoor
