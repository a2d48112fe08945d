// The private-table dialog with two pages: my private tables (join, share) and the round records
// of played tables, five more per scroll to the end, each opening its list of rounds, from which
// a recorded round is replayed (from the replay folder, or after the host downloaded it).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>


#include "hall/common/BoxRecords.h"
#include "hall/common/DialogBase.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/HallScreens.h"
#include "hall/ui/GameBoxListRules.h"

namespace engine {
class ListView;
class Text;
class Widget;
} // namespace engine

namespace host {
class GameBoxInfo;
} // namespace host

namespace hall {

class GameBoxListLayer : public DialogBase, public GameBoxListScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_box_list_layer.csb";
    static constexpr int kRecordPage = 1;
    static constexpr uint32_t kShareHideSwitch = 1048576; // SWITCH_OPT_GAME_BOX_SHARE_HIDE

    GameBoxListLayer(Key key, int page);

    // Page 1: the round records; anything else: my private tables.
    static std::shared_ptr<GameBoxListLayer> createWithData(int page = 0);

    // Back from a round list to the overview, else closes.
    void onClose() override;
    // Closes whatever page shows.
    void closeDialog();

    // The record request's game-id text (set once the opening animation has ended).
    const std::string& recordGameList() const { return _recordGameList; }
    bool isWaiting() const { return _waiting.isShown(); }

protected:
    void onCreate() override;
    void onEnter() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void findWidgets();
    void takeTemplates();
    void showPage(int page);
    void onOpened();

    // My tables
    void fillMyTables();
    void fillBoxRow(const engine::NodePtr& row, int n, const host::GameBoxInfo* box);
    void onBoxUpdated(const std::shared_ptr<host::GameBoxInfo>& box, bool isAddOrUpdate);
    void refreshBoxCount();
    void renumberFrom(size_t index, bool refill);
    void shareBox(const host::GameBoxInfo& box);

    // Records
    void buildOverview(const BoxRecordList& records);
    void addOverviewRows(const BoxRecordList& records);
    engine::NodePtr makeOverviewRow(const BoxRecord& record);
    void onScrolledToBottom();
    void onRecordsAnswered(const BoxRecordList& records);
    void openRoundList(const BoxRecord& record);
    engine::NodePtr makeRoundRow(const BoxRecord& record, const BoxRound& round);
    void addPlayerColumns(const engine::NodePtr& row, const std::vector<BoxPlayer>& players,
                          const std::vector<BoxRoundScore>* scores, bool roundRow);
    bool recordPageShown() const;

    // Replays
    void startReplay(int64_t gameId, const std::string& key);
    void onReplayDownloaded(const std::string& path);
    void showWaiting();
    void removeWaiting();

    std::string templateText(const engine::NodePtr& templ, std::string_view name);

    int page;
    GameBoxListRules::OverviewPaging _paging;
    bool _recordListLoadFinish = true;
    bool _overviewBuilt = false;
    std::optional<int64_t> _lastRoundLog;
    size_t _builtRecordCount = 0;
    std::optional<int64_t> _roundListCode;
    std::string _recordGameList;
    int64_t _gameId = 0;
    std::string _key;
    LocalWaitingIndicator _waiting;

    engine::NodePtr _bg;
    std::shared_ptr<engine::Widget> _createdTab, _recordTab;
    engine::NodePtr _createdHighlight, _recordHighlight;
    engine::NodePtr _createdPage, _recordPage;
    std::shared_ptr<engine::ListView> _createdList, _overviewList, _roundList;
    engine::NodePtr _tipImg, _listPanel, _imgShare, _imgTip;
    std::shared_ptr<engine::Text> _createdCount;
    engine::NodePtr _createdTemplate, _overviewTemplate, _roundTemplate;

};

} // namespace hall
