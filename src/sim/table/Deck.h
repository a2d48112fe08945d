// The cards of a table's packs and its seeded shuffle: the same seed deals the same hands on every
// machine (the shuffle draws from a fixed generator, not from the library's distributions).
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace sim {

class Deck {
public:
    explicit Deck(uint64_t seed) : rng_(seed) {}

    // Every card of `packs` packs, shuffled.
    std::vector<uint8_t> shuffled(int packs);
    // A whole number in [0, n), n > 0.
    uint32_t below(uint32_t n);
    // A real number in [low, high].
    double between(double low, double high);

private:
    std::mt19937_64 rng_;
};

} // namespace sim
