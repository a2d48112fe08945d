// The bank: its numbers, the password checks, the way in from the bar button, the login dialog
// and the bank dialog on the host stand-in's lobby bank.
#include "HallUiFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConstants.h"
#include "hall/ui/BankEntry.h"
#include "hall/ui/BankLayer.h"
#include "hall/ui/BankLoginLayer.h"
#include "hall/ui/BankNumbers.h"
#include "hall/ui/ToastLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeConfigMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePlazaSession.h"
#include "support/GoldenPicture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace hall::testing {
namespace {

using Offer = BankNumbers::Offer;
namespace U = host::UserDefine;
// Cast once here, so that remember() writes and the assertions read the same setting.
constexpr int kRecord = static_cast<int>(ConfigBoolValues::CONFIG_BOOL_RECORD_BANK_PWD);

// The percentage is the hand's share of hand plus bank, rounded down: 25000 of 100000 gives 25,
// and 1 of 3 gives 33. Straight after a reset the plan equals the real amounts, so there is
// nothing to offer.
TEST(BankNumbersTest, ResetSharesTheHandOfTheWhole)
{
    struct Case {
        int64_t hand, bank;
        int percent;
    };
    for (const auto& c : {Case{0, 5000, 0}, Case{8000, 0, 100}, Case{25000, 75000, 25}, Case{1, 2, 33}}) {
        BankNumbers n;
        n.reset(c.hand, c.bank);
        EXPECT_EQ(n.percent(), c.percent) << c.hand << "/" << c.bank;
        EXPECT_EQ(n.planHand(), c.hand);
        EXPECT_EQ(n.planBank(), c.bank);
        EXPECT_EQ(n.offer(c.hand), Offer::None);
    }
}

// The step depends on the side that gives. While it holds more than 10000, exactly 10000 moves; at
// 10000 or less the percentage moves by ten instead, and the plan is worked out from the new
// percentage.
TEST(BankNumbersTest, PlusAndMinusStepInTenThousandsThenInTenths)
{
    struct Case {
        const char* what;
        int64_t hand, bank;
        bool plus;
        int64_t planHand;
        int percent;
    };
    // The second row in numbers: 19800 of 29800 is 66 percent, plus ten is 76, and 76 percent of
    // 29800 is 22648. Within ten of either end the plan jumps to all or nothing, so the percentage
    // stays within 0 to 100.
    const Case cases[] = {
        {"plus takes 10000 from a bank above it", 50000, 50000, true, 60000, 60},
        {"plus with the bank at 10000 or less: P 66 becomes 76", 19800, 10000, true, 22648, 76},
        {"plus at P 90 or more moves everything", 95000, 5000, true, 100000, 100},
        {"minus gives 10000 to the bank", 50000, 50000, false, 40000, 40},
        {"minus with the hand at exactly 10000: P 20 becomes 10", 10000, 40000, false, 5000, 10},
        {"minus at P 10 or less moves everything", 10000, 90000, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BankNumbers n;
        n.reset(c.hand, c.bank);
        // The real hand is passed in on each call, while the plan being changed lives inside the
        // object.
        c.plus ? n.plus(c.hand) : n.minus(c.hand);
        EXPECT_EQ(n.planHand(), c.planHand);
        // Whatever the step, planned hand and planned bank must add up to the original total, so
        // no money appears or vanishes.
        EXPECT_EQ(n.planBank(), c.hand + c.bank - c.planHand);
        EXPECT_EQ(n.percent(), c.percent);
    }
}

// Above a total of 100000 the slider picks whole ten-thousands: half of 123 is 61, hence 610000.
// At 100 percent the remainder of 4567 goes along too, so the plan is the full 1234567. A total of
// exactly 100000 still uses the exact share.
TEST(BankNumbersTest, TheSliderMovesWholeTenThousandsAboveATotalOf100000)
{
    struct Case {
        int64_t hand, bank;
        int percent;
        int64_t planHand;
    };
    const Case cases[] = {
        {1000000, 234567, 50, 610000}, // 123 whole ten-thousands: 61 of them
        {1000000, 234567, 100, 1234567},
        {1000000, 234567, 0, 0},
        {60000, 40000, 33, 33000},     // 100000 or less: the exact share
        {50, 50, 33, 33},
    };
    for (const auto& c : cases) {
        BankNumbers n;
        n.reset(c.hand, c.bank);
        n.slide(c.hand, c.percent);
        EXPECT_EQ(n.planHand(), c.planHand) << c.percent;
        EXPECT_EQ(n.planBank(), c.hand + c.bank - c.planHand);
        // The percentage stays where the slider was put and is not worked out again from the
        // rounded plan: 610000 of 1234567 would give 49, not 50.
        EXPECT_EQ(n.percent(), c.percent);
        // The direction follows from comparing the plan with the real hand: more in hand means a
        // withdrawal, less means a deposit, and equal means no offer.
        EXPECT_EQ(n.offer(c.hand), c.planHand == c.hand ? Offer::None : (c.planHand > c.hand ? Offer::Withdraw : Offer::Deposit));
    }
}

TEST(BankPasswordTest, TheChecksRunInTheirOrder)
{
    struct Case {
        const char *oldPwd, *newPwd, *again;
        std::optional<std::string_view> error;
    };
    // Each row names the first error reported, and nullopt means the change may be sent. Five
    // characters are too few and six are enough, while twenty are too many. Letters of either
    // case, digits and the underscore pass; a hyphen or a space does not.
    const Case cases[] = {
        {"", "abc123", "abc123", ClientString::STRING_ENTER_OLD_PWD},
        {"old123", "", "abc123", ClientString::STRING_ENTER_NEW_PWD},
        {"old123", "abc12", "", ClientString::STRING_ENTER_NEW_PWD_AGAIN}, // the empty repeat before the length
        {"old123", "abc12", "abc12", ClientString::STRING_PWD_LENGTH_RANGE},
        {"old123", "abcdefghij0123456789", "abcdefghij0123456789", ClientString::STRING_PWD_LENGTH_RANGE},
        {"old123", "abc124", "abc123", ClientString::STRING_TWO_PWD_NOT_SAME}, // length before the mismatch
        {"abc123", "abc123", "abc123", ClientString::STRING_NEW_OLD_PWD_MUST_NOT_SAME},
        {"old123", "abc-123", "abc-123", ClientString::STRING_WRONG_PWD_CHAR},
        {"old123", "abc 123", "abc 123", ClientString::STRING_WRONG_PWD_CHAR},
        {"old123", "Abc_123", "Abc_123", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BankLayer::passwordChangeError(c.oldPwd, c.newPwd, c.again), c.error) << c.newPwd << " / " << c.again;
}

// Each test starts with 25000 in hand and 75000 in the bank, so the slider rests at 25 and one
// press of plus or minus moves 10000. The expected amounts in the dialog tests are worked out from
// these two numbers.
class BankTest : public HallUiFixture {
protected:
    void SetUp() override
    {
        HallUiFixture::SetUp();
        auto& me = host().myself();
        me.id = 7001;
        me.wealth = 25000;
        host().plazaSession().bankPassword = kPassword;
        host().plazaSession().bankBalance = 75000;
    }

    static constexpr const char* kPassword = "s3cretBank99";

    // Sets both halves of remembering: the setting and the password itself. Leaving out the second
    // argument clears the password, which gives the state where the box is ticked but there is
    // nothing to log in with.
    void remember(bool on, std::string password = {})
    {
        host().configMgr().WriteUserBoolConfig(kRecord, on);
        host().myself().bankPasswd = std::move(password);
    }
    // Looks at the direct children of the scene, so a dialog placed under another node is not
    // found. The result is a separate list that shares ownership, so a test may remove a dialog
    // from the scene and still ask it for its parent.
    template <class T>
    std::vector<std::shared_ptr<T>> onScene()
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& node : scene->getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(node))
                found.push_back(typed);
        return found;
    }
    // Gives null for a null start node, an unknown path or a widget of another type, so callers
    // assert the result before relying on it.
    template <class T = engine::Node>
    static std::shared_ptr<T> child(const engine::NodePtr& under, std::string_view path)
    {
        return std::dynamic_pointer_cast<T>(under ? under->findDescendantByPath(path) : nullptr);
    }
    void tapWidget(const engine::NodePtr& node)
    {
        // ASSERT leaves this helper alone and not the test that called it; a missing widget is
        // recorded as a failure and the tap is skipped.
        ASSERT_TRUE(node);
        tap(centreOf(*node));
        settle();
    }
    // A frame runs on each side of pump(), so that the work of a tap comes before it and whatever
    // pump() sets off gets a frame of its own before the assertions look at the screen.
    void settle()
    {
        director().stepFrames(1);
        pump();
        director().stepFrames(1);
    }
    // Opens the dialog directly with the lobby's balance and without a login. The lobby therefore
    // has no bank session, and a withdrawal made from here is refused with the password error.
    std::shared_ptr<BankLayer> openBank()
    {
        auto bank = BankLayer::create();
        bank->setBankWealth(host().plazaSession().bankBalance);
        scene->addChild(bank);
        step(0.3);
        return bank;
    }
    // Returns after the pump, so the answer to the check for an existing bank password has already
    // been handled and the state of the login button can be tested.
    std::shared_ptr<BankLoginLayer> openLogin()
    {
        auto login = BankLoginLayer::create();
        scene->addChild(login);
        step(0.3);
        pump();
        director().stepFrames(1);
        return login;
    }
    std::optional<std::string> toast() const { return theHallDataMgr().toastMsg; }
    // Flattens each event into its name followed by key=value pairs, as in "deposite_btn_clicked
    // result=0", so that a whole sequence can be compared with one list.
    std::vector<std::string> analytics()
    {
        std::vector<std::string> names;
        for (const auto& e : host().analyticsMgr().events) {
            std::string name = e.name;
            if (e.values)
                for (const auto& [key, value] : *e.values)
                    name += " " + key + "=" + value;
            names.push_back(name);
        }
        return names;
    }
    // Counts from the last calls().clear(), so a test that wants the requests of one step clears
    // the record just before it.
    size_t sent(std::string_view operation) { return host().calls().count("PlazaSession", operation); }
    // The result is a pointer, so the tests assert the count with sent() before they read the
    // arguments through it.
    const host::CallRecord* last(std::string_view operation) { return host().calls().last("PlazaSession", operation); }
};

TEST_F(BankTest, TheEntryLogsInWithARememberedPasswordElseOpensTheLogin)
{
    remember(true, kPassword);
    BankEntry::enter();
    // The answer has not been delivered yet, so the wait is still up here; settle() below delivers
    // it and the wait goes.
    ASSERT_TRUE(host::WaitingLayer::current());
    ASSERT_EQ(sent("SendLoginBank"), 1u);
    EXPECT_EQ(last("SendLoginBank")->args.s(0), kPassword);
    EXPECT_EQ(last("SendLoginBank")->args.i(1), U::BANK_VERIFY_TYPE_PWD);
    settle();
    EXPECT_FALSE(host::WaitingLayer::current());
    auto banks = onScene<BankLayer>();
    ASSERT_EQ(banks.size(), 1u) << "the hub opens the bank on the answer";
    EXPECT_EQ(banks[0]->numbers().bank(), 75000);
    banks[0]->removeFromParent();

    // Either half missing is enough to open the login: a password with the setting off, or the
    // setting on with no password.
    for (const auto& [on, password] : {std::pair{false, std::string(kPassword)}, std::pair{true, std::string()}}) {
        remember(on, password);
        host().calls().clear();
        BankEntry::enter();
        EXPECT_EQ(sent("SendLoginBank"), 0u);
        auto logins = onScene<BankLoginLayer>();
        ASSERT_EQ(logins.size(), 1u) << on;
        // Removed so that the next round finds exactly one login again.
        logins[0]->removeFromParent();
    }
}

TEST_F(BankTest, TheLoginWaitsForTheLobbyToSayABankPasswordExists)
{
    remember(false);
    host().plazaSession().bankPassword.clear();
    auto login = openLogin();
    ASSERT_EQ(sent("SendCheckBankPassInit"), 1u);
    EXPECT_EQ(last("SendCheckBankPassInit")->args.i(0), 7001);
    EXPECT_EQ(toast(), std::string(ClientString::STRING_INIT_BANK_PWD));
    auto button = child<engine::Button>(login, "login_bank_bg/login_bank_btn");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_FALSE(child<engine::CheckBox>(login, "login_bank_bg/record_pwd_box")->isSelected());
    login->removeFromParent();

    host().plazaSession().bankPassword = kPassword;
    // The button follows the answer each login receives, so a new dialog is opened after the
    // lobby's state has changed.
    login = openLogin();
    EXPECT_TRUE(child<engine::Button>(login, "login_bank_bg/login_bank_btn")->isEnabled());
    EXPECT_EQ(sent("SendLoginBank"), 0u) << "nothing remembered: no login by itself";
}

TEST_F(BankTest, ARememberedPasswordLogsInOnceEnteredAndASuccessKeepsItByTheBox)
{
    remember(true, kPassword);
    auto login = openLogin();
    auto box = child<engine::CheckBox>(login, "login_bank_bg/record_pwd_box");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->isSelected());
    EXPECT_EQ(child<engine::EditBox>(login, "login_bank_bg/pwd_bank_bg/bank_pwd_textfield")->getText(), kPassword);
    EXPECT_GE(sent("SendLoginBank"), 1u) << "logged in once entered";
    settle();
    EXPECT_FALSE(login->getParent()) << "any answer ends the dialog";
    EXPECT_EQ(onScene<BankLayer>().size(), 1u);
    onScene<BankLayer>()[0]->removeFromParent();

    // Code 0 with the box cleared forgets the password and saves the account.
    host().calls().clear();
    remember(true, kPassword);
    // Built by hand, because openLogin() would run the frames and the pump in which the automatic
    // login is sent and answered while the box is still ticked.
    login = BankLoginLayer::create();
    scene->addChild(login);
    box = child<engine::CheckBox>(login, "login_bank_bg/record_pwd_box");
    box->setSelected(false);
    settle();
    EXPECT_FALSE(login->getParent());
    EXPECT_EQ(host().myself().bankPasswd, "");
    // The record was cleared above, so this one save belongs to the forgotten password: the
    // account is written again once the password is gone.
    EXPECT_EQ(host().calls().count("PlazaController", "saveAccount"), 1u);
}

TEST_F(BankTest, TypedPasswordsAreRememberedOnlyWithTheBoxAndAWrongOneStartsAgain)
{
    remember(false);
    auto login = openLogin();
    auto edit = child<engine::EditBox>(login, "login_bank_bg/pwd_bank_bg/bank_pwd_textfield");
    ASSERT_TRUE(edit);
    auto box = child<engine::CheckBox>(login, "login_bank_bg/record_pwd_box");
    // The setting and the password are stored at different moments: the setting on the tap, the
    // password after the lobby has accepted it. A mistyped password is therefore not remembered.
    tapWidget(box);
    EXPECT_TRUE(host().configMgr().GetBoolConfig(kRecord)) << "the box writes the setting at once";
    EXPECT_EQ(host().myself().bankPasswd, "") << "but not the password";

    edit->setText("wrong0");
    tapWidget(child<engine::Node>(login, "login_bank_bg/login_bank_btn"));
    EXPECT_FALSE(login->getParent());
    auto wrong = host::MessageBoxLayer::top();
    ASSERT_TRUE(wrong) << "the hub's box";
    EXPECT_EQ(wrong->getText(), ClientString::STRING_BANK_PWD_ERROR);
    // The refused dialog is already gone, and confirming the message is what leads to the new
    // login.
    wrong->press(host::MSGBOX_RESULT_OK);
    pump();
    auto again = onScene<BankLoginLayer>();
    ASSERT_EQ(again.size(), 1u) << "a fresh login";
    step(0.3);
    settle(); // the lobby says a bank password exists
    edit = child<engine::EditBox>(again[0], "login_bank_bg/pwd_bank_bg/bank_pwd_textfield");
    EXPECT_EQ(edit->getText(), "");
    edit->setText(kPassword);
    tapWidget(child<engine::Node>(again[0], "login_bank_bg/login_bank_btn"));
    // The setting is still on from the tap on the first dialog, so this success stores the
    // password although the box was not touched again.
    EXPECT_EQ(host().myself().bankPasswd, kPassword);
    EXPECT_EQ(onScene<BankLayer>().size(), 1u);

    // A cancelled wait closes the login.
    onScene<BankLayer>()[0]->removeFromParent();
    remember(false);
    host().onCall("PlazaSession", "SendLoginBank", [](const host::HostCall&) { return host::HostValue(); });
    auto cancelled = openLogin();
    cancelled->loginBank();
    auto wait = host::WaitingLayer::current();
    ASSERT_TRUE(wait && wait->isCancellable());
    EXPECT_EQ(wait->getTimeout(), 0);
    wait->cancel();
    pump();
    step(0.5);
    EXPECT_FALSE(cancelled->getParent());
}

TEST_F(BankTest, DepositAndWithdrawMoveThePlanAndTheAnswersToastForASecond)
{
    std::vector<std::pair<std::string, double>> toasts;
    // Collects text and duration instead of showing toasts, and keeps the earlier operation so
    // that it can be put back.
    auto previous = ToastLayer::setShowOperation([&](std::string_view text, double seconds) { toasts.emplace_back(text, seconds); });
    remember(false);
    auto bank = openBank();
    auto money = child<engine::Text>(bank, "money_num_text");
    auto inBank = child<engine::Text>(bank, "deposit_num_text");
    auto deposit = child<engine::Widget>(bank, "deposit_btn");
    auto withdraw = child<engine::Widget>(bank, "take_out_btn");
    auto cancel = child<engine::Button>(bank, "cancel_btn");
    ASSERT_TRUE(money && inBank && deposit && withdraw && cancel);
    EXPECT_EQ(money->getString(), "25000");
    EXPECT_EQ(inBank->getString(), "75000");
    EXPECT_EQ(child<engine::Slider>(bank, "money_num_slider")->getPercent(), 25);
    EXPECT_FALSE(deposit->isVisible());
    EXPECT_FALSE(withdraw->isVisible());
    EXPECT_TRUE(cancel->isVisible()) << "nothing planned";

    // The plan becomes 15000 in hand and 85000 in the bank. The hand shown is the planned one;
    // nothing is sent until the deposit button is pressed.
    tapWidget(child<engine::Node>(bank, "cut_btn"));
    EXPECT_EQ(money->getString(), "15000");
    EXPECT_TRUE(deposit->isVisible());
    EXPECT_FALSE(cancel->isVisible());
    host().calls().clear();
    tapWidget(deposit);
    ASSERT_EQ(sent("SendDepositWealth"), 1u);
    // The amount sent is the real hand less the planned hand: 25000 - 15000 = 10000.
    EXPECT_EQ(last("SendDepositWealth")->args.i(0), 10000) << "W - H";
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), (std::pair<std::string, double>{std::string(ClientString::STRING_DEPOSIT_WEALTH_ERR_SUCCESS), 1.0}));
    // Success turns the plan into the real state, so nothing is planned any more and the cancel
    // button returns in place of deposit.
    EXPECT_EQ(bank->numbers().bank(), 85000);
    EXPECT_TRUE(cancel->isVisible());
    EXPECT_EQ(cancel->getNormalImage().name(), BankLayer::kOkImage) << "the OK look after the first success";
    EXPECT_EQ(child<engine::ImageView>(cancel, "label_img")->getRenderFile().name(), BankLayer::kOkLabelImage);

    // Two steps take the hand from 15000 to 35000 and the planned bank from 85000 to 65000, so the
    // withdrawal asks for 85000 - 65000 = 20000.
    tapWidget(child<engine::Node>(bank, "add_btn"));
    tapWidget(child<engine::Node>(bank, "add_btn"));
    EXPECT_TRUE(withdraw->isVisible());
    tapWidget(withdraw);
    ASSERT_EQ(sent("SendWithdrawWealth"), 1u);
    EXPECT_EQ(last("SendWithdrawWealth")->args.s(0), "") << "no password remembered: none sent";
    EXPECT_EQ(last("SendWithdrawWealth")->args.i(1), 20000) << "B - K";
    EXPECT_EQ(toasts.back(), (std::pair<std::string, double>{std::string(ClientString::STRING_WITHDRAW_BANK_PWD_ERROR), 1.0}))
        << "no bank session on this lobby";
    // Put back before toasts goes out of scope, because the replacement refers to that list.
    ToastLayer::setShowOperation(previous);
}

TEST_F(BankTest, AWithdrawalRefusedForItsPasswordEndsTheBankAndAsksAgainInTheSameParent)
{
    remember(true, "stale-one");
    // The bank sits one level below the scene, so the check at the end can tell a login opened in
    // the bank's own parent from one added to the scene.
    auto holder = engine::Node::create();
    scene->addChild(holder);
    auto bank = BankLayer::create();
    bank->setBankWealth(75000);
    holder->addChild(bank);
    step(0.3);
    tapWidget(child<engine::Node>(bank, "add_btn"));
    tapWidget(child<engine::Node>(bank, "take_out_btn"));
    EXPECT_EQ(toast(), std::string(ClientString::STRING_WITHDRAW_BANK_PWD_ERROR));
    EXPECT_FALSE(bank->getParent());
    // The refused password is dropped and the account saved, so that it is not used again on the
    // next entry.
    EXPECT_EQ(host().myself().bankPasswd, "");
    EXPECT_GE(host().calls().count("PlazaController", "saveAccount"), 1u);
    ASSERT_EQ(holder->getChildren().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<BankLoginLayer>(holder->getChildren()[0]));
}

TEST_F(BankTest, AnswerCodesShowTheirTexts)
{
    struct Case {
        int code;
        std::string_view deposit, withdraw;
    };
    // The same code means different things for the two operations: 9 is too little money for a
    // deposit but a wrong verify code for a withdrawal. Of the codes listed, deposits have their
    // own text for 0, 9 and 11, and the rest share the general failure.
    const Case cases[] = {
        {0, ClientString::STRING_DEPOSIT_WEALTH_ERR_SUCCESS, ClientString::WITHDRAW_WEALTH_ERR_SUCCESS},
        {9, ClientString::STRING_DEPOSIT_WEALTH_ERR_NOTENOUGH, ClientString::STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_WRONG},
        {11, ClientString::STRING_DEPOSIT_WEALTH_ERR_LOCKED, ClientString::STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_WRONG},
        {8, ClientString::STRING_DEPOSIT_WEALTH_ERR_FAILED, ClientString::STRING_WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH},
        {10, ClientString::STRING_DEPOSIT_WEALTH_ERR_FAILED, ClientString::STRING_WITHDRAW_WEALTH_ERR_VERIFY_CODE_EXPIRED},
        {12, ClientString::STRING_DEPOSIT_WEALTH_ERR_FAILED, ClientString::STRING_WITHDRAW_WEALTH_ERR_ACCESS_TOKEN_EXPIRED},
        {15, ClientString::STRING_DEPOSIT_WEALTH_ERR_FAILED, ClientString::STRING_WITHDRAW_WEALTH_ERR_BANKPASS_UNINIT},
        {-1, ClientString::STRING_DEPOSIT_WEALTH_ERR_FAILED, ClientString::STRING_WITHDRAW_WEALTH_ERR_FAILED},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BankLayer::depositText(c.code), c.deposit) << c.code;
        EXPECT_EQ(BankLayer::withdrawText(c.code), c.withdraw) << c.code;
    }
    // Code 7 is the refusal of the bank password, the case in which a withdrawal asks for the
    // login again.
    EXPECT_EQ(BankLayer::withdrawText(7), ClientString::STRING_WITHDRAW_BANK_PWD_ERROR);

    // A failed answer keeps the plan: the same button is offered again.
    remember(false);
    auto bank = openBank();
    host().onCall("PlazaSession", "SendDepositWealth", [](const host::HostCall&) { return host::HostValue(); });
    tapWidget(child<engine::Node>(bank, "cut_btn"));
    tapWidget(child<engine::Node>(bank, "deposit_btn"));
    host().emit("PlazaSession", "EVENT_DEPOSIT_WEALTH", {11});
    settle();
    EXPECT_EQ(toast(), std::string(ClientString::STRING_DEPOSIT_WEALTH_ERR_LOCKED));
    // The real balance is untouched by the failure while the plan of 15000 and 85000 remains, so
    // the player can press deposit again without setting the amount anew.
    EXPECT_EQ(bank->numbers().bank(), 75000);
    EXPECT_TRUE(child<engine::Node>(bank, "deposit_btn")->isVisible());
}

TEST_F(BankTest, AValidPasswordChangeIsSentRememberedAndClearsThePage)
{
    remember(true, kPassword);
    auto bank = openBank();
    tapWidget(child<engine::Node>(bank, "modify_pwd_label"));
    EXPECT_TRUE(bank->showsPasswordPage());
    auto oldBox = child<engine::EditBox>(bank, "old_pwd_img/old_pwd_textfield");
    auto newBox = child<engine::EditBox>(bank, "new_pwd_img/new_pwd_textfield");
    auto again = child<engine::EditBox>(bank, "reinput_pwd_img/reinput_pwd_textfield");
    ASSERT_TRUE(oldBox && newBox && again);
    oldBox->setText(kPassword);
    newBox->setText("n3w_Bank77");
    // The trailing x makes the repeat differ, which is caught on the device: a toast appears and
    // no request goes out.
    again->setText("n3w_Bank77x");
    tapWidget(child<engine::Node>(bank, "ok_btn"));
    EXPECT_EQ(toast(), std::string(ClientString::STRING_TWO_PWD_NOT_SAME));
    EXPECT_EQ(sent("SendModifyBankPass"), 0u);

    // Correcting the repeat alone is enough, because a local refusal leaves the typed text in the
    // other boxes.
    again->setText("n3w_Bank77");
    host().calls().clear();
    tapWidget(child<engine::Node>(bank, "ok_btn"));
    ASSERT_EQ(sent("SendModifyBankPass"), 1u);
    EXPECT_EQ(last("SendModifyBankPass")->args.s(0), kPassword);
    EXPECT_EQ(last("SendModifyBankPass")->args.s(1), "n3w_Bank77");
    EXPECT_EQ(toast(), std::string(ClientString::STRING_MODEFY_BANK_PWD_SUCCESS));
    // With remembering on, the stored password has to follow the change, or the next automatic
    // login would send the old one.
    EXPECT_EQ(host().myself().bankPasswd, "n3w_Bank77");
    EXPECT_EQ(host().calls().count("PlazaController", "saveAccount"), 1u);
    for (const auto& box : {oldBox, newBox, again})
        EXPECT_EQ(box->getText(), "");
    EXPECT_FALSE(bank->showsPasswordPage());

    // Remembering off: the lobby changes it, the device keeps nothing new.
    remember(false, "");
    tapWidget(child<engine::Node>(bank, "modify_pwd_label"));
    // The old password is now the one set by the first change, since the lobby took it over.
    oldBox->setText("n3w_Bank77");
    newBox->setText("th1rd_Bank");
    again->setText("th1rd_Bank");
    tapWidget(child<engine::Node>(bank, "ok_btn"));
    EXPECT_EQ(toast(), std::string(ClientString::STRING_MODEFY_BANK_PWD_SUCCESS));
    EXPECT_EQ(host().myself().bankPasswd, "");
}

TEST_F(BankTest, ClosingLogsWhatWasLeftUndoneAndEachOperationIsLoggedTwice)
{
    remember(false);
    auto bank = openBank();
    // Closing from the amounts page with nothing done logs a single event.
    pressBack();
    step(0.5);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"close_bank_without_operation"}));

    host().analyticsMgr().events.clear();
    bank = openBank();
    tapWidget(child<engine::Node>(bank, "modify_pwd_label"));
    // Leaving from the password page logs the cancelled change instead of the close without
    // operation.
    tapWidget(child<engine::Node>(bank, "close_btn"));
    step(0.5);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"modify_bank_pwd_cancelled"}));

    host().analyticsMgr().events.clear();
    bank = openBank();
    // A deposit logs the press and then the answer with its code. Because an operation has taken
    // place, closing afterwards adds no event.
    tapWidget(child<engine::Node>(bank, "cut_btn"));
    tapWidget(child<engine::Node>(bank, "deposit_btn"));
    tapWidget(child<engine::Node>(bank, "modify_pwd_label"));
    // The three boxes are empty, so the change stops before any request; without an answer there
    // is no second event carrying a result.
    tapWidget(child<engine::Node>(bank, "ok_btn")); // refused locally: logged once
    tapWidget(child<engine::Node>(bank, "close_btn"));
    step(0.5);
    EXPECT_EQ(analytics(), (std::vector<std::string>{"deposite_btn_clicked", "deposite_btn_clicked result=0",
                                                     "modify_bank_pwd_btn_clicked"}));
    for (const auto& e : host().analyticsMgr().events)
        EXPECT_EQ(e.label, "bank_layer");
}

TEST_F(BankTest, AReturnKeepsTheNextOutsideTouchAndIosLiftsTheRepeatBox)
{
    // Set before the dialog is opened, so the whole test runs with the iOS behaviour.
    host().setPlatform(host::Platform::IOS);
    remember(false);
    auto bank = openBank();
    tapWidget(child<engine::Node>(bank, "modify_pwd_label"));
    auto again = child<engine::EditBox>(bank, "reinput_pwd_img/reinput_pwd_textfield");
    ASSERT_TRUE(again);
    auto root = bank->findDescendantByName("root");
    ASSERT_TRUE(root);
    const float restY = root->getPositionY();
    // The repeat box raises the whole root while it is being edited, and the return key brings it
    // back to the position noted above.
    again->openKeyboard();
    step(0.2);
    EXPECT_FLOAT_EQ(root->getPositionY(), restY + BankLayer::kIosLift);
    again->pressReturn();
    step(0.2);
    EXPECT_FLOAT_EQ(root->getPositionY(), restY);
    // Return also suspends closing by an outside touch, for one touch. The first tap uses that up
    // and leaves the dialog open, and the second tap at the same point closes it.
    EXPECT_FALSE(bank->closesOnOutsideTouch());
    tap({5, 5});
    step(0.5);
    EXPECT_EQ(bank->getParent(), scene.get()) << "the touch that dismisses the keyboard";
    tap({5, 5});
    step(0.5);
    EXPECT_FALSE(bank->getParent());
}

TEST_F(BankTest, NoTypedPasswordReachesALogAnAnalyticsRecordOrTheAccountFile)
{
    // The process id keeps test runs at the same time out of each other's directory, and anything
    // left under that name is removed first.
    const auto dir = std::filesystem::temp_directory_path() / ("trelmoor-bank-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // From here the account is written to real files, which lets the test search what ends up on
    // disk.
    host().keepFilesIn(dir.string());
    // Remembering is on but no password is stored, so the password has to be typed, and a
    // successful login then keeps it in memory.
    remember(true);
    auto login = openLogin();
    child<engine::EditBox>(login, "login_bank_bg/pwd_bank_bg/bank_pwd_textfield")->setText(kPassword);
    tapWidget(child<engine::Node>(login, "login_bank_bg/login_bank_btn"));
    auto banks = onScene<BankLayer>();
    ASSERT_EQ(banks.size(), 1u);
    // The path goes through login, withdrawal and password change, so that each request carrying a
    // password has been made before the records are searched.
    tapWidget(child<engine::Node>(banks[0], "add_btn"));
    tapWidget(child<engine::Node>(banks[0], "take_out_btn"));
    tapWidget(child<engine::Node>(banks[0], "modify_pwd_label"));
    child<engine::EditBox>(banks[0], "old_pwd_img/old_pwd_textfield")->setText(kPassword);
    child<engine::EditBox>(banks[0], "new_pwd_img/new_pwd_textfield")->setText("n3w_Bank77");
    child<engine::EditBox>(banks[0], "reinput_pwd_img/reinput_pwd_textfield")->setText("n3w_Bank77");
    tapWidget(child<engine::Node>(banks[0], "ok_btn"));
    // Must hold before the search means anything: it shows that the change went through and that
    // the new password is held in memory.
    ASSERT_EQ(host().myself().bankPasswd, "n3w_Bank77");

    for (const char* secret : {kPassword, "n3w_Bank77"}) {
        EXPECT_EQ(logged(secret), 0u) << secret;
        for (const auto& e : host().analyticsMgr().events) {
            // Events without values are skipped, since the values are what is searched here.
            if (!e.values)
                continue;
            for (const auto& [key, value] : *e.values)
                EXPECT_EQ(value.find(secret), std::string::npos) << e.name;
        }
        std::ifstream file(dir / "accounts.json");
        std::stringstream text;
        text << file.rdbuf();
        // A missing or empty file would make the next check pass without proving anything, so
        // there must be content first.
        EXPECT_FALSE(text.str().empty());
        EXPECT_EQ(text.str().find(secret), std::string::npos) << "the account file keeps no bank password";
    }
    std::filesystem::remove_all(dir);
}

TEST_F(BankTest, TheBankDialogLooksAsStored)
{
    // The picture depends on these amounts: 123456 of 777777 puts the slider at 15 percent. Both
    // are set before the dialog joins the scene, and half a second passes before the picture is
    // taken.
    host().myself().wealth = 123456;
    auto bank = BankLayer::create();
    bank->setBankWealth(654321);
    scene->addChild(bank);
    step(0.5);
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/bank_layer.png", 6, 683 * 384 * 4 / 200);
}

} // namespace
} // namespace hall::testing
