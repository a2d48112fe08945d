/*
 * Judges rank answers and changes the kept ones in place. The changes do nothing when the kept
 * answer has no own row.
 */
#include "hall/core/RankAnswers.h"

#include <charconv>

#include "hall/common/WebRecordDecode.h"
#include "hall/common/WebAnswer.h"

namespace hall {

int64_t RankFace::faceId() const
{
    if (FaceId)
        return *FaceId;
    int64_t id = 0;
    // The digits at the start count, so "12a" gives 12. A text that does not begin with a number
    // leaves id at 0.
    if (FaceIdText)
        std::from_chars(FaceIdText->data(), FaceIdText->data() + FaceIdText->size(), id);
    return id;
}

namespace RankAnswers {

bool isGood(const WebAnswer& answer)
{
    const nlohmann::json& data = answer.payload();
    if (!answer.arrived || !answer.isSuccess || !data.is_object())
        return false;
    auto rank = data.find("Rank");
    auto self = data.find("Self");
    return rank != data.end() && rank->is_array() && !rank->empty() && self != data.end() && self->is_object() &&
           !self->empty();
}

void setSignature(ActiveRank& kept, const std::string& text)
{
    if (kept.Self_)
        kept.Self_->SignATure = text;
}

void turnStatusOver(ActiveRank& kept)
{
    if (kept.Self_)
        kept.Self_->RBStatus = kept.Self_->RBStatus == 0 ? 1 : 0;
}

void turnStatusOver(ScoreRank& kept)
{
    // A second overload is needed because this answer spells the field RbStatus, not RBStatus.
    if (kept.Self_)
        kept.Self_->RbStatus = kept.Self_->RbStatus == 0 ? 1 : 0;
}

} // namespace RankAnswers
} // namespace hall
