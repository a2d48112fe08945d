/*
 * Shows a recording one step at a time through labels found by name. build loads the layout, wires
 * the buttons and back key and shows the first step; showNext and showPrevious then move the
 * recording and hand the step they get to show, which rewrites the labels. The position is kept in
 * the shared recording and not in the scene, so other code that steps the same recording moves the
 * viewer's place too.
 */
#include "cardgame/views/RePlayScene.h"

#include "cardgame/Print.h"
#include "cardgame/models/core/RePlayRecords.h"

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/BackKey.h"
#include "engine/base/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/GameAppRuntime.h"
#include "host/HostObjects.h"

#include <array>

namespace TrelMoor {

namespace {

// Indexed by chair number; the array's size is also the limit for chair numbers in show.
constexpr std::array<const char*, 4> kHandLabels = {"hand_text_0", "hand_text_1", "hand_text_2", "hand_text_3"};

// Falls back to a text such as "chair 2" when no recorded player has that chair.
std::string chairName(const RePlayRecording& recording, uint16_t chair)
{
    for (const auto& player : recording.players())
        if (player.chairId == chair)
            return player.nickName;
    return "chair " + std::to_string(chair);
}

// The penalty appears only when it is not 0, and the result only when the step has scores.
// WinScore 80 with no penalty and scores 2 and -2 gives "points 80, result 2 -2".
std::string scoresText(const RePlayGameData& step)
{
    std::string text = "points " + std::to_string(step.WinScore);
    if (step.PunishScore != 0)
        text += ", penalty " + std::to_string(step.PunishScore);
    if (!step.Score.empty()) {
        text += ", result";
        for (int32_t s : step.Score)
            text += " " + std::to_string(s);
    }
    return text;
}

} // namespace

RePlayScene::RePlayScene(std::shared_ptr<RePlayRecording> recording) : m_recording(std::move(recording)) {}

std::shared_ptr<RePlayScene> RePlayScene::create(std::shared_ptr<RePlayRecording> recording)
{
    // The constructor only stores the recording. The root node is made in build, and the label
    // methods use it unchecked, so a scene has to be made through here before it is stepped.
    auto scene = std::make_shared<RePlayScene>(std::move(recording));
    scene->setName("RePlayScene");
    scene->build();
    return scene;
}

void RePlayScene::build()
{
    m_root = engine::LayoutLoader::load(kLayout);
    if (!m_root) {
        print("RePlayScene: the viewer layout is missing; stepping still works");
        // An empty node keeps m_root from being null; lookups in it find nothing, so labels and
        // buttons are passed over.
        m_root = engine::Node::create();
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*m_root);
    addChild(m_root);

    const std::array<std::pair<const char*, void (RePlayScene::*)()>, 3> buttons = {
        std::pair{"next_btn", &RePlayScene::showNext}, std::pair{"prev_btn", &RePlayScene::showPrevious},
        std::pair{"back_btn", &RePlayScene::leave}};
    for (auto [name, action] : buttons) {
        auto button = std::dynamic_pointer_cast<engine::Widget>(m_root->findDescendantByName(name));
        if (!button) {
            print("RePlayScene: no widget \"" + std::string(name) + "\"");
            continue;
        }
        // The handler keeps its own copy of the member pointer, since the loop's variables are
        // gone by the time of a tap.
        button->addClickEventListener([this, action = action](engine::Widget&) { (this->*action)(); });
    }
    engine::listenBackKey(*this, [this](engine::Event& event) {
        // Stopped here so that no further listener acts on the same key press.
        event.stopPropagation();
        leave();
    });

    const auto& common = m_recording->commonData();
    setLabel("title_text", common.roomName + "  #" + std::to_string(common.curRound) + "  " + common.beginTime);
    // nextStep is what moves the recording onto its first step. An empty recording is not stepped,
    // and show gets null instead.
    show(m_recording->stepCount() == 0 ? nullptr : m_recording->nextStep());
}

void RePlayScene::showNext()
{
    if (!m_recording->atLastStep())
        show(m_recording->nextStep());
}

void RePlayScene::showPrevious()
{
    // The first step counts as 1, so there is nothing before it, and an empty recording does
    // nothing here either.
    if (m_recording->currentStep() > 1)
        show(m_recording->previousStep());
}

void RePlayScene::leave()
{
    // The button and the back key both lead here; the flag lets only the first of them ask for the
    // exit.
    if (m_leaving)
        return;
    m_leaving = true;
    host::theGameAppRuntime().Exit();
}

void RePlayScene::show(const RePlayGameData* step)
{
    const size_t total = m_recording->stepCount();
    setLabel("step_text", std::to_string(step ? m_recording->currentStep() : 0) + " / " + std::to_string(total));
    // Without a step the counter reads 0 and the hand, trump, level and score labels keep the
    // layout's own text.
    if (!step) {
        setLabel("out_cards_text", "no recorded step");
        return;
    }
    for (uint16_t chair = 0; chair < kHandLabels.size(); ++chair)
        setLabel(kHandLabels[chair], chairName(*m_recording, chair) + ": " + cardsText(step->HandCards[chair].cards()));
    // A chair number of 4 or more belongs to no shown hand, so the cards are then listed without a
    // name.
    const std::string who = step->ChairId < kHandLabels.size() ? chairName(*m_recording, step->ChairId) + ": " : "";
    setLabel("out_cards_text", who + cardsText(step->CardList.cards()));
    setLabel("trump_text", "trump " + trumpText(step->MainColor));
    setLabel("level_text", "levels " + std::to_string(step->MainValue[0]) + " / " + std::to_string(step->MainValue[1]));
    setLabel("score_text", scoresText(*step));
}

void RePlayScene::setLabel(const std::string& name, const std::string& text)
{
    if (auto label = std::dynamic_pointer_cast<engine::Text>(m_root->findDescendantByName(name)))
        label->setString(text);
}

std::string RePlayScene::shownText(const std::string& name) const
{
    auto label = std::dynamic_pointer_cast<engine::Text>(m_root->findDescendantByName(name));
    return label ? label->getString() : std::string{};
}

std::string RePlayScene::cardText(uint8_t card)
{
    // The two jokers are tested first, because their high four bits give 5, which the suit check
    // below would turn into "?".
    if (card == 0x5E)
        return "jk";
    if (card == 0x5F)
        return "JK";
    static constexpr std::array<const char*, 14> kRanks = {"?", "A", "2", "3", "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
    static constexpr std::array<const char*, 5> kSuits = {"?", "D", "C", "H", "S"};
    // The high four bits are the suit and the low four the rank, both counted from 1. 0x1A is suit
    // 1, rank 10, so "D10"; 0x4D is suit 4, rank 13, so "SK".
    const unsigned suit = card >> 4;
    const unsigned rank = card & 0x0F;
    // Index 0 is unused in both tables, and the size checks keep a damaged byte such as 0x1E, rank
    // 14, from reading past the end.
    if (suit == 0 || suit >= kSuits.size() || rank == 0 || rank >= kRanks.size())
        return "?";
    return std::string(kSuits[suit]) + kRanks[rank];
}

std::string RePlayScene::cardsText(const std::vector<uint8_t>& cards)
{
    std::string text;
    // The space goes in only after the first card: 0x11 and 0x5F give "DA JK". No cards give "-".
    for (uint8_t card : cards)
        text += (text.empty() ? "" : " ") + cardText(card);
    return text.empty() ? "-" : text;
}

std::string RePlayScene::trumpText(int mainColor)
{
    // The suits use the same high four bits as in cardText, so 0x30 matches the H cards.
    switch (mainColor) {
    case 0x10: return "diamonds";
    case 0x20: return "clubs";
    case 0x30: return "hearts";
    case 0x40: return "spades";
    case 0x50: return "no trump suit";
    default: return "not called";
    }
}

} // namespace TrelMoor
