// The rank dialog: the activity rank with each player's signature and the daily score rank, on
// two tabs, each with the player's own row (join or leave, the signature dialog or a game).
// Both lists are kept in the store and shown again without a request until they expire.
#pragma once

#include <array>
#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/HallScreens.h"
#include "hall/ui/RankRules.h"

namespace engine {
class ListView;
class Widget;
} // namespace engine

namespace hall {

class WebAnswer;

class RankListLayer : public DialogBase, public Screen {
public:
    using Tab = RankRules::Tab;
    static constexpr const char* kLayout = "ui/ui_3/rank_list_layer.csb";

    explicit RankListLayer(Key key);
    static std::shared_ptr<RankListLayer> create();

    // Redraws the activity tab's own row from the stored answer (after a signature change).
    void updateMineActiveItem();
    void chooseTab(Tab tab);
    void onScrolledToBottom(Tab tab);
    void onClose() override;

    size_t rowCount(Tab tab) const;
    bool isWaiting() const { return m_waiting.isShown(); }
    bool isPending(Tab tab) const { return view(tab).pending; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    struct TabView {
        engine::NodePtr panel, highlight, mine, empty;
        std::shared_ptr<engine::ListView> list;
        engine::NodePtr templ;
        RankRules::Paging paging;
        bool pending = false;
    };

    TabView& view(Tab tab) { return m_tabs[tab == Tab::Active ? 0 : 1]; }
    const TabView& view(Tab tab) const { return m_tabs[tab == Tab::Active ? 0 : 1]; }
    void findTab(Tab tab, const char* prefix);
    void prepare(Tab tab);
    // False (and the empty panel shown) for an answer that is not good.
    bool onRankAnswer(Tab tab, const WebAnswer& answer);
    void showKept(Tab tab);
    void addRows(Tab tab);
    void moveAfterPage(Tab tab, size_t rowsBefore);
    void drawMine(Tab tab);
    void drawButtons(Tab tab, int64_t status);
    void onJoinOrLeave(Tab tab, bool join);
    void showWaiting(Tab tab);

    std::array<TabView, 2> m_tabs;
    LocalWaitingIndicator m_waiting;
    engine::NodePtr _bg;
};

} // namespace hall
