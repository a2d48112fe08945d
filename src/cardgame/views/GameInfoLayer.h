// The table's info bar: both sides' levels with the banker side enlarged, the points the attackers
// have taken with their point cards, the base score, a badge of the room kind or tournament stage,
// the players the server is gathering for a table, and at a lobby private table a box with the
// table number and the deal count. It publishes its points label's position for the score fly-in
// and asks the animation layer for the threshold animations whenever its total changes.
#pragma once

#include "cardgame/config/EquipConfig.h"
#include "cardgame/views/GameEventPayloads.h"

#include "engine/nodes/Layer.h"
#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class ImageView;
}

namespace TrelMoor {

class CardView;
class GameCache;
class GameData;
class GameManager;
class Loader;
struct TrelMoorTable;
namespace ConstDef {
class Data;
}

class GameInfoLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.GameInfoLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/GameInfoLayer.csb";
    static constexpr const char* kSheet = "TrelMoor/plist/info.plist";
    static constexpr const char* kBackground = "TrelMoor/images/info/infobg_tm.png";
    static constexpr int TAG_LIGHT = 0;
    static constexpr int TAG_NORMAL = 1;
    static constexpr float kBankerScale = 1.3f;
    static constexpr float kScoreCardsWidth = 290;
    static constexpr int64_t kTenseTuneAt = 80;
    static constexpr uint16_t kNone = 65535;

    // The banker side as a view: the banker's view; when the bank does not continue and the last
    // deal's winner is known, 1 for the player's parity and 2 otherwise; while still unknown, the
    // trump caller's view.
    static uint16_t bankerSide(uint16_t bankerView, std::optional<bool> bankContinue, uint16_t lastWinChair,
                               uint16_t myChair, uint16_t callerView);

    struct BadgeRoom {
        bool match = false;
        bool privateClient = false;
        int mustFinishStepValue = 0;
        bool chaoDi = false;
        bool shuffles = true;
        bool randomLevel = false;
        bool k510 = false;
        int64_t baseScore = 0;
    };
    // The badge's sprite frame, the first rule that holds; "" for none. A private table in client
    // mode keeps its badge (nullopt).
    static std::optional<std::string> badgeFrame(const BadgeRoom& room);
    // The stage shown on a tournament badge: stage index + 1, 255 (none known) counting as -1.
    static int stageNumber(int stageIndex);
    // The points as the bar shows them: a negative total gets "/" before its signed number.
    static std::string pointsText(int64_t total);
    // The bar's text colour: white without an entry for the equipped theme.
    static Rgb themeColour(const EquipConfig& equipment, uint32_t theme, bool siblingEdition);

    static std::shared_ptr<GameInfoLayer> create(Loader& loader);
    GameInfoLayer(Key, Loader& loader);

    int64_t shownTotal() const { return _data; }
    const std::shared_ptr<CardView>& scoreCards() const { return _scoreCards; }

protected:
    void onCreate() override;

private:
    void findWidgets();
    void bindEvents();

    void reset();
    void updateLevels();
    void setScore(std::optional<int64_t> total, bool fromAnimation = false);
    void onScoreChange(const BusPayload::Points& change);
    void clearScore();
    void showBaseScore(bool on);
    void chooseBadge();
    void placeBadge(float x);
    void updateBoxVisibility();
    void fillBox();
    void applyThemeColour();
    void onFrameInit();
    void onGameStart();

    bool lobbyPrivateTable() const;
    bool privateClient() const;
    std::string text(const char* key) const;

    Loader& _loader;
    std::shared_ptr<GameData> _store;
    std::shared_ptr<GameCache> _cache;
    std::shared_ptr<GameManager> _manager;
    std::shared_ptr<ConstDef::Data> _shared;
    std::shared_ptr<TrelMoorTable> _table;

    std::array<engine::NodePtr, 2> _ownLevel{}, _otherLevel{}, _ownMark{}, _otherMark{};
    engine::NodePtr _score;
    std::shared_ptr<CardView> _scoreCards;
    engine::NodePtr _baseNode, _baseScore, _difen;
    float _difenX = 0, _baseScoreX = 0;
    std::shared_ptr<engine::ImageView> _badge;
    engine::NodePtr _stage, _lianda;
    engine::NodePtr _matchCount;
    engine::NodePtr _box, _roomId, _curRound, _maxRound;
    bool _curRoundFilled = false;
    // The total the points label shows.
    int64_t _data = 0;
};

} // namespace TrelMoor
