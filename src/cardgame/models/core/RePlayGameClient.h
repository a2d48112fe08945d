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
#include "cardgame/models/core/RePlayRecords.h"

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

class RePlayGameClient : public RePlayRecording {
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

    // The recording as a viewer steps through it.
    RePlayLoadResult loadFile(std::string_view path) override;
    const GameCommonData& commonData() const override { return CommonData; }
    const std::vector<PlayerInfo>& players() const override { return Players; }
    std::size_t stepCount() const override { return GameDataStep.size(); }
    std::size_t currentStep() const override { return GetCurStep(); }
    bool atLastStep() const override { return IsEndStep(); }
    const RePlayGameData* nextStep() override { return NextStep(); }
    const RePlayGameData* previousStep() override { return PrvStep(); }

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
