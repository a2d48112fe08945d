/*
 * Builds picture pages with buttons from a JSON rule file and runs the action that a click names.
 * The pages are created up front, hidden, and kept in a map ordered by page number; showPage
 * reveals one and hides the one before it, and next and previous follow the map's order. Unusable
 * entries are logged and left out. Opening a module or an address also closes the guide, and
 * closing reports to the pop-up queue through a replaceable function.
 */
#include "hall/ui/GuideLayer.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/IntegerRange.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"

namespace hall {

namespace {

using namespace HallConstants;

// A non-object entry, an absent key and a value that is not a string all give an empty string, so
// callers need just one test.
std::string textOf(const nlohmann::json& entry, const char* key)
{
    if (!entry.is_object())
        return {};
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

bool fileExists(const std::string& path) { return !path.empty() && engine::FileUtils::instance().isFileExist(path); }

float fraction(const nlohmann::json& entry, const char* key)
{
    auto it = entry.find(key);
    return it != entry.end() && it->is_number() ? it->get<float>() : 0.5f;
}

void addToRunningScene(const std::shared_ptr<engine::Node>& node)
{
    if (auto scene = engine::Director::instance().getRunningScene(); scene && node)
        scene->addChild(node);
}

} // namespace

GuideLayer::GuideLayer(Key key) : DialogBase(key) {}

std::shared_ptr<GuideLayer> GuideLayer::create() { return make<GuideLayer>(); }

// Returns a reference to one shared function made on first use, so assigning to it changes what
// closing does for every guide.
GuideLayer::PopUpFinished& GuideLayer::popUpFinished()
{
    static PopUpFinished finished = [](std::string_view entry) { theHallEventMgr().removePopUpHandler(entry); };
    return finished;
}

std::optional<int> GuideLayer::actionOf(const nlohmann::json& entry)
{
    if (!entry.is_object())
        return std::nullopt;
    auto it = entry.find("event");
    if (it == entry.end())
        return std::nullopt;
    if (it->is_number()) {
        // A rule file may hold any number; only whole ones in int's range name an action (every
        // such int is exact as a double).
        const double value = it->get<double>();
        // 3.0 gives 3, while 2.5 fails the truncation test and 3000000000 the range test. The
        // range is checked before the cast because converting a double outside int's range is
        // undefined.
        const auto whole = std::trunc(value) == value
                               ? engine::integerInRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())
                               : std::nullopt;
        return whole ? std::optional<int>(int(*whole)) : std::nullopt;
    }
    if (it->is_string()) {
        const std::string& text = it->get_ref<const std::string&>();
        int value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The whole text must be used up: "12" gives 12, but "12a", " 12" and "+12" give none.
        if (error == std::errc() && end == text.data() + text.size() && !text.empty())
            return value;
    }
    return std::nullopt;
}

void GuideLayer::onCreate()
{
    loadLayout(kLayout);
    const auto rules = GameClientLibUtil::readJsonToTable(kRuleFile);
    const nlohmann::json* config = nullptr;
    if (rules.is_object())
        if (auto it = rules.find("guideConfig"); it != rules.end() && it->is_array())
            config = &*it;
    if (!config)
        hallWarn(std::string("guide: ") + kRuleFile + " holds no guideConfig list; no page to show");
    else
        for (const auto& entry : *config)
            addPage(entry);
    // Pages numbered 3 and 5 open at 3. With no page at all m_current stays empty, and onEnter
    // then closes the guide.
    if (!m_pages.empty())
        showPage(m_pages.contains(1) ? 1 : m_pages.begin()->first);
}

void GuideLayer::onEnter()
{
    // Nothing to show: the queue moves on rather than leaving an empty mask up.
    if (m_pages.empty())
        runAction(engine::CallFunc::create([this] { onClose(); }));
}

void GuideLayer::addPage(const nlohmann::json& entry)
{
    const std::string image = textOf(entry, "imgPath");
    // This test also turns away entries that are not objects, since textOf gives them an empty
    // path; the keyed reads below depend on that.
    if (!fileExists(image)) {
        hallWarn("guide: page image \"" + image + "\" is missing; the page is left out");
        return;
    }
    if (!entry.contains("page") || !entry["page"].is_number_integer()) {
        hallWarn("guide: a page entry without a page number is left out");
        return;
    }
    const int number = entry["page"].get<int>();
    auto page = engine::ImageView::create(image);
    const engine::Size window = engine::Director::instance().getWinSize();
    page->setAnchorPoint({0.5f, 0.5f});
    page->setPosition({window.width / 2, window.height / 2});
    // An event that names no valid action still makes the page clickable, though a click then only
    // plays the sound. An absent, null or empty event leaves the page passive.
    if (actionOf(entry) || (entry.contains("event") && !entry["event"].is_null() && entry["event"] != "")) {
        page->setTouchEnabled(true);
        // The entry is copied into the listener because the parsed rules live only as long as
        // onCreate runs.
        page->addClickEventListener([this, entry](engine::Widget&) { runGuideAction(entry); });
    }
    if (auto it = entry.find("btns"); it != entry.end() && it->is_array())
        for (const auto& button : *it)
            addButton(*page, button);
    page->setVisible(false);
    // When two entries share a page number the later one wins, and the earlier page must leave the
    // layer or it would stay there as an unreachable child. For a new number the lookup makes an
    // empty slot that is filled just below.
    if (auto old = m_pages[number])
        old->removeFromParent();
    m_pages[number] = page;
    addChild(page);
}

// Places the button relative to the page picture's own size, so the rule file's fractions do not
// depend on the window. The entry is copied into the listener, as for pages.
void GuideLayer::addButton(engine::ImageView& page, const nlohmann::json& entry)
{
    const std::string image = textOf(entry, "btnPath");
    if (!fileExists(image)) {
        hallWarn("guide: button image \"" + image + "\" is missing; the button is left out");
        return;
    }
    auto button = engine::Button::create();
    button->loadTextureNormal(image);
    button->setAnchorPoint({0.5f, 0.5f});
    const engine::Size size = page.getContentSize();
    button->setPosition({fraction(entry, "x") * size.width, fraction(entry, "y") * size.height});
    button->addClickEventListener([this, entry](engine::Widget&) { runGuideAction(entry); });
    page.addChild(button);
}

std::optional<int> GuideLayer::currentPage() const { return m_current; }

// The number must be a key of m_pages, as at() throws for others. The old page is hidden first, so
// showing the current page again leaves it visible.
void GuideLayer::showPage(int number)
{
    if (m_current)
        if (auto it = m_pages.find(*m_current); it != m_pages.end())
            it->second->setVisible(false);
    m_current = number;
    m_pages.at(number)->setVisible(true);
}

void GuideLayer::runGuideAction(const nlohmann::json& entry)
{
    theAudioMgr().playClick();
    const auto action = actionOf(entry);
    if (!action || !m_current)
        return;
    switch (*action) {
    case GUIDE_BTN_CLICK_EVENT_CLOSE:
        onClose();
        break;
    case GUIDE_BTN_CLICK_EVENT_NEXT_PAGE:
        // Page numbers may have gaps: with pages 1, 2 and 5, next on 2 shows 5. On the last page
        // nothing happens and the guide stays open.
        if (auto next = m_pages.upper_bound(*m_current); next != m_pages.end())
            showPage(next->first);
        break;
    case GUIDE_BTN_CLICK_EVENT_PREVIOUS_PAGE:
        // The test against begin() must come before std::prev, because stepping back from the
        // first element is undefined.
        if (auto it = m_pages.find(*m_current); it != m_pages.begin())
            showPage(std::prev(it)->first);
        break;
    case GUIDE_BTN_CLICK_EVENT_LOAD_SCRIPT_SRC:
        // The screen is opened before the guide closes, so it is already in the scene when the
        // pop-up queue moves on. A refused or unknown name closes the guide too.
        openModule(textOf(entry, "srcPath"));
        onClose();
        break;
    case GUIDE_BTN_CLICK_APP_URL:
        theTmClientLogic().processAppUrl(textOf(entry, "url"));
        onClose();
        break;
    case GUIDE_BTN_CLICK_GOTO_URL:
        openWebPage(textOf(entry, "url"));
        onClose();
        break;
    default:
        break;
    }
}

void GuideLayer::openModule(const std::string& name)
{
    // The name comes from a data file: only compiled-in screens by name, never a path.
    if (name.empty() || name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) {
        hallWarn("guide: module name \"" + name + "\" is refused");
        return;
    }
    auto& modules = theModuleRegistry();
    const std::string hallName = std::string(UIBehave) + "." + name;
    // A name registered exactly as given wins; otherwise it is tried with the UIBehave prefix. The
    // check below keeps create from being asked for an unregistered name.
    const std::string& registered = modules.has(name) ? name : hallName;
    if (!modules.has(registered)) {
        hallWarn("guide: no module \"" + name + "\" is built in");
        return;
    }
    addToRunningScene(nodeOf(modules.create<Screen>(registered)));
}

void GuideLayer::openWebPage(const std::string& url)
{
    auto web = requireHall<WebViewScreen>("ui.WebViewLayer");
    if (auto node = nodeOf(web)) {
        addToRunningScene(node);
        web->loadURL(url);
    }
}

void GuideLayer::onClose()
{
    // Closing can be asked for more than once, and without this flag the queue would be told each
    // time and skip ahead.
    if (m_closed)
        return;
    m_closed = true;
    auto self = shared_from_this(); // alive until the queue has been told
    removeFromParent();
    if (auto& finished = popUpFinished())
        finished(kPopUpEntry);
}

} // namespace hall
