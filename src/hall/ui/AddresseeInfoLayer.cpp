/*
 * Collects a delivery address and sends it with a prize request. onCreate sets up the edit boxes
 * and three linked pick lists, where choose fills the next level from the chosen region's
 * children; after the enter transition fillRemembered puts in the last saved address. The texts on
 * screen are the form's only state: onSave reads the boxes and the chosen labels, not the list
 * entries. It then checks them, writes them to the user config, sends the request and removes the
 * dialog.
 */
#include "hall/ui/AddresseeInfoLayer.h"

#include "engine/base/Touch.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "hall/core/AccountChecks.h"
#include "hall/common/AddresseeDetail.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/WebRecordDecode.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

namespace {

using engine::EditBox;

// Used for the phone box's field and again in onSave as the least length accepted.
constexpr size_t kPhoneLength = 11;
constexpr float kListHeightFactor = 1.01f;

// The geography file as records: country > provinces > cities > districts, each with a name.
struct GeoDistrict {
    std::string Name;
    static constexpr auto fields() { return std::tuple{webField("Name", &GeoDistrict::Name)}; }
};
struct GeoCity {
    std::string Name;
    std::vector<GeoDistrict> Districts;
    static constexpr auto fields()
    {
        return std::tuple{webField("Name", &GeoCity::Name), webField("Districts", &GeoCity::Districts)};
    }
};
struct GeoProvince {
    std::string Name;
    std::vector<GeoCity> Cities;
    static constexpr auto fields()
    {
        return std::tuple{webField("Name", &GeoProvince::Name), webField("Cities", &GeoProvince::Cities)};
    }
};
struct GeoCountry {
    std::vector<GeoProvince> Provinces;
    static constexpr auto fields() { return std::tuple{webField("Provinces", &GeoCountry::Provinces)}; }
};

// Indexed by Level, so the order must match that enum. Each name is also the prefix of the
// layout's nodes: "cities" leads to cities_scrolllView, cities_text, cities_img and cities_btn,
// spelled as in the layout.
constexpr const char* kListNames[] = {"provinces", "cities", "districts"};

engine::Color4B opaque(engine::Color3B c) { return {c.r, c.g, c.b, 255}; }

} // namespace

AddresseeInfoLayer::AddresseeInfoLayer(Key key, int64_t id) : TextFieldDialog(key), _id(id) {}

std::shared_ptr<AddresseeInfoLayer> AddresseeInfoLayer::create(int64_t id) { return make<AddresseeInfoLayer>(id); }

// Copies the decoded geography into nested regions. A file that is not an array, is empty or does
// not decode gives no provinces, which leaves the pick lists empty but the form usable.
std::vector<AddresseeInfoLayer::Region> AddresseeInfoLayer::provinces()
{
    const auto& countries = theHallResourceReaders().getGeographyJson();
    GeoCountry first;
    if (!countries.is_array() || countries.empty() || !decodeWebRecord(countries.front(), first))
        return {};
    std::vector<Region> out;
    for (const auto& province : first.Provinces) {
        Region p{province.Name, {}};
        for (const auto& city : province.Cities) {
            Region c{city.Name, {}};
            for (const auto& district : city.Districts)
                c.children.push_back({district.Name, {}});
            p.children.push_back(std::move(c));
        }
        out.push_back(std::move(p));
    }
    return out;
}

void AddresseeInfoLayer::onCreate()
{
    setName("AddresseeInfoLayer");
    loadLayout(kLayout);
    setBody(find("bg_img"));
    makeEditBoxes();
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto save = find<engine::Button>("save_btn"))
        save->addClickEventListener([this](engine::Widget&) { onSave(); });
    // All three lists need their view and template before the provinces are filled in, since
    // fillList shows nothing without them.
    for (int level = kProvince; level < kLevels; ++level)
        makePickList(Level(level), kListNames[level]);
    fillList(kProvince, provinces());
}

// The street address uses two widgets in turn: a text label while idle and an edit box while
// typing. The box starts hidden, a tap on the label shows it and opens the keyboard, and the begin
// and return callbacks swap the two.
void AddresseeInfoLayer::makeEditBoxes()
{
    auto styled = [](const engine::EditBoxPtr& box) {
        if (box)
            box->setFontColor(kTextColor);
        return box;
    };
    _nameBox = styled(makeEditBox("name_img/name_textfield", field(0)));
    _phoneBox = styled(makeEditBox("phone_img/phone_textfield", field(int(kPhoneLength), kPhoneLift, EditBox::InputMode::PhoneNumber)));
    Field address = field(0, kAddressLift);
    address.onBegin = [this](EditBox&) { onAddressBegin(); };
    address.onReturn = [this](EditBox&) { onAddressReturn(); };
    _addressBox = styled(makeEditBox("address_img/address_textfield", address));
    if (_addressBox)
        _addressBox->setVisible(false);
    if ((_addressText = find<engine::Text>("address_img/address_text"))) {
        // Read before showAddressLabel overwrites the label, as this is the only place the
        // layout's hint text is taken from it.
        _addressPlaceHolder = _addressText->getString();
        _addressText->setTouchEnabled(true);
        _addressText->addClickEventListener([this](engine::Widget&) {
            if (!_addressBox)
                return;
            _addressBox->setVisible(true);
            _addressBox->openKeyboard();
        });
    }
    if (_addressPlaceHolder.empty() && _addressBox)
        _addressPlaceHolder = _addressBox->getPlaceHolder();
    showAddressLabel("");
}

void AddresseeInfoLayer::makePickList(Level level, const char* name)
{
    PickList& list = m_lists[level];
    list.view = find<engine::ScrollView>(std::string(name) + "_scrolllView");
    if (list.view) {
        list.view->setVisible(false);
        if (auto item = list.view->getChildByName("item_text")) {
            // The template is cloned and the original removed, so that the list holds nothing but
            // real entries and the template survives the clearing in fillList.
            list.itemTemplate = engine::NodeCloner::clone(*item);
            list.view->removeChild(item);
        } else {
            find(list.view, "item_text"); // logs the missing template
        }
    }
    list.chosen = find<engine::Text>(std::string(name) + "_text");
    if (list.chosen)
        list.chosen->setString("");
    // Both the field image and the arrow button open the list; onTouchEnded relies on the same two
    // suffixes.
    for (const char* opener : {"_img", "_btn"})
        if (auto widget = find<engine::Widget>(std::string(name) + opener)) {
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, level](engine::Widget&) { toggleList(level); });
        }
}

// Replaces what a level offers. The entries are stored even when there is no view, and each item
// captures its index in them, so entries and items must be replaced together. An empty vector
// clears the list.
void AddresseeInfoLayer::fillList(Level level, std::vector<Region> entries)
{
    PickList& list = m_lists[level];
    list.entries = std::move(entries);
    if (!list.view)
        return;
    list.view->removeAllChildren();
    if (!list.itemTemplate)
        return;
    for (size_t i = 0; i < list.entries.size(); ++i) {
        auto item = engine::NodeCloner::clone(*list.itemTemplate);
        if (auto text = std::dynamic_pointer_cast<engine::Text>(item)) {
            text->setString(list.entries[i].name);
            text->setTouchEnabled(true);
            text->addClickEventListener([this, level, i](engine::Widget&) { choose(level, i); });
        }
        list.view->addChild(item);
    }
    GameClientLibUtil::alignItemsWithAverage(*list.view, *list.itemTemplate, "Horizontally", 1, 0.f, kListHeightFactor);
    list.view->jumpToTop();
}

// Picking a province, for example, shows its name, closes the list, fills the cities with that
// province's children, empties the districts and clears both lower labels, so that a city of the
// former province cannot be saved with the new one.
void AddresseeInfoLayer::choose(Level level, size_t index)
{
    PickList& list = m_lists[level];
    if (index >= list.entries.size())
        return;
    const Region chosen = list.entries[index];
    if (list.chosen)
        list.chosen->setString(chosen.name);
    if (list.view)
        list.view->setVisible(false);
    // A new choice empties every level below it; the next one offers what was chosen.
    for (int below = level + 1; below < kLevels; ++below) {
        fillList(Level(below), below == level + 1 ? chosen.children : std::vector<Region>{});
        if (m_lists[below].chosen)
            m_lists[below].chosen->setString("");
    }
}

// At most one list is open at a time: the tapped one flips and the others are hidden. onTouchEnded
// counts on this when it stops at the first visible list.
void AddresseeInfoLayer::toggleList(Level level)
{
    for (int other = kProvince; other < kLevels; ++other) {
        auto& view = m_lists[other].view;
        if (!view)
            continue;
        view->setVisible(other == level ? !view->isVisible() : false);
    }
}

void AddresseeInfoLayer::onEnterTransitionFinish() { fillRemembered(); }

void AddresseeInfoLayer::fillRemembered()
{
    auto& config = theHallConfigMgr();
    // The user's values must be loaded before _addresseeDetail is read.
    config.loadUserConfigValue();
    if (config._addresseeDetail.empty())
        return;
    const AddresseeDetail detail = AddresseeDetail::split(config._addresseeDetail);
    if (_addressBox)
        _addressBox->setText(detail.address);
    showAddressLabel(detail.address);
    if (_nameBox)
        _nameBox->setText(detail.name);
    if (_phoneBox)
        _phoneBox->setText(detail.phone);
    // Only the labels are set, not the lists. That is enough for saving, because chosenText reads
    // the labels, so a remembered region can be sent again without picking it anew.
    const std::string* regions[] = {&detail.province, &detail.city, &detail.district};
    for (int level = kProvince; level < kLevels; ++level)
        if (m_lists[level].chosen)
            m_lists[level].chosen->setString(*regions[level]);
}

void AddresseeInfoLayer::onAddressBegin()
{
    if (!_addressText)
        return;
    _addressText->setString("");
    // The label would otherwise stay visible together with the edit box.
    _addressText->setVisible(false);
}

void AddresseeInfoLayer::onAddressReturn()
{
    // The box keeps its text while hidden, and onSave reads it from there; the label is only a
    // display copy.
    const std::string text = _addressBox ? _addressBox->getText() : std::string();
    if (_addressBox)
        _addressBox->setVisible(false);
    showAddressLabel(text);
}

void AddresseeInfoLayer::showAddressLabel(const std::string& text)
{
    if (!_addressText)
        return;
    const bool empty = text.empty();
    _addressText->setString(empty ? _addressPlaceHolder : text);
    // A text equal to the placeholder is coloured as a placeholder too, not as typed input.
    _addressText->setTextColor(opaque(empty || text == _addressPlaceHolder ? kPlaceholderColor : kTextColor));
    _addressText->setVisible(true);
}

void AddresseeInfoLayer::onTouchEnded(engine::Touch& touch, engine::Event& event)
{
    // The order matters. A tap on an opener must end here, or the code below would hide the open
    // list on the same tap that toggles it. Next comes an open list, which takes the touch whether
    // it falls inside or outside. Only with no list open does the base dialog get it.
    const engine::Vec2 at = touch.getLocation();
    // An opener's own tap toggles its list.
    for (const char* name : kListNames)
        for (const char* opener : {"_img", "_btn"})
            if (auto node = _rootNode ? _rootNode->findDescendantByName(std::string(name) + opener) : nullptr)
                if (node->isVisible() && node->getWorldBoundingBox().containsPoint(at))
                    return;
    for (auto& list : m_lists) {
        if (list.view && list.view->isVisible()) {
            if (!list.view->getWorldBoundingBox().containsPoint(at)) {
                // A tap beside the open list closes just that list; the form stays until another
                // tap.
                list.view->setVisible(false);
                _bEditClose = true;
            }
            return;
        }
    }
    TextFieldDialog::onTouchEnded(touch, event);
}

std::string AddresseeInfoLayer::chosenText(Level level) const
{
    return m_lists[level].chosen ? m_lists[level].chosen->getString() : std::string();
}

void AddresseeInfoLayer::onSave()
{
    theAudioMgr().playClick();
    // Without a prize id there is nothing to exchange, so the tap only plays its sound.
    if (_id == 0)
        return;
    AddresseeDetail detail;
    detail.province = chosenText(kProvince);
    detail.city = chosenText(kCity);
    detail.district = chosenText(kDistrict);
    detail.address = _addressBox ? _addressBox->getText() : std::string();
    detail.name = _nameBox ? _nameBox->getText() : std::string();
    detail.phone = _phoneBox ? _phoneBox->getText() : std::string();
    // Name and phone are both required, but of province, city, district and street one is enough
    // to pass.
    const bool noAddress = detail.address.empty() && detail.province.empty() && detail.city.empty() && detail.district.empty();
    if (detail.name.empty() || detail.phone.empty() || noAddress) {
        ToastLayer::show(ClientString::STRING_INFOR_INCOMPLETE);
        return;
    }
    // Ten characters are refused and eleven pass; the content is not looked at here.
    if (AccountChecks::utf8Length(detail.phone) < kPhoneLength) {
        ToastLayer::show(ClientString::STRING_WRONG_MOBILE_NUMBER);
        return;
    }
    auto& config = theHallConfigMgr();
    // Remembered before the request goes out, so the address is kept for next time whatever the
    // exchange answers.
    config._addresseeDetail = detail.joined();
    config.writeStringUserConfig(ConfigStringValues::CONFIG_STRING_ADDRESSEE_DETAIL);
    auto& api = theTmApiRequest();
    // The type is 1 only after showWithPrize; otherwise the form asks for one unit of an award
    // through its ticket exchange.
    if (_showType == 1)
        api.requestPrizeExchange(_id, detail.fullAddress(), detail.name, detail.phone);
    else
        api.requestAwardTicket2(_id, 1, detail.fullAddress(), detail.name, detail.phone);
    markClosing();
    // Removal from the parent may drop the last other reference to this dialog; holding one keeps
    // the object alive until the method returns.
    auto keep = self();
    removeFromParent();
}

// The templates are clones held outside the node tree. After this fillList can still clear a list
// but adds no items.
void AddresseeInfoLayer::onExit()
{
    for (auto& list : m_lists)
        list.itemTemplate.reset();
}

void AddresseeInfoLayer::onClose() { closeOnce(true); }

} // namespace hall
