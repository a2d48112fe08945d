/*
 * Turns a Setup into a working bar button. onCreate() loads the template of the look, binds its
 * nodes by name, installs the tap, lets a derived class add its extras and then evaluates the dot
 * and image rules. A tap runs sound, analytics, open and afterOpen in that order and evaluates
 * those rules again. A look without a dot or animation leaves those pointers null, and the helpers
 * test for it. The static functions build show rules and open pages through the module registry.
 */
#include "plugin/ui/PluginBtnLayer.h"

#include <optional>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/actions/Timeline.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Button.h"
#include "hall/common/HallLog.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/AnalyticsMgr.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"

namespace plugin {

namespace {

struct LookFile {
    PluginBtnLayer::Look look;
    const char* file;
};

// The first entry is also the fallback of templateOf(), so BottomNormal has to stay in front.
constexpr LookFile kLooks[] = {
    {PluginBtnLayer::Look::BottomNormal, "plugin/ui/bottom_normal_ui"}, {PluginBtnLayer::Look::BottomTip, "plugin/ui/bottom_tip_ui"},
    {PluginBtnLayer::Look::BottomAni, "plugin/ui/bottom_ani_ui"},       {PluginBtnLayer::Look::TopAni, "plugin/ui/top_ani_ui"},
    {PluginBtnLayer::Look::TopAni2, "plugin/ui/top_ani2_ui"},           {PluginBtnLayer::Look::TopBig, "plugin/ui/top_big_ui"},
};

// The looks for which onCreate() binds a "btn_ani" node; TopBig is not one of them.
bool animated(PluginBtnLayer::Look look)
{
    return look == PluginBtnLayer::Look::BottomAni || look == PluginBtnLayer::Look::TopAni ||
           look == PluginBtnLayer::Look::TopAni2;
}

constexpr int kWobbleTag = 0x5170;

} // namespace

// The base is initialised before m_spec takes the setup by move, so the name is still intact when
// it is read: "Bank" gives "BankBtnLayer".
PluginBtnLayer::PluginBtnLayer(Key, Setup setup)
    : WindowBase(setup.name + "BtnLayer"), m_spec(std::move(setup))
{
}

std::shared_ptr<PluginBtnLayer> PluginBtnLayer::create(Setup setup) { return make<PluginBtnLayer>(std::move(setup)); }

std::function<bool()> PluginBtnLayer::boolConfig(int id)
{
    // Read anew at each call, so a changed setting counts the next time the rule is asked. Without
    // a host the answer is false.
    return [id] { return host::hostExists() && host::theConfigMgr().GetBoolConfig(id); };
}

std::function<bool()> PluginBtnLayer::switchSet(uint32_t bit)
{
    return [bit] { return host::hostExists() && host::theConfigMgr().HasSwitchOption(bit); };
}

std::function<bool()> PluginBtnLayer::switchClear(uint32_t bit)
{
    // Without a host this rule is true while switchSet() is false: a hiding switch that cannot be
    // read hides nothing.
    return [bit] { return !host::hostExists() || !host::theConfigMgr().HasSwitchOption(bit); };
}

std::string PluginBtnLayer::templateOf(Look look)
{
    for (const LookFile& entry : kLooks)
        if (entry.look == look)
            return entry.file;
    return kLooks[0].file;
}

std::string PluginBtnLayer::packageFile(std::string_view package, std::string_view file)
{
    return "plugin/tmPlugin" + std::string(package) + "/res/" + std::string(file);
}

void PluginBtnLayer::addToRunningScene(const std::shared_ptr<engine::Node>& node)
{
    auto scene = engine::Director::instance().getRunningScene();
    // Tests both pointers, so callers can pass a node without checking it first.
    if (node && scene)
        scene->addChild(node);
}

namespace {
// The package's page module of this build (the 64-bit one on a 64-bit host); none, after a log
// line, when the package is not there.
std::optional<std::string> packageModule(std::string_view package, std::string_view page)
{
    // Without a host the plain name is used. On a 64-bit host "MonthCard" and "MonthCardLayer"
    // give "plugin.tmPluginMonthCard.src.64bit.MonthCardLayer", with no second try under the plain
    // name.
    const bool wide = host::hostExists() && host::thePlazaController().is64bit();
    std::string name = "plugin.tmPlugin" + std::string(package) + (wide ? ".src.64bit." : ".src.") + std::string(page);
    if (hall::theModuleRegistry().has(name))
        return name;
    hall::hallWarn("plug-in page " + name + " is not there");
    return std::nullopt;
}
} // namespace

void PluginBtnLayer::openPackagePage(std::string_view package, std::string_view page)
{
    if (const auto name = packageModule(package, page))
        addToRunningScene(hall::nodeOf(hall::theModuleRegistry().require<hall::Screen>(*name)));
}

void PluginBtnLayer::openLotteryPage(int lotteryType)
{
    // The arguments after the name are the mask, left unset, and the wheel type, in the order
    // NewLotteryLayer::create() takes them.
    if (const auto name = packageModule("NewLottery", "NewLotteryLayer"))
        addToRunningScene(hall::nodeOf(hall::theModuleRegistry().create<hall::LotteryScreen>(*name, std::nullopt, lotteryType)));
}

bool PluginBtnLayer::hasHallScreen(std::string_view name)
{
    // The registry is asked by the full name with its prefix, while requireHall() takes the short
    // one.
    const std::string full = std::string(hall::UIBehave) + "." + std::string(name);
    if (hall::theModuleRegistry().has(full))
        return true;
    hall::hallWarn("hall screen " + full + " is not there");
    return false;
}

void PluginBtnLayer::openHallScreen(std::string_view name)
{
    if (hasHallScreen(name))
        addToRunningScene(hall::nodeOf(hall::requireHall<hall::Screen>(name)));
}

void PluginBtnLayer::onCreate()
{
    // A slot of a bar: touches reach the button, the back key the scene.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(templateOf(m_spec.look));
    // Has to follow loadLayout(), which supplies the root node; the slot then measures as much as
    // its template.
    setContentSize(_rootNode->getContentSize());
    m_btn = find<engine::Button>("btn");
    if (m_btn) {
        m_btn->setTitleText("");
        if (!m_spec.image.empty())
            m_btn->loadTextureNormal(packageFile(m_spec.name, m_spec.image));
        // Scale-9 stretching would fit the image to the template's size, so it is turned off after
        // the image is loaded.
        if (m_spec.naturalSize) {
            m_btn->setScale9Enabled(false);
            m_btn->ignoreContentAdaptWithSize(true);
        }
    }
    // The other looks leave m_dot null, and showDot() then does nothing even if the Setup has a
    // dot rule.
    if (m_spec.look == Look::BottomTip)
        m_dot = find("tip_flag_img");
    if (animated(m_spec.look)) {
        m_ani = find("btn_ani");
        if (m_spec.look == Look::TopAni)
            m_aniSprite = find<engine::Sprite>("btn_ani/img");
    }
    installTap();
    // Extras come before refresh(), so a dot rule in the Setup overrides what onBuilt() showed.
    onBuilt();
    refresh();
    if (m_spec.wobble)
        startWobble();
    // BottomAni and TopAni2 play at once. TopAni plays here only if an aniImage rule has supplied
    // its picture; otherwise the derived class starts it, as WebActivityBtnLayer does in
    // isShowBtn().
    if (animated(m_spec.look) && m_spec.look != Look::TopAni)
        playAnimation();
    else if (m_spec.aniImage)
        playAnimation();
}

void PluginBtnLayer::installTap()
{
    // Calls the virtual onTapped(), so an override is reached without another listener.
    if (m_btn)
        m_btn->addClickEventListener([this](engine::Widget&) { onTapped(); });
}

bool PluginBtnLayer::isShowBtn()
{
    const bool shown = !m_spec.shown || m_spec.shown();
    if (!shown)
        stopListening();
    return shown;
}

void PluginBtnLayer::onTapped()
{
    if (m_spec.sound)
        hall::theAudioMgr().playClick();
    if (!m_spec.analytics.empty() && host::hostExists())
        host::theAnalyticsMgr().LogEvent(std::string(m_spec.analytics), std::string(m_spec.label), 0);
    if (m_spec.open)
        m_spec.open();
    if (m_spec.afterOpen)
        m_spec.afterOpen();
    // Has to follow afterOpen, which may store today's mark: the Activity dot goes out on the same
    // tap because its rule is asked again here.
    refresh();
    if (m_spec.raisesMoreClick)
        hall::theHallEventMgr().sendUiHandler(hall::HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK);
}

void PluginBtnLayer::refresh()
{
    if (m_spec.dot)
        showDot(m_spec.dot());
    // The rule gives a bare file name: "lottery_ani_0.png" for "Lottery" becomes
    // "plugin/tmPluginLottery/res/lottery_ani_0.png".
    if (m_spec.aniImage)
        setAnimationImage(packageFile(m_spec.name, m_spec.aniImage()));
}

void PluginBtnLayer::showDot(bool shown)
{
    if (m_dot)
        m_dot->setVisible(shown);
}

bool PluginBtnLayer::isDotShown() const { return m_dot && m_dot->isVisible(); }

void PluginBtnLayer::setAnimationImage(const std::string& path)
{
    // Kept even if no sprite is bound or the texture does not load, so animationImage() tells what
    // was asked for, not what is displayed.
    m_aniImage = path;
    if (m_aniSprite && !m_aniSprite->setTexture(path))
        hall::hallWarn(getName() + ": no image " + path);
}

void PluginBtnLayer::playAnimation()
{
    if (!m_ani)
        return;
    if (auto timeline = engine::Timeline::embeddedIn(*m_ani))
        timeline->gotoFrameAndPlay(0, true);
}

// Three turns of 10 degrees and back, then a rest, for as long as the button lives.
void PluginBtnLayer::startWobble()
{
    if (!m_btn)
        return;
    // RotateTo aims at absolute angles, so each swing ends upright and no drift builds up. A swing
    // takes 0.4 seconds, three take 1.2, and with the rest a cycle lasts 3.2.
    auto swing = engine::Sequence::of(engine::RotateTo::create(0.2, 10), engine::RotateTo::create(0.2, 0));
    auto cycle = engine::Sequence::of(engine::Repeat::create(swing, 3), engine::DelayTime::create(2));
    auto forever = engine::RepeatForever::create(cycle);
    forever->setTag(kWobbleTag);
    m_btn->runAction(forever);
}

} // namespace plugin
