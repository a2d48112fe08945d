/*
 * Fills a two-page window from the shared game store: rows of the match's players on one page, and
 * stage number, mode, promotion rule and rewards text on the other. onCreate looks up the widgets,
 * prepares the list's row template, shows the ranking page and fills both pages once. After that,
 * match events call the same fill methods again for the parts they concern. Page widgets that the
 * layout lacks stay null, and the fill methods step over them.
 */
#include "cardgame/views/RankLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/models/GameData.h"

#include "engine/ui/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "host/HostEnums.h"
#include "host/MatchInstance.h"
#include "host/RoomUser.h"

#include <map>

namespace TrelMoor {

namespace E = GameEvents;

namespace {
// Ranks up to this one show a picture, and rank minus one indexes the picture table, so a larger
// value needs as many entries there.
constexpr size_t kMedals = 3;
} // namespace

RankLayer::RankLayer(Key, Loader& loader)
    : WindowBase(kNodeName), _data(loader.require<GameData>(ModuleName::GameData))
{
}

std::shared_ptr<RankLayer> RankLayer::create(Loader& loader) { return make<RankLayer>(loader); }

std::string RankLayer::stageModeName(int mode)
{
    using M = host::MatchingStageMode;
    switch (static_cast<M>(mode)) {
    case M::MATCHING_STAGE_MODE_TIMEOUT: return "定时排名";
    case M::MATCHING_STAGE_MODE_LOSE_SCORE: return "打立出局";
    case M::MATCHING_STAGE_MODE_FIXED_ROUND: return "定局积分";
    }
    // Reached by a value outside the three cases; fillRules then leaves the label's text as it
    // was.
    return {};
}

std::string RankLayer::promotionRule(uint32_t winners, int mode, int64_t loseScore)
{
    std::string rule = std::to_string(winners) + "人晋级";
    // loseScore is ignored in the other modes, so 8 winners there give just "8人晋级".
    if (mode == static_cast<int>(host::MatchingStageMode::MATCHING_STAGE_MODE_LOSE_SCORE))
        rule += "  " + std::to_string(loseScore) + "分淘汰";
    return rule;
}

void RankLayer::onCreate()
{
    // Its touch area takes the touches beside the pages; the back key stays the table menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _rankPage = find("rank_img");
    _rulePage = find("rule_img");
    _list = find<engine::ListView>("rank_img/rank_list");
    _rowModel = _list ? find(_list, "rank_layout") : nullptr;
    if (_list && _rowModel) {
        // The clone has to be taken before the list is emptied, because the sample row is itself
        // found inside the list.
        _list->setItemModel(engine::NodeCloner::clone(*_rowModel));
        _list->removeAllItems();
    }
    _stageIndex = find<engine::Text>("rule_img/stage_index_text");
    _stageMode = find<engine::Text>("rule_img/stage_mode_text");
    _stageWin = find<engine::Text>("rule_img/stage_win_text");
    _rewardsScroll = find<engine::ScrollView>("rule_img/match_rewards_scroll");
    _rewardsText = _rewardsScroll ? find<engine::Text>(_rewardsScroll, "match_rewards_text") : nullptr;
    if (auto rules = find<engine::Widget>("rank_img/rule_btn"))
        rules->addClickEventListener([this](engine::Widget&) { showRules(true); });
    if (auto area = find<engine::Widget>("touch_layout"))
        area->addClickEventListener([this](engine::Widget&) { onTouchArea(); });
    // Sets the pages' visibility whatever the layout file stored. The fills that follow are done
    // by hand, since the listeners below only run on later events.
    showRules(false);
    fillList();
    fillRules();
    listen(E::E_EVENT_MATCH_STAGE_CHANGE, [this] { fillRules(); });
    listen(E::E_EVENT_MATCH_UPDATE_RANK, [this] {
        fillList();
        fillRules();
    });
    // Of the rules page only the promotion line shows the lose score, so the rest is not filled
    // again.
    listen(E::E_EVENT_MATCH_LOSE_SCORE_UPDATE, [this] { fillPromotionRule(); });
}

// The page's own visibility is the state, with no separate flag to keep in step. Without a rules
// page this is false, so a touch beside the pages closes the window.
bool RankLayer::rulesShown() const { return _rulePage && _rulePage->isVisible(); }

void RankLayer::showRules(bool on)
{
    // Each page is checked on its own, so a layout with only one of them still shows or hides that
    // one.
    if (_rulePage)
        _rulePage->setVisible(on);
    if (_rankPage)
        _rankPage->setVisible(!on);
}

void RankLayer::onTouchArea()
{
    if (rulesShown())
        showRules(false);
    else
        onClose();
}

void RankLayer::fillList()
{
    auto me = _data ? _data->tableMyself() : nullptr;
    auto instance = me ? me->GetMatchInstance() : nullptr;
    // Returning before the list is emptied keeps the rows already shown when there is no player or
    // match to read.
    if (!instance || !_list)
        return;
    // By rank; of two players reporting one rank the later one takes the row.
    std::map<uint32_t, std::shared_ptr<host::RoomUser>> byRank;
    // The map keeps its keys ascending, so rows come out in rank order however the matcher list is
    // ordered. Ranks 2, 1, 2 give two rows, 1 and 2.
    for (const auto& user : instance->GetMatcherList())
        if (user)
            byRank[user->GetMatchRank()] = user;
    _list->removeAllItems();
    for (const auto& [rank, user] : byRank) {
        _list->pushBackDefaultItem();
        auto row = _list->getItem(_list->getItemCount() - 1);
        // Rank 0 fails the first test and shows as a number, so it never reaches rank - 1 below,
        // which would wrap round. Rank 3 takes picture index 2; rank 4 shows "4".
        const bool medal = rank >= 1 && rank <= kMedals;
        if (auto image = std::dynamic_pointer_cast<engine::ImageView>(row->findDescendantByName("rank_img"))) {
            image->setVisible(medal);
            if (medal)
                image->loadTexture(ConstDef::TM_IMG_RANK[rank - 1], engine::ImageRef::Source::Frame);
        }
        if (auto place = std::dynamic_pointer_cast<engine::Text>(row->findDescendantByName("rank_text"))) {
            place->setVisible(!medal);
            place->setString(std::to_string(rank));
        }
        if (auto name = std::dynamic_pointer_cast<engine::Text>(row->findDescendantByName("nickname_text")))
            name->setString(user->GetNickName());
        if (auto score = std::dynamic_pointer_cast<engine::Text>(row->findDescendantByName("score_text")))
            score->setString(std::to_string(user->GetScore()));
    }
}

void RankLayer::fillRules()
{
    if (!_data)
        return;
    const auto& match = _data->getMatchTb();
    // The stage index counts from 0, so index 0 of 3 stages shows as "1/3".
    if (_stageIndex)
        _stageIndex->setString(std::to_string(match.stageIndex + 1) + "/" + std::to_string(match.stageCount));
    if (const std::string mode = stageModeName(match.stageMode); _stageMode && !mode.empty())
        _stageMode->setString(mode);
    fillPromotionRule();
    if (_rewardsText) {
        _rewardsText->setString(match.matchDetail);
        if (_rewardsScroll) {
            // The size must be read after setString, because the new text decides it. The scroll
            // area's inner container takes that size, and the text is hung by its top left corner
            // at that height, since y grows upwards: a text 600 high gets y = 600.
            const auto size = _rewardsText->getContentSize();
            _rewardsScroll->setInnerContainerSize(size);
            _rewardsText->setAnchorPoint({0, 1});
            _rewardsText->setPosition(0, size.height);
        }
    }
}

void RankLayer::fillPromotionRule()
{
    // Checks the store and label itself, because the lose-score event calls it without going
    // through fillRules.
    if (!_data || !_stageWin)
        return;
    const auto& match = _data->getMatchTb();
    _stageWin->setString(promotionRule(match.winnerCount, match.stageMode, match.loseScore));
}

} // namespace TrelMoor
