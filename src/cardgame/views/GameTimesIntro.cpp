/*
 * Records the multiplier's changes and shows them as list rows. A times change goes to the front
 * of the history, and the call rows are then refilled from it, because a new entry shifts the
 * others down by one. The doubling rows go straight into the list and never enter the history. Row
 * i therefore matches history entry i only while no doubling rows are in the list. Closing the
 * result empties both.
 */
#include "cardgame/views/GameTimesIntro.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/CardView.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"

#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <cstdio>

namespace TrelMoor {

namespace {

std::string whoOf(int view)
{
    switch (view) {
    case -1: return "系统";
    case 1: return "自己";
    case 2: return "下家";
    case 3: return "对家";
    case 4: return "上家";
    default: return "";
    }
}

void setText(engine::Node& row, std::string_view name, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<engine::Text>(row.findDescendantByName(name)))
        label->setString(text);
}

} // namespace

GameTimesIntro::GameTimesIntro(Key) : WindowBase("GameTimesIntro") {}

std::shared_ptr<GameTimesIntro> GameTimesIntro::create(Loader&) { return make<GameTimesIntro>(); }

std::string GameTimesIntro::formatTimes(double times)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", times);
    return text;
}

void GameTimesIntro::onCreate()
{
    // Only its touch layer closes it; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    setVisible(false);
    loadLayout(kLayout);
    _list = find<engine::ListView>("img_intro/img_bg/listview_times");
    if (_list) {
        // The layout's first row becomes the template for later inserts, so it must be taken
        // before the list is emptied.
        if (auto model = _list->getItem(0))
            _list->setItemModel(model);
        else
            find("img_intro/img_bg/listview_times/img_chairbg"); // logs the missing row template
        _list->removeAllItems();
    }
    onRelease(find("touchLayer"), [this] { setVisible(false); });

    listen(GameEvents::E_EVENT_SHOW_INTRO, [this] { setVisible(true); });
    listen(GameEvents::E_EVENT_TIMES_CHANGE, [this](const BusPayload::TimesChange& c) { onTimesChange(c); });
    listen(GameEvents::E_EVENT_DOUBLE_CHANGE, [this](const BusPayload::DoubleChange& c) { onDoubleChange(c); });
    listen(GameEvents::EVENT_RESULT_CLOSE, [this] { onResultClose(); });
}

void GameTimesIntro::onTimesChange(const BusPayload::TimesChange& change)
{
    _history.insert(_history.begin(),
                    Entry{change.cards, change.callerView, change.kind, static_cast<double>(change.times)});
    refreshCallRows();
}

void GameTimesIntro::refreshCallRows()
{
    if (!_list)
        return;
    for (size_t i = 0; i < _history.size(); ++i) {
        // With two rows shown and a third entry just recorded, rows 0 and 1 are refilled in place
        // and row 2 is created at the end.
        auto row = i < _list->getItemCount() ? _list->getItem(i) : insertRow(i);
        if (row)
            fillCallRow(*row, i);
    }
}

// Returns null when the list or its row template is missing; callers then leave the row out.
engine::NodePtr GameTimesIntro::insertRow(size_t index)
{
    if (!_list || !_list->getItemModel())
        return nullptr;
    _list->insertDefaultItem(index);
    return _list->getItem(index);
}

void GameTimesIntro::fillCallRow(engine::Node& row, size_t index)
{
    const auto& entry = _history[index];
    std::string what;
    // The label depends on the next older entry, which sits at index + 1. For ordinary calls by
    // views 3, 1, 1 (newest first), the last is "亮主", the middle one "加固" because the same view
    // called before it, and the first "反主".
    if (index + 1 == _history.size())
        what = "亮主";
    else if (entry.kind == ConstDef::CALLCARD_CHAODI)
        what = "炒底";
    else
        what = _history[index + 1].view == entry.view ? "加固" : "反主";
    setRowTexts(row, whoOf(entry.view), what, entry.times);

    auto holder = row.findDescendantByName("node_cards");
    if (!holder)
        return;
    // The card view is found again by its tag, so refilling a row changes its cards instead of
    // stacking a second view on top.
    auto cards = std::dynamic_pointer_cast<CardView>(holder->getChildByTag(kCardRowTag));
    if (!cards) {
        cards = CardView::createWithFile(ConstDef::TM_FILE_CARD_SMALL);
        cards->setAnchorPoint({1, 0.5f});
        holder->addChild(cards, 0, kCardRowTag);
    }
    cards->clearCards();
    cards->setCards(entry.cards);
}

void GameTimesIntro::setRowTexts(engine::Node& row, const std::string& who, const std::string& what, double times)
{
    setText(row, "label_chairtxt", who);
    setText(row, "label_opt", what);
    setText(row, "label_times", formatTimes(times) + "倍");
}

void GameTimesIntro::onDoubleChange(const BusPayload::DoubleChange& change)
{
    // Own row first, then the opponents' at index 1; together they push the call rows down by two.
    auto mine = insertRow(0);
    auto others = insertRow(1);
    if (!mine || !others)
        return;
    // The real factor picks the wording (4 or more, 2 or more, less), while the number shown comes
    // from the separate myTimes value.
    const char* myChoice = change.realMyTime >= 4 ? "超级加倍" : change.realMyTime >= 2 ? "加倍" : "不加倍";
    setRowTexts(*mine, "自己", myChoice, change.myTimes);
    setRowTexts(*others, "对手", change.realOtherTime > 1 ? "加倍" : "不加倍", change.otherTimes);
}

void GameTimesIntro::onResultClose()
{
    // With the history empty, the next deal's first entry is again the oldest and gets the opening
    // label.
    _history.clear();
    if (_list)
        _list->removeAllItems();
}

} // namespace TrelMoor
