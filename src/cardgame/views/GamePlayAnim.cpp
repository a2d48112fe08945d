#include "cardgame/views/GamePlayAnim.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/conf/Card.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/core/GameClient.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/layout/Timeline.h"
#include "engine/nodes/Armature.h"
#include "engine/nodes/ParticleSystem.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/AudioEngine.h"
#include "host/GameTable.h"
#include "host/RoomUser.h"

#include <cmath>
#include <initializer_list>
#include <unordered_map>

namespace TrelMoor {

namespace E = GameEvents;
namespace GS = GameShare;

namespace {

constexpr double kRiseSeconds = 0.4;
constexpr double kWaitSeconds = 0.3;
constexpr double kMoveSeconds = 0.3;
constexpr float kRise = 40;
constexpr double kBurstSeconds = 0.8;
constexpr double kFlourishSeconds = 1.2;
constexpr const char* kStarFrame = "TrelMoor/images/card_desk/primary_star.png";
constexpr const char* kFailedThrow = "throw_card_fail_ani";

std::optional<int64_t> numberAt(const std::any& arguments, size_t index)
{
    const auto* numbers = std::any_cast<BusPayload::AniNumbers>(&arguments);
    if (!numbers || index >= numbers->size())
        return std::nullopt;
    return (*numbers)[index];
}

uint16_t viewAt(const std::any& arguments, size_t index)
{
    return static_cast<uint16_t>(numberAt(arguments, index).value_or(GameData::INVALID_VIEW));
}

bool isJoker(uint8_t card) { return card == Card::CARD_BJOKER || card == Card::CARD_RJOKER; }

} // namespace

std::shared_ptr<GamePlayAnim> GamePlayAnim::create(Loader& loader)
{
    auto shared = loader.require<ConstDef::Data>(ModuleName::ConstDefData);
    auto layer = engine::makeNode<GamePlayAnim>(loader.require<GameData>(ModuleName::GameData),
                                                loader.require<GameManager>(ModuleName::GameManager),
                                                shared ? shared : std::make_shared<ConstDef::Data>());
    layer->build();
    addEvent(E::EVENT_GAME_START, *layer, &GamePlayAnim::onGameStart);
    addEvent(E::EVENT_PLAY_ANI, *layer, &GamePlayAnim::onPlayAni);
    return layer;
}

void GamePlayAnim::build()
{
    _root = engine::LayoutLoader::load(kLayout);
    if (!_root) {
        print(std::string("GamePlayAnim: layout ") + kLayout + " is missing; no labels fly in");
        return;
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*_root);
    addChild(_root);
    auto take = [this](const char* name) {
        auto node = _root->findDescendantByName(name);
        if (!node)
            print(std::string("GamePlayAnim: widget ") + name + " is missing in " + kLayout);
        else
            node->setVisible(false);
        return node;
    };
    _scoreAdd = take("label_score_add");
    _scoreSub = take("label_score_sub");
    _chaodiTime = take("label_chaoditime");
    _doubleTime = take("label_doubletime");
}

void GamePlayAnim::onEnter()
{
    engine::Layer::onEnter();
    _timesPos = _shared->GAME_TIMES_POS;
    _addSubPos = _shared->ADD_SUB_DATA_POS;
    _outCardPos = _shared->OUT_CARD_POS;
}

void GamePlayAnim::onGameStart()
{
    if (!_data)
        return;
    auto client = _data->_client;
    const bool opening = _data->_isMatch || _data->_isRandValue || (client && client->GetRandStepValue());
    _data->setStartAniPlaying(opening);
    if (opening)
        runAction(engine::Sequence::of(engine::DelayTime::create(kOpeningSeconds),
                                       engine::CallFunc::create([] { postEvent(E::E_EVENT_PLAY_DISPATCH_ANI); })));
}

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
    const engine::Vec2 labelTarget = _addSubPos.value_or(*target);
    flyIn(particle, *target, 1.2f, false, [this, gain, value, labelTarget] {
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
                                 runAction(engine::Sequence::of(
                                     engine::DelayTime::create(kRiseSeconds + kWaitSeconds + kMoveSeconds),
                                     engine::CallFunc::create(done)));
                                 return;
                             }
                             setWidgetText(label, (gain ? "." : "/") + std::to_string(value));
                             label->setScale(0);
                             label->setPosition(labelTarget.x, labelTarget.y + 20);
                             label->setVisible(true);
                             flyIn(label, labelTarget, 1.2f, false, done);
                         });
    }, true);
}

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
    if (_manager && !_manager->_isChangeBGM) {
        std::optional<std::string_view> sound;
        if (crossesPo)
            sound = _data && _data->_bankerViewId % 2 == 1 ? GameSoundMgr::Effect::BEIPO80 : GameSoundMgr::Effect::PO80;
        else if (to - from >= 40)
            sound = GameSoundMgr::Effect::HAODUOFEN;
        if (sound) {
            playEffect(*sound);
            auto& audio = engine::AudioEngine::instance();
            audio.stopBackgroundMusic();
            auto manager = _manager;
            runAction(engine::Sequence::of(engine::DelayTime::create(2), engine::CallFunc::create([manager] {
                engine::AudioEngine::instance().playBackgroundMusic(
                    GameSoundMgr{}.getSoundPath(GameSoundMgr::Music::BGM2), true);
                manager->_isChangeBGM = true;
            })));
        }
    }
    auto client = _data ? _data->_client : nullptr;
    if (!client || client->GetGameScene() != GS::GAME_SCENE_PLAY)
        return;
    if (crossesPo) {
        playPo(0);
        return;
    }
    for (int64_t mark : {120, 160, 200})
        if (from < mark && to >= mark) {
            playPo(1);
            return;
        }
}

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
    if (_delayAnim._po) {
        _delayAnim._po = false;
        playPo(0);
    } else if (_delayAnim._zaipo) {
        _delayAnim._zaipo = false;
        playPo(1);
    }
}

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
    auto client = _data ? _data->_client : nullptr;
    if (!client)
        return;
    host::GenderType gender = host::GenderType::MALE;
    if (auto table = client->GetTable())
        if (auto user = table->GetChair(client->GetCallCardChairID()))
            gender = user->GetGender();
    const int64_t previous = previousCaller.value_or(GameData::INVALID_VIEW);
    const char* file = ConstDef::TM_FILE_FANZHU_ANI;
    std::optional<std::string_view> voice;
    if (previous == _data->_callCardViewId) {
        file = ConstDef::TM_FILE_JIAGU_ANI;
        voice = GameSoundMgr::Voice::ZIBAO;
    } else if (client->GetGameScene() == GS::GAME_SCENE_CHAODI) {
        file = ConstDef::TM_FILE_CHAODI_ANI;
    } else if (previous == GameData::INVALID_VIEW) {
        file = ConstDef::TM_FILE_JIAOZHU_ANI;
        voice = GameSoundMgr::Voice::LIANGZHU;
    } else {
        const auto& calls = client->GetCallCards();
        voice = !calls.empty() && isJoker(calls.front()) ? GameSoundMgr::Voice::WUZHU : GameSoundMgr::Voice::QIANGZHU;
    }
    playTimelineNode(file, trickPos(_data->_callCardViewId), kBurstSeconds);
    if (voice)
        playVoice(*voice, gender);
}

// --- plays ---

std::optional<std::string> GamePlayAnim::playVoiceOf(uint16_t view, const std::vector<uint8_t>& cards, int64_t cardType)
{
    if (cards.empty() || !_data || !_data->_client)
        return std::nullopt;
    const bool leader = view == _data->_firstOutViewId;
    const bool winner = view == _data->_turnWinViewId;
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
    const auto& logic = _data->_client->logic();
    const uint16_t previous = _data->_oldTurnWinViewId;
    if (winner && _data->_client->GetTurnLogicColor() != GS::LOGIC_CARD_COLOR_MAIN &&
        logic.GetLogicColor(cards.front()) == GS::LOGIC_CARD_COLOR_MAIN && cardType != GS::CARD_TYPE_TRACTOR_2) {
        const bool overKill = Seats<int>::isSeat(previous) && !_data->_outCards[previous].empty() &&
                              logic.GetLogicColor(_data->_outCards[previous].front()) == GS::LOGIC_CARD_COLOR_MAIN;
        voice = std::string(overKill ? GameSoundMgr::Voice::GAIBI : GameSoundMgr::Voice::BILE);
        playKill(overKill ? 1 : 0, Seats<int>::isSeat(previous) ? previous : view);
    }
    return voice;
}

void GamePlayAnim::logicOfOutCard(uint16_t view, int64_t cardType)
{
    if (!_data || !_data->_client || !Seats<int>::isSeat(view))
        return;
    const auto& cards = _data->_outCards[view];
    if (cards.empty())
        return;
    const bool leader = view == _data->_firstOutViewId;
    const bool winner = view == _data->_turnWinViewId;
    std::optional<std::string> voice;
    if (cardType == GS::CARD_TYPE_TRACTOR_2) {
        if (!leader && !winner)
            return;
        voice = std::string(GameSoundMgr::Voice::TRACTOR);
        playTractor();
    } else if (cardType == GS::CARD_TYPE_THROW_CARD && leader) {
        voice = std::string(GameSoundMgr::Voice::THROWCARD);
        const size_t n = cards.size();
        playThrowCard(view, n <= 4 ? 1 : n <= 8 ? 2 : 3);
    } else {
        playEffect(GameSoundMgr::Effect::OUTCARD);
        voice = playVoiceOf(view, cards, cardType);
    }
    if (leader && _data->_client->GetTurnLogicColor() == GS::LOGIC_CARD_COLOR_MAIN && !isJoker(cards.front()))
        voice = std::string(GameSoundMgr::Voice::DIAOZHU);
    if (voice)
        playVoice(*voice, genderOfView(view));
}

void GamePlayAnim::playAniWithKingCard(const BusPayload::AniKingCard& king)
{
    const uint16_t view = king.view;
    if (_data && _data->_client && Seats<int>::isSeat(view))
        if (auto voice = playVoiceOf(view, king.cards, king.cardType))
            playVoice(*voice, genderOfView(view));

    auto flame = engine::LayoutLoader::load(ConstDef::TM_FILE_ANI_OUTKINGCARD);
    if (!flame) {
        print(std::string("GamePlayAnim: animation ") + ConstDef::TM_FILE_ANI_OUTKINGCARD + " is missing");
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
    if (star && _data && _data->_client) {
        const auto& logic = _data->_client->logic();
        for (int i = 0; i < _CardsMini->getCardCount(); ++i) {
            auto sprite = _CardsMini->getCardSprite(i);
            const uint8_t card = sprite->getCard();
            if (!isJoker(card) && !(Card::color(card) == logic.GetMainColor() && Card::value(card) == logic.GetMainValue()))
                continue;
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

void GamePlayAnim::playTractor()
{
    startImmediate();
    playTimelineNode(ConstDef::TM_FILE_TRACTOR_UI, centre(), kFlourishSeconds, [this] { endImmediate(); });
    playTimelineNode(ConstDef::TM_FILE_TRACTOR_TXT, centre(), kBurstSeconds);
    runAction(engine::Sequence::of(engine::DelayTime::create(0.3), engine::CallFunc::create([this] {
                                       playEffect(GameSoundMgr::Effect::TRACTOR);
                                   })));
}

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
        endImmediate();
        return;
    }
    armature->setPosition(trickPos(view));
    addChild(armature);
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

void GamePlayAnim::playCardFire(engine::Vec2 position, float width, float cardWidth)
{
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
    print("GamePlayAnim: match result " + std::string(result.promoted ? "promoted" : "out") + " at " +
          std::to_string(result.rank) + "/" + std::to_string(result.winnerCount));
}

void GamePlayAnim::playMatchRank(const BusPayload::AniMatchRank& rank)
{
    print("GamePlayAnim: match rank " + std::to_string(rank.rank) + " with " + std::to_string(rank.rewards.size()) +
          " rewards");
}

// --- helpers ---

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
    node->runAction(engine::Sequence::of(engine::DelayTime::create(seconds), engine::CallFunc::create([done] {
                                             if (done)
                                                 done();
                                         }),
                                         engine::RemoveSelf::create()));
    return node;
}

engine::Vec2 GamePlayAnim::trickPos(uint16_t view) const
{
    if (!_outCardPos || !Seats<int>::isSeat(view))
        return centre();
    return (*_outCardPos)[view - 1];
}

engine::Vec2 GamePlayAnim::centre() const
{
    const auto size = engine::Director::instance().getVisibleSize();
    return {size.width / 2, size.height / 2};
}

host::GenderType GamePlayAnim::genderOfView(uint16_t view) const
{
    if (_data && Seats<int>::isSeat(view))
        if (const auto& user = _data->_userData[view].gameUser)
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
