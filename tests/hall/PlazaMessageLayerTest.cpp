// The broadcast log: what it lists of the log and of live messages, row heights and the horn
// break, the send rules in their order, the horn count and item changes, the purchase dialog for
// a player without horns, and a derived read-only log.
#include "SocialDialogFixture.h"

#include "engine/nodes/Scene.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/PlazaMessageLayer.h"
#include "hall/ui/PropDetailsLayer.h"
#include "host/HostValue.h"
#include "host/ItemPrototype.h"
#include "host/MessageBoxLayer.h"
#include "host/UserItem.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "support/GoldenPicture.h"

#include <gmock/gmock.h>

namespace hall {
namespace {

using ::testing::ElementsAre;
namespace GameDefine = ServiceString::GameDefine;
constexpr int kSystem = GameDefine::MSG_TYPE_SYSTEM;
constexpr int kHorn = GameDefine::MSG_TYPE_ITEM_USE;
// Messages carry a type and, apart from it, a set of flags. This flag decides whether a live
// message enters the list, while the type chooses the mark beside it.
constexpr int kScroller = GameDefine::MSG_FLAG_SHOW_SCROLLER;

// Appends the whole piece each time, so a count of 35 means 35 characters even when one character
// takes several bytes in UTF-8. Zero times gives an empty string.
std::string repeated(std::string_view piece, size_t times)
{
    std::string out;
    for (size_t i = 0; i < times; ++i)
        out += piece;
    return out;
}

// The table's kind of log: no sending, and any touch closes it.
class ReadOnlyLog : public PlazaMessageLayer {
public:
    using PlazaMessageLayer::PlazaMessageLayer;
    // The base must build the tree first, because the names are looked up below _rootNode. A name
    // that is not found is passed over.
    void loadUI() override
    {
        PlazaMessageLayer::loadUI();
        for (const char* name : {"buy_horn_btn", "send_out_btn", "message_edit_bg_img"})
            if (auto node = _rootNode->findDescendantByName(name))
                node->setVisible(false);
    }
    // Hiding the buttons does not stop a direct call, so both handlers are emptied as well.
    void onSendOutBtnClick() override {}
    void onBuyHornBtnClick() override {}

protected:
    void onTouchEnded(engine::Touch&, engine::Event&) override { onClose(); }
};

class PlazaMessageLayerTest : public testing::SocialDialogFixture {
protected:
    // The test holds the dialog besides the scene, so this reference has to go before the node can
    // be destroyed.
    void releaseDialog() override { dialog.reset(); }
    // Log entries and horns are set up before this call, so that the dialog finds them when it is
    // built. Half a second then passes before the test touches anything.
    void open()
    {
        dialog = PlazaMessageLayer::create();
        scene->addChild(dialog);
        step(0.5);
    }
    // Puts the item straight into the fake player's bag and raises no event. A dialog that is
    // already open hears of a change through EVENT_ITEM_UPDATE.
    void giveHorns(uint32_t count)
    {
        auto horn = std::make_shared<host::UserItem>();
        horn->itemId = HallConstants::ITEM_BIG_HORN;
        horn->count = count;
        host().myself().items[HallConstants::ITEM_BIG_HORN] = horn;
    }
    // Writes to the stored log, which a dialog lists when it opens. Live messages take the other
    // way, through EVENT_PLAZA_MESSAGE.
    void log(int type, std::string text) { theHallDataMgr().plazaMessageLog.push_back({std::move(text), type}); }
    // Reads the texts back from the rows in list order, top first, so tests compare what is
    // displayed and not the log. Each row must hold a Text named context_text.
    std::vector<std::string> rowTexts() const
    {
        std::vector<std::string> texts;
        for (const auto& row : dialog->messageList()->getItems())
            texts.push_back(std::dynamic_pointer_cast<engine::Text>(row->findDescendantByName("context_text"))->getString());
        return texts;
    }
    // Returns the raw string of the atlas label, with the signs around the digits: seven horns
    // read ".7/".
    std::string hornCount() const
    {
        return std::dynamic_pointer_cast<engine::TextAtlas>(dialog->findDescendantByName("horn_count"))->getString();
    }
    // Sets the text without the keyboard, which is enough for the send rules. The counter test
    // goes through the keyboard instead, since it depends on the return key.
    void type(const std::string& text)
    {
        dialog->editBox()->setText(text);
    }
    void send() { tap(centreOf(*dialog->findDescendantByName("send_out_btn"))); }
    // Null when no message box is open, which is how the tests see that a send asked nothing.
    std::shared_ptr<host::MessageBoxLayer> question() const { return host::MessageBoxLayer::top(); }
    // Counts the calls recorded by the fake host since the test began, so the number stays at 1
    // after one speech until another is sent.
    size_t speeches() { return host().calls().count("PlazaSession", "SendSpeakOverAll"); }

    std::shared_ptr<PlazaMessageLayer> dialog;
};

TEST_F(PlazaMessageLayerTest, TheNewestTwentyTwoEntriesAreListedAndRepeatedNoticesOnce)
{
    // Thirty entries against a limit of 22 leave numbers 9 to 30, because 30 - 22 + 1 = 9. The
    // oldest are dropped and the newest stays last.
    for (int i = 1; i <= 30; ++i)
        log(kHorn, "horn " + std::to_string(i));
    open();
    const auto texts = rowTexts();
    ASSERT_EQ(texts.size(), 22u);
    EXPECT_EQ(texts.front(), "horn 9");
    EXPECT_EQ(texts.back(), "horn 30");

    dialog->removeFromParent();
    theHallDataMgr().plazaMessageLog.clear();
    // The two texts alternate, so the copies of the notice are never neighbours and still shrink
    // to one. Horns keep their repeats, which makes 1 + 5 = 6 rows.
    for (int i = 0; i < 5; ++i) {
        log(kSystem, "系统维护通知");
        log(kHorn, "同一句话");
    }
    open();
    EXPECT_THAT(rowTexts(), ElementsAre("系统维护通知", "同一句话", "同一句话", "同一句话", "同一句话", "同一句话"));
}

TEST_F(PlazaMessageLayerTest, LiveMessagesWithTheScrollerFlagAreAppendedWithTheirMark)
{
    open();
    // The arguments are type, flags and text. The second message has no flags and is left out, so
    // three events give two rows.
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, kHorn, kScroller, std::string("甲: 你好"));
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, kSystem, 0, std::string("不上滚动条"));
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_PLAZA_MESSAGE, kSystem, kScroller, std::string("系统"));
    EXPECT_THAT(rowTexts(), ElementsAre("甲: 你好", "系统"));
    const auto rows = dialog->messageList()->getItems();
    EXPECT_TRUE(rows[0]->findDescendantByName("player_img")->isVisible());
    EXPECT_FALSE(rows[0]->findDescendantByName("system_img")->isVisible());
    EXPECT_TRUE(rows[1]->findDescendantByName("system_img")->isVisible());
}

TEST_F(PlazaMessageLayerTest, ALongHornTakesTwoLinesBrokenBetweenCharacters)
{
    // 71 characters in all. The newline belongs after the 35th, which is byte 105 because each of
    // these characters takes three bytes; a cut inside a character would spoil the text.
    const std::string text = repeated("喇", 35) + repeated("叭", 36);
    log(kHorn, text);
    log(kHorn, "短");
    open();
    const auto rows = dialog->messageList()->getItems();
    EXPECT_EQ(rowTexts()[0], repeated("喇", 35) + "\n" + repeated("叭", 36));
    // The short row serves as the measure, so the test does not depend on the row height in the
    // layout. The mark has to move up with the taller row too.
    EXPECT_FLOAT_EQ(rows[0]->getContentSize().height, 2 * rows[1]->getContentSize().height);
    EXPECT_FLOAT_EQ(rows[0]->findDescendantByName("player_img")->getPositionY(),
                    2 * rows[1]->findDescendantByName("player_img")->getPositionY());
}

TEST_F(PlazaMessageLayerTest, WithoutAHornTheQuestionLeadsToThePurchaseDialog)
{
    // The horn's prototype is known to the object manager but the player owns none, so the count
    // reads 0 and sending leads to the question.
    auto horn = std::make_shared<host::ItemPrototype>();
    horn->itemId = HallConstants::ITEM_BIG_HORN;
    horn->name = "大喇叭";
    host().objectMgr().itemPrototypes[HallConstants::ITEM_BIG_HORN] = horn;
    open();
    EXPECT_EQ(hornCount(), ".0/");
    send(); // even with an empty text the horn comes first
    ASSERT_TRUE(question());
    EXPECT_EQ(question()->getText(), ClientString::STRING_PLAZA_MESSAGE_NO_HORN);
    question()->press(HallConstants::MSGBOX_RESULT_OK);
    // The purchase dialog is looked for among the direct children of the scene, not below the
    // message layer.
    bool offered = false;
    for (const auto& child : scene->getChildren())
        offered |= std::dynamic_pointer_cast<PropDetailsLayer>(child) != nullptr;
    EXPECT_TRUE(offered);
    EXPECT_EQ(speeches(), 0u);
}

TEST_F(PlazaMessageLayerTest, SendRulesComeInTheirOrderAndTheSameTextGoesOnce)
{
    // 120 horns are shown as 99, the highest number the label gives here.
    giveHorns(120);
    open();
    EXPECT_EQ(hornCount(), ".99/");
    // The limit goes by weight, not by characters or bytes: 46 of these are refused, while 90
    // plain letters pass further down.
    type(repeated("喇", 46));
    send();
    EXPECT_THAT(toasts, ElementsAre(std::string(ClientString::STRING_PLAZA_MESSAGE_STRING_LEN_LONG)));
    type("");
    send();
    EXPECT_EQ(toasts.back(), ClientString::STRING_PLAZA_MESSAGE_MSG_EMPTY);
    type(repeated("a", 90));
    send();
    ASSERT_TRUE(question());
    // OK sends the speech and leaves the dialog waiting. The text stays in the box, so the next
    // send() tries the very same words.
    question()->press(HallConstants::MSGBOX_RESULT_OK);
    EXPECT_EQ(speeches(), 1u);
    EXPECT_TRUE(dialog->isWaiting()) << "until the horn changes";
    send();
    EXPECT_FALSE(question()) << "the same text again does nothing";
    EXPECT_EQ(speeches(), 1u);

    // The count changes before either event, so the item id alone makes the difference. Id 5
    // leaves the dialog waiting; the horn's id ends the wait, shows the 7 and empties the box.
    host().myself().items[HallConstants::ITEM_BIG_HORN]->count = 7;
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ITEM_UPDATE, int64_t(5));
    EXPECT_TRUE(dialog->isWaiting()) << "another item";
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_ITEM_UPDATE, int64_t(HallConstants::ITEM_BIG_HORN));
    EXPECT_FALSE(dialog->isWaiting());
    EXPECT_EQ(hornCount(), ".7/");
    EXPECT_EQ(dialog->editBox()->getText(), "");
    send(); // an empty box after a change is passed over silently
    EXPECT_FALSE(question());
    type(repeated("a", 90));
    send();
    ASSERT_TRUE(question()) << "the same text may go again after the change";
    // Cancel sends nothing, so the total is still the one speech from before.
    question()->press(HallConstants::MSGBOX_RESULT_CANCEL);
    EXPECT_EQ(speeches(), 1u);
}

TEST_F(PlazaMessageLayerTest, TheCounterShowsTheWeightAfterReturn)
{
    giveHorns(1);
    open();
    auto counter = dialog->findDescendantByName("text_count");
    EXPECT_FALSE(counter->isVisible());
    // The counter is hidden until return is pressed. Ten characters of three bytes each then give
    // 10, not 30.
    dialog->editBox()->openKeyboard();
    dialog->editBox()->type(repeated("喇", 10));
    dialog->editBox()->pressReturn();
    EXPECT_TRUE(counter->isVisible());
    EXPECT_EQ(std::dynamic_pointer_cast<engine::Text>(counter)->getString(), "10");
}

TEST_F(PlazaMessageLayerTest, OutsideTouchesDoNothingAndTheBackButtonCloses)
{
    open();
    // A point near the corner, outside the dialog's buttons. The derived log below closes on this
    // same tap, so the pair shows the difference between the two.
    tap({5, 5});
    step(0.5);
    EXPECT_TRUE(dialog->getParent());
    tap(centreOf(*dialog->findDescendantByName("back_btn")));
    step(0.5);
    EXPECT_FALSE(dialog->getParent());
}

TEST_F(PlazaMessageLayerTest, ADerivedLogHidesTheSenderAndClosesOnAnyTouch)
{
    giveHorns(3);
    log(kHorn, "甲: 你好");
    // The template argument builds the derived class, so its own loadUI runs. Storing it in dialog
    // as well lets rowTexts() and releaseDialog() work on it.
    auto table = PlazaMessageLayer::create<ReadOnlyLog>();
    dialog = table;
    scene->addChild(table);
    step(0.5);
    EXPECT_THAT(rowTexts(), ElementsAre("甲: 你好"));
    EXPECT_FALSE(table->findDescendantByName("send_out_btn")->isVisible());
    // Called directly, because a hidden button cannot show whether its handler still acts.
    table->onSendOutBtnClick();
    EXPECT_FALSE(question());
    tap({5, 5});
    step(0.5);
    EXPECT_FALSE(table->getParent());
}

TEST_F(PlazaMessageLayerTest, ScreenshotWithAFewMessages)
{
    giveHorns(5);
    log(kSystem, "欢迎来到TrelMoor，祝您游戏愉快！");
    log(kHorn, "牌友甲: 今晚八点三副牌场不见不散");
    log(kHorn, "牌友乙：" + repeated("好", 67)); // 71 characters: one break
    open();
    // Draws the scene at half size and compares it with a stored picture, so rows, marks and horn
    // count are checked together.
    testsupport::expectLooksLikeGolden(testsupport::halfSizePicture(*scene, {0, 0, 0, 255}),
                                       std::string(TM_TEST_DATA_DIR) + "/hall/screens/plaza_message_layer.png", 6, 2000);
}

} // namespace
} // namespace hall
