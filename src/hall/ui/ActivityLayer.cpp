/*
 * Shows the current activities as a column of buttons beside a panel holding the chosen one's
 * page. onCreate builds the buttons through makeButtons and selects the first; taps and showWithId
 * also end in select, which swaps the disabled button and has showActivityLayer reveal or create
 * the page. Positions are 1-based throughout, while m_ids and m_buttons are 0-based and run in
 * parallel. Pages stay in m_pages by activity id, so returning to one finds it as it was left.
 */
#include "hall/common/HallEntryRecords.h"
#include "hall/common/JsonRecords.h"
#include "hall/ui/ActivityLayer.h"

#include <cmath>

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Touch.h"
#include "engine/base/WallClock.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"
#include "host/TimeRange.h"

namespace hall {

namespace {

// Whether an entry is out of its time range now (an entry without a range with "~" never is).
bool outOfRange(const ActivityEntry& entry, int64_t now)
{
    if (!entry.timeRange || entry.timeRange->find('~') == std::string::npos)
        return false;
    host::TimeRange range;
    range.Reset();
    range.Parse(*entry.timeRange, false);
    return !range.IsInRange(now);
}

} // namespace

ActivityLayer::ActivityLayer(Key key) : DialogBase(key) {}

std::shared_ptr<ActivityLayer> ActivityLayer::create() { return make<ActivityLayer>(); }

void ActivityLayer::onCreate()
{
    setName("ActivityLayer");
    loadLayout(kLayout);
    _bg = find("bg_img");
    _panel = find("bg_img/activity_panel");
    _list = find<engine::ListView>("bg_img/activity_list");
    if (auto close = find<engine::Widget>("bg_img/close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    listen(HallEventType::EVENT_ACTIVITY_LAYER_CLOSE, [this] { onClose(); });
    makeButtons();
    if (!m_ids.empty())
        select(1);
}

void ActivityLayer::makeButtons()
{
    auto& readers = theHallResourceReaders();
    const int64_t now = engine::Director::instance().getWallClock().unixTime();
    // The shared list loses what is out of range now, for the rest of the run.
    readers.dropActivities([now](const nlohmann::json& entry) { return outOfRange(recordOf<ActivityEntry>(entry), now); });
    engine::NodePtr templ;
    if (_list && _list->getItemCount() > 0) {
        // The first item of the layout's list is the button template; it has to be cloned before
        // the list is emptied.
        templ = engine::NodeCloner::clone(*_list->getItem(0));
        _list->removeAllItems();
    }
    for (const ActivityEntry& entry : recordsOf<ActivityEntry>(readers.getActivityJson())) {
        const auto id = entry.activityId();
        if (!id) {
            engine::logLine("ActivityLayer: an activity without a whole-number id is left out");
            continue;
        }
        m_ids.push_back(*id);
        std::shared_ptr<engine::Widget> button;
        if (_list && templ) {
            button = std::dynamic_pointer_cast<engine::Widget>(engine::NodeCloner::clone(*templ));
            if (auto b = std::dynamic_pointer_cast<engine::Button>(button))
                b->setTitleText(entry.itemName);
            // Taken after the id was added, so it is the 1-based position: with ids 7 and 9
            // listed, the button of 9 gets position 2 and sits at m_buttons[1].
            const size_t position = m_ids.size();
            if (button) {
                button->addClickEventListener([this, position](engine::Widget&) { onActivityBtnClick(position); });
                _list->pushBackCustomItem(button);
            }
        }
        // Added even when null, so that the index of a button always matches that of its id;
        // select checks for null.
        m_buttons.push_back(button);
    }
}

void ActivityLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void ActivityLayer::onActivityBtnClick(size_t position)
{
    // Before any selection m_current is empty and equals no position, so the first tap passes.
    if (position == m_current)
        return;
    theAudioMgr().playClick();
    select(position);
}

void ActivityLayer::select(size_t position)
{
    if (position < 1 || position > m_ids.size())
        return;
    // The shown activity's button is the disabled one. The old button is enabled first, so
    // selecting the same position again would still leave it disabled.
    if (m_current && m_buttons[*m_current - 1])
        m_buttons[*m_current - 1]->setEnabled(true);
    if (m_buttons[position - 1])
        m_buttons[position - 1]->setEnabled(false);
    m_current = position;
    showActivityLayer(m_ids[position - 1]);
}

// An id that is not listed, for instance one dropped as out of range, leaves the current page as
// it is.
void ActivityLayer::showWithId(int64_t activityId)
{
    for (size_t i = 0; i < m_ids.size(); ++i)
        if (m_ids[i] == activityId) {
            if (m_current != i + 1)
                select(i + 1);
            return;
        }
}

void ActivityLayer::showActivityLayer(int64_t activityId)
{
    if (m_visible)
        m_visible->setVisible(false);
    // Cleared before the lookup, so that a failed creation below does not leave a hidden page
    // recorded as the visible one.
    m_visible = nullptr;
    if (auto made = m_pages.find(activityId); made != m_pages.end()) {
        m_visible = made->second;
        m_visible->setVisible(true);
        return;
    }
    // The host is tested first, because the controller is only asked when a host exists.
    const bool wide = host::hostExists() && host::thePlazaController().is64bit();
    auto& registry = theModuleRegistry();
    const auto name = ModuleRegistry::nameWithPart(wide ? kWidePage : kPage, std::to_string(activityId));
    auto page = name && registry.has(*name) ? nodeOf(registry.create<ActivityPageScreen>(*name)) : nullptr;
    if (!page) {
        // Nothing is stored for this id, so the panel stays empty and a later selection of the
        // activity tries the creation again.
        engine::logLine("no this rule");
        return;
    }
    if (_panel)
        _panel->addChild(page);
    m_pages[activityId] = page;
    m_visible = page;
}

engine::NodePtr ActivityLayer::pageOf(int64_t activityId) const
{
    auto it = m_pages.find(activityId);
    return it == m_pages.end() ? nullptr : it->second;
}

void ActivityLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // A touch that ends outside the background closes the dialog; one inside is ignored here.
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void ActivityLayer::onClose()
{
    // The close button, an outside touch and the close event can all arrive while the closing
    // animation runs; only the first may start it and release the "activity" pop-up entry.
    if (isClosing())
        return;
    markClosing();
    theAudioMgr().playClick();
    runCloseAnimationAndRemove(_rootNode, [] { theHallEventMgr().removePopUpHandler("activity"); });
}

} // namespace hall
