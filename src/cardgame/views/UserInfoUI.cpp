/*
 * Builds and runs the card for one seat. onCreate loads the layout, fill writes the player's
 * figures and picks one of two branches, and listenToTheTable then subscribes to the bus. View 1
 * is the viewer's own seat and gets the item strip; another view gets the prop strip and the gap
 * toggles. Purchases and throws go out as requests through GameData's sender or the room session,
 * and their answers arrive later as events that redraw the rows. What links a tap to its answer is
 * kept in PropState and GameData, not in the card.
 */
#include "cardgame/views/UserInfoUI.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/config/PropConfig.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/prop/PropState.h"

#include "engine/base/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/Myself.h"
#include "host/ObjectMgr.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/RoomSession.h"
#include "host/RoomUser.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace TrelMoor {

namespace E = GameEvents;

namespace {

// fill pairs these with its values array by index, so both need the same order and length; a label
// without a value would read past the end of that array.
constexpr const char* kLabels[] = {"label_name", "label_gold", "label_score", "label_winCnt",
                                   "label_winRate", "label_fleeRate", "label_ticket", "label_charm"};
constexpr uint32_t kScoreReset = 7;
// The same number is written out in the widget path bg_img/item_2012, so the two have to change
// together.
constexpr uint32_t kDoubleCard = 2012;
constexpr uint32_t kCounter = 2003;
constexpr const char* kAddFriend = "SendAddFriend";

int64_t wholeSecondsNow() { return static_cast<int64_t>(std::floor(engine::Director::instance().getWallClock().now())); }

std::string gapImage(size_t i, bool set)
{
    // File numbers start at 1 while i starts at 0: i = 0 gives big_icon_1.png when set and
    // big_icon_1_1.png when not.
    return "TrelMoor/images/player/big_icon_" + std::to_string(i + 1) + (set ? "" : "_1") + ".png";
}

std::string itemImage(const UsableItem& item)
{
    // The help card has a fixed picture; the others take theirs from the id, so id 7 loads
    // item_7_1.png.
    if (item.helpCard)
        return "TrelMoor/images/item/jipaiqi_1.png";
    return "TrelMoor/images/item/item_" + std::to_string(item.id) + "_1.png";
}

void show(const engine::NodePtr& node, bool on)
{
    // A widget the layout lacks comes in as null and is skipped, so callers can pass a lookup
    // result straight in.
    if (node)
        node->setVisible(on);
}

// A decimal host time; none when the host gave something else.
std::optional<int64_t> decimal(const std::string& text)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "120" gives 120, but "120s" stops before the end and an
    // empty text is an error, so both give none.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

// A required module may come back null; the methods test m_data, m_state and m_table before using
// them, so the card still opens with less on it.
UserInfoUI::UserInfoUI(Key, Loader& loader, uint16_t view)
    : WindowBase("UserInfoUI"), m_loader(loader), m_view(view),
      m_data(loader.require<GameData>(ModuleName::GameData)),
      m_state(loader.require<PropState>(PropState::kModuleName)),
      m_table(loader.require<TrelMoorTable>(ModuleName::TrelMoor))
{
}

std::shared_ptr<UserInfoUI> UserInfoUI::create(Loader& loader, const BusPayload::View* view)
{
    uint16_t shown = view ? view->view : 1;
    // m_view later indexes the per-view arrays of GameData, so a number that is no seat is
    // replaced here, before the card exists.
    if (!Seats<int>::isSeat(shown)) {
        print("UserInfoUI: no seat view " + std::to_string(shown) + "; the card shows the player's own");
        shown = 1;
    }
    return make<UserInfoUI>(loader, shown);
}

std::string UserInfoUI::rateText(double percent)
{
    // NaN and infinities become 0 here; fill relies on this by passing NAN when a chair has no
    // delegate rate.
    if (!std::isfinite(percent))
        percent = 0;
    char text[48];
    std::snprintf(text, sizeof text, "%.2f%%", percent);
    return text;
}

engine::Vec2 UserInfoUI::placeFor(uint16_t view, engine::Size screen)
{
    // The side seats are offset from the screen's width, the others from its height. On 1920 x
    // 1080, view 2 gives (1450, 540), view 3 (960, 830), view 4 (530, 540), and the default, which
    // serves view 1, (960, 250).
    switch (view) {
    case 2: return {screen.width - 470, screen.height / 2};
    case 3: return {screen.width / 2, screen.height - 250};
    case 4: return {530, screen.height / 2};
    default: return {screen.width / 2, 250};
    }
}

// --- helpers ---

BusPayload::UserPtr UserInfoUI::shownUser() const { return m_data ? m_data->userData()[m_view].gameUser : nullptr; }

// The local player, whichever card is open; shownUser is the player on the card's view. A null
// result means no data module or no such player, and callers check for it.
BusPayload::UserPtr UserInfoUI::viewer() const { return m_data ? m_data->tableMyself() : nullptr; }

std::string UserInfoUI::text(std::string_view key, std::optional<int> index) const
{
    // Without the table or its config manager the text is empty rather than an error.
    if (!m_table || !m_table->ConfigMgr)
        return {};
    const StringConfig& strings = m_table->ConfigMgr->getStrCfg();
    return index ? strings.text(key, *index) : strings.text(key);
}

PropConfig* UserInfoUI::props() const
{
    // The pointer is into the config manager's own prop table, not a copy, so holdCount and
    // usetime written through it outlast this card.
    return m_table && m_table->ConfigMgr ? &m_table->ConfigMgr->getPropCfg() : nullptr;
}

void UserInfoUI::tip(const std::string& words) const { postEvent(E::EVENT_SHOW_TIP, {words}); }

void UserInfoUI::close() { removeFromParent(); }

// --- building ---

void UserInfoUI::onCreate()
{
    // Its widgets take the touches; the table's back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    // The layout must be loaded before the lookups below, and fill and the listeners use the
    // members those lookups set.
    loadLayout(kLayout);
    if (auto area = find<engine::Widget>("touch_layout"))
        area->addClickEventListener([this](engine::Widget&) { close(); });
    m_bg = find("bg_img");
    if (m_bg)
        m_bg->setPosition(placeFor(m_view, engine::Director::instance().getVisibleSize()));
    m_score = find("bg_img/label_score");
    m_wealth = find("bg_img/label_gold");
    m_charm = find("bg_img/label_charm");
    m_doubleMark = find("bg_img/item_2012");
    m_propList = find<engine::ListView>("bg_img/prop_list");
    m_itemList = find<engine::ListView>("bg_img/item_list");
    // Both strips start hidden; buildPropStrip or buildItemStrip shows its own once it knows there
    // is something to list.
    for (auto* list : {&m_propList, &m_itemList})
        if (*list) {
            (*list)->setScrollBarEnabled(false);
            (*list)->setVisible(false);
        }
    // Hidden until fill decides which branch applies, so a card without a player shows none of
    // these parts.
    for (const char* hidden : {"bg_img/item_2012", "bg_img/item_title", "bg_img/prop_title", "bg_img/GapBg"})
        show(find(hidden), false);
    if (auto add = find<engine::Button>("bg_img/btn_addfriend")) {
        add->setVisible(false);
        add->addClickEventListener([this](engine::Widget&) { requestFriend(); });
    }
    // Filled before subscribing, so the handlers find m_userId and the rows already set.
    fill();
    listenToTheTable();
}

void UserInfoUI::listenToTheTable()
{
    listen(E::EVENT_USER_LEFT, [this](const BusPayload::View& p) {
        // The card also closes when view 1 leaves, because the viewer is then gone from the table.
        if (p.view == m_view || p.view == 1)
            close();
    });
    listen(E::E_EVENT_INTERACTIVE_ITEM, [this](const BusPayload::InteractiveItem& p) {
        // A throw by the local player closes the card, whoever the target is; throws by others
        // leave it open.
        if (p.sender && host::hostExists() && p.sender->GetId() == host::theMyself().GetId())
            close();
    });
    listen(E::E_EVENT_INTERACTIVE_ITEM2, [this](const BusPayload::InteractiveItem2& p) { onLanded(p); });
    listen(E::E_EVENT_USER_ITEM_TOTAL_COST_RESULT, [this](const BusPayload::Item& p) { onCostAnswered(p.itemId); });
    listen(E::E_EVENT_USER_ITEM_BUY_RESULT, [this](const BusPayload::Code& p) { onInRoomBought(p.code); });
    listen(E::E_EVENT_BUY_ITEM, [this](const BusPayload::Code& p) { onBought(p.code); });
    listen(E::E_EVENT_USE_ITEM, [this](const BusPayload::UseItem& p) {
        // Acts only on the viewer's own card and only while tapItem's buy-tools state is 1, so
        // uses started elsewhere do not redraw the strip.
        if (own() && m_data && m_data->buyToolsState() == 1 && p.code == host::UseItemResult::USE_ITEM_ERR_SUCCESS)
            refreshItems();
    });
    // Holds pointers to the label members, not the labels, so each handler reads the member when
    // its event arrives. The init-capture below is needed because a structured binding cannot be
    // captured plainly in C++17.
    const std::pair<const BusEvent<BusPayload::ViewValue>*, engine::NodePtr*> updates[] = {
        {&E::E_EVENT_UPDATE_WEALTH, &m_wealth}, {&E::E_EVENT_UPDATE_CHARM, &m_charm}, {&E::E_EVENT_UPDATE_SCORE, &m_score}};
    for (auto [event, label] : updates)
        listen(*event, [this, label = label](const BusPayload::ViewValue& p) {
            if (p.view == m_view)
                setWidgetText(*label, std::to_string(p.value));
        });
}

void UserInfoUI::fill()
{
    auto user = shownUser();
    // Returning here leaves m_userId at 0, which throwProp refuses, and the friend button hidden.
    if (!user) {
        print("UserInfoUI: no player on view " + std::to_string(m_view) + "; the card stays empty");
        return;
    }
    m_userId = user->GetId();
    if (auto head = find<engine::ImageView>("bg_img/img_head"); head && host::hostExists())
        head->loadTexture(host::theAppDelegateBase().loadFace(user->GetCustomFace(), user->GetFaceId()));

    const size_t chair = user->GetChairId();
    // The rate is indexed by chair, not by view, and the chair is checked against the size first.
    // A missing rate becomes NAN, which rateText writes as "0.00%".
    const double delegated = m_data && chair < m_data->delegateRate().size() ? m_data->delegateRate()[chair] : NAN;
    // The win rate arrives in hundredths of a percent and the delegate rate as a fraction: 5235 /
    // 100.0 reads "52.35%", and 0.125 * 100 reads "12.50%".
    const std::string values[] = {user->GetNickName(),
                                  std::to_string(user->GetWealth()),
                                  std::to_string(user->GetScore()),
                                  std::to_string(user->GetWinRound()),
                                  rateText(user->GetWinRate() / 100.0),
                                  rateText(delegated * 100),
                                  std::to_string(user->GetTicket()),
                                  std::to_string(user->GetCharm())};
    for (size_t i = 0; i < std::size(kLabels); ++i)
        setWidgetText(find(std::string("bg_img/") + kLabels[i]), values[i]);
    show(find("bg_img/label_ticket"), own());
    show(find("bg_img/GapBg"), !own());

    if (own()) {
        buildItemStrip();
    } else {
        buildPropStrip();
        buildGapToggles();
    }
    // The button needs three things: a host that offers the operation, a player who is not yet a
    // friend, and a card that is not the viewer's own.
    const bool offered = host::hostHasOperation("PlazaSession", kAddFriend);
    const bool contact = m_data && m_data->getFriendById(m_userId) != nullptr;
    show(find("bg_img/btn_addfriend"), offered && !contact && !own());
}

UserInfoUI::Row UserInfoUI::rowOf(const engine::NodePtr& item) const
{
    // Searches below this one row, so the part names can repeat from row to row. A part that is
    // not found stays null, which show and setWidgetText skip.
    auto part = [&item](const char* name) { return item->findDescendantByName(name); };
    return {item, part("hold_bg"), part("num_text"), part("price_bg"), part("price_text")};
}

std::vector<UserInfoUI::Row> UserInfoUI::buildRows(const std::shared_ptr<engine::ListView>& list, size_t count)
{
    std::vector<Row> rows;
    if (!list)
        return rows;
    // The model has to be taken from the first item before the list is emptied. A list that is
    // already empty keeps the model it had.
    if (list->getItemCount() > 0)
        list->setItemModel(list->getItem(0));
    list->removeAllItems();
    if (!list->getItemModel()) {
        print("UserInfoUI: " + list->getName() + " has no row model; the strip stays empty");
        return rows;
    }
    for (size_t i = 0; i < count; ++i) {
        // The new item is appended at index i because the list was emptied first; the returned
        // rows therefore line up with the list's selection index.
        list->pushBackDefaultItem();
        rows.push_back(rowOf(list->getItem(i)));
    }
    return rows;
}

// --- the prop strip (another player's card) ---

void UserInfoUI::buildPropStrip()
{
    show(find("bg_img/prop_title"), true);
    PropConfig* config = props();
    // The title is already visible at this point; without props or a list only the strip is left
    // out.
    if (!config || config->props.empty() || !m_propList)
        return;
    m_propList->setVisible(true);
    m_propRows = buildRows(m_propList, config->props.size());
    for (size_t i = 0; i < m_propRows.size(); ++i) {
        InteractiveProp& prop = config->props[i];
        if (auto icon = std::dynamic_pointer_cast<engine::ImageView>(m_propRows[i].node->findDescendantByName("icon_img")))
            icon->loadTexture(prop.iconPath());
        setWidgetText(m_propRows[i].node->findDescendantByName("diff_atlas"), prop.explain);
        // Copies the held count into the shared prop entry, 0 when nothing is held. refreshProps
        // draws from this copy and onLanded counts it down.
        auto held = m_data ? m_data->getItemInfo(static_cast<uint32_t>(prop.id)) : nullptr;
        prop.holdCount = held ? static_cast<int>(held->count) : 0;
    }
    m_propList->addItemEventListener([this](engine::ListView& list, engine::ListView::EventType type) {
        // Only the end of a selection counts as a tap, and a negative index means no row is
        // selected; the check must precede the cast to size_t, which would turn -1 into a huge
        // row.
        if (type == engine::ListView::EventType::SelectedItemEnd && list.getCurSelectedIndex() >= 0)
            throwProp(static_cast<size_t>(list.getCurSelectedIndex()));
    });
    refreshProps();
}

void UserInfoUI::refreshProps()
{
    PropConfig* config = props();
    if (!config)
        return;
    // Bounded by both lengths, so rows that were never built, or a shorter prop table, are not
    // indexed.
    for (size_t i = 0; i < m_propRows.size() && i < config->props.size(); ++i) {
        const InteractiveProp& prop = config->props[i];
        const Row& row = m_propRows[i];
        setWidgetText(row.numText, std::to_string(prop.holdCount));
        setWidgetText(row.priceText, std::to_string(prop.price));
        // The held badge and the price badge exclude each other: a count of 2 shows the first, a
        // count of 0 the second.
        const bool held = own() || prop.holdCount > 0;
        show(row.holdBg, held);
        show(row.priceBg, !held);
    }
}

void UserInfoUI::throwProp(size_t row)
{
    PropConfig* config = props();
    if (!config || row >= config->props.size() || !m_data || m_userId == 0)
        return;
    const auto propId = static_cast<uint32_t>(config->props[row].id);
    // Asks the inventory again instead of trusting holdCount, which is only the number drawn on
    // the card.
    auto held = m_data->getItemInfo(propId);
    const bool none = !held || held->count <= 0;
    // With none held, the prop and its target are noted before the request goes out, so that the
    // cost answer can be matched in onCostAnswered. The flag sent below is true in the same case.
    // The chain then runs from the cost answer to a purchase of one, to onInRoomBought, to the
    // throw itself.
    if (none && m_state)
        m_state->addThrow(propId, m_userId);
    m_data->sender().SendUseInteractiveItem(propId, m_userId, none);
}

// The purchase belongs to the throw, not to the card open when its answers come: the card may
// have been replaced in between.
void UserInfoUI::onCostAnswered(uint32_t itemId)
{
    // Only a cost that matches a noted throw leads to a purchase; otherwise a stray answer would
    // spend the player's money.
    if (!m_state || !m_state->answerCost(itemId)) {
        print("UserInfoUI: the cost of item " + std::to_string(itemId) + " came for no throw; nothing bought");
        return;
    }
    if (m_data && m_data->roomSession())
        m_data->roomSession()->SendBuyItemPacket(itemId, 1, true);
}

void UserInfoUI::onInRoomBought(int64_t code)
{
    // Taken before the result code is read, so a refused purchase is also matched to its answer.
    auto bought = m_state ? m_state->takeBought() : std::nullopt;
    if (!bought) {
        print("UserInfoUI: a purchase answer came with no purchase waiting; ignored");
        return;
    }
    if (code != host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        return;
    refreshProps();
    bool seated = false;
    // Searches every seat rather than m_userId, because the target is the one noted with the throw
    // and this card may show someone else by now.
    if (m_data)
        for (const auto& seat : m_data->userData())
            seated = seated || (seat.gameUser && seat.gameUser->GetId() == bought->targetUserId);
    if (!seated) {
        print("UserInfoUI: the player a bought prop was thrown at has left; it is kept");
        return;
    }
    m_data->sender().SendUseInteractiveItem(bought->propId, bought->targetUserId);
}

void UserInfoUI::onLanded(const BusPayload::InteractiveItem2& landing)
{
    if (landing.targetView != m_view)
        return;
    // The charm is read again from the player, since a prop that lands can change it.
    if (auto user = shownUser())
        setWidgetText(m_charm, std::to_string(user->GetCharm()));
    // Only a throw from view 1 uses up the viewer's stock. The count stops at 0, so a prop bought
    // for this throw, with none held, does not make it negative.
    if (PropConfig* config = props(); config && landing.senderView == 1)
        if (InteractiveProp* prop = config->findProp(static_cast<int>(landing.itemId)); prop && prop->holdCount > 0)
            --prop->holdCount;
    refreshProps();
}

// --- the own-item strip (the viewer's card) ---

void UserInfoUI::buildItemStrip()
{
    show(find("bg_img/item_title"), true);
    PropConfig* config = props();
    if (!config || config->items.empty() || !m_itemList)
        return;
    // In match scoring the title shows but the strip stays hidden and has no rows.
    if (m_data && m_data->scoreType() == host::ScoreType::MATCH)
        return;
    m_itemList->setVisible(true);
    m_itemEntries.clear();
    // Leaving out the help card makes row and table index differ. With three items and the help
    // card at index 1 barred, the entries are {0, 2}, so row 1 means items[2]; go through
    // m_itemEntries to get from a row to its item.
    for (size_t i = 0; i < config->items.size(); ++i)
        if (!config->items[i].helpCard || (m_data && m_data->canUseJiPaiQi()))
            m_itemEntries.push_back(i);
    m_itemRows = buildRows(m_itemList, m_itemEntries.size());
    for (size_t r = 0; r < m_itemRows.size(); ++r)
        if (auto image = std::dynamic_pointer_cast<engine::ImageView>(m_itemRows[r].node->findDescendantByName("item_img")))
            image->loadTexture(itemImage(config->items[m_itemEntries[r]]));
    m_itemList->addItemEventListener([this](engine::ListView& list, engine::ListView::EventType type) {
        if (type == engine::ListView::EventType::SelectedItemEnd && list.getCurSelectedIndex() >= 0)
            tapItem(static_cast<size_t>(list.getCurSelectedIndex()));
    });
    refreshItems();
}

void UserInfoUI::refreshItems()
{
    PropConfig* config = props();
    if (!config || !m_data)
        return;
    const int64_t now = wholeSecondsNow();
    for (size_t r = 0; r < m_itemRows.size() && r < m_itemEntries.size(); ++r) {
        const UsableItem& item = config->items[m_itemEntries[r]];
        const Row& row = m_itemRows[r];
        // The stock is looked up by expid but the price by id; the two ids are not
        // interchangeable.
        auto owned = m_data->getItemInfo(static_cast<uint32_t>(item.expid));
        auto prototype = host::hostExists() ? host::theObjectMgr().FindItemPrototype(static_cast<uint32_t>(item.id)) : nullptr;
        const int64_t count = owned ? owned->count : 0;
        setWidgetText(row.numText, std::to_string(count));
        setWidgetText(row.priceText, std::to_string(prototype ? prototype->price : 0));
        bool held = count > 0;
        if (item.id == static_cast<int>(kDoubleCard) && owned && host::hostExists()) {
            const std::string expiry = host::thePlazaController().formatTimeToString(owned->timeExpired);
            const auto until = decimal(expiry);
            if (!until)
                print("UserInfoUI: the double-score card's expiry \"" + expiry + "\" is no time; shown as expired");
            // An expiry of 0 counts as active without a time check. Otherwise the card is active
            // strictly before the expiry: with 1000 it is active at 999 and not at 1000.
            const bool active = until && (*until == 0 || now < *until);
            show(m_doubleMark, active);
            if (until)
                setWidgetText(row.numText, utility::formatTimeString(*until - now));
            // For this card time decides, not the count: an expired one shows the price badge even
            // if the count is above 0.
            held = active;
        }
        show(row.holdBg, held);
        show(row.priceBg, !held);
    }
}

void UserInfoUI::tapItem(size_t row)
{
    PropConfig* config = props();
    if (!config || !m_data || row >= m_itemEntries.size())
        return;
    const int64_t now = wholeSecondsNow();
    if (m_state) {
        // Whole seconds: a second tap within half a second of the last is one in the same second.
        if (now - m_state->lastItemTap <= 0)
            return;
        m_state->lastItemTap = now;
    }
    if (auto me = viewer())
        setWidgetText(m_score, std::to_string(me->GetScore()));
    refreshItems();
    UsableItem& item = config->items[m_itemEntries[row]];
    // Must be set before anything is sent: onBought and the use-answer listener ignore answers
    // unless this state is 1.
    m_data->setBuyToolsState(1);
    // With no inventory entry at all it goes straight to buying; an entry with a count of 0 is
    // left to useItem.
    if (!m_data->getItemInfo(static_cast<uint32_t>(item.expid))) {
        buyItem(item);
        return;
    }
    useItem(item, now);
}

void UserInfoUI::useItem(UsableItem& item, int64_t now)
{
    auto owned = m_data->getItemInfo(static_cast<uint32_t>(item.expid));
    auto me = viewer();
    if (item.id == static_cast<int>(kScoreReset)) {
        // The order of tests matters: an item that is not held is bought whatever the score, and
        // only a held one is checked for cool-down and a negative score. A usetime of 0 means no
        // use yet; with a cdtime of 5 and a use at 100, a tap at 104 gives the tip and one at 105
        // sends the use.
        if (!owned || owned->count <= 0)
            buyItem(item);
        else if ((item.usetime != 0 && now - item.usetime < item.cdtime) || !me || me->GetScore() >= 0)
            tip(text("USE_ITEM_TIPS", 1));
        else {
            item.usetime = now;
            if (m_data->roomSession())
                m_data->roomSession()->SendUseItem(kScoreReset);
        }
    } else if (item.id == static_cast<int>(kCounter)) {
        // The counter is used only when one is held, none is in use and the viewer is in play;
        // otherwise the tap buys one.
        if (m_data->isUsedJiPaiQi() || !owned || owned->count <= 0 || !me || !me->InPlay())
            buyItem(item);
        else
            useCounter();
    } else {
        buyItem(item); // the double-score card: every tap buys one more
    }
}

void UserInfoUI::buyItem(const UsableItem& item)
{
    m_data->sender().SendBuyItem(static_cast<uint32_t>(item.id), 1);
    // The purchase answer carries only a result code, so onBought reads this id to learn what was
    // bought.
    m_data->setBuyToolId(static_cast<uint32_t>(item.id));
}

void UserInfoUI::useCounter()
{
    postEvent(E::EVENT_USER_CARD_HELPER);
    m_data->setHelpCardState(true);
}

void UserInfoUI::onBought(int64_t code)
{
    // This event also answers purchases made elsewhere; the state set in tapItem marks those that
    // belong to the strip.
    if (!own() || !m_data || m_data->buyToolsState() != 1)
        return;
    if (code != host::BuyItemResult::BUY_ITEM_ERR_SUCCESS)
        return;
    const uint32_t id = m_data->getBuyToolId();
    auto me = viewer();
    if (id == kCounter) {
        // Bought outside play, or while one is already in use, the counter stays in stock for a
        // later tap.
        if (!m_data->isUsedJiPaiQi() && me && me->InPlay())
            useCounter();
    } else if (id == kScoreReset) {
        // A bought reset is used at once, through the room session, while the double card below
        // goes through the data module's sender.
        if (m_data->roomSession())
            m_data->roomSession()->SendUseItem(kScoreReset);
    } else if (id == kDoubleCard) {
        m_data->sender().SendUseItem(kDoubleCard);
    }
    refreshItems();
}

// --- void-suit notes (another player's card) ---

void UserInfoUI::buildGapToggles()
{
    for (size_t i = 0; i < m_gapButtons.size(); ++i) {
        m_gapButtons[i] = find<engine::Button>("bg_img/GapBg/Btn_card_" + std::to_string(i + 1));
        // A button missing from the layout leaves its slot null; the others keep their index,
        // which is also the index of the sign.
        if (!m_gapButtons[i])
            continue;
        m_gapButtons[i]->addClickEventListener([this, i](engine::Widget&) { toggleGap(i); });
        drawGapToggle(i);
    }
}

void UserInfoUI::drawGapToggle(size_t i)
{
    if (!m_gapButtons[i] || !m_data)
        return;
    // The sign lives in GameData, by view and index, so a newly opened card draws what was marked
    // before.
    const std::string image = gapImage(i, m_data->signGapDate()[m_view][i]);
    m_gapButtons[i]->loadTextures(image, image, image);
}

void UserInfoUI::toggleGap(size_t i)
{
    if (!m_data)
        return;
    m_data->toggleGapSign(m_view, i);
    // Toggled first and drawn second, because the drawing reads the stored sign back; the event
    // then tells listeners of the new state.
    drawGapToggle(i);
    postEvent(E::EVENT_GAP_STATE);
}

// --- the friend request ---

// The cool-down counts from the last accepted press, whether or not a request went out.
void UserInfoUI::requestFriend()
{
    const int64_t now = wholeSecondsNow();
    // With a press accepted at 1000, one at 1299 gets only the tip and one at 1300 passes. Without
    // m_state there is no gate.
    if (m_state && now - m_state->lastFriendRequest < kFriendRequestGapSeconds) {
        tip(text("ADD_FREIND_MANEYTIME"));
        return;
    }
    if (m_state)
        m_state->lastFriendRequest = now;
    // The seat may have emptied since the card was filled, so it is checked again before anything
    // is sent.
    if (!shownUser())
        return;
    const std::string words = text("ADD_FREIND_TIP");
    tip(words);
    if (host::hostHasOperation("PlazaSession", kAddFriend))
        host::thePlazaSession().SendAddFriend(m_userId, words);
}

} // namespace TrelMoor
