// The contact centre: recommended users, my contacts and friend requests on three tabs, and a
// search for users by id, nickname or mobile number. Contacts, requests and searches travel over
// the lobby connection; recommended users come from the web API. Requests are answered here,
// friend requests sent through ContactAddLayer, a contact's card opened in ContactInfoLayer.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EditBox.h"
#include "hall/common/ContactRecords.h"
#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"
#include "host/HostValue.h"

namespace engine {
class ListView;
class ScrollView;
class Widget;
} // namespace engine

namespace host {
class ContactUser;
}

namespace hall {

struct RecommendedUser;

class ContactLayer : public TextFieldDialog, public ContactScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/contact_layer.csb";
    static constexpr float kIconGap = 10;
    static constexpr int kPerRow = 2;

    enum class Tab { None, Recommend, MyContact, Apply };
    enum class Panel { Recommend, MyContact, Apply, Search };

    explicit ContactLayer(Key key);
    static std::shared_ptr<ContactLayer> create();

    void showWithRecommend() override { selectTab(Tab::Recommend); }
    void showWithMyContact() override { selectTab(Tab::MyContact); }
    void showWithApply() override { selectTab(Tab::Apply); }

    void onSearchBtnClicked();
    void onAddBtnClicked(int64_t userId);
    // Answers a pending request: agree (true) or refuse.
    void onAgresBtnClicked(int64_t userId, bool agree);

    Tab currentTab() const { return m_tab; }
    bool applyDotShown() const;
    const std::shared_ptr<engine::ScrollView>& gridView() const { return _gridView; }
    const std::shared_ptr<engine::ListView>& listView() const { return _listView; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onEnterTransitionFinish() override;
    void onExit() override;
    void onClose() override;

private:
    void findWidgets();
    void takeTemplates();
    void listenToLobby();
    std::shared_ptr<engine::Widget> tabButton(Tab tab) const;
    void selectTab(Tab tab);
    void showPanel(Panel panel);

    // Grid: recommended users and search results.
    void fillRecommended();
    void addCell(int64_t userId, const std::string& name, const std::string& face, int64_t gender,
                 const std::vector<int64_t>* labels, bool canAdd);
    void layOutGrid();
    void onSearchAnswer(const std::vector<FoundUser>& found);

    // List: contacts and requests.
    void fillContacts();
    void addContactRow(const host::ContactUser& contact);
    void fillRequests();
    void addRequestRow(const host::HostValue& request);
    void refreshApplyTip();
    void onNewRequest(std::optional<int64_t> userId);
    void onRequestsAnswered();

    static bool isContact(int64_t userId);
    void setFace(const engine::NodePtr& item, const std::string& face, bool grey = false);
    void setNameAndGender(const engine::NodePtr& item, const std::string& name, int64_t gender);

    Tab m_tab = Tab::None;
    std::optional<Panel> m_panel;
    std::array<std::shared_ptr<engine::Widget>, 3> _tabButtons;
    std::shared_ptr<engine::ScrollView> _gridView;
    std::shared_ptr<engine::ListView> _listView;
    engine::NodePtr _refreshBtn, _noContactTip, _noApplyTip, _applyDot;
    engine::EditBoxPtr _searchBox;
    engine::NodePtr _cellTemplate, _rowTemplate, _applyTemplate;
};

} // namespace hall
