#include "hall/core/RankAnswers.h"

#include <charconv>

#include "hall/common/RawJson.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/common/WebAnswer.h"

namespace hall {

int64_t RankFace::faceId() const
{
    if (FaceId)
        return *FaceId;
    int64_t id = 0;
    if (FaceIdText)
        std::from_chars(FaceIdText->data(), FaceIdText->data() + FaceIdText->size(), id);
    return id;
}

namespace RankAnswers {

namespace {

template <class Answer>
Answer read(const RawJson& stored)
{
    Answer answer;
    decodeWebRecord(*stored, answer);
    return answer;
}

const char* statusKey(List list) { return list == List::Active ? "RBStatus" : "RbStatus"; }

} // namespace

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

bool isUsable(const RawJson& stored, int64_t now)
{
    if (!stored->is_object() || stored->empty())
        return false;
    auto expiry = stored->find("ExpirationTime");
    return expiry != stored->end() && engine::jsonInteger(*expiry, 0) > now;
}

ActiveRank active(const RawJson& stored) { return read<ActiveRank>(stored); }

ScoreRank score(const RawJson& stored) { return read<ScoreRank>(stored); }

void setSignature(RawJson& stored, const std::string& text)
{
    if (stored->is_object() && stored->contains("Self") && (*stored)["Self"].is_object())
        (*stored)["Self"]["SignATure"] = text;
}

void turnStatusOver(RawJson& stored, List list)
{
    if (!stored->is_object() || !stored->contains("Self") || !(*stored)["Self"].is_object())
        return;
    nlohmann::json& self = (*stored)["Self"];
    const char* key = statusKey(list);
    const int64_t status = self.contains(key) ? engine::jsonInteger(self[key], 0) : 0;
    self[key] = status == 0 ? 1 : 0;
}

} // namespace RankAnswers
} // namespace hall
