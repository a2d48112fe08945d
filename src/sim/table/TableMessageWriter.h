// Writers of the table server's messages: each appends one body, field by field, to a byte archive.
// The simulated table server sends what they write; tests use them to make real packets.
#pragma once

#include "sim/table/TableMessages.h"

namespace host {
class ByteArchive;
}

namespace sim {

using host::ByteArchive;

// The frame's scene id travels beside the scene body; a looker-on with the four-card view gets the
// bottom list once, after the hands (SceneBody::lookerOnBottom), and not again in the play part.
void WriteSceneHead(ByteArchive& out, const SceneHeadBody& body);
void WriteScene(ByteArchive& out, const SceneBody& body);
void WriteRoomConfig(ByteArchive& out, const RoomConfigBody& body);
void WriteLevelBank(ByteArchive& out, const LevelBankBody& body);
void WriteGameOption(ByteArchive& out, const GameOptionBody& body);
void WriteNextOutCardTime(ByteArchive& out, const NextOutCardTimeBody& body);
void WriteGameStart(ByteArchive& out, const GameStartBody& body);
void WriteDeal(ByteArchive& out, const DealBody& body);
void WriteCall(ByteArchive& out, const CallBody& body);
void WriteSystemCall(ByteArchive& out, const SystemCallBody& body);

void WriteBottomGiven(ByteArchive& out, const BottomGivenBody& body);
void WriteBuried(ByteArchive& out, const BuriedBody& body);
void WritePlayBegin(ByteArchive& out, const PlayBeginBody& body);
void WritePlay(ByteArchive& out, const PlayBody& body);
void WriteTrustee(ByteArchive& out, const TrusteeBody& body);
void WriteTrickEnd(ByteArchive& out, const TrickEndBody& body);
void WriteHandEnd(ByteArchive& out, const HandEndBody& body);
void WriteThrowFailed(ByteArchive& out, const ThrowFailedBody& body);
void WritePlayError(ByteArchive& out, const PlayErrorBody& body);
void WriteChaoDiTurn(ByteArchive& out, const ChaoDiTurnBody& body);
void WriteChaoDi(ByteArchive& out, const ChaoDiBody& body);
void WriteShortMsg(ByteArchive& out, const ShortMsgBody& body);
void WriteDoubleResult(ByteArchive& out, const DoubleResultBody& body);
void WriteDoubleSettings(ByteArchive& out, const DoubleSettingsBody& body);
void WriteDoubleCardOffer(ByteArchive& out, const DoubleCardOfferBody& body);
void WriteDoubleCardResult(ByteArchive& out, const DoubleCardResultBody& body);
void WriteLimitPresent(ByteArchive& out, const LimitPresentBody& body);
void WriteUseTool(ByteArchive& out, const UseToolBody& body);
void WriteAllTools(ByteArchive& out, const AllToolsBody& body);
void WriteMoneyBroken(ByteArchive& out, const MoneyBrokenBody& body);
void WriteRoundScores(ByteArchive& out, const RoundScoresBody& body);
void WriteCompensation(ByteArchive& out, const CompensationBody& body);
void WriteTrusteeRate(ByteArchive& out, const TrusteeRateBody& body);

} // namespace sim
