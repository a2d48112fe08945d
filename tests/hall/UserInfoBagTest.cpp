// The user centre's bag page: what is listed, the details, the item action and the equip answers.
#include "UserCentreFixture.h"

#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/ui/UserCentreRules.h"
#include "host/UserItem.h"
#include "host/fake/FakePlazaSession.h"

namespace hall {
namespace {

using namespace HallConstants;
using testing::UserCentreFixture;
using Page = UserInfoLayer::Page;

// The text counts whole minutes and drops the rest: 90061 seconds is one day, one hour, one minute
// and a second, and the second is lost. The colour turns red below a full day, so 86400 is still
// normal and 86399 is red. Negative time reads as zero and does not show a minus.
TEST(UserCentreRules, RemainingTimeTextAndColour)
{
    using UserCentreRules::caculateDate;
    struct Case {
        int64_t seconds;
        const char* text;
        bool red;
    };
    for (const Case& c : {Case{86400, "1天00时00分", false}, Case{86399, "0天23时59分", true},
                          Case{90061, "1天01时01分", false}, Case{0, "0天00时00分", true},
                          Case{-500, "0天00时00分", true}, Case{10 * 86400 + 59, "10天00时00分", false}}) {
        const auto left = caculateDate(c.seconds);
        EXPECT_EQ(left.text, c.text) << c.seconds;
        EXPECT_EQ(left.colour, c.red ? UserCentreRules::kTimeRunningOut : UserCentreRules::kTimeLeft) << c.seconds;
    }
}

// Each row but the last also fits a weaker rule or stands just above one, so the table fixes the
// order: the item id first, then the scheme, then the equip slot, then merely closing. The big
// horn keeps its dialog although it has a scheme and slot 3.
TEST(UserCentreRules, ItemActionPriority)
{
    using UserCentreRules::ItemAction;
    using UserCentreRules::itemActionFor;
    struct Case {
        uint32_t id;
        const char* scheme;
        uint32_t slot;
        ItemAction action;
    };
    for (const Case& c : {Case{ITEM_BIG_HORN, "tmgame://x?", 3, ItemAction::BroadcastDialog},
                          Case{ITEM_RENAME_CARD, "tmgame://x?", 0, ItemAction::RenameCard},
                          Case{ITEM_FLOWER, "tmgame://goto_plazaMessage?", 0, ItemAction::MainGame},
                          Case{ITEM_CARD_NOTE_DEVICE_ONCE, "", 0, ItemAction::MainGame},
                          Case{5001, "tmgame://goto_plazaMessage?", 23001, ItemAction::AppUrl},
                          Case{5002, "", 23001, ItemAction::Equip}, Case{5003, "", 0, ItemAction::CloseOnly}})
        EXPECT_EQ(itemActionFor(c.id, c.scheme, c.slot), c.action) << c.id;
}

// A counted item is listed by its count even when its time is over; without a count it needs time
// left. The prototype flags and the hidden rename card overrule both.
TEST(UserCentreRules, WhatTheBagLists)
{
    using UserCentreRules::BagEntry;
    struct Case {
        // The braces fill the entry in order: item id, count, a value that is above zero in the
        // timed rows, the time left, then whether a prototype exists and whether it belongs in the
        // bag.
        BagEntry entry;
        bool renameHidden;
        bool listed;
        int64_t shown;
    };
    const Case cases[] = {
        {{1, 3, 0, 0, true, true}, false, true, 3},
        {{1, 0, 500, 100, true, true}, false, true, 1},   // timed, count gone, time left
        {{1, 0, 500, 0, true, true}, false, false, 0},    // timed, expired
        {{1, 2, 500, -10, true, true}, false, true, 2},   // expired but counted: still listed
        {{1, 3, 0, 0, false, false}, false, false, 3},    // no prototype
        {{1, 3, 0, 0, true, false}, false, false, 3},     // not for the bag
        {{27, 1, 0, 0, true, true}, true, false, 1},      // rename card hidden
        {{27, 1, 0, 0, true, true}, false, true, 1},
        {{1, 0, 0, 0, true, true}, false, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserCentreRules::isListedInBag(c.entry, c.renameHidden), c.listed) << c.entry.itemId;
        // The shown count is compared for listed entries only. In the second row the count is 0
        // but 100 is left, so the item stands for one piece.
        if (c.listed) {
            EXPECT_EQ(UserCentreRules::shownCount(c.entry), c.shown);
        }
    }
}

class UserInfoBagTest : public UserCentreFixture {
protected:
    std::shared_ptr<engine::ScrollView> list() const { return widget<engine::ScrollView>("item_list"); }
    // The list tags each cell with its item id, so a null result means that the item is not
    // listed.
    std::shared_ptr<engine::Node> cell(uint32_t id) const { return list()->getChildByTag(int(id)); }
    // Gives false for a missing cell or mark as well as for a hidden one, so a test that expects
    // false should check elsewhere that the cell exists.
    bool markShown(uint32_t id, const char* mark) const
    {
        auto node = below(cell(id), mark);
        return node && node->isVisible();
    }
    std::string detail(const char* name) const { return textOf(below(widget("detail_bg_img"), name)); }
    // The button's image name is how the tests tell whether the shown item would be put on or
    // taken off.
    std::string useImage() const { return widget<engine::Button>("use_btn")->getNormalImage().name(); }
    void tapUse() { tapNamed("use_btn"); }
};

TEST_F(UserInfoBagTest, ATimedItemWithoutCountShowsOneAndItsTimeLeft)
{
    // The arguments are id, count and seconds left, with slot and scheme after them where a test
    // needs them. Here the count is 0, so the remaining 86399 seconds alone keep the item in the
    // bag.
    item(3001, 0, 86399);
    item(3002, 0, -5);  // run out: not listed
    item(3003, 4, 90061);
    open(Page::Package);
    ASSERT_EQ(dialog().packageItems().size(), 2u);
    // The cell writes the number with a leading slash, while the count in the details is plain; a
    // count of 0 is shown as 1 in both.
    EXPECT_EQ(textOf(below(cell(3001), "item_number")), "/1");
    EXPECT_EQ(textOf(below(cell(3003), "item_number")), "/4");
    EXPECT_FALSE(cell(3002));
    // The first listed item is selected and its details shown.
    EXPECT_TRUE(markShown(3001, "icon_select"));
    EXPECT_FALSE(markShown(3003, "icon_select"));
    EXPECT_EQ(detail("item_name"), "item 3001");
    EXPECT_EQ(detail("detail_text"), "about item 3001");
    EXPECT_EQ(detail("item_count"), "1");
    EXPECT_EQ(detail("expiration_date"), "0天23时59分");
    // This node is kept across the next tap, so the later colour check also shows that the details
    // are refilled in place and not built anew. 86399 seconds is under a day, hence red.
    auto date = below<engine::Text>(widget("detail_bg_img"), "expiration_date");
    EXPECT_EQ(date->getTextColor(), (engine::Color4B{255, 0, 0, 255}));

    // Selecting moves the mark, so both cells are checked. 90061 seconds is over a day, and the
    // colour must go back from red to the normal brown.
    tapWidget(cell(3003));
    EXPECT_TRUE(markShown(3003, "icon_select"));
    EXPECT_FALSE(markShown(3001, "icon_select"));
    EXPECT_EQ(detail("expiration_date"), "1天01时01分");
    EXPECT_EQ(date->getTextColor(), (engine::Color4B{162, 90, 44, 255}));
    tapWidget(cell(3003)); // the selected cell again: nothing changes
    EXPECT_TRUE(markShown(3003, "icon_select"));

    item(3004, 2); // never expires
    // The item was added while the dialog was open; showing the page again makes it read the
    // user's items afresh and create the new cell.
    dialog().showWithPackage();
    tapWidget(cell(3004));
    // Without an end time the line is hidden altogether, where an expired one would read zero.
    EXPECT_FALSE(below(widget("detail_bg_img"), "expiration_date")->isVisible());
}

TEST_F(UserInfoBagTest, AnEmptyBagShowsTheTipCentredInTheWideBackground)
{
    open(Page::Package);
    EXPECT_TRUE(widget("tip_text")->isVisible());
    EXPECT_FALSE(widget("detail_bg_img")->isVisible());
    // With no details beside it the list background grows from 500 to 915 wide at the same height.
    EXPECT_EQ(widget("package_bg_img")->getContentSize(), (engine::Size{915, 460}));
    EXPECT_FLOAT_EQ(widget("tip_text")->getPositionX(), widget("packet_panel")->getContentSize().width / 2);

    // The same dialog is shown again with one item, so everything the empty state changed has to
    // be put back, the width included.
    item(3001, 1);
    dialog().showWithPackage();
    EXPECT_FALSE(widget("tip_text")->isVisible());
    EXPECT_TRUE(widget("detail_bg_img")->isVisible());
    EXPECT_EQ(widget("package_bg_img")->getContentSize(), (engine::Size{500, 460}));
}

TEST_F(UserInfoBagTest, TheEmptyBagsWideBackgroundStaysInsideTheDialog)
{
    open(Page::Package);
    // World boxes are compared because the background and the two panels have different parents or
    // scales to account for. Only left and right are checked, as the empty bag changes the width
    // alone.
    const engine::Rect back = widget("package_bg_img")->getWorldBoundingBox();
    for (const char* outer : {"packet_panel", "bg_panel"}) {
        const engine::Rect box = widget(outer)->getWorldBoundingBox();
        EXPECT_GE(back.minX(), box.minX()) << outer;
        EXPECT_LE(back.maxX(), box.maxX()) << outer;
    }
}

// The switch hides the card on either platform. A third-platform login hides it on Android but not
// on Windows, which the third and fourth rows tell apart.
TEST_F(UserInfoBagTest, TheRenameCardIsLeftOutForWeChatOrTheRenameSwitch)
{
    item(ITEM_RENAME_CARD, 1);
    struct Case {
        uint32_t switches;
        int loginType;
        host::Platform platform;
        bool listed;
    };
    const int third = host::GlobalDef::LOGIN_T_THIRD_PLATFORM;
    for (const Case& c : {Case{0, 0, host::Platform::Android, true}, Case{SWITCH_OPT_RENAMW_HIDE, 0, host::Platform::Android, false},
                          Case{0, third, host::Platform::Android, false}, Case{0, third, host::Platform::Windows, true},
                          Case{SWITCH_OPT_RENAMW_HIDE, third, host::Platform::Windows, false}}) {
        host().configMgr().switchOptions = c.switches;
        host().plazaController().loginType = c.loginType;
        host().setPlatform(c.platform);
        // False leaves the dialog off the scene, which is enough here since only the list of items
        // is read. The settings above must come first, because the page decides what to list while
        // it is shown.
        open(Page::Package, false);
        EXPECT_EQ(dialog().packageItems().size(), c.listed ? 1u : 0u) << c.switches << " " << c.loginType;
    }
}

TEST_F(UserInfoBagTest, TheItemActionRunsTheFirstRuleThatFits)
{
    struct Case {
        uint32_t id;
        const char* scheme;
        uint32_t slot;
        std::vector<std::string> screens; // opened through the hall's own commands
        bool closes;
        size_t equipSent;
    };
    // The room and the protocol version are there for the flower row, the only one expected to
    // reach the quick start.
    room(game(kMainGame), 41, host::ScoreType::PRACTICE);
    host().plazaSession().protoVer = 268; // the host's own quick start
    const Case cases[] = {
        {ITEM_FLOWER, "tmgame://goto_plazaMessage?", 0, {}, true, 0},                      // the main game wins
        {5001, "tmgame://goto_plazaMessage?", ITEM_EQUIP_SLOT_HEAD_FRAME, {"ui.PlazaMeaasgeLayer"}, true, 0},
        {5002, "", ITEM_EQUIP_SLOT_HEAD_FRAME, {}, false, 1},
        {ITEM_BIG_HORN, "", 0, {"ui.PlazaMeaasgeLayer"}, true, 0},
        {ITEM_RENAME_CARD, "", 0, {"ui.RenameLayer"}, true, 0},
        {5003, "", 0, {}, true, 0},
        {5004, "https://elsewhere.test/run", 0, {}, true, 0}, // not an app URL: refused
    };
    for (const Case& c : cases) {
        // Each row starts with one item and empty records. The single item is selected on opening,
        // so the use button acts on it, and the counts below belong to this row alone.
        host().myself().items.clear();
        item(c.id, 1, 0, c.slot, c.scheme);
        opened().clear();
        host().calls().clear();
        open(Page::Package);
        tapUse();
        EXPECT_EQ(opened(), c.screens) << c.id;
        // Equipping is the one action that leaves the dialog open, since its answer still has to
        // update the marks. The refused URL closes it without opening a screen.
        EXPECT_EQ(!dialogOnScene(), c.closes) << c.id;
        EXPECT_EQ(host().calls().count("PlazaSession", "SendEquipSlotEquip"), c.equipSent) << c.id;
        EXPECT_EQ(host().calls().count("RoomController", "FastStartGame"), c.id == ITEM_FLOWER ? 1u : 0u) << c.id;
    }
}

TEST_F(UserInfoBagTest, WearingASecondFrameIntoAFullSlotMovesTheMark)
{
    const uint32_t slot = ITEM_EQUIP_SLOT_HEAD_FRAME;
    item(2601, 1, 0, slot);
    item(2602, 1, 0, slot);
    // An item is worn when its own equipSlotId is set. It has to be set before the page opens,
    // which then collects the equipped items and draws the mark.
    host().myself().items[2601]->equipSlotId = slot; // worn
    open(Page::Package);
    EXPECT_TRUE(markShown(2601, "item_equip"));
    EXPECT_FALSE(markShown(2602, "item_equip"));
    ASSERT_EQ(dialog().equippedItems().size(), 1u);
    EXPECT_EQ(useImage(), "images/Package3/unequip.png");

    tapWidget(cell(2602));
    EXPECT_EQ(useImage(), "images/Package3/equip.png");
    tapUse();
    const auto* sent = host().calls().last("PlazaSession", "SendEquipSlotEquip");
    ASSERT_TRUE(sent);
    // The request carries the slot first and the item second.
    EXPECT_EQ(sent->args.i(0), slot);
    EXPECT_EQ(sent->args.i(1), 2602);
    // The fixture's event plays the server's answer, and 0 means success. Slot and item are not in
    // the event, so the dialog must remember what it asked for.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_EQUIP_SLOT_EQUIP, 0);
    EXPECT_FALSE(markShown(2601, "item_equip"));
    EXPECT_TRUE(markShown(2602, "item_equip"));
    // The slot holds one item: the new entry replaces the old one, so the size stays 1 and does
    // not become 2.
    ASSERT_EQ(dialog().equippedItems().size(), 1u);
    EXPECT_EQ(dialog().equippedItems()[0].itemId, 2602u);
    EXPECT_EQ(useImage(), "images/Package3/unequip.png");
    EXPECT_EQ(theHallDataMgr().toastMsg, ClientString::STRING_EQUIP_SUCCEED);

    tapUse(); // worn now: takes it off
    EXPECT_EQ(host().calls().count("PlazaSession", "SendEquipSlotUnwield"), 1u);
    // Taking off has its own event, and its success empties the list of equipped items and turns
    // the button back to equip.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_EQUIP_SLOT_UNWIELD, 0);
    EXPECT_FALSE(markShown(2602, "item_equip"));
    EXPECT_TRUE(dialog().equippedItems().empty());
    EXPECT_EQ(useImage(), "images/Package3/equip.png");
}

TEST_F(UserInfoBagTest, AnOutstandingEquipRequestGuardsTheButtonAndItsAnswerStaysWithItsItem)
{
    const uint32_t slot = ITEM_EQUIP_SLOT_HEAD_FRAME;
    item(2601, 1, 0, slot);
    item(2602, 1, 0, slot);
    // The handler only returns an empty value, so the request stays open until the test sends the
    // answer event itself.
    host().onCall("PlazaSession", "SendEquipSlotEquip", [](const host::HostCall&) { return host::HostValue{}; });
    open(Page::Package);
    tapUse(); // wear 2601
    EXPECT_TRUE(dialog().equipRequestPending());
    EXPECT_FALSE(widget<engine::Button>("use_btn")->isEnabled());
    // A second tap while the first request is open must send nothing, so the count stays at 1.
    tapUse();
    EXPECT_EQ(host().calls().count("PlazaSession", "SendEquipSlotEquip"), 1u);

    // Changing the selection refreshes the details but must not free the button, because the
    // request for 2601 is still unanswered.
    tapWidget(cell(2602)); // another item's details while waiting
    EXPECT_FALSE(widget<engine::Button>("use_btn")->isEnabled());
    EXPECT_EQ(useImage(), "images/Package3/equip.png");
    // The answer belongs to 2601 although 2602 is selected. Applying it to the selected item would
    // mark the wrong cell.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_EQUIP_SLOT_EQUIP, 0);
    EXPECT_FALSE(dialog().equipRequestPending());
    EXPECT_TRUE(widget<engine::Button>("use_btn")->isEnabled());
    EXPECT_EQ(useImage(), "images/Package3/equip.png"); // 2602 is shown, not the item worn
    EXPECT_TRUE(markShown(2601, "item_equip"));

    // A failed answer changes no mark and no image.
    tapUse(); // wear 2602
    // Any code other than 0 in these tests stands for failure. The request still ends, so the
    // button is enabled again, but 2601 remains worn.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_EQUIP_SLOT_EQUIP, 7);
    EXPECT_TRUE(markShown(2601, "item_equip"));
    EXPECT_FALSE(markShown(2602, "item_equip"));
    EXPECT_EQ(useImage(), "images/Package3/equip.png");
    EXPECT_TRUE(widget<engine::Button>("use_btn")->isEnabled());
    EXPECT_EQ(theHallDataMgr().toastMsg, ClientString::STRING_EQUIP_FAILED);
}

} // namespace
} // namespace hall
