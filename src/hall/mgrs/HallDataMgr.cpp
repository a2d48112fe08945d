#include "hall/mgrs/HallDataMgr.h"

namespace hall {

void HallDataMgr::clean()
{
    inviteCodeInfo.reset();
    signInInfo = Json::object();
    lastRoom.reset();
    mobilePhone.reset();
    gameBoxRecordList = Json::array();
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
    accountList.reset();
    extra = {};
    // Daemons are only dropped here; they keep their own registrations.
    matchRoomDaemonList.clear();
    matchRoomDaemonMap.clear();
    matchRoomsSigned.clear();
    reliefWealthInfo = Json::object();
    BankWealth = 0;
    recommendUsersLabel = Json::array();
    recommendUsers = Json::array();
    verifyContacts.clear();
    contactMessage = Json::object();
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

void HallDataMgr::addMatchRoomDaemon(int64_t roomId, DaemonPtr daemon)
{
    if (!daemon || matchRoomDaemonMap.contains(roomId))
        return;
    matchRoomDaemonList.push_back(daemon);
    matchRoomDaemonMap.emplace(roomId, std::move(daemon));
}

} // namespace hall
