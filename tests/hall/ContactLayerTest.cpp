// The contact centre and its add and info dialogs: tabs, search kinds, requests and their dot,
// contacts in order, and what goes to the lobby.
#include "SocialDialogFixture.h"

#include "engine/base/TextReplace.h"
#include "engine/network/HttpClient.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ContactAddLayer.h"
#include "hall/ui/ContactInfoLayer.h"
#include "hall/ui/ContactLayer.h"
#include "hall/ui/ContactRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/ContactUser.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeMyself.h"
#include "support/GoldenPicture.h"
#include "support/ScriptedWebServer.h"

#include <gmock/gmock.h>

namespace hall {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Tab = ContactLayer::Tab;

// Drives the contact centre as a player would, by taps and typed text, against a fake host and a
// scripted web server. Contacts live in the fake user, requests in the hall's data manager, and
// tests fill either one directly or through session events.
class ContactLayerTest : public testing::SocialDialogFixture {
protected:
    void SetUp() override
    {
        SocialDialogFixture::SetUp();
        auto& me = host().myself();
        // The own user id matters to the search test, where result 1001 is the player and may not
        // be added.
        me.id = 1001;
        me.nickname = "我自己";
    }
    // Gives up the reference held here, so that it does not keep the dialog alive once the base
    // fixture wants it gone.
    void releaseDialog() override { dialog.reset(); }

    // Writes straight into the user's contacts and sends no event. A test that wants an open tab
    // redrawn has to emit EVENT_CONTACT_USER_UPDATE afterwards.
    std::shared_ptr<host::ContactUser> contact(uint32_t id, std::string name, bool online, int gender = 1)
    {
        auto c = std::make_shared<host::ContactUser>();
        c->id = id;
        c->nickname = std::move(name);
        c->onLine = online;
        c->gender = gender;
        host().myself().contacts[id] = c;
        return c;
    }
    // Puts a request into the store as if it had come in earlier. The store is keyed by sender, so
    // a second request from the same user replaces the first.
    void request(int64_t userId, std::string name, std::string text = "加个好友吧")
    {
        theHallDataMgr().verifyContacts[userId] = host::HostValue::fields(
            {{"userId", userId}, {"name", std::move(name)}, {"faceId", 1}, {"gender", 2}, {"verifyText", std::move(text)}});
    }
    void open(Tab tab)
    {
        // The dialog joins the scene and gets half a second to open before a tab is chosen; the
        // last step lets the tab build its rows. Tab::None stops at the dialog as it first opens.
        dialog = ContactLayer::create();
        scene->addChild(dialog);
        step(0.5);
        switch (tab) {
        case Tab::Recommend: dialog->showWithRecommend(); break;
        case Tab::MyContact: dialog->showWithMyContact(); break;
        case Tab::Apply: dialog->showWithApply(); break;
        case Tab::None: break;
        }
        step(0.1);
    }
    // The name texts of the list's rows, top down.
    std::vector<std::string> rowNames() const
    {
        std::vector<std::string> names;
        for (const auto& row : dialog->listView()->getItems())
            names.push_back(std::dynamic_pointer_cast<engine::Text>(row->findDescendantByName("name_text"))->getString());
        return names;
    }
    // Search results and recommended users are drawn in the grid, contacts and requests in the
    // list that rowNames() reads.
    std::vector<engine::NodePtr> cells() const { return dialog->gridView()->getChildren(); }
    void tapIn(const engine::NodePtr& under, std::string_view name)
    {
        auto node = under->findDescendantByName(name);
        // A failed ASSERT leaves only this helper. The test goes on, so its later checks may fail
        // as a result.
        ASSERT_TRUE(node) << name;
        tap(centreOf(*node));
        step(0.1);
    }
    void tapNamed(std::string_view name) { tapIn(dialog, name); }
    void search(const std::string& text)
    {
        auto box = std::dynamic_pointer_cast<engine::EditBox>(dialog->findDescendantByName("search_edit"));
        ASSERT_TRUE(box);
        box->setText(text);
        tapNamed("search_btn");
    }
    size_t sent(std::string_view operation) const { return m_hostCalls(operation); }

    std::shared_ptr<ContactLayer> dialog;

private:
    size_t m_hostCalls(std::string_view operation) const
    {
        // The host is reached through a const_cast so that counting calls can stay a const method.
        return const_cast<ContactLayerTest*>(this)->host().calls().count("PlazaSession", operation);
    }
};

// Kind 1 is text that reads as a number, with decimals, exponents and hex included; kind 2 is
// anything else. The numbers of eleven characters give kind 3, and the sign counts: "-1234567890"
// has only ten digits. Blanks around a number do no harm, as in " 42 ", but one inside makes it
// kind 2, as in "12 34". So do a stray letter in eleven characters, "1380013a000", and an
// unfinished number such as "1e" or "0x".
TEST(ContactRulesTest, SearchKindOfTypedText)
{
    const std::vector<std::pair<std::string, int>> cases{
        {"13800138000", 3}, {"12345", 1},   {"1e5", 1},         {"0x1F", 1},  {"-1234567890", 3},
        {"ab12cd", 2},      {"1380013a000", 2}, {" 42 ", 1},    {"1.5", 1},   {".5", 1},
        {"5.", 1},          {"1e", 2},      {"0x", 2},          {"-", 2},     {"昵称", 2},
        {"1e+3", 1},        {"12 34", 2},   {"  12345678901", 3},
    };
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(ContactRules::searchKind(text), kind) << "'" << text << "'";
}

TEST_F(ContactLayerTest, SearchSendsTheKindAndListsTheResults)
{
    // The call is answered with an empty value, so the results come only from the events emitted
    // below and the waiting layer can be seen in between.
    host().onCall("PlazaSession", "SendSearchUser", [](const host::HostCall&) { return host::HostValue(); });
    open(Tab::MyContact);
    search("");
    EXPECT_THAT(toasts, ElementsAre(std::string(ClientString::STRING_INPUT_EMPTY)));
    EXPECT_EQ(sent("SendSearchUser"), 0u);

    search("0x1F");
    const auto* call = host().calls().last("PlazaSession", "SendSearchUser");
    ASSERT_TRUE(call);
    // The text goes out as typed: "0x1F" is judged a number, kind 1, but is not turned into 31.
    EXPECT_EQ(call->args[0].toText(), "0x1F");
    EXPECT_EQ(call->args[1].toInt(), 1);
    EXPECT_TRUE(host::WaitingLayer::current());

    // Three records with a case each: the player's own entry with a carriage return in the name, a
    // record without fields, and a plain stranger.
    host().emit("PlazaSession", "EVENT_USER_SEARCH_USER",
                {host::HostValue::list({host::HostValue::fields({{"userId", 1001}, {"name", "我\r自己"}}),
                                        host::HostValue::fields({}),
                                        host::HostValue::fields({{"userId", 31}, {"name", "路人"}, {"gender", 2}})})});
    step(0.1);
    EXPECT_FALSE(host::WaitingLayer::current());
    ASSERT_EQ(cells().size(), 2u); // the empty record is skipped
    auto name = std::dynamic_pointer_cast<engine::Text>(cells()[0]->findDescendantByName("name_text"));
    // The carriage return is gone from the shown name, which would otherwise break the single
    // line.
    EXPECT_EQ(name->getString(), "我自己");
    EXPECT_FALSE(cells()[0]->findDescendantByName("label_bg_img")->isVisible());
    // The own entry still offers the button; the refusal comes only when it is tapped.
    EXPECT_TRUE(cells()[0]->findDescendantByName("add_btn")->isVisible());
    // The tab stays current but loses its selected look.
    EXPECT_EQ(dialog->currentTab(), Tab::MyContact);
    // A selected tab button is disabled, so an enabled one is how the lost selection shows.
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Widget>(dialog->findDescendantByName("contact_tab_btn"))->isEnabled());
    EXPECT_FALSE(dialog->listView()->isVisible());

    // Adding oneself is refused.
    tapIn(cells()[0], "add_btn");
    EXPECT_EQ(toasts.back(), ClientString::STRING_ADD_SELF);

    host().emit("PlazaSession", "EVENT_USER_SEARCH_USER", {host::HostValue::list({})});
    step(0.1);
    EXPECT_EQ(toasts.back(), ClientString::STRING_SEARCH_NO_USER);
    // A search that finds nobody only shows a toast; the two earlier results stay in the grid.
    EXPECT_EQ(cells().size(), 2u);
}

TEST_F(ContactLayerTest, AnsweringRequestsSendsAndClearsTheDot)
{
    request(41, "甲");
    request(42, "乙");
    int results = 0;
    UiHandlerOwner probe;
    // Listens beside the dialog and counts the event that an answered request sends to the rest of
    // the hall.
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_CONTACT_USER_VERIFY_RESULT, probe, [&] { ++results; });
    open(Tab::Apply);
    EXPECT_TRUE(dialog->applyDotShown());
    ASSERT_EQ(rowNames(), (std::vector<std::string>{"甲", "乙"}));

    tapIn(dialog->listView()->getItems()[0], "agree_btn");
    // Agreeing takes two calls in this order: the answer with 0, then a friend request back to the
    // same user with an empty text.
    EXPECT_EQ(host().calls().sequence("PlazaSession"),
              (std::vector<std::string>{"PlazaSession.SendAddFriendAnswer", "PlazaSession.SendAddFriend"}));
    const auto* answer = host().calls().last("PlazaSession", "SendAddFriendAnswer");
    EXPECT_EQ(answer->args[0].toInt(), 41);
    EXPECT_EQ(answer->args[1].toInt(), 0);
    EXPECT_EQ(host().calls().last("PlazaSession", "SendAddFriend")->args[1].toText(), "");
    EXPECT_EQ(results, 1);
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"乙"}));
    // One request is still waiting, so the dot stays until the second is answered too.
    EXPECT_TRUE(dialog->applyDotShown());

    // Empties the call log, so the sequence below holds nothing but the refusal: a single answer
    // with 1 and no friend request.
    host().calls().clear();
    tapIn(dialog->listView()->getItems()[0], "refuse_btn");
    EXPECT_EQ(host().calls().sequence("PlazaSession"), (std::vector<std::string>{"PlazaSession.SendAddFriendAnswer"}));
    EXPECT_EQ(host().calls().last("PlazaSession", "SendAddFriendAnswer")->args[1].toInt(), 1);
    EXPECT_TRUE(theHallDataMgr().verifyContacts.empty());
    EXPECT_THAT(rowNames(), IsEmpty());
    EXPECT_TRUE(dialog->findDescendantByName("no_apply_tip")->isVisible());
    EXPECT_FALSE(dialog->applyDotShown());
}

TEST_F(ContactLayerTest, NewRequestShowsTheDotElsewhereAndARowOnItsTab)
{
    open(Tab::MyContact);
    EXPECT_FALSE(dialog->applyDotShown());
    // This record has no face or gender, and the second one below has no text either; both must
    // still give a row.
    host().emit("PlazaSession", "EVENT_CONTACT_USER_VERIFY",
                {host::HostValue::fields({{"userId", 51}, {"name", "丙"}, {"verifyText", "你好"}})});
    step(0.1);
    // The request is stored and the dot lit while another tab is open; its row is built once the
    // request tab is shown.
    EXPECT_TRUE(dialog->applyDotShown());

    dialog->showWithApply();
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"丙"}));
    host().emit("PlazaSession", "EVENT_CONTACT_USER_VERIFY", {host::HostValue::fields({{"userId", 52}, {"name", "丁"}})});
    step(0.1);
    // With the request tab already open, the new row is added below the old one without showing
    // the tab again.
    EXPECT_EQ(rowNames(), (std::vector<std::string>{"丙", "丁"}));
    EXPECT_FALSE(dialog->findDescendantByName("no_apply_tip")->isVisible());
    auto verify = std::dynamic_pointer_cast<engine::Text>(dialog->listView()->getItems()[0]->findDescendantByName("verify_text"));
    EXPECT_EQ(verify->getString(), "你好");
}

TEST_F(ContactLayerTest, OnlineContactsComeFirstAndOfflineOnesAreGrey)
{
    open(Tab::MyContact);
    EXPECT_TRUE(dialog->findDescendantByName("no_contact_tip")->isVisible());
    contact(3, "离线一", false);
    contact(4, "在线一", true, 2);
    contact(5, "离线二", false);
    contact(6, "在线二", true);
    host().emit("PlazaSession", "EVENT_CONTACT_USER_UPDATE");
    step(0.1);
    const auto names = rowNames();
    ASSERT_EQ(names.size(), 4u);
    // Only the split is fixed: two online contacts, then two offline ones. The order inside each
    // half is left open, hence the unordered matchers.
    EXPECT_THAT(std::vector(names.begin(), names.begin() + 2), ::testing::UnorderedElementsAre("在线一", "在线二"));
    EXPECT_THAT(std::vector(names.begin() + 2, names.end()), ::testing::UnorderedElementsAre("离线一", "离线二"));
    for (size_t i = 0; i < 4; ++i) {
        auto face = std::dynamic_pointer_cast<engine::ImageView>(dialog->listView()->getItems()[i]->findDescendantByName("face_img"));
        // The grey look comes from a shader on the face picture. Rows 0 and 1 are online and have
        // none, rows 2 and 3 are offline and have one.
        EXPECT_EQ(face->getShaderProgram() != nullptr, i >= 2) << names[i];
    }
    EXPECT_FALSE(dialog->findDescendantByName("no_contact_tip")->isVisible());
    // The gender icon sits after the name.
    auto row = dialog->listView()->getItems()[0];
    auto name = row->findDescendantByName("name_text");
    auto icon = row->findDescendantByName("gender_img");
    EXPECT_FLOAT_EQ(icon->getBoundingBox().minX(), name->getBoundingBox().maxX() + ContactLayer::kIconGap);
    EXPECT_FLOAT_EQ(icon->getBoundingBox().midY(), name->getBoundingBox().midY());
}

TEST_F(ContactLayerTest, RecommendedUsersRequestedOnceAndDrawnFromTheStore)
{
    // User 62 is a contact before the recommendations arrive, which is why that cell must show no
    // add button.
    contact(62, "老朋友", true);
    // The answer lists 62 before 61, so the order checked below can only come from sorting: 61 has
    // no labels and counts as 0, 62 has first label 2, which also picks label_2.png.
    web->answer("/v2/friends/recommends",
                {200,
                 R"({"IsSuccess":true,"Lables":[],"RecommendUsers":[{"UserId":62,"NickName":"老朋友","Lables":[2]},)"
                 R"({"UserId":61,"NickName":"新人","Gender":2}]})",
                 {}});
    open(Tab::Recommend);
    step(0.2);
    ASSERT_EQ(web->requests().size(), 1u);
    ASSERT_EQ(cells().size(), 2u);
    // Sorted by first label: the one without labels (0) first.
    auto first = cells()[0];
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(first->findDescendantByName("name_text"))->getString(), "新人");
    EXPECT_FALSE(first->findDescendantByName("label_bg_img")->isVisible());
    EXPECT_TRUE(first->findDescendantByName("add_btn")->isVisible());
    auto second = cells()[1];
    EXPECT_TRUE(second->findDescendantByName("label_bg_img")->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<engine::ImageView>(second->findDescendantByName("label_img"))->getRenderFile().name(),
              "images/Contact3/label_2.png");
    EXPECT_FALSE(second->findDescendantByName("add_btn")->isVisible());
    // Two a row.
    EXPECT_FLOAT_EQ(first->getPositionY(), second->getPositionY());
    EXPECT_LT(first->getPositionX(), second->getPositionX());

    // Leaving the tab and coming back draws the two cells from the stored answer. Only the refresh
    // button asks the server a second time.
    dialog->showWithMyContact();
    dialog->showWithRecommend();
    step(0.2);
    EXPECT_EQ(web->requests().size(), 1u);
    EXPECT_EQ(cells().size(), 2u);
    tapNamed("refresh_btn");
    step(0.2);
    EXPECT_EQ(web->requests().size(), 2u);
}

TEST_F(ContactLayerTest, AddOpensTheRequestDialogWithTheOwnNickname)
{
    // A nickname made of a format mark and the placeholder itself. It must land in the message
    // once and unchanged, neither read as a format nor replaced again.
    host().myself().nickname = "%s$UserName$";
    web->answer("/v2/friends/recommends",
                {200, R"({"IsSuccess":true,"RecommendUsers":[{"UserId":77,"NickName":"新朋友"}]})", {}});
    open(Tab::Recommend);
    step(0.2);
    ASSERT_EQ(cells().size(), 1u);
    tapIn(cells()[0], "add_btn");
    step(0.5);
    auto add = std::dynamic_pointer_cast<ContactAddLayer>(dialog->getChildByName("ContactAddLayer"));
    ASSERT_TRUE(add);
    std::string expected(ClientString::STRING_ADD_FRIEND_TIP);
    // Builds the expected text with a single replacement, so the $UserName$ inside the nickname
    // remains in it.
    engine::replaceAll(expected, "$UserName$", "%s$UserName$");
    EXPECT_EQ(add->message(), expected);
    tapIn(add, "add_btn");
    const auto* call = host().calls().last("PlazaSession", "SendAddFriend");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->args[0].toInt(), 77);
    // The call carries the dialog's message as shown, nickname and all, and the id of the user
    // whose cell was tapped.
    EXPECT_EQ(call->args[1].toText(), expected);
    EXPECT_EQ(toasts.back(), ClientString::STRING_SEND_APPLY_TO_CONTACT);
    step(0.5);
    EXPECT_FALSE(dialog->getChildByName("ContactAddLayer"));

    // A contact already: refused with a toast.
    contact(77, "新朋友", true);
    // Calls the handler directly, past the cell and its button. What is proven is the handler's
    // own check, which holds even if a button was drawn before the user became a contact.
    dialog->onAddBtnClicked(77);
    EXPECT_EQ(toasts.back(), ClientString::STRING_ALREADY_BEEN_CONTACT);
    EXPECT_FALSE(dialog->getChildByName("ContactAddLayer"));
}

TEST_F(ContactLayerTest, InfoCardDeletesAfterTheConfirmation)
{
    // The name holds a placeholder and a format mark, so both the card and the confirmation text
    // must take it literally.
    contact(88, "$UserName$%d", true, 2);
    open(Tab::MyContact);
    tapIn(dialog->listView()->getItems()[0], "info_btn");
    step(0.5);
    auto info = dialog->getChildByName("ContactInfoLayer");
    ASSERT_TRUE(info);
    auto text = [&](std::string_view name) {
        return std::dynamic_pointer_cast<engine::Text>(info->findDescendantByName(name))->getString();
    };
    EXPECT_EQ(text("id_text"), "88");
    EXPECT_EQ(text("name_text"), "$UserName$%d");
    EXPECT_EQ(text("gender_text"), ClientString::STRING_USER_INFO_WOMAN);
    // The box behind the id grows with the text: its width is the text's width plus kIdPadding.
    EXPECT_FLOAT_EQ(info->findDescendantByName("id_bg_img")->getContentSize().width,
                    info->findDescendantByName("id_text")->getContentSize().width + ContactInfoLayer::kIdPadding);

    tapIn(info, "delete_btn");
    auto box = host::MessageBoxLayer::top();
    ASSERT_TRUE(box);
    std::string ask(ClientString::STRING_CONFIRM_DEL_CONTACT);
    engine::replaceAll(ask, "$UserName$", "$UserName$%d");
    EXPECT_EQ(box->getText(), ask);
    // Tapping delete only asks. The call goes out after OK is pressed, with the contact's id and
    // true for removal.
    EXPECT_EQ(sent("SendAddRemoveContactUser"), 0u);
    box->press(HallConstants::MSGBOX_RESULT_OK);
    step(0.5);
    const auto* call = host().calls().last("PlazaSession", "SendAddRemoveContactUser");
    ASSERT_TRUE(call);
    EXPECT_EQ(call->args[0].toInt(), 88);
    EXPECT_TRUE(call->args[1].toBool());
    EXPECT_FALSE(dialog->getChildByName("ContactInfoLayer"));
    // The lobby's answer rebuilds the tab.
    EXPECT_THAT(rowNames(), IsEmpty());
    EXPECT_TRUE(dialog->findDescendantByName("no_contact_tip")->isVisible());
}

TEST_F(ContactLayerTest, ScreenshotOfMyContactsWithARequestWaiting)
{
    contact(3, "离线好友", false);
    contact(4, "在线好友", true, 2);
    // The waiting request puts the dot into the picture although the contact tab is the one open.
    request(41, "甲");
    open(Tab::MyContact);
    step(0.5);
    // The limit is 682 * 384 * 4 / 200 = 5237, half a percent of the colour channels in a 682 by
    // 384 picture.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/contact_layer.png", 6,
                                       682 * 384 * 4 / 200);
}

} // namespace
} // namespace hall
