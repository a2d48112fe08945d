// The prize flow's dialogs: the delivery address form, the phone binding and the prize claim
// panels, on the hall UI fixture with the web API behind a scripted server.
#include "hall/ui/AddresseeInfoLayer.h"
#include "hall/ui/BindMobileLayer.h"
#include "hall/ui/BindTipLayer.h"

#include "LoginFixture.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/common/AddresseeDetail.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/mgrs/UiHandlerOwner.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomInfo.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace hall {
namespace {

namespace E = HallEventType;
using testsupport::ScriptedWebServer;
using Params = TmApiRequest::Params;

// Eleven ASCII digits, which both the address form and the binding accept. Failing inputs are made
// from it by dropping the last digit (1380013800) or by putting another character in its place
// (1380013800x).
constexpr const char* kPhone = "13800138000";

// Shared ground for the three dialog suites. SetUp gives the user fixed credentials so that
// request bodies can be compared whole. A test then scripts answers on the web server, opens a
// dialog on the scene, presses its nodes by name or path, lets settleWeb run the traffic and reads
// the outcome from sentTo, toasts() and the hub data.
class PrizeDialogsTest : public testing::LoginFixture {
protected:
    void SetUp() override
    {
        LoginFixture::SetUp();
        auto& me = host().myself();
        // These two values come back in the expected requests, as Uid and Key for the prize calls
        // and as UserId and SessionKey for the SMS and binding calls.
        me.id = 4242;
        me.sessionKey = "sk42";
        // A saved address goes to the user config file, so without this an address saved by an
        // earlier test could fill the next test's form.
        forgetAddress();
    }
    // No remembered delivery address.
    static void forgetAddress()
    {
        auto& config = theHallConfigMgr();
        // The load comes before the clear, so that whatever it reads into the field is dropped
        // again. The write then replaces the stored value with the empty one.
        config.loadUserConfigValue();
        config._addresseeDetail.clear();
        config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_ADDRESSEE_DETAIL);
    }

    // Takes a dialog that is already created, and where needed already switched to its mode, so
    // the panel choice is made before the dialog enters the scene. It keeps the concrete type for
    // the caller and gives the dialog 0.3 seconds of scene time before the first touch.
    template <class D>
    std::shared_ptr<D> open(std::shared_ptr<D> dialog)
    {
        scene->addChild(dialog);
        step(0.3);
        return dialog;
    }
    static engine::EditBoxPtr box(engine::Node& dialog, const char* name)
    {
        // The result is null when the node is absent or is not an edit box. Callers that use it
        // directly therefore depend on the node names in the layout.
        return std::dynamic_pointer_cast<engine::EditBox>(dialog.findDescendantByName(name));
    }
    static std::string text(engine::Node& dialog, std::string_view path)
    {
        // Taking a path rather than a name lets a test tell confirm_panel/name_text from
        // success_panel/name_text. A missing label gives "(missing)" and not an empty string, so a
        // check for "" cannot pass just because the node is gone.
        auto label = std::dynamic_pointer_cast<engine::Text>(dialog.findDescendantByPath(path));
        return label ? label->getString() : "(missing)";
    }
    void clearToasts()
    {
        // Walks a copy of the child list, because removeFromParent changes the scene's own list
        // during the loop.
        for (const auto& child : std::vector(scene->getChildren()))
            if (std::dynamic_pointer_cast<ToastLayer>(child))
                child->removeFromParent();
        theHallDataMgr().toastMsg.reset();
    }
    void press(engine::Node& dialog, std::string_view path) { tapOn(dialog.findDescendantByPath(path)); }
    static ScriptedWebServer::Answer json(const std::string& body) { return {200, body}; }
    // The requests sent to a path, as "METHOD body-or-query".
    std::vector<const ScriptedWebServer::Request*> sentTo(const std::string& path) const
    {
        // The pointers lead into the server's own request list, so they must not be used after
        // web->clear(). Only the path is compared, without the query, so a GET is found by its
        // bare path while its target still shows the parameters.
        std::vector<const ScriptedWebServer::Request*> out;
        for (const auto& r : web->requests())
            if (r.path == path)
                out.push_back(&r);
        return out;
    }
    // Counts a hub event's sends.
    template <class Event>
    std::shared_ptr<int> count(Event event)
    {
        // The counter is shared by the handler and the caller, so it stays valid whichever of them
        // goes first. It starts at zero on registration, so count must be called before the action
        // whose events are to be counted.
        auto n = std::make_shared<int>(0);
        theHallEventMgr().registerUiHandler(event, m_listener, [n] { ++*n; });
        return n;
    }

    // The single owner under which count registers its handlers. As a fixture member it lasts for
    // the whole test body.
    UiHandlerOwner m_listener{"PrizeDialogsTest"};
};

// --- the stored address ---

TEST(AddresseeDetailTest, JoinAndSplit)
{
    // The stored order is street, name, phone, province, city, district. fullAddress uses another
    // order, with the regions first and the street last, and leaves out the name and phone.
    const AddresseeDetail full{"人民路1号", "张三", kPhone, "浙江省", "杭州市", "西湖区"};
    EXPECT_EQ(full.joined(), "人民路1号/张三/13800138000/浙江省/杭州市/西湖区");
    EXPECT_EQ(AddresseeDetail::split(full.joined()), full);
    EXPECT_EQ(full.fullAddress(), "浙江省杭州市西湖区人民路1号");

    // Split fills the fields from the left. Missing ones stay empty, an empty piece still holds
    // its place (two leading slashes put the number in the third field), and pieces after the
    // sixth are dropped, so the "g" of the last row is lost.
    struct Row {
        const char* stored;
        AddresseeDetail fields;
    } rows[] = {
        {"", {}},
        {"路/名", {"路", "名", "", "", "", ""}},
        {"//13800138000", {"", "", kPhone, "", "", ""}},
        {"a/b/c/d/e/f/g", {"a", "b", "c", "d", "e", "f"}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(AddresseeDetail::split(r.stored), r.fields) << r.stored;

    // A "/" inside a field is kept full-width, so the six fields stay in place.
    const AddresseeDetail slashed{"A座/3楼", "张/三", kPhone, "浙江省", "", ""};
    // Five separators are written even when the last fields are empty, hence the two slashes after
    // the province. Splitting does not turn the full-width slash back, so a stored address differs
    // from the typed one in that character.
    EXPECT_EQ(slashed.joined(), "A座／3楼/张／三/13800138000/浙江省//");
    const AddresseeDetail back = AddresseeDetail::split(slashed.joined());
    EXPECT_EQ(back.address, "A座／3楼");
    EXPECT_EQ(back.phone, kPhone);
    EXPECT_EQ(back.province, "浙江省");
}

// --- the delivery address form ---

class AddresseeFormTest : public PrizeDialogsTest {
protected:
    // The id is sent as PrizeTemplateId in the normal mode and as PrizeId in prize mode. The mode
    // is set before the form enters the scene.
    std::shared_ptr<AddresseeInfoLayer> openForm(int64_t id = 55, bool prize = false)
    {
        auto form = AddresseeInfoLayer::create(id);
        if (prize)
            form->showWithPrize();
        return open(form);
    }
    std::shared_ptr<engine::ScrollView> list(AddresseeInfoLayer& form, const char* name)
    {
        // The three l's are part of the node's name, and the lookup fails if the spelling is
        // tidied up.
        return std::dynamic_pointer_cast<engine::ScrollView>(form.findDescendantByName(std::string(name) + "_scrolllView"));
    }
    // Opens a list through its button and taps the row that shows `choice`.
    void pick(AddresseeInfoLayer& form, const char* name, const std::string& choice)
    {
        // The button toggles its list, so pick needs the list to be closed beforehand. Called on
        // an open list, this press would hide it and the visibility check would fail.
        press(form, std::string(name) + "_btn");
        auto view = list(form, name);
        // A fatal assertion in a helper leaves only the helper. The calling test runs on after the
        // failure is recorded.
        ASSERT_TRUE(view && view->isVisible()) << name;
        for (const auto& item : view->getChildren())
            if (auto row = std::dynamic_pointer_cast<engine::Text>(item); row && row->getString() == choice) {
                // Returning here keeps the loop from going on over the children after the tap has
                // run the form's own handling, and leaves the FAIL below for a choice that no row
                // shows.
                tapOn(row);
                return;
            }
        FAIL() << choice << " is not in " << name;
    }
    void typeAddress(AddresseeInfoLayer& form, const std::string& street)
    {
        // The label doubles as the opener of the edit box, which is hidden until the label is
        // tapped. Return commits the text to the label and hides the box again.
        press(form, "address_text");
        auto address = box(form, "address_textfield");
        ASSERT_TRUE(address && address->isVisible());
        address->type(street);
        address->pressReturn();
    }
    void fill(AddresseeInfoLayer& form, const std::string& name, const std::string& phone, const std::string& street)
    {
        box(form, "name_textfield")->type(name);
        box(form, "phone_textfield")->type(phone);
        // With no street the edit box is never opened, so the form is saved in the state it has
        // when the user skips that field.
        if (!street.empty())
            typeAddress(form, street);
    }
    std::string iniText() const
    {
        // Reads the file itself and not the config object, so a test can tell that saving reached
        // the disk and did not only change the value in memory.
        std::ifstream in(theHallConfigMgr().userConfigPath());
        std::stringstream all;
        all << in.rdbuf();
        return all.str();
    }
};

TEST_F(AddresseeFormTest, SavedAddressIsStoredAndSentAsATicketExchange)
{
    auto form = openForm();
    fill(*form, "张三", kPhone, "人民路1号");
    EXPECT_EQ(text(*form, "address_text"), "人民路1号");
    pick(*form, "provinces", "浙江省");
    pick(*form, "cities", "杭州市");
    pick(*form, "districts", "西湖区");
    press(*form, "save_btn");
    // Checked before settleWeb, so the form must leave on the press itself without waiting for the
    // server's answer.
    EXPECT_EQ(form->getParent(), nullptr) << "the form goes at once";

    EXPECT_EQ(theHallConfigMgr()._addresseeDetail, "人民路1号/张三/13800138000/浙江省/杭州市/西湖区");
    EXPECT_NE(iniText().find("人民路1号/张三/13800138000/浙江省/杭州市/西湖区"), std::string::npos) << iniText();
    settleWeb();
    auto sent = sentTo("/v2/Prize/PrizeTicketExchange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->method, "POST");
    // The whole body is compared, so the order of the parameters counts as well as their values.
    // The address is sent with the regions first, unlike the stored form, which begins with the
    // street.
    EXPECT_EQ(sent[0]->body, TmApiRequest::form({{"Uid", "4242"}, {"Key", "sk42"}, {"PrizeTemplateId", "55"},
                                                 {"ExchangeAmount", "1"}, {"ReceiverAddress", "浙江省杭州市西湖区人民路1号"},
                                                 {"ReceiverName", "张三"}, {"ContactTel", kPhone}, {"AppId", "1"}}));
    // The comparison above uses the program's own encoder on both sides. This one looks at the
    // decoded parameter, which would still hold percent signs if the text had been encoded twice.
    EXPECT_EQ(sent[0]->params.at("ReceiverAddress"), "浙江省杭州市西湖区人民路1号") << "encoded once";
}

TEST_F(AddresseeFormTest, SaveChecks)
{
    // A row with a toast must be refused and one without must be sent. Ten digits are refused but
    // eleven letters pass, so this form does not ask for digits as the phone binding does. The
    // last row shows that a province alone is enough of an address, while the third, with neither
    // street nor province, is incomplete.
    struct Row {
        const char *name, *phone, *street, *province;
        std::optional<std::string_view> toast;
        const char* sentAddress;
    } rows[] = {
        {"", kPhone, "路1号", "", ClientString::STRING_INFOR_INCOMPLETE, nullptr},
        {"张三", "", "路1号", "", ClientString::STRING_INFOR_INCOMPLETE, nullptr},
        {"张三", kPhone, "", "", ClientString::STRING_INFOR_INCOMPLETE, nullptr},
        {"张三", "1380013800", "路1号", "", ClientString::STRING_WRONG_MOBILE_NUMBER, nullptr},
        {"张三", "abcdefghijk", "路1号", "", std::nullopt, "路1号"},
        {"张三", kPhone, "", "北京市", std::nullopt, "北京市"},
    };
    for (const Row& r : rows) {
        web->clear();
        // An accepted row is remembered and would fill the next form. Without this the fifth row's
        // street 路1号 would turn up in the sixth row, which expects 北京市 alone.
        forgetAddress();
        clearToasts();
        // Several rows expect the same text, so the last toast alone proves nothing. The count
        // must also have grown during this row.
        const size_t toastsBefore = toasts().size();
        auto form = openForm();
        fill(*form, r.name, r.phone, r.street);
        if (*r.province)
            pick(*form, "provinces", r.province);
        press(*form, "save_btn");
        settleWeb();
        auto sent = sentTo("/v2/Prize/PrizeTicketExchange");
        if (r.toast) {
            ASSERT_GT(toasts().size(), toastsBefore) << r.name << "/" << r.phone;
            EXPECT_EQ(toasts().back(), *r.toast) << r.name << "/" << r.phone;
            EXPECT_TRUE(sent.empty());
            EXPECT_TRUE(form->getParent()) << "the form stays open";
            // A refused form stays on the scene, so it is taken off by hand before the next row
            // opens its own.
            form->removeFromParent();
        } else {
            ASSERT_EQ(sent.size(), 1u) << r.phone;
            EXPECT_EQ(sent[0]->params.at("ReceiverAddress"), r.sentAddress);
        }
    }
}

TEST_F(AddresseeFormTest, RememberedAddressFillsTheFormAndSlashesStayInTheirField)
{
    auto form = openForm();
    fill(*form, "张/三", kPhone, "A座/3楼");
    pick(*form, "provinces", "浙江省");
    press(*form, "save_btn");
    settleWeb();
    // The request carries the plain slash as typed. Only the remembered copy has the full-width
    // one, which is what the reopened form shows below.
    EXPECT_EQ(sentTo("/v2/Prize/PrizeTicketExchange")[0]->params.at("ReceiverName"), "张/三") << "the typed text is sent";

    web->clear();
    auto again = openForm();
    EXPECT_EQ(box(*again, "name_textfield")->getText(), "张／三");
    EXPECT_EQ(box(*again, "phone_textfield")->getText(), kPhone);
    EXPECT_EQ(box(*again, "address_textfield")->getText(), "A座／3楼");
    EXPECT_EQ(text(*again, "address_text"), "A座／3楼");
    EXPECT_EQ(text(*again, "provinces_text"), "浙江省");
    EXPECT_EQ(text(*again, "cities_text"), "");
    // Remembered regions fill the labels only. The city rows are built when a province is picked,
    // so this list is still empty although the province label has text.
    EXPECT_TRUE(list(*again, "cities")->getChildren().empty()) << "until a province is chosen again";
    press(*again, "save_btn");
    settleWeb();
    auto sent = sentTo("/v2/Prize/PrizeTicketExchange");
    ASSERT_EQ(sent.size(), 1u);
    // The form now holds the remembered text, so this second request carries the full-width slash
    // where the first one carried the typed one.
    EXPECT_EQ(sent[0]->params.at("ReceiverAddress"), "浙江省A座／3楼") << "saving unchanged sends what was remembered";
}

TEST_F(AddresseeFormTest, AddressLabelShowsThePlaceholderInGreyWhileEmpty)
{
    auto form = openForm();
    auto label = std::dynamic_pointer_cast<engine::Text>(form->findDescendantByName("address_text"));
    ASSERT_TRUE(label);
    // The placeholder is read from the fresh form instead of being written out here, which works
    // only because SetUp left no remembered address to take its place.
    const std::string placeholder = label->getString();
    EXPECT_FALSE(placeholder.empty());
    auto grey = AddresseeInfoLayer::kPlaceholderColor;
    // The form's colour constants have no alpha, so an opaque 255 is added to compare them with
    // the label's four-part colour.
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{grey.r, grey.g, grey.b, 255}));
    typeAddress(*form, "中山路");
    auto normal = AddresseeInfoLayer::kTextColor;
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{normal.r, normal.g, normal.b, 255}));
    EXPECT_FALSE(box(*form, "address_textfield")->isVisible());
    // Tapping the label again reopens the box on the existing text. Committing an empty text must
    // bring back both the placeholder and its grey, not a blank label.
    press(*form, "address_text");
    box(*form, "address_textfield")->setText("");
    box(*form, "address_textfield")->pressReturn();
    EXPECT_EQ(label->getString(), placeholder);
    EXPECT_EQ(label->getTextColor(), (engine::Color4B{grey.r, grey.g, grey.b, 255}));
}

TEST_F(AddresseeFormTest, PrizeModeSendsAPrizeExchange)
{
    auto form = openForm(9, true);
    fill(*form, "李四", kPhone, "人民路1号");
    press(*form, "save_btn");
    settleWeb();
    // The two modes differ in the path as well as the body: prize mode sends PrizeId in place of
    // PrizeTemplateId and has no ExchangeAmount. With no region picked, the address is the bare
    // street.
    EXPECT_TRUE(sentTo("/v2/Prize/PrizeTicketExchange").empty());
    auto sent = sentTo("/v2/Prize/PrizeExchange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->body, TmApiRequest::form({{"Uid", "4242"}, {"Key", "sk42"}, {"PrizeId", "9"},
                                                 {"ReceiverAddress", "人民路1号"}, {"ReceiverName", "李四"},
                                                 {"ContactTel", kPhone}, {"AppId", "1"}}));
}

TEST_F(AddresseeFormTest, PickListsCascadeAndOneIsOpenAtATime)
{
    auto form = openForm();
    pick(*form, "provinces", "浙江省");
    EXPECT_FALSE(list(*form, "provinces")->isVisible());
    // Picking a province fills the city list, and picking a city fills the district list. The
    // counts here, three cities for 浙江省 and two districts for 宁波市, follow the region data and
    // change with it.
    EXPECT_EQ(list(*form, "cities")->getChildren().size(), 3u);
    pick(*form, "cities", "杭州市");
    pick(*form, "districts", "西湖区");
    // A new city clears only the district.
    pick(*form, "cities", "宁波市");
    EXPECT_EQ(text(*form, "provinces_text"), "浙江省");
    EXPECT_EQ(text(*form, "cities_text"), "宁波市");
    EXPECT_EQ(text(*form, "districts_text"), "");
    EXPECT_EQ(list(*form, "districts")->getChildren().size(), 2u);
    // A new province clears both.
    pick(*form, "provinces", "北京市");
    EXPECT_EQ(text(*form, "cities_text"), "");
    EXPECT_EQ(text(*form, "districts_text"), "");
    EXPECT_TRUE(list(*form, "districts")->getChildren().empty());

    // Each opener shows its own list and hides the others; a second tap hides it.
    press(*form, "provinces_img");
    EXPECT_TRUE(list(*form, "provinces")->isVisible());
    press(*form, "cities_btn");
    EXPECT_TRUE(list(*form, "cities")->isVisible());
    EXPECT_FALSE(list(*form, "provinces")->isVisible());
    // The list was opened by the button and is closed by the image beside it, so both work on the
    // same open state.
    press(*form, "cities_img");
    EXPECT_FALSE(list(*form, "cities")->isVisible());

    // A touch outside an open list closes only the list, even outside the form.
    press(*form, "provinces_btn");
    // The same touch would close the form if no list were open. With one open it is used up by
    // closing the list.
    tap({5, 5});
    EXPECT_FALSE(list(*form, "provinces")->isVisible());
    EXPECT_TRUE(form->getParent()) << "the form stays";
    press(*form, "districts_btn");
    // The title is inside the form but outside the list, so the list must close for touches there
    // too.
    press(*form, "title_img");
    EXPECT_FALSE(list(*form, "districts")->isVisible());
    EXPECT_TRUE(form->getParent());
}

TEST_F(AddresseeFormTest, KeyboardDismissingTouchDoesNotCloseTheForm)
{
    auto form = openForm();
    box(*form, "name_textfield")->type("张三");
    box(*form, "name_textfield")->pressReturn();
    // Ending the edit leaves the form deaf to one outside touch. The first tap only restores the
    // normal behaviour and the second one closes the form.
    EXPECT_FALSE(form->closesOnOutsideTouch());
    tap({5, 5});
    EXPECT_TRUE(form->getParent()) << "the touch that dismissed the keyboard";
    tap({5, 5});
    step(0.3);
    EXPECT_FALSE(form->getParent()) << "the next touch outside closes it";
}

// --- the phone binding ---

class BindMobileTest : public PrizeDialogsTest {
protected:
    std::shared_ptr<BindMobileLayer> openBind()
    {
        // Kept in the member because button and enterNumber work on it, so a test must open the
        // dialog before using them. Each call replaces the previous dialog.
        bind = open(BindMobileLayer::create());
        return bind;
    }
    std::shared_ptr<engine::Button> button(const char* name) { return bind->find<engine::Button>(name); }
    // Replaces the text and then ends the edit with return. The countdown test reads the code
    // buttons' state straight after this call.
    void enterNumber(const std::string& number)
    {
        auto numberBox = box(*bind, "mobile_num_textfield");
        numberBox->setText(number);
        numberBox->pressReturn();
    }
    // Holding the dialog here keeps it alive after it leaves the scene, so getParent, isBound and
    // isCountingDown can still be asked.
    std::shared_ptr<BindMobileLayer> bind;
};

TEST_F(BindMobileTest, NumberTestsInTheirOrderBeforeBinding)
{
    openBind();
    // Each row passes the tests before its own, which fixes their order: empty number, length,
    // digits, then code. The length is counted in characters: ten digits and 中 are eleven
    // characters but thirteen UTF-8 bytes, and the row still gets the digits message and not the
    // length one.
    struct Row {
        const char *number, *code;
        std::string_view toast;
    } rows[] = {{"", "1", ClientString::STRING_USER_INFO_PHONE_EMPTY},
                {"1380013800", "1", ClientString::STRING_WRONG_MOBILE_NUMBER},
                {"1380013800中", "1", ClientString::STRING_MOBILE_NUMBER_MUST_INT},
                {"1380013800x", "1", ClientString::STRING_MOBILE_NUMBER_MUST_INT},
                {kPhone, "", ClientString::STRING_ENTER_VERIFYCODE}};
    for (const Row& r : rows) {
        box(*bind, "mobile_num_textfield")->setText(r.number);
        box(*bind, "verify_code_textfield")->setText(r.code);
        press(*bind, "save_btn");
        ASSERT_FALSE(toasts().empty());
        EXPECT_EQ(toasts().back(), r.toast) << r.number;
    }
    settleWeb();
    EXPECT_TRUE(web->requests().empty());
}

TEST_F(BindMobileTest, CodeButtonsCycleThroughTheCountdown)
{
    openBind();
    EXPECT_TRUE(button("obtain_btn")->isVisible());
    EXPECT_FALSE(button("obtain_btn")->isEnabled());
    EXPECT_FALSE(button("reobtain_btn")->isVisible());
    EXPECT_FALSE(button("timer_btn")->isVisible());
    enterNumber("1380013800");
    EXPECT_FALSE(button("obtain_btn")->isEnabled());
    enterNumber(kPhone);
    EXPECT_TRUE(button("obtain_btn")->isEnabled());
    // A shorter number afterwards keeps the button, but asking refuses it.
    enterNumber("1380013800");
    // The first button stays enabled once a full number has been entered, so its press has to test
    // the number again. The second button, checked further down, follows each entry instead.
    EXPECT_TRUE(button("obtain_btn")->isEnabled());
    press(*bind, "obtain_btn");
    EXPECT_EQ(toasts().back(), ClientString::STRING_WRONG_MOBILE_NUMBER);
    EXPECT_TRUE(button("obtain_btn")->isVisible());

    web->answer("/v2/Sms", json(R"({"IsSucceed":true})"));
    enterNumber(kPhone);
    press(*bind, "obtain_btn");
    EXPECT_FALSE(button("obtain_btn")->isVisible());
    EXPECT_TRUE(button("timer_btn")->isVisible());
    EXPECT_FALSE(button("timer_btn")->isEnabled());
    EXPECT_EQ(button("timer_btn")->getTitleText(), "30");
    EXPECT_TRUE(host::WaitingLayer::current());
    step(1);
    EXPECT_FALSE(host::WaitingLayer::current());
    auto sms = sentTo("/v2/Sms");
    ASSERT_EQ(sms.size(), 1u);
    EXPECT_EQ(sms[0]->body, "UserId=4242&SessionKey=sk42&Type=1&Tel=13800138000&AppId=1");
    EXPECT_EQ(button("timer_btn")->getTitleText(), "29");
    // The count reads 30 on asking, 29 after one second and 0 after thirty. The change to the
    // second button comes on the tick after zero, which makes 31 seconds in all.
    step(29);
    EXPECT_EQ(button("timer_btn")->getTitleText(), "0");
    EXPECT_FALSE(button("reobtain_btn")->isVisible());
    step(1);
    EXPECT_TRUE(button("reobtain_btn")->isVisible()) << "31 seconds after asking";
    EXPECT_TRUE(button("reobtain_btn")->isEnabled());
    EXPECT_FALSE(button("timer_btn")->isVisible());
    EXPECT_FALSE(bind->isCountingDown());

    enterNumber("138");
    EXPECT_FALSE(button("reobtain_btn")->isEnabled());
    enterNumber(kPhone);
    EXPECT_TRUE(button("reobtain_btn")->isEnabled());
    press(*bind, "reobtain_btn");
    EXPECT_FALSE(button("reobtain_btn")->isVisible());
    EXPECT_EQ(button("timer_btn")->getTitleText(), "30");
    EXPECT_FALSE(button("obtain_btn")->isVisible()) << "never again after its first use";
    EXPECT_TRUE(bind->isCountingDown());
    // Leaving the scene ends the tick.
    press(*bind, "close_btn");
    step(0.3);
    EXPECT_FALSE(bind->getParent());
    EXPECT_FALSE(bind->isCountingDown());
}

TEST_F(BindMobileTest, SmsAnswersAreJudgedByIsSucceed)
{
    // This service answers with IsSucceed, while the binding service uses IsSuccess. The third row
    // sends the binding's field, which counts as a failure without a message and gets the general
    // text. The status 500 row adds no toast.
    struct Row {
        ScriptedWebServer::Answer answer;
        std::optional<std::string> toast;
    } rows[] = {{json(R"({"IsSucceed":true})"), std::nullopt},
                {json(R"({"IsSucceed":false,"Message":"发送太频繁"})"), "发送太频繁"},
                {json(R"({"IsSuccess":true})"), std::string(ClientString::STRING_FAILED_TO_GET_DATA)},
                {{500, "{}"}, std::nullopt}};
    for (const Row& r : rows) {
        openBind();
        web->answer("/v2/Sms", r.answer);
        enterNumber(kPhone);
        const size_t before = toasts().size();
        press(*bind, "obtain_btn");
        settleWeb();
        EXPECT_FALSE(host::WaitingLayer::current());
        if (r.toast) {
            ASSERT_EQ(toasts().size(), before + 1) << r.answer.body;
            EXPECT_EQ(toasts().back(), *r.toast);
        } else {
            EXPECT_EQ(toasts().size(), before) << r.answer.body;
        }
        EXPECT_TRUE(bind->isCountingDown()) << "the countdown runs whatever the answer";
        bind->removeFromParent();
    }
}

TEST_F(BindMobileTest, SuccessfulBindCachesTellsAndConfirms)
{
    // Two separate events: the first is sent when the server accepts the binding, the second only
    // when the user confirms the message box.
    auto bound = count(E::EVENT_BINDED_MOBILE);
    auto confirmed = count(E::EVENT_BINDED_MOBILE_CLICKED);
    web->answer("/v2/BindMobile", json(R"({"IsSuccess":true,"Message":""})"));
    openBind();
    enterNumber(kPhone);
    box(*bind, "verify_code_textfield")->type("246810");
    press(*bind, "save_btn");
    EXPECT_TRUE(host::WaitingLayer::current());
    settleWeb();
    auto sent = sentTo("/v2/BindMobile");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->body, "UserId=4242&SessionKey=sk42&Code=246810&Tel=13800138000&AppId=1");
    EXPECT_FALSE(host::WaitingLayer::current());
    EXPECT_TRUE(bind->isBound());
    EXPECT_EQ(theHallDataMgr().mobilePhone, std::optional<std::string>(kPhone));
    EXPECT_EQ(*bound, 1);
    EXPECT_FALSE(sentTo("/v2/Game/ReliefWealth").empty()) << "the relief state is asked again";
    auto boxShown = host::MessageBoxLayer::top();
    ASSERT_TRUE(boxShown);
    EXPECT_EQ(boxShown->getText(), "手机号13800138000绑定成功！");
    EXPECT_FALSE(boxShown->hasCancelButton());
    // The dialog closes while the message box is still up, so the box and its confirm event must
    // work without the dialog on the scene.
    step(0.3);
    EXPECT_FALSE(bind->getParent()) << "the dialog closes";
    EXPECT_EQ(*confirmed, 0);
    boxShown->press(HallConstants::MSGBOX_RESULT_OK);
    EXPECT_EQ(*confirmed, 1);
    EXPECT_EQ(logged("246810"), 0u) << "the code is never logged";
}

TEST_F(BindMobileTest, RefusedBindStaysOpen)
{
    // A message equal to the session key text is replaced by the login prompt, other texts are
    // shown as they came, and an empty one falls back to the general text.
    struct Row {
        std::string message;
        std::string_view toast;
    } rows[] = {{std::string(ClientString::STRING_USER_INFO_SESSIONKEY), ClientString::STRING_USER_INFO_LOGIN},
                {"验证码错误", "验证码错误"},
                {"", ClientString::STRING_FAILED_TO_GET_DATA}};
    // One dialog serves all the rows, so a refusal must also leave it ready for another try.
    openBind();
    for (const Row& r : rows) {
        web->answer("/v2/BindMobile", json(nlohmann::json{{"IsSuccess", false}, {"Message", r.message}}.dump()));
        enterNumber(kPhone);
        box(*bind, "verify_code_textfield")->setText("1111");
        press(*bind, "save_btn");
        settleWeb();
        EXPECT_EQ(toasts().back(), r.toast) << r.message;
        EXPECT_TRUE(bind->getParent());
        EXPECT_FALSE(bind->isBound());
    }
    EXPECT_FALSE(theHallDataMgr().mobilePhone);
}

TEST_F(BindMobileTest, RoomVariantEntersTheRoomOnceAfterABind)
{
    auto room = std::make_shared<host::RoomInfo>();
    room->id = 88;
    host().objectMgr().rooms[88] = room;
    web->answer("/v2/BindMobile", json(R"({"IsSuccess":true})"));
    bool dialogGone = false;
    // Notes at the moment of the call whether the dialog has already left the scene, as a look
    // after the loop step could not tell the order. It reads the bind member, so that must be set
    // before the room is entered.
    host().onCall("RoomController", "EnterRoom", [&](const host::HostCall&) {
        dialogGone = !bind->getParent();
        return host::HostValue();
    });
    // The first pass closes the dialog without binding and must not enter the room; the second
    // binds and must. Since dialogGone is set only inside the call, it stays false through the
    // first pass.
    for (bool binds : {false, true}) {
        clearCalls();
        ASSERT_TRUE(host().emit("RoomController", "EVENT_SYS_PROPERTY_BIND", {room}));
        host().pump();
        step(0.3);
        // The hub creates this dialog in answer to the event, so it is looked up by name and
        // stored in the member for the helpers.
        bind = std::dynamic_pointer_cast<BindMobileLayer>(scene->getChildByName("BindMobileLayer"));
        ASSERT_TRUE(bind) << "the hub opens the binding";
        EXPECT_EQ(text(*bind, "tip_text"), ClientString::STRING_SYS_PROPERTY_BIND_PHONE);
        EXPECT_TRUE(bind->find("tip_text")->isVisible());
        if (binds) {
            enterNumber(kPhone);
            box(*bind, "verify_code_textfield")->type("246810");
            press(*bind, "save_btn");
            settleWeb();
        } else {
            press(*bind, "close_btn");
        }
        step(0.5);
        EXPECT_FALSE(bind->getParent());
        EXPECT_EQ(host().calls().count("RoomController", "EnterRoom"), binds ? 1u : 0u) << binds;
        EXPECT_EQ(dialogGone, binds) << "entered once the dialog had left";
        // A further second of scene time would show a second entry if the dialog or the hub
        // repeated the call.
        step(1);
        EXPECT_EQ(host().calls().count("RoomController", "EnterRoom"), binds ? 1u : 0u) << "once";
        for (const auto& b : host::MessageBoxLayer::shownBoxes())
            b->press(HallConstants::MSGBOX_RESULT_OK);
    }
}

TEST_F(BindMobileTest, ExchangeVariantShowsItsTip)
{
    openBind()->showWithExchange();
    EXPECT_EQ(text(*bind, "tip_text"), ClientString::STRING_EXCHANGE_BIND_PHONE);
    EXPECT_TRUE(bind->find("tip_text")->isVisible());
    auto title = bind->find<engine::ImageView>("title");
    EXPECT_EQ(title->getRenderFile().name(), BindMobileLayer::kExchangeTitle);
}

TEST_F(BindMobileTest, BindingDialogLooksAsStored)
{
    openBind();
    enterNumber(kPhone);
    step(0.5);
    // No code has been asked for, so no running countdown can change the picture. The last
    // argument is integer arithmetic: 682 * 384 * 4 / 200 gives 5237, half a percent of the
    // product.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/bind_mobile.png", 6,
                                       size_t(682 * 384 * 4 / 200));
}

// --- the prize claim panels ---

class BindTipTest : public PrizeDialogsTest {
protected:
    // Type 0 is the kind that needs a delivery address; the tests use 5 for a kind that is claimed
    // directly. The name differs with the type, so the label checks show which detail was used.
    static PrizeDetailInfo detail(int64_t type)
    {
        PrizeDetailInfo d;
        d.PrizeName = type == 0 ? "蓝牙音箱" : "话费20元";
        d.PrizeNum = 2;
        d.PrizeType = type;
        return d;
    }
    std::shared_ptr<BindTipLayer> openTip(int64_t type, bool confirm = true, std::optional<int64_t> prizeId = 9)
    {
        // The panel is chosen before the dialog enters the scene. Passing no prize id leaves the
        // dialog usable but makes submitting send nothing.
        auto dialog = BindTipLayer::create(detail(type), prizeId);
        if (confirm)
            dialog->showConfirmPanel();
        else
            dialog->showTipPanel();
        tip = open(dialog);
        return tip;
    }
    bool shows(const char* panel) { return tip->find(panel)->isVisible(); }
    std::shared_ptr<BindTipLayer> tip;
};

TEST_F(BindTipTest, BoundNumberShownFromTheStoreElseAsked)
{
    theHallDataMgr().mobilePhone = "13900000000";
    openTip(5);
    EXPECT_TRUE(shows("confirm_panel"));
    EXPECT_FALSE(shows("tip_panel"));
    EXPECT_EQ(text(*tip, "confirm_panel/name_text"), "话费20元");
    EXPECT_EQ(text(*tip, "confirm_panel/number_text"), "2");
    EXPECT_EQ(text(*tip, "success_panel/name_text"), "话费20元");
    EXPECT_EQ(text(*tip, "phone_text"), "13900000000");
    EXPECT_TRUE(tip->find("phone_text")->isVisible());
    settleWeb();
    // A number already in the hub data is shown as it is, without asking the server.
    EXPECT_TRUE(sentTo("/v2/User/UserBindMobile").empty());
    tip->removeFromParent();

    // Emptying the stored number forces the request. Its answer must fill the label and also be
    // put back into the hub data.
    theHallDataMgr().mobilePhone.reset();
    web->answer("/v2/User/UserBindMobile", json(R"({"IsSuccess":true,"MobileNum":"13700000000"})"));
    openTip(5);
    settleWeb();
    auto asked = sentTo("/v2/User/UserBindMobile");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0]->target, "/v2/User/UserBindMobile?Uid=4242&Key=sk42&AppId=1");
    EXPECT_EQ(text(*tip, "phone_text"), "13700000000");
    EXPECT_EQ(theHallDataMgr().mobilePhone, std::optional<std::string>("13700000000"));
    EXPECT_TRUE(tip->find<engine::Button>("submit_btn")->isEnabled());
    tip->removeFromParent();

    theHallDataMgr().mobilePhone.reset();
    web->answer("/v2/User/UserBindMobile", json(R"({"IsSuccess":false})"));
    openTip(5);
    settleWeb();
    EXPECT_FALSE(tip->find<engine::Button>("submit_btn")->isEnabled()) << "a refused number";
}

TEST_F(BindTipTest, PhysicalPrizeGoesThroughTheAddressForm)
{
    theHallDataMgr().mobilePhone = kPhone;
    web->answer("/v2/Prize/PrizeExchange", json(R"({"IsSuccess":true})"));
    openTip(0);
    press(*tip, "submit_btn");
    auto form = std::dynamic_pointer_cast<AddresseeInfoLayer>(tip->getChildByName("AddresseeInfoLayer"));
    ASSERT_TRUE(form) << "the address form, as a child of the claim";
    EXPECT_EQ(form->showType(), 1);
    // The claim opened this form itself, without the fixture's open, so the opening time has to be
    // given here.
    step(0.3);
    box(*form, "name_textfield")->type("张三");
    box(*form, "phone_textfield")->type(kPhone);
    press(*form, "provinces_btn");
    // Takes the first province row, which is the 北京市 expected in the request below. With no street
    // typed, the province is the whole address.
    tapOn(std::dynamic_pointer_cast<engine::ScrollView>(form->findDescendantByName("provinces_scrolllView"))->getChildren().front());
    press(*form, "save_btn");
    settleWeb();
    auto sent = sentTo("/v2/Prize/PrizeExchange");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]->params.at("PrizeId"), "9");
    EXPECT_EQ(sent[0]->params.at("ReceiverAddress"), "北京市");
    EXPECT_TRUE(shows("success_panel")) << "the form's answer reaches the claim";
    EXPECT_FALSE(shows("confirm_panel"));
}

TEST_F(BindTipTest, OtherKindsAreClaimedDirectlyAndEveryAnswerTellsTheExchange)
{
    theHallDataMgr().mobilePhone = kPhone;
    // Success keeps the dialog and shows the success panel. An answered refusal closes it, with
    // the server's message or the general text. The last row, with status 0 and no body, shows the
    // general text but leaves the dialog open.
    struct Row {
        ScriptedWebServer::Answer answer;
        std::optional<std::string> toast;
        bool stays, success;
    } rows[] = {{json(R"({"IsSuccess":true})"), std::nullopt, true, true},
                {json(R"({"IsSuccess":false,"Message":"奖品已领取"})"), "奖品已领取", false, false},
                {json(R"({"IsSuccess":false})"), std::string(ClientString::STRING_REQUEST_AWARD_FAID), false, false},
                {{0, ""}, std::string(ClientString::STRING_REQUEST_AWARD_FAID), true, false}};
    auto told = count(E::EVENT_EXCHANGE_PRIZE_SUCCEED);
    // Goes up by one for each row, because the event is sent after every answer, refusals
    // included, despite the word SUCCEED in its name.
    int answers = 0;
    for (const Row& r : rows) {
        web->clear();
        web->answer("/v2/Prize/PrizeExchange", r.answer);
        openTip(5);
        const size_t before = toasts().size();
        press(*tip, "submit_btn");
        EXPECT_TRUE(tip->isWaiting());
        size_t waiting = 0;
        // Looks only at the direct children of the panel image, so an indicator placed on the
        // scene instead would not be counted.
        for (const auto& child : tip->find("bind_tip_img")->getChildren())
            if (std::dynamic_pointer_cast<host::WaitingLayer>(child)) {
                ++waiting;
                EXPECT_EQ(child->getLocalZOrder(), BindTipLayer::kWaitingZ);
            }
        EXPECT_EQ(waiting, 1u) << "one indicator, in the panel";
        settleWeb();
        auto sent = sentTo("/v2/Prize/PrizeExchange");
        ASSERT_EQ(sent.size(), 1u);
        // The direct claim has no receiver fields, unlike the request that the address form sends
        // to the same path.
        EXPECT_EQ(sent[0]->body, "Uid=4242&Key=sk42&PrizeId=9&AppId=1");
        EXPECT_FALSE(tip->isWaiting());
        EXPECT_EQ(*told, ++answers);
        EXPECT_EQ(tip->getParent() != nullptr, r.stays) << r.answer.body;
        EXPECT_EQ(shows("success_panel"), r.success) << r.answer.body;
        if (r.toast)
            EXPECT_EQ(toasts().back(), *r.toast);
        else
            EXPECT_EQ(toasts().size(), before);
        tip->removeFromParent();
    }
}

TEST_F(BindTipTest, BindButtonRecordLinkAndFinish)
{
    theHallDataMgr().mobilePhone = kPhone;
    auto records = count(E::EVENT_EXCHANGE_RECORD_TEXT_CLICKED);
    openTip(5, false);
    EXPECT_TRUE(shows("tip_panel"));
    press(*tip, "bind_btn");
    EXPECT_FALSE(tip->getParent()) << "removed at once";
    EXPECT_TRUE(scene->getChildByName("BindMobileLayer")) << "the binding on the running scene";

    openTip(5);
    // Goes straight to the success panel without a claim, so the link and the finish button can be
    // tested without any server answer.
    tip->showSuccessPanel();
    EXPECT_FALSE(shows("confirm_panel"));
    press(*tip, "success_panel/record_text");
    EXPECT_EQ(*records, 1);
    EXPECT_FALSE(tip->getParent());

    openTip(5);
    tip->showSuccessPanel();
    press(*tip, "finish_btn");
    // The finish button is given time to close the dialog, while the bind button and the record
    // link above are checked right after the press.
    step(0.3);
    EXPECT_FALSE(tip->getParent());

    // Touches outside do not close it; no prize id claims nothing.
    openTip(5, true, std::nullopt);
    tap({5, 5});
    step(0.3);
    EXPECT_TRUE(tip->getParent());
    web->clear();
    press(*tip, "submit_btn");
    settleWeb();
    EXPECT_TRUE(sentTo("/v2/Prize/PrizeExchange").empty());
}

} // namespace
} // namespace hall
