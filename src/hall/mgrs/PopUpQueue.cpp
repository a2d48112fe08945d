/*
 * Works through a queue of pop-up entries, opening one screen at a time. build() fills the queue,
 * show() tries the head, and remove() takes a finished entry out and tries the next; both go
 * through run(), which steps over entries that are not due. Dates kept in the hall config decide
 * what is due, and each is written when a screen opens or when the queue runs out. An opened
 * screen must call remove() with its event, or the series waits at that entry.
 */
#include "hall/mgrs/PopUpQueue.h"

#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/common/TextUtil.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

std::string textField(const nlohmann::json& entry, const char* key)
{
    if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string())
        return {};
    return entry[key].get<std::string>();
}

bool hostSetting(ConfigBoolValues id) { return host::theConfigMgr().GetBoolConfig(static_cast<int>(id)); }

// Gives back a maker instead of a screen, so that the screen is looked up only when its entry is
// due. The name is captured as a view, so its text must outlive the maker, as a literal does.
template <class Kind = Screen>
PopUpQueue::MakeScreen hallScreen(std::string_view name)
{
    return [name] { return nodeOf(requireHall<Kind>(name)); };
}

} // namespace

// Appends to whatever the queue holds, so clear() must come first for a fresh series. Activity,
// task and lottery entries are left out when their host setting is off; other kinds go in without
// such a test.
void PopUpQueue::build()
{
    if (!host::hostExists() || !host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_POPUP_HIDE))
        return;
    for (const auto& item : theHallResourceReaders().getPopupJson()) {
        Entry entry{textField(item, "event"), textField(item, "src")};
        if ((entry.event == "activity" && !hostSetting(ConfigBoolValues::CONFIG_BOOL_SHOW_ACTIVITY)) ||
            (entry.event == "task" && !hostSetting(ConfigBoolValues::CONFIG_BOOL_SHOW_TASK)) ||
            (entry.event == "lottery" && !hostSetting(ConfigBoolValues::CONFIG_BOOL_SHOW_LOTTERY)))
            continue;
        hallLog("popup_event:" + entry.event);
        m_entries.push_back(std::move(entry));
    }
}

void PopUpQueue::show() { run(std::nullopt); }

void PopUpQueue::remove(std::string_view event) { run(std::string(event)); }

// With signIn already shown today and task still due, show() skips signIn, names it as finished,
// takes it out on the next turn and opens task. The loop ends when a screen opens, a screen cannot
// be made, the queue is empty or take() refuses.
void PopUpQueue::run(std::optional<std::string> finished)
{
    for (;;) {
        if (finished && !take(*finished))
            return;
        if (m_entries.empty() || showHead() != Step::Skip)
            return;
        // The head is the first entry of its event, so take() removes exactly this one; an empty
        // event also means the head.
        finished = m_entries.front().event;
    }
}

bool PopUpQueue::take(std::string_view event)
{
    if (m_entries.empty()) {
        // Calling remove() on an empty queue still counts as finishing the series, whereas show()
        // on an empty queue stamps nothing.
        stampFinish();
        return false;
    }
    auto it = m_entries.begin();
    if (!event.empty())
        it = std::ranges::find(m_entries, event, &Entry::event);
    // A screen that is no entry of the series (a web page closing under its own name) moves
    // nothing: the head would be shown a second time.
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    // Also reached for skipped entries, so a series whose last entries were not due is still
    // marked as finished today.
    if (m_entries.empty())
        stampFinish();
    return true;
}

PopUpQueue::Step PopUpQueue::showHead()
{
    // A copy, so the entry stays valid whatever opening its screen does to the queue.
    const Entry head = m_entries.front();
    auto& cfg = theHallConfigMgr();
    using S = ConfigStringValues;
    if (head.event == "signIn")
        return openDaily(head, &HallConfigMgr::_lastLoginDate, S::CONFIG_STRING_LAST_LOGIN_DATE, hallScreen("ui.SignInLayer"));
    if (head.event == "activity")
        return openDaily(head, &HallConfigMgr::_lastActivityDate, S::CONFIG_STRING_LAST_ACTIVITY_DATE,
                         hallScreen<ActivityScreen>("ui.ActivityLayer"));
    if (head.event == "task")
        return openDaily(head, &HallConfigMgr::_lastTaskDate, S::CONFIG_STRING_LAST_TASK_DATE, hallScreen("ui.TaskLayer"));
    if (head.event == "lottery")
        return openDaily(head, &HallConfigMgr::_lastLotteryDate, S::CONFIG_STRING_LAST_LOTTERY_DATE,
                         [] { return GameClientLibUtil::requireLottery(); });
    if (head.event == "guide") {
        // Once per user: the first-login date stays set from then on.
        if (!cfg._firstLoginDate.empty())
            return Step::Skip;
        return open(head, hallScreen("ui.GuideLayer"), [&cfg] {
            cfg._firstLoginDate = TextUtil::dayMark();
            cfg.writeStringUserConfig(S::CONFIG_STRING_FIRST_LOGIN_DATE);
        });
    }
    // Any other kind runs on the day the series was last finished.
    if (cfg._lastPopupFinishDate == TextUtil::dayMark() || head.src.empty())
        return Step::Skip;
    // Reached only when the series was not yet finished today and the entry names a screen. There
    // is no built-in screen to fall back on and no date of its own to stamp; stampFinish() sets
    // the date that limits these kinds.
    return open(head, {}, {});
}

// date and id must name the same setting: the field is compared and changed in memory, and the id
// then tells the config which value to write out.
PopUpQueue::Step PopUpQueue::openDaily(const Entry& entry, DateField date, ConfigStringValues id,
                                       const MakeScreen& builtIn)
{
    auto& cfg = theHallConfigMgr();
    const std::string today = TextUtil::dayMark();
    if (cfg.*date == today)
        return Step::Skip;
    return open(entry, builtIn, [&cfg, date, id, today] {
        cfg.*date = today;
        cfg.writeStringUserConfig(id);
    });
}

// A src given in the entry wins over the built-in screen, even when it cannot be loaded.
// Step::Stop leaves the entry at the head with its date unstamped, so a later show() tries it
// again.
PopUpQueue::Step PopUpQueue::open(const Entry& entry, const MakeScreen& builtIn, const std::function<void()>& stamp)
{
    std::shared_ptr<engine::Node> node;
    if (!entry.src.empty())
        node = nodeOf(theModuleRegistry().require<Screen>(entry.src));
    else if (builtIn)
        node = builtIn();
    auto scene = engine::Director::instance().getRunningScene();
    if (!node || !scene) {
        hallWarn("popup: the screen of \"" + entry.event + "\" is not available; the series stops here");
        return Step::Stop;
    }
    // Stamped before the screen joins the scene, so code run by addChild() already finds the entry
    // marked as shown.
    if (stamp)
        stamp();
    scene->addChild(node);
    return Step::Opened;
}

void PopUpQueue::stampFinish()
{
    auto& cfg = theHallConfigMgr();
    cfg._lastPopupFinishDate = TextUtil::dayMark();
    cfg.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_LAST_POPUP_FINISH_DATE);
}

} // namespace hall
