/*
 * Builds the seat panels' widgets, subscribes them to the event bus and repaints what they show of
 * the running deal. onCreate loads the layout, fills _seats from it, publishes two positions and
 * then binds taps and listeners; the later steps use the pointers the earlier ones find. Handlers
 * mostly call a refresh that reads GameData again, so a repeated event just repaints. Views run
 * from 1 to 4 while _seats counts from 0, and view 1 is the player's own seat, with a multiplier
 * the other three lack.
 */
#include "cardgame/views/PlayersLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/conf/ConstDefData.h"
#include "cardgame/models/CardView.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameCache.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "host/GameRoom.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <algorithm>
#include <cstdlib>

namespace TrelMoor {

namespace E = GameEvents;

namespace {

// 10 to the power of fractionDigits has to equal value, because unitText pads the remainder to
// that width; too small a number would make its pad count wrap around below zero.
struct Unit {
    int64_t value;
    const char* character;
    const char* picture;
    int fractionDigits;
};
// Largest unit first, as amountText takes the first one that fits. Swapped, 250000000 would be
// counted in 万 as 25000 and not as 2.5 亿.
constexpr std::array<Unit, 2> kUnits = {{
    {100000000, "亿", ConstDef::TM_IMG_YI, 8},
    {10000, "万", ConstDef::TM_IMG_WAN, 4},
}};
// The minus sign and the point count towards this length, so -123456 becomes -12.3456 and is shown
// as -12.3.
constexpr size_t kAmountCharacters = 5;

// The exact decimal text of amount / unit, cut to its first characters, with the zeros after the
// point and a bare point dropped.
std::string unitText(int64_t amount, const Unit& unit)
{
    // Negating in unsigned arithmetic also gives the right magnitude for the smallest int64_t,
    // whose signed negation would overflow.
    const uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    std::string fraction = std::to_string(magnitude % static_cast<uint64_t>(unit.value));
    // As a number the remainder has lost its leading zeros. For 10500 in 万 it is 500, padded to
    // 0500 to give 1.0500; unpadded it would read 1.500.
    fraction.insert(0, static_cast<size_t>(unit.fractionDigits) - fraction.size(), '0');
    std::string text = (amount < 0 ? "-" : "") + std::to_string(magnitude / static_cast<uint64_t>(unit.value)) + "." + fraction;
    text.resize(std::min(text.size(), kAmountCharacters));
    // Zeros are trimmed only behind a point. The cut may have removed it, as for 10000 亿, where
    // the text is just 10000 and trimming would leave 1.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

// Whole multipliers print without a point; others take to_string's six decimals and lose the
// trailing zeros, so 4.5 goes from 4.500000 back to 4.5.
std::string timesText(double times)
{
    if (times == static_cast<double>(static_cast<int64_t>(times)))
        return std::to_string(static_cast<int64_t>(times));
    std::string text = std::to_string(times);
    while (text.back() == '0')
        text.pop_back();
    return text;
}

void show(const engine::NodePtr& node, bool on)
{
    if (node)
        node->setVisible(on);
}

} // namespace

// 9999 keeps its plain text and empty unit fields; 10000 already becomes 1 with 万.
PlayersLayer::Amount PlayersLayer::amountText(int64_t amount, bool ownSeat)
{
    Amount result{std::to_string(amount), "", ""};
    const uint64_t magnitude = amount < 0 ? 0 - static_cast<uint64_t>(amount) : static_cast<uint64_t>(amount);
    for (const Unit& unit : kUnits) {
        if (static_cast<uint64_t>(unit.value) > magnitude)
            continue;
        result = {unitText(amount, unit), unit.character, unit.picture};
        break;
    }
    if (ownSeat && amount < 0)
        result.text = "/" + result.text;
    return result;
}

// View 3 has no part in the product. With views 1 and 4 flagged at 2 and 3 and view 2 unflagged,
// the result is 2 x (1 + 3) / 2 = 4.
double PlayersLayer::doublingFactor(const std::array<int64_t, 4>& flags, const std::array<int64_t, 4>& times)
{
    auto of = [&](size_t view) { return flags[view - 1] == 0 ? 1.0 : static_cast<double>(times[view - 1]); };
    const double factor = of(1) * (of(2) + of(4)) / 2;
    // onFrameInit multiplies the deal's times by this, so 1 leaves them unchanged where a flagged
    // multiplier of 0 would wipe them out.
    return factor == 0 ? 1 : factor;
}

std::shared_ptr<PlayersLayer> PlayersLayer::create(Loader& loader) { return make<PlayersLayer>(loader); }

PlayersLayer::PlayersLayer(Key, Loader& loader)
    : WindowBase("PlayersLayer")
    , _loader(loader)
    , _data(loader.require<GameData>(ModuleName::GameData))
    , _cache(loader.require<GameCache>(ModuleName::GameCache))
    , _shared(loader.require<ConstDef::Data>(ModuleName::ConstDefData))
    , _table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
{
}

void PlayersLayer::onCreate()
{
    // A table layer: touches and the back key go on to the widgets and layers below.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    findWidgets();
    // One card view serves all seats: it is a child of the layer, and updateCallCards moves it to
    // the seat that called.
    _callCards = CardView::createWithFile(ConstDef::TM_FILE_CARD_SMALL);
    _callCards->setName("call_cards");
    addChild(_callCards);
    publishPositions();
    bindTaps();
    bindSeatEvents();
    bindDealEvents();
}

void PlayersLayer::onEnter()
{
    WindowBase::onEnter();
    adjustUILayout();
}

void PlayersLayer::findWidgets()
{
    for (uint16_t view = 1; view <= 4; ++view) {
        Seat& s = _seats[view - 1];
        s.panel = find("Panel_" + std::to_string(view));
        if (!s.panel)
            continue;
        s.headBg = find(s.panel, "img_headbg");
        s.head = find<engine::ImageView>(s.panel, "img_head");
        s.avatar = find(s.panel, "img_head/head_avatar");
        s.banker = find(s.panel, "img_banker");
        s.off = find(s.panel, "img_off");
        s.delegate = find(s.panel, "img_delegate");
        s.ready = find(s.panel, "img_ready");
        s.fang = find(s.panel, "img_fang");
        s.name = find(s.panel, "text_name");
        s.score = find(s.panel, "text_score");
        s.scoreIcon = find<engine::ImageView>(s.panel, "img_score");
        s.chat = find<engine::ImageView>(s.panel, "img_chat");
        s.chatText = find(s.panel, "img_chat/text_chat");
        s.baozi = find(s.panel, "img_baozi");
        s.baoziHolder = find(s.panel, "img_baozi/baozi_chat");
        // Only the own seat has a unit picture and only the others have void-suit icons, so gapBg
        // and gapIcons stay null for view 1.
        if (view == 1) {
            s.suffix = find(s.panel, "text_score/suffix_img");
        } else {
            s.gapBg = find(s.panel, "img_gap_iconBg");
            for (size_t k = 0; k < s.gapIcons.size(); ++k)
                s.gapIcons[k] = find(s.panel, "img_gap_iconBg/cardType_" + std::to_string(k + 1));
        }
        // Hidden until data arrives; showUser turns the panel on as its last step. The chat image
        // is converted to NodePtr because a braced list needs a single element type.
        for (const auto& node : {s.panel, s.off, s.delegate, s.fang, engine::NodePtr(s.chat), s.baozi, s.gapBg})
            show(node, false);
    }
    if (const engine::NodePtr& own = _seats[0].panel) {
        _times = find(own, "times_text");
        _timesBtn = find<engine::Widget>(own, "btn_times");
        _timesBg = find<engine::Widget>(own, "times_bg_img");
        _goldBg = find(own, "img_bg_gold");
        _nameBg = find(own, "img_name_bg");
    }
    // The sit buttons hang under their own panel, since updatePlayer hides the panel of an empty
    // seat. Two switches apply: updatePlayer sets each button, updateSitPanel the panel around
    // them.
    _sitPanel = find("Panel_sit");
    for (uint16_t view = 1; view <= 4; ++view) {
        Seat& s = _seats[view - 1];
        s.sit = _sitPanel ? find<engine::Widget>(_sitPanel, "img_sit" + std::to_string(view)) : nullptr;
        show(s.sit, false);
    }
}

// The layer stands at the scene's origin, so a widget's place in it is its place on the screen.
void PlayersLayer::publishPositions()
{
    if (!_shared)
        return;
    if (_timesBg)
        _shared->setBtmMenuRight(_timesBg->getWorldPosition(), _timesBg->getAnchorPoint(), _timesBg->getContentSize());
    if (_times)
        _shared->GAME_TIMES_POS = _times->getWorldPosition();
}

void PlayersLayer::bindTaps()
{
    for (uint16_t view = 1; view <= 4; ++view) {
        Seat& s = _seats[view - 1];
        if (s.head)
            s.head->addClickEventListener([this, view](engine::Widget&) { onHeadClicked(view); });
        if (s.sit)
            s.sit->addClickEventListener([this, view](engine::Widget&) { onClickEventSit(view); });
    }
    if (_timesBg)
        _timesBg->addClickEventListener([](engine::Widget&) { postEvent(E::E_EVENT_SHOW_INTRO); });
    if (_timesBtn)
        _timesBtn->addClickEventListener([](engine::Widget&) { postEvent(E::E_EVENT_SHOW_DOUBLEINFO); });
}

void PlayersLayer::bindSeatEvents()
{
    listen(E::EVENT_DATA_INIT_COMPLETE, [this] {
        updateCurrencyIcons();
        updatePlayer(1);
        if (_data)
            setTimes(_data->gameTimes());
    });
    listen(E::EVENT_SCENE_HEAD, [this] { updateSitPanel(); });
    listen(E::EVENT_FRAME_INIT_COMPLETE, [this] { onFrameInit(); });
    listen(E::EVENT_USER_COME, [this](const BusPayload::View& p) { updatePlayer(p.view); });
    // When view 1 leaves, the own panel stays as it is and the three other seats are refreshed;
    // otherwise only the seat that was left is.
    listen(E::EVENT_USER_LEFT, [this](const BusPayload::View& p) {
        if (p.view == 1)
            updatePlayers(2, 4);
        else
            updatePlayer(p.view);
    });
    listen(E::EVENT_USER_READY, [this](const BusPayload::View& p) { setReady(p.view, true); });
    listen(E::EVENT_USER_OFFLINE, [this](const BusPayload::View& p) { setOffline(p.view, true); });
    listen(E::EVENT_USER_RECONNECTED, [this](const BusPayload::View& p) { setOffline(p.view, false); });
    listen(E::EVENT_USER_FACE, [this] { updatePlayers(2, 4); });
    listen(E::EVENT_TRUSTEE, [this](const BusPayload::ViewFlag& p) { setDelegate(p.view, p.on); });
    // A seat has one number for money or score. Both update events are heard, and coinRoom lets
    // through the one that fits the room, so the other cannot overwrite it.
    listen(E::E_EVENT_UPDATE_WEALTH, [this](const BusPayload::ViewValue& p) {
        if (coinRoom())
            updateUserCurrency(p.view, p.value);
    });
    listen(E::E_EVENT_UPDATE_SCORE, [this](const BusPayload::ViewValue& p) {
        if (!coinRoom())
            updateUserCurrency(p.view, p.value);
    });
    listen(E::EVENT_ALL_USE_TOOL, [this] {
        for (uint16_t view = 2; view <= 4; ++view)
            updateUserFrame(view, _data ? _data->userData()[view].frame : 0);
    });
    listen(E::E_GAME_USER_CHAT, [this](const BusPayload::Chat& p) { onUserChatMsg(p); });
    listen(E::E_EVENT_USER_BAOZI, [this](const BusPayload::ViewValue& p) { onUserBaoziMsg(p); });
    listen(E::E_EVENT_MATCHTBL_AGAIN, [this](const std::optional<int64_t>&) {
        // Comes before the hiding below, because showUser sets the ready mark again from the
        // user's own state.
        updatePlayers(1, 4);
        if (const engine::NodePtr& ready = _seats[0].ready)
            ready->setVisible(false);
    });
    listen(E::E_SEAT_EXCHANGE_ANS, [this](const BusPayload::SeatExchangeAnswer& p) { onSeatExchange(p); });
    listen(E::EVENT_READY_TIMEOUT, [this] { updatePlayer(1); });
    listen(E::EVENT_GOHIGN_LEVEL, [this](const BusPayload::Text&) { updatePlayer(1); });
    listen(E::EVENT_GUIDE_BUYTOOLS, [this] { onEventShowGuideBuyTools(); });
    listen(E::EVENT_REMOVE_GUIDE_BUYTOOLS, [this] { removeGuideBuyTools(); });
}

void PlayersLayer::bindDealEvents()
{
    listen(E::EVENT_GAME_START, [this] {
        for (uint16_t view = 1; view <= 4; ++view)
            setReady(view, false);
        updateBankers();
        if (_data)
            setTimes(_data->gameTimes());
        // Seats without a user get a placeholder face, name and amount for the deal. The next
        // updatePlayer that goes through for such a seat hides it again.
        onFixNoUser();
    });
    listen(E::E_EVENT_CALL_CARD, [this](const BusPayload::View&) {
        updateBankers();
        updateCallCards();
    });
    listen(E::E_EVENT_SYSTEM_CALL_CARD, [this](const BusPayload::SystemCall&) {
        updateBankers();
        updateCallCards();
    });
    listen(E::E_EVENT_CHAODI, [this](const BusPayload::ChaoDi&) { updateCallCards(); });
    listen(E::E_EVENT_HIDE_CARDS, [this] { updateBankers(); });
    listen(E::E_EVENT_CHANGEBANKCALLCARD, [this](const BusPayload::BankerChange&) { updateBankers(); });
    listen(E::EVENT_UPDATE_BANKER, [this] { updateBankers(); });
    listen(E::EVENT_GAP_STATE, [this] { updateUserGap(); });
    // The total is a double and may carry a fraction, so it goes through timesText and not the
    // integer overload.
    listen(E::E_EVENT_DOUBLE_TIMES_CHANGE, [this](const BusPayload::TotalTimes& p) { setTimes(timesText(p.total)); });
    listen(E::E_EVENT_CHAODI_TIMES_CHANGE, [this] {
        if (_data)
            setTimes(_data->gameTimes());
    });
    listen(E::EVENT_GAME_END, [this](const GameResult&) { clearCallCards(); });
    listen(E::E_EVENT_CLEAN_RESULT, [this] { clearCallCards(); });
    listen(E::EVENT_RESULT_CLOSE, [this] { onResultClose(); });
    listen(E::E_EVENT_MATCH_STANDUP, [this] { onMatchStandUp(); });
}

// --- the deal ---

void PlayersLayer::setTimes(const std::string& text)
{
    setWidgetText(_times, text);
}

void PlayersLayer::onFrameInit()
{
    updatePlayers(1, 4);
    if (_data) {
        // The call announces the doubling result; the breakdown answers with its total inside
        // it, and the frame's own value set after it is the one that stays.
        _data->getDoubleTimesResult();
        std::array<int64_t, 4> flags{}, times{};
        for (uint16_t view = 1; view <= 4; ++view) {
            flags[view - 1] = _data->doubleTimesFlag()[view];
            times[view - 1] = _data->doubleTimesGameTimes()[view];
        }
        // The product is formed in double to keep halves. With times 3 and only view 2 flagged at
        // 2, the factor is 1 x (2 + 1) / 2 = 1.5 and the text is 4.5.
        setTimes(timesText(static_cast<double>(_data->gameTimes()) * doublingFactor(flags, times)));
    }
    updateCallCards();
}

// Refreshing views 2 to 4 hides the placeholders that onFixNoUser put on seats without a user.
void PlayersLayer::onResultClose()
{
    clearCallCards();
    updatePlayers(2, 4);
    if (_data)
        setTimes(_data->gameTimes());
}

void PlayersLayer::onMatchStandUp()
{
    auto room = _data && _data->roomSession() ? _data->roomSession()->GetGameRoom() : nullptr;
    if (!room || room->GetScoreType() != host::ScoreType::AUDITION)
        return;
    clearCallCards();
    updatePlayers(2, 4);
    setTimes("1");
}

// The seats are redrawn whether or not the exchange was agreed; the tip needs agreement and a
// resChairId equal to this player's chair.
void PlayersLayer::onSeatExchange(const BusPayload::SeatExchangeAnswer& answer)
{
    updatePlayers(1, 4);
    if (answer.agree && _data && answer.resChairId == _data->myChair())
        postEvent(E::EVENT_SHOW_TIP, {text("FRIENDROOM_SWAPSIT")});
}

void PlayersLayer::updateCallCards()
{
    if (!_callCards || !_data)
        return;
    // A view outside 1 to 4 makes seat return null, which is treated as nobody having called: the
    // old cards are cleared.
    const uint16_t view = _data->callCardViewId();
    Seat* caller = seat(view);
    if (!caller || !caller->head) {
        clearCallCards();
        return;
    }
    // Set before measuring, since the offset below depends on the card count.
    _callCards->setCards(_data->callCards());
    const engine::Size face = caller->head->getContentSize();
    const engine::Size card = _callCards->getCardSize();
    const engine::Vec2 at = convertToNodeSpace(caller->head->getWorldPosition());
    const float twoCards = _callCards->getCardCount() == 2 ? 12.f : 0.f;
    // For centre-anchored nodes this lines up the left edges: with a face 100 wide and a card 40
    // wide the card's centre moves left by 30, so both begin 50 left of the face's centre. Two
    // cards move 12 to the right.
    _callCards->setPosition(at.x - (face.width - card.width) / 2 + twoCards, at.y - (face.height - card.height) / 2);
}

void PlayersLayer::clearCallCards()
{
    if (_callCards)
        _callCards->clearCards();
}

void PlayersLayer::updateUserGap()
{
    for (uint16_t view = 2; view <= 4; ++view) {
        Seat& s = _seats[view - 1];
        const auto flags = _data ? _data->signGapDate()[view] : std::array<bool, 5>{};
        int shown = 0;
        for (size_t k = 0; k < s.gapIcons.size(); ++k) {
            const engine::NodePtr& icon = s.gapIcons[k];
            if (!icon)
                continue;
            icon->setVisible(flags[k]);
            // shown counts only visible icons, so they stack without holes: with the first and
            // third flags set, those icons sit at 46 and 46 + 28 = 74.
            if (flags[k])
                icon->setPositionY(46.f + 28.f * static_cast<float>(shown++));
        }
        show(s.gapBg, std::any_of(flags.begin(), flags.end(), [](bool on) { return on; }));
    }
}

// --- helpers ---

bool PlayersLayer::hasUser(uint16_t view) const
{
    // The order of the tests matters: data must exist and the view must be a seat before userData
    // is indexed with it.
    return _data && Seats<int>::isSeat(view) && _data->userData()[view].gameUser != nullptr;
}

bool PlayersLayer::coinRoom() const { return _data && _data->scoreType() == host::ScoreType::WEALTH; }

std::string PlayersLayer::text(const char* key) const
{
    return _table && _table->ConfigMgr ? _table->ConfigMgr->getStrCfg().text(key) : std::string();
}

PlayersLayer::Seat* PlayersLayer::seat(uint16_t view)
{
    // Views arrive in event payloads, so they are range-checked here before they become an index.
    return view >= 1 && view <= 4 ? &_seats[view - 1] : nullptr;
}

} // namespace TrelMoor
