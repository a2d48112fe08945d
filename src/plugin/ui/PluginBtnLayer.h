// A hall bar button of a plug-in package: one of the shared templates under plugin/ui with the
// package's image, a show rule, a red dot or a day-marked animation image where it has one, and
// a tap that plays the click, logs its analytics event, opens its page and may tell the bottom
// bar's "more" strip to close. What differs between packages is data (Setup); buttons with
// logic of their own derive from it. Making one has no effect beyond its node: what it listens
// to is heard only while it is in the running scene, and isShowBtn() false ends it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"

namespace engine {
class Button;
class Sprite;
} // namespace engine

namespace plugin {

class PluginBtnLayer : public hall::WindowBase<engine::Layer>, public hall::PluginBtnScreen {
public:
    enum class Look { BottomNormal, BottomTip, BottomAni, TopAni, TopAni2, TopBig };

    struct Setup {
        std::string name = {}; // the package's name ("Bank" for tmPluginBank)
        Look look = Look::BottomNormal;
        std::string image = {}; // the button's image in the package's res folder; empty: the template's
        std::function<bool()> shown = {}; // none: always
        bool sound = true;
        std::string_view analytics = {}; // empty: none
        std::string_view label = "hall_scene";
        std::function<void()> open = {};
        bool raisesMoreClick = false;
        std::function<bool()> dot = {};                // the red dot's rule; none: no dot
        std::function<std::string()> aniImage = {};    // the animation sprite's image (a package file)
        std::function<void()> afterOpen = {};          // before the dot and image are evaluated again
        bool wobble = false;
        bool naturalSize = false; // the button takes its image's size
    };

    PluginBtnLayer(Key key, Setup setup);
    static std::shared_ptr<PluginBtnLayer> create(Setup setup);

    bool isShowBtn() override;

    // Show rules: a host boolean setting is on; a server switch bit is set, or not.
    static std::function<bool()> boolConfig(int id);
    static std::function<bool()> switchSet(uint32_t bit);
    static std::function<bool()> switchClear(uint32_t bit);

    static std::string templateOf(Look look);
    // "plugin/tmPlugin<package>/res/<file>".
    static std::string packageFile(std::string_view package, std::string_view file);
    // The page of a package ("plugin.tmPlugin<package>.src[.64bit].<page>") on the running scene.
    static void openPackagePage(std::string_view package, std::string_view page);
    // The hall's prize wheel of a lottery type (0 the daily wheel, 1 the collection wheel).
    static void openLotteryPage(int lotteryType);
    // A hall screen ("ui.X") of kind Screen on the running scene; none when it is not there.
    static void openHallScreen(std::string_view name);
    // A new hall screen ("ui.X") of that kind; null, with one line, when it is not there.
    template <class Kind>
    static std::shared_ptr<Kind> hallPage(std::string_view name)
    {
        if (!hasHallScreen(name))
            return nullptr;
        return hall::requireHall<Kind>(name);
    }
    static bool hasHallScreen(std::string_view name);
    static void addToRunningScene(const std::shared_ptr<engine::Node>& node);

    const Setup& setup() const { return m_spec; }
    const std::shared_ptr<engine::Button>& button() const { return m_btn; }
    bool isDotShown() const;
    const std::string& animationImage() const { return m_aniImage; }

protected:
    void onCreate() override;
    // Once the template is in: the package's own extras.
    virtual void onBuilt() {}
    virtual void onTapped();
    // The dot and the animation image by their rules.
    void refresh();
    void showDot(bool shown);
    void setAnimationImage(const std::string& path);
    void playAnimation();
    void installTap();

    std::shared_ptr<engine::Button> m_btn;
    std::shared_ptr<engine::Node> m_dot, m_ani;
    std::shared_ptr<engine::Sprite> m_aniSprite;

private:
    void startWobble();

    Setup m_spec;
    std::string m_aniImage;
};

} // namespace plugin
