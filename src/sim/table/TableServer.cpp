/*
 * Plays the server's side of a four-chair trump game: it fills the table with robots, deals, takes
 * calls, has the bottom buried, runs the tricks and scores the hand. A move comes either from a
 * player's request or from a timer run by advance, and both lead into the same apply functions,
 * which check phase and hand, change the state and send the message. Timers carry the epoch they
 * were set under, so a step that has passed cannot act later. State has to change before its
 * message goes out, because send can record a view of the table at that moment.
 */
#include "sim/table/TableServer.h"

// GCC 12 warns falsely about the host values of user records built in line (a variant holding a map).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

#include "cardgame/conf/Card.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/models/core/GameTrickJudge.h"
#include "host/ByteArchive.h"
#include "host/HostEnums.h"
#include "host/RoomUser.h"
#include "sim/table/RobotPlayer.h"
#include "cardgame/models/core/GameProtocolDecoder.h"
#include "sim/table/TableRequestReader.h"

#include <algorithm>
#include <cstdio>

namespace sim {

using TrelMoor::Card;
using TrelMoor::GameLogic;
namespace GS = TrelMoor::GameShare;
namespace Op = TrelMoor::GameOpcode;

namespace {

constexpr uint32_t kRobotIdBase = 900000;
// The card counter's tool id.
constexpr uint32_t kCardCounter = 2003;

// Partners sit opposite each other, so chairs of equal parity form a side: with banker 1, chairs 1
// and 3. A banker outside 0 to 3 gives false for every chair, which covers the time before one is
// set.
bool isBankerSide(uint16_t chair, uint16_t banker)
{
    return banker < 4 && chair % 2 == banker % 2;
}

// Takes each card out of the list once (its first equal entry); false when one is missing.
bool takeCards(Cards& from, const Cards& cards)
{
    // Works on a copy, so a missing card leaves the caller's list as it was. Equal cards count
    // singly: asking for a pair fails when the list holds just one of it.
    Cards left = from;
    for (uint8_t c : cards) {
        auto it = std::find(left.begin(), left.end(), c);
        if (it == left.end())
            return false;
        left.erase(it);
    }
    from = std::move(left);
    return true;
}

// Whether the hand has all the cards, duplicates counted. An empty list is held by any hand, so
// callers that need cards must test for that themselves.
bool holds(const Cards& hand, const Cards& cards)
{
    Cards copy = hand;
    return takeCards(copy, cards);
}

} // namespace

// The server has to be owned by a shared_ptr, because attachToEngine takes a weak pointer to
// itself.
std::shared_ptr<TableServer> TableServer::create(TableSettings settings)
{
    return std::shared_ptr<TableServer>(new TableServer(settings));
}

TableServer::TableServer(TableSettings settings) : settings_(settings), dice_(settings.seed)
{
    // Any pack count but 3 becomes 2. The rest of the code relies on this when it tests for 3
    // alone, and the bottom size given to logic_ here has to agree with the one startHand deals.
    if (settings_.packs != 3)
        settings_.packs = 2;
    logic_.SetPackCount(settings_.packs);
    logic_.SetHideCardsCount(settings_.packs == 3 ? 10 : 8);
    logic_.SetCallCardWithKing(false);
    logic_.SetMainColor(Card::CARD_COLOR_NULL);
    logic_.SetMainValue(2);
}

void TableServer::note(std::string line)
{
    if (log_.size() >= kLogLines)
        log_.pop_front();
    log_.push_back(std::move(line));
}

// --- clock ---

void TableServer::after(double seconds, std::function<void()> fn)
{
    // Sets a timer that belongs to the current step; advance drops it once the step epoch has
    // moved on. What it does must therefore be set up after the call of nextStep or enterPhase,
    // not before.
    timers_.push_back({now_ + seconds, false, stepEpoch_, std::move(fn)});
}

// Sets a timer that outlives steps and ends only with the phase. The call window uses it: each
// accepted call starts a new step for the robots, while the window still closes at its first
// deadline.
void TableServer::phaseAfter(double seconds, std::function<void()> fn)
{
    timers_.push_back({now_ + seconds, true, phaseEpoch_, std::move(fn)});
}

// Begins a phase and makes the timers of the last one stale. Timers for the new phase have to be
// set after this call, or they would carry the old epoch. sceneFor measures the elapsed time from
// phaseStarted_.
void TableServer::enterPhase(int phase)
{
    phase_ = phase;
    phaseStarted_ = now_;
    ++phaseEpoch_;
    nextStep();
}

double TableServer::think()
{
    return dice_.between(settings_.thinkMin, settings_.thinkMax);
}

void TableServer::advance(double dt)
{
    now_ += dt;
    // The list is searched afresh after each callback, as one may add timers or make others stale.
    // now_ has already moved by the whole dt, so a delay set in a callback counts from the end of
    // the frame: a step due at 1 s, run in a frame that ends at 5 s and asking for 2 s more,
    // continues at 7 s.
    for (;;) {
        // Drop what a later step made stale, then run the earliest due timer.
        std::erase_if(timers_, [&](const Timer& t) { return t.epoch != (t.phaseTimer ? phaseEpoch_ : stepEpoch_); });
        // Of timers due at the same moment the one added first runs first.
        auto due = std::min_element(timers_.begin(), timers_.end(), [](const Timer& a, const Timer& b) { return a.at < b.at; });
        if (due == timers_.end() || due->at > now_)
            return;
        // The function is moved out and its timer erased before the call, since the callback may
        // add to the list and leave the iterator invalid.
        auto fn = std::move(due->fn);
        timers_.erase(due);
        fn();
    }
}

void TableServer::attachToEngine()
{
    // The hook holds a weak pointer, so it does not keep the server alive, and a frame that comes
    // after the server's end does nothing.
    std::weak_ptr<TableServer> weak = weak_from_this();
    hook_.emplace(engine::Director::instance().addFrameHook(engine::FramePhase::Timers, [weak](double dt) {
        if (auto self = weak.lock())
            self->advance(dt);
    }));
}

// --- sending ---

template <typename Message>
void TableServer::send(uint16_t sub, const Message& message)
{
    // Without the player online the message is dropped, yet the caller's change of state stands.
    // The hand goes on, and sendJoinMessages gives the current state when the player is back.
    if (!playerOnline())
        return;
    host::ClientPacket packet(0, 0, sub);
    host::ByteArchive archive(packet, host::ByteArchive::ENCODE_GB2312);
    TrelMoor::Encode(archive, message);
    peer_->deliverGamePacket(packet);
    recordView();
}

void TableServer::recordView()
{
    // Adds one entry for each delivered message, so entries and messages can be matched by index.
    // The view is read from the state as it is now. While joining, an empty entry keeps the count
    // right, because the client has not yet received the scene that completes its state.
    if (!recordViews_)
        return;
    if (joining_) {
        sentViews_.push_back(std::nullopt);
        return;
    }
    sentViews_.push_back(viewOf(playerChair_));
}

// Another chair's cards become the same number of CARD_NULL entries, so the receiver learns how
// many there are but not which.
Cards TableServer::seenBy(uint16_t owner, const Cards& cards) const
{
    if (owner == playerChair_)
        return cards;
    return Cards(cards.size(), Card::CARD_NULL);
}

// Sends the whole state to a client that has just initialised its frame: the head first, then the
// series and room facts, then the scene, then the options. It uses peer_ directly for the scene,
// so it needs a live peer, which onFrameInit checks before calling.
void TableServer::sendJoinMessages()
{
    joining_ = true;
    clientScene_ = phase_;
    clientLevels_ = levels_;
    if (phase_ == GS::GAME_SCENE_FREE) {
        // Between hands the header resets the client and the free scene restores none of the
        // last hand; the server forgets it too (the next start sends what is needed).
        clientLevels_ = {2, 2};
        // With this cleared viewOf reports a rank of -1 until startHand sets it again.
        rankKnown_ = false;
        banker_ = kNoChair;
        caller_ = kNoChair;
        callCards_.clear();
        points_ = 0;
        pointCards_.clear();
        penalty_ = 0;
        trick_ = TrelMoor::GameClientState{};
        logic_.SetMainColor(Card::CARD_COLOR_NULL);
    }
    msg::SceneHead head;
    head.baseScore = settings_.baseScore;
    head.chaoDiMode = settings_.chaoDi;
    head.chaoDiTime = settings_.chaoDiSeconds;
    head.maxTurnLevelUp = settings_.maxLevelsPerHand;
    head.lastHideChair = burier_;
    head.toolIds = toolIds();
    head.boxMode = series_.active();
    if (settings_.cardCounter) {
        // The counter is the first tool of the list; its played lists come with it.
        head.toolUsable = {{kCardCounter, true}};
        for (uint16_t chair = 0; chair < 4; ++chair)
            head.toolUsed[chair] = {{kCardCounter, chair == playerChair_ && counterInUse_}};
        // Gives a client that rejoins in mid-hand the plays it missed.
        head.userAllOutCards = played_;
    }
    send(Op::SUB_S_SCENE_HEAD, head);
    // The series so far, before the scene (the frame's initialisation reads both).
    if (series_.active()) {
        describeTable();
        if (!series_.records().records.empty())
            send(Op::SUB_S_TOTAL_ROUND_SCORE, series_.records());
    }
    send(Op::SUB_S_ROOM_CONFI_INFO, msg::RoomConfigInfo{0, 3, false});
    send(Op::SUB_S_LEVEL_BANK_INFO, msg::LevelBankInfo{false, lastWinner_});
    if (settings_.doubling)
        send(Op::SUB_S_DOUBLE_TIME_TIMES, msg::DoubleTimeTimes{true, settings_.doubleSeconds, 0});
    host::ClientPacket scene(0, 0, 0);
    host::ByteArchive archive(scene, host::ByteArchive::ENCODE_GB2312);
    const msg::Scene body = sceneFor(playerChair_);
    TrelMoor::Encode(archive, body);
    // The scene goes out with the phase beside it, so it cannot pass through send, and its view
    // has to be recorded by hand. joining_ is cleared first, which makes the scene the first join
    // message with a full view.
    peer_->deliverScene(phase_, scene);
    joining_ = false;
    recordView();
    send(Op::SUB_S_GAME_OPTION, msg::GameOption{0});
    send(Op::SUB_S_NEXT_OUTCARD_TIME, msg::NextOutCardTime{settings_.playSeconds});
}

// Builds the scene as one chair may see it. The clocks apply to every phase, but between hands the
// rest stays at its defaults, and the block for the current phase is filled in the switch.
msg::Scene TableServer::sceneFor(uint16_t chair) const
{
    msg::Scene b;
    b.phase = uint16_t(phase_);
    b.readyTime = settings_.readySeconds;
    b.fanZhuTime = settings_.overCallClock;
    b.hideCardTime = settings_.burySeconds;
    b.outCardTime = settings_.playSeconds;
    b.packCount = settings_.packs;
    b.timeoutDelegateTimes = 3;
    if (phase_ == GS::GAME_SCENE_FREE) {
        b.showStartBtn = !playerReady_;
        return b;
    }
    b.banker = banker_;
    b.level1 = levels_[0];
    b.level2 = levels_[1];
    b.mainColor = logic_.GetMainColor();
    b.delegated = trustee_;
    // The number of cards is told for all four chairs, the cards themselves only for the chair
    // that asks.
    for (uint16_t c = 0; c < 4; ++c)
        b.handCardCount[c] = uint16_t(hands_[c].size());
    b.handCards[chair] = hands_[chair];
    b.callCardChair = caller_;
    b.callCards = callCards_;
    // The dealing phase reports fine milliseconds, while the phases after it report whole seconds,
    // at most 255. After 3.7 s dealing gives 3700 and the over-call phase 3000.
    const double spent = now_ - phaseStarted_;
    auto seconds = uint8_t(std::min(spent, 255.0));
    switch (phase_) {
    case GS::GAME_SCENE_SENDCARDS:
        b.sceneTimerPassed = uint32_t(spent * 1000);
        break;
    case GS::GAME_SCENE_FANZHU:
    case GS::GAME_SCENE_HIDECARD:
        b.sceneTimerPassed = seconds * 1000u;
        break;
    case GS::GAME_SCENE_CHAODI:
        b.sceneTimerPassed = seconds * 1000u;
        b.curChaoDiChair = chaoDiChair_;
        b.lastHideChair = burier_;
        b.chaoDiCaller = caller_;
        break;
    case GS::GAME_SCENE_PLAY: {
        msg::ScenePlayPart play;
        play.bottom = seenBy(bottomOwner_, bottom_);
        play.outCards = trick_._outCards;
        play.firstOutChair = trick_._firstOutChairId;
        play.turnOutChair = trick_._turnOutChairId;
        play.winScore = points_;
        play.punishScore = penalty_;
        play.winScoreCards = pointCards_;
        play.turnSecondsPassed = seconds;
        b.play = play;
        break;
    }
    default:
        break;
    }
    return b;
}

// The state the client should have reached after the messages sent so far. It takes clientScene_
// and clientLevels_ instead of phase_ and levels_, because those two are changed just before the
// message that tells the client, while phase_ often changes just after it.
ChairView TableServer::viewOf(uint16_t chair) const
{
    ChairView v;
    v.phase = clientScene_;
    v.banker = banker_;
    v.levels = clientLevels_;
    v.trumpColor = logic_.GetMainColor();
    v.levelRank = rankKnown_ ? logic_.GetMainValue() : -1;
    v.hand = hands_.at(chair);
    v.caller = caller_;
    v.callCards = callCards_;
    v.leader = trick_._firstOutChairId;
    v.turn = trick_._turnOutChairId;
    v.trick = trick_._outCards;
    v.points = points_;
    v.pointCards = pointCards_;
    v.penalty = penalty_;
    return v;
}

// --- the room session ---

void TableServer::onConnect(host::TableLinkPeer& peer)
{
    // The new peer replaces the stored one at once. Game packets are held back until its frame
    // init has come.
    peer_ = &peer;
    player_ = peer.player();
    initDone_ = false;
    peer.deliverSessionEvent("EVENT_CONNECT_SUCCESS", {});
}

void TableServer::onClosed(host::TableLinkPeer& peer)
{
    // A late close from a connection already replaced must not clear the new one. The chair and
    // the hand are left alone, so onLogin can put the player back.
    if (peer_ != &peer)
        return;
    peer_ = nullptr;
    initDone_ = false;
    if (!seated_)
        matching_ = false; // a search that found no table yet ends with the connection
    note("the player's connection closed");
}

void TableServer::dropConnection()
{
    if (peer_)
        peer_->dropConnection();
}

void TableServer::onLogin(host::TableLinkPeer& peer)
{
    peer.deliverSessionEvent("EVENT_LOGIN_SUCCESS", {});
    peer.deliverSessionEvent("EVENT_INFO_INIT_FINISHED", {});
    // A returning player is put back on the chair the table kept.
    if (seated_) {
        // The chairs are filled before the reconnect event, so the client finds the table complete
        // when it handles it. The state of the hand follows later, on its frame init.
        peer.seatPlayer(tableId_, playerChair_);
        for (uint16_t c = 0; c < 4; ++c)
            if (c != playerChair_)
                peer.seatOther(c, users_[c]);
        describeTable();
        peer.deliverFrameEvent("EVENT_USER_RECONNECTED", {peer.player()});
    }
}

void TableServer::onSitdown(host::TableLinkPeer& peer, uint16_t table, uint16_t chair)
{
    // While a hand runs, a seated player's request to sit is answered with 1 and changes nothing.
    if (seated_ && handRunning_) {
        peer.deliverSessionEvent("USER_SITDOWN", {1});
        return;
    }
    tableId_ = table;
    // A chair number past 3 is taken as chair 0. The chair has to be fixed before seatRobots,
    // which fills the other three around it.
    playerChair_ = chair < 4 ? chair : 0;
    seated_ = true;
    player_ = peer.player();
    peer.seatPlayer(tableId_, playerChair_);
    seatRobots();
    // At a private table entered in the lobby the table plays its series.
    if (auto box = hooks_.enteredBox ? hooks_.enteredBox() : std::nullopt)
        playSeries(*box);
    announceSeating(peer);
}

void TableServer::announceSeating(host::TableLinkPeer& peer)
{
    peer.deliverSessionEvent("USER_SITDOWN", {0});
    for (const auto& user : users_) {
        if (!user)
            continue;
        host::HostArgs sat;
        sat.push(host::HostValue(user));
        peer.deliverFrameEvent("EVENT_USER_SIT", std::move(sat));
    }
    // Then everyone at the table comes to the player's frames, the player first: that arrival is
    // what makes the client ask for the table's state.
    peer.deliverFrameEvent("EVENT_USER_COME", {player_});
    for (uint16_t c = 0; c < 4; ++c)
        if (c != playerChair_ && users_[c])
            peer.deliverFrameEvent("EVENT_USER_COME", {users_[c]});
}

// Robots carry the ready status from the start, so maybeStart has to ask only for the player's
// readiness. The name counts from 1: chair 0 gets the number 1, with id 900000.
std::shared_ptr<host::RoomUser> TableServer::makeRobot(uint16_t chair) const
{
    auto robot = std::make_shared<host::RoomUser>();
    robot->id = kRobotIdBase + chair;
    robot->nickName = "机器人" + std::to_string(chair + 1);
    robot->chairId = chair;
    robot->tableId = tableId_;
    robot->status = host::GameDefine::ROOM_US_SIT | host::GameDefine::ROOM_US_READY;
    return robot;
}

void TableServer::seatRobots()
{
    for (uint16_t c = 0; c < 4; ++c) {
        if (c == playerChair_) {
            users_[c] = player_;
            continue;
        }
        users_[c] = makeRobot(c);
        if (peer_)
            peer_->seatOther(c, users_[c]);
    }
}

int TableServer::seatedCount() const
{
    return int(std::count_if(users_.begin(), users_.end(), [](const auto& user) { return user != nullptr; }));
}

// --- matching ---

// A room that seats by matching: the player's old table breaks up for it, and it waits at a new
// table that fills seat by seat. Asking again while a search runs changes nothing.
void TableServer::matchTable(host::TableLinkPeer& peer)
{
    // A running hand is not broken up by a request for a new table.
    if (!settings_.autoMatch || handRunning_ || matching_) {
        note("ignored a match-table request");
        return;
    }
    player_ = peer.player();
    if (seated_) {
        peer.deliverSessionEvent("EVENT_USER_MATCH_TABLE_AGAIN", {GS::MATH_TABLE_AGAIN_REASON_NORMAL});
        seated_ = false;
        playerReady_ = false;
        peer.seatPlayer(tableId_, kNoChair);
        peer.deliverFrameEvent("EVENT_USER_LEFT", {player_});
    }
    matching_ = true;
    if (player_) {
        player_->lastStatus = player_->status;
        player_->status = host::GameDefine::ROOM_US_MATCHING_TABLE;
        peer.deliverSessionEvent("EVENT_USER_STATUS_UPDATED", {player_});
    }
    // The peer is looked up when the search ends, not captured now, because the connection may
    // have closed or been replaced in the meantime.
    after(settings_.matchSeconds, [this] {
        if (peer_)
            seatMatched(*peer_);
    });
}

void TableServer::seatMatched(host::TableLinkPeer& peer)
{
    // The search may have ended while the timer ran, through a closed connection or the player
    // standing up.
    if (!matching_ || !player_)
        return;
    ++tableId_;
    playerChair_ = uint16_t(dice_.below(4));
    seated_ = true;
    // The former table's users are dropped, so the new table holds the player alone and
    // seatedCount starts at 1.
    users_ = {};
    users_[playerChair_] = player_;
    player_->lastStatus = player_->status;
    peer.seatPlayer(tableId_, playerChair_);
    peer.deliverSessionEvent("EVENT_USER_STATUS_UPDATED", {player_});
    announceSeating(peer);
    peer.deliverSessionEvent("EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", {1});
    // The robots come in chair order after the player, one by one: with the player on chair 2 and
    // matchSeconds at 1, chairs 3, 0 and 1 fill after 2, 3 and 4 seconds.
    for (uint16_t k = 1; k < 4; ++k) {
        const auto chair = uint16_t((playerChair_ + k) % 4);
        after(settings_.matchSeconds * (k + 1), [this, chair] { matchedRobotArrives(chair); });
    }
}

// The table fills on the server even while the player is away; a reconnect finds it as it is.
void TableServer::matchedRobotArrives(uint16_t chair)
{
    // A chair filled in the meantime, or a table the player has left, makes this arrival void.
    if (!matching_ || !seated_ || users_[chair])
        return;
    users_[chair] = makeRobot(chair);
    const int count = seatedCount();
    // The search counts as finished only at four users. This also lets matchTable accept a new
    // request again.
    if (count == 4)
        matching_ = false;
    if (peer_) {
        peer_->seatOther(chair, users_[chair]);
        host::HostArgs sat;
        sat.push(host::HostValue(users_[chair]));
        peer_->deliverFrameEvent("EVENT_USER_SIT", std::move(sat));
        peer_->deliverFrameEvent("EVENT_USER_COME", {users_[chair]});
        peer_->deliverSessionEvent("EVENT_MATCHING_CHAIR_USER_COUNT_UPDATE", {count});
    }
    // The player may have become ready before the table was full. Whichever of the two comes last
    // starts the hand.
    maybeStart();
}

void TableServer::onFrameInit(host::TableLinkPeer& peer, const host::ClientPacket& packet)
{
    if (!ReadFrameInitRequest(packet)) {
        note("refused a malformed frame init");
        return;
    }
    // Only the current connection of a seated player may initialise. Its success opens
    // onGamePacket to the player's requests.
    if (!seated_ || peer_ != &peer) {
        note("frame init before sitting down");
        return;
    }
    initDone_ = true;
    sendJoinMessages();
}

// Dispatches the frame's operations by name; an unknown name does nothing. Several branches
// replace an argument left out with a default, such as a count of 1 for a purchase.
void TableServer::onFrameRequest(host::TableLinkPeer& peer, std::string_view operation, const host::HostArgs& args)
{
    if (operation == "SendGetReady") {
        if (phase_ != GS::GAME_SCENE_FREE || handRunning_)
            return;
        playerReady_ = true;
        if (player_)
            player_->status = host::GameDefine::ROOM_US_SIT | host::GameDefine::ROOM_US_READY;
        peer.deliverFrameEvent("EVENT_USER_READY", {player_});
        maybeStart();
    } else if (operation == "SendSafeStandUp") {
        if (handRunning_) {
            trustee_[playerChair_] = true; // the robots' side plays the hand out for the player
        }
        // handRunning_ is left as it is, so the current hand plays on to its end. With seated_
        // cleared, maybeStart then begins no other.
        seated_ = false;
        matching_ = false;
        playerReady_ = false;
        peer.deliverFrameEvent("EVENT_SAFE_STAND_UP", {true});
        peer.seatPlayer(tableId_, kNoChair);
    } else if (operation == "SendStandUpReq") {
        askDismiss(playerChair_, args.size() > 0 ? args.s(0) : std::string());
    } else if (operation == "SendStandUpAns") {
        playerAnswers(args.size() > 1 && args.b(1));
    } else if (operation == "SendMatchTable") {
        matchTable(peer);
    } else if (operation == "SendUserSignMatch") {
        peer.deliverSessionEvent("EVENT_SIGN_MATCH", {hooks_.signMatch ? hooks_.signMatch(peer) : host::SIGN_MATCH_ERR_NO_INSTANCE});
    } else if (operation == "SendQuitMatch") {
        peer.deliverSessionEvent("EVENT_QUIT_MATCH", {hooks_.quitMatch ? hooks_.quitMatch(peer) : host::QUIT_MATCH_ERR_NOT_ALLOW});
    } else if (operation == "SendJoinBox") {
        joinBox(peer, args.size() > 0 ? uint32_t(args.i(0)) : 0);
    } else if (operation == "SendDismissBox") {
        dismissBox(peer, false);
    } else if (operation == "SendQuestGamingEnd") {
        // The tutorial played to its end completes the novice quest; the begin command needs no answer.
        peer.deliverSessionEvent("EVENT_UPDATE_QUEST_PROGRESS",
                                 {kNoviceQuest, host::QuestDefine::QUEST_STATUS_FINISHED, 0, 1});
    } else if (operation == "SendBuyItem") {
        uint32_t item = args.size() > 0 ? uint32_t(args.i(0)) : 0;
        uint32_t count = args.size() > 1 ? uint32_t(args.i(1)) : 1;
        // While the wager offer stands, buying its item has to go through buyWager, because the
        // table must also answer whether the stake holds. Other purchases only report their code.
        if (wagerOffered_ && item == settings_.wagerItem)
            buyWager(count);
        else
            peer.deliverFrameEvent("EVENT_BUY_ITEM", {buy(item, count)});
    } else if (operation == "SendBuyItemPacket") {
        // The room's purchase, as the player card makes it after the cost answer of a throw.
        uint32_t item = args.size() > 0 ? uint32_t(args.i(0)) : 0;
        uint32_t count = args.size() > 1 ? uint32_t(args.i(1)) : 1;
        peer.deliverSessionEvent("EVENT_USER_ITEM_BUY_RESULT", {buy(item, count)});
    } else if (operation == "SendUseItem") {
        peer.deliverFrameEvent("EVENT_USE_ITEM", {0, args.i(0)});
    } else if (operation == "SendUserChat") {
        // A typed line comes back to the table as the player's.
        std::string text = args.size() > 1 ? args.s(1) : std::string();
        peer.deliverFrameEvent("EVENT_USER_CHAT", {host::HostValue::fields({{"msg", text}, {"sendUser", player_}})});
    } else if (operation == "SendUseInteractiveItem") {
        // A prop not held is not thrown: the server answers with its cost, and the client buys it
        // in the room and throws it again.
        uint32_t item = args.size() > 0 ? uint32_t(args.i(0)) : 0;
        if (args.size() > 2 && args.b(2)) {
            peer.deliverSessionEvent("EVENT_USER_ITEM_TOTAL_COST_RESULT",
                                     {item, host::QueryItemTotalCostResult::QUERY_ITEM_TOTAL_COST_ERR_SUCCESS});
            return;
        }
        uint32_t target = args.size() > 1 ? uint32_t(args.i(1)) : 0;
        // A target id that matches no one at the table leaves this empty, and the event still goes
        // out with it.
        std::shared_ptr<host::RoomUser> targetUser;
        for (auto& u : users_)
            if (u && u->id == target)
                targetUser = u;
        peer.deliverFrameEvent("EVENT_INTERACTIVE_ITEM2", {0, player_, targetUser, item});
    }
}

// Without a lobby hook the purchase answers 0, the code that buyWager takes for success.
int TableServer::buy(uint32_t itemId, uint32_t count)
{
    return hooks_.buyItem ? hooks_.buyItem(itemId, count) : 0;
}

// --- tools and the wager ---

// The counter first, the wager card fifth; a place without a tool here holds 0.
std::vector<uint32_t> TableServer::toolIds() const
{
    // The place in the list matters, so gaps are filled: with the wager alone the list is four
    // zeros and then the item, with the counter alone it is the counter and three zeros.
    if (!settings_.cardCounter && settings_.wagerPrice == 0)
        return {};
    std::vector<uint32_t> ids{settings_.cardCounter ? kCardCounter : 0u, 0, 0, 0};
    if (settings_.wagerPrice > 0)
        ids.push_back(settings_.wagerItem);
    return ids;
}

// Each hand's tools: the player's slot holds the counters it owns; the robots hold none.
void TableServer::sendTools()
{
    if (!settings_.cardCounter)
        return;
    msg::AllUseTool tools;
    // The count travels in 16 bits, so a holding of 70000 is sent as 65535.
    const uint32_t held = hooks_.heldItems ? hooks_.heldItems(kCardCounter) : 0;
    tools.slots[playerChair_].push_back(msg::SlotTool{1, kCardCounter, 0, uint16_t(std::min<uint32_t>(held, UINT16_MAX))});
    send(Op::SUB_S_ALL_USE_TOOL, tools);
}

// The offered wager card bought through the lobby; the table answers whether the stake stands.
void TableServer::buyWager(uint32_t count)
{
    // The offer ends with this attempt, whether the purchase succeeds or not. The lobby's code is
    // delivered first, then the table's answer, which is true only for code 0.
    const int code = buy(settings_.wagerItem, count);
    wagerOffered_ = false;
    if (peer_)
        peer_->deliverFrameEvent("EVENT_BUY_ITEM", {code});
    send(Op::SUB_S_DOUBLE_CARD_RESULT, msg::DoubleCardResult{code == 0});
}

void TableServer::joinBox(host::TableLinkPeer& peer, uint32_t boxId)
{
    // Id 0 and a server without the hook both count as an unknown table, which is answered with 1.
    const auto box = boxId != 0 && hooks_.joinBox ? hooks_.joinBox(boxId) : std::nullopt;
    if (box)
        playSeries(*box);
    else
        note("refused to join an unknown private table");
    peer.deliverSessionEvent("EVENT_USER_JOIN_BOX", {box ? 0 : 1});
}

// A table joined again goes on with its series; another one starts its own. The owner is the
// player, or the robot after the player.
void TableServer::playSeries(const LobbyBox& box)
{
    // The code tells whether it is the same table, so its played deals survive joining again. A
    // robot owner sits next after the player, wrapping round: player 3 gives owner 0.
    if (box.code != series_.code())
        series_ = PrivateSeries(box.code, box.rounds, box.ownedByPlayer ? playerChair_ : uint16_t((playerChair_ + 1) % 4));
    describeTable();
}

void TableServer::describeTable()
{
    if (peer_ && series_.active())
        peer_->describeTable(series_.rounds(), series_.played(), series_.ownerChair());
}

// Before the first deal the owner may end the table at once; once it has started only the vote can.
void TableServer::dismissBox(host::TableLinkPeer& peer, bool byVote)
{
    // The test for a running hand comes first, so a refusal there never reaches the lobby's hook.
    if ((!byVote && handRunning_) || !closeBox(byVote)) {
        note("refused to dismiss the private table");
        return;
    }
    peer.deliverSessionEvent("EVENT_USER_DISMISSBOX", {});
}

bool TableServer::closeBox(bool byVote)
{
    // The series is forgotten only when the lobby has agreed to close the table; a refusal leaves
    // it running. An inactive series does not ask the lobby at all.
    if (!series_.active() || !hooks_.dismissBox || !hooks_.dismissBox(series_.code(), byVote))
        return false;
    series_ = {};
    return true;
}

// The vote names the applicant, the text, the seconds it gives and who is asked. The robots
// answer at once (1 refuses: the first robot when told to); the player, when not the applicant,
// answers through the dialog. Agreed by all, it ends the hand and the private table.
void TableServer::askDismiss(uint16_t applicant, const std::string& text)
{
    if (!peer_ || applicant >= 4 || !users_[applicant]) {
        note("a dismissal vote with no applicant");
        return;
    }
    peer_->deliverFrameEvent("EVENT_STAND_UP_REQ",
                             {users_[applicant], text, int64_t(kVoteSeconds), PrivateSeries::answerCode(applicant)});
    bool refused = false;
    for (uint16_t c = 0; c < 4; ++c) {
        if (c == applicant || c == playerChair_)
            continue;
        // At most one robot refuses: with the player on chair 0 as applicant and robotRefuses_
        // set, chair 1 answers 1 and chairs 2 and 3 answer 0.
        const bool refuses = robotRefuses_ && !refused;
        refused = refused || refuses;
        peer_->deliverFrameEvent("EVENT_STAND_UP_ANS", {int64_t(refuses ? 1 : 0), users_[c]});
    }
    // The vote waits for the player only when a robot applied and no robot refused. If the player
    // applied, the robots' answers are complete and the vote can end here.
    votePending_ = !refused && applicant != playerChair_;
    if (!refused && applicant == playerChair_)
        endByVote();
}

void TableServer::robotAsksDismiss()
{
    const uint16_t robot = uint16_t((playerChair_ + 1) % 4);
    if (!series_.active() || !seated_ || !users_[robot]) {
        note("no private table to dismiss");
        return;
    }
    askDismiss(robot, "玩家" + users_[robot]->GetNickName() + "申请解散包厢");
}

void TableServer::playerAnswers(bool agree)
{
    if (!votePending_ || !peer_) {
        note("an answer to no dismissal vote");
        return;
    }
    // Cleared before anything is sent, so a second answer to the same vote finds none pending.
    votePending_ = false;
    peer_->deliverFrameEvent("EVENT_STAND_UP_ANS", {int64_t(agree ? 0 : 1), player_});
    if (agree)
        endByVote();
}

// The frame's dismissal tells the client at once, even between a deal's end and its result.
void TableServer::endByVote()
{
    // The hand is ended before the table is closed, so the client gets the end of the deal ahead
    // of the dismissal.
    if (handRunning_)
        dismissHand();
    if (closeBox(true) && peer_)
        peer_->deliverFrameEvent("EVENT_GAME_DISMISS", {});
}

// --- hand flow ---

bool TableServer::choosesItself(uint16_t chair) const
{
    // Whether the server moves for this chair: for the robots, and for the player too when trustee
    // or automatic play is on. It decides between a short thinking time and the player's full
    // clock.
    return chair != playerChair_ || trustee_[chair] || playerAuto_;
}

void TableServer::maybeStart()
{
    // Called wherever one of these conditions may have become true: the player's ready, the last
    // robot's arrival, the end of a hand with automatic ready. Calling it too early or twice does
    // nothing.
    if (phase_ != GS::GAME_SCENE_FREE || handRunning_ || !seated_ || !playerReady_ || seatedCount() < 4)
        return;
    // Set before the delay, not in startHand, so a second ready within the half second cannot
    // schedule another deal.
    handRunning_ = true;
    handStartedAt_ = now_;
    after(0.5, [this] { startHand(); });
}

// Clears the last hand, deals and opens the call window. The reset must come before the start
// message, because the view recorded with it is read from these fields.
void TableServer::startHand()
{
    send(Op::SUB_S_LEVEL_BANK_INFO, msg::LevelBankInfo{false, lastWinner_});

    // Fresh hand state, as the start message resets the client's.
    banker_ = nextBanker_;
    caller_ = kNoChair;
    callCards_.clear();
    gameTimes_ = 1;
    burier_ = kNoChair;
    bottomOwner_ = kNoChair;
    chaoDiChair_ = kNoChair;
    buryPending_ = false;
    points_ = 0;
    pointCards_.clear();
    penalty_ = 0;
    doubles_ = {};
    trustee_ = {};
    played_ = {};
    counterInUse_ = false;
    wagerOffered_ = false;
    for (auto& h : hands_)
        h.clear();
    trick_ = TrelMoor::GameClientState{};
    logic_.SetMainColor(Card::CARD_COLOR_NULL);
    // The trump rank is the level of the side that won the last hand: winner 3 gives levels_[1],
    // the level of chairs 1 and 3. With no winner yet levels_[1] is used as well.
    logic_.SetMainValue(lastWinner_ < 4 ? levels_[lastWinner_ % 2] : levels_[1]);

    msg::GameStart start;
    start.banker = banker_;
    start.level1 = levels_[0];
    start.level2 = levels_[1];
    start.baseScore = settings_.baseScore;
    clientScene_ = GS::GAME_SCENE_SENDCARDS;
    clientLevels_ = levels_;
    rankKnown_ = true;
    send(Op::SUB_S_GAME_START, start);
    sendTools();

    Cards cards = dice_.shuffled(settings_.packs);
    const size_t bottomSize = settings_.packs == 3 ? 10 : 8;
    // With 54 cards to a pack, two packs leave 100 cards beside a bottom of 8, or 25 for each
    // chair, and three packs leave 152 beside a bottom of 10, or 38 for each.
    const size_t each = (cards.size() - bottomSize) / 4;
    for (size_t i = 0; i < each * 4; ++i)
        hands_[i % 4].push_back(cards[i]);
    dealtBottom_.assign(cards.begin() + std::ptrdiff_t(each * 4), cards.end());
    // bottom_ and hands_ change as the hand goes on. dealtBottom_ and dealt_ keep the deal as it
    // was, for the end message.
    bottom_ = dealtBottom_;
    dealt_ = hands_;
    send(Op::SUB_S_DISPATCH_CARDS, msg::DispatchCards{hands_[playerChair_]});

    // The phase is entered first, as it would make timers set before it stale. The window's timer
    // belongs to the phase and the robots' timers to the step, so a call renews only the latter.
    enterPhase(GS::GAME_SCENE_SENDCARDS);
    phaseAfter(settings_.callSeconds, [this] { closeCalls(); });
    scheduleCallers();
}

void TableServer::scheduleCallers()
{
    // Gives each chair the server moves for one chance against the standing call, except the chair
    // that made it. The hand and the call are read when the timer fires, not now.
    for (uint16_t c = 0; c < 4; ++c) {
        if (!choosesItself(c) || c == caller_)
            continue;
        after(think(), [this, c] {
            RobotPlayer robot(logic_);
            Cards call = robot.chooseCall(hands_[c], callCards_, levelRank(), dice_);
            if (!call.empty())
                applyCall(c, call);
        });
    }
}

// Takes a call from a robot or the player if it beats the standing one. An empty list has to be
// refused before the other tests, since IsCallForm accepts it and the later ones look at its first
// card. A caller cannot raise its own call, and a single joker is no call.
bool TableServer::applyCall(uint16_t chair, const Cards& cards)
{
    if (phase_ != GS::GAME_SCENE_SENDCARDS && phase_ != GS::GAME_SCENE_FANZHU)
        return false;
    if (cards.empty() || chair == caller_ || !IsCallForm(cards, false, levelRank()) || !holds(hands_[chair], cards)
        || (Card::color(cards.front()) == Card::CARD_COLOR_JOKER && cards.size() < 2)
        || CallStrength(cards) <= CallStrength(callCards_)) {
        note("refused the call of chair " + std::to_string(chair));
        return false;
    }
    caller_ = chair;
    callCards_ = cards;
    logic_.SetMainColor1(cards);
    send(Op::SUB_S_CALL_CARD, msg::CallCard{chair, cards, gameTimes_});
    // The new step drops the robots' pending answers to the old call, and they are then asked
    // again about this one. The window itself is not prolonged.
    nextStep();
    scheduleCallers();
    return true;
}

// Closes the window for calls, in up to two rounds. If someone called during the deal, the first
// round opens the over-call phase with its own window, whose end comes back here and goes on to
// the bottom. With no call the over-call phase is skipped.
void TableServer::closeCalls()
{
    if (phase_ == GS::GAME_SCENE_SENDCARDS && caller_ != kNoChair) {
        clientScene_ = GS::GAME_SCENE_FANZHU;
        send(Op::SUB_S_BEGIN_FANZHU, msg::Empty{});
        enterPhase(GS::GAME_SCENE_FANZHU);
        phaseAfter(settings_.overCallSeconds, [this] { closeCalls(); });
        scheduleCallers();
        return;
    }
    if (caller_ == kNoChair || settings_.packs == 3) {
        // Nobody called: the first bottom card sets trump. Three packs: a call cannot set the
        // client's trump, so the server's own call message does it with the standing call's card.
        uint8_t card = caller_ == kNoChair ? bottom_.front() : callCards_.front();
        // A banker carried over from the last hand stays. Only without one does the caller become
        // banker, or a chair drawn at random when nobody called.
        if (banker_ == kNoChair)
            banker_ = caller_ != kNoChair ? caller_ : uint16_t(dice_.below(4));
        // A joker sets the joker colour instead of one of the suits. It is recognised by its value
        // here, not by its colour.
        uint8_t colour = Card::value(card) >= Card::CARD_VALUE_BJOKE ? Card::CARD_COLOR_JOKER : Card::color(card);
        logic_.SetMainColor(colour);
        caller_ = banker_;
        send(Op::SUB_S_SYSTEM_CALL_CARD, msg::SystemCallCard{0, card, banker_});
    }
    // Reached without a banker only when two packs are used and someone called, because the branch
    // above sets one in its own cases.
    if (banker_ == kNoChair)
        banker_ = caller_;
    giveBottom(banker_);
}

// Adds the bottom to a hand, which grows from 25 to 33 cards with two packs, and makes that chair
// the only one that may bury. The banker gets it first, later a chair that takes it by chao di.
void TableServer::giveBottom(uint16_t chair)
{
    hands_[chair].insert(hands_[chair].end(), bottom_.begin(), bottom_.end());
    bottomOwner_ = chair;
    send(Op::SUB_S_HIDE_CARDS, msg::HideCards{chair, seenBy(chair, bottom_)});
    // A bottom taken by chao di stays within that phase, so only the step is renewed. In both
    // cases the earlier timers are stale before awaitBury sets its own.
    if (phase_ != GS::GAME_SCENE_CHAODI)
        enterPhase(GS::GAME_SCENE_HIDECARD);
    else
        nextStep();
    awaitBury(chair);
}

// The robot's choice serves for both cases: after a thinking time for a chair that the server
// moves for, and after burySeconds for a player who has not buried by then.
void TableServer::awaitBury(uint16_t chair)
{
    const bool side = isBankerSide(chair, banker_);
    auto buryFor = [this, chair, side] {
        RobotPlayer robot(logic_);
        applyBury(chair, robot.chooseBury(hands_[chair], bottom_.size(), side));
    };
    after(choosesItself(chair) ? think() : double(settings_.burySeconds), buryFor);
}

bool TableServer::applyBury(uint16_t chair, const Cards& cards)
{
    const bool burying = phase_ == GS::GAME_SCENE_HIDECARD || phase_ == GS::GAME_SCENE_CHAODI;
    // Only the holder of the bottom may bury, once, and exactly as many cards as it received. The
    // cards may come from the whole hand, the bottom included.
    if (!burying || chair != bottomOwner_ || burier_ == chair || cards.size() != bottom_.size()
        || !holds(hands_[chair], cards)) {
        note("refused the bury of chair " + std::to_string(chair));
        return false;
    }
    bottom_ = cards;
    burier_ = chair;
    if (!settings_.chaoDi) {
        // No message tells of the bury on this path. The cards stay in the hand until beginPlay
        // takes them, just ahead of the message that carries the bottom; if they left now, a scene
        // sent during doubling would show a shorter hand too early.
        buryPending_ = true;
        afterBury();
        return true;
    }
    takeCards(hands_[chair], cards);
    clientScene_ = GS::GAME_SCENE_CHAODI;
    send(Op::SUB_S_PUT_HIDECARD, msg::PutHideCard{chair, seenBy(chair, cards)});
    enterPhase(GS::GAME_SCENE_CHAODI);
    // Every bury starts the count afresh, so after a bottom is taken all the other chairs are
    // asked again.
    chaoDiPasses_ = 0;
    chaoDiTurn(uint16_t((chair + 1) % 4));
    return true;
}

void TableServer::chaoDiTurn(uint16_t chair)
{
    // Three passes in a row are the three chairs other than the one that buried: after a bury by
    // chair 1, chairs 2, 3 and 0 are asked, and then the phase ends without a second turn for
    // chair 1.
    if (chaoDiPasses_ >= 3) {
        afterBury();
        return;
    }
    chaoDiChair_ = chair;
    send(Op::SUB_S_CUR_CHAODI_CHAIR, msg::ChaoDiPlayer{chair});
    nextStep();
    if (choosesItself(chair)) {
        after(think(), [this, chair] {
            RobotPlayer robot(logic_);
            applyChaoDi(chair, robot.chooseChaoDi(hands_[chair], levelRank(), dice_));
        });
    } else {
        // A player who does not answer in time passes, which is what the empty list stands for.
        after(settings_.chaoDiSeconds, [this, chair] { applyChaoDi(chair, {}); });
    }
}

// Handles a pass or a take of the bottom by the chair whose turn it is. While the taker still has
// to bury, burier_ and bottomOwner_ differ, and further requests are ignored.
void TableServer::applyChaoDi(uint16_t chair, const Cards& cards)
{
    if (phase_ != GS::GAME_SCENE_CHAODI || chair != chaoDiChair_ || burier_ != bottomOwner_)
        return;
    const bool regrab = !cards.empty();
    // A take needs a pair of equal cards from the hand, either of the level's rank or jokers. When
    // the player's cards are refused, the timer of the turn keeps running and another request may
    // follow.
    if (regrab && (cards.size() != 2 || cards[0] != cards[1] || !holds(hands_[chair], cards)
                      || !(Card::value(cards[0]) == levelRank() || Card::color(cards[0]) == Card::CARD_COLOR_JOKER))) {
        note("refused the chao di of chair " + std::to_string(chair));
        return;
    }
    if (!regrab) {
        send(Op::SUB_S_CHAODI, msg::ChaoDi{chair, {}, gameTimes_});
        ++chaoDiPasses_;
        chaoDiTurn(uint16_t((chair + 1) % 4));
        return;
    }
    // Each take doubles the stake, so two takes in a hand make it four times. Trump and caller
    // change with it, but the banker stays the same.
    gameTimes_ *= 2;
    caller_ = chair;
    callCards_ = cards;
    logic_.SetMainColor1(cards);
    send(Op::SUB_S_CHAODI, msg::ChaoDi{chair, cards, gameTimes_});
    giveBottom(chair);
}

void TableServer::afterBury()
{
    if (settings_.doubling)
        openDoubling();
    else
        beginPlay();
}

void TableServer::openDoubling()
{
    clientScene_ = GS::GAME_SCENE_DOUBLE_TIMES;
    send(Op::SUB_S_START_DOUBLE_TIMES, msg::Empty{});
    enterPhase(GS::GAME_SCENE_DOUBLE_TIMES);
    // The four answers run side by side within one step, so applyDouble must not call nextStep, or
    // the chairs still to answer would lose their timers.
    for (uint16_t c = 0; c < 4; ++c) {
        if (choosesItself(c))
            after(think(), [this, c] { applyDouble(c, dice_.below(3) == 0 ? 1 : 0); });
        else
            after(settings_.doubleSeconds, [this, c] { applyDouble(c, 0); });
    }
}

void TableServer::applyDouble(uint16_t chair, uint16_t choice)
{
    // This tests whether the chair has answered at all, so a stored 0 also blocks a second answer.
    // A choice of 2 is refused here.
    if (phase_ != GS::GAME_SCENE_DOUBLE_TIMES || doubles_[chair] || choice > 1) {
        note("refused the doubling of chair " + std::to_string(chair));
        return;
    }
    doubles_[chair] = choice;
    const bool all = std::all_of(doubles_.begin(), doubles_.end(), [](auto& d) { return d.has_value(); });
    msg::DoubleTimesResult result;
    result.playWithDoubleTimes = true;
    result.doubleTimesTime = settings_.doubleSeconds;
    // The product becomes the hand's multiplier only with the fourth answer: from 2, with two
    // chairs doubling, it ends at 8. Until then the result carries the flags given so far and the
    // old multiplier.
    uint32_t times = gameTimes_;
    for (uint16_t c = 0; c < 4; ++c) {
        result.flag[c] = doubles_[c].value_or(0);
        result.gameTimes[c] = result.flag[c] == 1 ? 2 : 1;
        times *= result.gameTimes[c];
    }
    result.final = all;
    if (all)
        gameTimes_ = times;
    result.handGameTimes = gameTimes_;
    send(Op::SUB_S_DOUBLE_TIMES_RESULT, result);
    if (all)
        beginPlay();
}

void TableServer::beginPlay()
{
    // Without chao di the banker is the one who buried, and the cards leave the hand only now.
    // With chao di applyBury has taken them already.
    if (buryPending_) {
        takeCards(hands_[banker_], bottom_);
        buryPending_ = false;
    }
    // From here the player's requests name positions in the sorted hand. takeCards keeps the order
    // of what remains, so the hands need no second sort.
    for (auto& h : hands_)
        logic_.SortCards(h, false);
    trick_._firstOutChairId = trick_._turnOutChairId = trick_._turnWinChairId = trick_._turnOldWinChairId = banker_;
    clientScene_ = GS::GAME_SCENE_PLAY;
    send(Op::SUB_S_GAME_PLAY, msg::GamePlay{seenBy(bottomOwner_, bottom_)});
    enterPhase(GS::GAME_SCENE_PLAY);
    awaitPlay();
}

// A summary of the trick for the robots and the referee. An empty lead means that the leader has
// not played yet, which applyPlay takes as the sign of a lead.
TrickView TableServer::trickView() const
{
    TrickView v;
    v.leader = trick_._firstOutChairId;
    v.turn = trick_._turnOutChairId;
    if (v.leader < 4)
        v.lead = trick_._outCards[v.leader];
    v.leadColor = trick_._turnLogicColor;
    v.leadType = trick_._turnCardType;
    v.linkFirst = trick_._linkFirst;
    return v;
}

// Waits for the next play, with one timer at a time: the new step drops the one before. When the
// player's clock runs out, a robot's choice is played. A full trick has no turn, and nothing is
// awaited then.
void TableServer::awaitPlay()
{
    uint16_t turn = trick_._turnOutChairId;
    if (turn >= 4)
        return;
    nextStep();
    after(choosesItself(turn) ? think() : double(settings_.playSeconds), [this, turn] { autoPlay(turn); });
}

// Plays for a chair by the robot's choice. The counter can rise twice in one turn, once for a
// choice the robot reports as refused and once when applyPlay turns it down.
void TableServer::autoPlay(uint16_t chair)
{
    RobotPlayer robot(logic_);
    bool refused = false;
    Cards play = robot.choosePlay(hands_[chair], chair, trickView(), refused);
    if (refused) {
        ++refusedRobotPlays_;
        note("no hint the rules allow for chair " + std::to_string(chair));
    }
    if (!applyPlay(chair, play)) {
        ++refusedRobotPlays_;
        note("the table stalls: chair " + std::to_string(chair) + " has no play");
    }
}

// Judges and carries out one play, for robots and the player alike; false leaves the table
// unchanged. The view is taken before trick_ is touched, so it still shows the trick as the player
// of these cards found it.
bool TableServer::applyPlay(uint16_t chair, const Cards& cards)
{
    if (phase_ != GS::GAME_SCENE_PLAY || chair != trick_._turnOutChairId || !holds(hands_[chair], cards))
        return false;
    Cards sorted = cards;
    logic_.SortCards(sorted, false);
    PlayReferee referee(logic_);
    TrickView view = trickView();
    if (!referee.allows(sorted, hands_[chair], chair, view))
        return false;

    const bool leading = view.lead.empty();
    const auto next = uint16_t((chair + 1) % 4);
    // Counts the plays already on the table, without this one, so 3 means that this is the fourth.
    // The turn then goes to no chair, which keeps further plays out until closeTrick names the
    // winner.
    const auto played = std::count_if(trick_._outCards.begin(), trick_._outCards.end(), [](const Cards& c) { return !c.empty(); });
    const bool last = played == 3;
    const uint16_t nextTurn = last ? kNoChair : next;
    if (leading) {
        if (auto part = referee.failedThrowPart(sorted, chair, hands_)) {
            // The throw does not stand: its smallest beaten part is played and the side pays.
            ++failedThrows_;
            // The penalty counts towards the total of the side against the banker, so a failed
            // throw by the banker's side raises it and one by the other side lowers it. With a
            // penalty of 10 that is +10 or -10.
            const int16_t change = isBankerSide(chair, banker_) ? settings_.failedThrowPenalty
                                                                : int16_t(-settings_.failedThrowPenalty);
            penalty_ = int16_t(penalty_ + change);
            Cards played = *part;
            logic_.SortCards(played, false);
            takeCards(hands_[chair], played);
            trick_._outCards[chair] = played;
            played_[chair].insert(played_[chair].end(), played.begin(), played.end());
            // A lead has nothing to beat, so colour, type and winner are set directly from the
            // part that was played. The turn's colour and type describe that part, not the throw
            // that was tried.
            trick_._turnLogicColor = uint8_t(logic_.GetLogicColor(played.front()));
            trick_._turnCardType = uint8_t(logic_.GetCardsType(played));
            trick_._turnWinChairId = chair;
            trick_._turnWinCard = played.front();
            trick_._turnOutChairId = nextTurn;
            send(Op::SUB_S_THROW_CARDS_ERROR, msg::ThrowCardsError{chair, sorted, played, nextTurn, penalty_});
            awaitPlay();
            return true;
        }
    }
    const auto type = uint8_t(logic_.GetCardsType(sorted));
    trick_._turnOldWinChairId = trick_._turnWinChairId;
    trick_._outCards[chair] = sorted;
    trick_._turnOutChairId = nextTurn;
    trick_._linkFirst = false;
    // The judge keeps trick_ up to date with who is winning, and closeTrick takes the winner from
    // there.
    TrelMoor::GameTrickJudge(logic_, trick_).judgePlay(chair, type, sorted);
    takeCards(hands_[chair], sorted);
    played_[chair].insert(played_[chair].end(), sorted.begin(), sorted.end());
    // Carried only for a throw with three packs; for other plays it stays empty.
    std::optional<bool> linked;
    if (type == GS::CARD_TYPE_THROW_CARD && settings_.packs >= 3)
        linked = false;
    send(Op::SUB_S_OUT_CARD, msg::OutCard{chair, type, sorted, nextTurn, linked});
    if (last) {
        // The full trick stays on the table for the pause. The turn is already set to no chair, so
        // just this timer moves the hand on.
        nextStep();
        after(settings_.trickPause, [this] { closeTrick(); });
    } else {
        awaitPlay();
    }
    return true;
}

void TableServer::closeTrick()
{
    const uint16_t winner = trick_._turnWinChairId;
    const uint16_t leader = trick_._firstOutChairId;
    TrickRecord record{leader, winner, trick_._outCards, 0};
    // Only the side against the banker collects points. A trick won by the banker's side is
    // recorded with 0, whatever cards it held.
    if (!isBankerSide(winner, banker_)) {
        for (const Cards& played : trick_._outCards) {
            GameLogic::CollectScoreCards(pointCards_, played);
            record.points = uint16_t(record.points + GameLogic::GetCardsScore(played));
        }
        points_ = uint16_t(points_ + record.points);
    }
    // Copied out before the trick is cleared, because the multiplier for the bottom is worked out
    // from them further down.
    const Cards lead = trick_._outCards[leader];
    const int leadType = trick_._turnCardType;
    trick_._lastFirstOutChairId = leader;
    trick_._firstOutChairId = winner;
    trick_._turnOutChairId = winner;
    trick_._turnLogicColor = 0;
    trick_._turnCardType = 0;
    trick_._turnWinChairId = kNoChair;
    trick_._turnOldWinChairId = kNoChair;
    trick_._turnWinCard = 0;
    trick_._lastOutCards = trick_._outCards;
    for (auto& c : trick_._outCards)
        c.clear();
    send(Op::SUB_S_TURN_END, msg::TurnEnd{winner, std::nullopt});
    if (onTrick)
        onTrick(record);

    // All chairs play the same number of cards in a trick, so the winner's empty hand means that
    // all hands are empty.
    if (!hands_[winner].empty()) {
        awaitPlay();
        return;
    }
    // The last trick: the side that is not the banker's takes the bottom's points, multiplied
    // by the size of the lead's units.
    uint32_t multiplier = 0;
    if (!isBankerSide(winner, banker_)) {
        switch (leadType) {
        case GS::CARD_TYPE_SINGLE: multiplier = 2; break;
        case GS::CARD_TYPE_SAME_2: multiplier = 4; break;
        case GS::CARD_TYPE_SAME_3: multiplier = 6; break;
        // Other leads count twice their number of cards, but at least 4: a lead of five cards
        // gives 10.
        default: multiplier = uint32_t(std::max<size_t>(4, lead.size() * 2)); break;
        }
    }
    endHand(multiplier);
}

// Settles the hand: levels, next banker and stakes first, then the messages, then the hooks. A
// banker's side that won the last trick passes a multiplier of 0, so the bottom adds nothing.
void TableServer::endHand(uint32_t bottomMultiplier)
{
    HandRecord record;
    record.banker = banker_;
    record.points = points_;
    record.penalty = penalty_;
    record.bottomMultiplier = bottomMultiplier;
    record.bottomPoints = GameLogic::GetCardsScore(bottom_);
    record.levelsBefore = levels_;

    // Levels climb as the client forecasts them.
    const int64_t total = int64_t(points_) + penalty_ + int64_t(record.bottomPoints) * bottomMultiplier;
    const int64_t cap = settings_.chaoDi ? settings_.maxLevelsPerHand : 3;
    // With 70 points, a penalty of -10 and a bottom of 10 times 4 the total is 100. The banker's
    // side climbs 3 levels at 0 or less, 2 up to 39 and 1 up to 79. From 80 the other side wins,
    // with one level for each full 40 beyond: 100 gives none, 120 one, 200 three.
    int64_t gained = total <= 0 ? 3 : total < 40 ? 2 : total < 80 ? 1 : std::min<int64_t>((total - 80) / 40, cap);
    const bool bankerWins = total < 80;
    // Levels are kept by parity: a winning banker on chair 1 raises levels_[1], a losing one
    // raises levels_[0].
    const size_t slot = bankerWins ? banker_ % 2 : (banker_ + 1) % 2;
    if (gained > 0)
        levels_[slot] = uint8_t(std::min<int64_t>(levels_[slot] + gained, 255));
    record.levelsAfter = levels_;
    // A banker who wins keeps the role. Otherwise it passes to the next chair, which is on the
    // winning side.
    nextBanker_ = bankerWins ? banker_ : uint16_t((banker_ + 1) % 4);

    // A win without a level still pays one stake: base 100, multiplier 2 and no level gained give
    // 200. Two chairs win it and two lose it, so the scores add up to zero.
    const int32_t stake = int32_t(settings_.baseScore * gameTimes_ * uint32_t(std::max<int64_t>(gained, 1)));
    for (uint16_t c = 0; c < 4; ++c)
        record.scores[c] = (isBankerSide(c, banker_) == bankerWins) ? stake : -stake;

    msg::GameEnd end;
    end.reason = GS::GER_NORMAL;
    end.score = record.scores;
    // The one-byte field is capped at 255, while hideCardsTimes carries the full multiplier.
    end.normalHideCardsTimes = uint8_t(std::min<uint32_t>(bottomMultiplier, 255));
    end.gameScore = points_;
    end.punishScore = penalty_;
    end.hideCards = bottom_;
    end.originalHandCards = dealt_;
    end.originalHideCards = dealtBottom_;
    end.hideCardsTimes = bottomMultiplier;
    clientScene_ = GS::GAME_SCENE_FREE;
    clientLevels_ = levels_;
    trustee_ = {};
    // A private table's deal counts into its series; the client reads both with the end.
    if (series_.active()) {
        series_.dealEnded(users_, record.scores, banker_);
        describeTable();
        send(Op::SUB_S_TOTAL_ROUND_SCORE, series_.records());
    }
    send(Op::SUB_S_GAME_END, end);

    ++handsPlayed_;
    // Only the side of this chair matters later: startHand uses its parity to pick the level that
    // sets the trump rank.
    lastWinner_ = nextBanker_;
    enterPhase(GS::GAME_SCENE_FREE);
    // Cleared before the callbacks and the automatic ready below, since maybeStart refuses to
    // start while a hand still counts as running.
    handRunning_ = false;
    playerReady_ = false;
    if (hooks_.dealPlayed && peer_) {
        const bool won = isBankerSide(playerChair_, banker_) == bankerWins;
        for (const auto& quest : hooks_.dealPlayed(int64_t(now_ - handStartedAt_), won))
            peer_->deliverSessionEvent("EVENT_UPDATE_QUEST_PROGRESS", {quest.questId, quest.status, 1, quest.count});
    }
    // The series' last deal ends the private table; the client shows its records once the result closes.
    if (series_.active() && series_.over() && closeBox(true) && peer_)
        peer_->deliverSessionEvent("EVENT_USER_DISMISSBOX", {});
    if (settings_.wagerPrice > 0) {
        // The offer stands until it is bought, declined or replaced by the next deal, which clears
        // it.
        wagerOffered_ = true;
        send(Op::SUB_S_ASK_DOUBLE_MONEY_CARD, msg::AskDoubleMoneyCard{settings_.wagerPrice});
    }
    if (onHand)
        onHand(record);
    // Comes last, so all messages of the finished hand are out before the next one is scheduled.
    if (autoReady_) {
        playerReady_ = true;
        maybeStart();
    }
}

// Ends the hand without a result: no levels, scores or deal of the series are counted, and the
// next banker stays as it was. Entering the free phase makes the hand's pending timers stale,
// including a start that was still waiting.
void TableServer::dismissHand()
{
    msg::GameEnd end;
    end.reason = GS::GER_DISMISS;
    end.originalHandCards = dealt_;
    end.originalHideCards = dealtBottom_;
    clientScene_ = GS::GAME_SCENE_FREE;
    trustee_ = {};
    send(Op::SUB_S_GAME_END, end);
    enterPhase(GS::GAME_SCENE_FREE);
    handRunning_ = false;
    playerReady_ = false;
}

// --- the player's requests ---

std::optional<Cards> TableServer::cardsAt(uint16_t chair, const std::vector<uint8_t>& positions) const
{
    // Turns positions into cards of the hand as the server holds it now: in dealt order before
    // play, with the bottom at the end for its owner, and sorted from beginPlay on. One position
    // out of range or named twice refuses the whole list. No positions give an empty list, not a
    // refusal.
    const Cards& hand = hands_[chair];
    std::vector<bool> taken(hand.size(), false);
    Cards cards;
    for (uint8_t at : positions) {
        if (at >= hand.size() || taken[at])
            return std::nullopt;
        taken[at] = true;
        cards.push_back(hand[at]);
    }
    return cards;
}

void TableServer::onGamePacket(host::TableLinkPeer& peer, const host::ClientPacket& packet)
{
    // Requests from a replaced connection, or from one that has not finished its frame init, are
    // ignored.
    if (&peer != peer_ || !initDone_)
        return;
    switch (packet.GetSubOpcode()) {
    case Op::SUB_C_CALL_CARD: playerCall(packet); break;
    case Op::SUB_C_HIDE_CARDS: playerBury(packet); break;
    case Op::SUB_C_OUT_CARD: playerPlay(packet); break;
    case Op::SUB_C_TRUSTEE: playerTrustee(packet); break;
    case Op::SUB_C_CHAODI: playerChaoDi(packet); break;
    case Op::SUB_C_SHORT_MSG: playerShortMsg(packet); break;
    case Op::SUB_C_DOUBLE_TIMES: playerDouble(packet); break;
    case Op::SUB_C_USE_TOOL: playerUseTool(packet); break;
    case Op::SUB_C_BUY_DOUBLE_CARD: playerBuyWager(packet); break;
    default: note("ignored request " + std::to_string(packet.GetSubOpcode())); break;
    }
}

// The card counter of a room that offers it: the answer carries every chair's plays so far; the
// client adds the later ones itself.
void TableServer::playerUseTool(const host::ClientPacket& packet)
{
    auto request = ReadUseToolRequest(packet);
    if (!request || !settings_.cardCounter || request->toolId != kCardCounter || phase_ == GS::GAME_SCENE_FREE) {
        note("refused a tool use");
        return;
    }
    // Remembered for the rest of the hand, so a client that joins again is told in the scene head
    // that its counter is in use.
    counterInUse_ = true;
    send(Op::SUB_S_USE_TOOL, msg::UseTool{kCardCounter, 1, playerChair_, played_});
}

// The table's own purchase request for the offered wager card; a decline lets the offer go.
void TableServer::playerBuyWager(const host::ClientPacket& packet)
{
    auto request = ReadBuyDoubleCardRequest(packet);
    if (!request || !wagerOffered_) {
        note("refused a wager purchase");
        return;
    }
    if (request->buy)
        buyWager(1);
    else
        wagerOffered_ = false;
}

void TableServer::playerCall(const host::ClientPacket& packet)
{
    auto request = ReadCallRequest(packet);
    auto cards = request ? cardsAt(playerChair_, request->positions) : std::nullopt;
    if (!cards) {
        note("refused a malformed call");
        return;
    }
    // An empty list is a pass. Nothing has to be stored for it, as the window closes by its own
    // timer.
    if (!cards->empty())
        applyCall(playerChair_, *cards);
}

void TableServer::playerBury(const host::ClientPacket& packet)
{
    auto request = ReadBuryRequest(packet);
    auto cards = request ? cardsAt(playerChair_, request->positions) : std::nullopt;
    if (!cards) {
        note("refused a malformed bury");
        return;
    }
    applyBury(playerChair_, *cards);
}

void TableServer::refusePlay(uint16_t chair, const Cards& cards)
{
    // The client gets its cards back with the penalty as it stands, since a refused play costs
    // nothing. The turn and its timer go on, so another play can follow.
    ++refusedPlayerPlays_;
    note("refused the play of chair " + std::to_string(chair));
    send(Op::SUB_S_OUT_CARD_ERROR, msg::OutCardError{chair, cards, penalty_});
}

void TableServer::playerPlay(const host::ClientPacket& packet)
{
    auto request = ReadPlayRequest(packet);
    auto cards = request ? cardsAt(playerChair_, request->positions) : std::nullopt;
    if (!cards) {
        // An unreadable request or a wrong position is answered too, with no cards.
        refusePlay(playerChair_, {});
        return;
    }
    if (!applyPlay(playerChair_, *cards))
        refusePlay(playerChair_, *cards);
}

void TableServer::playerTrustee(const host::ClientPacket& packet)
{
    auto request = ReadTrusteeRequest(packet);
    if (!request || !handRunning_)
        return;
    // Switching it off does not renew the wait: a robot's move already scheduled for this turn
    // still comes. Each new hand starts with it off.
    trustee_[playerChair_] = request->on;
    send(Op::SUB_S_TRUSTEE, msg::Trustee{playerChair_, request->on});
    // What the player was asked for now waits no longer.
    if (request->on && phase_ == GS::GAME_SCENE_PLAY && trick_._turnOutChairId == playerChair_)
        awaitPlay();
}

void TableServer::playerChaoDi(const host::ClientPacket& packet)
{
    auto request = ReadChaoDiRequest(packet);
    if (!request) {
        note("refused a malformed chao di");
        return;
    }
    // This request names card bytes, not positions, so applyChaoDi has to check that the hand
    // really holds them.
    applyChaoDi(playerChair_, request->cards);
}

void TableServer::playerDouble(const host::ClientPacket& packet)
{
    auto request = ReadDoubleRequest(packet);
    if (!request) {
        note("refused a malformed doubling");
        return;
    }
    // Only the choice is passed on; the item fields take no part in the doubling.
    applyDouble(playerChair_, request->choice);
}

void TableServer::playerShortMsg(const host::ClientPacket& packet)
{
    if (auto request = ReadShortMsgRequest(packet))
        send(Op::SUB_S_SHORT_MSG, msg::ShortMsg{playerChair_, request->id});
}

} // namespace sim
