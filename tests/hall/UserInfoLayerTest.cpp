// The user centre as a whole and its profile page: tabs, what the page shows, which controls the
// switches leave, what the controls open, the deferred gender change and the requests on entry.
#include "UserCentreFixture.h"
#include "support/ScenePicture.h"

#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmClientLogic.h"
#include "host/PropertyData.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeAppDelegate.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePluginMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"

#include <algorithm>

namespace hall {
namespace {

using namespace HallConstants;
using testing::UserCentreFixture;
using Page = UserInfoLayer::Page;
namespace UserDefine = host::UserDefine;

class UserInfoLayerTest : public UserCentreFixture {
protected:
    // Reads the genders out of the recorded profile requests in the order they were sent. A
    // request without the gender property fails the check here, so a test sees more than a wrong
    // list.
    std::vector<uint32_t> sentGenders()
    {
        std::vector<uint32_t> genders;
        for (const auto* call : host().calls().calls("PlazaSession", "SendModifyProfile")) {
            auto changes = call->args.obj<host::PropertyData>(0);
            EXPECT_TRUE(changes && changes->HasProperty(host::UserAttr::USER_ATTR_GENDER));
            if (changes)
                genders.push_back(changes->GetPropertyUint32(host::UserAttr::USER_ATTR_GENDER));
        }
        return genders;
    }
    // Looks at the widget's own flag only, so a widget on a hidden panel still counts as visible;
    // the switch test walks up the parents for that reason. A missing widget gives false.
    bool visible(std::string_view name) const
    {
        auto node = widget(name);
        return node && node->isVisible();
    }
    // A missing widget gives false too, so expecting a disabled control does not prove that it is
    // there.
    bool enabled(std::string_view name) const
    {
        auto node = widget<engine::Widget>(name);
        return node && node->isEnabled();
    }
};

TEST_F(UserInfoLayerTest, NoPageIsShownBeforeAShowOperationAndEveryTabIsEnabled)
{
    // Opening without a page builds the dialog but selects nothing. A tab is disabled only while
    // its page is selected, so all three can be tapped, and neither of their two labels is shown
    // yet.
    open();
    for (const char* panel : {"userinfo_panel", "packet_panel", "achivement_panel"})
        EXPECT_FALSE(visible(panel)) << panel;
    for (const char* tab : {"user_center_page_btn", "packet_btn", "achievement_btn"})
        EXPECT_TRUE(enabled(tab)) << tab;
    for (const char* label : {"user_center_label_1", "user_center_label_2", "packet_label_1", "packet_label_2",
                              "achievement_label_1", "achievement_label_2"})
        EXPECT_FALSE(visible(label)) << label;
    EXPECT_FALSE(dialog().selectedPage());
}

TEST_F(UserInfoLayerTest, ATabShowsItsPageAloneAndEveryPageSharesTheProfilePlace)
{
    open(Page::Package);
    EXPECT_TRUE(visible("packet_panel"));
    EXPECT_FALSE(visible("userinfo_panel"));
    // The selected tab is disabled, so it cannot be tapped again, and its second label replaces
    // the first. Tabs that are not selected keep the first label.
    EXPECT_FALSE(enabled("packet_btn"));
    EXPECT_TRUE(enabled("user_center_page_btn"));
    EXPECT_TRUE(visible("packet_label_2"));
    EXPECT_FALSE(visible("packet_label_1"));
    EXPECT_TRUE(visible("user_center_label_1"));
    // The pages take the same place and only visibility tells them apart, so the positions are
    // compared even for the achievement page, which is hidden at this point.
    EXPECT_EQ(widget("packet_panel")->getPosition(), widget("userinfo_panel")->getPosition());
    EXPECT_EQ(widget("achivement_panel")->getPosition(), widget("userinfo_panel")->getPosition());

    // Switching has to undo the old tab as well as set the new one: the bag page hides and its tab
    // can be tapped again.
    tapNamed("achievement_btn");
    EXPECT_EQ(dialog().selectedPage(), Page::Achievement);
    EXPECT_TRUE(visible("achivement_panel"));
    EXPECT_FALSE(visible("packet_panel"));
    EXPECT_TRUE(enabled("packet_btn"));
    EXPECT_FALSE(enabled("achievement_btn"));
}

TEST_F(UserInfoLayerTest, EachTabReadsItsPagesNameSelectedOrNot)
{
    open(Page::Package);
    // Both labels of a tab must carry the same caption, so the wording does not change on
    // selection. Hidden labels are read too, since only their text matters here.
    for (auto [label, caption] : {std::pair{"user_center_label", "个人中心"}, std::pair{"packet_label", "背包"},
                                  std::pair{"achievement_label", "成就"}})
        for (const char* state : {"_1", "_2"}) {
            const std::string name = std::string(label) + state;
            auto text = std::dynamic_pointer_cast<engine::Text>(widget(name)->getChildByName("caption"));
            ASSERT_TRUE(text) << name;
            EXPECT_EQ(text->getString(), caption) << name;
        }
}

// Every control of the profile page tells what it does: the buttons by their titles, the gender
// boxes by their captions, the account button by the words of the label image chosen by the
// user type (upgrade or change the password).
TEST_F(UserInfoLayerTest, EveryProfileControlSaysWhatItDoes)
{
    // The user type is set before opening because the page picks the label image from it while it
    // is shown.
    host().myself().userType = UserDefine::UT_GUEST;
    open(Page::UserCenter);
    // The four plus buttons share a title; what each of them opens is checked by the test of the
    // shop buttons.
    for (auto [name, title] : {std::pair{"copy_id_btn", "复制"}, std::pair{"rename_btn", "改名"},
                               std::pair{"bind_mobile_btn", "绑定"}, std::pair{"anti_addiction_btn", "实名认证"},
                               std::pair{"add_wealth_btn", "+"}, std::pair{"add_diamond_btn", "+"},
                               std::pair{"add_ticket_btn", "+"}, std::pair{"add_zc_btn", "+"}}) {
        auto button = widget<engine::Button>(name);
        ASSERT_TRUE(button) << name;
        EXPECT_EQ(button->getTitleText(), title) << name;
    }
    for (auto [name, caption] : {std::pair{"male_checkbox", "男"}, std::pair{"female_checkbox", "女"}}) {
        auto text = std::dynamic_pointer_cast<engine::Text>(widget(name)->getChildByName("caption"));
        ASSERT_TRUE(text) << name;
        EXPECT_EQ(text->getString(), caption) << name;
    }

    // The label's words: white letters inside its box, other letters for the other user type.
    auto label = widget<engine::ImageView>("label_img");
    ASSERT_TRUE(label);
    // Draws the whole scene afresh on each call and keeps which pixels are light inside the
    // label's box, so two calls can be compared after the image has changed.
    const auto letters = [&] {
        return testsupport::lightMask(testsupport::fullSizePicture(*scene, {0, 0, 0, 255}),
                                      label->getWorldBoundingBox(), 2);
    };
    const auto upgrade = letters();
    // The two masks would also differ if one of them were blank, so each must first show more than
    // 80 light pixels before the difference counts as other words.
    EXPECT_GT(std::count(upgrade.begin(), upgrade.end(), true), 80) << "the guest's label is drawn";
    host().myself().userType = UserDefine::UT_NORMAL;
    // The dialog stays open; the update event alone makes it read the user type again and change
    // the label.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    const auto password = letters();
    EXPECT_GT(std::count(password.begin(), password.end(), true), 80) << "the password label is drawn";
    EXPECT_NE(upgrade, password);
}

// A negative charm is written "/-5" for the digit font: the player reads a minus and the digits,
// no slash (the "/" cell is blank, the "-" cell holds the minus).
TEST_F(UserInfoLayerTest, ANegativeCharmReadsAsAMinusAndItsDigits)
{
    host().myself().charm = -5;
    open(Page::UserCenter);
    auto charm = widget<engine::TextAtlas>("charm_text");
    ASSERT_TRUE(charm);
    ASSERT_EQ(charm->getString(), "/-5");
    const auto picture = testsupport::fullSizePicture(*scene, {0, 0, 0, 255});
    const auto box = charm->getWorldBoundingBox();
    // The text has three characters and the digit font gives each the same width, so a third of
    // the box is one cell.
    const float cell = box.size.width / 3;
    std::vector<int> lit(3, 0);
    for (int y = int(box.minY()); y < int(box.maxY()); ++y)
        for (int x = int(box.minX()); x < int(box.maxX()); ++x) {
            // Scene coordinates count y from the bottom and the picture counts rows from the top.
            // In a picture 640 high, y 0 is row 639.
            const auto px = picture.at(x, picture.height() - 1 - y);
            // The distance from the left edge divided by the cell width gives the cell: with cells
            // 20 wide, 45 pixels in is cell 2. The limit of 2 keeps a pixel at the right edge
            // inside the array.
            if (testsupport::isLight(px))
                ++lit[std::min(2, int((float(x) - box.minX()) / cell))];
        }
    // The slash cell must be completely dark, while the other two need only enough light pixels to
    // prove that something is drawn. A minus is small, so its limit is lower than the digit's.
    EXPECT_EQ(lit[0], 0) << "no slash";
    EXPECT_GT(lit[1], 6) << "the minus";
    EXPECT_GT(lit[2], 20) << "the digit";
}

TEST_F(UserInfoLayerTest, TheProfileShowsTheUserAsTheStoreHasItWhenTheTabIsSelected)
{
    auto& me = host().myself();
    me.wealth = 12345;
    me.diamond = 67;
    me.awardTicket = 8;
    me.gold = 9;
    me.charm = -5;
    me.bindMobile = true;
    // The dialog stays off the scene, so no entrance animation and no request can change the
    // texts; they come from the user's data alone.
    open(Page::UserCenter, false);
    EXPECT_EQ(text("id_text"), "4242");
    EXPECT_EQ(text("wealth_text"), "12345");
    EXPECT_EQ(text("diamond_text"), "67");
    EXPECT_EQ(text("ticket_text"), "8");
    // This field shows the user's gold.
    EXPECT_EQ(text("zc_text"), "9");
    EXPECT_EQ(text("charm_text"), "/-5");
    EXPECT_EQ(text("phone_text"), ClientString::STRING_BINDED); // bound, number not known yet

    me.charm = 0;
    me.bindMobile = false;
    // Showing the page again on the same dialog reads the user once more. Zero charm is written
    // without the slash that the negative value gets.
    dialog().showWithUserCenter();
    EXPECT_EQ(text("charm_text"), "0");
    EXPECT_EQ(text("phone_text"), ClientString::STRING_UNBOUND);
}

TEST_F(UserInfoLayerTest, NicknamesLongerThanSevenCharactersGetTheSmallFont)
{
    struct Case {
        const char* nickname;
        bool small;
    };
    // The limit counts characters and not bytes: seven Chinese characters take 21 bytes in UTF-8
    // and keep the large font, while eight Latin letters take 8 bytes and get the small one.
    for (const Case& c : {Case{"七个字的名字", false}, Case{"一二三四五六七", false}, Case{"一二三四五六七八", true},
                          Case{"abcdefgh", true}}) {
        host().myself().nickname = c.nickname;
        open(Page::UserCenter, false);
        auto name = widget<engine::Text>("name_text");
        ASSERT_TRUE(name);
        EXPECT_EQ(name->getString(), c.nickname);
        // Size 20 is the small font. Comparing for equality with the flag checks both directions,
        // so a short name that is shrunk fails as well.
        EXPECT_EQ(name->getFontSize() == 20, c.small) << c.nickname;
    }
}

TEST_F(UserInfoLayerTest, SwitchBitsAndTheRechargeSettingDecideWhichControlsAreThere)
{
    struct Case {
        uint32_t switches;
        bool recharge;
        std::vector<std::string> hidden;
    };
    // Every control is checked in every row, so a switch that hides too much is found too. The
    // last two, add_zc_btn and copy_id_btn, appear in no hidden list and must stay in all rows.
    const std::vector<std::string> controls{"diamond_bg", "add_wealth_btn", "add_diamond_btn", "add_ticket_btn",
                                            "anti_addiction_btn", "bind_mobile_btn", "phone_bg", "update_account_btn",
                                            "rename_btn", "add_zc_btn", "copy_id_btn"};
    const Case cases[] = {
        {0, true, {}},
        {0, false, {"add_wealth_btn", "add_diamond_btn", "add_ticket_btn"}},
        {SWITCH_OPT_DIAMOND_HIDE, true, {"diamond_bg"}},
        {SWITCH_OPT_EXCHANGE_HIDE, true, {"add_ticket_btn"}},
        {SWITCH_OPT_ANTI_ADDITION_HIDE, true, {"anti_addiction_btn"}},
        {SWITCH_OPT_BIND_PHONE_HIDE, true, {"bind_mobile_btn", "phone_bg"}},
        {SWITCH_OPT_MDF_PW_UPGRADE_ACC_HIDE, true, {"update_account_btn"}},
        {SWITCH_OPT_RENAMW_HIDE, true, {"rename_btn"}},
    };
    for (const Case& c : cases) {
        // Switches and recharge setting are set before each opening, because the page applies them
        // when it is shown.
        host().configMgr().switchOptions = c.switches;
        host().configMgr().setBoolConfigDefault(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE), c.recharge);
        open(Page::UserCenter, false);
        for (const auto& name : controls) {
            auto node = widget(name);
            ASSERT_TRUE(node) << name;
            // Hidden when the control itself or a panel it lies on is hidden.
            bool shown = true;
            // Walks from the control up to the profile panel, which is left out itself. One hidden
            // node on the way is enough to make the control count as hidden.
            for (auto n = node; n && n.get() != widget("userinfo_panel").get(); n = n->getParentPtr())
                shown = shown && n->isVisible();
            // Hiding the diamonds takes their plus button away as well, although the row names
            // only the background.
            const bool expectHidden = std::ranges::find(c.hidden, name) != c.hidden.end() ||
                                      (name == "add_diamond_btn" && c.switches == SWITCH_OPT_DIAMOND_HIDE);
            EXPECT_EQ(shown, !expectHidden) << name << " with switches " << c.switches << " recharge " << c.recharge;
        }
    }
}

TEST_F(UserInfoLayerTest, TheRealNameButtonIsEnabledOnlyBeforeTheIdentityIsVerified)
{
    host().myself().guardianType = UserDefine::GUARDIAN_TYPE_ADULT;
    open(Page::UserCenter, false);
    EXPECT_FALSE(enabled("anti_addiction_btn"));
    // The identity is read when the page is shown, so the dialog is opened a second time to see
    // the new value.
    host().myself().guardianType = UserDefine::GUARDIAN_TYPE_NOT_AUTHORIZED;
    open(Page::UserCenter, false);
    EXPECT_TRUE(enabled("anti_addiction_btn"));
}

TEST_F(UserInfoLayerTest, AWeChatLoginCannotRenameOrChangeTheAvatar)
{
    host().plazaController().loginType = host::GlobalDef::LOGIN_T_THIRD_PLATFORM;
    open(Page::UserCenter);
    EXPECT_FALSE(enabled("rename_btn"));
    EXPECT_FALSE(visible("setting_icon"));
    // The avatar has no disabled state to look at, so the test taps it and expects that no screen
    // opens.
    tapNamed("head_img");
    EXPECT_TRUE(mine().empty());

    host().plazaController().loginType = host::GlobalDef::LOGIN_T_USER_NAME;
    open(Page::UserCenter);
    EXPECT_TRUE(enabled("rename_btn"));
    tapNamed("head_img");
    // Screens the dialog opens itself are recorded in mine(), those opened through the hall's
    // commands in opened(); the avatar goes the first way and the rename screen the second.
    EXPECT_EQ(mine(), (testing::ScreenCalls{"ui.UserFaceLayer"}));
    tapNamed("rename_btn");
    EXPECT_EQ(opened(), (testing::ScreenCalls{"ui.RenameLayer"}));
}

TEST_F(UserInfoLayerTest, TheAccountButtonFollowsTheUserTypeThroughUserUpdates)
{
    host().myself().userType = UserDefine::UT_GUEST;
    open(Page::UserCenter);
    auto label = widget<engine::ImageView>("label_img");
    ASSERT_TRUE(label);
    // The first image offers a guest the upgrade, the second offers a registered user the password
    // change. The same button serves both, so the image and the screen it opens must change
    // together.
    EXPECT_EQ(label->getRenderFile().name(), "images/UserInfo3/Info/update_account_label_1.png");
    tapNamed("update_account_btn");
    EXPECT_EQ(mine(), (testing::ScreenCalls{"ui.UpGradeAccountLayer"}));

    host().myself().userType = UserDefine::UT_NORMAL; // upgraded meanwhile
    // The label pointer is from before the event, so the existing image is changed in place.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    EXPECT_EQ(label->getRenderFile().name(), "images/UserInfo3/Info/update_account_label_2.png");
    tapNamed("update_account_btn");
    // The upgrade screen from the first tap is still in the record, so only the last entry is
    // compared.
    EXPECT_EQ(mine().back(), "ui.ModifyPwdLayer");
    // Each of the two taps reports one event, whichever screen it opens.
    EXPECT_EQ(host().analyticsMgr().events.size(), 2u);
}

TEST_F(UserInfoLayerTest, AGenderChangeIsSentOnceWhenTheDialogLeavesWithTheCurrentGender)
{
    struct Case {
        int32_t start;
        std::vector<const char*> taps;
        bool atOnce;
        std::vector<uint32_t> sent;
    };
    // In the first row two taps end at male and only that last choice is sent. A tap on the box of
    // the current gender changes nothing, so the third row sends no request, just like the row
    // without taps.
    const Case cases[] = {
        {UserDefine::GENDER_UNKNOWN, {"female_checkbox", "male_checkbox"}, false, {UserDefine::GENDER_MALE}},
        {UserDefine::GENDER_MALE, {"female_checkbox"}, true, {UserDefine::GENDER_FEMALE}},
        {UserDefine::GENDER_FEMALE, {"female_checkbox"}, false, {}}, // the current gender cannot be tapped
        {UserDefine::GENDER_MALE, {}, false, {}},
    };
    for (const Case& c : cases) {
        // The recorded calls are cleared per row, or a request from the row before would be
        // counted again.
        host().calls().clear();
        host().myself().gender = c.start;
        open(Page::UserCenter);
        for (const char* box : c.taps)
            tapNamed(box);
        if (!c.taps.empty()) {
            auto male = widget<engine::CheckBox>("male_checkbox");
            auto female = widget<engine::CheckBox>("female_checkbox");
            // Taps change the user's gender at once, and only the request waits. Anything but
            // female counts as male here. The selected box is disabled, so one of the two stays
            // selected.
            const bool isMale = host().myself().gender != UserDefine::GENDER_FEMALE;
            EXPECT_EQ(male->isSelected(), isMale);
            EXPECT_EQ(male->isEnabled(), !isMale);
            EXPECT_EQ(female->isSelected(), !isMale);
        }
        EXPECT_TRUE(sentGenders().empty()); // nothing before leaving
        // Leaving has two ways, and the pending change must go out on both: the shop button
        // removes the dialog immediately, the close button only after its animation.
        if (c.atOnce) {
            tapNamed("add_zc_btn"); // closes at once
            EXPECT_FALSE(dialogOnScene());
        } else {
            tapNamed("close_btn");
            step(0.3);
            EXPECT_FALSE(dialogOnScene());
        }
        EXPECT_EQ(sentGenders(), c.sent) << "starting at " << c.start;
    }
}

TEST_F(UserInfoLayerTest, RequestsFollowTheEntranceAnimationInOrder)
{
    host().myself().bindMobile = true;
    // The answer is scripted before the dialog enters the scene, since the request goes out by
    // itself once the entrance is over.
    web().route("/v2/User/UserBindMobile", [](const auto&) {
        return testsupport::ScriptedWebServer::Answer{200, R"({"IsSuccess":true,"MobileNum":"13800001111"})"};
    });
    open(Page::UserCenter, false);
    // The dialog is put on the scene by hand to control the time from its first frame. The
    // pointer's deleter does nothing because the fixture already owns the dialog, and a second
    // owner would delete it twice.
    scene->addChild(std::shared_ptr<UserInfoLayer>(&dialog(), [](UserInfoLayer*) {}));
    step(0.1);
    EXPECT_TRUE(web().requests().empty()); // still popping in
    // Together 0.4 seconds have passed now, enough for the entrance to end and the requests to
    // start.
    step(0.3);
    const std::string base = "/v2/achievement/app/1";
    // The phone number is asked for first, then the achievement list, its rewards and the points.
    // The comparison is exact, so an extra or repeated request fails too.
    EXPECT_EQ(requestPaths(), (std::vector<std::string>{"GET /v2/User/UserBindMobile", "GET " + base + "/list",
                                                        "GET " + base + "/rewardList", "GET " + base + "/point"}));
    EXPECT_EQ(web().requests()[0].params.at("Uid"), "4242");
    EXPECT_EQ(text("phone_text"), "13800001111");
    // The number is also kept in the hall's data, where a later opening finds it without asking
    // again.
    EXPECT_EQ(theHallDataMgr().mobilePhone, "13800001111");
}

TEST_F(UserInfoLayerTest, AKnownNumberIsShownWithoutAskingAndAFailedAnswerChangesNothing)
{
    host().myself().bindMobile = true;
    theHallDataMgr().mobilePhone = "13900002222";
    open(Page::UserCenter);
    EXPECT_EQ(text("phone_text"), "13900002222");
    // The achievement list comes first, so no request for the number went out before it.
    EXPECT_EQ(requestPaths().front(), "GET /v2/achievement/app/1/list");

    // The answer carries a number but reports failure, so the number in it must be ignored.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_GET_BIND_MOBILE,
                                    decodeWebAnswer<BoundMobileAnswer>(true, nlohmann::json{{"IsSuccess", false}, {"MobileNum", "1"}}));
    EXPECT_EQ(text("phone_text"), "13900002222");
    theHallDataMgr().mobilePhone = "13700003333";
    // This event carries no number; the page takes it from the hall's data, which therefore has to
    // be set before the event is sent.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_BINDED_MOBILE);
    EXPECT_EQ(text("phone_text"), "13700003333");
}

TEST_F(UserInfoLayerTest, ControlsOpenTheirScreensAndTheShopButtonsCloseAtOnce)
{
    struct Case {
        const char* button;
        std::vector<std::string> calls;
        const char* event;
    };
    // A second entry in the calls is the method that picks the panel of the opened screen. The
    // last row has no event name, so its analytics are not checked.
    const Case cases[] = {
        {"add_wealth_btn", {"ui.RechargeScene"}, "rechage_btn_clicked"},
        {"add_diamond_btn", {"ui.RechargeScene", "showDiamondPanel"}, "rechage_btn_clicked"},
        {"add_ticket_btn", {"ui.ExchangeLayer", "showWithAward"}, "exchange_btn_clicked"},
        {"add_zc_btn", {"ui.RechargeScene", "showZCPanel"}, nullptr},
    };
    // Without this setting the page hides the first three buttons, and their taps could not reach
    // them.
    host().configMgr().setBoolConfigDefault(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE), true);
    for (const Case& c : cases) {
        opened().clear();
        host().analyticsMgr().events.clear();
        open(Page::UserCenter);
        tapNamed(c.button);
        EXPECT_EQ(opened(), c.calls) << c.button;
        // No time is stepped between the tap and this check, so the dialog must be gone without a
        // closing animation.
        EXPECT_FALSE(dialogOnScene()) << c.button;
        if (c.event) {
            ASSERT_EQ(host().analyticsMgr().events.size(), 1u);
            EXPECT_EQ(host().analyticsMgr().events[0].name, c.event);
            EXPECT_EQ(host().analyticsMgr().events[0].label, "user_info_layer");
        }
    }
}

TEST_F(UserInfoLayerTest, CopyAndBindButtons)
{
    open(Page::UserCenter);
    tapNamed("copy_id_btn");
    EXPECT_EQ(host().appDelegate().clipboard, "4242");
    EXPECT_EQ(theHallDataMgr().toastMsg, ClientString::STRING_COPY_RIGHT);

    tapNamed("bind_mobile_btn");
    EXPECT_EQ(mine(), (testing::ScreenCalls{"ui.BindMobileLayer"}));
    // The flag changes while the page is open, and the button must look at it when tapped: the
    // count stays at 1 because no second screen opens.
    host().myself().bindMobile = true;
    tapNamed("bind_mobile_btn");
    EXPECT_EQ(mine().size(), 1u);
    // After five seconds the toast of the copy button has run out. The text is optional, so none
    // at all and an empty one both pass.
    step(5);
    EXPECT_EQ(theHallDataMgr().toastMsg.value_or(""), "");
}

TEST_F(UserInfoLayerTest, TheRealNamePageOpensOnlyOnATrustedHttpsSiteAndTheKeyIsNeverLogged)
{
    struct Case {
        const char* site;
        bool opens;
    };
    // The second row differs from the first only in the scheme and the third only in the host, so
    // each of the two conditions is shown to be enough for a refusal.
    const Case cases[] = {
        {"https://account.trelmoor.test", true},
        {"http://account.trelmoor.test", false},
        {"https://account.elsewhere.test", false},
        {"", false},
    };
    for (const Case& c : cases) {
        mine().clear();
        // The site is set before the tap, which builds the full address from it with the user's id
        // and session key.
        theHallConfigMgr()._accountSiteUrl = c.site;
        open(Page::UserCenter);
        tapNamed("anti_addiction_btn");
        if (c.opens)
            EXPECT_EQ(mine(), (testing::ScreenCalls{"ui.WebViewLayer",
                                                    "loadURL https://account.trelmoor.test/user/IdCardBind/mobile?Uid=4242&Key=session-key-1"}));
        else
            EXPECT_TRUE(mine().empty()) << c.site;
        // The key is part of the address given to the web view, so it is searched for in the log
        // after every row, refused ones included.
        EXPECT_EQ(logged("session-key-1"), 0u);
    }
}

TEST_F(UserInfoLayerTest, ClosingByOutsideTouchOrBackKeyAnimatesAndEndsTheRegistrations)
{
    open(Page::UserCenter);
    tap({5, 5}); // outside the panel
    // The dialog stays on the scene while it animates out.
    EXPECT_TRUE(dialogOnScene());
    // False means that nobody took the event. The registrations end as soon as closing begins, so
    // an event during the animation cannot reach a dialog on its way out.
    EXPECT_FALSE(theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE));
    step(0.3);
    EXPECT_FALSE(dialogOnScene());

    open(Page::UserCenter);
    // A touch on the panel must not count as one outside, even where the text under it does
    // nothing itself.
    tapWidget(widget("charm_text")); // inside: stays
    EXPECT_TRUE(dialogOnScene());
    pressBack();
    step(0.3);
    EXPECT_FALSE(dialogOnScene());
}

TEST_F(UserInfoLayerTest, TheAppUrlOpensTheRealDialogOnTheAskedPage)
{
    struct Case {
        const char* url;
        std::optional<Page> page;
    };
    for (const Case& c : {Case{"tmgame://goto_userInfo?showLayer=package", Page::Package},
                          Case{"tmgame://goto_userInfo?showLayer=achievement", Page::Achievement},
                          Case{"tmgame://goto_userInfo?showLayer=elsewhere", std::nullopt},
                          Case{"tmgame://goto_userInfo?", std::nullopt}}) {
        // The dialog of the row before is removed first, so the search below can find only the one
        // this URL opened.
        scene->removeAllChildren();
        // The URL counts as handled even when its page is unknown or not given; the dialog then
        // opens with no page selected.
        EXPECT_TRUE(theTmClientLogic().processAppUrl(c.url));
        std::shared_ptr<UserInfoLayer> shown;
        // The command creates this dialog, not the fixture, so it has to be looked up by type
        // among the scene's children.
        for (const auto& child : scene->getChildren())
            if (auto layer = std::dynamic_pointer_cast<UserInfoLayer>(child))
                shown = layer;
        ASSERT_TRUE(shown) << c.url;
        EXPECT_EQ(shown->selectedPage(), c.page) << c.url;
    }
    // The last dialog did not come from the fixture's open(), so the test removes it itself.
    scene->removeAllChildren();
}

TEST_F(UserInfoLayerTest, TheCustomFaceReloadsOnlyForTheUsersOwnFace)
{
    host().myself().customFace = "face-7";
    open(Page::UserCenter);
    // Calls made while opening are dropped, so the counts below come from the two events alone.
    host().calls().clear();
    // The event carries the name of the downloaded face. It is compared with the user's own
    // customFace, so another player's face must not cause a reload.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, std::string("face-8"));
    EXPECT_EQ(host().calls().count("AppDelegate", "loadFace"), 0u);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CUSTOM_FACE_DOWNLOADED, std::string("face-7"));
    EXPECT_EQ(host().calls().count("AppDelegate", "loadFace"), 1u);
}

} // namespace
} // namespace hall
