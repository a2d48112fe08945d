/*
 * Runs the contact centre by emptying and refilling two shared containers: a grid for recommended
 * users and search results, a list for contacts and requests. m_tab holds the selected tab and
 * m_panel what is displayed; the two differ while search results are on screen, and event handlers
 * compare them before they touch the list. Cells and rows are cloned from templates that
 * takeTemplates lifts out of the layout, so it must run before anything is filled. Pending
 * requests and recommended users live in the hall data store, contacts in the host's player
 * object.
 */
#include "hall/ui/ContactLayer.h"

#include "engine/base/Log.h"
#include "engine/base/TextReplace.h"
#include "engine/ui/NodeCloner.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/NodePlacement.h"
#include "hall/config/ClientString.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ContactAddLayer.h"
#include "hall/ui/ContactInfoLayer.h"
#include "hall/ui/ContactRules.h"
#include "hall/ui/ToastLayer.h"
#include "host/AppDelegateBase.h"
#include "host/ContactUser.h"
#include "host/HostObjects.h"
#include "host/Myself.h"
#include "host/PlazaSession.h"
#include "host/WaitingLayer.h"

namespace hall {

namespace {

namespace U = ServiceString::UserDefine;

constexpr int kFemale = 2;
constexpr const char* kFemaleIcon = "images/Contact3/female.png";
constexpr const char* kMaleIcon = "images/Contact3/male.png";

// Narrows a 64-bit id to the 32 bits the host works with. Zero, negative and larger values give
// nullopt instead of a wrapped id that would belong to someone else.
std::optional<uint32_t> hostUserId(int64_t id)
{
    if (id <= 0 || id > int64_t(UINT32_MAX))
        return std::nullopt;
    return uint32_t(id);
}

// Accepts null, so a widget the layout does not have is simply skipped by the callers.
void show(const engine::NodePtr& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

std::string withoutCarriageReturns(std::string text)
{
    std::erase(text, '\r');
    return text;
}

std::string faceOf(const std::string& customFace, int64_t faceId)
{
    return host::theAppDelegateBase().loadFace(customFace, int32_t(faceId));
}

void onClick(const std::shared_ptr<engine::Widget>& widget, std::function<void()> fn)
{
    if (widget)
        widget->addClickEventListener([fn = std::move(fn)](engine::Widget&) { fn(); });
}

} // namespace

ContactLayer::ContactLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<ContactLayer> ContactLayer::create() { return make<ContactLayer>(); }

// --- construction ---

void ContactLayer::onCreate()
{
    setName("ContactLayer");
    loadLayout(kLayout);
    findWidgets();
    takeTemplates();
    show(_applyDot, false);
    for (const auto& node : {_refreshBtn, _noContactTip, _noApplyTip})
        show(node, false);
    // Both containers stay hidden until one of the showWith calls selects a tab.
    show(_gridView, false);
    show(_listView, false);
    // Subscribed last, so the widgets and templates the handlers use are already in place.
    listenToLobby();
}

void ContactLayer::findWidgets()
{
    onClick(find<engine::Widget>("bg_img/close_btn"), [this] { onClose(); });
    // The order must match the indices in tabButton: 0 recommend, 1 my contacts, 2 requests.
    const std::array<std::pair<const char*, Tab>, 3> tabs{{{"bg_img/recommend_tab_btn", Tab::Recommend},
                                                            {"bg_img/contact_tab_btn", Tab::MyContact},
                                                            {"bg_img/apply_tab_btn", Tab::Apply}}};
    for (size_t i = 0; i < tabs.size(); ++i) {
        _tabButtons[i] = find<engine::Widget>(tabs[i].first);
        onClick(_tabButtons[i], [this, tab = tabs[i].second] {
            theAudioMgr().playClick();
            selectTab(tab);
        });
    }
    _applyDot = find("bg_img/apply_dot_img");
    _gridView = find<engine::ScrollView>("bg_img/grid_view");
    _listView = find<engine::ListView>("bg_img/list_view");
    _noContactTip = find("bg_img/no_contact_tip");
    _noApplyTip = find("bg_img/no_apply_tip");
    _refreshBtn = find("bg_img/refresh_btn");
    onClick(std::dynamic_pointer_cast<engine::Widget>(_refreshBtn), [] {
        theAudioMgr().playClick();
        theTmApiRequest().requestRecommendUsers();
    });
    _searchBox = makeEditBox("bg_img/search_edit", field(0));
    onClick(find<engine::Widget>("bg_img/search_btn"), [this] {
        theAudioMgr().playClick();
        onSearchBtnClicked();
    });
}

// The layout carries one sample of each cell and row. They are cloned first and the containers
// emptied afterwards; the other way round there would be nothing left to copy. A sample that is
// not found leaves its template null, and addCell, addContactRow or addRequestRow then adds
// nothing.
void ContactLayer::takeTemplates()
{
    if (_gridView) {
        if (auto cell = _gridView->getChildByName("cell_item"))
            _cellTemplate = engine::NodeCloner::clone(*cell);
        _gridView->removeAllChildren();
    }
    if (_listView) {
        for (const auto& item : _listView->getItems()) {
            if (item->getName() == "row_item")
                _rowTemplate = engine::NodeCloner::clone(*item);
            else if (item->getName() == "apply_item")
                _applyTemplate = engine::NodeCloner::clone(*item);
        }
        _listView->removeAllItems();
    }
    if (!_cellTemplate || !_rowTemplate || !_applyTemplate)
        engine::logLine("ContactLayer: the layout lacks a cell or row template; those entries are not shown");
}

void ContactLayer::listenToLobby()
{
    namespace E = HallEventType;
    listen(E::EVENT_USER_SEARCH_USER, [this](const E::FoundUsers& found) { onSearchAnswer(found); });
    // Both checks are needed: after a search the tab can still be MyContact while the panel is
    // Search, and a contact update must not wipe the results. Before the first selection m_panel
    // is empty and equals no panel.
    auto contactsChanged = [this] {
        if (m_tab == Tab::MyContact && m_panel == Panel::MyContact)
            showPanel(Panel::MyContact);
    };
    listen(E::EVENT_CONTACT_USER_UPDATE, contactsChanged);
    listen(E::EVENT_CONTACT_USER_REMOVE, contactsChanged);
    listen(E::EVENT_RECOMMEND_USERS, [this](const WebAnswer&) { fillRecommended(); });
    listen(E::EVENT_CONTACT_USER_VERIFY, [this](std::optional<int64_t> userId) { onNewRequest(userId); });
    listen(E::EVENT_CONTACT_USER_VERIFY_RESULT, [this] { onRequestsAnswered(); });
}

void ContactLayer::onEnter()
{
    TextFieldDialog::onEnter();
    showEnterAnimation(_rootNode);
}

void ContactLayer::onEnterTransitionFinish()
{
    TextFieldDialog::onEnterTransitionFinish();
    // Requests that were pending before the dialog opened raise no event here, so the dot is set
    // from the store.
    if (!theHallDataMgr().verifyContacts.empty())
        show(_applyDot, true);
}

void ContactLayer::onExit()
{
    // From here on addCell and layOutGrid return early, as both need the cell template.
    _cellTemplate.reset();
    TextFieldDialog::onExit();
}

// A search may still be unanswered when the dialog closes, so the waiting layer is taken down with
// it.
void ContactLayer::onClose() { closeOnce(true, [] { host::WaitingLayer::show(false); }); }

// --- tabs and panels ---

std::shared_ptr<engine::Widget> ContactLayer::tabButton(Tab tab) const
{
    switch (tab) {
    case Tab::Recommend: return _tabButtons[0];
    case Tab::MyContact: return _tabButtons[1];
    case Tab::Apply: return _tabButtons[2];
    case Tab::None: break;
    }
    return nullptr;
}

// The selected tab is marked by being disabled, which also blocks a second press on it. The
// previous button is enabled before the new one is disabled; when the same tab is selected again,
// this order leaves it disabled, as it should be.
void ContactLayer::selectTab(Tab tab)
{
    if (auto previous = tabButton(m_tab))
        previous->setEnabled(true);
    if (auto pressed = tabButton(tab))
        pressed->setEnabled(false);
    m_tab = tab;
    switch (tab) {
    case Tab::Recommend: return showPanel(Panel::Recommend);
    case Tab::MyContact: return showPanel(Panel::MyContact);
    case Tab::Apply: return showPanel(Panel::Apply);
    case Tab::None: return;
    }
}

// Starts from a clean state: everything is hidden and both containers are emptied, then only the
// parts of the wanted panel come back. Calling it for the panel already shown therefore works as a
// refresh. For Search it only prepares the empty grid, and onSearchAnswer adds the cells.
void ContactLayer::showPanel(Panel panel)
{
    for (const auto& node : {_refreshBtn, _noContactTip, _noApplyTip})
        show(node, false);
    show(_gridView, false);
    show(_listView, false);
    if (_gridView)
        _gridView->removeAllChildren();
    if (_listView)
        _listView->removeAllItems();
    m_panel = panel;
    switch (panel) {
    case Panel::Recommend:
        show(_gridView, true);
        show(_refreshBtn, true);
        // With nothing stored the grid stays empty for now; the answer to the request arrives as
        // EVENT_RECOMMEND_USERS, which calls fillRecommended.
        if (theHallDataMgr().recommendUsers.empty())
            theTmApiRequest().requestRecommendUsers();
        else
            fillRecommended();
        return;
    case Panel::MyContact: show(_listView, true); return fillContacts();
    case Panel::Apply: show(_listView, true); return fillRequests();
    case Panel::Search: show(_gridView, true); return;
    }
}

// --- the grid ---

void ContactLayer::fillRecommended()
{
    if (!_gridView)
        return;
    _gridView->removeAllChildren();
    // Users who are already contacts are still listed, but without the add button.
    for (const RecommendedUser& user : theHallDataMgr().recommendUsers)
        addCell(user.UserId, withoutCarriageReturns(user.NickName), faceOf(user.CustomFaceId, user.FaceId), user.Gender,
                &user.Lables, !isContact(user.UserId));
    layOutGrid();
}

// Adds one cell to the grid without positioning it; callers run layOutGrid once after the last
// cell. labels may be null, as it is for search results. Only the first label is shown: for {3, 7}
// the picture is label_3.png.
void ContactLayer::addCell(int64_t userId, const std::string& name, const std::string& face, int64_t gender,
                           const std::vector<int64_t>* labels, bool canAdd)
{
    if (!_gridView || !_cellTemplate)
        return;
    engine::NodePtr cell = engine::NodeCloner::clone(*_cellTemplate);
    _gridView->addChild(cell);
    setFace(cell, face);
    setNameAndGender(cell, name, gender);
    auto labelBg = find(cell, "label_bg_img");
    const bool hasLabel = labels && !labels->empty();
    show(labelBg, hasLabel);
    if (hasLabel)
        if (auto label = find<engine::ImageView>(cell, "label_img"))
            label->loadTexture("images/Contact3/label_" + std::to_string(labels->front()) + ".png");
    auto add = find<engine::Widget>(cell, "add_btn");
    show(add, canAdd);
    onClick(add, [this, userId] {
        theAudioMgr().playClick();
        onAddBtnClicked(userId);
    });
}

void ContactLayer::layOutGrid()
{
    // The template is passed as the model item, with two cells to a row.
    if (_gridView && _cellTemplate)
        GameClientLibUtil::alignItemsWithAverage(*_gridView, *_cellTemplate, "Horizontally", kPerRow);
}

void ContactLayer::onSearchBtnClicked()
{
    const std::string text = _searchBox ? _searchBox->getText() : std::string();
    if (text.empty()) {
        ToastLayer::show(ClientString::STRING_INPUT_EMPTY);
        return;
    }
    host::thePlazaSession().SendSearchUser(text, ContactRules::searchKind(text));
    host::WaitingLayer::show(true);
}

// Takes down the waiting layer that onSearchBtnClicked put up, before looking at the result, so an
// empty answer does not leave it on screen. An empty answer also keeps the current panel as it is.
void ContactLayer::onSearchAnswer(const std::vector<FoundUser>& found)
{
    host::WaitingLayer::show(false);
    if (found.empty()) {
        ToastLayer::show(ClientString::STRING_SEARCH_NO_USER);
        return;
    }
    // The tab stays current (its refreshes still come) but loses its selected look.
    if (auto current = tabButton(m_tab))
        current->setEnabled(true);
    showPanel(Panel::Search);
    // Every result gets an add button, even the player or an existing contact; onAddBtnClicked
    // sorts those out.
    for (const auto& user : found)
        addCell(user.userId, withoutCarriageReturns(user.name), faceOf(user.customFaceId, user.faceId), user.gender,
                nullptr, true);
    layOutGrid();
}

void ContactLayer::onAddBtnClicked(int64_t userId)
{
    // Checked at the press and not only when the cell was built, because the contact list may have
    // changed since then.
    if (userId == int64_t(host::theMyself().GetId())) {
        ToastLayer::show(ClientString::STRING_ADD_SELF);
        return;
    }
    if (isContact(userId)) {
        ToastLayer::show(ClientString::STRING_ALREADY_BEEN_CONTACT);
        return;
    }
    addChild(ContactAddLayer::create(userId));
}

// --- the list ---

void ContactLayer::fillContacts()
{
    // Null entries are not counted, so a map holding nothing else still shows the tip.
    size_t count = 0;
    host::Myself::ContactMap contacts;
    host::theMyself().GetContacts(contacts);
    for (const auto& [id, contact] : contacts) {
        if (!contact)
            continue;
        addContactRow(*contact);
        ++count;
    }
    show(_noContactTip, count == 0);
}

void ContactLayer::addContactRow(const host::ContactUser& contact)
{
    if (!_listView || !_rowTemplate)
        return;
    engine::NodePtr row = engine::NodeCloner::clone(*_rowTemplate);
    // Online contacts go to the top and offline ones to the end. Each online contact lands above
    // the earlier ones: A online, B offline, C online end up as C, A, B.
    if (contact.IsOnLine())
        _listView->insertCustomItem(row, 0);
    else
        _listView->pushBackCustomItem(row);
    setFace(row, faceOf(contact.GetCustomFace(), contact.GetFaceId()), !contact.IsOnLine());
    setNameAndGender(row, contact.GetNickname(), contact.GetGender());
    const uint32_t id = contact.GetId();
    // The button keeps the id and looks the contact up again when pressed; if it has been removed
    // by then, no card opens.
    onClick(find<engine::Widget>(row, "info_btn"), [this, id] {
        theAudioMgr().playClick();
        if (auto known = host::theMyself().FindContact(id))
            addChild(ContactInfoLayer::create(known));
    });
}

void ContactLayer::fillRequests()
{
    // Appends to whatever the list holds, so callers empty it first, as showPanel and
    // onAgresBtnClicked do.
    for (const auto& [id, request] : theHallDataMgr().verifyContacts)
        addRequestRow(request);
    refreshApplyTip();
}

void ContactLayer::addRequestRow(const host::HostValue& request)
{
    if (!_listView || !_applyTemplate)
        return;
    engine::NodePtr row = engine::NodeCloner::clone(*_applyTemplate);
    _listView->pushBackCustomItem(row);
    setFace(row, faceOf(request["customFaceId"].toText(), request["faceId"].toInt()));
    setNameAndGender(row, request["name"].toText(), request["gender"].toInt());
    if (auto text = find<engine::Text>(row, "verify_text"))
        text->setString(request["verifyText"].toText());
    // Copied out of the request, so the handlers do not depend on the store entry, which is erased
    // once answered.
    const int64_t userId = request["userId"].toInt();
    onClick(find<engine::Widget>(row, "agree_btn"), [this, userId] { onAgresBtnClicked(userId, true); });
    onClick(find<engine::Widget>(row, "refuse_btn"), [this, userId] { onAgresBtnClicked(userId, false); });
}

void ContactLayer::refreshApplyTip()
{
    show(_noApplyTip, theHallDataMgr().verifyContacts.empty());
}

void ContactLayer::onAgresBtnClicked(int64_t userId, bool agree)
{
    theAudioMgr().playClick();
    // An id the host cannot take sends nothing, but the request below is still erased and its row
    // disappears.
    if (const auto id = hostUserId(userId)) {
        auto& lobby = host::thePlazaSession();
        lobby.SendAddFriendAnswer(*id, agree ? U::CONTACT_VERIFY_R_AGREED : U::CONTACT_VERIFY_R_REFUSED);
        // Agreeing also sends a friend request back to the same user, with an empty text, if the
        // host offers that operation.
        if (agree && host::hostHasOperation("PlazaSession", "SendAddFriend"))
            lobby.SendAddFriend(*id, "");
    }
    // Erased before the event goes out, because onRequestsAnswered puts the dot out only if it
    // finds no request left.
    theHallDataMgr().verifyContacts.erase(userId);
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_CONTACT_USER_VERIFY_RESULT);
    // Rebuilt from the store, which also brings up the empty tip after the last answer. Any other
    // panel is left alone, since the list is shared.
    if (m_panel == Panel::Apply) {
        if (_listView)
            _listView->removeAllItems();
        fillRequests();
    }
}

void ContactLayer::onNewRequest(std::optional<int64_t> userId)
{
    const auto& pending = theHallDataMgr().verifyContacts;
    const bool applyShown = m_tab == Tab::Apply && m_panel == Panel::Apply;
    // Without an id there is no single request to add, so a visible request panel is rebuilt whole
    // and otherwise nothing changes.
    if (!userId) {
        if (applyShown)
            showPanel(Panel::Apply);
        return;
    }
    // The event carries only the id; the request itself must already be in the store, or it is
    // passed over.
    auto it = pending.find(*userId);
    if (it == pending.end())
        return;
    // A visible panel gets just the new row at its end. In all other cases, search results over
    // the Apply tab included, the dot announces the request.
    if (applyShown) {
        addRequestRow(it->second);
        show(_noApplyTip, false);
    } else {
        show(_applyDot, true);
    }
}

void ContactLayer::onRequestsAnswered()
{
    // With two requests pending, the first answer leaves the dot lit and the second puts it out.
    // Opening the tab alone does not clear it.
    if (theHallDataMgr().verifyContacts.empty())
        show(_applyDot, false);
}

bool ContactLayer::applyDotShown() const { return _applyDot && _applyDot->isVisible(); }

// --- cells and rows ---

bool ContactLayer::isContact(int64_t userId)
{
    // An id outside the host's range counts as no contact.
    const auto id = hostUserId(userId);
    return id && host::theMyself().FindContact(*id) != nullptr;
}

void ContactLayer::setFace(const engine::NodePtr& item, const std::string& face, bool grey)
{
    auto image = find<engine::ImageView>(item, "face_img");
    if (!image)
        return;
    image->loadTexture(face);
    image->setShaderProgram(grey ? engine::ShaderProgram::grey() : nullptr);
}

void ContactLayer::setNameAndGender(const engine::NodePtr& item, const std::string& name, int64_t gender)
{
    auto text = find<engine::Text>(item, "name_text");
    if (text)
        text->setString(name);
    auto icon = find<engine::ImageView>(item, "gender_img");
    if (!icon)
        return;
    icon->loadTexture(gender == kFemale ? kFemaleIcon : kMaleIcon);
    // Placed after the name has been set, because the icon follows the text with a gap of 10.
    // Without a name text it keeps its place from the layout.
    if (text)
        placeAfter(*icon, *text, kIconGap);
}

} // namespace hall
