// The passive strip over the card table: the suit led (or the trump mark) and the points lying on
// the table, the count notice when another seat leads more than four cards on the player's turn,
// whether the raised cards beat the trick, the waiting notice while others bury or re-grab, and
// once per table the fee notice. It hears the bus, reads the store, the client and the hand
// widget, and sends nothing.
#pragma once

#include "engine/base/Size.h"
#include "hall/common/WindowBase.h"

#include <memory>
#include <optional>
#include <string>

namespace TrelMoor {

class CardView;
class GameData;
class Loader;
namespace ConstDef {
class Data;
}

class GamePlayStatus : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GamePlayStatus.csb";
    static constexpr const char* kSuitImage = "TrelMoor/images/turncolor.png";
    static constexpr int kSuitSpriteTag = 123;
    static constexpr float kCompactWidth = 123;
    static constexpr float kCompactScoreX = 32;
    static constexpr float kCompactScoreMarkX = 73;

    static std::shared_ptr<GamePlayStatus> create(Loader& loader);
    GamePlayStatus(Key key, Loader& loader);

    // Points of one card lying on the table: 5 for a five, 10 for a ten or a king.
    static int pointsOf(uint8_t card);

    // The widget at a path of the layout ("img_turnlogiccolor/label_score"); null when missing.
    engine::NodePtr widget(std::string_view path) { return find(path); }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    struct TrickFacts {
        bool colour = false;
        bool points = false;
        bool aboveFour = false;
        int score = 0;
    };

    void bindEvents();
    void reset();
    void onFrameInit();
    void onGameStart();
    void onHideCards();
    void onChaoDiPlayer(uint16_t view);
    void onPlay();
    void onSelectionChanged(const std::vector<uint8_t>& raised);

    TrickFacts trickFacts() const;
    void showTrick();
    void showStrip(const TrickFacts& facts);
    void showSuit(int logicColour);
    void showAboveFour(bool on);
    void showWaiting(const std::string& text);
    void hideWaiting() { showWaiting({}); }
    void showFee();
    std::string text(std::string_view key) const;
    CardView* hand();

    Loader* _loader;
    std::shared_ptr<GameData> _data;
    std::shared_ptr<ConstDef::Data> _shared;
    engine::NodePtr _strip, _mainValue, _colour, _colourHolder, _splitLine, _scoreMark, _score;
    engine::NodePtr _aboveFour, _leadCount, _raisedCount;
    engine::NodePtr _compare, _waiting, _waitingText, _fee, _feeText, _cardStatus;
    engine::Size _stripSize;
    float _stripX = 0, _scoreX = 0, _scoreMarkX = 0;
    std::weak_ptr<engine::Node> _hand;
};

} // namespace TrelMoor
