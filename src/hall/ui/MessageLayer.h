// The message centre: system notices from config/ActivityList.xml on one tab, the web mail box on
// the other, with receive-all and delete-all and the unread count on the mail tab. A mail row
// opens MailDetailLayer; its close loads the list again. Leaving the scene reports the daily
// pop-up queue's "message" entry done.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hall/common/DialogBase.h"
#include "hall/common/LocalWaitingIndicator.h"
#include "hall/common/MailRecords.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ListView;
class ScrollView;
class Text;
class Widget;
} // namespace engine

namespace hall {

class WebAnswer;

class MessageLayer : public DialogBase, public MessageScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/message_layer.csb";
    static constexpr const char* kNoticeFile = "config/ActivityList.xml";
    static constexpr const char* kReadRow = "images/Mail3/youjianyidu.png";
    static constexpr const char* kReadSender = "images/Mail3/xitongtouxiang2.png";

    enum class Tab { None, Message, Mail };

    struct Notice {
        int64_t id = 0;
        std::string name;
        std::optional<std::string> itemName;
        std::string info;
        std::string timeText;
        std::optional<std::string> url;
    };

    explicit MessageLayer(Key key);
    static std::shared_ptr<MessageLayer> create();

    // The notices of the file, in document order (none for a missing or broken file).
    static std::vector<Notice> readNotices(const char* path = kNoticeFile);

    void showWithMessage() override { selectTab(Tab::Message); }
    void showWithMail() override { selectTab(Tab::Mail); }
    void selectTab(Tab tab);
    void onReceiveAllClicked();
    void onDeleteAllClicked();
    void onClose() override;

    // What tests read.
    Tab currentTab() const { return m_tab; }
    std::optional<int64_t> selectedNotice() const { return m_selected; }
    bool isWaiting() const { return m_waiting.isShown(); }
    const std::vector<MailRecord>& listedMails() const { return m_mails; }
    const std::shared_ptr<engine::ScrollView>& mailList() const { return _mailList; }
    const std::shared_ptr<engine::ListView>& noticeList() const { return _noticeList; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void findWidgets();
    void listenToAnswers();

    // Notices
    void fillNotices();
    void selectNotice(size_t index);
    void onGoClicked(const std::string& url);

    // Mails
    void requestNewMailList();
    void onMailList(const WebAnswer& answer);
    engine::NodePtr makeMailRow(const MailRecord& mail, int64_t now);
    void showMailBox(bool any);
    void openMail(const MailRecord& mail);
    void onReceiveAll(const WebAnswer& answer);
    void onDeleteAll(const WebAnswer& answer);
    void setUnreadCount(int64_t count);
    void drawUnreadCount();
    void showWaiting();

    Tab m_tab = Tab::None;
    std::vector<Notice> m_notices;
    std::optional<int64_t> m_selected;
    std::vector<MailRecord> m_mails; // the rows shown
    LocalWaitingIndicator m_waiting;

    engine::NodePtr _bg;
    std::shared_ptr<engine::Widget> _messageTab, _mailTab;
    engine::NodePtr _messagePanel, _mailPanel;
    std::shared_ptr<engine::ListView> _noticeList;
    engine::NodePtr _noticeTemplate;
    std::vector<std::shared_ptr<engine::Widget>> _noticeRows;
    std::shared_ptr<engine::Text> _noticeTitle, _noticeInfo, _noticeTime;
    std::shared_ptr<engine::Widget> _goBtn;
    std::shared_ptr<engine::ScrollView> _mailList;
    engine::NodePtr _mailTemplate;
    engine::NodePtr _receiveAllBtn, _deleteAllBtn, _noMailTip;
    engine::NodePtr _countBg;
    std::shared_ptr<engine::Text> _countText;
};

} // namespace hall
