// The four seat panels of the card table: face with its head frame, short name, money or score,
// the ready, offline, auto-play, banker and owner marks, chat and emoticon bubbles, the player's
// void-suit notes on the opponents, the trump caller's cards and, on the player's own seat, the
// deal's multiplier. Panel n always shows seat view n. It hears only the bus and reads the store
// when it refreshes; it publishes the own row's right edge and the multiplier's position at
// construction, and in private tables lets the player take an empty seat.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "engine/nodes/Layer.h"
#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class ImageView;
class Widget;
} // namespace engine

namespace TrelMoor {

class CardView;
class GameCache;
class GameData;
class Loader;
struct TrelMoorTable;
namespace ConstDef {
class Data;
}

class PlayersLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.PlayersLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/PlayersLayer.csb";
    static constexpr const char* kChatSheet = "TrelMoor/plist/chat.plist";
    static constexpr int kHintTag = 1000;
    static constexpr int kHintZ = 999;
    static constexpr double kBubbleSeconds = 3;
    static constexpr int kFirstEmoticon = 1;
    static constexpr int kLastEmoticon = 16;
    // What an empty seat shows at a deal's start.
    static constexpr int64_t kPlaceholderWealth = 3688;
    static constexpr int64_t kPlaceholderScore = 66;

    // An amount as a seat shows it: the text and the unit (its character for other seats, its
    // picture for the own seat); both empty when no unit applies.
    struct Amount {
        std::string text;
        std::string unit;
        std::string unitPicture;
        bool operator==(const Amount&) const = default;
    };
    // The amount's text: whole below 10000, else in 万 or 亿 cut to five characters with trailing
    // zeros dropped; the own seat puts "/" (its font's minus glyph) before a negative text.
    static Amount amountText(int64_t amount, bool ownSeat);
    // The doubling factor of a frame init: m1 x (m2 + m4) / 2 over the doubling multipliers by
    // view, a view whose flag is 0 counting 1; a factor of 0 counts 1.
    static double doublingFactor(const std::array<int64_t, 4>& flags, const std::array<int64_t, 4>& times);

    static std::shared_ptr<PlayersLayer> create(Loader& loader);
    PlayersLayer(Key, Loader& loader);

    // --- what tests read ---
    const std::shared_ptr<CardView>& callCards() const { return _callCards; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    struct Seat {
        engine::NodePtr panel;
        engine::NodePtr headBg;
        std::shared_ptr<engine::ImageView> head;
        engine::NodePtr avatar;
        engine::NodePtr banker, off, delegate, ready, fang;
        engine::NodePtr name, score, suffix;
        std::shared_ptr<engine::ImageView> scoreIcon;
        std::shared_ptr<engine::ImageView> chat;
        engine::NodePtr chatText;
        engine::NodePtr baozi, baoziHolder;
        engine::NodePtr gapBg;
        std::array<engine::NodePtr, 5> gapIcons{};
        std::shared_ptr<engine::Widget> sit;
    };

    void findWidgets();
    void publishPositions();
    void bindTaps();
    void bindSeatEvents();
    void bindDealEvents();

    // --- seats ---
    void updatePlayer(uint16_t view);
    void updatePlayers(uint16_t from, uint16_t to);
    void showUser(uint16_t view);
    void setName(uint16_t view, const std::string& name);
    void updateUserCurrency(uint16_t view, int64_t amount);
    void setReady(uint16_t view, bool on);
    void setOffline(uint16_t view, bool on);
    void setDelegate(uint16_t view, bool on);
    void updateUserFrame(uint16_t view, uint32_t frame);
    void updateBankers();
    void updateSitPanel();
    void updateCurrencyIcons();
    void onFixNoUser();
    void adjustUILayout();

    // --- the deal ---
    void setTimes(const std::string& text);
    void setTimes(int64_t times) { setTimes(std::to_string(times)); }
    void updateCallCards();
    void clearCallCards();
    void updateUserGap();
    void onFrameInit();
    void onResultClose();
    void onMatchStandUp();
    void onSeatExchange(const BusPayload::SeatExchangeAnswer& answer);

    // --- bubbles and taps ---
    void onUserChatMsg(const BusPayload::Chat& chat);
    void onUserBaoziMsg(const BusPayload::ViewValue& baozi);
    void hideLater(uint16_t view, const engine::NodePtr& bubble);
    void onHeadClicked(uint16_t view);
    void onClickEventSit(uint16_t view);
    void onEventShowGuideBuyTools();
    void removeGuideBuyTools();
    engine::NodePtr makeGuideLabel();

    bool hasUser(uint16_t view) const;
    bool coinRoom() const;
    bool playerFreeToSit() const;
    std::string text(const char* key) const;
    Seat* seat(uint16_t view);

    Loader& _loader;
    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameCache> _cache;
    std::shared_ptr<ConstDef::Data> _shared;
    std::shared_ptr<TrelMoorTable> _table;
    std::array<Seat, 4> _seats{};
    engine::NodePtr _sitPanel;
    engine::NodePtr _times;
    std::shared_ptr<engine::Widget> _timesBg;
    std::shared_ptr<engine::Widget> _timesBtn;
    engine::NodePtr _goldBg;
    engine::NodePtr _nameBg;
    std::shared_ptr<CardView> _callCards;
};

} // namespace TrelMoor
