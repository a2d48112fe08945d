// The screen audit: every stop of the screen walk (every scene, every dialog the registry makes,
// the table in each state a hand reaches) is checked for what a player would meet: a tappable
// whose hit box misses what is drawn for it or lies under another, texts that do not fit or show
// a placeholder, tabs that cannot be told apart, and anything drawn outside the design area.
#include "ClientStartup.h"
#include "ContactSheet.h"
#include "ScreenTour.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scene.h"
#include "engine/nodes/Sprite.h"
#include "engine/nodes/TextAtlas.h"
#include "engine/nodes/TextMetrics.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "support/PrivateUserDefaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <optional>
#include <set>
#include <sstream>

namespace {

constexpr float kSlack = 1; // rounding of placed boxes
const engine::Rect kDesignArea(0, 0, 1364, 768);

using engine::Node;
using engine::Rect;

Rect cut(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
}
Rect join(const Rect& a, const Rect& b)
{
    if (a.size.width * a.size.height <= 0)
        return b;
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    const float x1 = std::max(a.maxX(), b.maxX()), y1 = std::max(a.maxY(), b.maxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}
bool covers(const Rect& outer, const Rect& inner)
{
    return inner.minX() >= outer.minX() - kSlack && inner.minY() >= outer.minY() - kSlack &&
           inner.maxX() <= outer.maxX() + kSlack && inner.maxY() <= outer.maxY() + kSlack;
}
float area(const Rect& r) { return r.size.width * r.size.height; }
std::string text(const Rect& r)
{
    std::ostringstream s;
    s << "[" << r.minX() << "," << r.minY() << " " << r.size.width << "x" << r.size.height << "]";
    return s.str();
}

bool isAncestor(const Node* maybe, const Node* of)
{
    for (const Node* p = of->getParent(); p; p = p->getParent())
        if (p == maybe)
            return true;
    return false;
}

bool shown(const Node& node) { return node.isRunning() && node.isVisibleInTree() && node.getDisplayedOpacity() > 0; }

// What of the node shows: its box cut by every clipping parent.
Rect showsIn(const Node& node)
{
    Rect box = node.getWorldBoundingBox();
    for (const Node* p = node.getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<const engine::Widget*>(p); w && w->isClippingEnabled())
            box = cut(box, p->getWorldBoundingBox());
    return box;
}
bool clipped(const Node& node)
{
    for (const Node* p = node.getParent(); p; p = p->getParent())
        if (auto* w = dynamic_cast<const engine::Widget*>(p); w && w->isClippingEnabled())
            return true;
    return false;
}

// The text a node shows, if it is a text.
std::optional<std::string> shownText(const Node& node)
{
    if (auto* t = dynamic_cast<const engine::Text*>(&node))
        return t->getString();
    if (auto* l = dynamic_cast<const engine::Label*>(&node))
        return l->getString();
    if (auto* a = dynamic_cast<const engine::TextAtlas*>(&node))
        return a->getString();
    if (auto* b = dynamic_cast<const engine::Button*>(&node); b && !b->getTitleText().empty())
        return b->getTitleText();
    return std::nullopt;
}

// The picture a node shows, if any.
std::string shownImage(const Node& node)
{
    if (auto* i = dynamic_cast<const engine::ImageView*>(&node))
        return i->getRenderFile().isFound() ? i->getRenderFile().name() : "";
    if (auto* b = dynamic_cast<const engine::Button*>(&node))
        return b->getShownImage().isFound() ? b->getShownImage().name() : "";
    if (auto* l = dynamic_cast<const engine::Layout*>(&node))
        return l->getBackGroundImage().isFound() ? l->getBackGroundImage().name() : "";
    if (auto* bar = dynamic_cast<const engine::LoadingBar*>(&node))
        return bar->getRenderFile().isFound() ? bar->getRenderFile().name() : "";
    return "";
}

// Whether the node puts something on the screen itself (a picture, a text, a colour).
bool draws(const Node& node)
{
    if (area(node.getWorldBoundingBox()) <= 0)
        return false;
    if (auto t = shownText(node); t && !t->empty())
        return true;
    if (!shownImage(node).empty())
        return true;
    if (auto* l = dynamic_cast<const engine::Layout*>(&node))
        return l->getBackGroundColor().has_value();
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return s->getTexture() || s->getSpriteFrame();
    return dynamic_cast<const engine::LayerColor*>(&node) != nullptr;
}

bool passesOn(const Node& node)
{
    auto* w = dynamic_cast<const engine::Widget*>(&node);
    return w && !w->isSwallowTouches();
}

bool tappable(const Node& node)
{
    auto* w = dynamic_cast<const engine::Widget*>(&node);
    return w && w->isTouchEnabled() && w->isEnabled() && shown(node) && area(showsIn(node)) > 0 &&
           !dynamic_cast<const engine::ScrollView*>(&node);
}

void forEachShown(const std::shared_ptr<Node>& node, const std::function<void(const std::shared_ptr<Node>&)>& fn)
{
    if (!node->isVisible())
        return;
    fn(node);
    for (const auto& child : std::vector(node->getChildren()))
        forEachShown(child, fn);
}

std::string pathOf(const Node& node, const Node& root)
{
    std::string path;
    for (const Node* n = &node; n; n = n->getParent()) {
        std::string name = n->getName().empty() ? "<unnamed>" : n->getName();
        path = path.empty() ? name : name + "/" + path;
        if (n == &root)
            break;
    }
    return path;
}

// Texts a layout leaves in when nobody puts data in them.
const std::set<std::string> kPlaceholders = {"Label", "Text", "Button", "Text Label", "TextLabel", "New Label", "label", "text"};

class Audit {
public:
    std::vector<std::string> findings;

    void check(const app::ScreenStop& stop)
    {
        m_stop = &stop;
        std::vector<std::shared_ptr<Node>> all;
        forEachShown(stop.screen, [&](const std::shared_ptr<Node>& n) {
            if (shown(*n))
                all.push_back(n);
        });
        std::vector<std::shared_ptr<Node>> taps;
        for (const auto& n : all)
            if (tappable(*n))
                taps.push_back(n);
        std::vector<std::shared_ptr<Node>> reachable;
        for (const auto& t : taps)
            if (modal(*t) || reachedAtItsCentre(*t))
                reachable.push_back(t);
        for (const auto& t : reachable)
            coversWhatItDraws(*t, taps);
        for (size_t i = 0; i < reachable.size(); ++i)
            for (size_t j = i + 1; j < reachable.size(); ++j)
                apart(*reachable[i], *reachable[j]);
        for (const auto& n : all) {
            textFits(*n);
            insideTheDesignArea(*n);
        }
        for (const auto& n : all)
            if (auto* list = dynamic_cast<const engine::ListView*>(n.get()))
                itemsDiffer(*list);
        if (stop.screen == stop.scene)
            cornerClearOfTheTable(*stop.scene);
    }

private:
    void find(const Node& node, const std::string& what)
    {
        findings.push_back(m_stop->name + ": " + pathOf(node, *m_stop->screen) + ": " + what);
    }

    // Its own drawing and its children's; when it is the one tappable of a tile (a frame-less
    // panel of art with nothing else to tap), the tile's art too.
    Rect drawnFor(const Node& node, const std::vector<std::shared_ptr<Node>>& taps) const
    {
        Rect drawn;
        auto add = [&drawn](const std::shared_ptr<Node>& n) {
            if (shown(*n) && draws(*n))
                drawn = join(drawn, showsIn(*n));
        };
        forEachShown(const_cast<Node&>(node).shared_from_this(), add);
        const Node* tile = node.getParent();
        if (!tile || tile == m_stop->screen.get() || tappable(*tile) || draws(*tile))
            return drawn;
        const bool alone = std::none_of(taps.begin(), taps.end(), [&](const std::shared_ptr<Node>& t) {
            return t.get() != &node && isAncestor(tile, t.get()) && !isAncestor(&node, t.get());
        });
        // Art of the tile centred on the button is what the player takes for it.
        const Rect own = node.getWorldBoundingBox();
        if (alone)
            for (const auto& sibling : tile->getChildren())
                if (sibling.get() != &node && shown(*sibling) && draws(*sibling)) {
                    const Rect art = showsIn(*sibling);
                    if (own.containsPoint({art.midX(), art.midY()}))
                        forEachShown(sibling, add);
                }
        return drawn;
    }

    void coversWhatItDraws(const Node& node, const std::vector<std::shared_ptr<Node>>& taps)
    {
        const Rect hit = showsIn(node);
        const Rect drawn = cut(drawnFor(node, taps), showsIn(*node.getParent()));
        if (area(drawn) > 0 && !covers(hit, drawn))
            find(node, "its hit box " + text(hit) + " does not cover what is drawn for it " + text(drawn));
    }

    // The widget a touch takes is the one it lights up; none lights up under a non-widget layer
    // that takes the touch. A tappable under a modal layer (one taking touches on the whole
    // design area, such as a one-time tip closed by any tap) is out of the player's reach for now.
    bool reachedAtItsCentre(const Node& node)
    {
        const Rect hit = showsIn(node);
        auto& events = engine::Director::instance().getEventDispatcher();
        events.touchBegan({hit.midX(), hit.midY()});
        std::vector<std::shared_ptr<Node>> lit;
        forEachShown(m_stop->scene, [&](const std::shared_ptr<Node>& n) {
            if (auto* w = dynamic_cast<const engine::Widget*>(n.get()); w && w->isHighlighted())
                lit.push_back(n);
        });
        events.touchCancelled();
        const bool reached = std::any_of(lit.begin(), lit.end(), [&](const std::shared_ptr<Node>& n) {
            return n.get() == &node || isAncestor(&node, n.get());
        });
        if (reached)
            return true;
        if (std::any_of(lit.begin(), lit.end(), [](const std::shared_ptr<Node>& n) { return modal(*n); }))
            return false;
        find(node, "a tap at its centre reaches " + (lit.empty() ? std::string("no widget") : pathOf(*lit.front(), *m_stop->scene)));
        return false;
    }

    static bool modal(const Node& node)
    {
        auto* w = dynamic_cast<const engine::Widget*>(&node);
        return w && w->isSwallowTouches() && covers(showsIn(node), kDesignArea);
    }

    // Two tappables may share a place when one is the other's child, passes touches on
    // (`"swallow": false` in its layout) or is a modal layer.
    void apart(const Node& a, const Node& b)
    {
        if (isAncestor(&a, &b) || isAncestor(&b, &a) || passesOn(a) || passesOn(b) || modal(a) || modal(b))
            return;
        const Rect both = cut(showsIn(a), showsIn(b));
        if (both.size.width > kSlack && both.size.height > kSlack)
            find(a, "overlaps " + pathOf(b, *m_stop->screen) + " at " + text(both));
    }

    void textFits(const Node& node)
    {
        auto words = shownText(node);
        if (!words || words->empty())
            return;
        if (kPlaceholders.contains(*words))
            find(node, "shows the placeholder \"" + *words + "\"");
        const engine::Size box = node.getContentSize();
        if (auto* t = dynamic_cast<const engine::Text*>(&node); t && !t->isIgnoreContentAdaptWithSize()) {
            const auto need = engine::TextMetrics::measure(*words, t->getFontSize(), box.width);
            if (need.height > box.height + kSlack)
                find(node, "\"" + *words + "\" needs " + std::to_string(int(need.height)) + " of height, its box has " +
                               std::to_string(int(box.height)));
        }
        if (auto* b = dynamic_cast<const engine::Button*>(&node)) {
            const float need = engine::TextMetrics::lineWidth(*words, b->getTitleFontSize());
            if (need > box.width + kSlack)
                find(node, "its title \"" + *words + "\" is " + std::to_string(int(need)) + " wide, the button " +
                               std::to_string(int(box.width)));
        }
    }

    void insideTheDesignArea(const Node& node)
    {
        if (!draws(node) || clipped(node))
            return;
        const Rect box = node.getWorldBoundingBox();
        if (!covers(kDesignArea, box))
            find(node, "is drawn at " + text(box) + ", outside the design area");
    }

    // Tabs and list rows stand for different things: they must not all look the same.
    void itemsDiffer(const engine::ListView& list)
    {
        const auto& items = list.getItems();
        if (items.size() < 2)
            return;
        std::set<std::string> looks;
        for (const auto& item : items) {
            std::string look;
            forEachShown(item, [&](const std::shared_ptr<Node>& n) {
                if (n.get() == item.get())
                    return; // the item's own frame may mark the selected one
                if (auto t = shownText(*n))
                    look += "text:" + *t + ";";
                if (auto image = shownImage(*n); !image.empty())
                    look += "image:" + image + ";";
            });
            looks.insert(look);
        }
        if (looks.size() == 1 && !looks.begin()->empty())
            find(list, "all " + std::to_string(items.size()) + " items show the same: " + *looks.begin());
    }

    // The quest corner stands between the info bar and the east seat: none of its texts or art
    // may lie over a seat's face, name or marks, or over the bar and the score cards under it.
    void cornerClearOfTheTable(engine::Scene& scene)
    {
        auto corner = scene.getChildByName("GameTaskLayer");
        if (!corner)
            return;
        auto drawing = [](const std::shared_ptr<Node>& root) {
            std::vector<std::shared_ptr<Node>> nodes;
            forEachShown(root, [&](const std::shared_ptr<Node>& n) {
                if (shown(*n) && draws(*n))
                    nodes.push_back(n);
            });
            return nodes;
        };
        const auto parts = drawing(corner);
        for (const char* neighbour : {"PlayersLayer", "GameInfoLayer"}) {
            auto views = scene.findDescendantByName(neighbour);
            for (const auto& other : views ? drawing(views) : std::vector<std::shared_ptr<Node>>{})
                for (const auto& part : parts) {
                    const Rect both = cut(showsIn(*part), showsIn(*other));
                    if (both.size.width > kSlack && both.size.height > kSlack)
                        find(*part, "lies over " + pathOf(*other, scene) + " at " + text(both));
                }
        }
    }

    const app::ScreenStop* m_stop = nullptr;
};

class ScreenAuditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        engine::Director::instance().reset();
        engine::FileUtils::instance().reset();
        m_defaults = std::make_unique<testsupport::PrivateUserDefaults>();
        engine::Application::instance().setTargetPlatform(engine::TargetPlatform::Android);
        app::StartOptions options;
        options.fixturePath = std::string(TM_RES_DIR) + "/sim/lobby.json";
        options.seed = 7;
        std::string error;
        m_client = app::ClientStartup::start(options, error);
        ASSERT_TRUE(m_client) << error;
        engine::Director::instance().stepFrames(3);
    }
    void TearDown() override
    {
        m_client.reset();
        engine::LayoutLoader::purgeCache();
        m_defaults.reset();
        engine::Director::instance().reset();
        engine::FileUtils::instance().reset();
    }

    std::unique_ptr<testsupport::PrivateUserDefaults> m_defaults;
    std::unique_ptr<app::ClientStartup> m_client;
};

TEST_F(ScreenAuditTest, EveryScreenAPlayerMeetsPassesTheAudit)
{
    Audit audit;
    std::vector<std::string> stops;
    std::string error;
    const bool walked = app::walkScreens(*m_client, [&](const app::ScreenStop& stop) {
        stops.push_back(stop.name);
        audit.check(stop);
    }, error);
    EXPECT_TRUE(walked) << error;
    // The walk reaches the table in every state a hand goes through, and a friend room's panels.
    for (const char* needed : {"login", "hall-home", "hall-category", "room-list-tab-1", "table-ready", "table-call",
                               "table-play", "table-result", "table-wager", "table-achievement", "table-user-info",
                               "table-user-info-own", "table-chat", "table-broadcast", "table-broadcast-log",
                               "table-quests", "table-quests-lottery", "table-quests-novice", "table-more-benefits", "table-card-counter-use", "table-card-counter", "table-card-counter-seats", "table-friend-rules", "table-friend-ready",
                               "table-friend-list", "table-friend-vote", "table-friend-dissolved", "tutorial-mask",
                               "tutorial-hint", "tutorial-result"})
        EXPECT_NE(std::find(stops.begin(), stops.end(), needed), stops.end()) << "no stop " << needed;
    std::string report;
    for (const auto& f : audit.findings)
        report += "\n  " + f;
    EXPECT_TRUE(audit.findings.empty()) << audit.findings.size() << " findings on " << stops.size() << " screens:" << report;
}

// The contact sheet (trelmoor --screens DIR): a PNG of each stop of the same walk, and an index
// that shows every picture under its stop's name.
TEST_F(ScreenAuditTest, TheContactSheetHasAPictureOfEveryScreenAndAnIndexNamingThem)
{
    const auto folder = std::filesystem::path(engine::FileUtils::instance().getWritablePath()) / "screens";
    std::string error;
    const auto names = app::writeContactSheet(*m_client, folder.string(), error);
    EXPECT_TRUE(error.empty()) << error;
    ASSERT_GT(names.size(), 10u);
    std::ifstream in(folder / "index.html");
    const std::string index((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t pictures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        pictures += entry.path().extension() == ".png";
    EXPECT_EQ(pictures, names.size()) << "one picture per screen";
    for (size_t i = 0; i < names.size(); ++i) {
        char number[32];
        std::snprintf(number, sizeof number, "%02zu-", i + 1);
        const std::string file = number + names[i] + ".png";
        std::ifstream png(folder / file, std::ios::binary);
        char signature[8] = {};
        png.read(signature, sizeof signature);
        EXPECT_EQ(std::string(signature, 8), std::string("\x89PNG\r\n\x1a\n", 8)) << file;
        EXPECT_NE(index.find("src=\"" + file + "\""), std::string::npos) << file << " is not shown in the index";
        EXPECT_NE(index.find("<figcaption>" + names[i] + "</figcaption>"), std::string::npos) << names[i];
    }
}

} // namespace
