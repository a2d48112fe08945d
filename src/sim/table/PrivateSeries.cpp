/*
 * Collects a private table's results deal by deal, one record for each occupied chair, and builds
 * the code that opens a vote.
 */
#include "sim/table/PrivateSeries.h"

namespace sim {

void PrivateSeries::dealEnded(const std::array<std::shared_ptr<host::RoomUser>, 4>& users,
                              const std::array<int32_t, 4>& scores, uint16_t banker)
{
    // Counted before the records are made, so the first deal is round 1, and counted even when the
    // record list is full.
    ++played_;
    for (uint16_t chair = 0; chair < 4; ++chair) {
        // The message holds a bounded number of records: a series longer than that keeps its first.
        if (!users[chair] || records_.records.size() >= msg::MAX_SCORE_RECORD_COUNT)
            continue;
        msg::ScoreRecord record;
        record.userId = users[chair]->GetId();
        record.currentRound = played_;
        record.score = scores[chair];
        record.compensationScore = scores[chair];
        record.bankChair = banker;
        record.nickName = users[chair]->GetNickName();
        records_.records.push_back(std::move(record));
    }
}

std::string PrivateSeries::answerCode(uint16_t applicant)
{
    std::string code;
    // Runs from chair 3 down, so applicant 1 gives 1101.
    for (int chair = 3; chair >= 0; --chair)
        code += chair == applicant ? '0' : '1';
    return code;
}

} // namespace sim
