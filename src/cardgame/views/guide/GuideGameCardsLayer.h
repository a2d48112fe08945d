// The tutorial's card table, on the table card layer's layout: the fixed deal in two parts
// around the spade call, the fixed bury, and the six scripted tricks. Nothing comes from a server
// and nothing is judged: the player's touches only choose when, never what, is played; the bots
// play 2 or 3 seconds after their turn comes. The tutorial scene calls the operations step by step
// and listens to the tutorial events posted here.
#pragma once

#include "hall/common/WindowBase.h"

#include "cardgame/conf/Card.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/models/core/RePlayGameLogic.h"

#include "engine/base/Vec2.h"
#include "host/HostEnums.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Armature;
class Scale9Sprite;
class Timeline;
class Widget;
} // namespace engine

namespace TrelMoor {

class CardView;
class ClockUI;
class GuideJiaoZhuUI;
class GuidePlayData;
class Loader;
struct GuideRound;

class GuideGameCardsLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameCardsLayer.csb";
    static constexpr const char* kThrowAni = "throw_card_ani";
    static constexpr const char* kBlinkImage = "TrelMoor/images/blink.png";
    static constexpr int kTagJiaoZhu = 10001;
    static constexpr int kTagHideClock = 10013;
    static constexpr int kTagOutClock = 10015;
    static constexpr double kDealSeconds = 0.5;
    static constexpr double kTrickClearSeconds = 2;
    static constexpr double kClockSeconds = 30;
    static constexpr uint8_t kSpades = 0x40;
    static constexpr int kLevel = 2;

    static const CardList kDealPart1;
    static const CardList kDealPart2;
    static const CardList kBottomCards;
    static const CardList kBuryCards;
    static const CardList kHandAfterBury;

    // The voice of a play: what is said and whether a ruff or over-ruff plays at a chair.
    enum class Ruff { None, BiLe, GaiBi };
    struct Voice {
        std::string name; // "" none
        Ruff ruff = Ruff::None;
        uint16_t ruffChair = 0;
    };
    // The voice of record `index` of the script; `pick` (0 or 1) chooses between the two
    // lines of a take-over or a follow. The tractor and throw flags are not looked at.
    static Voice voiceOf(const GuidePlayData& data, int index, int pick);

    // Left edges of the hand and its first plain card, the right edge of the hand, card height.
    struct MidPos {
        engine::Vec2 left, middle, right;
        float height = 0;
    };

    GuideGameCardsLayer(Key key, Loader& loader);
    static std::shared_ptr<GuideGameCardsLayer> create(Loader& loader);

    // --- what the scene calls, in its order ---
    void dispatchCardStep1();
    std::optional<engine::Vec2> getJiaoZhuPos() const;
    void dispatchCardStep2();
    void setHideCards();
    void hideCallCards();
    void toHideCards();
    engine::Vec2 getHideCardPos() const;
    engine::Vec2 getHideCardPos1() const;
    MidPos getMidPos() const;
    void showOutCards();
    engine::Vec2 getCardPos() const;
    void showUseableCards();
    engine::Vec2 getBtnOutPos() const;
    void turnToNextOutcard();
    void clearOutCards();
    void showLastOutCards();
    void showOutClock(bool on);

    // --- the buttons, as their touches deliver them ---
    void onBtnOutCard();
    void onHideCardPressed();

    // --- what the player sees ---
    const std::shared_ptr<CardView>& hand() const { return m_hand; }
    const std::shared_ptr<CardView>& outRow(uint16_t chair) const { return m_outRows[chair % 4]; }
    const std::shared_ptr<CardView>& callRow(uint16_t chair) const { return m_callRows[chair % 4]; }
    std::shared_ptr<GuideJiaoZhuUI> jiaoZhu() const;
    std::shared_ptr<ClockUI> clock(int tag) const;
    std::shared_ptr<engine::Widget> widget(const std::string& path);
    const std::shared_ptr<engine::Scale9Sprite>& blink() const { return m_blink; }
    const std::shared_ptr<engine::Armature>& throwAni() const { return m_throwAni; }
    const engine::NodePtr& ruffAni() const { return m_ruffAni; }
    const engine::NodePtr& ruffText() const { return m_ruffText; }
    bool isDealing() const;

protected:
    void onCreate() override;
    void onExit() override;

private:
    using HandCallback = std::function<void(int type)>;

    void buildRows();
    void buildAnimations();
    void bindButtons();
    void setCards(CardView& view, const CardList& cards, bool stars, int style);
    void setHandCardStyle(bool bury);
    void setHandCallback(HandCallback fn);
    CardList sorted(CardList cards) const;
    void showButtons(std::initializer_list<const char*> names, bool shown);
    void setResponding(const char* name, bool on);
    engine::Vec2 anchorOf(uint16_t chair) const;
    engine::Vec2 worldOf(const std::string& path);

    void onGuide3();
    void dealTick1();
    void dealTick2();
    void onHidecardSelected();
    void raiseOwn(const CardList& cards);
    bool takeOwnRaise();
    void showCardsBig(const GuideRound& r);
    void showOutAni(const GuideRound& r);
    void showAniThrowCard(const GuideRound& r);
    void showAniTractor(const GuideRound& r);
    void showVoice(const GuideRound& r);
    void showAniBiPai(Ruff kind, uint16_t chair);
    void showAniBlink(uint16_t chair);
    void hideBlink();
    void onAutoOutcard();
    host::GenderType genderOf(uint16_t chair) const;

    Loader& m_loader;
    std::shared_ptr<GuidePlayData> m_data;
    RePlayGameLogic m_sort;
    GameLogic m_stars; // the trump that the stars show
    engine::NodePtr m_cardNode;
    engine::NodePtr m_btnPanel;
    std::shared_ptr<CardView> m_hand;
    std::array<std::shared_ptr<CardView>, 4> m_outRows{};
    std::array<std::shared_ptr<CardView>, 4> m_callRows{};
    std::shared_ptr<engine::Armature> m_throwAni;
    std::shared_ptr<engine::Scale9Sprite> m_blink;
    std::shared_ptr<engine::Scale9Sprite> m_blinkChild;
    std::optional<engine::Size> m_blinkSize;
    engine::NodePtr m_ruffAni, m_ruffText;
    std::shared_ptr<engine::Timeline> m_ruffAniTimeline, m_ruffTextTimeline;
    HandCallback m_handCallback;
    int m_dealt2 = 0;
    bool m_ownRaise = false;
};

} // namespace TrelMoor
