// The table's broadcast ticker on the table fixture: it shows and announces each message it
// starts, gives way when its queue runs dry or a touch ends on the table, plays messages that
// follow each other without a gap, and opens the table's broadcast log.
#include "../TableViewFixture.h"
#include "../models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/plaza/GameTrumpetLayer.h"

#include "engine/ui/RichText.h"
#include "engine/ui/Widget.h"
#include "hall/config/ServiceString.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventType.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace E = GameEvents;
constexpr int kScroller = hall::ServiceString::GameDefine::MSG_FLAG_SHOW_SCROLLER;

class GameTrumpetLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
        openTable();
        ticker = openLayer<GameTrumpetLayer>(GameTrumpetLayer::kModuleName, {}, 1);
        ASSERT_TRUE(ticker);
        ticker->setVisible(false);
        director().stepFrames(1);
    }
    void broadcast(const std::string& text, int flags = kScroller)
    {
        hallEvent(hall::HallEventType::EVENT_PLAZA_MESSAGE, 0, flags, text);
    }
    // The announcements in order: "+" shown, "-" hidden.
    std::string announced() const
    {
        std::string out;
        for (const auto& p : posts)
            if (p.id == E::EVNET_SHOW_GAME_TRUMP_LAYER.id)
                out += p.as<BusPayload::Flag>()->on ? "+" : "-";
        return out;
    }

    std::shared_ptr<GameTrumpetLayer> ticker;
};

TEST_F(GameTrumpetLayerTest, AMessageShowsItAndTheDryQueueHidesIt)
{
    broadcast("今晚八点比赛开始");
    EXPECT_TRUE(ticker->isVisible());
    EXPECT_TRUE(ticker->isPlaying());
    EXPECT_EQ(announced(), "+");
    EXPECT_EQ(hall::theHallDataMgr().plazaMessageLog.back().context, "今晚八点比赛开始");
    director().advance(20);
    EXPECT_FALSE(ticker->isPlaying());
    EXPECT_FALSE(ticker->isVisible());
    // The call that finds the queue empty announces, then gives way.
    EXPECT_EQ(announced(), "++-");

    broadcast("没有滚动标记", 0);
    EXPECT_EQ(announced(), "++-") << "only scroller messages play";
}

TEST_F(GameTrumpetLayerTest, APlayersBroadcastIsShownAsWritten)
{
    hallEvent(hall::HallEventType::EVENT_PLAZA_MESSAGE, host::GameDefine::MSG_TYPE_ITEM_USE, kScroller,
              std::string("<img src=x>喇叭"));
    ASSERT_EQ(ticker->strip()->getChildrenCount(), 1u);
    auto line = ticker->strip()->getChildren().front();
    ASSERT_EQ(line->getChildrenCount(), 1u);
    auto label = std::dynamic_pointer_cast<engine::RichText>(line->getChildren().front());
    ASSERT_TRUE(label);
    EXPECT_NE(label->getPlainText().find("<img src=x>喇叭"), std::string::npos) << label->getPlainText();
}

TEST_F(GameTrumpetLayerTest, QuickMessagesPlayWithoutAHideBetween)
{
    broadcast("第一条");
    broadcast("第二条");
    broadcast("第三条");
    EXPECT_EQ(ticker->queued(), 2u);
    director().advance(60);
    EXPECT_EQ(announced(), "++++-");
    EXPECT_FALSE(ticker->isVisible());
}

TEST_F(GameTrumpetLayerTest, ATapOnTheTableHidesItAndTheEditButtonOpensTheLog)
{
    broadcast("大家好");
    posts.clear();
    tap({5, 700});
    EXPECT_EQ(announced(), "-");

    auto edit = ticker->findDescendantByName("edit_btn");
    ASSERT_TRUE(edit);
    posts.clear();
    tap(edit->getWorldPosition());
    auto open = lastPayload(E::EVENT_CREATE_LAYER);
    ASSERT_TRUE(open);
    EXPECT_EQ(open->tag, ConstDef::Tags::TABLE_PLAZA_MESSAGE_LAYER);
}

} // namespace
} // namespace TrelMoor::testing
