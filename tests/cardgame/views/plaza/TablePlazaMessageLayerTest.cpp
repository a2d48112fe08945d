// The table's broadcast log on the table fixture: the hall's log with its rows, read only, and
// closed by a touch outside it.
#include "../TableViewFixture.h"
#include "../models/TableTexts.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/plaza/TablePlazaMessageLayer.h"

#include "engine/ui/ListView.h"
#include "hall/config/ServiceString.h"
#include "hall/mgrs/HallDataMgr.h"

#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

namespace Tags = ConstDef::Tags;

// Each test starts with two messages in the hall's log and the dialog already open on the table.
// The half second at the end of SetUp lets the dialog settle before a test touches it.
class TablePlazaMessageLayerTest : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
        openTable();
        auto& log = hall::theHallDataMgr().plazaMessageLog;
        // The rows go in before the dialog opens. The log is reached through a global accessor,
        // and a test expects exactly two rows, so it must be empty when SetUp gets here.
        log.push_back({"今晚八点比赛开始", hall::ServiceString::GameDefine::MSG_TYPE_SYSTEM});
        log.push_back({"<img src=x>有人一起打牌吗", hall::ServiceString::GameDefine::MSG_TYPE_ITEM_USE});
        dialog = openLayer<TablePlazaMessageLayer>(TablePlazaMessageLayer::kModuleName, {}, 10,
                                                   Tags::TABLE_PLAZA_MESSAGE_LAYER);
        ASSERT_TRUE(dialog);
        director().advance(0.5);
    }
    bool shown(std::string_view path) const
    {
        // A missing node and one hidden by an ancestor both give false, so a mistyped path would
        // also satisfy the EXPECT_FALSE checks.
        auto node = dialog->findDescendantByPath(path);
        return node && node->isVisibleInTree();
    }
    // The scene is asked by tag because the fixture's own pointer keeps the dialog alive after it
    // has left the scene.
    bool isOpen() const { return scene->getChildByTag(Tags::TABLE_PLAZA_MESSAGE_LAYER) != nullptr; }

    std::shared_ptr<TablePlazaMessageLayer> dialog;
};

TEST_F(TablePlazaMessageLayerTest, TheLogIsReadOnly)
{
    EXPECT_TRUE(shown("message_bg_img/message_panel"));
    EXPECT_EQ(dialog->messageList()->getItemCount(), 2u);
    EXPECT_FALSE(shown("message_bg_img/buy_horn_btn"));
    EXPECT_FALSE(shown("message_bg_img/send_out_btn"));
    EXPECT_FALSE(shown("message_bg_img/message_edit_bg_img"));

    // Counting first leaves the calls made by SetUp out of the comparison. The handlers are called
    // directly because their buttons are hidden and a tap could not reach them.
    const size_t calls = host().calls().all().size();
    dialog->onBuyHornBtnClick();
    dialog->onSendOutBtnClick();
    director().advance(0.5);
    EXPECT_EQ(host().calls().all().size(), calls) << "no purchase, no broadcast";
    EXPECT_FALSE(dialog->lastSent());
    EXPECT_TRUE(isOpen());
}

TEST_F(TablePlazaMessageLayerTest, ATouchOutsideClosesIt)
{
    tap({20, 20});
    director().advance(0.5);
    EXPECT_FALSE(isOpen());
}

} // namespace
} // namespace TrelMoor::testing
