// The card table's state as the store keeps it, by seat view (1 the player, 2 the next chair, 3
// the partner, 4 the chair before). Only the store changes it: GameData holds it as a private base
// and views read it through the store's queries.
#pragma once

#include "cardgame/models/core/GameClientState.h"
#include "cardgame/views/GameEventPayloads.h"
#include "cardgame/views/models/TableSender.h"

#include "host/HostEnums.h"
#include "host/Myself.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class RoomInfo;
class RoomSession;
class RoomUser;
} // namespace host

namespace TrelMoor {

class GameClient;

// Four seats indexed 1 to 4 (seat views, or chair + 1 where a field says so). Another index is
// refused with std::out_of_range.
template <class T>
class Seats {
public:
    Seats() = default;
    explicit Seats(const T& value) { m_seats.fill(value); }

    T& operator[](size_t seat) { return m_seats.at(seat - 1); }
    const T& operator[](size_t seat) const { return m_seats.at(seat - 1); }
    static bool isSeat(size_t seat) { return seat >= 1 && seat <= 4; }
    void fill(const T& value) { m_seats.fill(value); }

    auto begin() { return m_seats.begin(); }
    auto end() { return m_seats.end(); }
    auto begin() const { return m_seats.begin(); }
    auto end() const { return m_seats.end(); }
    bool operator==(const Seats&) const = default;

private:
    std::array<T, 4> m_seats{};
};

struct GameDataState {
    using Cards = std::vector<uint8_t>;
    using UserPtr = std::shared_ptr<host::RoomUser>;

    static constexpr uint16_t INVALID_VIEW = 65535;
    static constexpr uint16_t INVALID_CHAIR = 65535;
    // Equip slots of the player's items.
    static constexpr uint32_t SLOT_THEME = 23001;
    static constexpr uint32_t SLOT_HEAD_FRAME = 23002;
    static constexpr uint32_t SLOT_CARD_FRAME = 23003;

    enum class Source { RoomSession, GameFrame, GameClient, Hall };

    struct UserData {
        UserPtr gameUser;
        std::string nickName;
        std::string headTex;
        uint32_t frame = 0;
        uint32_t cardFrame = 0;
    };

    // The ids bound, by source.
    struct ScriptHandlers {
        std::vector<int> roomSession;
        std::vector<int> gameFrame;
        std::vector<int> gameClient;
        std::vector<int> hall;
        size_t size() const { return roomSession.size() + gameFrame.size() + gameClient.size() + hall.size(); }
        std::vector<int>& of(Source source);
        const std::vector<int>& of(Source source) const;
    };

    std::shared_ptr<GameClient> _client;
    TableSender _sender{_client};
    std::shared_ptr<host::RoomSession> _roomSession;
    std::shared_ptr<host::RoomInfo> _roomInfo;
    int64_t _roomMiniScore = 0;
    UserPtr _myself;
    host::ScoreType _scoreType = host::ScoreType::UNKNOWN;
    bool _isMatch = false;
    uint32_t _jipaiqi = 2003;
    uint32_t _chongfen = 2012;
    uint32_t _scoreZero = 7;
    bool _isDisConnected = false;
    ScriptHandlers _scriptHandlers;
    Seats<UserData> _userData;
    uint32_t _theme = 0;
    bool _isChaoDiMode = false;
    int _maxLevelUp = 0;
    bool _canUseJiPaiQi = false;
    bool _isUsedJiPaiQi = false;
    std::optional<uint32_t> _taxValue;
    bool _playWithShulffCard = true;
    int _maxRound = 0;
    int _mustFinishStepValue = 0;
    int _curRound = 0;
    int _boxRound = 0;
    std::vector<UserScore> _scoreList;
    uint16_t _ownerChairId = INVALID_CHAIR;
    uint16_t _ownerViewid = INVALID_VIEW;

    // Per deal (resetGameData).
    int64_t _baseScore = 0;
    int64_t _frozenMoney = 0;
    int64_t _gameTimes = 1;
    uint16_t _bankerViewId = INVALID_VIEW;
    uint16_t _callCardViewId = INVALID_VIEW;
    Cards _callCards;
    int64_t _winScore = 0;
    Cards _winCards;
    int64_t _punishScore = 0;
    int _bankerMainValue = 2;
    int _playerMainValue = 2;
    int _mainValue = 0;
    std::array<int, 2> _lastMainValue{2, 2}; // by team index (chair mod 2), index 0 = team 1
    std::optional<bool> _bankContinue;
    bool _isRandValue = false;
    Cards _hideCards;
    uint16_t _lastHideViewId = INVALID_VIEW;
    uint16_t _chaodiViewId = INVALID_VIEW;
    Seats<Cards> _handCards;
    Seats<bool> _isDelegate;
    std::vector<double> _delegateRate; // by chair
    uint16_t _turnOutViewId = INVALID_VIEW;
    uint16_t _turnWinViewId = INVALID_VIEW;
    uint16_t _oldTurnWinViewId = INVALID_VIEW;
    uint16_t _firstOutViewId = INVALID_VIEW;
    uint16_t _lastFirstOutViewId = INVALID_VIEW;
    Seats<Cards> _outCards;
    Seats<Cards> _lastOutCards;
    Seats<Cards> _userAllOutCards;
    Seats<bool> _isBankruptcy;
    Seats<bool> _isWinLimitedFlag;
    Seats<bool> _isThrowCardBaopei;
    Seats<bool> _isDelegateOutCardBaopei;
    Seats<int> _doubleTimesFlag;
    Seats<int> _doubleTimesGameTimes{1};
    Seats<int> _userLoseState; // by chair + 1
    std::optional<GameResult> _gameResult;
    int64_t _awardTicket = 0;
    int64_t _buyDoubleCardPrice = 0;
    uint32_t _buyDoubleCardID = 0;
    bool _bDoubleMoney = false;
    int _buyToolsState = 0;
    uint32_t _buyToolID = 0;
    bool _usedHelpCardState = false;
    std::vector<std::string> _actitiveCurentLayer;
    bool _startAniPlaying = false;
    bool _isGameEnding = false;
    bool _isGameEndUI = true;
    bool _isfirsttipTaifei = true;
    bool _isReMatchTbl = false;
    int _matchTblReason = -1;
    bool _bCustomChat = false;
    std::optional<bool> bSwapSit;
    std::vector<std::string> _chatMsg; // newest first
    std::string _chatEdit;
    // Void-suit notes the player keeps on views 2 to 4 (view 1 unused).
    Seats<std::array<bool, 5>> _signGapDate;
    host::Myself::ContactMap _friendList;
};

} // namespace TrelMoor
