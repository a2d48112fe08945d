// Reader of recorded games (".qrv" replay files): one table snapshot per recorded server
// message, and a position that a viewer steps back and forth.
//
// The file comes from a download, so the reader trusts none of it: the header must be whole
// and plausible, every count and length must fit in the bytes left, and reading stops at the
// first bad step record, keeping the snapshots built before it. A file beyond what a recorded
// game can hold (its size, its step count, a card list longer than a hand, the memory its
// snapshots would take) is refused whole. Files are opened only from the replay folder,
// GameReplay/<gameId>/<recordId>.qrv below the writable directory.
#pragma once

#include "cardgame/models/core/RePlayGameLogic.h"

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace host {
class ByteArchive;
}

namespace TrelMoor {

class Loader;
struct RePlayStepFault;
class RePlayStepReader;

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

class RePlayGameClient {
public:
    static constexpr std::string_view ReplayFolder = "GameReplay";
    static constexpr std::string_view Extension = ".qrv";
    static constexpr std::size_t FixedHeaderSize = 68;
    // A recorded game is a few hundred steps of a few dozen bytes; these bounds leave ample room.
    static constexpr std::size_t MaxFileBytes = std::size_t(1) << 20;
    static constexpr uint32_t MaxSteps = 4096;
    static constexpr std::size_t MaxSnapshotBytes = std::size_t(16) << 20;

    RePlayGameClient();
    // The module: shares the replay rules module and reads from the engine's writable directory.
    explicit RePlayGameClient(Loader& loader);

    // Where the replay folder lives (the engine's writable directory).
    void setWritableDir(std::string dir);
    const std::string& writableDir() const { return _writableDir; }

    // Path of a record's file, or nothing when the record id has characters other than
    // letters, digits, '_' and '-' (so it can name no other file).
    std::optional<std::string> replayPath(uint32_t gameId, std::string_view recordId) const;

    RePlayLoadResult LoadRePlayFile(uint32_t gameId, std::string_view recordId);
    // A path of the replay folder, relative to the writable directory or in full; any other
    // path is refused.
    RePlayLoadResult LoadRePlayFile(std::string_view fileName);
    // Parses the bytes of a replay file.
    RePlayLoadResult LoadRePlayData(std::span<const uint8_t> bytes);

    void Reset();
    // Builds the snapshots from the raw step records; false, with the reason, at a bad one.
    bool SplitGameDataInfo(std::string* reason = nullptr);
    bool LoadInvalidData(std::string_view block);

    // Stepping answers nullptr (the empty record) past either end and stays in place.
    const RePlayGameData* NextStep();
    const RePlayGameData* PrvStep();
    std::size_t GetCurStep() const { return GameCurStep; }
    const RePlayGameData* GetCurStepData() const;
    const RePlayGameData* GetPreStepData() const;
    bool IsFirstStep() const { return GameCurStep == 1; }
    bool IsEndStep() const { return GameCurStep == GameDataStep.size(); }

    static std::vector<std::string> StringSplit(std::string_view text, char separator);

    static QRVHeader CreateQRVHeader() { return {}; }
    static PlayerInfo CreatePlayerInfo() { return {}; }
    static GameCommonData CreateGameCommonData() { return {}; }
    static RePlayGameData CreateGameData() { return {}; }

    QRVHeader Header;
    GameCommonData CommonData;
    std::vector<PlayerInfo> Players;
    uint32_t TotalStepCount = 0;
    std::vector<std::string> GameDataStepInfo;
    std::vector<RePlayGameData> GameDataStep;
    std::size_t GameCurStep = 0;

private:
    std::optional<RePlayStepFault> parseFile(host::ByteArchive& in);
    std::optional<RePlayStepFault> applyStep(host::ByteArchive& in, RePlayGameData& data);
    // One step of each kind, read through its record.
    std::optional<RePlayStepFault> applyStart(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyDeal(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyCall(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyBottom(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyPlayBegin(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyPlay(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyEnd(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyTrickEnd(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyChaoDiTurn(RePlayStepReader& in, RePlayGameData& data);
    std::optional<RePlayStepFault> applyBury(RePlayStepReader& in, RePlayGameData& data);
    RePlayLoadResult buildSnapshots();
    void sortHands(RePlayGameData& data);
    RePlayLoadResult refuse(RePlayLoadStatus status, const std::string& reason);

    std::shared_ptr<RePlayGameLogic> _logic;
    std::string _writableDir;
};

} // namespace TrelMoor
