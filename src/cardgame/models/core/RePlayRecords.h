// What a loaded recording holds: its snapshots and players, and the way a viewer steps through
// them. The replay scene sees a recording only through RePlayRecording, never the reader.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TrelMoor {

class Loader;

// A card list of a snapshot. Consecutive snapshots share the lists a step leaves alone, so a
// step costs only the lists it changes; edit() gives a list of its own before a change.
class RePlayCards {
public:
    using Cards = std::vector<uint8_t>;
    using value_type = uint8_t;
    using iterator = Cards::const_iterator;
    using const_iterator = Cards::const_iterator;

    RePlayCards() = default;
    RePlayCards(Cards cards);
    RePlayCards(std::initializer_list<uint8_t> cards) : RePlayCards(Cards(cards)) {}

    const Cards& cards() const;
    const_iterator begin() const { return cards().begin(); }
    const_iterator end() const { return cards().end(); }
    std::size_t size() const { return cards().size(); }
    bool empty() const { return cards().empty(); }
    uint8_t front() const { return cards().front(); }
    uint8_t operator[](std::size_t i) const { return cards()[i]; }

    void clear() { _cards.reset(); }
    Cards& edit();
    bool sharesWith(const RePlayCards& other) const { return _cards == other._cards; }
    // Heap bytes of the list, for the reader's memory bound.
    std::size_t heapBytes() const;

    bool operator==(const RePlayCards& other) const { return cards() == other.cards(); }
    bool operator==(const Cards& other) const { return cards() == other; }

private:
    std::shared_ptr<Cards> _cards;  // null for an empty list
};

struct QRVHeader {
    std::string magic;
    uint32_t headerSize = 0;
    uint16_t version = 0;
    std::string guid;
    uint32_t option = 0;
    uint32_t crc32 = 0;
    uint16_t gameVer = 0;
    uint16_t reserved = 0;
};

struct GameCommonData {
    uint32_t gameId = 0;
    uint32_t roomId = 0;
    std::string roomName;
    int8_t scoreType = 0;
    uint16_t tableId = 0;
    uint16_t chairCount = 0;
    uint16_t playerCount = 0;
    std::string beginTime;  // local time, "%Y-%m-%d-%H-%M-%S"
    std::string endTime;
    uint16_t myChairId = 0;
    uint32_t curRound = 0;  // deal number at this table, 1 for the first
};

struct PlayerInfo {
    uint16_t chairId = 65535;
    uint32_t userId = 0;
    std::string nickName;
    int32_t score = 0;
};

// One table snapshot. Per-chair lists are indexed by chair (0 to 3).
struct RePlayGameData {
    static constexpr uint16_t InvalidChair = 65535;

    uint16_t Cmd = 0;
    uint16_t ChairId = InvalidChair;
    RePlayCards CardList;
    uint16_t BankerChairId = InvalidChair;
    std::array<int, 2> MainValue{};  // level steps: chairs 0 and 2, then chairs 1 and 3
    int MainColor = 0;
    RePlayCards LastCallCards;
    uint32_t BaseScore = 0;
    bool ChaoDiMode = false;
    std::array<RePlayCards, 4> HandCards;  // each sorted descending
    RePlayCards HideCards;
    std::array<RePlayCards, 4> OutCards;
    uint16_t CurChairId = InvalidChair;
    int OutCardType = 0;
    RePlayCards ScoreCards;
    int WinScore = 0;
    int PunishScore = 0;
    std::vector<int32_t> Score;

    bool operator==(const RePlayGameData&) const = default;
};

enum class RePlayLoadStatus {
    Loaded,        // every step read
    LoadedPartly,  // stopped at a bad step record; the snapshots before it are kept
    RefusedPath,   // not a file of the replay folder
    Unreadable,    // missing or unreadable file
    BadHeader,     // the header, players or initial block are not whole or not plausible
    TooLarge,      // beyond what a recorded game can hold
};

struct RePlayLoadResult {
    RePlayLoadStatus status = RePlayLoadStatus::Unreadable;
    std::string reason;  // why reading stopped or was refused; empty when all was read

    bool usable() const { return status == RePlayLoadStatus::Loaded || status == RePlayLoadStatus::LoadedPartly; }
};

// A loaded recording as a viewer steps through it.
class RePlayRecording {
public:
    virtual ~RePlayRecording() = default;

    // Forgets what was loaded, then loads a file of the replay folder.
    virtual RePlayLoadResult loadFile(std::string_view path) = 0;
    virtual const GameCommonData& commonData() const = 0;
    virtual const std::vector<PlayerInfo>& players() const = 0;
    virtual std::size_t stepCount() const = 0;
    // From 1; 0 before the first step.
    virtual std::size_t currentStep() const = 0;
    virtual bool atLastStep() const = 0;
    // Stepping answers nullptr past either end and stays in place.
    virtual const RePlayGameData* nextStep() = 0;
    virtual const RePlayGameData* previousStep() = 0;
};

// The loader's replay reader; null when it is missing.
std::shared_ptr<RePlayRecording> requireRePlayRecording(Loader& loader);

} // namespace TrelMoor
