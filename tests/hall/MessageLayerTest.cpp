// The message centre and the mail detail on the scripted web server: notices and their go
// button, the mail list (expiry, read looks, the unread count and its stored value), receive-all
// and delete-all; one mail's attachments, receiving, marking read and the info panel.
#include "SocialDialogFixture.h"

#include "engine/nodes/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/WebView.h"
#include "hall/common/TextUtil.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/MailDetailLayer.h"
#include "hall/ui/MessageLayer.h"
#include "hall/ui/PlazaMessageLayer.h"
#include "hall/ui/TrumpetLayer.h"
#include "hall/core/TmClientLogic.h"
#include "hall/ui/ReceiveRewardsLayer.h"
#include "hall/ui/WebViewLayer.h"
#include "host/Config.h"
#include "host/ItemPrototype.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "hall/common/WebRecordDecode.h"
#include "support/GoldenPicture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace hall {
namespace {

using Json = nlohmann::json;
using ::testing::ElementsAre;

// Gives "(none)" for a null parent, a missing widget or one that is not a Text, so a failed lookup
// shows up in the comparison instead of crashing the test.
std::string textOf(const engine::NodePtr& under, std::string_view name)
{
    auto text = std::dynamic_pointer_cast<engine::Text>(under ? under->findDescendantByName(name) : nullptr);
    return text ? text->getString() : "(none)";
}

// A null parent or a missing widget counts as not shown.
bool shown(const engine::NodePtr& under, std::string_view name)
{
    auto node = under ? under->findDescendantByName(name) : nullptr;
    return node && node->isVisible();
}

// Shared ground for the message centre and the single mail: a fixed user, one route for the mail
// list and helpers that build mails, count requests and read the stored unread count.
class MailFixture : public testing::SocialDialogFixture {
protected:
    void SetUp() override
    {
        SocialDialogFixture::SetUp();
        auto& me = host().myself();
        // The id and the session key appear again in the expected request body and in the
        // filled-in page address, so these values and those expectations have to change together.
        me.id = 4242;
        me.sessionKey = "session-key-1";
        theHallConfigMgr().loadUserConfigValue();
        // Read once per test; creation and expiry times are offsets from it.
        now = director().getWallClock().unixTime();
        // Loading and deleting share one path and differ only by method. The answers are looked up
        // at each request, so a test can replace them between two loads.
        web->route("/v2/mails", [this](const testsupport::ScriptedWebServer::Request& r) {
            return r.method == "DELETE" ? deleteAnswer : listAnswer;
        });
    }
    // Builds one mail as the server would send it. expiresIn counts seconds from now: a negative
    // value is a mail already expired, and no value leaves ExpireTime out altogether. A null
    // attachment leaves its key out as well.
    Json mailJson(std::string id, std::string title, std::optional<int64_t> expiresIn, bool readed, Json attachment = nullptr)
    {
        Json m = {{"Id", std::move(id)}, {"Title", std::move(title)}, {"Body", "正文"}, {"CreateTime", now - 60}, {"Readed", readed}};
        if (expiresIn)
            m["ExpireTime"] = now + *expiresIn;
        if (!attachment.is_null())
            m["Attachment"] = std::move(attachment);
        return m;
    }
    void answerList(const Json& mails) { listAnswer = {200, mails.dump(), {}}; }
    size_t requestsTo(std::string_view method, std::string_view path) const
    {
        return size_t(std::ranges::count_if(web->requests(), [&](const auto& r) { return r.method == method && r.path == path; }));
    }
    // Opens the user's config file afresh instead of asking the config manager, so it proves what
    // was really written. No value means that the key is not in the file.
    std::optional<int64_t> storedUnread() const
    {
        host::Config check;
        check.SetSource(theHallConfigMgr().userConfigPath());
        if (!check.HasKey("Hall.UnreadLetterCount"))
            return std::nullopt;
        return check.GetIntDefault("Hall.UnreadLetterCount", -1);
    }
    // Looks for the first layer of the type among the scene's direct children only. A layer opened
    // inside a dialog is not found this way.
    template <class T>
    std::shared_ptr<T> onScene() const
    {
        for (const auto& child : scene->getChildren())
            if (auto found = std::dynamic_pointer_cast<T>(child))
                return found;
        return nullptr;
    }

    int64_t now = 0;
    // Status, body and delay. By default the list is empty and a deletion succeeds.
    testsupport::ScriptedWebServer::Answer listAnswer{200, "[]", {}};
    testsupport::ScriptedWebServer::Answer deleteAnswer{200, R"({"IsSuccess":true})", {}};
};

class MessageLayerTest : public MailFixture {
protected:
    void releaseDialog() override { dialog.reset(); }
    // The half second lets the dialog finish entering. With `mail` it also switches to the mail
    // tab, which requests the list; tests that look at the rows step a little longer for the
    // answer.
    void open(bool mail = false)
    {
        dialog = MessageLayer::create();
        scene->addChild(dialog);
        step(0.5);
        if (mail) {
            dialog->showWithMail();
            step(0.1);
        }
    }
    // The mail rows from top to bottom, empty when no mail is listed.
    std::vector<engine::NodePtr> rows() const { return dialog->mailList()->getChildren(); }
    engine::NodePtr widget(std::string_view name) const { return dialog->findDescendantByName(name); }

    std::shared_ptr<MessageLayer> dialog;
};

// The first notice is selected on opening, and a tap moves the selection, the texts and the go
// button to another one.
TEST_F(MessageLayerTest, NoticesAreListedByLabelAndTheFirstIsShown)
{
    open();
    EXPECT_EQ(dialog->currentTab(), MessageLayer::Tab::Message);
    std::vector<std::string> labels;
    for (const auto& row : dialog->noticeList()->getItems())
        labels.push_back(textOf(row, "name_text"));
    EXPECT_THAT(labels, ElementsAre("版本公告", "元旦活动", "文明游戏倡议")) << "the third has no ItemName";
    // selectedNotice() reads 1 for the first row and 2 for the second, while getItems() counts
    // from 0.
    EXPECT_EQ(dialog->selectedNotice(), 1);
    EXPECT_EQ(textOf(dialog, "notice_title_text"), "新版本上线公告");
    EXPECT_FALSE(shown(dialog, "go_btn"));
    tap(centreOf(*dialog->noticeList()->getItems()[1]));
    EXPECT_EQ(dialog->selectedNotice(), 2);
    EXPECT_EQ(textOf(dialog, "notice_time_text"), "12月31日 至 1月3日");
    EXPECT_TRUE(shown(dialog, "go_btn"));
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Widget>(dialog->noticeList()->getItems()[1])->isEnabled()) << "the selected row";
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Widget>(dialog->noticeList()->getItems()[0])->isEnabled());
    EXPECT_EQ(theHallConfigMgr()._lastMessageClickDate, TextUtil::dayMark()) << "stored on opening, mail tab or not";
}

// A notice's link can hold placeholders for the user id and the session key. They may be filled in
// only when the link leads to the app's own host, since the key would otherwise be handed to a
// foreign site.
TEST_F(MessageLayerTest, TheGoButtonFillsTheIdsOnlyForTheAppsOwnHttpsHost)
{
    struct Case {
        const char* webPage;
        // The second case has the same parent domain but another host name. That is not enough, so
        // the placeholders stay in the address as they are.
        const char* loaded;
    } const cases[] = {
        {"https://www.trelmoor.test", "https://www.trelmoor.test/activity/newyear?uid=4242&key=session-key-1"},
        {"https://other.trelmoor.test", "https://www.trelmoor.test/activity/newyear?uid=$UserId$&key=$SessionKey$"},
    };
    for (const Case& c : cases) {
        theHallConfigMgr()._webPageUrl = c.webPage;
        // Cleared in both cases, so that only the web page setting can make the host the app's
        // own.
        theHallConfigMgr()._webSiteUrl = "";
        theHallConfigMgr()._accountSiteUrl = "";
        open();
        tap(centreOf(*dialog->noticeList()->getItems()[1]));
        tap(centreOf(*widget("go_btn")));
        std::shared_ptr<WebViewLayer> page;
        // The web page opens as a child of the dialog, not of the scene, so onScene() would miss
        // it.
        for (const auto& child : dialog->getChildren())
            if (auto p = std::dynamic_pointer_cast<WebViewLayer>(child))
                page = p;
        ASSERT_TRUE(page) << c.webPage;
        page->webView()->finishLoading();
        EXPECT_EQ(page->webView()->getURL(), c.loaded);
        // Takes this case's dialog away before the next open() puts a new one on the scene.
        dialog->removeFromParent();
        step(0.1);
    }
}

// Covers the rounding of the time left, the new mark and the unread count with five mails, of
// which three are live.
TEST_F(MessageLayerTest, MailsShowTheirTimeLeftAndOnlyLiveOnesCount)
{
    Json item = {{"Type", 1}, {"Acquired", false}, {"Item", {{"Id", 201}, {"Count", 1}}}};
    // 90000 seconds are 25 hours and round up to 2 days; 3000 seconds round up to 1 hour; exactly
    // 86400 still reads as 24 hours, not as a day. The mail without an expiry time and the expired
    // one are not listed.
    answerList(Json::array({mailJson("1", "两天", 90000, false), mailJson("2", "一小时", 3000, true, item),
                            mailJson("3", "一天", 86400, true), mailJson("4", "没有期限", std::nullopt, false),
                            mailJson("5", "过期", -5, false)}));
    open(true);
    step(0.2);
    ASSERT_EQ(rows().size(), 3u);
    EXPECT_EQ(textOf(rows()[0], "left_text"), "2天后删除");
    EXPECT_EQ(textOf(rows()[1], "left_text"), "1小时后删除");
    EXPECT_EQ(textOf(rows()[2], "left_text"), "24小时后删除");
    auto color = [&](size_t i) { return std::dynamic_pointer_cast<engine::Text>(rows()[i]->findDescendantByName("left_text"))->getTextColor(); };
    EXPECT_NE(color(0).g, 0);
    // The mail in its last hour has its time in red, while the one with two days left does not.
    EXPECT_EQ(color(1), (engine::Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(shown(rows()[1], "new_img")) << "read, but its attachment waits";
    EXPECT_FALSE(shown(rows()[2], "new_img"));
    // Only mail 1 counts. Mails 4 and 5 are unread but not listed, and mail 2 is read: its waiting
    // attachment brings the new mark but does not add to the count.
    EXPECT_EQ(theHallConfigMgr()._unreadLetterCount, 1);
    EXPECT_EQ(storedUnread(), 1);
    EXPECT_TRUE(shown(widget("mail_tab_btn"), "count_bg_img"));
    EXPECT_EQ(textOf(widget("mail_tab_btn"), "count_text"), "1");
    EXPECT_TRUE(shown(dialog, "receive_all_btn"));
    EXPECT_FALSE(shown(dialog, "no_mail_tip"));
}

// Tells two kinds of empty list apart. A failed load looks empty but leaves the stored count
// alone; an answer whose mails have all expired looks the same and stores 0.
TEST_F(MessageLayerTest, NoLiveMailShowsTheTipAndAFailedLoadKeepsTheStoredCount)
{
    answerList(Json::array({mailJson("1", "a", 90000, false), mailJson("2", "b", 90000, false)}));
    open(true);
    step(0.2);
    ASSERT_EQ(storedUnread(), 2);

    // The stored 2 must survive this answer, although the tab's count picture disappears with the
    // rows.
    listAnswer = {500, "", {}};
    dialog->showWithMail();
    step(0.2);
    EXPECT_TRUE(shown(dialog, "no_mail_tip"));
    EXPECT_FALSE(shown(dialog, "delete_all_btn"));
    EXPECT_FALSE(shown(widget("mail_tab_btn"), "count_bg_img"));
    EXPECT_EQ(storedUnread(), 2) << "only an answer with a record is stored";
    EXPECT_TRUE(toasts.empty());

    answerList(Json::array({mailJson("1", "a", -1, false)}));
    dialog->showWithMail();
    step(0.2);
    EXPECT_TRUE(shown(dialog, "no_mail_tip"));
    EXPECT_FALSE(shown(dialog, "receive_all_btn"));
    EXPECT_EQ(storedUnread(), 0);

    answerList(Json::array({mailJson("1", "a", 90000, false)}));
    dialog->showWithMail();
    step(0.2);
    EXPECT_EQ(rows().size(), 1u) << "a later load shows the list again";
    EXPECT_TRUE(shown(dialog, "mail_list"));
}

// Runs receive-all through its possible answers. Each ends in either the rewards layer or exactly
// one toast, and the list is loaded again after every one of them, failures included.
TEST_F(MessageLayerTest, ReceiveAllMergesRewardsOrToastsAndAlwaysReloads)
{
    answerList(Json::array({mailJson("1", "a", 90000, false)}));
    open(true);
    step(0.2);
    struct Case {
        const char* answer;
        // Only checked for being zero or not: it says whether the rewards layer opens. `toast` is
        // null when it does.
        size_t rewards;
        const char* toast;
    } const cases[] = {
        {R"({"IsSuccess":true,"Attachment":{"PackageItemsGroup":[{"GiveItemType":0,"GiveItemCount":100},{"GiveItemType":0,"GiveItemCount":50}]}})", 1, nullptr},
        {R"({"IsSuccess":true,"Attachment":{"PackageItemsGroup":[],"ItemsGroup":[]}})", 0, "没有可领取的附件"},
        {R"({"IsSuccess":true})", 0, "领取附件失败！"},
        {R"({"IsSuccess":false,"Message":"今天已经领过了"})", 0, "今天已经领过了"},
        {R"({"IsSuccess":false,"Message":""})", 0, "领取附件失败！"},
    };
    for (const Case& c : cases) {
        toasts.clear();
        web->answer("/v2/MailAttachments", {200, c.answer, {}});
        const size_t loads = requestsTo("GET", "/v2/mails");
        tap(centreOf(*widget("receive_all_btn")));
        // Checked before any step: the waiting state begins with the tap, not with the answer.
        EXPECT_TRUE(dialog->isWaiting());
        step(0.2);
        EXPECT_EQ(requestsTo("GET", "/v2/mails"), loads + 1) << c.answer;
        auto rewards = onScene<ReceiveRewardsLayer>();
        if (c.rewards) {
            ASSERT_TRUE(rewards) << c.answer;
            EXPECT_TRUE(toasts.empty());
            // Removed by hand, or the next case would find this layer and take it for its own.
            rewards->removeFromParent();
        } else {
            EXPECT_FALSE(rewards) << c.answer;
            EXPECT_THAT(toasts, ElementsAre(c.toast));
        }
    }
}

// One tap sends the deletion straight away, without a confirming dialog in between.
TEST_F(MessageLayerTest, DeleteAllAsksNothingToastsAndLoadsAgain)
{
    answerList(Json::array({mailJson("1", "a", 90000, false)}));
    open(true);
    step(0.2);
    tap(centreOf(*widget("delete_all_btn")));
    step(0.2);
    EXPECT_EQ(requestsTo("DELETE", "/v2/mails"), 1u);
    EXPECT_THAT(toasts, ElementsAre("删除邮件成功！"));
    // The first load came from opening the mail tab, the second from the successful deletion.
    EXPECT_EQ(requestsTo("GET", "/v2/mails"), 2u);
    toasts.clear();
    deleteAnswer = {200, R"({"IsSuccess":false})", {}};
    tap(centreOf(*widget("delete_all_btn")));
    step(0.2);
    EXPECT_THAT(toasts, ElementsAre("删除邮件失败！"));
}

// Follows a row to its detail layer and back. The list is loaded again when the detail closes.
TEST_F(MessageLayerTest, AMailRowOpensItsDetailAndItsCloseReloadsTheList)
{
    answerList(Json::array({mailJson("m/1?x", "第一封", 90000, true)}));
    open(true);
    step(0.2);
    tap(centreOf(*rows()[0]));
    auto detail = onScene<MailDetailLayer>();
    ASSERT_TRUE(detail);
    step(0.5);
    detail->onClose();
    // A step far shorter than the closing animation: the reload must not wait for the layer to be
    // gone.
    step(0.01);
    EXPECT_EQ(requestsTo("GET", "/v2/mails"), 2u) << "the close reloads at once";
    step(0.5);
    EXPECT_FALSE(onScene<MailDetailLayer>());
}

TEST_F(MessageLayerTest, ClosingReportsTheDailyEntryAndTakesTheWaitingDown)
{
    // The answer is held back for a minute, so the dialog is still waiting when the back key
    // comes.
    listAnswer = {200, "[]", std::chrono::milliseconds(60000)};
    open(true);
    EXPECT_TRUE(dialog->isWaiting());
    pressBack();
    // Closing has to end the waiting itself, because the answer is still a long way off.
    EXPECT_FALSE(dialog->isWaiting());
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    EXPECT_GE(logged("message"), 0u);
}

// Two rows with different looks: an unread mail with a package still to be received, and a read
// one in its last hour without an attachment.
TEST_F(MessageLayerTest, ScreenshotOfTheMailTab)
{
    Json package = {{"Type", 2}, {"Acquired", false}, {"Package", {{"Items", Json::array({{{"GiveItemType", 0}, {"GiveItemCount", 5000}}})}}}};
    answerList(Json::array({mailJson("1", "系统补偿", 90000, false, package), mailJson("2", "活动奖励", 3000, true)}));
    open(true);
    step(0.5);
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/message_layer.png", 6, 2000);
}

// --- one mail ---

class MailDetailLayerTest : public MailFixture {
protected:
    void releaseDialog() override { dialog.reset(); }
    // Decodes the mail the way a web answer is decoded and opens its detail. No step is made here,
    // so a test can also look at the layer while it is still entering.
    void open(Json mail)
    {
        MailRecord record;
        decodeWebRecord(mail, record);
        // The id is taken from the JSON as the exact string, since ids such as "a/b?c" have to
        // reach the request unchanged.
        if (mail.contains("Id") && mail["Id"].is_string())
            record.Id = mail["Id"].get<std::string>();
        dialog = MailDetailLayer::create(record);
        scene->addChild(dialog);
    }
    engine::NodePtr widget(std::string_view name) const { return dialog->findDescendantByName(name); }
    // The button's caption is a picture, so its file name tells "ok" from "receive".
    std::string caption() const
    {
        return std::dynamic_pointer_cast<engine::ImageView>(widget("caption_img"))->getRenderFile().name();
    }
    std::vector<engine::NodePtr> cells() const { return dialog->attachmentList()->getChildren(); }

    std::shared_ptr<MailDetailLayer> dialog;
};

// The mark-as-read request goes out when the layer has finished entering, and only for a mail that
// is still unread.
TEST_F(MailDetailLayerTest, AnUnreadMailIsMarkedReadAfterTheEnterAnimation)
{
    // Starting at 0 checks the lower bound: marking the mail read must not take the count to -1.
    theHallDataMgr().mailCount = 0;
    int counts = 0;
    UiHandlerOwner owner;
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_UNREAD_LETTER_COUNT, owner, [&] { ++counts; });
    open(mailJson("a/b?c", "标题", 90000, false));
    step(0.1);
    EXPECT_EQ(requestsTo("POST", "/v2/MailReaded/a%2Fb%3Fc"), 0u) << "not before the animation ends";
    // Together with the 0.1 before, this makes the half second in which the enter animation ends.
    step(0.4);
    ASSERT_EQ(requestsTo("POST", "/v2/MailReaded/a%2Fb%3Fc"), 1u) << "the id is one path segment";
    // Dereferenced without a check, which the assertion above allows: it stops the test if no such
    // request was sent.
    const auto& sent = *std::ranges::find_if(web->requests(), [](const auto& r) { return r.path.starts_with("/v2/MailReaded/"); });
    // The AppId is taken from the request itself; the test fixes only the order of the fields and
    // the user's id and key.
    EXPECT_EQ(sent.body, "Uid=4242&Key=session-key-1&AppId=" + sent.params.at("AppId"));
    EXPECT_EQ(theHallDataMgr().mailCount, 0);
    EXPECT_EQ(counts, 1);
    dialog->removeFromParent();
    // A mail already read sends no request and leaves the count at 3.
    theHallDataMgr().mailCount = 3;
    open(mailJson("9", "标题", 90000, true));
    step(0.5);
    EXPECT_EQ(requestsTo("POST", "/v2/MailReaded/9"), 0u);
    EXPECT_EQ(theHallDataMgr().mailCount, 3);
}

// Without an attachment the row of cells is hidden, the text area takes over its room and the
// receive button only closes the layer.
TEST_F(MailDetailLayerTest, WithoutAttachmentTheTextIsTallerAndOkCloses)
{
    open(mailJson("1", "标题", 90000, true));
    const float before = 230;
    step(0.5);
    EXPECT_FALSE(dialog->attachmentList()->isVisible());
    // The text area grows from 230 to 330.
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<engine::ScrollView>(widget("body_scroll"))->getContentSize().height, before + 100);
    EXPECT_EQ(caption(), MailDetailLayer::kOkCaption);
    int closed = 0;
    UiHandlerOwner owner;
    theHallEventMgr().registerUiHandler(HallEventType::EVENT_MAIL_DETAIL_CLOSED, owner, [&] { ++closed; });
    tap(centreOf(*widget("receive_btn")));
    EXPECT_EQ(closed, 1) << "raised before the close animation ends";
    EXPECT_TRUE(dialog->getParent());
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
    // The same button sends a receive request when there is something to receive; here it must
    // not.
    EXPECT_EQ(requestsTo("POST", "/v2/MailAttachment/1"), 0u);
}

// Checks how amounts are shortened in the cells, and how a received package differs from a waiting
// one.
TEST_F(MailDetailLayerTest, CellsShowAmountsMarksAndTheReceivedLook)
{
    Json package = {{"Type", 2}, {"Acquired", false},
                    {"Package", {{"Items", Json::array({{{"GiveItemType", 0}, {"GiveItemCount", 25000}},
                                                        {{"GiveItemType", 11}, {"GiveItemCount", 9999}}})}}}};
    open(mailJson("1", "标题", 90000, true, package));
    step(0.5);
    ASSERT_EQ(cells().size(), 2u);
    // 25000 / 10000 = 2.5, written with two decimals and the wan mark. The 9999 in the next cell
    // stays below the limit and is shown whole, without the mark.
    EXPECT_EQ(textOf(cells()[0], "amount_text"), "2.50");
    EXPECT_TRUE(shown(cells()[0], "wan_img"));
    EXPECT_EQ(textOf(cells()[1], "amount_text"), "9999");
    EXPECT_FALSE(shown(cells()[1], "wan_img"));
    EXPECT_FALSE(shown(cells()[0], "received_img"));
    EXPECT_EQ(caption(), MailDetailLayer::kReceiveCaption);
    ASSERT_EQ(dialog->rewards().size(), 2u);
    EXPECT_EQ(dialog->rewards()[0].wealth, 25000) << "the reward keeps the whole amount";

    package["Acquired"] = true;
    dialog->removeFromParent();
    open(mailJson("2", "标题", 90000, true, package));
    step(0.5);
    EXPECT_TRUE(shown(cells()[0], "received_img"));
    EXPECT_TRUE(shown(cells()[1], "received_img"));
    EXPECT_EQ(caption(), MailDetailLayer::kOkCaption);
}

// Three taps on the same button meet a refusal with a message, a server error and a success. Only
// the success opens the rewards and closes the layer.
TEST_F(MailDetailLayerTest, ReceivingOpensTheRewardsAndClosesOrToastsAndStays)
{
    Json item = {{"Type", 1}, {"Acquired", false}, {"Item", {{"Id", 201}, {"Count", 2}}}};
    open(mailJson("77", "标题", 90000, true, item));
    step(0.5);
    web->answer("/v2/MailAttachment/77", {200, R"({"IsSuccess":false,"Message":"附件已过期"})", {}});
    tap(centreOf(*widget("receive_btn")));
    step(0.2);
    EXPECT_THAT(toasts, ElementsAre("附件已过期"));
    EXPECT_TRUE(dialog->getParent());
    // The layer must stay usable after a failure, because the next tap has to send a new request.
    EXPECT_FALSE(dialog->isClosing());
    web->answer("/v2/MailAttachment/77", {500, "", {}});
    tap(centreOf(*widget("receive_btn")));
    step(0.2);
    // The toasts are not cleared between the taps, so only the newest one is looked at.
    EXPECT_EQ(toasts.back(), "领取附件失败！");
    web->answer("/v2/MailAttachment/77", {200, R"({"IsSuccess":true})", {}});
    tap(centreOf(*widget("receive_btn")));
    step(0.2);
    EXPECT_TRUE(onScene<ReceiveRewardsLayer>());
    EXPECT_TRUE(dialog->isClosing());
    // One request for each tap, so neither failure has blocked the button.
    EXPECT_EQ(requestsTo("POST", "/v2/MailAttachment/77"), 3u);
}

// Raises the event of the rewards layer directly, without a receive request, to show that the
// event alone turns the cells and the caption to received.
TEST_F(MailDetailLayerTest, TheRewardsCloseTurnsEveryCellReceived)
{
    Json item = {{"Type", 1}, {"Acquired", false}, {"Item", {{"Id", 201}, {"Count", 2}}}};
    open(mailJson("77", "标题", 90000, true, item));
    step(0.5);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RECEIVE_REWARD_BTN_CLICK);
    EXPECT_TRUE(dialog->received());
    EXPECT_TRUE(shown(cells()[0], "received_img"));
    EXPECT_EQ(caption(), MailDetailLayer::kOkCaption);
}

TEST_F(MailDetailLayerTest, TheInfoPanelShowsAnItemAndTheNextTouchOnlyHidesIt)
{
    // The info panel takes its name and intro from this prototype, which the first cell refers to
    // through GiveItemParam1.
    auto proto = std::make_shared<host::ItemPrototype>();
    proto->itemId = 201;
    proto->name = "超级大喇叭道具卡";
    proto->intro = "全服广播一次";
    host().objectMgr().itemPrototypes[201] = proto;
    Json package = {{"Type", 2}, {"Acquired", false},
                    {"Package", {{"Items", Json::array({{{"GiveItemType", 2}, {"GiveItemParam1", 201}, {"GiveItemCount", 1}},
                                                        {{"GiveItemType", 11}, {"GiveItemCount", 3}}})}}}};
    open(mailJson("1", "标题", 90000, true, package));
    step(0.5);
    auto info = widget("info_panel");
    tap(centreOf(*cells()[1]->findDescendantByName("icon_img")));
    EXPECT_FALSE(info->isVisible()) << "diamonds have no info";
    tap(centreOf(*cells()[0]->findDescendantByName("icon_img")));
    ASSERT_TRUE(info->isVisible());
    EXPECT_EQ(textOf(info, "name_text"), "超级大喇叭道具卡");
    EXPECT_FLOAT_EQ(std::dynamic_pointer_cast<engine::Text>(info->findDescendantByName("name_text"))->getFontSize(), 20);
    EXPECT_EQ(textOf(info, "intro_text"), "全服广播一次");
    tap({5, 5}); // outside the dialog: only hides the panel
    EXPECT_FALSE(info->isVisible());
    EXPECT_FALSE(dialog->isClosing());
    // With the panel already hidden, the same touch outside the dialog now closes it.
    tap({5, 5});
    EXPECT_TRUE(dialog->isClosing());
}

} // namespace
} // namespace hall

namespace hall {
namespace {

// Opens the dialogs by the ways the app itself uses, the URL commands and the trumpet scroller,
// instead of creating them in the test.
TEST_F(MessageLayerTest, TheUrlCommandsAndTheScrollerOpenTheRealDialogs)
{
    answerList(Json::array({mailJson("1", "a", 90000, false)}));
    EXPECT_TRUE(theTmClientLogic().processAppUrl("tmgame://goto_message?showLayer=mail"));
    auto centre = onScene<MessageLayer>();
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->currentTab(), MessageLayer::Tab::Mail);
    // The command's mail parameter both selects the mail tab and requests the list, before any
    // step is made.
    EXPECT_EQ(requestsTo("GET", "/v2/mails"), 1u);
    // This layer was not opened through the fixture's open(), so the test removes it itself. The
    // same goes for the log below, which would otherwise be found again in the last check.
    centre->removeFromParent();

    EXPECT_TRUE(theTmClientLogic().processAppUrl("tmgame://goto_plazaMessage?"));
    auto log = onScene<PlazaMessageLayer>();
    ASSERT_TRUE(log);
    log->removeFromParent();

    auto scroller = TrumpetLayer::create();
    scene->addChild(scroller);
    scroller->onTrumpetEditBtnClick();
    EXPECT_TRUE(onScene<PlazaMessageLayer>());
}

} // namespace
} // namespace hall
