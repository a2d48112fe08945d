/*
 * Turns a sale's raw answer into a typed record through the shared decodeWebAnswer template.
 */
#include "hall/core/AuctionAnswers.h"

#include "hall/core/WebAnswerDecode.h"

namespace hall::AuctionAnswers {

WebAnswerOf<AuctionPutUpAnswer> putUpOf(bool arrived, const nlohmann::json& data)
{
    return decodeWebAnswer<AuctionPutUpAnswer>(arrived, data);
}

} // namespace hall::AuctionAnswers
