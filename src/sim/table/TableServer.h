// The simulated table server of one room session: four chairs (the session's player and three
// robots), the deal, trump calls and over-calls, the bottom, chao di and doubling where the table
// has them, plays judged by the rules engine, tricks, scores, levels and the next hand. It speaks
// the table protocol through the host's table link and runs on the driven clock.
#pragma once

#include "cardgame/models/core/GameClientState.h"
#include "cardgame/models/core/GameLogic.h"
#include "engine/base/Director.h"
#include "host/TableLink.h"
#include "sim/table/Deck.h"
#include "sim/table/PlayReferee.h"
#include "sim/table/PrivateSeries.h"
#include "sim/table/TableMessages.h"
#include "sim/table/TableSettings.h"
#include "sim/web/QuestWebRoutes.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace host {
class ByteArchive;
class RoomUser;
} // namespace host

namespace sim {

// What one chair's client should hold after the last message it was sent.
struct ChairView {
    int phase = 0;
    uint16_t banker = kNoChair;
    std::array<uint8_t, 2> levels{2, 2};
    uint8_t trumpColor = 0;
    int levelRank = -1; // -1: whatever the client had
    Cards hand;
    uint16_t caller = kNoChair;
    Cards callCards;
    uint16_t leader = kNoChair;
    uint16_t turn = kNoChair;
    std::array<Cards, 4> trick;
    uint16_t points = 0;
    Cards pointCards;
    int16_t penalty = 0;
};

struct TrickRecord {
    uint16_t leader = kNoChair;
    uint16_t winner = kNoChair;
    std::array<Cards, 4> plays;
    uint16_t points = 0; // taken by the side that is not the banker's
};

struct HandRecord {
    uint16_t banker = kNoChair;
    uint16_t points = 0;         // trick points of the side that is not the banker's
    int16_t penalty = 0;
    uint32_t bottomMultiplier = 0;
    int bottomPoints = 0;
    std::array<uint8_t, 2> levelsBefore{};
    std::array<uint8_t, 2> levelsAfter{};
    std::array<int32_t, 4> scores{};
};

// A private table as the lobby knows it.
struct LobbyBox {
    uint32_t code = 0;
    uint32_t rounds = 0; // the deals of its series
    bool ownedByPlayer = false;
};

// What a table asks of the lobby it belongs to: private tables and the player's purchases.
struct TableLobbyHooks {
    // The private table of this room the player entered in the lobby (none: an ordinary table).
    std::function<std::optional<LobbyBox>()> enteredBox;
    // The private table with that code when it is in this room; the player joins it.
    std::function<std::optional<LobbyBox>(uint32_t boxId)> joinBox;
    // Ends the private table; byVote lets a player who does not own it end it too. False: refused.
    std::function<bool(uint32_t boxId, bool byVote)> dismissBox;
    // Buys items for the player; a BuyItemResult code.
    std::function<int(uint32_t itemId, uint32_t count)> buyItem;
    // How many of an item the player holds.
    std::function<uint32_t(uint32_t itemId)> heldItems;
    // Signs the session's player up for the room's tournament, or takes the sign-up back; a
    // SIGN_MATCH_ERR_* / QUIT_MATCH_ERR_* code.
    std::function<int(host::TableLinkPeer& peer)> signMatch;
    std::function<int(host::TableLinkPeer& peer)> quitMatch;
    // A deal played to its end for `seconds`, won or not by the player: the quest progress the
    // room session reports after it.
    std::function<std::vector<QuestWebRoutes::Progress>(int64_t seconds, bool won)> dealPlayed;
};

class TableServer : public host::TableLink, public std::enable_shared_from_this<TableServer> {
public:
    static std::shared_ptr<TableServer> create(TableSettings settings);
    // The quest the tutorial's end command completes.
    static constexpr int64_t kNoviceQuest = 203;
    // The seconds a dismissal vote gives.
    static constexpr int kVoteSeconds = 30;

    void setLobbyHooks(TableLobbyHooks hooks) { hooks_ = std::move(hooks); }
    // The private table the player plays at (0: none), and its series.
    uint32_t boxId() const { return series_.code(); }
    const PrivateSeries& series() const { return series_; }

    // --- host::TableLink ---
    void onConnect(host::TableLinkPeer& peer) override;
    void onClosed(host::TableLinkPeer& peer) override;
    void onLogin(host::TableLinkPeer& peer) override;
    void onSitdown(host::TableLinkPeer& peer, uint16_t table, uint16_t chair) override;
    void onFrameInit(host::TableLinkPeer& peer, const host::ClientPacket& packet) override;
    void onGamePacket(host::TableLinkPeer& peer, const host::ClientPacket& packet) override;
    void onFrameRequest(host::TableLinkPeer& peer, std::string_view operation, const host::HostArgs& args) override;

    // --- the driven clock ---
    // Runs what is due after dt more seconds.
    void advance(double dt);
    // Advances with every engine frame while the server lives.
    void attachToEngine();
    double now() const { return now_; }

    // --- for tests, the app and benchmarks ---
    const TableSettings& settings() const { return settings_; }
    int phase() const { return phase_; }
    uint16_t playerChair() const { return playerChair_; }
    ChairView viewOf(uint16_t chair) const;
    const Cards& handOf(uint16_t chair) const { return hands_.at(chair); }
    int handsPlayed() const { return handsPlayed_; }
    int refusedRobotPlays() const { return refusedRobotPlays_; }
    int refusedPlayerPlays() const { return refusedPlayerPlays_; }
    int failedThrows() const { return failedThrows_; }
    // The cards a chair has played in this hand, in play order.
    const Cards& playedBy(uint16_t chair) const { return played_.at(chair); }
    bool counterInUse() const { return counterInUse_; }
    // Looking for a table for the player (rooms that seat by matching).
    bool matching() const { return matching_; }
    // The table the player sits at (each match gives a new one).
    uint32_t tableId() const { return tableId_; }
    // The wager card offered after the last hand waits for the player's purchase.
    bool wagerOffered() const { return wagerOffered_; }
    // A hand is under way (dealt, or about to be).
    bool handRunning() const { return handRunning_; }
    // The table's latest lines (the last kLogLines): a long session would grow it without end.
    static constexpr size_t kLogLines = 1000;
    const std::deque<std::string>& log() const { return log_; }
    // Drops the player's connection now (any phase); the table plays on.
    void dropConnection();
    // A robot refuses the next dismissal votes.
    void setRobotRefuses(bool on) { robotRefuses_ = on; }
    // The robot after the player asks to dismiss the private table; the other robots answer at
    // once, the player through the vote's dialog.
    void robotAsksDismiss();
    // The player is ready again by itself after each hand (the run command and benchmarks).
    void setAutoReady(bool on) { autoReady_ = on; }
    // The server chooses for the player at once, as for a robot (benchmarks).
    void setPlayerAuto(bool on) { playerAuto_ = on; }
    // Records, for every message sent to the player, what its client should hold once it was
    // handled (none for the messages of a join before the scene message, which reset it).
    void setRecordViews(bool on) { recordViews_ = on; }
    std::deque<std::optional<ChairView>>& sentViews() { return sentViews_; }
    std::function<void(const TrickRecord&)> onTrick;
    std::function<void(const HandRecord&)> onHand;

private:
    explicit TableServer(TableSettings settings);

    struct Timer {
        double at = 0;
        bool phaseTimer = false;
        uint64_t epoch = 0;
        std::function<void()> fn;
    };

    // clock
    void after(double seconds, std::function<void()> fn);
    void phaseAfter(double seconds, std::function<void()> fn);
    void nextStep() { ++stepEpoch_; }
    void enterPhase(int phase);
    double think();

    // sending
    template <typename Message>
    void send(uint16_t sub, const Message& message);
    bool playerOnline() const { return peer_ && initDone_; }
    Cards seenBy(uint16_t owner, const Cards& cards) const; // face down for other chairs
    void sendJoinMessages();
    msg::Scene sceneFor(uint16_t chair) const;

    // hand flow
    void seatRobots();
    void maybeStart();
    void startHand();
    void openCalls(bool overCalls);
    void closeCalls();
    void scheduleCallers();
    bool applyCall(uint16_t chair, const Cards& cards);
    void giveBottom(uint16_t chair);
    void awaitBury(uint16_t chair);
    bool applyBury(uint16_t chair, const Cards& cards);
    void afterBury();
    void chaoDiTurn(uint16_t chair);
    void applyChaoDi(uint16_t chair, const Cards& cards);
    void openDoubling();
    void applyDouble(uint16_t chair, uint16_t choice);
    void beginPlay();
    void awaitPlay();
    bool applyPlay(uint16_t chair, const Cards& cards);
    void closeTrick();
    void endHand(uint32_t bottomMultiplier);
    void dismissHand();
    void joinBox(host::TableLinkPeer& peer, uint32_t boxId);
    // Matching: the player leaves a table it sat at, then sits at a new one that fills seat by seat.
    void matchTable(host::TableLinkPeer& peer);
    void seatMatched(host::TableLinkPeer& peer);
    void matchedRobotArrives(uint16_t chair);
    int seatedCount() const;
    std::shared_ptr<host::RoomUser> makeRobot(uint16_t chair) const;
    void announceSeating(host::TableLinkPeer& peer);
    std::vector<uint32_t> toolIds() const;
    void sendTools();
    void buyWager(uint32_t count);
    void dismissBox(host::TableLinkPeer& peer, bool byVote);
    // Ends the private table in the lobby; false when the lobby refuses.
    bool closeBox(bool byVote);
    // The private table the player sits at, from the lobby; its series starts or goes on.
    void playSeries(const LobbyBox& box);
    // The host's table record: the series' length, deals played and owner.
    void describeTable();
    // A vote to dismiss the private table: the applicant's request, the robots' answers, and the
    // table dismissed when every answer agrees.
    void askDismiss(uint16_t applicant, const std::string& text);
    void playerAnswers(bool agree);
    void endByVote();
    // The purchase's result code (0 bought).
    int buy(uint32_t itemId, uint32_t count);

    // the player's requests
    void playerCall(const host::ClientPacket& packet);
    void playerBury(const host::ClientPacket& packet);
    void playerPlay(const host::ClientPacket& packet);
    void playerTrustee(const host::ClientPacket& packet);
    void playerChaoDi(const host::ClientPacket& packet);
    void playerDouble(const host::ClientPacket& packet);
    void playerUseTool(const host::ClientPacket& packet);
    void playerBuyWager(const host::ClientPacket& packet);
    void playerShortMsg(const host::ClientPacket& packet);
    std::optional<Cards> cardsAt(uint16_t chair, const std::vector<uint8_t>& positions) const;
    bool choosesItself(uint16_t chair) const; // a robot, or the player on automatic play
    void autoPlay(uint16_t chair);
    void refusePlay(uint16_t chair, const Cards& cards);

    TrickView trickView() const;
    uint8_t levelRank() const { return uint8_t(logic_.GetMainValue()); }
    uint8_t levelStep(uint16_t chair) const { return levels_[chair % 2]; }
    void note(std::string line);

    TableSettings settings_;
    TableLobbyHooks hooks_;
    PrivateSeries series_;
    bool votePending_ = false; // a robot's dismissal vote waits for the player's answer
    Deck dice_;
    TrelMoor::GameLogic logic_;
    TrelMoor::GameClientState trick_; // the trick in progress, judged as the client judges it
    std::vector<Timer> timers_;
    double now_ = 0;
    uint64_t stepEpoch_ = 0;
    uint64_t phaseEpoch_ = 0;
    std::optional<engine::FrameHook> hook_;

    host::TableLinkPeer* peer_ = nullptr;
    std::shared_ptr<host::RoomUser> player_;
    std::array<std::shared_ptr<host::RoomUser>, 4> users_;
    uint16_t playerChair_ = 0;
    uint32_t tableId_ = 1;
    bool seated_ = false;
    bool initDone_ = false;
    bool playerReady_ = false;
    bool autoReady_ = false;
    bool playerAuto_ = false;
    std::array<bool, 4> trustee_{};

    int phase_ = 0;
    bool handRunning_ = false;
    double handStartedAt_ = 0;
    bool robotRefuses_ = false;
    std::array<uint8_t, 2> levels_{2, 2};
    uint16_t banker_ = kNoChair;
    uint16_t nextBanker_ = kNoChair;
    uint16_t lastWinner_ = kNoChair;
    std::array<Cards, 4> hands_;
    std::array<Cards, 4> dealt_;
    // Each chair's plays this hand, and whether the player uses the card counter in it.
    std::array<Cards, 4> played_;
    bool counterInUse_ = false;
    bool matching_ = false;
    bool wagerOffered_ = false;
    Cards dealtBottom_;
    Cards bottom_;
    uint16_t bottomOwner_ = kNoChair; // who last held the bottom, and buried it
    bool buryPending_ = false;        // buried cards leave the banker's hand when play begins
    uint16_t caller_ = kNoChair;
    Cards callCards_;
    uint32_t gameTimes_ = 1;
    uint16_t burier_ = kNoChair;
    uint16_t chaoDiChair_ = kNoChair;
    int chaoDiPasses_ = 0;
    std::array<std::optional<uint16_t>, 4> doubles_;
    uint16_t points_ = 0;
    Cards pointCards_;
    int16_t penalty_ = 0;
    std::array<Cards, 4> lastTrick_;
    uint16_t lastLeader_ = kNoChair;
    double phaseStarted_ = 0;
    int clientScene_ = 0; // the game scene the player's client is in
    std::array<uint8_t, 2> clientLevels_{2, 2};
    bool rankKnown_ = false; // a join between hands leaves the client's level rank as it was
    bool recordViews_ = false;
    bool joining_ = false;
    std::deque<std::optional<ChairView>> sentViews_;
    void recordView();

    int handsPlayed_ = 0;
    int refusedRobotPlays_ = 0;
    int refusedPlayerPlays_ = 0;
    int failedThrows_ = 0;
    std::deque<std::string> log_;
};

} // namespace sim
