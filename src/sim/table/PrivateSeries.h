// A private table's series as the simulated table server keeps it: its code, the deals it plays,
// the deals played, who owns it, and every deal's scores as the running-score message sends them.
#pragma once

#include "host/RoomUser.h"
#include "sim/table/TableMessages.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace sim {

class PrivateSeries {
public:
    PrivateSeries() = default;
    PrivateSeries(uint32_t code, uint32_t rounds, uint16_t ownerChair) : code_(code), rounds_(rounds), ownerChair_(ownerChair) {}

    uint32_t code() const { return code_; }
    bool active() const { return code_ != 0; }
    uint32_t rounds() const { return rounds_; }
    uint32_t played() const { return played_; }
    uint16_t ownerChair() const { return ownerChair_; }
    // Every deal of the series was played.
    bool over() const { return played_ >= rounds_; }

    // Counts a deal played to its end, with each chair's score.
    void dealEnded(const std::array<std::shared_ptr<host::RoomUser>, 4>& users, const std::array<int32_t, 4>& scores,
                   uint16_t banker);
    // Every deal's scores so far, in deal order.
    const msg::TotalRoundScore& records() const { return records_; }

    // The vote's answer code: one digit a chair, chair 3 first and chair 0 last; the applicant's
    // digit is 0 (not asked), every other chair's 1.
    static std::string answerCode(uint16_t applicant);

private:
    uint32_t code_ = 0;
    uint32_t rounds_ = 0;
    uint32_t played_ = 0;
    uint16_t ownerChair_ = kNoChair;
    msg::TotalRoundScore records_;
};

} // namespace sim
