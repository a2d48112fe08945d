/*
 * Plays the table's overlay effects: the opening, score and multiplier fly-ins, threshold bursts,
 * trump calls, tricks with their voices, and the tournament panels. Requests come as
 * EVENT_PLAY_ANI with a string key and loosely typed arguments, which onPlayAni hands to one
 * routine. The routines add short-lived nodes that remove themselves, and several post an event at
 * their end to report that the picture is done. startImmediate and endImmediate bracket the
 * effects that hold back a threshold burst; the burst is remembered and played when their count is
 * back at zero. Screen positions come from the shared ConstDef::Data.
 */
#include "cardgame/views/GamePlayAnim.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/conf/Card.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameClientState.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameShareMgr.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewCards.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "hall/config/ConfigIds.h"
#include "host/AppDelegateBase.h"
#include "host/ConfigMgr.h"
#include "host/GameTable.h"
#include "host/HostObjects.h"
#include "host/RoomUser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <unordered_map>

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {

// The three phases of flyIn: 0.4 s rise, 0.3 s rest and 0.3 s travel, so a node arrives 1.0 s
// after its start. playAniAddSub adds up the same three when it has no label to fly.
constexpr double kRiseSeconds = 0.4;
constexpr double kWaitSeconds = 0.3;
constexpr double kMoveSeconds = 0.3;
constexpr float kRise = 40;
// How long a playTimelineNode picture stays before its done callback runs and it is removed. The
// time is set here and not read from the timeline, so a longer animation file would be cut off.
constexpr double kBurstSeconds = 0.8;
constexpr double kFlourishSeconds = 1.2;
constexpr const char* kStarFrame = "TrelMoor/images/card_desk/primary_star.png";
constexpr const char* kFailedThrow = "throw_card_fail_ani";
constexpr const char* kRewardSlot = "images/Package3/icon_bg.png";
constexpr const char* kSharePicture = "screenPic.png";
// The level card shown when the table's face is missing: the ace of diamonds.
constexpr uint8_t kFallbackCard = 0x11;
// The turned card rests 2.5 s and travels 0.3 s, so the events that end the level flip are posted
// about 2.8 s after it starts.
constexpr double kFlipSeconds = 2.5;
constexpr double kFlipMoveSeconds = 0.3;
// The trophy panel's reward list: one slot and the gap to the next.
constexpr float kRewardPitch = 130;
constexpr float kRewardGap = 50;
constexpr float kRewardListHeight = 120;
// Above the match result, which is added at 0, and the versus picture at 2.
constexpr int kTrophyZ = 3;

// Reads one number from an event's arguments. The pointer form of any_cast gives null instead of
// throwing, so absent arguments, another payload type and a list that is too short all end as
// nullopt, and each routine decides what that means.
std::optional<int64_t> numberAt(const std::any& arguments, size_t index)
{
    const auto* numbers = std::any_cast<BusPayload::AniNumbers>(&arguments);
    if (!numbers || index >= numbers->size())
        return std::nullopt;
    return (*numbers)[index];
}

// A missing view becomes INVALID_VIEW, which the seat checks further down turn away; trickPos then
// answers with the screen centre.
uint16_t viewAt(const std::any& arguments, size_t index)
{
    return static_cast<uint16_t>(numberAt(arguments, index).value_or(GameData::INVALID_VIEW));
}

bool isJoker(uint8_t card) { return card == Card::CARD_BJOKER || card == Card::CARD_RJOKER; }

} // namespace

// The shared data is replaced by a fresh object when the module gives none, so _shared can be used
// without a check. The game data and the manager have no such substitute and are tested before
// use.
std::shared_ptr<GamePlayAnim> GamePlayAnim::create(Loader& loader)
{
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    return make<GamePlayAnim>(loader, loader.require<GameData>(ModuleName::GameData),
                              loader.require<GameManager>(ModuleName::GameManager),
                              shared ? shared : std::make_shared<ConstDef::Data>());
}

GamePlayAnim::GamePlayAnim(Key, Loader& loader, std::shared_ptr<GameData> data, std::shared_ptr<GameManager> manager,
                           std::shared_ptr<ConstDef::Data> shared)
    : WindowBase("GamePlayAnim")
    , _loader(loader)
    , _data(std::move(data))
    , _manager(std::move(manager))
    , _shared(std::move(shared))
{
}

void GamePlayAnim::onCreate()
{
    // Only the trophy panel's buttons take touches; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    // The listeners are registered before the layout is loaded, so a missing layout costs only the
    // flying labels: those pointers stay null, and the routines that use them have a path without
    // a label.
    listen(E::EVENT_GAME_START, [this] { onGameStart(); });
    listen(E::EVENT_PLAY_ANI, [this](const BusPayload::PlayAni& p) { onPlayAni(p); });
    listen(E::EVENT_SHARE_SCREEN, [this] { onShareScreen(); });
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    // The labels belong to the layout and are reused for each flight, so they are hidden here and
    // again on arrival instead of being removed.
    auto take = [this](const char* name) {
        auto node = find(name);
        if (node)
            node->setVisible(false);
        return node;
    };
    _scoreAdd = take("label_score_add");
    _scoreSub = take("label_score_sub");
    _chaodiTime = take("label_chaoditime");
    _doubleTime = take("label_doubletime");
}

// Copies the published positions when the layer enters the scene, so they have to be in the shared
// data by then. An unset times or trick position stays an empty optional, which the routines test;
// playAniAddSub also reads its position from the shared data again when it plays.
void GamePlayAnim::onEnter()
{
    WindowBase::onEnter();
    _timesPos = _shared->GAME_TIMES_POS;
    _addSubPos = _shared->ADD_SUB_DATA_POS;
    _outCardPos = _shared->OUT_CARD_POS;
}

uint8_t GamePlayAnim::levelCardByte(int level)
{
    // The ace (and every level past it) shows as the ace; the suit follows the rank.
    const int v = level >= 14 || level < 1 ? 1 : level;
    // The high nibble is the suit, 1 to 4, and the low nibble the rank. Level 10 gives (10 % 4 +
    // 1) * 16 + 10 = 58, or 0x3a; level 14 becomes rank 1 and gives (1 + 1) * 16 + 1 = 33, or
    // 0x21.
    return static_cast<uint8_t>((v % 4 + 1) * 16 + v);
}

// The frame name carries the card byte in lower-case hex without a prefix: 0x3a gives card_3a.png.
// The name has to match the sprite sheet exactly, as playLevelFlip looks it up in the frame cache.
std::string GamePlayAnim::cardFaceFrame(uint8_t card)
{
    char name[64];
    std::snprintf(name, sizeof name, "TrelMoor/images/card_hand/card_%x.png", card);
    return name;
}

void GamePlayAnim::onGameStart()
{
    // A result panel of the previous stage may still be up; it is found by its tag because no
    // pointer to it is kept.
    removeChildByTag(kMatchResultTag);
    if (!_data)
        return;
    // Raised before the opening is chosen and lowered here only when there is nothing to play. On
    // the other two paths the flip's closing events mark the end of the opening.
    _data->setStartAniPlaying(true);
    const GameClientState* table = _data->tableState();
    // A tournament table shows the versus picture first and playVersus goes on to the flip itself;
    // other tables flip only when the level is random.
    if (_data->scoreType() == host::ScoreType::MATCH)
        playVersus();
    else if (_data->isRandValue() || (table && table->_randStepValue))
        playLevelFlip();
    else
        _data->setStartAniPlaying(false);
}

void GamePlayAnim::playVersus()
{
    playEffect(GameSoundMgr::Effect::PK);
    auto versus = loadAnimation(ConstDef::TM_FILE_ANI_VS);
    for (uint16_t view = 1; view <= 4; ++view) {
        const auto& seat = _data->userData()[view];
        if (!seat.gameUser)
            continue; // an empty seat keeps the layout's picture and text
        // The layout groups the heads by side: odd views lie under "lan" and even ones under
        // "hot", so view 3 is looked up as lan/head_img_3.
        const std::string path = std::string(view % 2 ? "lan" : "hot") + "/head_img_" + std::to_string(view);
        auto head = findWidget<engine::ImageView>(versus, path, ConstDef::TM_FILE_ANI_VS);
        if (!head)
            continue;
        head->loadTexture(seat.headTex);
        setWidgetText(head->findDescendantByName("name_text"), utility::GetShortName(seat.gameUser->GetNickName(), 12, 9));
    }
    versus->setPosition(centre());
    addChild(versus, 2);
    // The callback is stored in the timeline that runs on this node; a strong pointer would make
    // the node keep itself alive.
    std::weak_ptr<engine::Node> weak = versus;
    playOnce(versus, ConstDef::TM_FILE_ANI_VS, "event_end", [this, weak] {
        // Removal goes through an action because this runs inside the node's own timeline
        // callback; the node leaves the tree later and not under the code that is calling.
        if (auto node = weak.lock())
            node->runAction(engine::RemoveSelf::create());
        playLevelFlip();
    });
}

// Shows the deal's level in two parts that lie on each other: the first loops as the spinning card
// until the second reports "event_show", then the second shows the face, moves to the corner and
// posts the events that let the deal go on.
void GamePlayAnim::playLevelFlip()
{
    const uint8_t card = levelCardByte(_data ? _data->bankerMainValue() : 1);
    // The card frame equipped by the player in view 1 decorates the flip; 0 means none, and the
    // face is then drawn without one.
    const uint32_t frameItem = _data ? _data->userData()[1].cardFrame : 0;
    const std::string frame = frameItem ? ViewCards::normalCardFrame(_loader, frameItem) : std::string();

    auto first = loadAnimation(ConstDef::TM_FILE_ANI_FANZHUAN1);
    if (frameItem)
        if (auto image = findWidget<engine::ImageView>(first, "Image_frame", ConstDef::TM_FILE_ANI_FANZHUAN1))
            image->loadTexture(frame, engine::ImageRef::Source::Frame);
    first->setPosition(centre());
    addChild(first);
    playLooping(first, ConstDef::TM_FILE_ANI_FANZHUAN1);

    auto second = loadAnimation(ConstDef::TM_FILE_ANI_FANZHUAN2);
    const bool faceExists = engine::SpriteFrameCache::instance().getSpriteFrameByName(cardFaceFrame(card)) != nullptr;
    auto cardFrame = findWidget<engine::ImageView>(second, "card_frame", ConstDef::TM_FILE_ANI_FANZHUAN2);
    if (cardFrame) {
        // Three cases: without a sprite for the face the fallback card is shown alone; with an
        // equipped frame "card_frame" takes the frame and "card_41_2" the face inside it;
        // otherwise "card_frame" carries the whole face.
        if (!faceExists) {
            cardFrame->loadTexture(cardFaceFrame(kFallbackCard), engine::ImageRef::Source::Frame);
        } else if (!frame.empty()) {
            cardFrame->loadTexture(frame, engine::ImageRef::Source::Frame);
            if (auto face = findWidget<engine::ImageView>(second, "card_41_2", ConstDef::TM_FILE_ANI_FANZHUAN2))
                face->loadTexture(cardFaceFrame(card), engine::ImageRef::Source::Frame);
        } else {
            cardFrame->loadTexture(cardFaceFrame(card), engine::ImageRef::Source::Frame);
        }
    }
    second->setPosition(centre());
    addChild(second);
    std::weak_ptr<engine::Node> weakFirst = first;
    playOnce(second, ConstDef::TM_FILE_ANI_FANZHUAN2, "event_show", [weakFirst] {
        if (auto node = weakFirst.lock()) {
            node->stopAllActions();
            node->runAction(engine::RemoveSelf::create());
        }
    });
    playEffect(GameSoundMgr::Effect::SUIJIZHU);
    const auto size = engine::Director::instance().getVisibleSize();
    // The end of the flip hangs on this fixed sequence and not on the timeline's event, so the two
    // closing events are posted even when the animation file is missing or has no "event_show".
    // The level change goes out before the dispatch event.
    second->runAction(engine::Sequence::of(engine::DelayTime::create(kFlipSeconds),
                                           engine::MoveTo::create(kFlipMoveSeconds, {150, size.height - 65}),
                                           engine::CallFunc::create([weakFirst] {
                                               // A first part whose "event_show" never came goes too.
                                               if (auto node = weakFirst.lock())
                                                   node->removeFromParent();
                                               postEvent(E::E_EVENT_GAME_MAINVALUE_CHANGE);
                                               postEvent(E::E_EVENT_PLAY_DISPATCH_ANI);
                                           }),
                                           engine::RemoveSelf::create()));
}

// Looks the key up and calls its routine. The table is static and shared by all instances, so its
// lambdas capture nothing and get the layer as an argument. Keys are compared exactly, so their
// spelling, "remoe_tuolaji_fire" included, has to match what the senders post.
void GamePlayAnim::onPlayAni(const BusPayload::PlayAni& p)
{
    using Routine = void (*)(GamePlayAnim&, const std::any&);
    // The whole vocabulary of the layer: one routine per key.
    static const std::unordered_map<std::string_view, Routine> routines = {
        {"add_sub", [](GamePlayAnim& a, const std::any& args) { a.playAniAddSub(numberAt(args, 0)); }},
        {"times_update", [](GamePlayAnim& a, const std::any&) { a.playAniTimes(); }},
        {"doubletimes_update", [](GamePlayAnim& a, const std::any& args) { a.playAniDoubleTimes(numberAt(args, 0)); }},
        {"po_and_zaipo",
         [](GamePlayAnim& a, const std::any& args) { a.logicOfPoAndZaiPo(numberAt(args, 0), numberAt(args, 1)); }},
        {"call_card", [](GamePlayAnim& a, const std::any& args) { a.playAniCallCard(numberAt(args, 0)); }},
        {"out_card",
         [](GamePlayAnim& a, const std::any& args) { a.logicOfOutCard(viewAt(args, 0), numberAt(args, 1).value_or(0)); }},
        {"out_kingcard",
         [](GamePlayAnim& a, const std::any& args) {
             // Payloads with their own type are cast by pointer; arguments of another type give
             // null and the request is dropped.
             if (const auto* king = std::any_cast<BusPayload::AniKingCard>(&args))
                 a.playAniWithKingCard(*king);
         }},
        {"throw_card",
         [](GamePlayAnim& a, const std::any& args) {
             a.playThrowCard(viewAt(args, 0), static_cast<int>(numberAt(args, 1).value_or(1)));
         }},
        {"throw_card_err", [](GamePlayAnim& a, const std::any& args) { a.playThrowCardErr(viewAt(args, 0)); }},
        {"tuolaji_fire",
         [](GamePlayAnim& a, const std::any& args) {
             if (const auto* fire = std::any_cast<BusPayload::AniTractorFire>(&args))
                 a.playCardFire(fire->point, fire->width, fire->cardWidth);
         }},
        {"remoe_tuolaji_fire", [](GamePlayAnim& a, const std::any&) { a.removeCardFires(); }},
        {"match_result",
         [](GamePlayAnim& a, const std::any& args) {
             if (const auto* result = std::any_cast<BusPayload::AniMatchResult>(&args))
                 a.playMatchResult(*result);
             else
                 print("GamePlayAnim: AnimData of animation of MatchResult is nil");
         }},
        {"match_rank",
         [](GamePlayAnim& a, const std::any& args) {
             // Unlike a missing match result, a missing rank still opens the panel, with default
             // values.
             const auto* rank = std::any_cast<BusPayload::AniMatchRank>(&args);
             a.playMatchRank(rank ? *rank : BusPayload::AniMatchRank{});
         }},
    };
    if (auto it = routines.find(p.key); it != routines.end()) {
        it->second(*this, p.arguments);
        return;
    }
    // A misspelt key would otherwise vanish without a trace; once per key is enough.
    if (_unknownKeys.insert(p.key).second)
        print("GamePlayAnim: no animation for key " + p.key);
}

// --- fly-ins ---

void GamePlayAnim::flyIn(const engine::NodePtr& node, engine::Vec2 target, float scale, bool scaleBack,
                         std::function<void()> arrived, bool removeAfter)
{
    // EaseBackOut shoots a little past its end value and settles back, which gives the rise its
    // bounce.
    const auto start = node->getPosition();
    auto rise = engine::EaseBackOut(engine::Spawn::of(engine::MoveTo::create(kRiseSeconds, {start.x, start.y + kRise}),
                                                      engine::ScaleTo::create(kRiseSeconds, scale)));
    engine::IntervalPtr move = engine::MoveTo::create(kMoveSeconds, target);
    if (scaleBack)
        move = engine::Spawn::of(move, engine::ScaleTo::create(kMoveSeconds, 1));
    auto then = engine::CallFunc::create(std::move(arrived));
    if (removeAfter)
        node->runAction(engine::Sequence::of(rise, engine::DelayTime::create(kWaitSeconds), move, then,
                                             engine::RemoveSelf::create()));
    else
        node->runAction(engine::Sequence::of(rise, engine::DelayTime::create(kWaitSeconds), move, then));
}

// Runs three steps one after another: a particle flies to the score (1.0 s), a burst plays there
// (0.8 s), then the label flies in (1.0 s). The score event is posted only at the end, about 2.8 s
// after the call, so the shown total changes when the number lands. A missing position or a zero
// score ends the routine before any of this.
void GamePlayAnim::playAniAddSub(std::optional<int64_t> points)
{
    const auto target = _shared->ADD_SUB_DATA_POS;
    if (!target) {
        print("GamePlayAnim: AnimData - pos of animation of AddSub is nil");
        return;
    }
    if (!points || *points == 0) {
        print("GamePlayAnim: AnimData - score of animation of AddSub is nil");
        return;
    }
    const int64_t value = *points;
    const bool gain = value > 0;
    auto particle = engine::ParticleSystem::create(gain ? ConstDef::TM_FILE_PARTICLE_ADD_PLIST
                                                        : ConstDef::TM_FILE_PARTICLE_SUB_PLIST);
    particle->setScale(gain ? 3.0f : 1.5f);
    particle->setPosition(centre().x, centre().y + 90);
    addChild(particle);
    playEffect(gain ? GameSoundMgr::Effect::SCOREADD : GameSoundMgr::Effect::SCORELES);
    // The label flies to the position copied in onEnter, and to the current one when that copy is
    // empty.
    const engine::Vec2 labelTarget = _addSubPos.value_or(*target);
    flyIn(particle, *target, 1.2f, false, [this, gain, value, labelTarget] {
        // The position is read again on arrival, because it may have been published anew during
        // the one-second flight; the label's target stands in when it is gone.
        const auto burstAt = _shared->ADD_SUB_DATA_POS.value_or(labelTarget);
        playTimelineNode(gain ? ConstDef::TM_FILE_ANI_ADD_SCORE : ConstDef::TM_FILE_ANI_SUB_SCORE, burstAt,
                         kBurstSeconds, [this, gain, value, labelTarget] {
                             auto label = gain ? _scoreAdd : _scoreSub;
                             auto done = [this, value] {
                                 for (const auto& l : {_scoreAdd, _scoreSub})
                                     if (l)
                                         l->setVisible(false);
                                 postEvent(E::E_EVENT_GAME_SCORE_CHANGE, {value});
                             };
                             if (!label) {
                                 // Without a label the same second passes as its flight would
                                 // take, so the score event keeps its moment.
                                 runAction(engine::Sequence::of(
                                     engine::DelayTime::create(kRiseSeconds + kWaitSeconds + kMoveSeconds),
                                     engine::CallFunc::create(done)));
                                 return;
                             }
                             // The number keeps its own sign behind the leading character: 10
                             // gives ".10" and -10 gives "/-10".
                             setWidgetText(label, (gain ? "." : "/") + std::to_string(value));
                             label->setScale(0);
                             label->setPosition(labelTarget.x, labelTarget.y + 20);
                             label->setVisible(true);
                             flyIn(label, labelTarget, 1.2f, false, done);
                         });
    }, true);
}

// Flies the label to the multiplier and posts the change on arrival, together with the burst, so
// the shown value changes under the effect. Without a label both happen at once; without a
// position nothing is played or posted.
void GamePlayAnim::playAniTimes()
{
    if (!_timesPos) {
        print("GamePlayAnim: AnimData of animation of Times is nil");
        return;
    }
    playEffect(GameSoundMgr::Effect::JIABEI);
    const auto target = *_timesPos;
    auto arrived = [this, target] {
        if (_chaodiTime)
            _chaodiTime->setVisible(false);
        playTimelineNode(ConstDef::TM_FILE_ANI_JIABEI, target, kBurstSeconds);
        postEvent(E::E_EVENT_CHAODI_TIMES_CHANGE);
    };
    if (!_chaodiTime) {
        arrived();
        return;
    }
    _chaodiTime->setScale(1);
    _chaodiTime->setPosition(centre().x, centre().y + 90);
    _chaodiTime->setVisible(true);
    flyIn(_chaodiTime, target, 1.4f, true, arrived);
}

// Like playAniTimes, but the label shows the factor, so 2 gives ".2", and no event is posted at
// the end. A missing or zero factor is only logged.
void GamePlayAnim::playAniDoubleTimes(std::optional<int64_t> factor)
{
    if (!_timesPos) {
        print("GamePlayAnim: AnimData of animation of Times is nil");
        return;
    }
    if (!factor || *factor == 0) {
        print("GamePlayAnim: AnimData - score of animation of scoreDouble is nil");
        return;
    }
    playEffect(GameSoundMgr::Effect::JIABEI);
    const auto target = *_timesPos;
    if (!_doubleTime) {
        playTimelineNode(ConstDef::TM_FILE_ANI_JIABEI, target, kBurstSeconds);
        return;
    }
    setWidgetText(_doubleTime, "." + std::to_string(*factor));
    _doubleTime->setScale(1);
    _doubleTime->setPosition(centre().x, centre().y + 90);
    _doubleTime->setVisible(true);
    flyIn(_doubleTime, target, 1.4f, true, [this, target] {
        _doubleTime->setVisible(false);
        playTimelineNode(ConstDef::TM_FILE_ANI_JIABEI, target, kBurstSeconds);
    });
}

// --- point thresholds ---

void GamePlayAnim::logicOfPoAndZaiPo(std::optional<int64_t> before, std::optional<int64_t> after)
{
    if (!before || !after) {
        print("GamePlayAnim: Logic Of Po lastscore and score is nil");
        return;
    }
    const int64_t from = *before, to = *after;
    const bool crossesPo = from < 80 && to >= 80;
    // The sounds belong to the time before the music switch; once _isChangeBGM is set this part is
    // skipped. Below the crossing of 80, a single gain of 40 or more also counts, for example from
    // 20 to 60.
    if (_manager && !_manager->_isChangeBGM) {
        std::optional<std::string_view> sound;
        // An odd banker view and an even one get different sounds for the same crossing.
        if (crossesPo)
            sound = _data && _data->bankerViewId() % 2 == 1 ? GameSoundMgr::Effect::BEIPO80 : GameSoundMgr::Effect::PO80;
        else if (to - from >= 40)
            sound = GameSoundMgr::Effect::HAODUOFEN;
        if (sound) {
            playEffect(*sound);
            auto& audio = engine::AudioEngine::instance();
            audio.stopBackgroundMusic();
            // The callback holds its own pointer to the manager, so the flag can be set after the
            // two-second pause, when the looping music starts.
            auto manager = _manager;
            runAction(engine::Sequence::of(engine::DelayTime::create(2), engine::CallFunc::create([manager] {
                engine::AudioEngine::instance().playBackgroundMusic(
                    GameSoundMgr{}.getSoundPath(GameSoundMgr::Music::BGM2), true);
                manager->_isChangeBGM = true;
            })));
        }
    }
    // The sound part above runs in any scene; the bursts belong to the play scene alone.
    if (!_data || !_data->inGameScene(GS::GAME_SCENE_PLAY))
        return;
    if (crossesPo) {
        playPo(0);
        return;
    }
    // One gain plays at most one burst: from 110 to 165 passes both 120 and 160, and the return
    // after the first match keeps it single. A jump from 70 to 130 has already left through the 80
    // case.
    for (int64_t mark : {120, 160, 200})
        if (from < mark && to >= mark) {
            playPo(1);
            return;
        }
}

// Plays the burst for the 80 mark (0) or a later mark (1). While a blocking effect runs, only a
// flag is set and playDelayAni picks it up; several requests of one kind meanwhile become one
// burst.
void GamePlayAnim::playPo(int kind)
{
    if (_immediatelyAnim > 0) {
        (kind == 0 ? _delayAnim._po : _delayAnim._zaipo) = true;
        return;
    }
    playEffect(GameSoundMgr::Effect::PO);
    playTimelineNode(kind == 0 ? ConstDef::TM_FILE_PO_ANI : ConstDef::TM_FILE_PO2_ANI, centre(), kBurstSeconds);
}

void GamePlayAnim::playDelayAni()
{
    if (_immediatelyAnim > 0)
        return;
    // The flag is cleared before playPo is called. The 80 burst goes first, and one call plays at
    // most one.
    if (_delayAnim._po) {
        _delayAnim._po = false;
        playPo(0);
    } else if (_delayAnim._zaipo) {
        _delayAnim._zaipo = false;
        playPo(1);
    }
}

// Counts and does not just flag, because blocking effects can overlap: with two running, the end
// of the first leaves 1 and the burst keeps waiting. Each call needs exactly one endImmediate, on
// failing paths too, or later bursts stay held back.
void GamePlayAnim::startImmediate() { ++_immediatelyAnim; }

void GamePlayAnim::endImmediate()
{
    if (_immediatelyAnim > 0)
        --_immediatelyAnim;
    playDelayAni();
}

// --- trump calls ---

void GamePlayAnim::playAniCallCard(std::optional<int64_t> previousCaller)
{
    if (!_outCardPos) {
        print("GamePlayAnim: Position of Animation of Call card is nil");
        return;
    }
    const GameClientState* table = _data ? _data->tableState() : nullptr;
    if (!table)
        return;
    host::GenderType gender = host::GenderType::MALE;
    // The voice follows the caller's chair, not the view; an empty chair falls back to the male
    // voice.
    if (auto seats = _data->table())
        if (auto user = seats->GetChair(table->_callCardChairId))
            gender = user->GetGender();
    const int64_t previous = previousCaller.value_or(GameData::INVALID_VIEW);
    const char* file = ConstDef::TM_FILE_FANZHU_ANI;
    std::optional<std::string_view> voice;
    if (previous == _data->callCardViewId()) {
        file = ConstDef::TM_FILE_JIAGU_ANI;
        voice = GameSoundMgr::Voice::ZIBAO;
    } else if (_data->inGameScene(GS::GAME_SCENE_CHAODI)) {
        file = ConstDef::TM_FILE_CHAODI_ANI;
    } else if (previous == GameData::INVALID_VIEW) {
        file = ConstDef::TM_FILE_JIAOZHU_ANI;
        voice = GameSoundMgr::Voice::LIANGZHU;
    } else {
        const auto& calls = table->_callCards;
        // Overcalling has one picture but two voices: a call that starts with a joker is announced
        // differently from one with a suit card.
        voice = !calls.empty() && isJoker(calls.front()) ? GameSoundMgr::Voice::WUZHU : GameSoundMgr::Voice::QIANGZHU;
    }
    playTimelineNode(file, trickPos(_data->callCardViewId()), kBurstSeconds);
    if (voice)
        playVoice(*voice, gender);
}

// --- plays ---

std::optional<std::string> GamePlayAnim::playVoiceOf(uint16_t view, const std::vector<uint8_t>& cards, int64_t cardType)
{
    // Picks the voice for a play and, when a trump beats a plain-suit trick, also starts the kill
    // animation, so it must be called once per play. A leader is announced by card value for
    // singles and pairs, and gets nothing for other types. A follower gets one of two random
    // lines, chosen from one set when now winning and from another when not.
    const GameLogic* logic = _data ? _data->logic() : nullptr;
    if (cards.empty() || !logic)
        return std::nullopt;
    const bool leader = view == _data->firstOutViewId();
    const bool winner = view == _data->turnWinViewId();
    std::optional<std::string> voice;
    if (leader) {
        if (cardType == GS::CARD_TYPE_SINGLE)
            voice = GameSoundMgr::Voice::SINGLE(Card::value(cards.front()));
        else if (cardType == GS::CARD_TYPE_SAME_2)
            voice = GameSoundMgr::Voice::DOUBLE(Card::value(cards.front()));
    } else {
        const int pick = engine::Director::instance().getRandom().uniformInt(0, 1);
        voice = std::string(winner ? GameSoundMgr::Voice::DANI[pick] : GameSoundMgr::Voice::GENPAI[pick]);
    }
    // Trumping a plain-suit trick: over another trump it is an over-kill.
    const uint16_t previous = _data->oldTurnWinViewId();
    // Replaces the voice picked above. All must hold: the player now wins, the trick was not led
    // in trump, the first card is trump and the play is no tractor. logicOfOutCard deals with
    // tractors before it gets here, so the last test matters for the king-card route.
    if (winner && turnLogicColor() != GS::LOGIC_CARD_COLOR_MAIN &&
        logic->GetLogicColor(cards.front()) == GS::LOGIC_CARD_COLOR_MAIN && cardType != GS::CARD_TYPE_TRACTOR_2) {
        // The cards of the former winner decide: trump lying there makes this an over-kill, a
        // plain card a simple kill.
        const bool overKill = Seats<int>::isSeat(previous) && !_data->outCards()[previous].empty() &&
                              logic->GetLogicColor(_data->outCards()[previous].front()) == GS::LOGIC_CARD_COLOR_MAIN;
        voice = std::string(overKill ? GameSoundMgr::Voice::GAIBI : GameSoundMgr::Voice::BILE);
        // The picture is placed at the beaten player's cards; without a former winner it falls on
        // the player's own.
        playKill(overKill ? 1 : 0, Seats<int>::isSeat(previous) ? previous : view);
    }
    return voice;
}

// Chooses effect, sound and voice for a normal play. The voice is collected first and played once
// at the end, so a later rule can replace an earlier one without two voices overlapping.
void GamePlayAnim::logicOfOutCard(uint16_t view, int64_t cardType)
{
    if (!_data || !_data->tableState() || !Seats<int>::isSeat(view))
        return;
    const auto& cards = _data->outCards()[view];
    if (cards.empty())
        return;
    const bool leader = view == _data->firstOutViewId();
    const bool winner = view == _data->turnWinViewId();
    std::optional<std::string> voice;
    if (cardType == GS::CARD_TYPE_TRACTOR_2) {
        // A tractor that neither leads nor wins passes without picture or sound.
        if (!leader && !winner)
            return;
        voice = std::string(GameSoundMgr::Voice::TRACTOR);
        playTractor();
    } else if (cardType == GS::CARD_TYPE_THROW_CARD && leader) {
        voice = std::string(GameSoundMgr::Voice::THROWCARD);
        const size_t n = cards.size();
        // The number of cards sets the size class: up to 4 gives 1, 5 to 8 gives 2, and 9 or more
        // gives 3.
        playThrowCard(view, n <= 4 ? 1 : n <= 8 ? 2 : 3);
    } else {
        playEffect(GameSoundMgr::Effect::OUTCARD);
        voice = playVoiceOf(view, cards, cardType);
    }
    // Leading trump has its own announcement and overrides the voices above, that of a tractor or
    // throw as well. A joker in front keeps the earlier voice.
    if (leader && turnLogicColor() == GS::LOGIC_CARD_COLOR_MAIN && !isJoker(cards.front()))
        voice = std::string(GameSoundMgr::Voice::DIAOZHU);
    if (voice)
        playVoice(*voice, genderOfView(view));
}

// Shows a play as a small hand inside a flame. After kKingCardSeconds it posts the event with the
// view and then removes the flame, so the event goes out while the picture is still there.
void GamePlayAnim::playAniWithKingCard(const BusPayload::AniKingCard& king)
{
    const uint16_t view = king.view;
    if (_data && _data->tableState() && Seats<int>::isSeat(view))
        if (auto voice = playVoiceOf(view, king.cards, king.cardType))
            playVoice(*voice, genderOfView(view));

    auto flame = engine::LayoutLoader::load(ConstDef::TM_FILE_ANI_OUTKINGCARD);
    if (!flame) {
        print(std::string("GamePlayAnim: animation ") + ConstDef::TM_FILE_ANI_OUTKINGCARD + " is missing");
        // An empty node takes the place of a missing file: the cards are still shown on it and the
        // closing event still comes.
        flame = engine::Node::create();
    }
    engine::NodePtr holder = flame->findDescendantByName("Panel_1");
    holder = holder ? holder->findDescendantByName("cardNode") : nullptr;
    _CardsMini = CardView::createWithFile(ConstDef::TM_FILE_CARD_NORMAL);
    _CardsMini->setMinHoriSpace(50);
    _CardsMini->setMaxHoriSpace(50);
    _CardsMini->setCards(king.cards);
    (holder ? holder : flame)->addChild(_CardsMini);
    auto star = engine::SpriteFrameCache::instance().getSpriteFrameByName(kStarFrame);
    if (const GameLogic* logic = _data ? _data->logic() : nullptr; star && logic) {
        for (int i = 0; i < _CardsMini->getCardCount(); ++i) {
            auto sprite = _CardsMini->getCardSprite(i);
            const uint8_t card = sprite->getCard();
            // Stars mark jokers and the card that is both of the trump suit and of the level; a
            // level card of another suit gets none.
            if (!isJoker(card) && !(Card::color(card) == logic->GetMainColor() && Card::value(card) == logic->GetMainValue()))
                continue;
            // Two half-size stars stand one above the other: with a picture 20 high the first sits
            // at 8 and the second at 8 + 10 + 2 = 20.
            float y = 8;
            for (int k = 0; k < 2; ++k) {
                auto mark = engine::Sprite::createWithSpriteFrame(star);
                mark->setScale(0.5f);
                mark->setAnchorPoint({0, 0});
                mark->setPosition(8, y);
                sprite->addChild(mark);
                y += mark->getContentSize().height * 0.5f + 2;
            }
        }
    }
    // Small horizontal corrections for the flame. A pair in view 2 shifts left by 22 and one in
    // view 4 right by 27.5; other plays move by 2.5.
    float dx = 2.5f;
    if (king.cards.size() == 2 && view == 2)
        dx = -22;
    else if (king.cards.size() == 2 && view == 4)
        dx = 27.5f;
    const auto at = trickPos(view);
    flame->setPosition(at.x + dx, at.y + 7);
    if (auto timeline = engine::LayoutLoader::loadTimeline(ConstDef::TM_FILE_ANI_OUTKINGCARD)) {
        flame->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    addChild(flame);
    playEffect(GameSoundMgr::Effect::DINGCARD);
    flame->runAction(engine::Sequence::of(engine::DelayTime::create(kKingCardSeconds),
                                          engine::CallFunc::create([view] { postEvent(E::E_EVENT_KING_OUTCARD, {view}); }),
                                          engine::RemoveSelf::create()));
}

// Holds threshold bursts back for the 1.2 s of the large picture. The caption ends earlier and has
// no part in the count, and the sound starts 0.3 s in.
void GamePlayAnim::playTractor()
{
    startImmediate();
    playTimelineNode(ConstDef::TM_FILE_TRACTOR_UI, centre(), kFlourishSeconds, [this] { endImmediate(); });
    playTimelineNode(ConstDef::TM_FILE_TRACTOR_TXT, centre(), kBurstSeconds);
    runAction(engine::Sequence::of(engine::DelayTime::create(0.3), engine::CallFunc::create([this] {
                                       playEffect(GameSoundMgr::Effect::TRACTOR);
                                   })));
}

// The smallest class plays at the player's cards, 85 below them; the larger two fill the centre
// and ignore the view.
void GamePlayAnim::playThrowCard(uint16_t view, int sizeClass)
{
    if (sizeClass <= 1) {
        const auto at = trickPos(view);
        playTimelineNode(ConstDef::TM_FILE_SHUNZI_UI, {at.x, at.y - 85}, kFlourishSeconds);
        playEffect(GameSoundMgr::Effect::SHUNZI);
    } else if (sizeClass == 2) {
        playTimelineNode(ConstDef::TM_FILE_LIANDUI_UI, centre(), kFlourishSeconds);
        playEffect(GameSoundMgr::Effect::LIANDUI);
    } else {
        playTimelineNode(ConstDef::TM_FILE_SANSHUN_UI, centre(), kFlourishSeconds);
        playEffect(GameSoundMgr::Effect::SANSHUN);
    }
}

// Plays the clash at the beaten cards and a caption in the centre; only the clash holds threshold
// bursts back. Both kinds share one caption layout, whose three sprites get the matching picture.
// When that picture is not in the frame cache, the layout's own stays.
void GamePlayAnim::playKill(int kind, uint16_t previousWinner)
{
    startImmediate();
    const auto at = trickPos(previousWinner);
    playTimelineNode(ConstDef::TM_FILE_BIPAI_ANI, {at.x - 260, at.y - 60}, kBurstSeconds, [this] { endImmediate(); });
    auto caption = playTimelineNode(ConstDef::TM_FILE_BIPAI_TEXT_ANI, {centre().x, centre().y + 90}, kBurstSeconds);
    auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(
        kind == 1 ? "TrelMoor/animation/ani_bile/gaibi.png" : "TrelMoor/animation/ani_bile/bile.png");
    if (!frame)
        return;
    for (const char* name : {"bile_1", "bile_2", "bile_3"})
        if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(caption->findDescendantByName(name)))
            sprite->setSpriteFrame(frame);
}

void GamePlayAnim::playThrowCardErr(uint16_t view)
{
    startImmediate();
    playEffect(GameSoundMgr::Effect::THROWERR);
    auto armature = engine::Armature::create(kFailedThrow);
    if (!armature || !armature->playWithIndex(0)) {
        print(std::string("GamePlayAnim: animation ") + kFailedThrow + " is missing");
        // The count raised above has to be given back here as well, since no movement event will
        // come to do it.
        endImmediate();
        return;
    }
    armature->setPosition(trickPos(view));
    addChild(armature);
    // The armature stores this callback, so the callback refers to it weakly to avoid a cycle.
    std::weak_ptr<engine::Armature> weak = armature;
    armature->setMovementEventCallFunc([this, weak](engine::Armature&, engine::Armature::MovementEventType type,
                                                    const std::string&) {
        if (type == engine::Armature::MovementEventType::Start)
            return;
        auto self = weak.lock();
        if (!self || !self->getParent())
            return;
        self->setMovementEventCallFunc(nullptr);
        // Removed once the engine is done with this callback.
        self->runAction(engine::RemoveSelf::create());
        endImmediate();
    });
}

// Lays a row of flames along a tractor, starting at the left end. The unit is the card width less
// 25, and as many whole units as fit are stretched evenly over the width. With a card width of 125
// and a width of 350, three flames stand 350 / 3, about 116.7, apart, each scaled by about 1.17.
void GamePlayAnim::playCardFire(engine::Vec2 position, float width, float cardWidth)
{
    // A new row replaces the old one; the flames loop without an end of their own and stay until
    // removeCardFires.
    removeCardFires();
    const float unit = cardWidth - 25;
    if (unit <= 0 || width <= 0)
        return;
    const int n = static_cast<int>(std::floor(width / unit));
    const float step = n <= 1 ? width : unit + (width - unit * static_cast<float>(n)) / static_cast<float>(n);
    for (int i = 1; i <= n; ++i) {
        auto flame = engine::LayoutLoader::load(ConstDef::TM_FILE_ANI_CRADFIRE);
        if (!flame)
            flame = engine::Node::create();
        else if (auto timeline = engine::LayoutLoader::loadTimeline(ConstDef::TM_FILE_ANI_CRADFIRE)) {
            flame->runAction(timeline);
            timeline->gotoFrameAndPlay(0, true);
        }
        flame->setAnchorPoint({0, 0.5f});
        flame->setPosition(position.x + static_cast<float>(i - 1) * step, position.y);
        flame->setScaleX(step / unit);
        addChild(flame);
        _fireNodes.push_back(flame);
    }
}

void GamePlayAnim::removeCardFires()
{
    for (const auto& flame : _fireNodes)
        flame->removeFromParent();
    _fireNodes.clear();
}

// --- tournaments ---

void GamePlayAnim::playMatchResult(const BusPayload::AniMatchResult& result)
{
    const char* file = result.promoted ? ConstDef::TM_FILE_ANI_PROMOTION : ConstDef::TM_FILE_ANI_OUT;
    playEffect(result.promoted ? GameSoundMgr::Effect::JINJI : GameSoundMgr::Effect::TAOTAI);
    removeChildByTag(kMatchResultTag);
    auto node = loadAnimation(file);
    if (auto bg = findWidget(node, "bg_layout", file))
        bg->setContentSize(engine::Director::instance().getVisibleSize());
    setWidgetText(findWidget(node, "rank_atlas", file),
                  std::to_string(result.rank) + "/" + std::to_string(result.winnerCount));
    if (auto head = findWidget<engine::ImageView>(node, "head_img", file))
        head->loadTexture(ownHead());
    node->setPosition(centre());
    // The tag lets onGameStart and the next result find and remove this panel.
    addChild(node, 0, kMatchResultTag);
    std::weak_ptr<engine::Node> weak = node;
    // Copied out because result belongs to the event and may be gone when the animation ends.
    const bool promoted = result.promoted;
    const uint32_t rank = result.rank;
    playOnce(node, file, "event_end", [this, weak, promoted, rank] {
        if (auto self = weak.lock())
            self->runAction(engine::RemoveSelf::create());
        if (!promoted && _data)
            playMatchRank({rank, _data->getMatchTb().rewardsTb.value_or(GameData::RewardList{})});
    });
}

void GamePlayAnim::playMatchRank(const BusPayload::AniMatchRank& rank)
{
    // Shows the final rank with rewards and two buttons. The end of the animation and the continue
    // button both lead to leaveTable, so the table is also left when nobody presses anything.
    const char* file = ConstDef::TM_FILE_ANI_RANK;
    playEffect(GameSoundMgr::Effect::JIANGBEI);
    if (auto old = trophy())
        old->removeFromParent();
    auto panel = loadAnimation(file);
    _trophy = panel;
    btnShare = findWidget<engine::Widget>(panel, "share_btn", file);
    btnAgain = findWidget<engine::Widget>(panel, "continue_btn", file);
    const bool share = host::hostExists() &&
                       host::theConfigMgr().GetBoolConfig(static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_APP_SHARE));
    if (btnShare) {
        btnShare->setVisible(share);
        btnShare->addClickEventListener([this](engine::Widget&) { shareTrophy(); });
    }
    if (btnAgain) {
        if (!share)
            btnAgain->setPositionX(0);
        btnAgain->addClickEventListener([this](engine::Widget&) { leaveTable(); });
    }
    setWidgetText(findWidget(panel, "rank_atlas", file), std::to_string(rank.rank));
    if (auto bg = findWidget(panel, "bg_layout", file)) {
        bg->setContentSize(engine::Director::instance().getVisibleSize());
        // The panel sits 120 above the centre; lowering the background by the same amount keeps it
        // over the whole screen.
        bg->setPositionY(bg->getPositionY() - 120);
    }
    fillRewards(panel, rank.rewards);
    panel->setPosition(centre().x, centre().y + 120);
    addChild(panel, kTrophyZ);
    std::weak_ptr<engine::Node> weak = panel;
    playOnce(panel, file, "event_end", [this, weak] {
        if (auto self = weak.lock())
            self->runAction(engine::RemoveSelf::create());
        leaveTable();
    });
}

// Uses the list's sample entry as a pattern: it is filled for each reward and then cloned into the
// list. A reward is a row of strings with the picture first and the amount second.
void GamePlayAnim::fillRewards(const engine::NodePtr& panel, const std::vector<std::vector<std::string>>& rewards)
{
    auto list = findWidget<engine::ListView>(panel, "reward_list", ConstDef::TM_FILE_ANI_RANK);
    auto model = list ? findWidget<engine::ImageView>(list, "model_img", ConstDef::TM_FILE_ANI_RANK) : nullptr;
    if (!list || !model)
        return;
    model->loadTexture(kRewardSlot);
    // The pattern is taken out before the list is cleared, so it is not among the items; the local
    // pointer keeps it alive for cloning.
    model->removeFromParent();
    list->removeAllItems();
    for (const auto& reward : rewards) {
        // Missing columns are written as empty text, or the clone would show the previous reward's
        // values.
        if (auto image = std::dynamic_pointer_cast<engine::ImageView>(model->findDescendantByName("reward_img")))
            image->loadTexture(reward.empty() ? std::string() : reward[0]);
        setWidgetText(model->findDescendantByName("num_atlas"), reward.size() > 1 ? reward[1] : std::string());
        list->pushBackCustomItem(engine::NodeCloner::clone(*model));
    }
    // The width ends with the last slot, without the gap after it: three rewards give 130 * 3 - 50
    // = 340.
    if (!rewards.empty())
        list->setContentSize({kRewardPitch * static_cast<float>(rewards.size()) - kRewardGap, kRewardListHeight});
}

// The weak pointer alone does not tell that the panel is shown, since a detached node may still be
// held elsewhere; it counts only while this layer is its parent.
engine::NodePtr GamePlayAnim::trophy() const
{
    auto panel = _trophy.lock();
    return panel && panel->getParent() == this ? panel : nullptr;
}

void GamePlayAnim::onShareScreen()
{
    if (!trophy())
        return;
    for (const auto& button : {btnShare, btnAgain})
        if (button)
            button->setVisible(true);
}

void GamePlayAnim::shareTrophy()
{
    // The buttons are hidden before the screenshot so that they are not in the picture;
    // onShareScreen shows them again.
    for (const auto& button : {btnShare, btnAgain})
        if (button)
            button->setVisible(false);
    if (auto share = _loader.require<GameShareMgr>(ModuleName::GameShareMgr))
        share->ScreenShot(kSharePicture);
    else
        print("GamePlayAnim: no share manager; nothing is shared");
}

void GamePlayAnim::leaveTable()
{
    if (_data)
        _data->destory();
}

std::string GamePlayAnim::ownHead() const
{
    auto me = _data ? _data->tableMyself() : nullptr;
    if (!me || !host::hostExists())
        return {};
    return host::theAppDelegateBase().loadFace(me->GetCustomFace(), me->GetFaceId());
}

// --- helpers ---

engine::NodePtr GamePlayAnim::loadAnimation(std::string_view file)
{
    auto node = engine::LayoutLoader::load(file);
    if (node)
        return node;
    print("GamePlayAnim: animation " + std::string(file) + " is missing");
    return engine::Node::create();
}

// Runs a file's timeline once on the node and calls atEvent at the named frame event. The caller
// removes the node. The function returns at once, so whatever must follow the animation belongs in
// atEvent.
void GamePlayAnim::playOnce(const engine::NodePtr& node, std::string_view file, std::string eventName,
                            std::function<void()> atEvent)
{
    auto timeline = engine::LayoutLoader::loadTimeline(file);
    const bool hasEvent = timeline && std::ranges::any_of(timeline->desc().events, [&](const auto& e) {
                              return e.name == eventName;
                          });
    if (!hasEvent) {
        // Without its frame event the chain would stop here: it goes on in the next frame.
        print("GamePlayAnim: animation " + std::string(file) + " has no " + eventName);
        // Runs on the layer and not on the node, and the node's timeline is not started.
        runAction(engine::CallFunc::create(std::move(atEvent)));
        return;
    }
    timeline->setFrameEventCallback(
        [eventName = std::move(eventName), atEvent = std::move(atEvent), fired = false](const std::string& name) mutable {
            // The event may be reported again, and other events of the file come through here too;
            // the flag lets the chain go on only once.
            if (fired || name != eventName)
                return;
            fired = true;
            atEvent();
        });
    node->runAction(timeline);
    timeline->gotoFrameAndPlay(0, false);
}

void GamePlayAnim::playLooping(const engine::NodePtr& node, std::string_view file)
{
    if (auto timeline = engine::LayoutLoader::loadTimeline(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, true);
    }
}

// Adds a picture for a fixed time, then calls done and removes it. The result is never null, so
// callers can search it for children, but they should not keep it past the given seconds.
engine::NodePtr GamePlayAnim::playTimelineNode(std::string_view file, engine::Vec2 at, double seconds,
                                               std::function<void()> done)
{
    // A missing file keeps the timing (and what waits for its end) without a picture.
    auto node = engine::LayoutLoader::load(file);
    if (!node) {
        print("GamePlayAnim: animation " + std::string(file) + " is missing");
        node = engine::Node::create();
    } else if (auto timeline = engine::LayoutLoader::loadTimeline(file)) {
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
    }
    node->setPosition(at);
    addChild(node);
    // done runs before the removal, so the next effect starts while this picture is still in the
    // tree.
    node->runAction(engine::Sequence::of(engine::DelayTime::create(seconds), engine::CallFunc::create([done] {
                                             if (done)
                                                 done();
                                         }),
                                         engine::RemoveSelf::create()));
    return node;
}

// Gives 0 when there is no table state to ask.
uint8_t GamePlayAnim::turnLogicColor() const
{
    const GameClientState* table = _data ? _data->tableState() : nullptr;
    return table ? table->_turnLogicColor : 0;
}

engine::Vec2 GamePlayAnim::trickPos(uint16_t view) const
{
    if (!_outCardPos || !Seats<int>::isSeat(view))
        return centre();
    // Views count from 1 and the array from 0, so view 1 reads entry 0.
    return (*_outCardPos)[view - 1];
}

engine::Vec2 GamePlayAnim::centre() const
{
    const auto size = engine::Director::instance().getVisibleSize();
    return {size.width / 2, size.height / 2};
}

// An unknown view or an empty seat speaks with the male voice.
host::GenderType GamePlayAnim::genderOfView(uint16_t view) const
{
    if (_data && Seats<int>::isSeat(view))
        if (const auto& user = _data->userData()[view].gameUser)
            return user->GetGender();
    return host::GenderType::MALE;
}

void GamePlayAnim::playEffect(std::string_view name) const
{
    engine::AudioEngine::instance().playEffect(GameSoundMgr{}.getSoundPath(name));
}

void GamePlayAnim::playVoice(std::string_view name, host::GenderType gender) const
{
    if (name.empty())
        return;
    engine::AudioEngine::instance().playEffect(GameSoundMgr{}.getSoundPath(name, gender));
}

} // namespace TrelMoor
