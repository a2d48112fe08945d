// The table's share flow on the driven clock: mask, the delayed half-size picture with the stamp
// drawn into it only, the saved PNG, the picker and the result toasts.
#include "GameSceneFixture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameNoTouchLayer.h"
#include "cardgame/views/GameResultShare.h"
#include "cardgame/views/GameShareMgr.h"

#include "engine/render/Image.h"
#include "engine/nodes/LayerColor.h"
#include "engine/ui/Button.h"
#include "hall/config/ClientString.h"
#include "hall/common/HallScreens.h"
#include "hall/init/HallStartup.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/RoomUser.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace TrelMoor::testing {
namespace {

namespace Tags = ConstDef::Tags;
using ::testing::ElementsAre;

// The hall's share picker as the flow sees it: it keeps what it was given.
class PickerDouble : public engine::Layer, public hall::ShareSelectScreen {
public:
    static std::shared_ptr<PickerDouble> create() { return engine::makeNode<PickerDouble>(); }
    void setWechatShareInfo(Record record, Callback callback) override
    {
        // The flow's record and callback are kept so that a test can read what would be shared and
        // later call the callback itself with a result code, standing in for the user's choice.
        wechat = std::move(record);
        onWechat = std::move(callback);
    }
    void setWCMomentsShareInfo(Record record, Callback callback) override
    {
        moments = std::move(record);
        onMoments = std::move(callback);
    }
    Record wechat, moments;
    Callback onWechat, onMoments;
};

// Fixture for the share flow at the table. It puts a double in place of the hall's picker and
// samples the stamp's visibility at the moment the picture is finished, which cannot be seen once
// the frame is over.
class ShareFlowTest : public GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        // Each time the flow asks for a picker it gets a new one, and the list keeps a reference
        // to it. The list's size is therefore the number of pickers opened, and a picker can still
        // be examined after it has left the scene.
        hall::theModuleRegistry().addScreen<hall::ShareSelectScreen>(GameShareMgr::kPicker, [this] {
            auto picker = PickerDouble::create();
            pickers.push_back(picker);
            return std::shared_ptr<hall::ShareSelectScreen>(picker);
        });
        // The callback runs while the event is being posted, so it records the stamp's state at
        // that instant. One entry is added per end event, and a missing stamp counts as not
        // visible.
        m_watchStamp = std::make_unique<GameEventEnum::Watch>([this](const GameEventEnum::Posted& p) {
            if (p.id == GameEvents::E_EVENT_SHARE_RESULT_END.id)
                stampWhileDrawn.push_back(stamp() && stamp()->isVisible());
        });
    }
    void TearDown() override
    {
        // The watch's callback uses this fixture and looks into the scene, so it is dropped before
        // the base teardown starts.
        m_watchStamp.reset();
        GameSceneFixture::TearDown();
    }
    GameShareMgr& share() { return *loader.require<GameShareMgr>(ModuleName::GameShareMgr); }
    std::shared_ptr<GameResultShare> stamp() const
    {
        return gameScene ? std::dynamic_pointer_cast<GameResultShare>(gameScene->getChildByTag(Tags::GAME_RESULT_SHARE))
                         : nullptr;
    }
    // The mask, the invite list and the picker take turns under this one tag. The result is
    // whichever holds it now, or null when none does, so tests fetch it again after each step.
    engine::NodePtr underTag() const { return gameScene->getChildByTag(Tags::GAME_NOTOUCHLAYER); }
    std::string picturePath() const { return engine::FileUtils::instance().getWritablePath() + "screenPic.png"; }
    // Gives view 1 a named user, which the stamp needs before it shows. The cancelling test clears
    // the same slot to get a hidden stamp.
    void seatPlayer()
    {
        auto me = session->GetMyself();
        me->id = 4321;
        me->nickName = "小明";
        store().setUserData(1, me);
    }

    std::vector<std::shared_ptr<PickerDouble>> pickers;
    std::vector<bool> stampWhileDrawn;

private:
    std::unique_ptr<GameEventEnum::Watch> m_watchStamp;
};

TEST_F(ShareFlowTest, MaskThenPictureThenPicker)
{
    enter();
    seatPlayer();
    // A probe for touches: the button lies at z 5, below the mask's 12, and right under the tapped
    // point. The tap count rises only when a touch gets through.
    auto target = engine::Button::create();
    target->setContentSize({200, 200});
    target->setPosition(300, 300);
    int taps = 0;
    target->addClickEventListener([&](engine::Widget&) { ++taps; });
    gameScene->addChild(target, 5);

    share().ScreenShot("screenPic.png");
    auto mask = std::dynamic_pointer_cast<GameNoTouchLayer>(underTag());
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getLocalZOrder(), 12);
    events().tap({300, 300});
    EXPECT_EQ(taps, 0) << "the mask swallows touches";

    director().advance(0.1);
    EXPECT_EQ(mask->colour()->getOpacity(), 0) << "faded out, still there";
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_SHARE_RESULT), 0u);
    director().advance(0.15);
    // Other events may be posted in the same span, so only the presence of these two is required,
    // not their order.
    EXPECT_THAT(postedIds(), ::testing::IsSupersetOf({std::string(GameEvents::E_EVENT_SHARE_RESULT.id),
                                                      std::string(GameEvents::E_EVENT_SHARE_RESULT_END.id)}));
    EXPECT_THAT(stampWhileDrawn, ElementsAre(true)) << "the stamp is up while the scene is drawn";
    EXPECT_FALSE(stamp()->isVisible()) << "and never on the live screen";
    director().stepFrames(1);
    EXPECT_EQ(countPosts(GameEvents::EVENT_SHARE_SCREEN), 1u);
    // The mask has been fully transparent since the check at 0.1 s, yet it must go on taking
    // touches until the picker replaces it. Otherwise a player could press table buttons during
    // the capture.
    events().tap({300, 300});
    EXPECT_EQ(taps, 0) << "still masked just after the picture";
    director().advance(0.1);
    director().stepFrames(1);
    EXPECT_FALSE(mask->getParent());
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(underTag(), pickers[0]);
    EXPECT_EQ(pickers[0]->getLocalZOrder(), 1);
    EXPECT_EQ(pickers[0]->wechat.at("platform"), "1");
    EXPECT_EQ(pickers[0]->moments.at("platform"), "2");
    for (const auto* info : {&pickers[0]->wechat, &pickers[0]->moments}) {
        EXPECT_EQ(info->at("imagePath"), picturePath());
        EXPECT_EQ(info->at("title"), "Tm游戏中心");
        EXPECT_EQ(info->at("text"), "");
        EXPECT_EQ(info->at("type"), "2");
    }

    // The saved picture: half size, no alpha, with the stamp's nickname drawn in its corner.
    std::ifstream in(picturePath(), std::ios::binary);
    // The whole file is read back from disk, so the check covers what was really saved and not an
    // image still in memory.
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    auto picture = engine::Image::fromPng(bytes, engine::Image::Detail::Pixels);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 682);
    EXPECT_EQ(picture->height(), 384);
    // Counts pixels whose red byte is above 128 in a corner of 55 rows by 185 columns. The index
    // is row times width plus column, times four bytes a pixel: pixel (5, 5) starts at (5 x 682 +
    // 5) x 4 = 13660.
    size_t bright = 0;
    for (int y = 5; y < 60; ++y)
        for (int x = 5; x < 190; ++x)
            bright += picture->rgba()[(size_t(y) * 682 + size_t(x)) * 4] > 128;
    EXPECT_GT(bright, 10u) << "the stamp's texts are in the picture";
    events().tap({300, 300});
    EXPECT_EQ(taps, 1) << "the mask is gone";
}

TEST_F(ShareFlowTest, ASecondRequestInsideTheDelayCancelsTheFirst)
{
    enter();
    store().clearUserData(1);
    share().ScreenShot("screenPic.png");
    // The capture comes within 0.25 s of its request. The first would be due by 0.25 and the
    // second, made at 0.15, by 0.40. At 0.30 nothing may have been posted, which shows that the
    // second request restarted the delay.
    director().advance(0.15);
    share().ScreenShot("screenPic.png");
    director().advance(0.15);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_SHARE_RESULT), 0u) << "the first capture was cancelled";
    director().advance(0.1);
    director().stepFrames(1);
    // Extra time for a leftover first capture to show itself: the counts below must still be one.
    director().advance(0.2);
    EXPECT_EQ(countPosts(GameEvents::E_EVENT_SHARE_RESULT), 1u);
    EXPECT_EQ(countPosts(GameEvents::EVENT_SHARE_SCREEN), 1u);
    EXPECT_EQ(pickers.size(), 1u);
    EXPECT_THAT(stampWhileDrawn, ElementsAre(false)) << "no user data: the stamp stays hidden";
}

TEST_F(ShareFlowTest, AnOpenInviteListIsDisplacedAndThePickerOpens)
{
    enter({.roomOption = host::GameDefine::ROOM_OPT_GAMEBOX_TABLE});
    // The list is requested by its own tag but is then found under the mask's tag. That shared
    // place is why starting a share removes it.
    postEvent(GameEvents::EVENT_CREATE_LAYER, {Tags::INVITE_FRIEND_LAYER, {}, 1, {0, 0}});
    auto invite = underTag();
    ASSERT_TRUE(invite);
    share().Share("screenPic.png");
    EXPECT_FALSE(invite->getParent());
    director().advance(0.25);
    director().stepFrames(1);
    director().advance(0.15);
    ASSERT_EQ(pickers.size(), 1u);
    EXPECT_EQ(underTag(), pickers[0]);
    // A second share takes the open picker away with the old tag holder and opens a new one.
    share().Share("screenPic.png");
    // The same steps as for the first share: the delay up to the picture, one frame, then the wait
    // until the picker replaces the mask.
    director().advance(0.25);
    director().stepFrames(1);
    director().advance(0.15);
    EXPECT_EQ(pickers.size(), 2u);
    EXPECT_FALSE(pickers[0]->getParent()) << "the old picker went with the new mask";
    EXPECT_EQ(underTag(), pickers[1]);
}

TEST_F(ShareFlowTest, EachResultToastsHalfASecondLaterAndANewerOneCancelsAnOlder)
{
    enter();
    share().ScreenShot("screenPic.png");
    director().advance(0.25);
    director().stepFrames(1);
    director().advance(0.15);
    ASSERT_EQ(pickers.size(), 1u);
    auto& picker = *pickers[0];
    struct Case {
        int code;
        std::string_view text;
    };
    // The codes run from 0 to 3: success, failure, cancelled and network error. Each is sent
    // through the same open picker, which stays usable after a result.
    for (Case c : {Case{0, hall::ClientString::STRING_SHARE_SUCCEED}, Case{1, hall::ClientString::STRING_SHARE_FAIL},
                   Case{2, hall::ClientString::STRING_SHARE_CANCEL}, Case{3, hall::ClientString::STRING_SHARE_NETWORK_REEOR}}) {
        // Cleared for each case so that the text of the case before cannot pass for this one. The
        // checks at 0.45 s and 0.55 s then enclose the half second.
        hall::theHallDataMgr().toastMsg.reset();
        picker.onWechat(c.code, "");
        director().advance(0.45);
        EXPECT_FALSE(hall::theHallDataMgr().toastMsg) << c.code;
        director().advance(0.1);
        EXPECT_EQ(hall::theHallDataMgr().toastMsg, std::string(c.text)) << c.code;
        director().advance(5); // the toast goes
    }
    hall::theHallDataMgr().toastMsg.reset();
    // The failure would be shown at 0.5 s, but the success sent at 0.3 s replaces it and is due at
    // 0.8 s. So there is no toast at 0.6 s, and at 0.9 s it is the success text.
    picker.onMoments(1, "");
    director().advance(0.3);
    picker.onMoments(0, "");
    director().advance(0.3);
    EXPECT_FALSE(hall::theHallDataMgr().toastMsg) << "the first toast was cancelled";
    director().advance(0.3);
    EXPECT_EQ(hall::theHallDataMgr().toastMsg, std::string(hall::ClientString::STRING_SHARE_SUCCEED));
    EXPECT_TRUE(picker.getParent()) << "the picker stays open after a share";
}

TEST_F(ShareFlowTest, APictureThatCannotBeSavedEndsTheFlowWithoutAPicker)
{
    enter();
    // No folder can be made under /proc, so writing the picture fails. The path is changed after
    // entering the table, which leaves the start-up on the normal folder.
    engine::FileUtils::instance().setWritablePath("/proc/tm-no-such-folder");
    share().ScreenShot("screenPic.png");
    director().advance(0.25);
    director().stepFrames(1);
    // The screen event is posted even when saving fails, so it cannot be taken as a sign that a
    // picture exists.
    EXPECT_EQ(countPosts(GameEvents::EVENT_SHARE_SCREEN), 1u);
    director().advance(0.15);
    EXPECT_FALSE(underTag()) << "the mask is removed";
    EXPECT_TRUE(pickers.empty());
    EXPECT_FALSE(hall::theHallDataMgr().toastMsg);
}

} // namespace
} // namespace TrelMoor::testing
