/*
 * Fills the four seats of the layout from the tutorial script and reacts to one event of the hand.
 * onCreate finds the panels, creates the hidden call card and then runs updateUser, which writes
 * the player's own data into seat 0 before drawing all seats. View v shows seat v - 1, so view 1
 * is the player. Widgets are reached through seatWidget, whose null for a missing one makes the
 * drawing code skip it.
 */
#include "cardgame/views/guide/GuidePlayersLayer.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/models/utility.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/ui/ImageView.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"

namespace TrelMoor {

namespace {

constexpr int64_t kWan = 10000;
constexpr int64_t kYi = 100000000;

// `wealth` in `unit`s: the whole part, a point and the rest, cut to five characters; a point or
// zeros after it left at the end are dropped.
std::string inUnits(int64_t wealth, int64_t unit, int digits)
{
    std::string rest = std::to_string(wealth % unit);
    // Restores the zeros lost in the number: 20500 in units of 10000 leaves 500, which must read
    // 0500 to give 2.05 and not 2.5. `digits` has to be the number of zeros in `unit`, or the
    // subtraction goes wrong.
    rest.insert(0, static_cast<size_t>(digits) - rest.size(), '0');
    // Cutting never rounds: 19999 becomes 1.9999 and then 1.999.
    std::string text = (std::to_string(wealth / unit) + "." + rest).substr(0, 5);
    // Without a point the zeros belong to the whole part: 10000 must not shrink to 1. With one,
    // 2.000 becomes 2, and 1234.5678, cut to "1234.", becomes 1234.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

} // namespace

GuidePlayersLayer::Currency GuidePlayersLayer::currencyText(int64_t wealth)
{
    // Both limits are exclusive. Exactly 100000000 is still shown as 10000 in the smaller unit,
    // and exactly 10000 as the plain number.
    if (wealth > kYi)
        return {inUnits(wealth, kYi, 8), 2};
    if (wealth > kWan)
        return {inUnits(wealth, kWan, 4), 1};
    return {std::to_string(wealth), 0};
}

GuidePlayersLayer::GuidePlayersLayer(Key, Loader& loader)
    : WindowBase("GuidePlayersLayer")
    , m_loader(loader)
{
}

std::shared_ptr<GuidePlayersLayer> GuidePlayersLayer::create(Loader& loader)
{
    return make<GuidePlayersLayer>(loader);
}

void GuidePlayersLayer::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    for (int v = 1; v <= 4; ++v)
        m_panels[static_cast<size_t>(v)] = find("Panel_" + std::to_string(v));
    // Must exist before the listener below is added, since showCallCards uses it without a null
    // check.
    m_callCards = CardView::createWithFile(ConstDef::TM_FILE_CARD_SMALL);
    m_callCards->setVisible(false);
    addChild(m_callCards, 1);
    updateUser();
    ViewLayout::setText(seatWidget(1, "times_text"), "1");
    listen(GameEvents::E_EVENT_GUIDE_3, [this] { onGuide3(); });
}

engine::NodePtr GuidePlayersLayer::seatWidget(int view, const std::string& name) const
{
    if (view < 1 || view > 4 || !m_panels[static_cast<size_t>(view)])
        return nullptr;
    return m_panels[static_cast<size_t>(view)]->findDescendantByName(name);
}

void GuidePlayersLayer::updateUser()
{
    auto data = guide::script(m_loader);
    if (!data)
        return;
    // This changes the script object itself, so others holding it see the player's data too. The
    // gender is left unset, which makes genderOf ask the room user. Without a room user, seat 0 is
    // drawn as the script has it.
    if (auto me = guide::myself(m_loader)) {
        auto& seat = data->seats[0];
        seat.name_ = me->GetNickName();
        seat.score_ = me->GetWealth();
        seat.faceId_ = me->GetFaceId();
        seat.customFace_ = me->GetCustomFace();
    }
    for (int v = 1; v <= 4; ++v) {
        const auto& seat = data->seats[static_cast<size_t>(v - 1)];
        showCurrency(v, seat.score_);
        // Without a running host there is no face loader, and the layout's own picture stays.
        if (auto head = std::dynamic_pointer_cast<engine::ImageView>(seatWidget(v, "img_head")); head && host::hostExists())
            head->loadTexture(host::theAppDelegateBase().loadFace(seat.customFace_, seat.faceId_));
        ViewLayout::setText(seatWidget(v, "text_name"), utility::GetShortName(seat.name_));
        showSeat(v);
    }
}

void GuidePlayersLayer::showSeat(int view)
{
    // Every seat is taken from the start: the script's four players sit there.
    if (const auto& panel = m_panels[static_cast<size_t>(view)])
        panel->setVisible(true);
    if (view >= 2)
        if (auto n = seatWidget(view, "img_gap_iconBg"))
            n->setVisible(false);
    // The declarer mark is among these; onGuide3 brings it back for view 1, so running this again
    // after the call would hide it.
    for (const char* name : {"img_banker", "img_off", "img_chat", "img_ready", "text_chat", "img_baozi", "baozi_chat",
                             "img_score", "img_delegate", "img_fang"})
        if (auto n = seatWidget(view, name))
            n->setVisible(false);
    if (auto sit = find("Panel_sit/img_sit" + std::to_string(view)))
        sit->setVisible(false);
}

void GuidePlayersLayer::showCurrency(int view, int64_t wealth)
{
    auto label = seatWidget(view, "text_score");
    if (!label)
        return;
    const Currency c = currencyText(wealth);
    auto suffix = std::dynamic_pointer_cast<engine::ImageView>(label->findDescendantByName("suffix_img"));
    std::string text = c.text;
    // The unit appears once: as a picture when the label has a suffix image, otherwise as a word
    // added to the number.
    if (c.unit != 0 && !suffix)
        text += guide::tableText(m_loader, c.unit == 2 ? "STRING_YI" : "STRING_WAN");
    ViewLayout::setText(label, text);
    if (!suffix)
        return;
    suffix->setVisible(c.unit != 0);
    if (c.unit != 0) {
        suffix->loadTexture(c.unit == 2 ? kYiImage : kWanImage, engine::ImageRef::Source::Frame);
        // Placed at the label's right edge. The text has to be set before this, as the width
        // depends on it.
        suffix->setPositionX(label->getContentSize().width);
    }
}

std::array<engine::Vec2, 5> GuidePlayersLayer::getHeaderPos() const
{
    // Index 0, and any view whose head is missing, keeps the default position.
    std::array<engine::Vec2, 5> at{};
    for (int v = 1; v <= 4; ++v)
        if (auto head = seatWidget(v, "img_head"))
            at[static_cast<size_t>(v)] = head->getWorldPosition();
    return at;
}

void GuidePlayersLayer::onGuide3()
{
    if (auto banker = seatWidget(1, "img_banker"))
        banker->setVisible(true);
    showCallCards();
}

void GuidePlayersLayer::showCallCards()
{
    m_callCards->setCards({kCallCard});
    m_callCards->setVisible(true);
    auto head = seatWidget(1, "img_head");
    if (!head)
        return;
    const auto headSize = head->getContentSize();
    const auto cardSize = m_callCards->getCardSize();
    const auto at = convertToNodeSpace(head->getWorldPosition());
    // Shifts the card by half the size difference. With a head 100 wide and a card 40 wide it
    // moves 30 left; if both are centred on their positions, their lower left corners meet.
    m_callCards->setPosition(at.x - (headSize.width - cardSize.width) / 2, at.y - (headSize.height - cardSize.height) / 2);
}

} // namespace TrelMoor
