/*
 * Shows the suit counts and turns one press on the spades background into the player's call.
 * onCreate finds the widgets, wires up spades alone and then disables everything, so a press
 * counts only after freshUI has enabled index 4. onJiaoZhu plays the voice and animation, disables
 * spades again and posts the event that moves the tutorial on. Button and background share an
 * index and are switched together.
 */
#include "cardgame/views/guide/GuideJiaoZhuUI.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/base/Director.h"
#include "engine/ui/Widget.h"

#include <string>

namespace TrelMoor {

namespace {

// The position in this list is the button index used throughout, so btn_hei must stay at 4 to
// match kSpades.
constexpr std::array<const char*, GuideJiaoZhuUI::kButtons> kNames = {"btn_cancel", "btn_fang", "btn_mei", "btn_hong",
                                                                      "btn_hei",    "btn_ntb",  "btn_ntr", "btn_giveup"};
// The count label of each suit, by suit nibble 1-4.
constexpr std::array<const char*, 5> kCountLabels = {"", "label_fang", "label_mei", "label_hong", "label_hei"};

void setEnabled(engine::Widget* w, bool on)
{
    if (w) {
        w->setEnabled(on);
        w->setBright(on);
    }
}

} // namespace

GuideJiaoZhuUI::GuideJiaoZhuUI(Key, Loader& loader)
    : WindowBase("JiaoZhuUI")
    , m_loader(loader)
{
}

std::shared_ptr<GuideJiaoZhuUI> GuideJiaoZhuUI::create(Loader& loader) { return make<GuideJiaoZhuUI>(loader); }

void GuideJiaoZhuUI::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    const auto& root = loadLayout(kLayout);
    // The panel's origin is where the card table places it; the layout is centred on it.
    const auto size = engine::Director::instance().getVisibleSize();
    // For a visible size of 1280 x 720 the root goes to (-640, -360), which puts the middle of the
    // layout on the panel's origin.
    root->setPosition(-size.width / 2, -size.height / 2);

    // Button 0 lies directly under the root and has no background, so m_backs[0] stays empty; the
    // others are looked up under Image_1.
    m_buttons[0] = find<engine::Widget>(kNames[0]);
    for (int k = 1; k < kButtons; ++k) {
        m_buttons[static_cast<size_t>(k)] = find<engine::Widget>(std::string("Image_1/") + kNames[k]);
        m_backs[static_cast<size_t>(k)] = find<engine::Widget>(std::string("Image_1/") + kNames[k] + "_bg");
    }
    for (const char* name : {"bankcontinueImg", "bankcontinue_wait", "level_num", "img_chaodi"})
        if (auto n = find(name))
            n->setVisible(false);
    if (auto n = find("img_callcard"))
        n->setVisible(true);
    if (auto& spades = m_backs[kSpades]) {
        spades->setTag(kSpades);
        spades->setTouchEnabled(true);
        // The listener is on the background, not on the button, so enabling the button alone would
        // not make the call possible.
        spades->addClickEventListener([this](engine::Widget&) { onJiaoZhu(); });
    }
    for (int k = 0; k < kButtons; ++k) {
        setEnabled(button(k), false);
        setEnabled(background(k), false);
    }
    if (m_buttons[0])
        m_buttons[0]->setVisible(false);
}

engine::Widget* GuideJiaoZhuUI::button(int index) const
{
    return index >= 0 && index < kButtons ? m_buttons[static_cast<size_t>(index)].get() : nullptr;
}

engine::Widget* GuideJiaoZhuUI::background(int index) const
{
    return index > 0 && index < kButtons ? m_backs[static_cast<size_t>(index)].get() : nullptr;
}

bool GuideJiaoZhuUI::isEnabled(int index) const
{
    // The background decides where there is one, as it takes the press; index 0 falls back to its
    // button, and an unknown index counts as disabled.
    auto* b = background(index) ? background(index) : button(index);
    return b && b->isEnabled();
}

void GuideJiaoZhuUI::freshUI(bool enable, int index)
{
    setEnabled(button(index), enable);
    setEnabled(background(index), enable);
}

void GuideJiaoZhuUI::freshCardsCnt(const CardList& cards)
{
    std::array<int, 5> all{};
    std::array<int, 5> twos{};
    for (uint8_t card : cards) {
        // The suit is in the high nibble: 0x40 shifts down to 4, the label_hei count.
        const size_t suit = Card::color(card) >> 4;
        if (suit < 1 || suit > 4)
            continue; // jokers are counted by no label
        ++all[suit];
        twos[suit] += Card::value(card) == Card::CARD_VALUE_2;
    }
    // Each call recounts the whole list, so pass all the cards held, not just the new ones. Six
    // cards of a suit with two 2s among them show "4"; an empty list shows "0" everywhere.
    for (size_t suit = 1; suit <= 4; ++suit)
        ViewLayout::setText(find(kCountLabels[suit]), std::to_string(all[suit] - twos[suit]));
}

std::optional<engine::Vec2> GuideJiaoZhuUI::getUIPos(int index) const
{
    auto* b = button(index);
    if (!b)
        return std::nullopt;
    return b->getWorldPosition();
}

void GuideJiaoZhuUI::onJiaoZhu()
{
    guide::playVoice(GameSoundMgr::Voice::LIANGZHU, guide::genderOf(m_loader, GuideSeat{}));
    guide::playTimelineNode(*this, ConstDef::TM_FILE_JIAOZHU_ANI, {0, 0}, kCallAnimSeconds);
    // Once only: the pressed spades button and its background go dark.
    freshUI(false, kSpades);
    // Posted last, after spades is disabled, so nothing in the panel is used once handlers have
    // been told of the call.
    postEvent(GameEvents::E_EVENT_GUIDE_3);
}

} // namespace TrelMoor
