// Card-row decorations on the project's own card sheets: stars, raising by bytes, greying,
// masks, the flag, the count badge, lead labels, the hand's tractor hint and the played-card
// flight, on the driven clock.
#include "CardWidgetFixture.h"

#include "cardgame/conf/ConstDef.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/models/ExtCardView.h"
#include "cardgame/models/core/GameLogic.h"
#include "cardgame/views/PairsLabel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace TrelMoor::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The high half of a byte is the suit and the low half the rank, so at level 7 both S7 and H7 are
// level cards, and with spades as trump S7 is a trump as well.
constexpr uint8_t S7 = 0x47, S9 = 0x49, H7 = 0x37, H9 = 0x39, BJ = Card::CARD_BJOKER, RJ = Card::CARD_RJOKER;

class ExtCardViewTest : public CardWidgetFixture {
protected:
    void SetUp() override
    {
        // The base loads the card sheets, and the calls below look up their frames there, so it
        // has to run first.
        CardWidgetFixture::SetUp();
        ExtCardView::initSpriteFrameWithFile(kHandAtlas);
        ExtCardView::initSpriteFrameWithFile(kDeskAtlas);
        ExtCardView::initHideMask(kHandAtlas);
    }
    void TearDown() override
    {
        // The decoration frames are kept in static storage and would carry over into the next
        // test, so they are dropped before the base unloads the sheets.
        ExtCardView::purgeFrameCache();
        CardWidgetFixture::TearDown();
    }

    // Trump suit (a colour byte, 0x50 for none) and level rank.
    static GameLogic trump(uint8_t colour, int level)
    {
        GameLogic logic;
        logic.SetMainColor(colour);
        logic.SetMainValue(level);
        return logic;
    }

    // Unlike handView this keeps the view's default width, so expected positions are taken from
    // the sprites or from differences between them and not written as fixed coordinates.
    CardViewPtr row(const CardList& cards, const char* atlas = kHandAtlas, engine::Vec2 at = {682, 200})
    {
        auto view = CardView::createWithFile(atlas);
        view->setPosition(at);
        view->setCards(cards);
        scene->addChild(view);
        view->updateCardMetrics();
        return view;
    }

    // STAR_END is itself a valid offset, so the loop includes it. Hidden stars are not counted,
    // which lets switching stars off be checked whether they are hidden or removed.
    static int visibleStars(const CardSprite& card)
    {
        int n = 0;
        for (int i = 0; i <= ExtCardView::STAR_END; ++i)
            if (auto star = card.getChildByTag(ExtCardView::STAR_TAG + i); star && star->isVisible())
                ++n;
        return n;
    }
    static std::vector<int> starsOf(const CardView& view)
    {
        std::vector<int> stars;
        for (int i = 0; i < view.getCardCount(); ++i)
            stars.push_back(visibleStars(*view.getCardSprite(i)));
        return stars;
    }
    static std::vector<bool> raised(const CardView& view)
    {
        std::vector<bool> r;
        for (int i = 0; i < view.getCardCount(); ++i)
            r.push_back(view.getCardSprite(i)->isShooted());
        return r;
    }
    // A missing child and a hidden one both read as false. Tests that care about the difference
    // fetch the child themselves.
    static std::vector<bool> childShown(const CardView& view, int tag)
    {
        std::vector<bool> shown;
        for (int i = 0; i < view.getCardCount(); ++i) {
            auto child = view.getCardSprite(i)->getChildByTag(tag);
            shown.push_back(child && child->isVisible());
        }
        return shown;
    }
};

// --- stars ---

TEST_F(ExtCardViewTest, StarsByTrump)
{
    struct Case {
        const char* name;
        uint8_t colour;
        int level;
        CardList cards;
        std::vector<int> stars;
    };
    // Jokers get two stars and so does the level card of the trump suit, S7. A level card of
    // another suit, H7, and a plain trump, S9, get one each, and H9 gets none. Without a trump
    // suit S7 drops to one and S9 to none, since just their rank can count.
    const std::vector<Case> cases = {
        {"spades at level 7", Card::CARD_COLOR_HEI_TAO, 7, {RJ, BJ, S7, H7, S9, H9}, {2, 2, 2, 1, 1, 0}},
        {"no trump suit: only the jokers get two", Card::CARD_COLOR_JOKER, 7, {RJ, BJ, S7, H7, S9, H9},
         {2, 2, 1, 1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto logic = trump(c.colour, c.level);
        // Starts empty so that the cards come in through the call under test, which also has to
        // place the stars.
        auto view = row({});
        ExtCardView::setCards(logic, kHandAtlas, view.get(), c.cards, true);
        EXPECT_EQ(starsOf(*view), c.stars);
        ExtCardView::showStarFlag(logic, kHandAtlas, view.get(), false);
        EXPECT_EQ(starsOf(*view), std::vector<int>(c.cards.size(), 0));
    }
}

TEST_F(ExtCardViewTest, ACardKeepsTheStarsOfItsFirstStyle)
{
    const auto logic = trump(Card::CARD_COLOR_HEI_TAO, 7);
    auto view = row({});
    ExtCardView::setCards(logic, kHandAtlas, view.get(), {RJ}, true, 1);
    // The card already carries stars of style 1, so asking for style 2 shows those again and does
    // not place them anew: position (8, 10) and full scale remain. The second star stands on the
    // first with a gap of 2.
    ExtCardView::showStarFlag(logic, kHandAtlas, view.get(), true, 2);
    auto card = view->getCardSprite(0);
    auto first = card->getChildByTag(ExtCardView::STAR_TAG);
    auto second = card->getChildByTag(ExtCardView::STAR_TAG + 1);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getPosition(), engine::Vec2(8, 10));
    EXPECT_FLOAT_EQ(first->getScale(), 1);
    EXPECT_FLOAT_EQ(second->getPositionY(), 10 + first->getContentSize().height + 2);
    EXPECT_EQ(visibleStars(*card), 2);

    // A fresh row started with style 2 shows what that style looks like: half scale and (8, 8).
    auto desk = row({}, kDeskAtlas);
    ExtCardView::setCards(logic, kDeskAtlas, desk.get(), {RJ}, true, 2);
    auto small = desk->getCardSprite(0)->getChildByTag(ExtCardView::STAR_TAG);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->getPosition(), engine::Vec2(8, 8));
    EXPECT_FLOAT_EQ(small->getScale(), 0.5f);
}

// On the shipped sheets both stars of a joker sit on the card, one above the other.
TEST_F(ExtCardViewTest, BothStarsOfAJokerLieOnTheCard)
{
    const auto logic = trump(Card::CARD_COLOR_HEI_TAO, 7);
    for (const auto& [atlas, style] : {std::pair{kHandAtlas, 1}, std::pair{kDeskAtlas, 2}}) {
        SCOPED_TRACE(atlas);
        auto view = row({}, atlas);
        ExtCardView::setCards(logic, atlas, view.get(), {RJ}, true, style);
        auto card = view->getCardSprite(0);
        const auto size = card->getContentSize();
        // Carries the top edge of the star below, so each star must begin at or above it and the
        // two cannot overlap. Starting at 0 also keeps the first one from hanging below the card.
        float lastTop = 0;
        for (int i = 0; i <= ExtCardView::STAR_END; ++i) {
            auto star = card->getChildByTag(ExtCardView::STAR_TAG + i);
            ASSERT_TRUE(star);
            // The position is treated as the star's lower left corner, so the scaled width and
            // height are added to it to get the far edges.
            const float w = star->getContentSize().width * star->getScaleX();
            const float h = star->getContentSize().height * star->getScaleY();
            EXPECT_GT(star->getPositionX(), 0);
            EXPECT_LE(star->getPositionX() + w, size.width) << "star " << i;
            EXPECT_GE(star->getPositionY(), lastTop) << "star " << i;
            EXPECT_LE(star->getPositionY() + h, size.height) << "star " << i;
            lastTop = star->getPositionY() + h;
        }
    }
}

TEST_F(ExtCardViewTest, EveryOperationIsHarmlessOnAMissingOrEmptyRow)
{
    const auto logic = trump(Card::CARD_COLOR_HEI_TAO, 7);
    StringConfig strings;
    auto empty = row({});
    // Each operation runs once with no row at all and once with a row that holds no cards. In the
    // second round the flight even has the same row as source and target.
    for (CardView* view : {static_cast<CardView*>(nullptr), empty.get()}) {
        ExtCardView::showStarFlag(logic, kHandAtlas, view, true);
        ExtCardView::setCardShoot(view, {S9}, true);
        ExtCardView::avalidShootCards(view, {S9});
        ExtCardView::setUsableCards(view, {S9});
        ExtCardView::resetUsableCards(view);
        ExtCardView::showHideCard(view, {S9});
        ExtCardView::hideHideCard(view);
        ExtCardView::showBigFlag(kHandAtlas, view, true);
        ExtCardView::showCardCountFlag(kHandAtlas, view, 7, true);
        // Two S9 form a pair, so there is something to label, but the row has no card to hang the
        // label on. The call must then add nothing.
        ExtCardView::setSplit(logic, strings, view, {S9, S9});
        ExtCardView::clearSplit(view);
        ExtCardView::setSplit2(logic, view, {S9, S9});
        ExtCardView::clearSplit2(view);
        ExtCardView::showTractorCard(view, {S9});
        ExtCardView::RemoveshowTractorCard(view);
        ExtCardView::moveCardsTo(view, empty.get(), {S9}, true);
    }
    // Counts children after both rounds, so a label or badge added to the empty row by one of the
    // calls would be noticed here.
    EXPECT_EQ(empty->getChildrenCount(), 1u); // the card holder only
}

TEST_F(ExtCardViewTest, MissingFramesLeaveTheirDecorationsOut)
{
    engine::SpriteFrameCache::instance().removeSpriteFrames();
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("TrelMoor/plist/count.plist");
    // SetUp has already looked the frames up while they were loaded. Without this second lookup
    // the decorations would still find them and the test would prove nothing.
    ExtCardView::initSpriteFrameWithFile(kHandAtlas);
    ExtCardView::initHideMask(kHandAtlas);
    const auto logic = trump(Card::CARD_COLOR_HEI_TAO, 7);
    auto view = row({});
    // Both cards have earned stars, the joker as such and S9 as a trump, so their absence comes
    // from the missing frames alone.
    ExtCardView::setCards(logic, kHandAtlas, view.get(), {RJ, S9}, true);
    ExtCardView::showBigFlag(kHandAtlas, view.get(), true);
    ExtCardView::showHideCard(view.get(), {S9});
    for (int i = 0; i < view->getCardCount(); ++i) {
        auto card = view->getCardSprite(i);
        EXPECT_FALSE(card->getChildByTag(ExtCardView::STAR_TAG));
        EXPECT_FALSE(card->getChildByTag(ExtCardView::BIG_TAG));
        EXPECT_FALSE(card->getChildByTag(ExtCardView::HIDE_TAG));
    }
}

// --- raising by bytes, greying, masks ---

TEST_F(ExtCardViewTest, RaisingByBytesHandlesDuplicates)
{
    struct Case {
        const char* name;
        std::function<void(CardView&)> act;
        std::vector<bool> raised;
    };
    // A listed byte stands for one copy, taken from the left when raising or lowering, and extra
    // bytes are ignored. Limiting the raised cards to the usable ones works as a multiset too, but
    // there the copy that stays up is the right one: {S9, H7} lowers the first S9 and keeps the
    // second and H7.
    const std::vector<Case> cases = {
        {"a pair's byte once raises one copy", [](CardView& v) { ExtCardView::setCardShoot(&v, {S9}, true); },
         {true, false, false}},
        {"twice raises both", [](CardView& v) { ExtCardView::setCardShoot(&v, {S9, S9}, true); }, {true, true, false}},
        {"thrice changes nothing more", [](CardView& v) { ExtCardView::setCardShoot(&v, {S9, S9, S9}, true); },
         {true, true, false}},
        {"lowering one copy of two raised",
         [](CardView& v) {
             v.setAllCardsShoot(true);
             ExtCardView::setCardShoot(&v, {S9}, false);
         },
         {false, true, true}},
        {"usable cards as a multiset: one S9 covers one copy, the other is lowered",
         [](CardView& v) {
             v.setAllCardsShoot(true);
             ExtCardView::avalidShootCards(&v, {S9, H7});
         },
         {false, true, true}},
        {"no usable cards lower everything",
         [](CardView& v) {
             v.setAllCardsShoot(true);
             ExtCardView::avalidShootCards(&v, {});
         },
         {false, false, false}},
        {"usable cards covering everything lower nothing",
         [](CardView& v) {
             v.setAllCardsShoot(true);
             ExtCardView::avalidShootCards(&v, {H7, S9, S9, S7});
         },
         {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case because the raised state would otherwise carry over.
        auto view = row({S9, S9, H7});
        c.act(*view);
        EXPECT_EQ(raised(*view), c.raised);
        director().stepFrames(1);
        // The view's own count has to agree with the sprites after a frame as well, so the row's
        // bookkeeping follows raises made by byte.
        EXPECT_EQ(view->getShootedCardCount(), std::count(c.raised.begin(), c.raised.end(), true));
    }
}

TEST_F(ExtCardViewTest, UsableCardsUngreyEveryCopyOfAListedByte)
{
    auto view = row({S9, H7, S9, H9});
    // Greying goes by byte and not by copy: a single S9 in the list leaves both S9 usable, whereas
    // the same list would let only one of them stay raised.
    ExtCardView::setUsableCards(view.get(), {S9});
    std::vector<bool> disabled;
    for (int i = 0; i < 4; ++i)
        disabled.push_back(view->getCardSprite(i)->isDisabled());
    EXPECT_THAT(disabled, ElementsAre(false, true, false, true));
    ExtCardView::resetUsableCards(view.get());
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(view->getCardSprite(i)->isDisabled());
}

TEST_F(ExtCardViewTest, BottomMasksMarkOneCopyPerByte)
{
    auto view = row({H7, S9, S9, H9});
    ExtCardView::showHideCard(view.get(), {S9});
    EXPECT_THAT(childShown(*view, ExtCardView::HIDE_TAG), ElementsAre(false, true, false, false));
    // Masks add up over calls. The first S9 is already masked, so the S9 in this list goes to the
    // second copy; H9 gets its own, and 0x11 is not in the row and is skipped.
    ExtCardView::showHideCard(view.get(), {S9, H9, 0x11});
    EXPECT_THAT(childShown(*view, ExtCardView::HIDE_TAG), ElementsAre(false, true, true, true));
    ExtCardView::hideHideCard(view.get());
    EXPECT_THAT(childShown(*view, ExtCardView::HIDE_TAG), ElementsAre(false, false, false, false));
    // H7 was never masked, yet it has a mask child. Masks are hidden and kept on the cards, not
    // taken off, so code must look at visibility and not at whether the child exists. The position
    // is the middle of the 120 by 159 card.
    auto mask = view->getCardSprite(0)->getChildByTag(ExtCardView::HIDE_TAG);
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->getPosition(), engine::Vec2(60, 79.5f));
}

// --- flag and badge ---

TEST_F(ExtCardViewTest, BiggestFlagStandsOverTheLastCard)
{
    auto view = row({S9, H7}, kDeskAtlas);
    ExtCardView::showBigFlag(kDeskAtlas, view.get(), true);
    EXPECT_THAT(childShown(*view, ExtCardView::BIG_TAG), ElementsAre(false, true));
    auto flag = view->getCardSprite(1)->getChildByTag(ExtCardView::BIG_TAG);
    EXPECT_EQ(flag->getAnchorPoint(), engine::Vec2(1, 1));
    // Anchored at its own top right corner, the flag ends 10 inside the right edge and 2 above the
    // top: (74, 113) on the 84 by 111 desk card.
    EXPECT_EQ(flag->getPosition(), engine::Vec2(84 - 10, 111 + 2));
    ExtCardView::showBigFlag(kDeskAtlas, view.get(), false);
    EXPECT_THAT(childShown(*view, ExtCardView::BIG_TAG), ElementsAre(false, false));
}

// On the shipped sheets the flag hangs at the last card's top right, on the card.
TEST_F(ExtCardViewTest, TheBiggestFlagHangsAtTheTopRightOfTheCard)
{
    for (const char* atlas : {kHandAtlas, kDeskAtlas, ConstDef::TM_FILE_CARD_SMALL}) {
        SCOPED_TRACE(atlas);
        // SetUp prepares the hand and desk atlases but not the small one, so each atlas is
        // prepared here before its flag is asked for.
        ExtCardView::initSpriteFrameWithFile(atlas);
        auto view = row({S9, H7}, atlas);
        ExtCardView::showBigFlag(atlas, view.get(), true);
        auto card = view->getCardSprite(1);
        auto flag = card->getChildByTag(ExtCardView::BIG_TAG);
        ASSERT_TRUE(flag);
        const auto size = card->getContentSize();
        const auto box = flag->getBoundingBox();
        // The limits match the flag's offsets, 10 in from the right and 2 over the top. The
        // half-card bounds catch a flag image too large for the card it is put on.
        EXPECT_GE(box.minX(), size.width / 2) << "in the card's right half";
        EXPECT_LE(box.maxX(), size.width - 10);
        EXPECT_GE(box.minY(), size.height / 2) << "in the card's upper half";
        EXPECT_LE(box.maxY(), size.height + 2);
    }
}

TEST_F(ExtCardViewTest, CountBadgeOfLongLeads)
{
    struct Case {
        int cards;
        std::vector<std::string> parts;
    };
    // Four cards get no badge, five do. The number is built digit by digit, so 12 needs two digit
    // images before the closing one.
    const std::vector<Case> cases = {
        {4, {}},
        {5, {"count_5.png", "count_zhang.png"}},
        {12, {"count_1.png", "count_2.png", "count_zhang.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cards);
        auto view = row(hand(c.cards), kDeskAtlas);
        ExtCardView::showCardCountFlag(kDeskAtlas, view.get(), c.cards, true);
        auto last = view->getCardSprite(c.cards - 1);
        auto badge = last->getChildByName("count_bg.png");
        if (c.parts.empty()) {
            EXPECT_FALSE(badge);
            continue;
        }
        ASSERT_TRUE(badge);
        EXPECT_EQ(badge->getLocalZOrder(), 2);
        const auto bg = badge->getContentSize();
        // Sits in the card's lower right corner, with its right and bottom edges flush with the
        // card's.
        EXPECT_EQ(badge->getPosition(), engine::Vec2(84 - bg.width / 2, bg.height / 2));
        std::vector<std::string> names;
        // The start values lie far outside any badge, so the first part passes the order check and
        // sets both edges of the group.
        float x = -1e9f, left = 1e9f, right = -1e9f;
        for (const auto& part : badge->getChildren()) {
            names.push_back(part->getName());
            EXPECT_GT(part->getPositionX(), x); // left to right
            x = part->getPositionX();
            EXPECT_FLOAT_EQ(part->getPositionY(), bg.height / 2);
            left = std::min(left, x - part->getContentSize().width / 2);
            right = std::max(right, x + part->getContentSize().width / 2);
        }
        EXPECT_EQ(names, c.parts);
        // Compares the middle of the whole group with the middle of the background, so digits of
        // different widths may not push the number off centre.
        EXPECT_NEAR((left + right) / 2, bg.width / 2, 0.01); // centred as a group
    }
    // Six cards are enough for a badge, so here it is the false argument that keeps it away.
    auto view = row(hand(6), kDeskAtlas);
    ExtCardView::showCardCountFlag(kDeskAtlas, view.get(), 6, false);
    EXPECT_FALSE(view->getCardSprite(5)->getChildByName("count_bg.png"));
}

// --- lead labels ---

TEST_F(ExtCardViewTest, LeadLabelsOfAThrow)
{
    // Hearts trump at level 2; the leads are clubs.
    const auto logic = trump(Card::CARD_COLOR_HONG_TAO, 2);
    StringConfig strings;
    struct Case {
        const char* name;
        CardList cards;
        int tag;            // 0: no label
        uint8_t labelledOn; // the card the label starts at
        std::string text;
    };
    // 9 and 8 are neighbouring pairs and form a tractor, which suppresses the pair label although
    // the pair 0x2D is there too. Jack, 6 and 3 do not touch, so they count as three separate
    // pairs, labelled at the first of them. A single pair has its own wording without a number.
    const std::vector<Case> cases = {
        {"a tractor and a pair: the tractor label only", {0x2D, 0x2D, 0x29, 0x29, 0x28, 0x28},
         ExtCardView::TRACTOR_LABEL_BASE_TAG, 0x29, ""},
        {"three pairs and a single", {0x21, 0x2B, 0x2B, 0x26, 0x26, 0x23, 0x23}, ExtCardView::PAIR_LABEL_BASE_TAG,
         0x2B, "3对"},
        {"one pair and singles", {0x21, 0x2B, 0x26, 0x26, 0x23}, ExtCardView::PAIR_LABEL_BASE_TAG, 0x26, "对子"},
        {"singles only", {0x21, 0x2B, 0x26, 0x23}, 0, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto view = row(c.cards, kDeskAtlas);
        ExtCardView::setSplit(logic, strings, view.get(), c.cards);
        auto tractor = view->getChildByTag(ExtCardView::TRACTOR_LABEL_BASE_TAG);
        auto pairs = std::dynamic_pointer_cast<PairsLabel>(view->getChildByTag(ExtCardView::PAIR_LABEL_BASE_TAG));
        // Both labels are checked in every case, so showing the two together fails as well as
        // showing the wrong one.
        EXPECT_EQ(tractor != nullptr, c.tag == ExtCardView::TRACTOR_LABEL_BASE_TAG);
        EXPECT_EQ(pairs != nullptr, c.tag == ExtCardView::PAIR_LABEL_BASE_TAG);
        if (c.tag == 0)
            continue;
        auto label = view->getChildByTag(c.tag);
        EXPECT_EQ(label->getLocalZOrder(), 999);
        EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0, 0));
        CardSpritePtr card;
        // Stops at the first sprite with that byte, the left copy of the pair, which is where the
        // label has to begin.
        for (int i = 0; i < view->getCardCount() && !card; ++i)
            if (view->getCardSprite(i)->getCard() == c.labelledOn)
                card = view->getCardSprite(i);
        ASSERT_TRUE(card);
        // The label is a child of the row and not of the card, so its place is worked out from the
        // card's resting centre: half a card to the left and down gives the lower left corner,
        // then 2 further left and 3 up.
        EXPECT_EQ(label->getPosition(),
                  card->getNormalPos() + engine::Vec2(-84 / 2.f - 2, -111 / 2.f + 3));
        if (pairs) {
            EXPECT_EQ(pairs->getString(), c.text);
        }
        ExtCardView::clearSplit(view.get());
        EXPECT_FALSE(view->getChildByTag(c.tag));
    }
}

// --- the hand's tractor hint ---

TEST_F(ExtCardViewTest, HandTractorHintForThreeSeconds)
{
    // Spades trump at level 2: a diamond tractor and a club tractor, plus loose cards.
    const auto logic = trump(Card::CARD_COLOR_HEI_TAO, 2);
    // The tractors are 10 and 9 of clubs at indexes 1 to 4 and 6 and 5 of diamonds at 6 to 9. The
    // cards at 0, 5 and 10 belong to neither.
    CardList cards = {0x4D, 0x2A, 0x2A, 0x29, 0x29, 0x24, 0x16, 0x16, 0x15, 0x15, 0x13};
    for (bool cardLeaves : {false, true}) {
        SCOPED_TRACE(cardLeaves ? "a hinted card leaves meanwhile" : "the hand stays");
        auto view = row(cards);
        // Everything is raised first so that the effect on raised cards shows: the hint lowers the
        // eight cards it marks and leaves the loose ones up.
        view->setAllCardsShoot(true);
        ExtCardView::setSplit2(logic, view.get(), cards);
        const int tag = ExtCardView::TRACTOR_LABEL_HAND_TAG;
        auto first = view->getChildByTag(tag + 1);
        auto second = view->getChildByTag(tag + 2);
        ASSERT_TRUE(first && second);
        // Labels are numbered from tag + 1, one per tractor, so a third tag would mean a tractor
        // too many.
        EXPECT_FALSE(view->getChildByTag(tag + 3));
        EXPECT_EQ(first->getLocalZOrder(), 998);
        // Both copies of every pair of both tractors: 8 cards.
        EXPECT_THAT(childShown(*view, ExtCardView::TRACTOR_CARD_BG_TAG),
                    ElementsAre(false, true, true, true, true, false, true, true, true, true, false));
        // Colours are walked diamonds first: label 1 spans the diamond tractor.
        auto left = view->getCardSprite(6)->getNormalPos(), right = view->getCardSprite(9)->getNormalPos();
        // The label starts at the left edge of the first card, 60 from its centre, and its width
        // of the distance plus 60 brings it to the centre of the last one. Its height is a third
        // of the card, 53.
        EXPECT_FLOAT_EQ(first->getContentSize().width, right.x - left.x + 60);
        EXPECT_FLOAT_EQ(first->getContentSize().height, 159 / 3.f);
        EXPECT_FLOAT_EQ(first->getPositionX() - first->getContentSize().width / 2, left.x - 60);
        EXPECT_FLOAT_EQ(first->getPositionY(), right.y - 55);
        EXPECT_THAT(raised(*view), ElementsAre(true, false, false, false, false, true, false, false, false, false, true));
        // Takes away one of the hinted cards while the hint is still showing. The clean-up at the
        // end must then work on the cards that are left and not on a list made at the start.
        if (cardLeaves)
            view->removeCard(0x16);
        // The hint lasts 3 s: it is still there at 2.9 and gone at 3.1.
        director().advance(2.9);
        EXPECT_TRUE(view->getChildByTag(tag + 1));
        director().advance(0.2);
        EXPECT_FALSE(view->getChildByTag(tag + 1));
        EXPECT_FALSE(view->getChildByTag(tag + 2));
        // The card backgrounds must be gone as children, not merely hidden.
        for (int i = 0; i < view->getCardCount(); ++i)
            EXPECT_FALSE(view->getCardSprite(i)->getChildByTag(ExtCardView::TRACTOR_CARD_BG_TAG));
        // The next round adds its own row to the same scene.
        view->removeFromParent();
    }
}

// --- the flight ---

TEST_F(ExtCardViewTest, PlayedCardsFlyToTheTrickRowThenLeaveTheHand)
{
    auto handRow = row({0x11, 0x29, 0x29, 0x33, 0x4A}, kHandAtlas, {682, 130});
    auto trick = row({}, kDeskAtlas, {682, 400});
    handRow->addTouchListener();
    // Touch is off before the flight so that its being on afterwards can come from nothing but the
    // end of the flight.
    handRow->setTouchEnabled(false);
    // Greys the other cards, and the next line raises 0x4A, which is not played. Both states have
    // to be cleared from the cards that remain once the flight ends.
    ExtCardView::setUsableCards(handRow.get(), {0x29});
    handRow->getCardSprite(4)->setShooted(true);
    // The cards leave the hand when the flight ends; these pointers keep them alive, so their
    // positions and later their missing parent can be read.
    std::vector<CardSpritePtr> flying = {handRow->getCardSprite(1), handRow->getCardSprite(2),
                                         handRow->getCardSprite(3)};
    std::vector<engine::Vec2> from;
    for (auto& s : flying)
        from.push_back(s->getPosition());

    ExtCardView::moveCardsTo(handRow.get(), trick.get(), {0x29, 0x29, 0x33}, true);
    // The trick row already stands at its place but stays hidden while the cards are in the air.
    EXPECT_FALSE(trick->isVisible());
    EXPECT_FALSE(handRow->isTouchEnabled());

    director().step(0.005);
    director().step(0.04);
    // At 80 % of the jump the x is 80 % of the way: extrapolate to the target.
    const auto target = handRow->convertToNodeSpace(trick->getPosition());
    const float step = handRow->getMaxHoriSpace();
    for (int k = 0; k < 3; ++k) {
        // Dividing the distance covered by 0.8 gives the whole way: 80 covered means 100 to go in
        // all. Three cards land one hand step apart around the trick row's position, at -72, 0 and
        // +72.
        const float to = from[k].x + (flying[k]->getPositionX() - from[k].x) / 0.8f;
        EXPECT_NEAR(to, target.x + step * (k - 1), 0.5) << k;
        // Cards shrink from hand to desk size on the way, 84 / 120 = 0.7 at the end, so at 80 %
        // the scale is 1 - 0.3 * 0.8 = 0.76.
        EXPECT_NEAR(flying[k]->getScaleX(), 1 + (84.f / 120 - 1) * 0.8f, 0.01);
    }
    // Until they land the played cards still count as part of the hand. Code that reads the hand
    // during the flight sees all five.
    EXPECT_EQ(handRow->getCardCount(), 5);

    // Brings the clock to 0.051 s in all. Landing does everything together: both copies of 0x29
    // and the 0x33 leave, touch comes on and the trick row appears.
    director().step(0.006);
    EXPECT_THAT(handRow->getCards(), ElementsAre(0x11, 0x4A));
    EXPECT_TRUE(handRow->isTouchEnabled());
    EXPECT_TRUE(trick->isVisible());
    for (int i = 0; i < handRow->getCardCount(); ++i) {
        EXPECT_FALSE(handRow->getCardSprite(i)->isDisabled());
        EXPECT_FALSE(handRow->getCardSprite(i)->isShooted());
    }
    for (auto& s : flying)
        EXPECT_FALSE(s->getParent());

    // Kept hidden when asked (a joker play's animation shows it later).
    auto again = row({0x5F}, kHandAtlas, {682, 130});
    // With false the trick row is hidden as before and stays so after the flight, so the caller
    // has to show it. The played card leaves the hand all the same.
    ExtCardView::moveCardsTo(again.get(), trick.get(), {0x5F}, false);
    director().advance(0.1);
    EXPECT_FALSE(trick->isVisible());
    EXPECT_EQ(again->getCardCount(), 0);
}

} // namespace
} // namespace TrelMoor::testing
