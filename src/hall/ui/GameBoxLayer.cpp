/*
 * Drives a dialog with two pages, one for creating a private table and one for joining by number.
 * On the create page buildGameList fills the list and selects the first game, selectGame swaps the
 * button states, and showRuleLayer brings up that game's rules, which onCreateTapped reads and
 * sends to the lobby. On the join page pressKey fills the digit labels and sendCode turns them
 * into a number. _curentGameID and _ruleLayer describe the current choice and are reset together
 * when the list is rebuilt.
 */
#include "hall/ui/GameBoxLayer.h"

#include <algorithm>
#include <charconv>

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/controller/GameBoxInvite.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/DownloadProgressLayer.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

// These continue the numbering after the digits 0 to 9, so one loop in onCreate can wire the whole
// keypad.
constexpr int kClearKey = 10;
constexpr int kDeleteKey = 11;

std::shared_ptr<GameBoxGameList> privateTableGames()
{
    auto& registry = theModuleRegistry();
    return registry.has(kGameBoxGameList) ? registry.require<GameBoxGameList>(kGameBoxGameList) : nullptr;
}

bool isGameId(int64_t id) { return id > 0 && id <= int64_t(UINT32_MAX); }

} // namespace

GameBoxLayer::GameBoxLayer(Key key, int page) : DialogBase(key), m_page(page) {}

std::shared_ptr<GameBoxLayer> GameBoxLayer::createWithData(int page) { return make<GameBoxLayer>(page); }

void GameBoxLayer::onCreate()
{
    loadLayout(kLayout);
    _bg = find("bg_img");
    if (auto back = find<engine::Button>("back_btn")) {
        back->addClickEventListener([this](engine::Widget&) { closeDialog(); });
        const float screen = engine::Director::instance().getWinSize().width;
        // On a screen narrower than the background the button moves left by half the difference:
        // with 1280 against 1136 it moves by 72.
        if (_bg && screen < _bg->getContentSize().width)
            back->setPositionX(back->getPositionX() - (_bg->getContentSize().width - screen) / 2);
    }
    _createPanel = find(_bg, "create_panel");
    _joinPanel = find(_bg, "join_panel");
    _createTab = find(_bg, "create_box_btn");
    _joinTab = find(_bg, "join_box_btn");
    for (auto [name, page] : {std::pair{"create_box_label", 0}, std::pair{"join_box_label", kJoinPage}})
        if (auto tab = find<engine::Widget>(_bg, name)) {
            tab->setTouchEnabled(true);
            // The page is copied into a capture of its own, since a structured binding cannot be
            // captured by plain name before C++20.
            tab->addClickEventListener([this, page = page](engine::Widget&) { showPage(page); });
        }
    if (auto create = find<engine::Button>(_bg, "create_btn"))
        create->addClickEventListener([this](engine::Widget&) { onCreateTapped(); });
    _list = find<engine::ListView>(_createPanel, "game_list");
    if (_list) {
        _list->setScrollBarEnabled(false);
        // The layout's item is kept as the pattern for the game buttons; _gameItem holds on to it
        // after the list is emptied.
        if ((_gameItem = find(_list, "game_item")))
            _list->removeAllItems();
    }
    _tip = find<engine::Text>(_createPanel, "tip");
    if (_tip)
        _tip->setString("");
    // Needs the list, the pattern item, the create panel and the tip already found, because it
    // selects a game and so also shows a rule layer and its tip.
    buildGameList();
    collectDigitLabels();
    for (int key = 0; key <= kDeleteKey; ++key)
        if (auto button = find<engine::Button>(_joinPanel, "num_" + std::to_string(key) + "_btn"))
            button->addClickEventListener([this, key](engine::Widget&) { pressKey(key); });
    showPage(m_page);
    // Lets a rule layer have its tip read again without a new selection.
    listen(HallEventType::EVENT_GAMEBOX_TIP_UPDATE, [this] { readTip(); });
}

void GameBoxLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void GameBoxLayer::showPage(int page)
{
    // Any page other than 1 falls back to create, so 7 shows page 0, while m_page keeps the number
    // asked for.
    m_shownPage = page == kJoinPage ? kJoinPage : 0;
    const bool join = m_shownPage == kJoinPage;
    for (auto [node, visible] : {std::pair{_createPanel, !join}, std::pair{_createTab, !join}, std::pair{_joinPanel, join},
                                 std::pair{_joinTab, join}})
        if (node)
            node->setVisible(visible);
}

// --- create page ---

void GameBoxLayer::setGameList(const std::vector<int64_t>& gameIds)
{
    // A non-empty list replaces the module's playable games; an empty one brings them back. Rule
    // layers already made stay in _rules and are used again.
    _gameList = gameIds;
    buildGameList();
}

void GameBoxLayer::buildGameList()
{
    if (_list)
        _list->removeAllItems();
    if (_ruleLayer)
        if (auto node = nodeOf(_ruleLayer))
            node->setVisible(false);
    _ruleLayer = nullptr;
    // Cleared before selecting, because selectGame returns early for the game that is already
    // current and would then show no rule layer after a rebuild.
    _curentGameID = kNoGame;
    auto games = privateTableGames();
    const std::vector<int64_t> offered = !_gameList.empty() ? _gameList : games ? games->vaildGame : std::vector<int64_t>{};
    for (int64_t id : offered)
        addGameButton(id, true);
    // Unavailable games come from the module even when a list was given, and follow the offered
    // ones. If an id is in both, gameButton finds the offered button first.
    if (games)
        for (int64_t id : games->invaildGame)
            addGameButton(id, false);
    if (!offered.empty())
        selectGame(offered.front());
    else
        readTip();
}

std::shared_ptr<engine::Node> GameBoxLayer::addGameButton(int64_t gameId, bool enabled)
{
    if (!_list || !_gameItem || !isGameId(gameId))
        return nullptr;
    auto button = engine::NodeCloner::clone(*_gameItem);
    // The tag is what gameButton compares to find this button again.
    button->setTag(static_cast<int>(gameId));
    button->setVisible(true);
    setCaption(button, gameId, 1);
    if (auto widget = std::dynamic_pointer_cast<engine::Button>(button)) {
        // An unavailable game gets no listener and stays disabled, which also makes selectGame
        // refuse it.
        if (enabled) {
            widget->addClickEventListener([this, gameId](engine::Widget&) { selectGame(gameId); });
        } else {
            widget->loadTextureDisabled("");
            widget->setEnabled(false);
        }
    }
    _list->pushBackCustomItem(button);
    return button;
}

void GameBoxLayer::setCaption(const std::shared_ptr<engine::Node>& button, int64_t gameId, int state)
{
    if (!button)
        return;
    // State 1 is the normal caption and 2 the selected one: game 12 when selected loads
    // rules/uibehave_3/btns/btn_12_2.png.
    if (auto caption = std::dynamic_pointer_cast<engine::ImageView>(button->getChildByName("btn_text")))
        caption->loadTexture(kBtnPath + std::to_string(gameId) + "_" + std::to_string(state) + ".png");
}

std::shared_ptr<engine::Node> GameBoxLayer::gameButton(int64_t gameId) const
{
    if (!_list)
        return nullptr;
    for (const auto& item : _list->getItems())
        if (item->getTag() == gameId)
            return item;
    return nullptr;
}

void GameBoxLayer::selectGame(int64_t gameId)
{
    auto touched = std::dynamic_pointer_cast<engine::Button>(gameButton(gameId));
    // Disabled has two meanings here: an unavailable game or the one already selected. Either way
    // nothing changes.
    if (!touched || (!touched->isEnabled() && gameId != _curentGameID))
        return;
    if (gameId == _curentGameID)
        return;
    // Going from game 12 to 34 enables 12 again with caption 1, then disables 34 with caption 2,
    // so the chosen button cannot be tapped twice. On the first selection there is no earlier
    // button to restore.
    if (auto before = std::dynamic_pointer_cast<engine::Button>(gameButton(_curentGameID))) {
        before->setEnabled(true);
        setCaption(before, _curentGameID, 1);
    }
    touched->setEnabled(false);
    setCaption(touched, gameId, 2);
    _curentGameID = gameId;
    showRuleLayer(gameId);
}

void GameBoxLayer::showRuleLayer(int64_t gameId)
{
    if (auto node = nodeOf(_ruleLayer))
        node->setVisible(false);
    _ruleLayer = nullptr;
    // Each game's layer is made once and afterwards only hidden and shown, so it keeps its state
    // when the player switches games and comes back.
    if (auto made = _rules.find(gameId); made != _rules.end()) {
        _ruleLayer = made->second;
        if (auto node = nodeOf(_ruleLayer))
            node->setVisible(true);
        readTip();
        return;
    }
    const std::string module = kRulePrefix + std::to_string(gameId);
    auto& registry = theModuleRegistry();
    auto layer = registry.has(module) ? registry.create<GameBoxRuleLayerScreen>(module) : nullptr;
    // A game without a rule module stays selected but has no layer, so its tip is empty and
    // onCreateTapped has no rules to send.
    if (!layer) {
        hallWarn("no this rule");
        readTip();
        return;
    }
    _ruleLayer = layer;
    readTip();
    _rules[gameId] = layer;
    if (auto node = nodeOf(layer); node && _createPanel)
        _createPanel->addChild(node);
}

void GameBoxLayer::readTip()
{
    if (!_tip)
        return;
    // Cleared first, so that a game without a tip does not go on showing the previous one's.
    _tip->setString("");
    if (_ruleLayer)
        if (auto text = _ruleLayer->getTipText())
            _tip->setString(*text);
}

void GameBoxLayer::onCreateTapped()
{
    // kNoGame is 65535, which passes the range check as an ordinary id, so it needs a test of its
    // own.
    if (!isGameId(_curentGameID) || _curentGameID == kNoGame)
        return;
    const auto gameId = static_cast<uint32_t>(_curentGameID);
    auto& plaza = host::thePlazaController();
    plaza.setSelectGameId(gameId);
    // A game that is not up to date opens the download dialog instead, and no create request is
    // sent from this method. The lobby has been told the selected game by then.
    if (!theTmClientLogic().checkUpdateGame(gameId)) {
        DownloadProgressLayer::open(gameId);
        return;
    }
    if (!_ruleLayer)
        return;
    const GameBoxCreateInfo info = _ruleLayer->getCreateBoxInfo();
    // Rule values are 64-bit and are limited rather than wrapped by the cast: -5 becomes 0 and
    // 5000000000 becomes 4294967295. An absent chair count goes out as 0 and an absent start flag
    // as false.
    auto clampU32 = [](int64_t v) { return static_cast<uint32_t>(std::clamp<int64_t>(v, 0, UINT32_MAX)); };
    plaza.tryCreateGameBox(gameId, clampU32(info.boxRound), info.baseScore, info.options, clampU32(info.duration),
                           static_cast<int>(std::clamp<int64_t>(info.payRule, INT32_MIN, INT32_MAX)),
                           clampU32(info.reqChairCount.value_or(0)), info.reqCanStart.value_or(false));
}

// --- join page ---

void GameBoxLayer::collectDigitLabels()
{
    boxIdvec.clear();
    // Labels are collected from boxid_0_label up to the first missing number, so the layout
    // decides the code's length and a gap in the names cuts it short.
    for (int n = 0;; ++n) {
        auto label = _joinPanel ? std::dynamic_pointer_cast<engine::Text>(
                                      _joinPanel->findDescendantByName("boxid_" + std::to_string(n) + "_label"))
                                : nullptr;
        if (!label)
            break;
        boxIdvec.push_back(label);
    }
    if (boxIdvec.empty())
        hallWarn("GameBoxLayer: no code labels in " + std::string(kLayout));
    clearCode();
}

void GameBoxLayer::clearCode()
{
    for (const auto& label : boxIdvec)
        label->setString("");
    // Counts from 1 and names the next free label, so it runs from 1 to the number of labels plus
    // 1.
    inputNumCount = 1;
}

void GameBoxLayer::pressKey(int key)
{
    if (key == kClearKey) {
        clearCode();
        return;
    }
    if (key == kDeleteKey) {
        // After two digits the position is 3; deleting makes it 2 and empties boxIdvec[1], the
        // second digit. At 1 there is nothing to delete.
        if (inputNumCount > 1) {
            --inputNumCount;
            boxIdvec[inputNumCount - 1]->setString("");
        }
        return;
    }
    // Also turns digits away when the layout has no labels, since position 1 is already past the
    // end.
    if (key < 0 || key > 9 || inputNumCount > boxIdvec.size())
        return;
    boxIdvec[inputNumCount - 1]->setString(std::to_string(key));
    ++inputNumCount;
    // With six labels the sixth digit moves the position to 7, which sends the code with no
    // separate confirm key.
    if (inputNumCount > boxIdvec.size())
        sendCode();
}

void GameBoxLayer::sendCode()
{
    std::string digits;
    for (const auto& label : boxIdvec)
        digits += label->getString();
    uint64_t code = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    // The digits were copied out before this, as clearing empties the labels. It happens for good
    // and bad codes alike, so the keypad is ready for another try.
    clearCode();
    // Parsed as 64 bits so that a number too large for 32 can be seen and refused: 4294967296 is
    // rejected, while 0012 is accepted as 12.
    if (error != std::errc() || end != digits.data() + digits.size() || code > UINT32_MAX) {
        hallWarn("GameBoxLayer: the code " + digits + " is no private-table number");
        return;
    }
    host::thePlazaController().tryEnterGameBox(static_cast<uint32_t>(code));
}

// --- closing ---

void GameBoxLayer::closeDialog()
{
    // The back button, a touch outside and onClose all end here.
    closeOnce(true);
}

void GameBoxLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // Without a background a touch never closes this dialog, so the back button or onClose has to.
    if (_bg && !_bg->getWorldBoundingBox().containsPoint(touch.getLocation()))
        closeDialog();
}

} // namespace hall
