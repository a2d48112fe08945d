// Decoders of the server's table messages: each reads one layout field by field into its record and
// answers whether the record is whole. A false answer means the message must be dropped unapplied;
// the reader names the reason.
#pragma once

#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/models/core/GameProtocolReader.h"

#include <optional>

namespace TrelMoor {

// Client state that decides the conditional fields of some layouts.
struct DecodeContext {
    uint8_t packCount = 2;                      // the rules engine's pack count (link flag of a throw)
    int32_t teamOutCardTimeLimit = 0;           // team times at a trick end
    bool isTvLive = false;                      // broadcast block of the end message
    std::optional<uint32_t> cardCounterToolId;  // first tool id of the table, if any
};

bool Decode(GameProtocolReader& in, msg::SceneHead& out);
bool Decode(GameProtocolReader& in, msg::RoomConfigInfo& out);
bool Decode(GameProtocolReader& in, msg::LevelBankInfo& out);
bool Decode(GameProtocolReader& in, msg::GameOption& out);
bool Decode(GameProtocolReader& in, msg::NextOutCardTime& out);
bool Decode(GameProtocolReader& in, msg::GameStart& out);
bool Decode(GameProtocolReader& in, msg::DispatchCards& out);
bool Decode(GameProtocolReader& in, msg::CallCard& out);
bool Decode(GameProtocolReader& in, msg::SystemCallCard& out);
bool Decode(GameProtocolReader& in, const msg::SceneContext& context, msg::Scene& out);

bool Decode(GameProtocolReader& in, msg::HideCards& out);
bool Decode(GameProtocolReader& in, msg::PutHideCard& out);
bool Decode(GameProtocolReader& in, msg::GamePlay& out);
bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::OutCard& out);
bool Decode(GameProtocolReader& in, msg::Trustee& out);
bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::TurnEnd& out);
bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::GameEnd& out);
bool Decode(GameProtocolReader& in, msg::ThrowCardsError& out);
bool Decode(GameProtocolReader& in, msg::OutCardError& out);
bool Decode(GameProtocolReader& in, msg::ChaoDiPlayer& out);
bool Decode(GameProtocolReader& in, msg::ChaoDi& out);
bool Decode(GameProtocolReader& in, msg::ShortMsg& out);
bool Decode(GameProtocolReader& in, msg::DoubleTimesResult& out);
bool Decode(GameProtocolReader& in, msg::DoubleTimeTimes& out);
bool Decode(GameProtocolReader& in, msg::AskDoubleMoneyCard& out);
bool Decode(GameProtocolReader& in, msg::DoubleCardResult& out);
bool Decode(GameProtocolReader& in, msg::LimitPresent& out);
bool Decode(GameProtocolReader& in, const DecodeContext& context, msg::UseTool& out);
bool Decode(GameProtocolReader& in, msg::AllUseTool& out);
bool Decode(GameProtocolReader& in, msg::MoneyBroken& out);
bool Decode(GameProtocolReader& in, msg::TotalRoundScore& out);
bool Decode(GameProtocolReader& in, msg::BaoPeiInfo& out);
bool Decode(GameProtocolReader& in, msg::DelegateRate& out);

} // namespace TrelMoor
