/*
 * Turns a recorded game file into a list of table snapshots, one per step, and walks back and
 * forth over them. Loading clears the old game, parses the header, players and raw step records,
 * then applies each record to a copy of the snapshot before it. Card lists are shared between
 * snapshots until one is edited, which keeps the copies small. A plain fault in a step keeps the
 * snapshots before it, while a broken limit drops the whole file. The rules object holds the
 * current trump apart from the snapshots, so steps must be applied in order from the first.
 */
#include "cardgame/models/core/RePlayGameClient.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/core/GameProtocol.h"
#include "cardgame/models/core/RePlayGameOpcode.h"

#include "engine/base/Director.h"
#include "engine/platform/FileUtils.h"

#include "host/ByteArchive.h"

#include <ctime>
#include <fstream>
#include <iterator>

namespace TrelMoor {

// Why a step or the file could not be read; overLimit marks a file refused whole.
struct RePlayStepFault {
    std::string reason;
    bool overLimit = false;
};

namespace {

using Fault = std::optional<RePlayStepFault>;

constexpr std::size_t ChairCount = 4;
constexpr std::size_t MinPlayerRecordSize = 2 + 4 + 4 + 4;  // chair, user id, empty name, score
constexpr std::size_t MaxCards = GameShare::MAX_HAND_COUNT;  // as the table protocol caps a list

// A plain fault in the file's head ends the load as BadHeader, and in a step it leaves a partly
// loaded game. An overLimit fault gives TooLarge and empties the client in both places.
RePlayStepFault fail(std::string what) { return {std::move(what), false}; }
RePlayStepFault overLimit(std::string what) { return {std::move(what), true}; }

std::string tooManyCards(std::size_t count)
{
    return "a card list of " + std::to_string(count) + " cards (a hand holds at most " + std::to_string(MaxCards) + ")";
}

std::string tooLargeFile(uint64_t size)
{
    return std::to_string(size) + " bytes, more than a recorded game takes (" +
           std::to_string(RePlayGameClient::MaxFileBytes) + ")";
}

// Raw bytes of a fixed-size text field, up to the first NUL.
std::string fixedText(host::ByteArchive& in, std::size_t size)
{
    // The whole field is read even if the text is shorter, so the next field starts in the right
    // place. Without a NUL, find gives npos and substr keeps all the bytes.
    std::string raw = in.ReadRaw(size);
    return raw.substr(0, raw.find('\0'));
}

// In the engine clock's time zone, so a replay shows the same times as the rest of the app.
std::string localTimeText(uint32_t seconds)
{
    const std::tm tm = engine::Director::instance().getWallClock().localTime(seconds);
    char buf[32];
    const std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%d-%H-%M-%S", &tm);
    return std::string(buf, n);
}

bool validChair(uint16_t chair) { return chair < ChairCount; }

RePlayStepFault badChair(uint16_t chair) { return fail("chair " + std::to_string(chair) + " is not at the table"); }

void removeCards(RePlayCards& hand, const RePlayCards& cards)
{
    // Both tests come before edit(), which would allocate or copy a list even with nothing to
    // remove.
    if (!cards.empty() && !hand.empty())
        RePlayGameLogic::RemoveCards(hand.edit(), cards.cards());
}

host::ClientPacket packetOf(std::string_view bytes)
{
    return host::ClientPacket(0, std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

// Letters, digits, '_' and '-' leave no way to write a folder separator or a dot, so an id names
// one file in its game's folder. An empty id or one over 128 characters is refused too.
bool safeRecordId(std::string_view id)
{
    if (id.empty() || id.size() > 128)
        return false;
    for (char c : id) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

bool allDigits(std::string_view text)
{
    // Ten digits cover every uint32_t, and the largest such number, 9999999999, still fits the
    // uint64_t that the caller parses it into.
    if (text.empty() || text.size() > 10)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

RePlayCards::RePlayCards(Cards cards)
{
    if (!cards.empty())
        _cards = std::make_shared<Cards>(std::move(cards));
}

const RePlayCards::Cards& RePlayCards::cards() const
{
    static const Cards none;
    return _cards ? *_cards : none;
}

// Copy on write: a block held by another snapshot is cloned before it is handed out, so changing a
// hand in step 8 leaves step 7 as it was. Finish with the reference before this object is copied
// again, since the copy would share the block being changed.
RePlayCards::Cards& RePlayCards::edit()
{
    if (!_cards)
        _cards = std::make_shared<Cards>();
    else if (_cards.use_count() > 1)
        _cards = std::make_shared<Cards>(*_cards);
    return *_cards;
}

std::size_t RePlayCards::heapBytes() const
{
    // The shared block holds the count and the vector; the cards sit in a block of their own.
    return _cards ? sizeof(Cards) + 2 * sizeof(long) + _cards->capacity() : 0;
}

RePlayGameClient::RePlayGameClient()
    : _logic(std::make_shared<RePlayGameLogic>())
{
}

RePlayGameClient::RePlayGameClient(Loader& loader)
    : _logic(loader.require<RePlayGameLogic>(ModuleName::RePlayGameLogic))
{
    // If the loader gives no rules object the client makes its own, because the steps call _logic
    // without testing it.
    if (!_logic)
        _logic = std::make_shared<RePlayGameLogic>();
    setWritableDir(engine::FileUtils::instance().getWritablePath());
}

void RePlayGameClient::setWritableDir(std::string dir)
{
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    _writableDir = std::move(dir);
}

std::optional<std::string> RePlayGameClient::replayPath(uint32_t gameId, std::string_view recordId) const
{
    if (!safeRecordId(recordId))
        return std::nullopt;
    // With the directory "/data", game 7 and id "ab_1" the result is
    // "/data/GameReplay/7/ab_1.qrv". An empty directory gives a path relative to the working
    // directory.
    std::string path = _writableDir.empty() ? std::string() : _writableDir + "/";
    return path + std::string(ReplayFolder) + "/" + std::to_string(gameId) + "/" + std::string(recordId) +
           std::string(Extension);
}

RePlayLoadResult RePlayGameClient::LoadRePlayFile(uint32_t gameId, std::string_view recordId)
{
    Reset();
    const auto path = replayPath(gameId, recordId);
    if (!path) {
        print("RePlayGameClient: refused record id \"" + std::string(recordId) + "\"");
        return {RePlayLoadStatus::RefusedPath, "record id with characters other than letters, digits, '_' and '-'"};
    }
    print("RePlayGameClient: loading " + *path);
    std::ifstream file(*path, std::ios::binary);
    if (!file)
        return {RePlayLoadStatus::Unreadable, "cannot open " + *path};
    // Refused before it is read: a file can be far larger than what a game records.
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    // tellg answers -1 on failure; this test must precede the cast below, which would turn -1 into
    // a huge size and report TooLarge.
    if (size < 0)
        return {RePlayLoadStatus::Unreadable, "cannot read " + *path};
    if (static_cast<uint64_t>(size) > MaxFileBytes)
        return refuse(RePlayLoadStatus::TooLarge, tooLargeFile(static_cast<uint64_t>(size)));
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad())
        return {RePlayLoadStatus::Unreadable, "cannot read " + *path};
    return LoadRePlayData(bytes);
}

RePlayLoadResult RePlayGameClient::LoadRePlayFile(std::string_view fileName)
{
    // Accept "GameReplay/<gameId>/<recordId>.qrv", alone or below the writable directory.
    std::string_view rest = fileName;
    if (!_writableDir.empty() && rest.starts_with(_writableDir + "/"))
        rest.remove_prefix(_writableDir.size() + 1);
    const std::string folder = std::string(ReplayFolder) + "/";
    std::optional<uint32_t> gameId;
    std::string_view recordId;
    if (rest.starts_with(folder) && rest.ends_with(Extension)) {
        rest.remove_prefix(folder.size());
        rest.remove_suffix(Extension.size());
        // Only the first slash splits the name. In "7/a/b" the id becomes "a/b", which
        // safeRecordId refuses.
        const std::size_t slash = rest.find('/');
        if (slash != std::string_view::npos && allDigits(rest.substr(0, slash))) {
            const uint64_t id = std::stoull(std::string(rest.substr(0, slash)));
            // 4294967296 passes the digit test but is one past UINT32_MAX, so gameId stays empty
            // and the name is refused.
            if (id <= UINT32_MAX)
                gameId = static_cast<uint32_t>(id);
            recordId = rest.substr(slash + 1);
        }
    }
    if (!gameId || !safeRecordId(recordId)) {
        Reset();
        print("RePlayGameClient: refused \"" + std::string(fileName) + "\": not a file of the replay folder");
        return {RePlayLoadStatus::RefusedPath, "not a file of the replay folder"};
    }
    // The path is built anew from the parsed parts, so a folder written "007" opens "7".
    return LoadRePlayFile(*gameId, recordId);
}

RePlayLoadResult RePlayGameClient::refuse(RePlayLoadStatus status, const std::string& reason)
{
    print("RePlayGameClient: refused the file: " + reason);
    // Reset drops the loaded members, so reason must not refer to text held in one of them.
    Reset();
    return {status, reason};
}

RePlayLoadResult RePlayGameClient::LoadRePlayData(std::span<const uint8_t> bytes)
{
    Reset();
    if (bytes.size() > MaxFileBytes)
        return refuse(RePlayLoadStatus::TooLarge, tooLargeFile(bytes.size()));
    host::ClientPacket packet(0, std::vector<uint8_t>(bytes.begin(), bytes.end()));
    host::ByteArchive in(packet, host::ByteArchive::ENCODE_GB2312);
    if (auto fault = parseFile(in))
        return refuse(fault->overLimit ? RePlayLoadStatus::TooLarge : RePlayLoadStatus::BadHeader, fault->reason);
    return buildSnapshots();
}

std::optional<RePlayStepFault> RePlayGameClient::parseFile(host::ByteArchive& in)
{
    if (in.GetRemaining() < FixedHeaderSize)
        return fail("shorter than the file header");
    // The fixed fields take 16 + 4 + 2 + 34 + 4 + 4 + 2 + 2 = 68 bytes, in this order.
    Header.magic = fixedText(in, 16);
    Header.headerSize = in.ReadUInt32();
    Header.version = in.ReadUInt16();
    Header.guid = fixedText(in, 34);
    Header.option = in.ReadUInt32();
    Header.crc32 = in.ReadUInt32();
    Header.gameVer = in.ReadUInt16();
    Header.reserved = in.ReadUInt16();
    if (Header.magic.empty())
        return fail("no file magic");
    if (Header.headerSize < FixedHeaderSize || Header.headerSize > in.GetPosition() + in.GetRemaining())
        return fail("implausible header size " + std::to_string(Header.headerSize));

    CommonData.gameId = in.ReadUInt32();
    CommonData.roomId = in.ReadUInt32();
    CommonData.roomName = in.ReadString();
    CommonData.scoreType = in.ReadInt8();
    CommonData.tableId = in.ReadUInt16();
    CommonData.chairCount = in.ReadUInt16();
    CommonData.playerCount = in.ReadUInt16();
    CommonData.beginTime = localTimeText(in.ReadUInt32());
    in.ReadUInt32();
    CommonData.endTime = localTimeText(in.ReadUInt32());
    in.ReadUInt32();
    CommonData.myChairId = in.ReadUInt16();
    CommonData.curRound = in.ReadUInt32();
    if (in.IsFailed())
        return fail("the table record is cut short");

    // Refused before looping on the announced count: 4 chairs need at least 4 * 14 = 56 bytes.
    if (std::size_t{CommonData.chairCount} * MinPlayerRecordSize > in.GetRemaining())
        return fail("more player records announced (" + std::to_string(CommonData.chairCount) + ") than the file holds");
    for (uint16_t i = 0; i < CommonData.chairCount; ++i) {
        PlayerInfo player = CreatePlayerInfo();
        player.chairId = in.ReadUInt16();
        player.userId = in.ReadUInt32();
        player.nickName = in.ReadString();
        player.score = in.ReadInt32();
        if (in.IsFailed())
            return fail("player record " + std::to_string(i + 1) + " is cut short");
        Players.push_back(std::move(player));
    }

    in.ReadUInt16();
    const uint32_t blockLength = in.ReadUInt32();
    in.ReadUInt32();
    if (in.IsFailed())
        return fail("the initial block's header is cut short");
    // Checked first, so ReadRaw is not asked for a length that the file merely claims.
    if (blockLength > in.GetRemaining())
        return fail("the initial block is longer (" + std::to_string(blockLength) + ") than the bytes left");
    if (!LoadInvalidData(in.ReadRaw(blockLength)))
        return fail("the initial block holds no step count");
    if (TotalStepCount > MaxSteps)
        return overLimit(std::to_string(TotalStepCount) + " steps announced, more than a recorded game (" +
                         std::to_string(MaxSteps) + ")");

    // Step records: a U16 length, then that many bytes. A record cut short ends the list; the
    // steps before it stay usable.
    for (uint32_t i = 0; i < TotalStepCount; ++i) {
        const uint16_t length = in.ReadUInt16();
        // A failed length read and a length past the end both stop here. TotalStepCount keeps the
        // announced number, which is how buildSnapshots notices the missing records.
        if (in.IsFailed() || length > in.GetRemaining())
            break;
        GameDataStepInfo.push_back(in.ReadRaw(length));
    }
    return std::nullopt;
}

bool RePlayGameClient::LoadInvalidData(std::string_view block)
{
    // Only the step count is used; the rest of the block is the recorded starting table.
    host::ClientPacket packet = packetOf(block);
    // The block gets an archive of its own, so reading two bytes of it does not move the file's
    // position, which already stands after the block.
    host::ByteArchive in(packet, host::ByteArchive::ENCODE_GB2312);
    TotalStepCount = in.ReadUInt16();
    return in.IsGood();
}

RePlayLoadResult RePlayGameClient::loadFile(std::string_view path)
{
    Reset();
    return LoadRePlayFile(path);
}

std::shared_ptr<RePlayRecording> requireRePlayRecording(Loader& loader)
{
    return loader.require<RePlayGameClient>(ModuleName::RePlayGameClient);
}

// Puts the client back to no game at step 0. The writable directory and the rules object keep
// their state; applyStart sets the trump again. Pointers given out by the step getters are invalid
// afterwards.
void RePlayGameClient::Reset()
{
    Header = CreateQRVHeader();
    CommonData = CreateGameCommonData();
    Players.clear();
    TotalStepCount = 0;
    GameDataStepInfo.clear();
    GameDataStep.clear();
    GameCurStep = 0;
}

namespace {

// Every card list of a snapshot, for the memory bound.
template <class Data, class Fn>
void forEachList(Data& data, Fn&& fn)
{
    fn(data.CardList);
    fn(data.LastCallCards);
    fn(data.HideCards);
    fn(data.ScoreCards);
    for (auto& hand : data.HandCards)
        fn(hand);
    for (auto& out : data.OutCards)
        fn(out);
}

// What a snapshot adds to memory: itself and the lists it does not share with the one before.
std::size_t addedBytes(const RePlayGameData& data, const RePlayGameData* previous)
{
    std::size_t bytes = sizeof(RePlayGameData) + data.Score.capacity() * sizeof(int32_t);
    std::vector<const RePlayCards*> before;
    if (previous)
        forEachList(*previous, [&](const RePlayCards& list) { before.push_back(&list); });
    // i pairs the lists of both snapshots by position, which works because forEachList visits them
    // in one fixed order.
    std::size_t i = 0;
    forEachList(data, [&](const RePlayCards& list) {
        // After a play, the three hands that did not change still share their blocks and add
        // nothing. A block shared by two lists of the same snapshot counts for each of them, so
        // the sum can run high.
        if (!previous || !list.sharesWith(*before[i]))
            bytes += list.heapBytes();
        ++i;
    });
    return bytes;
}

} // namespace

// Rebuilds the snapshots from the step records already loaded. False also covers a partly loaded
// game, whose snapshots up to the fault can still be walked.
bool RePlayGameClient::SplitGameDataInfo(std::string* reason)
{
    const RePlayLoadResult result = buildSnapshots();
    if (reason)
        *reason = result.reason;
    return result.status == RePlayLoadStatus::Loaded;
}

RePlayLoadResult RePlayGameClient::buildSnapshots()
{
    GameDataStep.clear();
    GameDataStep.reserve(GameDataStepInfo.size());
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < GameDataStepInfo.size(); ++i) {
        // The step works on a copy that is stored only if it succeeds, so a fault halfway leaves
        // the earlier snapshots whole. The first step starts from CreateGameData.
        RePlayGameData data = GameDataStep.empty() ? CreateGameData() : GameDataStep.back();
        host::ClientPacket packet = packetOf(GameDataStepInfo[i]);
        host::ByteArchive in(packet, host::ByteArchive::ENCODE_GB2312);
        const std::string where = "step " + std::to_string(i + 1) + ": ";
        if (auto fault = applyStep(in, data)) {
            if (fault->overLimit)
                return refuse(RePlayLoadStatus::TooLarge, where + fault->reason);
            print("RePlayGameClient: stopped after " + std::to_string(GameDataStep.size()) + " steps: " + where +
                  fault->reason);
            return {RePlayLoadStatus::LoadedPartly, where + fault->reason};
        }
        // Measured before the push, while back() is still the previous snapshot.
        bytes += addedBytes(data, GameDataStep.empty() ? nullptr : &GameDataStep.back());
        if (bytes > MaxSnapshotBytes)
            return refuse(RePlayLoadStatus::TooLarge, where + "the snapshots take more than " +
                                                          std::to_string(MaxSnapshotBytes) + " bytes");
        GameDataStep.push_back(std::move(data));
    }
    // Every record was applied, but the file held fewer than announced: 100 of 120 gives 100
    // snapshots and LoadedPartly.
    if (GameDataStepInfo.size() < TotalStepCount) {
        const std::string reason = "the file ends after " + std::to_string(GameDataStepInfo.size()) + " of " +
                                   std::to_string(TotalStepCount) + " step records";
        print("RePlayGameClient: stopped after " + std::to_string(GameDataStep.size()) + " steps: " + reason);
        return {RePlayLoadStatus::LoadedPartly, reason};
    }
    return {RePlayLoadStatus::Loaded, {}};
}

void RePlayGameClient::sortHands(RePlayGameData& data)
{
    // The order depends on the trump set in _logic, so callers set that first. edit() gives each
    // filled hand its own block before it is reordered.
    for (auto& hand : data.HandCards)
        if (!hand.empty())
            _logic->SortCards(hand.edit(), false);
}

// --- the steps ---

// Reads a step's fields through the same field lists as the table messages, with the replay's own
// faults: a list longer than the bytes left cuts the step short, one longer than a hand refuses
// the whole file. Chairs are read as they stand; the steps check the ones they use.
class RePlayStepReader {
public:
    explicit RePlayStepReader(host::ByteArchive& in) : in_(in) {}

    bool ok() const { return !fault_; }
    const Fault& fault() const { return fault_; }
    // The step's end: a read past the bytes cuts it short.
    Fault finish()
    {
        // The scalar reads do not look for the end of the data themselves; this is where running
        // out turns into a fault, so a step must not be used before finish().
        if (!fault_ && in_.IsFailed())
            fault_ = fail("the message is cut short");
        return fault_;
    }

    void u8(uint8_t& v) { v = ok() ? in_.ReadUInt8() : 0; }
    void u16(uint16_t& v) { v = ok() ? in_.ReadUInt16() : 0; }
    void u32(uint32_t& v) { v = ok() ? in_.ReadUInt32() : 0; }
    void i32(int32_t& v) { v = ok() ? in_.ReadInt32() : 0; }
    void boolean(bool& v) { v = ok() && in_.ReadBoolean(); }
    void chair(uint16_t& v, GameProtocolReader::ChairRule, const char*) { u16(v); }
    // Every list of a step is held to a hand's size, whatever the table allows it.
    void cards(msg::Cards& out, std::size_t, const char*)
    {
        out.clear();
        if (!ok())
            return;
        const uint16_t count = in_.ReadUInt16();
        // Each card takes one byte, so the count compares directly with the bytes left. This test
        // comes before the hand limit: a count that breaks both only cuts the step short, and the
        // file is not refused.
        if (in_.IsFailed() || count > in_.GetRemaining()) {
            fault_ = fail("the message is cut short");
            return;
        }
        if (count > MaxCards) {
            fault_ = overLimit(tooManyCards(count));
            return;
        }
        out.resize(count);
        for (auto& card : out)
            card = in_.ReadUInt8();
        if (!in_.IsGood())
            fault_ = fail("the message is cut short");
    }

private:
    host::ByteArchive& in_;
    Fault fault_;
};

namespace {

// The layouts of the recorded steps that are not the table's own.
struct StartStep {
    msg::GameStart start;
    bool chaoDiMode = false;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        msg::GameStart::Fields(io, m.start);
        io.boolean(m.chaoDiMode);
    }
};

struct DealStep {
    msg::PerChair<msg::Cards> hands;
    msg::Cards bottom;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        for (auto& hand : m.hands)
            io.cards(hand, MaxCards, "hand");
        io.cards(m.bottom, MaxCards, "bottom");
    }
};

// A call or a re-grab: the chair and its cards.
struct ChairCardsStep {
    uint16_t chair = 0;
    msg::Cards cards;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u16(m.chair);
        io.cards(m.cards, MaxCards, "cards");
    }
};

struct PlayStep {
    uint16_t chair = 0;
    uint8_t cardType = 0;
    msg::Cards cards;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u16(m.chair);
        io.u8(m.cardType);
        io.cards(m.cards, MaxCards, "played cards");
    }
};

struct EndStep {
    uint8_t reason = 0;
    uint16_t leftChair = 0;
    // Four zeros from the start, so a dismissed game, for which no scores are read, still ends
    // with a score for each chair.
    std::vector<int32_t> scores = std::vector<int32_t>(ChairCount, 0);

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        // The reason is read first because it decides the rest: a left chair follows only for
        // GER_USER_LEFT, and scores follow for everything but GER_DISMISS.
        io.u8(m.reason);
        if (m.reason == GameShare::GER_USER_LEFT)
            io.u16(m.leftChair);
        if (m.reason != GameShare::GER_DISMISS)
            for (auto& score : m.scores)
                io.i32(score);
    }
};

struct TrickEndStep {
    uint16_t winner = 0;
    msg::Cards scoreCards;
    uint16_t points = 0;

    template <typename IO, typename Self>
    static void Fields(IO& io, Self& m)
    {
        io.u16(m.winner);
        io.cards(m.scoreCards, MaxCards, "score cards");
        io.u16(m.points);
    }
};

template <typename Step>
Fault readStep(RePlayStepReader& in, Step& step)
{
    // Fields fills a local record and finish() gives the verdict; the apply methods write the
    // record into the snapshot only after that.
    Step::Fields(in, step);
    return in.finish();
}

} // namespace

std::optional<RePlayStepFault> RePlayGameClient::applyStep(host::ByteArchive& in, RePlayGameData& data)
{
    namespace Op = RePlayGameOpcode;
    in.ReadUInt32();
    // Kept in the snapshot because applyCall tests it to tell a call from a re-grab, which share
    // one layout.
    data.Cmd = in.ReadUInt16();
    if (in.IsFailed())
        return fail("no message kind");
    RePlayStepReader reader(in);
    switch (data.Cmd) {
    case Op::SUB_S_GAME_START: return applyStart(reader, data);
    case Op::SUB_S_DISPATCH_CARDS: return applyDeal(reader, data);
    case Op::SUB_S_CALL_CARD:
    case Op::SUB_S_CHAODI: return applyCall(reader, data);
    case Op::SUB_S_HIDE_CARDS: return applyBottom(reader, data);
    case Op::SUB_S_GAME_PLAY: return applyPlayBegin(reader, data);
    case Op::SUB_S_OUT_CARD: return applyPlay(reader, data);
    case Op::SUB_S_GAME_END: return applyEnd(reader, data);
    case Op::SUB_S_TURN_END: return applyTrickEnd(reader, data);
    case Op::SUB_S_CUR_CHAODI_CHAIR: return applyChaoDiTurn(reader, data);
    case Op::SUB_S_PUT_HIDECARD: return applyBury(reader, data);
    default:
        // Throw errors, system calls and every other kind leave the table as it was.
        return std::nullopt;
    }
}

std::optional<RePlayStepFault> RePlayGameClient::applyStart(RePlayStepReader& in, RePlayGameData& data)
{
    StartStep m;
    if (auto fault = readStep(in, m))
        return fault;
    data.BankerChairId = m.start.banker;
    data.MainValue = {m.start.level1, m.start.level2};
    data.BaseScore = m.start.baseScore;
    data.ChaoDiMode = m.chaoDiMode;
    // The chair's parity picks the level: bankers 0 and 2 play level1, 1 and 3 play level2. The
    // remainder also keeps an unchecked chair such as 65535 inside the pair, at index 1.
    _logic->SetMainValue(data.MainValue[m.start.banker % 2]);
    // _logic outlives a game, so the colour of an earlier one must be cleared before the deal is
    // sorted.
    _logic->SetMainColor(0);
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyDeal(RePlayStepReader& in, RePlayGameData& data)
{
    DealStep m;
    if (auto fault = readStep(in, m))
        return fault;
    for (std::size_t chair = 0; chair < ChairCount; ++chair)
        data.HandCards[chair] = RePlayCards(std::move(m.hands[chair]));
    data.HideCards = RePlayCards(std::move(m.bottom));
    sortHands(data);
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyCall(RePlayStepReader& in, RePlayGameData& data)
{
    ChairCardsStep m;
    if (auto fault = readStep(in, m))
        return fault;
    const RePlayCards cards(std::move(m.cards));
    data.ChairId = m.chair;
    data.CardList = cards;
    // No cards means nothing was named: chair and list are recorded, but colour, last call and
    // banker stay.
    if (cards.empty())
        return std::nullopt;
    data.LastCallCards = cards;
    // The upper four bits of the first card give the colour: 0x2A & 0xF0 = 0x20.
    data.MainColor = cards.front() & 0xF0;
    _logic->SetMainColor(data.MainColor);
    sortHands(data);
    // Only a call in round 1 names the banker. In later rounds the banker from the start step
    // stands, and a re-grab does not change it.
    if (data.Cmd == RePlayGameOpcode::SUB_S_CALL_CARD && CommonData.curRound == 1)
        data.BankerChairId = m.chair;
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyBottom(RePlayStepReader& in, RePlayGameData& data)
{
    msg::HideCards m;
    if (auto fault = readStep(in, m))
        return fault;
    if (!validChair(m.chair))
        return badChair(m.chair);
    // Tested before the move below empties m.cards and before the hand changes.
    if (data.HandCards[m.chair].size() + m.cards.size() > MaxCards)
        return overLimit("the bottom takes chair " + std::to_string(m.chair) + "'s hand past " +
                         std::to_string(MaxCards) + " cards");
    const RePlayCards cards(std::move(m.cards));
    data.ChairId = m.chair;
    data.CardList = cards;
    // edit() detaches the hand, so the snapshot before keeps its cards without the bottom. The
    // bottom stays in this hand until a later step takes cards out.
    auto& hand = data.HandCards[m.chair].edit();
    hand.insert(hand.end(), cards.begin(), cards.end());
    _logic->SortCards(hand, false);
    data.HideCards = cards;
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyPlayBegin(RePlayStepReader& in, RePlayGameData& data)
{
    msg::GamePlay m;
    if (auto fault = readStep(in, m))
        return fault;
    const RePlayCards cards(std::move(m.bottom));
    data.CardList = cards;
    data.HideCards = cards;
    data.ChairId = RePlayGameData::InvalidChair;
    // Without ChaoDiMode the buried cards leave the banker's hand here. With it, applyBury takes
    // them from the burying chair at its own step, so they must not be removed again.
    if (!data.ChaoDiMode) {
        if (!validChair(data.BankerChairId))
            return fail("the bottom is buried with no banker at the table");
        removeCards(data.HandCards[data.BankerChairId], cards);
        data.ChairId = data.BankerChairId;
    }
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyPlay(RePlayStepReader& in, RePlayGameData& data)
{
    PlayStep m;
    if (auto fault = readStep(in, m))
        return fault;
    if (!validChair(m.chair))
        return badChair(m.chair);
    const RePlayCards cards(std::move(m.cards));
    data.ChairId = m.chair;
    data.CurChairId = m.chair;
    data.OutCardType = m.cardType;
    data.CardList = cards;
    // CardList and OutCards share one block; CardList shows the latest play, while OutCards keeps
    // each chair's play until the trick ends.
    data.OutCards[m.chair] = cards;
    removeCards(data.HandCards[m.chair], cards);
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyEnd(RePlayStepReader& in, RePlayGameData& data)
{
    EndStep m;
    if (auto fault = readStep(in, m))
        return fault;
    data.ChairId = RePlayGameData::InvalidChair;
    data.CardList.clear();
    data.OutCardType = 0;
    data.Score = std::move(m.scores);
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyTrickEnd(RePlayStepReader& in, RePlayGameData& data)
{
    TrickEndStep m;
    if (auto fault = readStep(in, m))
        return fault;
    data.ChairId = m.winner;
    data.ScoreCards = RePlayCards(std::move(m.scoreCards));
    data.WinScore = m.points;
    data.CardList.clear();
    data.OutCardType = 0;
    // Emptied for the next trick; without this, a chair yet to play would still show its old
    // cards.
    for (auto& out : data.OutCards)
        out.clear();
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyChaoDiTurn(RePlayStepReader& in, RePlayGameData& data)
{
    msg::ChaoDiPlayer m;
    if (auto fault = readStep(in, m))
        return fault;
    data.ChairId = m.chair;
    data.CardList.clear();
    return std::nullopt;
}

std::optional<RePlayStepFault> RePlayGameClient::applyBury(RePlayStepReader& in, RePlayGameData& data)
{
    msg::PutHideCard m;
    if (auto fault = readStep(in, m))
        return fault;
    const RePlayCards cards(std::move(m.cards));
    // Only this mode takes the cards from the hand now; otherwise applyPlayBegin does it. The
    // chair is checked only here because the other mode just records it and does not use it as an
    // index.
    if (data.ChaoDiMode) {
        if (!validChair(m.chair))
            return badChair(m.chair);
        removeCards(data.HandCards[m.chair], cards);
    }
    data.ChairId = m.chair;
    data.CardList = cards;
    data.HideCards = cards;
    return std::nullopt;
}

const RePlayGameData* RePlayGameClient::NextStep()
{
    // GameCurStep counts from 1, with 0 meaning before the first step. With three snapshots it
    // stops at 3, where a further call gives null and leaves it alone.
    if (GameCurStep >= GameDataStep.size())
        return nullptr;
    ++GameCurStep;
    return GetCurStepData();
}

const RePlayGameData* RePlayGameClient::PrvStep()
{
    // Going back stops at step 1, not at the position before it.
    if (GameCurStep <= 1)
        return nullptr;
    --GameCurStep;
    return GetCurStepData();
}

const RePlayGameData* RePlayGameClient::GetCurStepData() const
{
    if (GameCurStep == 0 || GameCurStep > GameDataStep.size())
        return nullptr;
    // The pointer goes into GameDataStep and lasts until the next load or rebuild clears it.
    return &GameDataStep[GameCurStep - 1];
}

const RePlayGameData* RePlayGameClient::GetPreStepData() const
{
    if (GameCurStep <= 1 || GameCurStep > GameDataStep.size())
        return nullptr;
    // Steps count from 1 and the vector from 0: at step 5 the one before is step 4, at index 3.
    return &GameDataStep[GameCurStep - 2];
}

std::vector<std::string> RePlayGameClient::StringSplit(std::string_view text, char separator)
{
    // "a//b" split at '/' gives "a", "" and "b"; empty text gives one empty piece, so the result
    // is never empty.
    std::vector<std::string> pieces;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string_view::npos) {
            pieces.emplace_back(text.substr(from));
            return pieces;
        }
        pieces.emplace_back(text.substr(from, at - from));
        from = at + 1;
    }
}

} // namespace TrelMoor
