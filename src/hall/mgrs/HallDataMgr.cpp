/*
 * Puts the session fields back to their start values and looks after the daemons of tournament
 * rooms. Each daemon that addMatchRoomDaemon makes is held both in a list, which the loops walk,
 * and in a map by room id, which stops a second one for the same room. The list of signed rooms is
 * used up by loadMatchRoomSigned, which reconnects the matching daemons, so those must have been
 * added before it runs.
 */
#include "hall/mgrs/HallDataMgr.h"

#include <nlohmann/json.hpp>

#include "hall/common/HallLog.h"
#include "hall/controller/MatchRoomDaemon.h"
#include "host/GameTreeNode.h"
#include "host/MatchInstance.h"
#include "host/RoomInfo.h"

#include <utility>

namespace hall {

using Json = nlohmann::json;

void HallDataMgr::clean()
{
    inviteCodeInfo.reset();
    signInInfo = Json::object();
    lastRoom.reset();
    mobilePhone.reset();
    gameBoxRecordList.clear();
    rankActiveList = Json::array();
    rankScoreList = Json::array();
    plazaMessageLog.clear();
    lotteryId.reset();
    collectionLotteryId.reset();
    awards = Json::array();
    bindedInviteCode.reset();
    originalWealth.reset();
    mailCount = 0;
    plazaSysMessage.clear();
    toastMsg.reset();
    lastRoundLog.reset();
    accountList.clear();
    extra = {};
    // A forgotten daemon must not stay logged in as the previous user nor keep its registrations.
    for (const auto& daemon : matchRoomDaemonList)
        if (daemon)
            daemon->reset();
    // List and map are emptied together: an id left in the map would make addMatchRoomDaemon turn
    // that room away in the next session.
    matchRoomDaemonList.clear();
    matchRoomDaemonMap.clear();
    matchRoomsSigned.clear();
    reliefWealthInfo.reset();
    BankWealth = 0;
    recommendUsersLabel.clear();
    recommendUsers.clear();
    verifyContacts.clear();
    contactMessage.clear();
    contactInviterList.clear();
    readingInvite = false;
    achievementMainList = Json::array();
    achievementSubList = Json::array();
    achievementBoxReward = Json::array();
    myAchivementPt = 0;
    cleanTree();
}

void HallDataMgr::cleanTree()
{
    hallMainGame.clear();
    hallSubGame.clear();
}

void HallDataMgr::addMatchRoomDaemon(const RoomInfoPtr& roomInfo, const NodePtr& treeNode)
{
    if (!roomInfo || roomInfo->GetScoreType() != host::ScoreType::MATCH || matchRoomDaemonMap.contains(roomInfo->GetId()))
        return;
    if (!m_daemonFactory) {
        hallWarn("HallDataMgr: no daemon factory; tournament room " + std::to_string(roomInfo->GetId()) + " left out");
        return;
    }
    auto daemon = m_daemonFactory(roomInfo);
    // Nothing has been stored yet, so a later call for this room can try again.
    if (!daemon)
        return;
    matchRoomDaemonList.push_back(daemon);
    matchRoomDaemonMap.emplace(roomInfo->GetId(), daemon);
    if (treeNode) {
        daemon->setMatchName(treeNode->GetName());
        daemon->setSort(treeNode->GetSort());
    } else {
        daemon->setSort(-1);
    }
}

void HallDataMgr::loadMatchRoomSigned()
{
    // Taken first: a connecting daemon may reach the store again.
    const auto signedRooms = std::exchange(matchRoomsSigned, {});
    // Signed rooms set the order: with {7, 3} signed, room 7 connects before room 3. The daemon
    // list is copied per room, so a daemon added during connect() cannot upset the loop.
    for (int64_t roomId : signedRooms)
        for (const auto& daemon : std::vector(matchRoomDaemonList)) {
            auto room = daemon ? daemon->geRoomInfo() : nullptr;
            if (!room || room->GetId() != roomId)
                continue;
            // Both flags go up before connect(), so they are already set while it runs.
            daemon->_isReConnect = true;
            daemon->_isRestartApp = true;
            daemon->connect();
        }
}

void HallDataMgr::checkMatchRoomTimerLayer()
{
    for (const auto& daemon : std::vector(matchRoomDaemonList))
        if (daemon && daemon->getMatchTimer())
            daemon->addMatchTimer();
}

} // namespace hall
