// The broadcast log: the newest messages of the hall's scroller (system notices and players'
// horns), and the horn sender, which uses one big horn (item 2) per message; a player without
// horns is led to the item's purchase dialog.
//
// The table's read-only log derives from it: made by create<T>() (constructor, then loadUI()
// from onCreate), it may replace the hooks below and hide the send controls after the base's
// loadUI.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "engine/ui/EditBox.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ListView;
class Text;
class Widget;
} // namespace engine

namespace host {
class UserItem;
}

namespace hall {

class PlazaMessageLayer : public TextFieldDialog, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/plaza_message_layer.csb";
    static constexpr int kMaxLength = 90;

    explicit PlazaMessageLayer(Key key);
    template <class T = PlazaMessageLayer>
    static std::shared_ptr<T> create()
    {
        return make<T>();
    }

    // --- hooks a derived log may replace ---
    // Builds the dialog from its layout and keeps the root in _rootNode.
    virtual void loadUI();
    virtual void onBuyHornBtnClick();
    virtual void onSendOutBtnClick();
    // Appends one row of the log.
    virtual void insertItem(int type, const std::string& text);
    virtual void handlePlazaMessage(int type, int flags, const std::string& text);
    virtual void handleItemUpdate(int64_t itemId);

    // What tests read.
    const std::shared_ptr<engine::ListView>& messageList() const { return _messageList; }
    const engine::EditBoxPtr& editBox() const { return _editBox; }
    bool isWaiting() const { return m_waiting.isShown(); }
    const std::optional<std::string>& lastSent() const { return m_lastSent; }

protected:
    void onCreate() override;
    void onEnterTransitionFinish() override;
    void onExit() override;
    void onClose() override { closeLog(m_clickOnClose); }
    void onBackKey(engine::Event& event) override;
    // Outside touches do nothing here; a derived log may close on them.
    void onTouchEnded(engine::Touch& /*touch*/, engine::Event& /*event*/) override {}

    void initMessageLogList();
    void readHornItem();
    void scrollToBottom();

    std::shared_ptr<engine::ListView> _messageList;
    engine::NodePtr _messageTemplate;
    std::shared_ptr<engine::Text> _tempText;
    std::shared_ptr<engine::Text> _textCount;
    engine::NodePtr _hornCount;
    engine::NodePtr _messagePanel;
    engine::EditBoxPtr _editBox;

private:
    void closeLog(bool click);
    void drawHornCount();
    void onEditReturn(engine::EditBox& box);

    std::set<std::string> m_listedSystemTexts;
    std::shared_ptr<host::UserItem> m_horn;
    std::optional<std::string> m_lastSent;
    LocalWaitingIndicator m_waiting;
    bool m_filled = false;
    bool m_clickOnClose = true;
};

} // namespace hall
