// The player card that opens over the table when a seated player's head is tapped: the player's
// statistics, then on another player's card the props the viewer can throw (bought on the spot
// when none is held), five void-suit notes and the friend request; on the viewer's own card the
// own table items (negative-score reset, double-score card, card counter) to buy and use. Every
// purchase, use and throw is a request; the card follows the answers the store re-posts.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "engine/base/Size.h"
#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class ListView;
} // namespace engine

namespace TrelMoor {

class GameData;
class Loader;
class PropConfig;
class PropState;
struct TrelMoorTable;
struct UsableItem;

class UserInfoUI : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.UserInfoUI";
    static constexpr const char* kLayout = "TrelMoor/ui/UserInfoUI.csb";
    static constexpr int64_t kFriendRequestGapSeconds = 300;

    UserInfoUI(Key key, Loader& loader, uint16_t view);
    // For the view in the request; without one the card shows the viewer's own.
    static std::shared_ptr<UserInfoUI> create(Loader& loader, const BusPayload::View* view);

    // A rate in percent as the card writes it ("%.2f%%"); no value reads "0.00%".
    static std::string rateText(double percent);
    // The background's centre for a view on a screen of that size.
    static engine::Vec2 placeFor(uint16_t view, engine::Size screen);

    uint16_t view() const { return m_view; }

protected:
    void onCreate() override;

private:
    struct Row {
        engine::NodePtr node, holdBg, numText, priceBg, priceText;
    };

    bool own() const { return m_view == 1; }
    BusPayload::UserPtr shownUser() const;
    BusPayload::UserPtr viewer() const;
    std::string text(std::string_view key, std::optional<int> index = std::nullopt) const;
    PropConfig* props() const;
    void tip(const std::string& words) const;
    void close();

    void listenToTheTable();
    void fill();
    Row rowOf(const engine::NodePtr& item) const;
    // Rows from the list's first item, which serves as the model.
    std::vector<Row> buildRows(const std::shared_ptr<engine::ListView>& list, size_t count);

    void buildPropStrip();
    void refreshProps();
    void throwProp(size_t row);
    void onCostAnswered(uint32_t itemId);
    void onInRoomBought(int64_t code);
    void onLanded(const BusPayload::InteractiveItem2& landing);

    void buildItemStrip();
    void refreshItems();
    void tapItem(size_t row);
    void useItem(UsableItem& item, int64_t now);
    void buyItem(const UsableItem& item);
    void useCounter();
    void onBought(int64_t code);

    void buildGapToggles();
    void drawGapToggle(size_t i);
    void toggleGap(size_t i);

    void requestFriend();

    Loader& m_loader;
    uint16_t m_view;
    uint32_t m_userId = 0;
    std::shared_ptr<GameData> m_data;
    std::shared_ptr<PropState> m_state;
    std::shared_ptr<TrelMoorTable> m_table;

    engine::NodePtr m_bg, m_score, m_wealth, m_charm, m_doubleMark;
    std::shared_ptr<engine::ListView> m_propList, m_itemList;
    std::vector<Row> m_propRows, m_itemRows;
    // The table entry (index in the own-item list of the prop table) of each own-item row.
    std::vector<size_t> m_itemEntries;
    std::array<std::shared_ptr<engine::Button>, 5> m_gapButtons{};
};

} // namespace TrelMoor
