// The private-table create and join dialog. The create page lists the private-table games (or
// the ones given), shows the selected game's rule layer and asks the lobby to create a table with
// its rules; the join page is a keypad whose last digit sends the code at once.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ListView;
class Text;
} // namespace engine

namespace hall {

class GameBoxLayer : public DialogBase, public GameBoxLayerScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/game_box_layer.csb";
    static constexpr int kJoinPage = 1;
    static constexpr int64_t kNoGame = 65535;
    static constexpr const char* kBtnPath = "rules/uibehave_3/btns/btn_";
    static constexpr const char* kRulePrefix = "rules.uibehave_3.GameBoxRuleLayer";

    GameBoxLayer(Key key, int page);

    // Page 1: join; anything else: create.
    static std::shared_ptr<GameBoxLayer> createWithData(int page = 0);

    void setGameList(const std::vector<int64_t>& gameIds) override;

    // Keypad key 0-9 types a digit, 10 clears the code, 11 deletes the last digit.
    void pressKey(int key);
    void showPage(int page);
    // Selects an offered game (its button's action); a disabled or unknown game is ignored.
    void selectGame(int64_t gameId);
    void onCreateTapped();
    void closeDialog();

    int page() const { return m_page; }
    int shownPage() const { return m_shownPage; }
    int64_t selectedGame() const { return _curentGameID; }
    size_t codeLength() const { return boxIdvec.size(); }
    size_t ruleLayersMade() const { return _rules.size(); }
    const std::shared_ptr<GameBoxRuleLayerScreen>& ruleLayer() const { return _ruleLayer; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onClose() override { closeDialog(); }
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void buildGameList();
    std::shared_ptr<engine::Node> addGameButton(int64_t gameId, bool enabled);
    void setCaption(const std::shared_ptr<engine::Node>& button, int64_t gameId, int state);
    std::shared_ptr<engine::Node> gameButton(int64_t gameId) const;
    void showRuleLayer(int64_t gameId);
    void readTip();
    void collectDigitLabels();
    void clearCode();
    void sendCode();

    int m_page;
    int m_shownPage = -1;
    int64_t _curentGameID = kNoGame;
    std::vector<int64_t> _gameList;
    std::map<int64_t, std::shared_ptr<GameBoxRuleLayerScreen>> _rules;
    std::shared_ptr<GameBoxRuleLayerScreen> _ruleLayer;
    std::vector<std::shared_ptr<engine::Text>> boxIdvec;
    size_t inputNumCount = 1;

    std::shared_ptr<engine::Node> _bg, _createPanel, _joinPanel, _createTab, _joinTab, _gameItem;
    std::shared_ptr<engine::ListView> _list;
    std::shared_ptr<engine::Text> _tip;
};

} // namespace hall
