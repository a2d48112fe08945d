/*
 * Shows two rank boards as tabs, each with a paged list and the player's own row. An answer
 * arrives as an event, is stored in the data manager and only then drawn, so all drawing reads the
 * kept answers and a reopened dialog can use them again while they are usable. Scrolling to the
 * bottom reveals more rows of the kept answer without a new request. Joining or leaving a board
 * changes the buttons at once and puts them back if the request fails.
 */
#include "hall/ui/RankListLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/base/WallClock.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/core/RankAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/RankEditProclaimLayer.h"
#include "hall/ui/ToastLayer.h"
#include "host/AppDelegateBase.h"
#include "host/ConfigMgr.h"
#include "host/HostObjects.h"
#include "host/Myself.h"

namespace hall {

namespace R = RankRules;
namespace A = RankAnswers;

namespace {

// The type numbers that requestEditRBStatus takes for the two boards.
constexpr int kActiveType = 1;
constexpr int kScoreType = 3;

int64_t now() { return engine::Director::instance().getWallClock().unixTime(); }

ActiveRank& activeKept() { return theHallDataMgr().rankActiveList; }
ScoreRank& scoreKept() { return theHallDataMgr().rankScoreList; }

// Whether the kept answer can still be shown at the present time; if not, it has to be requested
// anew.
bool isUsable(RankRules::Tab tab)
{
    const int64_t t = now();
    return tab == RankRules::Tab::Active ? A::isUsable(activeKept(), t) : A::isUsable(scoreKept(), t);
}

int64_t totalCount(RankRules::Tab tab)
{
    return tab == RankRules::Tab::Active ? activeKept().TotalCount : scoreKept().TotalCount;
}

// The own take-part status of the kept answer.
int64_t ownStatus(RankRules::Tab tab)
{
    // An answer without an own record counts as a default one. The two records spell the status
    // field differently.
    return tab == RankRules::Tab::Active ? activeKept().Self_.value_or(ActiveRankSelf{}).RBStatus
                                         : scoreKept().Self_.value_or(ScoreRankSelf{}).RbStatus;
}

// A missing parent or label is ignored, so a layout may leave out a text.
void setText(const engine::NodePtr& under, std::string_view name, const std::string& text)
{
    if (!under)
        return;
    if (auto label = std::dynamic_pointer_cast<engine::Text>(under->findDescendantByName(name)))
        label->setString(text);
}

void setFace(const engine::NodePtr& under, const std::string& custom, int64_t faceId)
{
    auto face = under ? std::dynamic_pointer_cast<engine::ImageView>(under->findDescendantByName("face_img")) : nullptr;
    // An empty path means there is no face to show, and the layout's picture stays.
    const std::string path = host::theAppDelegateBase().loadFace(custom, int32_t(faceId));
    if (face && !path.empty())
        face->loadTexture(path);
}

void show(const engine::NodePtr& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

// An absent number becomes an empty text, which keeps it apart from a real 0.
std::string numberOr(const std::optional<int64_t>& value) { return value ? std::to_string(*value) : std::string(); }

} // namespace

RankListLayer::RankListLayer(Key key) : DialogBase(key) {}

std::shared_ptr<RankListLayer> RankListLayer::create() { return make<RankListLayer>(); }

void RankListLayer::onCreate()
{
    setName("RankListLayer");
    loadLayout(kLayout);
    _bg = find("bg_img");
    if (auto back = find<engine::Widget>("bg_img/back_btn"))
        back->addClickEventListener([this](engine::Widget&) { onClose(); });
    findTab(Tab::Active, "active");
    findTab(Tab::Score, "score");
    // Choosing the active tab sends no request; its data is fetched by prepare after the enter
    // animation.
    chooseTab(Tab::Active);
    namespace E = HallEventType;
    listen(E::EVENT_USER_VIP_RANK, [this](const WebAnswerOf<ActiveRank>& answer) {
        if (!onRankAnswer(Tab::Active, answer))
            return;
        // Stored before drawing, because showKept reads the kept answer and not the event. A bad
        // answer returns earlier and leaves the kept one untouched.
        activeKept() = answer.record;
        showKept(Tab::Active);
    });
    listen(E::EVENT_RANK_USER_INTEGRAL, [this](const WebAnswerOf<ScoreRank>& answer) {
        if (!onRankAnswer(Tab::Score, answer))
            return;
        scoreKept() = answer.record;
        showKept(Tab::Score);
    });
}

// Both tabs share one naming scheme in the layout: the prefix "active" leads to
// bg_img/active_panel, bg_img/active_list and so on. The own row and the empty note stay hidden
// until an answer decides between them.
void RankListLayer::findTab(Tab tab, const char* prefix)
{
    const std::string p = prefix;
    TabView& v = view(tab);
    v.panel = find("bg_img/" + p + "_panel");
    v.highlight = find("bg_img/" + p + "_highlight");
    v.mine = find("bg_img/" + p + "_mine");
    v.empty = find("bg_img/" + p + "_empty");
    v.list = find<engine::ListView>("bg_img/" + p + "_list");
    show(v.mine, false);
    show(v.empty, false);
    if (v.list) {
        // The first item in the layout's list is the pattern for the rows, so it must be cloned
        // before the list is emptied.
        if (v.list->getItemCount() > 0)
            v.templ = engine::NodeCloner::clone(*v.list->getItem(0));
        v.list->removeAllItems();
        v.list->addEventListener([this, tab](engine::ScrollView&, engine::ScrollView::EventType type) {
            if (type == engine::ScrollView::EventType::ScrollToBottom)
                onScrolledToBottom(tab);
        });
    }
    if (auto label = find<engine::Widget>("bg_img/" + p + "_tab")) {
        label->setTouchEnabled(true);
        label->addClickEventListener([this, tab](engine::Widget&) { chooseTab(tab); });
    }
    // The remaining buttons sit inside the own row, so without it there is nothing left to
    // connect.
    if (!v.mine)
        return;
    if (auto join = find<engine::Widget>(v.mine, "join_btn"))
        join->addClickEventListener([this, tab](engine::Widget&) { onJoinOrLeave(tab, true); });
    if (auto leave = find<engine::Widget>(v.mine, "leave_btn"))
        leave->addClickEventListener([this, tab](engine::Widget&) { onJoinOrLeave(tab, false); });
    if (tab == Tab::Active) {
        if (auto sign = find<engine::Widget>(v.mine, "sign_btn"))
            sign->addClickEventListener([this](engine::Widget&) {
                theAudioMgr().playClick();
                // Added as a child of this dialog, since the signature dialog reaches back through
                // its parent to refresh the own row.
                addChild(RankEditProclaimLayer::create());
            });
    } else if (auto play = find<engine::Widget>(v.mine, "play_btn")) {
        play->addClickEventListener([](engine::Widget&) {
            theAudioMgr().playClick();
            theTmClientLogic().processAppUrl("tmgame://goto_game?gameid=" + std::to_string(host::theConfigMgr().GetGameId()));
        });
    }
}

void RankListLayer::onEnter()
{
    DialogBase::onEnter();
    // Loading starts only when the enter animation has ended. The waiting sign goes up before
    // prepare, because a usable kept answer is drawn right there and takes the sign down again.
    showEnterAnimation(_rootNode, [this] {
        showWaiting(Tab::Active);
        prepare(Tab::Active);
        prepare(Tab::Score);
    });
}

// Paging starts afresh, then a usable answer is drawn straight away. Otherwise only the active
// board is requested here; the score board waits until the player opens its tab.
void RankListLayer::prepare(Tab tab)
{
    view(tab).paging = {};
    if (!isUsable(tab)) {
        if (tab == Tab::Active)
            theTmApiRequest().requestUserVipRank();
        return;
    }
    showKept(tab);
}

void RankListLayer::chooseTab(Tab tab)
{
    // The score board is requested on demand, and again on a later press if the kept answer is no
    // longer usable. The panels switch at once, without waiting for the answer.
    if (tab == Tab::Score && !isUsable(tab)) {
        showWaiting(tab);
        theTmApiRequest().requestUserScoreRank();
    }
    for (Tab each : {Tab::Active, Tab::Score}) {
        show(view(each).panel, each == tab);
        show(view(each).highlight, each == tab);
    }
}

// Returns true only if the caller may store and draw the answer. On failure it shows the server's
// message, if there is one, puts the empty note in place of the own row and ends the waiting.
bool RankListLayer::onRankAnswer(Tab tab, const WebAnswer& answer)
{
    if (A::isGood(answer))
        return true;
    if (answer.message && !answer.message->empty())
        ToastLayer::show(*answer.message);
    show(view(tab).mine, false);
    show(view(tab).empty, true);
    m_waiting.remove();
    return false;
}

void RankListLayer::showKept(Tab tab)
{
    drawMine(tab);
    addRows(tab);
}

// Appends only the rows not yet listed: with 10 shown and 20 to show, n runs from 11 to 20 and
// reads the records 10 to 19.
void RankListLayer::addRows(Tab tab)
{
    TabView& v = view(tab);
    const bool active = tab == Tab::Active;
    const ActiveRank& activeRank = activeKept();
    const ScoreRank& scoreRank = scoreKept();
    const size_t held = active ? activeRank.Rank.size() : scoreRank.Rank.size();
    const int64_t total = active ? activeRank.TotalCount : scoreRank.TotalCount;
    // The loop indexes the kept rows by n - 1, so the limit must not exceed the number held.
    v.paging.toShow = R::rowsToShow(v.paging.toShow, total, held);
    const size_t before = v.paging.shown;
    for (size_t n = v.paging.shown + 1; n <= v.paging.toShow; ++n, ++v.paging.shown) {
        // The row still counts as shown, since `continue` runs the loop's increments.
        if (!v.list || !v.templ)
            continue;
        engine::NodePtr row = engine::NodeCloner::clone(*v.templ);
        const std::string medal = "images/Rank3/no" + std::to_string(n) + "_bg.png";
        // Ranks 1 to 3 get a medal, rank 2 for example images/Rank3/no2_bg.png. From rank 4 on, or
        // if the file is missing, the number is shown instead.
        const bool hasMedal = n <= 3 && !engine::FileUtils::instance().fullPathForFilename(medal).empty();
        auto medalImg = std::dynamic_pointer_cast<engine::ImageView>(row->findDescendantByName("medal_img"));
        show(medalImg, hasMedal);
        if (hasMedal && medalImg)
            medalImg->loadTexture(medal);
        show(row->findDescendantByName("rank_text"), !hasMedal);
        setText(row, "rank_text", std::to_string(n));
        if (active) {
            const ActiveRankRow& r = activeRank.Rank[n - 1];
            setText(row, "name_text", r.NickName.value_or(""));
            setText(row, "sign_text", r.SignATure.value_or(""));
            setFace(row, r.CustomFaceId, r.faceId());
        } else {
            const ScoreRankRow& r = scoreRank.Rank[n - 1];
            setText(row, "name_text", r.NickName.value_or(""));
            setText(row, "score_text", numberOr(r.GameScore));
            setText(row, "yesterday_text", numberOr(r.YesterdayScore));
            setFace(row, r.CustomFaceId, r.faceId());
        }
        v.list->pushBackCustomItem(row);
    }
    // onScrolledToBottom clears this flag before it adds a page, so the list then jumps to fit the
    // new rows. Setting it afterwards marks the page as done.
    if (!v.paging.loadFinished)
        moveAfterPage(tab, before);
    v.paging.loadFinished = true;
    m_waiting.remove();
}

void RankListLayer::moveAfterPage(Tab tab, size_t rowsBefore)
{
    TabView& v = view(tab);
    if (!v.list || v.list->getItemCount() == 0)
        return;
    // The new rows must be laid out before the jump, which depends on their positions. Android
    // jumps by percentage, the other platforms to a row.
    v.list->refreshView();
    if (engine::Application::instance().getTargetPlatform() == engine::TargetPlatform::Android) {
        v.list->jumpToPercentVertical(R::jumpPercent(rowsBefore, v.paging.shown));
        return;
    }
    // Limited to the last row: with 20 items, a target of 25 becomes 19. The check for an empty
    // list above keeps the unsigned subtraction from wrapping.
    const size_t row = std::min(R::jumpRow(tab, v.paging.shown), v.list->getItemCount() - 1);
    v.list->jumpToItem(row, {0, 0}, {0, 0});
}

void RankListLayer::onScrolledToBottom(Tab tab)
{
    TabView& v = view(tab);
    if (!R::canLoadMore(v.paging, totalCount(tab)))
        return;
    v.paging.loadFinished = false;
    showWaiting(tab);
    // Only the wish grows here; addRows cuts it down to what is there, appends the rows and
    // removes the waiting sign.
    v.paging.toShow += R::pageGrowth(tab);
    addRows(tab);
}

// Called by the signature dialog after it has changed the kept answer.
void RankListLayer::updateMineActiveItem() { drawMine(Tab::Active); }

// Fills the own row from the player's data and the kept answer, and shows it in place of the empty
// note, which also undoes an earlier failure.
void RankListLayer::drawMine(Tab tab)
{
    TabView& v = view(tab);
    if (!v.mine)
        return;
    auto& me = host::theMyself();
    setFace(v.mine, me.GetCustomFace(), me.GetFaceId());
    int64_t rank = 0;
    int64_t status = 0;
    if (tab == Tab::Active) {
        const auto self = activeKept().Self_.value_or(ActiveRankSelf{});
        setText(v.mine, "name_text", self.Nickname);
        setText(v.mine, "sign_text", self.SignATure);
        rank = self.MyRank;
        status = self.RBStatus;
    } else {
        const auto self = scoreKept().Self_.value_or(ScoreRankSelf{});
        setText(v.mine, "name_text", self.NickName);
        setText(v.mine, "score_text", numberOr(self.GameScore));
        setText(v.mine, "yesterday_text", numberOr(self.YesterdayScore));
        rank = self.Rank;
        status = self.RbStatus;
    }
    setText(v.mine, "rank_text", std::to_string(rank));
    // Rank 0 means the player is not ranked, so a picture replaces the number.
    show(v.mine->findDescendantByName("rank_text"), rank != 0);
    show(v.mine->findDescendantByName("norank_img"), rank == 0);
    drawButtons(tab, status);
    show(v.mine, true);
    show(v.empty, false);
}

void RankListLayer::drawButtons(Tab tab, int64_t status)
{
    const auto& mine = view(tab).mine;
    if (!mine)
        return;
    // Status 0 offers joining and 1 leaving; with any other value both buttons are hidden.
    show(mine->findDescendantByName("join_btn"), status == 0);
    show(mine->findDescendantByName("leave_btn"), status == 1);
}

void RankListLayer::onJoinOrLeave(Tab tab, bool join)
{
    theAudioMgr().playClick();
    // The buttons show the wished status before the answer is there, while the kept status stays
    // as it was. After a press on join with status 0 the leave button appears; if the request
    // fails, ownStatus still gives 0 and the join button returns.
    drawButtons(tab, join ? 1 : 0);
    view(tab).pending = true;
    const int type = tab == Tab::Active ? kActiveType : kScoreType;
    theTmApiRequest().requestEditRBStatus(type, join ? 1 : 0, {lifetime(), [this, tab](bool ok, const nlohmann::json& data) {
        const WebAnswer answer = WebAnswer::decode(ok, data);
        view(tab).pending = false;
        if (answer.arrived && answer.isSuccess) {
            ToastLayer::show(answer.messageOr(ClientString::STRING_RANK_EDIT_STATUS_SUCCESS));
            // The kept status follows only after success, so that a later drawMine agrees with the
            // buttons already shown.
            if (tab == Tab::Active)
                A::turnStatusOver(activeKept());
            else
                A::turnStatusOver(scoreKept());
            return;
        }
        ToastLayer::show(answer.messageOr(ClientString::STRING_RANK_EDIT_STATUS_FAILED));
        drawButtons(tab, ownStatus(tab));
    }});
}

void RankListLayer::showWaiting(Tab tab)
{
    if (const auto& panel = view(tab).panel)
        m_waiting.show(*panel);
}

size_t RankListLayer::rowCount(Tab tab) const
{
    const auto& list = view(tab).list;
    // Counts the rows really in the list, and gives 0 if the layout has no list.
    return list ? list->getItemCount() : 0;
}

void RankListLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // A touch outside the background closes the dialog; without a background node touches do
    // nothing.
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

// The waiting sign is removed along with the dialog, even if an answer is still due.
void RankListLayer::onClose() { closeOnce(true, [this] { m_waiting.remove(); }); }

} // namespace hall
