// The chat pop-up, made through its module on the table fixture: the phrase list by gender and its
// 3-second limit, the emoticons, the free-text rule and its 10-second limit, the kept unsent text,
// the text filter, the literal history, and a typed line coming back from the simulated table.
#include "TableViewFixture.h"
#include "ServedTableViewFixture.h"
#include "models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/models/core/GameOpcode.h"
#include "cardgame/views/GameChatLayer.h"
#include "cardgame/views/PlayersLayer.h"

#include "engine/ui/Button.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RichText.h"
#include "host/fake/FakeMyself.h"
#include "sim/table/TableRequestReader.h"
#include "support/GameDataProbe.h"
#include "support/GoldenPicture.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
namespace Tags = ConstDef::Tags;

// The filter works on whole UTF-8 characters. Four-byte characters go, and so do those in certain
// symbol blocks, while ASCII and ordinary Chinese characters stay. An empty string stays empty,
// and stray bytes such as 0xFF vanish without taking the valid text after them.
TEST(GameChatLayerRules, TheFilterKeepsShortCharactersOutsideTheSymbolBlocks)
{
    // The cut sequence is built from two strings because a hex escape runs on over following hex
    // digits, so a "b" written straight after \xBD would be read as part of the escape. In that
    // case 0xE4 opens a three-byte character but only one continuation byte follows. Both bytes
    // are dropped and the "b" survives, giving "ab".
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"你好。😀", "你好"},                // ideographic full stop and a 4-byte emoji
        {"左←右→", "左右"},                  // arrows
        {"㊣中文㈠", "中文㈠"},              // a circled ideograph goes; U+3220 is outside the blocks
        {"abc 123!", "abc 123!"},
        {"、「引号」", "引号"},              // CJK symbols and punctuation
        {"★☆好", "好"},                     // miscellaneous symbols
        {"", ""},
        {std::string("a\xE4\xBD") + "b", "ab"}, // a cut sequence is dropped
        {"\xFF\xFEok", "ok"},
    };
    for (const auto& [typed, kept] : cases)
        EXPECT_EQ(GameChatLayer::filterText(typed), kept) << typed;
}

class GameChatLayerTest : public TableViewFixture {
protected:
    // The defaults satisfy both free-text conditions: 25 rounds is above the limit of 20, and the
    // custom-chat flag is on. A test that wants the box hidden has to change one of them before
    // calling open(), or change it later and post an event the layer listens to.
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
        openTable();
        store().myself()->playRound = 25;
        TrelMoor::GameDataProbe::state(store())._bCustomChat = true;
    }
    // Replaces a layer left over from an earlier call, so the scene holds one layer under the tag
    // and isOpen() can't find a stale one. Each call builds a new layer, which is how the tests
    // check what outlives a single opening.
    std::shared_ptr<GameChatLayer> open()
    {
        if (auto old = scene->getChildByTag(Tags::GAME_CHAT_LAYER))
            old->removeFromParent();
        chat = openLayer<GameChatLayer>(GameChatLayer::kModuleName, {}, 10, Tags::GAME_CHAT_LAYER);
        director().stepFrames(1);
        return chat;
    }
    // Asks the scene and not the chat member, because that shared pointer keeps the layer object
    // alive after it has left the scene.
    bool isOpen() const { return scene->getChildByTag(Tags::GAME_CHAT_LAYER) != nullptr; }
    engine::NodePtr at(std::string_view path) const { return chat ? chat->findDescendantByPath(path) : nullptr; }
    // A hidden parent counts as hidden, and so does a missing node. An EXPECT_FALSE on this
    // therefore also passes when the path is misspelt, so pair it with a positive check of the
    // same path.
    bool shown(std::string_view path) const
    {
        auto node = at(path);
        return node && node->isVisibleInTree();
    }
    // Taps the centre of the node's world box, so the press goes through normal touch handling.
    // The ASSERT leaves only this helper when the node is missing; the calling test carries on.
    void tapNode(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        const engine::Rect box = node->getWorldBoundingBox();
        tap({box.midX(), box.midY()});
    }
    // Rows count from 0, while the ids sent for the female list start at 101: row 0 sends 101 and
    // row 2 sends 103.
    void tapPhrase(size_t row)
    {
        auto list = std::dynamic_pointer_cast<engine::ListView>(at("chat_bg/chat_list_view"));
        ASSERT_TRUE(list && row < list->getItemCount());
        tapNode(list->getItem(row));
    }
    void tapEmoticon(int id)
    {
        tapNode(at("chat_bg/talk_paopao_btn"));
        tapNode(at("chat_bg/chat_biaoqing_view/biaoqing_" + std::to_string(id)));
    }
    // Picks the short-message requests out of the recorded host calls, skipping other packets.
    // Phrases and emoticons both arrive here. The record is not cleared between openings, so
    // expected lists grow through a test.
    std::vector<int> shortMessages()
    {
        std::vector<int> ids;
        for (const auto* call : host().calls().calls("GameFrame", "SendGamePacket"))
            if (auto packet = call->args.obj<host::ClientPacket>(0); packet && packet->GetSubOpcode() == GameOpcode::SUB_C_SHORT_MSG)
                if (auto request = sim::ReadShortMsgRequest(*packet))
                    ids.push_back(request->id);
        return ids;
    }
    // Argument 1 of the recorded call is the text that was sent.
    std::vector<std::string> chats()
    {
        std::vector<std::string> lines;
        for (const auto* call : host().calls().calls("GameFrame", "SendUserChat"))
            lines.push_back(call->args.s(1));
        return lines;
    }
    size_t tipsShown() const { return countPosts(E::EVENT_SHOW_TIP); }
    // Moves the wall clock, which the send limits follow, and then runs the director with no frame
    // time. The short delay before the layer closes is driven by director().advance() with a real
    // amount instead.
    void wait(double seconds)
    {
        director().getManualWallClock()->advance(seconds);
        director().advance(0);
    }

    // The layer made by the latest open(). It may already be closed, so a non-null pointer doesn't
    // mean the pop-up is on screen.
    std::shared_ptr<GameChatLayer> chat;
};

TEST_F(GameChatLayerTest, PhrasesFollowTheLobbyGenderAndWaitThreeSeconds)
{
    // The string table is edited in place, before open() fills the list from it.
    auto& strings = loader.require<TrelMoorTable>(ModuleName::TrelMoor)->ConfigMgr->getStrCfg();
    strings.GameString.numbered["CHAT_STRING_FEMALE"][1] = "姐妹们好！";
    host().myself().gender = static_cast<int32_t>(host::GenderType::FEMALE);
    open();
    auto list = std::dynamic_pointer_cast<engine::ListView>(at("chat_bg/chat_list_view"));
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemCount(), 13u);
    EXPECT_EQ(textOf(list->getItem(0)->findDescendantByName("chat_text")), "姐妹们好！");
    EXPECT_FALSE(std::dynamic_pointer_cast<engine::Button>(at("chat_bg/common_use_btn"))->isBright()) << "the selected tab";
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Button>(at("chat_bg/history_btn"))->isBright());

    tapPhrase(0);
    EXPECT_EQ(shortMessages(), std::vector<int>{101});
    // The layer is still there right after the send, because closing is delayed; the quarter
    // second on the next line lets it happen.
    EXPECT_TRUE(isOpen());
    director().advance(0.25);
    EXPECT_FALSE(isOpen()) << "closed 0.2 seconds after";

    // The refused tap comes about 2 seconds after the first send, on a new layer, so the limit
    // can't live in the layer itself. One more second completes the 3 and the same phrase goes
    // out, which also shows that a refused tap doesn't restart the wait.
    wait(2);
    open();
    tapPhrase(2);
    EXPECT_EQ(shortMessages(), std::vector<int>{101}) << "2 seconds later, across openings";
    EXPECT_EQ(tipsShown(), 1u);
    EXPECT_TRUE(isOpen());
    wait(1);
    tapPhrase(2);
    EXPECT_EQ(shortMessages(), (std::vector<int>{101, 103}));

    // The gender is read when the layer is built, so the list changes only after another open().
    host().myself().gender = static_cast<int32_t>(host::GenderType::MALE);
    open();
    EXPECT_EQ(textOf(std::dynamic_pointer_cast<engine::ListView>(at("chat_bg/chat_list_view"))->getItem(0)->findDescendantByName("chat_text")),
              tableText(loader, "CHAT_STRING_MALE", 1));
}

TEST_F(GameChatLayerTest, EmoticonsHaveNoLimit)
{
    // Id 5 comes twice and wait() is never called, so a limit shared with the phrases would
    // swallow some of these. The advance only gives the layer time to close.
    for (int id : {5, 1, 16, 5, 9}) {
        open();
        tapEmoticon(id);
        director().advance(0.25);
        EXPECT_FALSE(isOpen());
    }
    EXPECT_EQ(shortMessages(), (std::vector<int>{5, 1, 16, 5, 9}));
    EXPECT_EQ(tipsShown(), 0u);
}

TEST_F(GameChatLayerTest, FreeTextNeedsMoreThanTwentyRoundsAndTheTricksOfAHand)
{
    struct Case {
        uint32_t rounds;
        bool inPlay;
        bool box;
        bool lock;
    };
    // At exactly 20 rounds neither the box nor the lock shows; the lock needs fewer than 20 and
    // the box more than 20. With 21 rounds outside play both are hidden as well, since the round
    // count is not what stands in the way.
    const Case cases[] = {{20, true, false, false}, {19, true, false, true}, {21, true, true, false}, {21, false, false, false}};
    for (const Case& c : cases) {
        store().myself()->playRound = c.rounds;
        TrelMoor::GameDataProbe::state(store())._bCustomChat = c.inPlay;
        open();
        EXPECT_EQ(shown("chat_bg/chat_text_bg/chat_msg_field"), c.box) << c.rounds << (c.inPlay ? " in play" : "");
        EXPECT_EQ(shown("chat_bg/send_btn"), c.box) << c.rounds;
        EXPECT_EQ(shown("chat_bg/lock_bg"), c.lock) << c.rounds;
        // The edit box exists even while it is hidden, and carries its limit of 15 from the start.
        ASSERT_TRUE(chat->editBox());
        EXPECT_EQ(chat->editBox()->getMaxLength(), 15);
    }
    // Dealing, then the tricks start while it is open, then the hand ends.
    TrelMoor::GameDataProbe::state(store())._bCustomChat = false;
    open();
    EXPECT_FALSE(shown("chat_bg/send_btn"));
    // The flag is set before the event is posted, because the event brings no value of its own:
    // the layer looks at the store again when it hears it. In the opposite order the button would
    // keep its old state.
    TrelMoor::GameDataProbe::state(store())._bCustomChat = true;
    postEvent(E::E_EVENT_GAME_PLAY);
    EXPECT_TRUE(shown("chat_bg/send_btn"));
    TrelMoor::GameDataProbe::state(store())._bCustomChat = false;
    postEvent(E::EVENT_GAME_END, GameResult{});
    EXPECT_FALSE(shown("chat_bg/send_btn"));
}

TEST_F(GameChatLayerTest, AnEmptyPressRestartsTheTenSecondWaitAndASentLineClosesAtOnce)
{
    open();
    tapNode(at("chat_bg/send_btn"));
    EXPECT_TRUE(isOpen()) << "an empty box sends nothing";
    EXPECT_TRUE(chats().empty());
    // The empty press at time 0 already starts the wait, so the line tried at 5 seconds is refused
    // with a tip. After 10 more seconds it goes out, and the text was still in the box.
    wait(5);
    chat->editBox()->setText("一起加油");
    tapNode(at("chat_bg/send_btn"));
    EXPECT_TRUE(chats().empty());
    EXPECT_EQ(tipsShown(), 1u);
    wait(10);
    tapNode(at("chat_bg/send_btn"));
    EXPECT_EQ(chats(), std::vector<std::string>{"一起加油"});
    EXPECT_EQ(host().calls().last("GameFrame", "SendUserChat")->args.i(0), 0);
    EXPECT_FALSE(isOpen());
    // A sent line also clears the kept draft, otherwise the next opening would bring it back.
    EXPECT_TRUE(store().chatEdit().empty());

    // A line sent before its editing ended is filtered too.
    wait(10);
    open();
    // setText() skips the end-of-editing step, so the emoji is still in the box when the button is
    // pressed and must be removed by the send itself.
    chat->editBox()->setText("好的👍");
    tapNode(at("chat_bg/send_btn"));
    EXPECT_EQ(chats().back(), "好的");
}

TEST_F(GameChatLayerTest, UnsentTextComesBackAndTheFilterRunsWhenEditingEnds)
{
    open();
    auto box = chat->editBox();
    box->openKeyboard();
    box->type("你好。😀");
    // Losing focus ends the editing, and that is when the filter rewrites the box. Until then the
    // typed text stays as it is.
    box->blur();
    EXPECT_EQ(box->getText(), "你好");
    tap({5, 5}); // outside the panel
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(store().chatEdit(), "你好");
    open();
    EXPECT_EQ(chat->editBox()->getText(), "你好");
    tapNode(at("chat_bg/close_btn"));
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(store().chatEdit(), "你好");
}

TEST_F(GameChatLayerTest, HistoryRowsShowTheLinesAsWritten)
{
    // Both lines contain markup that a rich text parser would act on. Equal plain text and a
    // single element per row prove that they were added as literal text.
    TrelMoor::GameDataProbe::state(store())._chatMsg = {"a: <img src=x>", "乙: <font color='#FF0000'>红</font>"};
    open();
    tapNode(at("chat_bg/history_btn"));
    EXPECT_TRUE(shown("chat_bg/chat_history_view"));
    EXPECT_FALSE(shown("chat_bg/chat_list_view"));
    auto list = std::dynamic_pointer_cast<engine::ListView>(at("chat_bg/chat_history_view"));
    ASSERT_EQ(list->getItemCount(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        auto row = list->getItem(i);
        ASSERT_EQ(row->getChildrenCount(), 1u);
        auto label = std::dynamic_pointer_cast<engine::RichText>(row->getChildren().front());
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getPlainText(), store().chatMsg()[i]);
        ASSERT_EQ(label->getElements().size(), 1u);
        EXPECT_EQ(label->getElements()[0].color, (engine::Color3B{50, 50, 50}));
        EXPECT_EQ(label->getElements()[0].fontSize, 26);
        EXPECT_EQ(label->getElements()[0].font, "Arial");
        EXPECT_EQ(row->getContentSize().width, 600);
        // The row is the label's height plus 10, so a line that wraps makes its row taller.
        EXPECT_FLOAT_EQ(row->getContentSize().height, label->getContentSize().height + 10);
    }
}

TEST_F(GameChatLayerTest, ChatPicture)
{
    open();
    const engine::Image picture = testsupport::halfSizePicture(*scene, {20, 90, 50, 255});
    // The last argument grows with the picture: it is 0.5 percent of the size of the pixel buffer.
    testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/cardgame/screens/table_chat.png", 6,
                                       picture.rgba().size() / 200);
}

// --- against the simulated table server ---

class ChatFlowTest : public ServedTableViewFixture {};

// Runs the full circle: the button sends the line, the simulated table answers, the store adds it
// to the history, and the seat layer shows it in a bubble. The tags are plain ASCII, so the filter
// keeps them, and the 10 characters fit the limit of 15.
TEST_F(ChatFlowTest, ATypedLineComesBackInTheHistoryAndOverTheOwnSeat)
{
    prepareTableTexts(loader);
    openServed({}, 0);
    store().myself()->playRound = 30;
    TrelMoor::GameDataProbe::state(store())._bCustomChat = true;
    // The seat layer has to be open before the line is sent, since it shows the bubble that is
    // checked at the end.
    auto seats = openLayer<PlayersLayer>(PlayersLayer::kModuleName, {}, 1);
    auto chat = openLayer<GameChatLayer>(GameChatLayer::kModuleName, {}, 10);
    ASSERT_TRUE(seats && chat);
    director().stepFrames(1);
    postEvent(E::EVENT_DATA_INIT_COMPLETE);
    chat->editBox()->setText("<b>大家好</b>");
    const engine::Rect box = chat->findDescendantByName("send_btn")->getWorldBoundingBox();
    events().tap({box.midX(), box.midY()});
    director().stepFrames(2);

    ASSERT_FALSE(store().chatMsg().empty());
    // The history puts a prefix ending in ": " before the line, so the test searches for the text
    // and doesn't compare the whole entry. The bubble carries the line without that prefix.
    EXPECT_NE(store().chatMsg().front().find(": <b>大家好</b>"), std::string::npos) << store().chatMsg().front();
    auto bubble = seats->findDescendantByName("Panel_1")->findDescendantByPath("img_chat/text_chat");
    ASSERT_TRUE(bubble);
    EXPECT_TRUE(bubble->isVisibleInTree());
    auto words = std::dynamic_pointer_cast<engine::Text>(bubble);
    ASSERT_TRUE(words);
    EXPECT_EQ(words->getString(), "<b>大家好</b>");
}

} // namespace
} // namespace TrelMoor::testing
