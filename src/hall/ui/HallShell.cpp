/*
 * Finds named widgets below a scene's root and fills, replaces, animates or wires them. A scene
 * hands its panels to the money and slide helpers; the slide queues engine actions and returns at
 * once, so its swap and its done callback run later from the action sequence. For that reason the
 * deferred callbacks hold nodes weakly and copy what else they need. Screens such as the shop and
 * the game box dialogs are made by name through the module registry.
 */
#include "hall/ui/HallShell.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/actions/Timeline.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "hall/config/ConfigIds.h"
#include "engine/nodes/Node.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/Text.h"
#include "hall/common/DialogBase.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/TextUtil.h"
#include "hall/common/WidgetLookup.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/HallConstants.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"

namespace hall::HallShell {

namespace {

constexpr uint8_t kFadeOutFrom = 100;

// The flags are set node by node, so the whole subtree is walked; children added after this call
// are not covered.
void cascade(engine::Node& node)
{
    node.setCascadeOpacityEnabled(true);
    node.setCascadeColorEnabled(true);
    for (const auto& child : node.getChildren())
        cascade(*child);
}

// A move that ends placing the node exactly at its target.
engine::IntervalPtr moveExactly(const NodePtr& node, engine::Vec2 to)
{
    // The closing callback holds the node weakly, so it adds no ownership of its own and does
    // nothing once the node is gone.
    std::weak_ptr<engine::Node> weak = node;
    return engine::TargetedAction::create(
        node, engine::Sequence::create({engine::MoveTo::create(kPhaseSeconds, to), engine::CallFunc::create([weak, to] {
                                            if (auto n = weak.lock())
                                                n->setPosition(to);
                                        })}));
}

} // namespace

// With a null panelNode the other members keep what they held. Both units stay hidden until show
// picks one.
void MoneyPanel::take(NodePtr panelNode, std::string_view atlasName, std::string_view screen)
{
    panel = std::move(panelNode);
    if (!panel)
        return;
    atlas = findWidget(panel, atlasName, screen);
    wan = findWidget(panel, "wan_img", screen);
    yi = findWidget(panel, "yi_img", screen);
    for (const auto& unit : {wan, yi})
        if (unit)
            unit->setVisible(false);
}

void MoneyPanel::show(int64_t amount) const
{
    const TextUtil::WealthDisplay shown = GameClientLibUtil::wealthConvertion(amount);
    // The label may be either text class, hence the two casts. A missing label fails both and is
    // skipped, while the units are still updated.
    if (auto label = std::dynamic_pointer_cast<engine::TextAtlas>(atlas))
        label->setString(shown.text());
    else if (auto text = std::dynamic_pointer_cast<engine::Text>(atlas))
        text->setString(shown.text());
    // Unit 0 shows wan and unit 1 shows yi; another value hides both, so a unit left from an
    // earlier amount does not linger.
    if (wan)
        wan->setVisible(shown.unit == 0);
    if (yi)
        yi->setVisible(shown.unit == 1);
}

// The new node goes under the placeholder's own parent, which may lie deeper than the node
// searched from. Only position and z order are carried over, so scale, anchor and visibility
// remain those of `by`, which must not be null.
NodePtr replacePlaceholder(const NodePtr& parent, std::string_view name, const NodePtr& by, std::string_view screen)
{
    auto placeholder = findWidget(parent, name, screen);
    if (!placeholder || !placeholder->getParent())
        return nullptr;
    by->setPosition(placeholder->getPosition());
    placeholder->getParent()->addChild(by, placeholder->getLocalZOrder());
    placeholder->removeFromParent();
    return by;
}

std::shared_ptr<DialogBase> makeTouchMask()
{
    auto mask = DialogBase::create(engine::Color4B{0, 0, 0, 0});
    mask->setKeyboardEnabled(false);
    mask->setContentSize(engine::Director::instance().getWinSize());
    return mask;
}

// Call this while the panels are at rest and before the first transition. During a slide it would
// store a displaced position as home.
void Panels::recordHome()
{
    if (upper)
        upperHome = upper->getPosition();
    if (below)
        belowHome = below->getPosition();
}

void runPanelTransition(engine::Node& on, const Panels& panels, const NodeList& show, const NodeList& hide,
                        const NodePtr& fadeOut, const NodePtr& fadeIn, std::function<void()> done)
{
    if (fadeIn)
        fadeIn->setOpacity(0);
    std::vector<engine::IntervalPtr> out, in;
    // Both targets come from the recorded home, not the current position, so repeated slides do
    // not drift. An upper panel 120 high with home y 600 rises to 720 and comes back to 600.
    if (panels.upper) {
        out.push_back(moveExactly(panels.upper, {panels.upperHome.x, panels.upperHome.y + panels.upper->getContentSize().height}));
        in.push_back(moveExactly(panels.upper, panels.upperHome));
    }
    if (panels.below) {
        out.push_back(moveExactly(panels.below, {panels.belowHome.x, panels.belowHome.y - panels.below->getContentSize().height}));
        in.push_back(moveExactly(panels.below, panels.belowHome));
    }
    if (fadeOut) {
        cascade(*fadeOut);
        fadeOut->setOpacity(kFadeOutFrom);
        out.push_back(engine::TargetedAction::create(fadeOut, engine::FadeOut::create(kPhaseSeconds)));
    }
    if (fadeIn) {
        cascade(*fadeIn);
        in.push_back(engine::TargetedAction::create(fadeIn, engine::FadeIn::create(kPhaseSeconds)));
    }
    // An empty phase still lasts its full time, so the swap comes at 0.2 s and done at 0.4 s even
    // when nothing moves.
    if (out.empty())
        out.push_back(engine::DelayTime::create(kPhaseSeconds));
    if (in.empty())
        in.push_back(engine::DelayTime::create(kPhaseSeconds));
    // The option is read once here, so the swap uses its value from the start of the slide.
    const bool scrollerHidden = host::theConfigMgr().HasSwitchOption(HallConstants::SWITCH_OPT_PLAZA_MSG_BAR);
    std::vector<std::weak_ptr<engine::Node>> shown(show.begin(), show.end()), hidden(hide.begin(), hide.end());
    std::weak_ptr<engine::Node> outNode = fadeOut, inNode = fadeIn, scroller = panels.scroller;
    // The order settles overlaps: a node in both lists ends hidden, and fadeIn ends visible even
    // if it is also in the hide list. A switched-off scroller is only barred from being shown;
    // hiding still applies to it.
    auto swap = [shown, hidden, outNode, inNode, scroller, scrollerHidden] {
        for (const auto& weak : shown)
            if (auto n = weak.lock(); n && !(scrollerHidden && n == scroller.lock()))
                n->setVisible(true);
        for (const auto& weak : hidden)
            if (auto n = weak.lock())
                n->setVisible(false);
        if (auto n = outNode.lock())
            n->setVisible(false);
        if (auto n = inNode.lock()) {
            n->setVisible(true);
            n->setOpacity(0);
        }
    };
    std::vector<engine::IntervalPtr> steps{engine::Spawn::create(std::move(out)), engine::CallFunc::create(swap),
                                           engine::Spawn::create(std::move(in))};
    if (done)
        steps.push_back(engine::CallFunc::create(std::move(done)));
    on.runAction(engine::Sequence::create(std::move(steps)));
}

void openRecharge(engine::Node& on, bool zc, std::string_view analyticsLabel)
{
    // Counting and the click come before the shop is made, so both happen even when no shop
    // results.
    if (!zc)
        host::theAnalyticsMgr().LogEvent(std::string(ANALYTICS_EVENT_ID_RECHARGE), std::string(analyticsLabel), 0);
    theAudioMgr().playClick();
    auto shop = theModuleRegistry().create<RechargeSceneScreen>(std::string(UIBehave) + ".ui.RechargeScene");
    if (!shop)
        return;
    // The shop opens on its premium-currency tab.
    if (zc)
        shop->showZCPanel();
    if (auto node = nodeOf(shop))
        on.addChild(node);
}

void playLooped(const NodePtr& node)
{
    if (!node)
        return;
    // The timeline is looked up as the action that carries the node's own tag; an action of
    // another kind fails the cast and is left alone.
    if (auto timeline = std::dynamic_pointer_cast<engine::Timeline>(node->getActionByTag(node->getTag()))) {
        timeline->setTimeSpeed(0.5f);
        timeline->gotoFrameAndPlay(0, true);
    }
}

void showBackground(const NodePtr& root, std::string_view screen)
{
    auto bgAni = findWidget(root, "bg_ani", screen);
    auto bgImg = findWidget<engine::ImageView>(root, "bg_img", screen);
    if (host::theConfigMgr().GetBoolConfig(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_ANIMATION))) {
        if (bgAni) {
            // Only the width is scaled: a window 2728 wide gives a factor of 2, and the height is
            // unchanged.
            bgAni->setScaleX(engine::Director::instance().getWinSize().width / 1364);
            playLooped(bgAni);
        }
        // This returns even when bg_ani is missing, and bg_img keeps whatever visibility it had.
        return;
    }
    if (bgAni)
        bgAni->setVisible(false);
    if (bgImg) {
        bgImg->setVisible(true);
        if (engine::FileUtils::instance().isFileExist("images/addin/hall/bg.png"))
            bgImg->loadTexture("images/addin/hall/bg.png");
    }
}

void wireGameBoxEntries(const FindButton& find, const OpenEntry& open, std::vector<int64_t> createGames)
{
    const std::string ui = std::string(UIBehave) + ".ui.";
    // The listener outlives this call, so it captures by value. The analytics label is a view, so
    // its text must live as long as the button. Whatever make returns goes to open, null included,
    // so open must accept null.
    auto entry = [&](const char* name, std::string_view analytics, std::function<std::shared_ptr<Screen>()> make) {
        if (auto button = find(name))
            button->addClickEventListener([analytics, make = std::move(make), open](engine::Widget&) {
                auto dialog = make();
                host::theAnalyticsMgr().LogEvent(std::string(analytics), "game_box_hall_scene", 0);
                theAudioMgr().playClick();
                open(dialog);
            });
    };
    entry("create_game_box_btn", ANALYTICS_EVENT_ID_CREATE_BOX, [ui, games = std::move(createGames)]() -> std::shared_ptr<Screen> {
        auto dialog = theModuleRegistry().create<GameBoxLayerScreen>(ui + "GameBoxLayer", 0);
        // An empty list is not passed on, which leaves the dialog's own choice of games in place.
        if (dialog && !games.empty())
            dialog->setGameList(games);
        return dialog;
    });
    // Joining uses the same screen as creating; the last argument tells them apart, 0 to create
    // and 1 to join.
    entry("join_game_box_btn", ANALYTICS_EVENT_ID_JOIN_BOX,
          [ui] { return theModuleRegistry().create<GameBoxLayerScreen>(ui + "GameBoxLayer", 1); });
    // The two list entries also share a screen, with 1 for the records and 0 for the created
    // tables.
    entry("game_box_record_btn", ANALYTICS_EVENT_ID_RECORD_LIST,
          [ui] { return theModuleRegistry().create<GameBoxListScreen>(ui + "GameBoxListLayer", 1); });
    entry("game_box_list_btn", ANALYTICS_EVENT_ID_CREATED_BOX_LIST,
          [ui] { return theModuleRegistry().create<GameBoxListScreen>(ui + "GameBoxListLayer", 0); });
}

} // namespace hall::HallShell
