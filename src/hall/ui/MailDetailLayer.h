// One mail of the web mail box: its title, time, whole text and attachment cells. Opening an
// unread mail marks it read; the receive button takes the attachment and shows it in the reward
// pop-up (or, once there is nothing to receive, closes). A cell of an item opens a small info
// panel. Closing raises EVENT_MAIL_DETAIL_CLOSED at once, so the message centre reloads.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "hall/common/DialogBase.h"
#include "hall/common/MailRecords.h"
#include "hall/common/RewardEntry.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ImageView;
class ScrollView;
class Text;
class Widget;
} // namespace engine

namespace hall {

class WebAnswer;

class MailDetailLayer : public DialogBase, public MailDetailScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/mail_detail_layer.csb";
    static constexpr const char* kReceiveCaption = "images/Mail3/lingquzi.png";
    static constexpr const char* kOkCaption = "images/Common3/ok.png";
    static constexpr float kTallerText = 100;
    static constexpr size_t kLongItemName = 7;
    static constexpr float kLongItemNameSize = 20;

    MailDetailLayer(Key key, std::optional<engine::Color4B> mask, MailRecord mail);
    static std::shared_ptr<MailDetailLayer> create(MailRecord mail, std::optional<engine::Color4B> mask = std::nullopt);

    void onReceiveClicked();
    void onAttachmentInfoClick(int64_t itemId, const engine::Node& cell);
    void onClose() override;

    // What tests read.
    bool received() const { return m_received; }
    const RewardList& rewards() const { return m_rewards; }
    const std::shared_ptr<engine::ScrollView>& attachmentList() const { return _attachmentList; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    void findWidgets();
    void showMail();
    void initAttachmentList();
    void makeTextTaller();
    void markRead();
    void onReceived(const WebAnswer& answer);
    void hideInfo();

    MailRecord m_mail;
    RewardList m_rewards;
    bool m_received = false;
    bool m_infoJustShown = false;
    bool m_taller = false;
    bool m_markedRead = false;

    engine::NodePtr _bg;
    std::shared_ptr<engine::Text> _title, _time, _body;
    std::shared_ptr<engine::ScrollView> _bodyScroll, _attachmentList;
    engine::NodePtr _cellTemplate;
    std::shared_ptr<engine::Widget> _receiveBtn;
    std::shared_ptr<engine::ImageView> _caption;
    engine::NodePtr _info;
    std::shared_ptr<engine::Text> _infoName, _infoIntro;
};

} // namespace hall
