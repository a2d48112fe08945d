/*
 * Checks the widgets that take or show text, and the loading bar. The edit box tests type through
 * code or tap through the event system and watch the callbacks, whose order matters as much as
 * their number. Expected text sizes are computed with TextMetrics instead of being written as
 * numbers, so they follow the measurements the widgets share. Lengths and masks count characters,
 * not UTF-8 bytes.
 */
#include "engine/render/TextMetrics.h"
#include "UiFixture.h"

#include "engine/ui/EditBox.h"
#include "engine/nodes/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextField.h"

using namespace engine;

using TextAndInputTest = UiFixture;

TEST_F(TextAndInputTest, EditBoxEventsAndMaximumLength)
{
    auto box = EditBox::create({200, 40});
    box->setMaxLength(18);
    std::vector<std::string> log;
    box->onEditingDidBegin = [&](EditBox&) { log.push_back("began"); };
    box->onTextChanged = [&](EditBox&, const std::string& t) { log.push_back("changed:" + t); };
    box->onEditingDidEnd = [&](EditBox&) { log.push_back("ended"); };
    box->onEditingReturn = [&](EditBox&) { log.push_back("return"); };

    // Typing starts editing by itself, so "began" comes before the first change.
    EXPECT_TRUE(box->type("abc"));
    EXPECT_EQ(log, (std::vector<std::string>{"began", "changed:abc"}));
    // The first character takes three bytes but counts as one. With "abc" in place, it and the 14
    // letters up to q reach 18; the call returns false although that part is kept. The literal is
    // split because the d would otherwise be read as part of the hex escape.
    EXPECT_FALSE(box->type("\xE4\xBD\xA0" "defghijklmnopqrstu")); // 19 more characters: 15 fit
    EXPECT_EQ(box->getText(), "abc\xE4\xBD\xA0" "defghijklmnopq");
    EXPECT_FALSE(box->type("z")); // the 19th character cannot be typed
    log.clear();
    box->pressReturn();
    EXPECT_EQ(log, (std::vector<std::string>{"ended", "return"}));
    log.clear();
    // No "changed" is logged for refused text, and blur() ends editing without a "return".
    box->type("x"); // refused, but editing begins again
    box->blur();
    EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));

    box->setText("a text longer than eighteen characters");
    EXPECT_EQ(box->getText(), "a text longer than eighteen characters"); // set from code: not cut
}

TEST_F(TextAndInputTest, EditBoxTouchOpensTheKeyboardAndMasksPasswords)
{
    auto box = EditBox::create({200, 40});
    box->setPosition(300, 300);
    scene->addChild(box);
    int began = 0;
    box->onEditingDidBegin = [&](EditBox&) { ++began; };
    // The tap goes through the scene, so the box must have been added and must cover this point.
    events().tap({300, 300});
    EXPECT_EQ(began, 1);
    EXPECT_TRUE(box->isEditing());
    box->setPlaceHolder("Password");
    // The placeholder shows while the text is empty, even during editing.
    EXPECT_EQ(box->getDisplayedText(), "Password");
    box->setInputFlag(EditBox::InputFlag::Password);
    // Four bytes but three characters, so three stars.
    box->type("s3\xC3\xA9");
    EXPECT_EQ(box->getDisplayedText(), "***");
}

TEST_F(TextAndInputTest, EditBoxReplacesATextFieldOfALayout)
{
    auto parent = Node::create();
    auto field = TextField::create();
    field->setName("input");
    field->setContentSize({300, 50});
    field->setAnchorPoint({0, 0.5f});
    field->setPosition(20, 30);
    field->placeholder = "Enter";
    field->fontSize = 24;
    field->textColor = {123, 97, 82};
    field->placeholderColor = {202, 163, 124};
    field->maxLength = 11;
    parent->addChild(field, 3);
    // The box takes over name, order, geometry and style, so code that finds the widget by name or
    // relies on its place keeps working. The test's own pointer keeps the field alive after it
    // leaves its parent.
    auto box = EditBox::replaceTextField(*field);
    ASSERT_TRUE(box);
    EXPECT_EQ(field->getParent(), nullptr);
    EXPECT_EQ(box->getParent(), parent.get());
    EXPECT_EQ(box->getName(), "input");
    EXPECT_EQ(box->getLocalZOrder(), 3);
    EXPECT_EQ(box->getContentSize(), (Size{300, 50}));
    EXPECT_EQ(box->getAnchorPoint(), (Vec2{0, 0.5f}));
    EXPECT_EQ(box->getPosition(), (Vec2{20, 30}));
    EXPECT_EQ(box->getPlaceHolder(), "Enter");
    EXPECT_EQ(box->getFontSize(), 24);
    EXPECT_EQ(box->getFontColor(), (Color3B{123, 97, 82}));
    EXPECT_EQ(box->getPlaceholderFontColor(), (Color3B{202, 163, 124}));
    EXPECT_EQ(box->getMaxLength(), 11);
}

TEST_F(TextAndInputTest, TextSizesFollowTheSharedMetrics)
{
    const float line20 = TextMetrics::lineHeight(20);
    auto t = Text::create("30", "", 20);
    EXPECT_EQ(t->getContentSize(), (Size{TextMetrics::lineWidth("30", 20), line20}));
    t->setString("");
    // Empty text has no width but keeps the height of one line.
    EXPECT_EQ(t->getContentSize(), (Size{0, line20}));
    t->setString("hello world foo");
    // A height of 0 leaves the height free: the text breaks once at width 100 and needs two lines.
    t->setTextAreaSize({100, 0}); // wraps, and the height grows
    EXPECT_EQ(t->getContentSize(), (Size{100, 2 * line20}));

    auto atlas = TextAtlas::create("/120", "fonts/num.png", 18, 24, ".");
    // Each character takes one 18 x 24 cell, so four make 72 and the two below 36. The last
    // argument is the strip's first character; in ASCII, '/' and the digits follow '.'.
    EXPECT_EQ(atlas->getContentSize(), (Size{72, 24}));
    atlas->setString(".5");
    EXPECT_EQ(atlas->getContentSize(), (Size{36, 24}));

    auto toast = Label::createWithSystemFont("abcd", "", 28);
    EXPECT_EQ(toast->getContentSize(), (Size{TextMetrics::lineWidth("abcd", 28), TextMetrics::lineHeight(28)}));
    toast->setDimensions(100, 60);
    EXPECT_EQ(toast->getContentSize(), (Size{100, 60}));
}

TEST_F(TextAndInputTest, RichTextMarkupWithBlanksAndLiteralFallback)
{
    // Blanks inside the tag are ignored, while those in the text are kept. Text after the closing
    // tag falls back to the colour and size passed in.
    auto elements = RichText::parseMarkup("<font color = '#FF0000' size = '30' > hi </font> there", {1, 2, 3}, 20);
    ASSERT_EQ(elements.size(), 2u);
    EXPECT_EQ(elements[0].text, " hi ");
    EXPECT_EQ(elements[0].color, (Color3B{255, 0, 0}));
    EXPECT_EQ(elements[0].fontSize, 30);
    EXPECT_EQ(elements[1].text, " there");
    EXPECT_EQ(elements[1].color, (Color3B{1, 2, 3}));

    // Markup that cannot be read is shown whole as one literal element, so no text is lost.
    auto broken = RichText::parseMarkup("5 < 6 & <font>", Color3B::white(), 20);
    ASSERT_EQ(broken.size(), 1u);
    EXPECT_EQ(broken[0].text, "5 < 6 & <font>");

    auto r = RichText::create();
    // Without this the widget would size itself to its content and the width of 600 would not
    // hold.
    r->ignoreContentAdaptWithSize(false);
    r->setContentSize({600, 0});
    r->pushBackElement({0, {50, 50, 50}, 255, std::string(130, 'a'), "Arial", 26});
    const int perLine = int(600 / TextMetrics::advance('a', 26));
    // Division rounded up. With an advance of 13, for example, 46 letters fit a line and (130 +
    // 45) / 46 gives 3 lines. The text has no blanks, so it has to break inside the word.
    const int lines = (130 + perLine - 1) / perLine;
    EXPECT_EQ(r->getContentSize(), (Size{600, float(lines) * TextMetrics::lineHeight(26)}));
    // Wrapping adds no characters to the text itself.
    EXPECT_EQ(r->getPlainText().size(), 130u);
}

TEST_F(TextAndInputTest, LoadingBarPercentStaysInRange)
{
    auto bar = LoadingBar::create("images/btn.png", 40);
    EXPECT_EQ(bar->getPercent(), 40);
    // The size is that of the whole picture, whatever the percentage.
    EXPECT_EQ(bar->getContentSize(), (Size{40, 20}));
    // Values beyond either end stop at 100 or 0, and fractions inside the range are kept.
    for (auto [in, out] : {std::pair{150.0f, 100.0f}, {-5.0f, 0.0f}, {33.5f, 33.5f}}) {
        bar->setPercent(in);
        EXPECT_FLOAT_EQ(bar->getPercent(), out);
    }
}
