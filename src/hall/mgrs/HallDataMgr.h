// The hall's session memory: plain fields shared by hall screens, the web requests, the event
// hub and the card game while a player is logged in. Reset at every lobby login; never stored.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/AccountRecords.h"
#include "hall/common/BoxRecords.h"
#include "hall/common/ContactRecords.h"
#include "hall/common/PrizeRecords.h"
#include "hall/common/RawJson.h"
#include "hall/common/ReliefRecords.h"
#include "hall/common/UpdateInfo.h"
#include "host/HostValue.h"
#include "host/TimeRange.h"

namespace host {
class GameTreeNode;
class MatchInstance;
class RoomInfo;
} // namespace host

namespace hall {

class MatchRoomDaemon;

struct ContactInvite {
    int64_t contactId = 0;
    int64_t roomId = 0;
    int64_t tableId = 0;
    std::string pwd;
    int64_t boxId = 0;
};

struct PlazaSysMessage {
    std::string content;
    int64_t repeatTimes = 0;
    host::TimeRange validTimeRange; // not valid: shown at any time
    int64_t playedTimes = 0;
};

struct PlazaMessageLogEntry {
    std::string context;
    int msgType = 0;
};

// The invite-code state a login left: a false IsSuccess means a code is bound already.
struct InviteCodeInfo {
    std::optional<bool> IsSuccess;
    std::string Message;
};

struct HallDataExtra {
    bool isEnterGuideScene = false;
    bool bNoviceBootFinish = false;
    bool bNoviceBootRewarded = false;
    std::shared_ptr<host::MatchInstance> lastMatchInstance; // the instance the countdown badge shows
};

class HallDataMgr {
public:
    using NodePtr = std::shared_ptr<host::GameTreeNode>;
    using DaemonPtr = std::shared_ptr<MatchRoomDaemon>;
    using RoomInfoPtr = std::shared_ptr<host::RoomInfo>;
    using DaemonFactory = std::function<DaemonPtr(const RoomInfoPtr& room)>;

    HallDataMgr() { clean(); }

    // Every declared field back to its start value, except autoEnterGameBox; then cleanTree.
    void clean();
    void cleanTree();

    // How daemons are made (the hall's start-up gives the real one; without one none is made).
    void setDaemonFactory(DaemonFactory factory) { m_daemonFactory = std::move(factory); }
    // The daemon of a tournament room, once per room id; name and sort from the node, else sort -1.
    void addMatchRoomDaemon(const RoomInfoPtr& roomInfo, const NodePtr& treeNode);
    // Reconnects the daemons of the listed rooms; the list is emptied in every case.
    void loadMatchRoomSigned();
    // Puts back the countdown badges of daemons that have one.
    void checkMatchRoomTimerLayer();

    std::optional<InviteCodeInfo> inviteCodeInfo;
    // The RawJson fields are answers kept whole that have no record yet.
    RawJson signInInfo;
    std::vector<NodePtr> hallMainGame;
    std::vector<NodePtr> hallSubGame;
    std::optional<std::pair<int64_t, NodePtr>> lastRoom;
    std::optional<std::string> mobilePhone;
    BoxRecordList gameBoxRecordList; // answers in arrival order, each answer's records reversed
    RawJson rankActiveList;
    RawJson rankScoreList;
    std::vector<PlazaMessageLogEntry> plazaMessageLog;
    std::optional<int64_t> lotteryId;
    std::optional<int64_t> collectionLotteryId;
    RawJson awards;
    std::optional<bool> bindedInviteCode;
    std::optional<int64_t> originalWealth;
    int64_t mailCount = 0;
    std::vector<PlazaSysMessage> plazaSysMessage;
    std::optional<std::string> toastMsg;
    std::optional<int64_t> lastRoundLog;
    std::vector<AccountInfo> accountList; // empty until a login answer lists accounts
    HallDataExtra extra;
    std::vector<DaemonPtr> matchRoomDaemonList;
    std::map<int64_t, DaemonPtr> matchRoomDaemonMap;
    std::vector<int64_t> matchRoomsSigned;
    std::optional<ReliefWealthInfo> reliefWealthInfo; // none until a usable answer
    int64_t BankWealth = 0;
    std::vector<std::string> recommendUsersLabel; // each label as text; read by nobody
    std::vector<RecommendedUser> recommendUsers; // sorted by first label
    std::map<int64_t, host::HostValue> verifyContacts; // pending contact requests, as the lobby sent them
    std::map<std::string, std::string> contactMessage; // reserved; nothing uses it
    std::map<int64_t, ContactInvite> contactInviterList;
    bool readingInvite = false;
    RawJson achievementMainList;
    RawJson achievementSubList;
    RawJson achievementBoxReward;
    int64_t myAchivementPt = 0;
    std::optional<bool> autoEnterGameBox; // per run: survives clean

    // Fields other screens keep here; not reset by clean.
    bool replaceOrder = false; // the last payment result came from a re-delivered order
    std::optional<UpdateInfo> updateJson; // the last answer that announced a version
    std::optional<int64_t> CurPageIndex;
    std::optional<int64_t> BefPageIndex;
    std::optional<int64_t> TotalPageIndex;
    std::optional<PrizeDetailInfo> PrizeDetail; // the last owned-prize detail shown
    std::optional<int64_t> PrizeId;
    std::optional<int64_t> PrizeTempId;

private:
    DaemonFactory m_daemonFactory;
};

HallDataMgr& theHallDataMgr();

} // namespace hall
