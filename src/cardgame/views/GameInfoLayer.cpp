/*
 * Turns table events into what the info bar shows: bindEvents routes each event to a small
 * handler, and the handlers read GameData afresh and write the widgets that findWidgets looked up.
 * The layout must be loaded before that lookup, and the resting positions read before the first
 * event shifts them. State kept between events is small: the shown total in _data, the two resting
 * positions and _curRoundFilled. Several handlers touch the same box and badge, so the order of
 * calls inside a handler decides what stays visible. Missing widgets or modules leave the matching
 * part of the bar unchanged or at a default.
 */
#include "cardgame/views/GameInfoLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"

#include "engine/base/Director.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/ImageView.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"


namespace TrelMoor {

namespace E = GameEvents;

namespace {

// Prefix of the badge frame names; the result is a sprite frame name looked up in the frame cache.
constexpr const char* kBadges = "TrelMoor/images/table/";
// Keyed by mustFinishStepValue and matched exactly, so a value between two entries has no badge.
constexpr std::array<std::pair<int64_t, const char*>, 4> kByLevel = {
    {{5, "xinshou.png"}, {8, "chuji.png"}, {11, "zhongji.png"}, {14, "gaoji.png"}}};
constexpr std::array<std::pair<int64_t, const char*>, 4> kByBaseScore = {
    {{200, "xinshou.png"}, {500, "chuji.png"}, {1800, "zhongji.png"}, {4000, "gaoji.png"}}};
constexpr int kStageUnknown = 255;

// Gives the prefixed frame for an exact match and "" otherwise, which chooseBadge takes as "hide
// the badge". In kByBaseScore, 500 gives "TrelMoor/images/table/chuji.png" while 600 gives "".
std::string lookUp(const std::array<std::pair<int64_t, const char*>, 4>& table, int64_t key)
{
    for (const auto& [value, frame] : table)
        if (value == key)
            return std::string(kBadges) + frame;
    return {};
}

// Accepts null, so callers need not check whether the layout had the widget.
void show(const engine::NodePtr& node, bool on)
{
    if (node)
        node->setVisible(on);
}

// Loads kSheet on demand, but only when the frame is missing and the sheet is not loaded yet. A
// name absent from a loaded sheet therefore gives false without another load.
bool frameKnown(const std::string& frame)
{
    auto& frames = engine::SpriteFrameCache::instance();
    if (!frames.getSpriteFrameByName(frame) && !frames.isSpriteFramesWithFileLoaded(GameInfoLayer::kSheet))
        frames.addSpriteFramesWithFile(GameInfoLayer::kSheet);
    return frames.getSpriteFrameByName(frame) != nullptr;
}

} // namespace

// --- rules ---

uint16_t GameInfoLayer::bankerSide(uint16_t bankerView, std::optional<bool> bankContinue, uint16_t lastWinChair,
                                   uint16_t myChair, uint16_t callerView)
{
    uint16_t side = bankerView;
    // An unset bankContinue does not equal false, so it keeps the banker's view. When the test
    // holds, the winner's parity replaces even a known banker view: winner chair 3 and own chair 1
    // are both odd, giving 1; winner chair 2 would give 2.
    if (bankContinue == false && lastWinChair != kNone)
        side = lastWinChair % 2 == myChair % 2 ? 1 : 2;
    // The caller's view may be kNone too; updateLevels then lights neither side.
    return side == kNone ? callerView : side;
}

// The order of the tests is the priority. Callers must tell three results apart: nullopt leaves
// the badge alone, "" hides it, and anything else is a frame to load.
std::optional<std::string> GameInfoLayer::badgeFrame(const BadgeRoom& room)
{
    if (room.match)
        return std::string(kBadges) + "match.png";
    if (room.privateClient)
        return std::nullopt;
    // A non-zero value settles the badge here even when the table has no entry for it: 6 gives "",
    // and the rules below are not tried.
    if (room.mustFinishStepValue != 0)
        return lookUp(kByLevel, room.mustFinishStepValue);
    if (room.chaoDi)
        return std::string(kBadges) + (room.shuffles ? "chaodi.png" : "buxipaichaodi.png");
    if (room.randomLevel)
        return std::string(kBadges) + "suiji.png";
    if (room.k510)
        return std::string(kBadges) + "510K.png";
    return lookUp(kByBaseScore, room.baseScore);
}

// Index 0 shows as 1, and 255 becomes -1 + 1 = 0.
int GameInfoLayer::stageNumber(int stageIndex) { return (stageIndex == kStageUnknown ? -1 : stageIndex) + 1; }

// 40 gives "40" and -5 gives "/-5": the slash comes on top of the minus sign.
std::string GameInfoLayer::pointsText(int64_t total)
{
    return total < 0 ? "/" + std::to_string(total) : std::to_string(total);
}

Rgb GameInfoLayer::themeColour(const EquipConfig& equipment, uint32_t theme, bool siblingEdition)
{
    return equipment.infoTextColour(static_cast<int>(theme), siblingEdition).value_or(Rgb{255, 255, 255});
}

// --- creation ---

std::shared_ptr<GameInfoLayer> GameInfoLayer::create(Loader& loader) { return make<GameInfoLayer>(loader); }

GameInfoLayer::GameInfoLayer(Key, Loader& loader)
    : WindowBase("GameInfoLayer")
    , _loader(loader)
    , _store(loader.require<GameData>(ModuleName::GameData))
    , _cache(loader.require<GameCache>(ModuleName::GameCache))
    , _manager(loader.require<GameManager>(ModuleName::GameManager))
    , _shared(loader.require<ConstDef::Data>(ModuleName::ConstDefData))
    , _table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
{
}

void GameInfoLayer::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    findWidgets();
    // The layer stands at the scene's origin: the label's place in it is its place on the screen.
    if (_shared && _score)
        _shared->ADD_SUB_DATA_POS = _score->getWorldPosition();
    // showBaseScore shifts both widgets from these resting positions; shifting from the current
    // position instead would add up with every call.
    _difenX = _difen ? _difen->getPositionX() : 0;
    _baseScoreX = _baseScore ? _baseScore->getPositionX() : 0;
    // If the frame cannot be found, or isMorvelGame() holds, the layout's own background stays.
    auto background = find<engine::ImageView>("Image_bg");
    if (background && !(_store && _store->isMorvelGame()) && frameKnown(kBackground))
        background->loadTexture(kBackground, engine::ImageRef::Source::Frame);
    bindEvents();
}

void GameInfoLayer::findWidgets()
{
    // The digit at the end of each widget name is the tag, so "label_lv11" is the player's own
    // level in the normal look, not a level 11.
    for (int i : {TAG_LIGHT, TAG_NORMAL}) {
        const std::string n = std::to_string(i);
        _ownLevel[i] = find("label_lv1" + n);
        _otherLevel[i] = find("label_lv2" + n);
        _ownMark[i] = find("img_myside" + n);
        _otherMark[i] = find("info_otherside" + n);
    }
    _score = find("label_score");
    show(_score, false);
    // Anchored at its top left corner and placed at the holder's full height, so the cards hang
    // down from the holder's top edge.
    if (auto holder = find("layout_scoreCards")) {
        _scoreCards = CardView::createWithFile(ConstDef::TM_FILE_CARD_SMALL);
        _scoreCards->setName("score_cards");
        _scoreCards->setAnchorPoint({0, 1});
        _scoreCards->setMaxWidth(kScoreCardsWidth);
        _scoreCards->setPosition(0, holder->getContentSize().height);
        holder->addChild(_scoreCards);
    }
    _baseNode = find("node_BaseScore");
    _baseScore = find("node_BaseScore/label_baseScore");
    _difen = find("node_BaseScore/Image_difen");
    _badge = find<engine::ImageView>("room_name");
    _stage = find("room_name/index_atlas");
    _lianda = find("room_name/lianda_img");
    _matchCount = find("label_match_cnt");
    _box = find("box_info");
    _roomId = find("box_info/label_roomid");
    _curRound = find("box_info/label_cur_round");
    _maxRound = find("box_info/lable_max_round");
}

void GameInfoLayer::bindEvents()
{
    // reset may show or hide the box and the badge through showBaseScore, so both are set after
    // it. The badge stays hidden here because its frame is chosen only in onFrameInit.
    listen(E::EVENT_DATA_INIT_COMPLETE, [this] {
        reset();
        show(_box, lobbyPrivateTable());
        show(_badge, false);
        applyThemeColour();
        fillBox();
    });
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] { onFrameInit(); });
    listen(E::EVENT_GAME_START, [this] { onGameStart(); });
    listen(E::EVENT_GAME_END, [this](const GameResult&) {
        updateLevels();
        fillBox();
    });
    listen(E::E_EVENT_GAME_MAINVALUE_CHANGE, [this] { updateLevels(); });
    listen(E::E_EVENT_SYSTEM_CALL_CARD, [this](const BusPayload::SystemCall&) { updateLevels(); });
    listen(E::E_EVENT_CHAODI, [this](const BusPayload::ChaoDi&) { showBaseScore(false); });
    listen(E::E_EVENT_HIDE_CARD, [this] { showBaseScore(false); });
    listen(E::E_EVENT_GAME_PLAY, [this] { showBaseScore(true); });
    listen(E::E_EVENT_GAME_SCORE_CHANGE, [this](const BusPayload::Points& p) { onScoreChange(p); });
    listen(E::E_EVENT_MATCH_USER_CNT, [this](const int64_t& count) {
        // The count goes in as text, never as a format.
        std::string line = text("MATCH_USER_CNT");
        // Only the first "%d" is replaced; a text without one is shown as it stands.
        if (const auto at = line.find("%d"); at != std::string::npos)
            line.replace(at, 2, std::to_string(count));
        setWidgetText(_matchCount, line);
        show(_matchCount, true);
    });
    listen(E::EVENT_RESULT_CLOSE, [this] { clearScore(); });
    listen(E::E_EVENT_MATCH_STANDUP, [this] { clearScore(); });
    // Changes the number only; whether the stage is visible is decided in onFrameInit and
    // chooseBadge.
    listen(E::E_EVENT_MATCH_STAGE_CHANGE, [this] {
        if (_store)
            setWidgetText(_stage, std::to_string(stageNumber(_store->getMatchTb().stageIndex)));
    });
    // Empties the card row but leaves the points label and _data as they were.
    listen(E::E_EVENT_MATCHTBL_AGAIN, [this](const std::optional<int64_t>&) {
        if (_scoreCards)
            _scoreCards->clearCards();
    });
}

// --- the table's moments ---

void GameInfoLayer::reset()
{
    show(_matchCount, false);
    for (int i : {TAG_LIGHT, TAG_NORMAL}) {
        show(_ownLevel[i], false);
        show(_otherLevel[i], false);
        show(_ownMark[i], i == TAG_NORMAL);
        show(_otherMark[i], i == TAG_NORMAL);
    }
    // Without a store the scene counts as free, which hides the base score.
    const int scene = _store ? _store->gameScene() : GameShare::GAME_SCENE_FREE;
    showBaseScore(scene != GameShare::GAME_SCENE_FREE && scene != GameShare::GAME_SCENE_CHAODI &&
                  scene != GameShare::GAME_SCENE_HIDECARD);
}

void GameInfoLayer::onFrameInit()
{
    reset();
    updateBoxVisibility();
    // Outside the free scene a deal is already under way, so its levels and points are restored
    // from the store.
    if (_store && !_store->inGameScene(GameShare::GAME_SCENE_FREE)) {
        updateLevels();
        show(_score, true);
        setScore(std::nullopt);
    }
    // Both extras are hidden first because chooseBadge only ever shows the one that fits. It runs
    // last so that it can also hide a badge that reset has made visible.
    show(_stage, false);
    show(_lianda, false);
    chooseBadge();
}

void GameInfoLayer::onGameStart()
{
    reset();
    updateLevels();
    show(_score, true);
    updateBoxVisibility();
    // Runs only once fillBox has written the label, which it does at lobby private tables alone.
    // With curRound() at 2 the label reads 3 here, whereas fillBox writes the plain 2.
    if (_curRoundFilled && _store)
        setWidgetText(_curRound, std::to_string(_store->curRound() + 1));
    setScore(std::nullopt);
}

void GameInfoLayer::updateLevels()
{
    if (!_store)
        return;
    const bool continueMode = _store->isContinueMode();
    const std::string own = utility::makeLevelStr(_store->GetMainCardValue(true), continueMode);
    const std::string other = utility::makeLevelStr(_store->GetMainCardValue(false), continueMode);
    for (int i : {TAG_LIGHT, TAG_NORMAL}) {
        setWidgetText(_ownLevel[i], own);
        setWidgetText(_otherLevel[i], other);
        // Everything is hidden and scaled back first, so no enlarged widget remains when the
        // banker side changes. Afterwards each side gets one level and one mark, either light or
        // normal.
        for (const auto& node : {_ownLevel[i], _otherLevel[i], _ownMark[i], _otherMark[i]})
            if (node) {
                node->setVisible(false);
                node->setScale(1);
            }
    }
    const GameClientState* table = _store->tableState();
    const uint16_t side = bankerSide(_store->bankerViewId(), _store->bankContinue(),
                                     table ? table->_lastWinChair : kNone, _store->myChair(), _store->callCardViewId());
    auto light = [](const engine::NodePtr& node, bool enlarged) {
        if (!node)
            return;
        node->setVisible(true);
        node->setScale(enlarged ? kBankerScale : 1);
    };
    // With no banker side known, both sides get the normal look at scale 1.
    if (side == kNone) {
        for (const auto& node : {_ownLevel[TAG_NORMAL], _otherLevel[TAG_NORMAL], _ownMark[TAG_NORMAL], _otherMark[TAG_NORMAL]})
            light(node, false);
        return;
    }
    // Odd views are the player's side. For side 2 the other side gets the light widgets at 1.3 and
    // the player's own side the normal ones at 1.
    const bool ours = side % 2 == 1;
    light(ours ? _ownLevel[TAG_LIGHT] : _otherLevel[TAG_LIGHT], true);
    light(ours ? _ownMark[TAG_LIGHT] : _otherMark[TAG_LIGHT], true);
    light(ours ? _otherLevel[TAG_NORMAL] : _ownLevel[TAG_NORMAL], false);
    light(ours ? _otherMark[TAG_NORMAL] : _ownMark[TAG_NORMAL], false);
}

void GameInfoLayer::setScore(std::optional<int64_t> total, bool fromAnimation)
{
    if (!_store)
        return;
    // Without a given total the store's points count: winScore 70 and punishScore 10 give 80,
    // which is just enough for the tense tune below.
    const int64_t t = total.value_or(_store->winScore() + _store->punishScore());
    setWidgetText(_score, pointsText(t));
    _data = t;
    if (_scoreCards) {
        GameData::Cards cards = _store->winCards();
        if (const GameLogic* logic = _store->logic())
            logic->SortCards(cards, false);
        _scoreCards->setCards(cards);
    }
    // The animation path switches the music itself.
    if (fromAnimation || t < kTenseTuneAt || !_manager || _manager->_isChangeBGM)
        return;
    if (_table && _table->SoundMgr)
        engine::AudioEngine::instance().playBackgroundMusic(_table->SoundMgr->getSoundPath(GameSoundMgr::Music::BGM2), true);
    // Set even when there was no sound manager to play the tune. While it stays set, further
    // totals do not restart the music.
    _manager->_isChangeBGM = true;
}

void GameInfoLayer::onScoreChange(const BusPayload::Points& change)
{
    // The old total must be read before setScore overwrites _data, since the animation needs both
    // ends of the step. From 70 with 15 points it is sent 70 and 85.
    const int64_t before = _data;
    const int64_t after = before + change.points;
    postEvent(E::EVENT_PLAY_ANI, {"po_and_zaipo", BusPayload::AniNumbers{before, after}});
    setScore(after, true);
}

void GameInfoLayer::clearScore()
{
    // setScore refills the card row from the store's won cards, so the row has to be cleared after
    // it, not before.
    setScore(0);
    if (_scoreCards)
        _scoreCards->clearCards();
}

void GameInfoLayer::showBaseScore(bool on)
{
    // Hides the box as well, so a caller that wants the box visible must show it afterwards.
    if (!on) {
        show(_baseNode, false);
        show(_badge, false);
        show(_box, false);
        return;
    }
    // In client mode only the box is switched on; the base score and the badge keep their present
    // visibility.
    if (privateClient()) {
        show(_box, true);
        return;
    }
    show(_baseNode, true);
    show(_badge, true);
    const GameClientState* table = _store ? _store->tableState() : nullptr;
    setWidgetText(_baseScore, std::to_string(table ? table->_baseScore : 0));
    // Measured after the new text is set. Both widgets move by half the width difference, which
    // keeps their spacing: an image 60 wide and a label 40 wide move right by 10, and a wider
    // label moves them left.
    if (_difen && _baseScore) {
        const float d = _difen->getContentSize().width - _baseScore->getContentSize().width;
        _difen->setPositionX(_difenX + d / 2);
        _baseScore->setPositionX(_baseScoreX + d / 2);
    }
}

void GameInfoLayer::chooseBadge()
{
    if (!_badge || !_store)
        return;
    const GameClientState* table = _store->tableState();
    // Filled by position, so the values must follow the field order of BadgeRoom; many fields are
    // bools, and a swapped pair would still compile.
    const BadgeRoom room{
        _store->scoreType() == host::ScoreType::MATCH,
        privateClient(),
        _store->mustFinishStepValue(),
        _store->isChaoDiMode(),
        _store->playWithShulffCard(),
        table && table->_randStepValue,
        table && table->_is510KMode,
        _store->baseScore(),
    };
    const auto frame = badgeFrame(room);
    if (!frame) {
        fillBox();
        return;
    }
    // The empty name is tested first, so it never triggers loading the sheet.
    if (frame->empty() || !frameKnown(*frame)) {
        _badge->setVisible(false);
        return;
    }
    // Loaded before the placing below, which reads the badge's size.
    _badge->loadTexture(*frame, engine::ImageRef::Source::Frame);
    const float centre = engine::Director::instance().getWinSize().width / 2;
    if (room.match) {
        setWidgetText(_stage, std::to_string(stageNumber(_store->getMatchTb().stageIndex)));
        if (_stage) {
            _stage->setPosition(_badge->getContentSize().width / 2, _badge->getContentSize().height / 2);
            _stage->setVisible(true);
        }
        placeBadge(centre);
    } else if (room.mustFinishStepValue != 0 && _lianda) {
        // The extra image sits at the badge's left edge, and the badge moves right by half that
        // image's width to make room: with a centre of 640 and an image 80 wide, it goes to 680.
        _lianda->setPosition(0, _badge->getContentSize().height / 2);
        _lianda->setVisible(true);
        placeBadge(centre + _lianda->getContentSize().width / 2);
    } else {
        placeBadge(centre);
    }
}

// Takes a horizontal position on the screen and converts it into the parent's space; the height is
// left alone. The badge must not be null, which chooseBadge has checked.
void GameInfoLayer::placeBadge(float x)
{
    if (auto parent = _badge->getParent())
        _badge->setPositionX(parent->convertToNodeSpace({x, 0}).x);
}

// Needs both flags, so after reset this can hide a box that showBaseScore has just shown for
// client mode alone.
void GameInfoLayer::updateBoxVisibility() { show(_box, lobbyPrivateTable() && privateClient()); }

void GameInfoLayer::fillBox()
{
    if (!lobbyPrivateTable() || !_store)
        return;
    // Without a host the table number shows as 0.
    setWidgetText(_roomId, std::to_string(host::hostExists() ? host::thePlazaController().getBoxId() : 0));
    setWidgetText(_curRound, std::to_string(_store->curRound()));
    setWidgetText(_maxRound, std::to_string(_store->boxRound()));
    // From now on onGameStart may update the deal count.
    _curRoundFilled = true;
    const Rgb c = _table && _table->ConfigMgr
                      ? themeColour(_table->ConfigMgr->getEquipCfg(), _store->theme(), _store->isMorvelGame())
                      : Rgb{255, 255, 255};
    // These names must match the layout letter for letter, unusual spellings included; a name that
    // is not found is skipped and keeps its colour.
    for (const char* path : {"label_roomid", "label_cur_round", "lable_max_round", "titile_roomid", "di", "gang", "ju"})
        if (auto node = _box ? _box->findDescendantByName(path) : nullptr)
            node->setColor({c.r, c.g, c.b});
}

void GameInfoLayer::applyThemeColour()
{
    if (!_store || !_table || !_table->ConfigMgr)
        return;
    const Rgb c = themeColour(_table->ConfigMgr->getEquipCfg(), _store->theme(), _store->isMorvelGame());
    // The badge is converted explicitly because the braced list needs a single element type.
    for (const engine::NodePtr& node : {_difen, _baseScore, engine::NodePtr(_badge)})
        if (node)
            node->setColor({c.r, c.g, c.b});
}

// A separate cache flag from the one privateClient reads; without a cache both answer false.
bool GameInfoLayer::lobbyPrivateTable() const { return _cache && _cache->isFriendRoomByLobby(); }

bool GameInfoLayer::privateClient() const { return _cache && _cache->isFriendRoom(); }

// Gives "" when there is no configuration, so the player count line is then blank.
std::string GameInfoLayer::text(const char* key) const
{
    return _table && _table->ConfigMgr ? _table->ConfigMgr->getStrCfg().text(key) : std::string();
}

} // namespace TrelMoor
