// The long sign-in page: a full-screen layer with the four weeks of the 28-day cycle, the seven
// days of the shown week with their gifts, today's frame and the sign-in button. It shows the
// week of the current day once the state is in; a week tile shows that week. A tap outside the
// panel, the close button or the back key closes it.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"
#include "plugin/tmPluginLongSignIn/LongSignInModule.h"
#include "plugin/tmPluginLongSignIn/SignInGiftModule.h"

namespace engine {
class Button;
class ImageView;
class Text;
class TextAtlas;
} // namespace engine

namespace plugin {

class LongSignInLayer : public hall::WindowBase<engine::Layer>, public hall::Screen {
public:
    static constexpr const char* kLayout = "plugin/tmPluginLongSignIn/res/ui/LongSignInLayer";
    static constexpr const char* kAnalyticsLabel = "long_sign_in_layer";
    static constexpr double kWaitingDelay = 0.2;
    static constexpr int kWeeks = 4;
    static constexpr int kDaysAWeek = 7;

    explicit LongSignInLayer(Key key);
    static std::shared_ptr<LongSignInLayer> create();

    const LongSignInModule& module() const { return m_module; }
    // Whether the shared waiting layer is up over the page (only after the delay).
    bool isWaitingShown() const { return m_waitingShown; }
    // The week shown; 0 before the state is in.
    int shownWeek() const { return m_week; }

protected:
    void onCreate() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;
    void onClose() override;

private:
    // A tile's gift picture and count.
    struct GiftTile {
        std::shared_ptr<engine::ImageView> image;
        std::shared_ptr<engine::TextAtlas> count;
    };
    struct DayTile {
        std::shared_ptr<engine::Node> tile;
        GiftTile gift;
        std::shared_ptr<engine::Text> day;
        std::shared_ptr<engine::Node> select, stamp, sparkle;
    };

    void findWidgets();
    void startTitleAnimation();
    void resetView();
    void onState(bool ok, const std::string& message);
    void showWeek(int week);
    void showGift(const GiftTile& tile, const SignInGift& gift) const;
    void showTodayFrame(int week);
    void showSignButton();
    void onSignIn();
    void onSignedIn(bool ok, const std::string& message);
    void showReceivedGifts();
    void openItemGuide(const SignInGift& gift);
    void showWaiting();
    void hideWaiting();
    void logEvent(const char* event) const;

    LongSignInModule m_module;
    SignInGiftModule m_gifts;
    bool m_loaded = false;
    bool m_waitingShown = false;
    int m_week = 0;
    std::shared_ptr<engine::Node> m_panel, m_marker, m_frame, m_bigFrame, m_signAni;
    std::array<std::shared_ptr<engine::Node>, 3> m_titleAnis;
    std::shared_ptr<engine::Button> m_signBtn;
    std::array<std::shared_ptr<engine::Node>, kWeeks> m_weekTiles;
    std::array<GiftTile, kWeeks> m_weekGifts;
    std::array<DayTile, kDaysAWeek> m_days;
};

} // namespace plugin
