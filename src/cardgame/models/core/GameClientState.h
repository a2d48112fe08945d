// The table client's protocol state, field by field. `GameClient` owns one and changes it only from
// the server's messages (and the bottom record of a bury request); views read it through the client.
#pragma once

#include "cardgame/models/core/GameLogicRecords.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace TrelMoor {

struct SlotToolInfo {
    uint32_t slotId = 0;
    uint32_t toolId = 0;
    uint32_t expiredTime = 0;
    uint16_t toolCount = 0;
};

struct UserScore {
    uint32_t userId = 0;
    uint32_t currentRound = 0;
    int32_t score = 0;
    int32_t compensationScore = 0;
    uint16_t bankChair = 0;
    std::string nickName;
};

// Chair ids of 0xFFFF mean that no seat is set. They must be checked against the table size before
// they index a PerChair array, which has no bounds check of its own.
struct GameClientState {
    using Cards = std::vector<uint8_t>;
    template <typename T>
    using PerChair = std::array<T, 4>;

    // Gate.
    bool _frameCompleted = false;

    // Timers and limits.
    uint8_t _readyTime = 30;
    uint8_t _fanZhuTime = 10;
    uint8_t _hideCardTime = 60;
    uint16_t _outCardTime = 30;
    uint16_t _chaoDiTime = 30;
    uint16_t _doubleTimesTime = 0;
    uint32_t _leftDoubleTime = 0;
    uint32_t _sceneTimerPassed = 0;
    int64_t _timeoutDelegateTimes = 0;
    int32_t _teamOutCardTimeLimit = 0;
    int32_t _teamTime0 = 0;
    int32_t _teamTime1 = 0;
    uint32_t _serverTime = 0;

    // Table settings.
    std::optional<uint8_t> packCount;
    uint32_t _baseScore = 0;
    uint32_t _gameOption = 0;
    // When set, _maxTurnLevelUp replaces 3 as the most levels the side against the banker can gain
    // in CalculateLevel.
    bool _chaoDiMode = false;
    uint8_t _maxTurnLevelUp = 0;
    bool _isTvLive = false;
    bool _is510K1 = false;
    bool _is510K2 = false;
    // Makes levels move 10, 13, 5 and back to 10, one step a hand, instead of by the number
    // gained.
    bool _is510KMode = false;
    uint32_t _taxOption = 0;
    uint32_t _taxValue = 0;
    bool _playWithShulffCard = false;
    uint16_t _maxRound = 0;
    int16_t _initStepValue = 0;
    int16_t _mustFinishStepValue = 0;
    bool _boxMode = false;
    uint32_t _payRule = 0;
    uint32_t _frozenMoney = 0;
    bool _playLevelContinueMode = false;
    bool _bankerContinue = false;
    uint16_t _lastWinChair = 0xFFFF;
    bool _showStartBtn = false;
    bool _signalEnabled = false;
    PerChair<SignalDataTag> _signalData{};

    // Hand state.
    uint16_t _bankerChairId = 0xFFFF;
    uint16_t _oldBankerChairId = 0xFFFF;
    // One level per side, indexed by chair % 2: chairs 0 and 2 share the first, chairs 1 and 3 the
    // second.
    std::array<uint8_t, 2> _mainCardValue{2, 2};
    bool _randStepValue = false;
    bool _randBanker = false;
    uint16_t _callCardChairId = 0xFFFF;
    // The standing call. Its size decides how many cards the next call is built with.
    Cards _callCards;
    uint16_t _curChaoDiChairId = 0xFFFF;
    uint16_t _lastHideChairId = 0xFFFF;
    // SendHideCards overwrites this before it knows whether the request can be sent.
    Cards _hideCards;
    Cards _oriHideCards;
    // Requests name cards by their index in these lists, so reordering a hand changes what a
    // position means.
    PerChair<Cards> _handCards{};
    PerChair<uint16_t> _handCardCount{};
    PerChair<Cards> _orignalHandCards{};
    PerChair<bool> _delegated{};
    uint32_t _gameTimes = 1;

    // Trick and points.
    uint16_t _firstOutChairId = 0xFFFF;
    uint16_t _lastFirstOutChairId = 0xFFFF;
    uint16_t _turnOutChairId = 0xFFFF;
    uint16_t _turnWinChairId = 0xFFFF;
    uint16_t _turnOldWinChairId = 0xFFFF;
    uint8_t _turnLogicColor = 0;
    // Read together with _turnWinCard, _linkFirst and the leader's cards when a play is compared
    // with the trick.
    uint8_t _turnCardType = 0;
    uint8_t _turnWinCard = 0;
    bool _linkFirst = false;
    PerChair<Cards> _outCards{};
    PerChair<Cards> _lastOutCards{};
    uint16_t _winScore = 0;
    Cards _winScoreCards;
    int16_t _punishScore = 0;

    // Doubling and wager.
    bool _playWithDoubleTimes = false;
    PerChair<uint16_t> _doubleTimesFlag{};
    PerChair<uint32_t> _doubleTimesGameTimes{1, 1, 1, 1};
    PerChair<bool> _maskDoubleTime{};
    int32_t _minDoubleMoney = 0;

    // Tools.
    std::vector<uint32_t> _toolIdVec;
    // By tool id for each chair; IsUseJipaiqi reads a missing id as off.
    PerChair<std::map<uint32_t, bool>> _toolStateMap{};
    // A missing id has no single meaning: IsCanUseTool takes it as usable, IsCanUseJipaiqiTool as
    // not usable.
    std::map<uint32_t, bool> _toolIsCanUseMap;
    PerChair<std::vector<SlotToolInfo>> _allUserToolSlotInfo{};
    // CalLeftCards adds to this only while the player's own tool is on, so plays made before that
    // are not in it.
    PerChair<Cards> _userAllOutCards{};

    // Results and compensation.
    std::vector<uint8_t> _awardTicket;
    // Indexed from 0 here, while GetUserLoseState takes 1 to 4.
    PerChair<uint16_t> _userLoseState{};
    // May hold several records for one user; the compensation total adds them all up.
    std::vector<UserScore> _totalUserScoreVec;
    PerChair<bool> _throwCardBaoPeiFlag{};
    PerChair<bool> _delegateOutCardBaoPeiFlag{};
    PerChair<bool> _winLimitedFlag{};
    PerChair<int32_t> _playRounds{};
    PerChair<int32_t> _delegateRounds{};
    PerChair<double> _delegateRate{};
};

} // namespace TrelMoor
