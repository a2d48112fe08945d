/*
 * Shows a fixed winning result in two stages and reports when the player dismisses it. onCreate
 * hides the panels, starts the amounts growing and schedules complete(), which fills in the score
 * and names from the script, shows the panels and unlocks closing. The touch area and the close
 * button both end in close(), where m_closed lets only the first call through.
 */
#include "cardgame/views/guide/GuideGameResult.h"

#include "cardgame/models/utility.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLayout.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/actions/Actions.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <string>

namespace TrelMoor {

GuideGameResult::GuideGameResult(Key, Loader& loader)
    : WindowBase("GuideGameResult")
    , m_loader(loader)
{
}

std::shared_ptr<GuideGameResult> GuideGameResult::create(Loader& loader) { return make<GuideGameResult>(loader); }

void GuideGameResult::onCreate()
{
    // Its own touch area closes it; the layer passes nothing through (it is on the dark mask's z).
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    // These marks sit inside Panel_2, so hiding the panel alone is not enough: they would appear
    // with it once complete() shows it again.
    for (int seat = 1; seat <= 4; ++seat)
        for (const char* mark : {"break_", "mininum_", "toplimit_"})
            if (auto n = find(std::string("Panel_bg/Panel_2/") + mark + std::to_string(seat) + "_img"))
                n->setVisible(false);
    for (const char* hidden : {"Panel_bg/Btn_share", "Panel_bg/Panel_win/ticket_atlas", "Panel_bg/Panel_lose/ticket_atlas",
                               "Panel_bg/Panel_win/ticket_spr", "Panel_bg/Panel_lose/ticket_spr", "Panel_bg/Panel_win",
                               "Panel_bg/Panel_lose", "Panel_bg/Panel_2"})
        if (auto n = find(hidden))
            n->setVisible(false);
    m_touch = find<engine::Widget>("touchLayer");
    if (m_touch) {
        // Touch stays off until complete() turns it on together with m_closable, which the
        // listener also checks, so a tap during the first 1.5 s closes nothing.
        m_touch->setTouchEnabled(false);
        m_touch->addTouchEventListener([this](engine::Widget&, engine::Widget::TouchEventType type) {
            if (type == engine::Widget::TouchEventType::Ended && m_closable)
                close();
        });
    }
    // m_closable is not checked here; the button belongs to Panel_2, which is hidden until
    // complete() has run.
    if (auto button = find<engine::Widget>("Panel_bg/Panel_2/btn_close"))
        button->addClickEventListener([this](engine::Widget&) { close(); });
    showAmounts();
    runAction(engine::Sequence::of(engine::DelayTime::create(kCompleteSeconds),
                                   engine::CallFunc::create([this] { complete(); })));
}

void GuideGameResult::showAmounts()
{
    for (int seat = 1; seat <= 4; ++seat) {
        // Seats 1 and 3 give remainder 0 and form the player's side; seats 2 and 4 are the
        // opponents. Each seat shows one of its two labels and hides the other.
        const bool ours = (seat - 1) % 2 == 0;
        auto win = find("Panel_bg/label_wingold" + std::to_string(seat));
        auto lost = find("Panel_bg/label_lostgold" + std::to_string(seat));
        const auto& shown = ours ? win : lost;
        if (const auto& hidden = ours ? lost : win)
            hidden->setVisible(false);
        if (!shown)
            continue;
        ViewLayout::setText(shown, ours ? ".1" : "/1");
        shown->setVisible(true);
        shown->setScale(0.5f);
        shown->runAction(engine::ScaleTo::create(kGrowSeconds, 1));
    }
}

void GuideGameResult::complete()
{
    m_closable = true;
    if (m_touch)
        m_touch->setTouchEnabled(true);
    for (const char* shown : {"Panel_bg/Panel_win", "Panel_bg/Panel_2"})
        if (auto n = find(shown))
            n->setVisible(true);
    if (auto n = find("Panel_bg/Panel_win/wealth_atlas"))
        n->setVisible(false);
    auto data = guide::script(m_loader);
    ViewLayout::setText(find("Panel_bg/Panel_win/score_atlas"), std::to_string(data ? data->result.score : 0));
    for (const char* level : {"Panel_bg/Panel_2/lv_1_atlas", "Panel_bg/Panel_2/lv_2_atlas"})
        ViewLayout::setText(find(level), "2");
    // Seats are numbered from 1 in the layout but from 0 in the script, so name_1_text takes
    // seats[0]. Without a script the names are blank and the score above is 0.
    for (int seat = 1; seat <= 4; ++seat)
        ViewLayout::setText(find("Panel_bg/Panel_2/name_" + std::to_string(seat) + "_text"),
                            data ? utility::GetShortName(data->seats[static_cast<size_t>(seat - 1)].name_) : "");
    if (auto guang = find<engine::ImageView>("Panel_bg/Panel_2/guang_img")) {
        guang->loadTexture(kGuangImage, engine::ImageRef::Source::Frame);
        guang->setVisible(true);
    }
    ViewLayout::setText(find("Panel_bg/Panel_2/up_lv_img/num_atlas"), "1");
}

void GuideGameResult::close()
{
    if (m_closed)
        return;
    m_closed = true;
    // Leaving the parent may drop the last other reference to this panel; the local one keeps it
    // alive until the event has been posted.
    auto keep = shared_from_this();
    removeFromParent();
    postEvent(GameEvents::E_EVENT_GUIDE_END);
}

} // namespace TrelMoor
