// The user centre's bag page: the items listed, their details, the item action and the answers
// to wearing and taking off.
#include <charconv>
#include <cstdio>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UserCentreRules.h"
#include "hall/ui/UserCentreWidgets.h"
#include "hall/ui/UserInfoLayer.h"
#include "host/HostObjects.h"
#include "host/ItemPrototype.h"
#include "host/UserItem.h"

namespace hall {

using namespace UserCentreWidgets;
using UserCentreRules::ItemAction;
using namespace HallConstants;

namespace {

constexpr const char* kUnequipImage = "images/Package3/unequip.png";
constexpr const char* kEquipImage = "images/Package3/equip.png";
constexpr const char* kUseImage = "images/Common3/btn_9.png";
constexpr const char* kRenameUrl = "tmgame://goto_rename?";
constexpr double kToastSeconds = 3;
// The background is 915 wide while the bag is empty and the details panel hidden, and 500 wide
// when that panel is shown.
constexpr engine::Size kEmptyBagBg{915, 460};
constexpr engine::Size kBagBg{500, 460};

// The id is padded to at least three digits: 7 gives items/img/007.png and 1234 stays whole. The
// longest 32-bit number needs 25 characters with the terminator, so the 40 suffice.
std::string itemImage(uint32_t imageId)
{
    char path[40];
    std::snprintf(path, sizeof path, "items/img/%03u.png", imageId);
    return path;
}

// The host's expiry as seconds since 1970; 0 for an item that never expires (or an expiry the
// host cannot express, which is logged).
int64_t expiryOf(const host::UserItem& item)
{
    if (item.timeExpired == 0)
        return 0;
    const std::string text = host::thePlazaController().formatTimeToString(item.timeExpired);
    int64_t seconds = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be one decimal number. "1700000000" passes, while "2024-01-01" stops at
    // the first dash and is refused although 2024 was read; empty text is refused as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        hallWarn("user centre: item " + std::to_string(item.itemId) + " has an unreadable expiry; shown as lasting");
        return 0;
    }
    return seconds;
}

// Gathers what the bag rules need to know about one item. The prototype may be null, which the
// entry records in hasPrototype.
UserCentreRules::BagEntry entryOf(const host::UserItem& item, const host::ItemPrototype* prototype)
{
    UserCentreRules::BagEntry entry;
    entry.itemId = item.itemId;
    entry.count = item.count;
    entry.expiry = expiryOf(item);
    // With an expiry of 1000 and a clock at 400, 600 seconds remain. For a lasting item the expiry
    // is 0 and this becomes a large negative number, so check expiry before using remaining.
    entry.remaining = entry.expiry - theGameClientLibUtil().now();
    entry.hasPrototype = prototype != nullptr;
    entry.onBag = prototype && prototype->onBag;
    return entry;
}

// Slot 0 marks an item that cannot be worn, so the host is asked only about items with a real
// slot.
bool isWorn(const host::UserItem& item, const host::ItemPrototype& prototype)
{
    return prototype.equipSlotId != 0 && host::theMyself().IsItemEquiped(item.itemId, prototype.equipSlotId);
}

void loadItemIcon(const std::shared_ptr<engine::Node>& icon, const host::ItemPrototype& prototype)
{
    const std::string path = itemImage(prototype.imageId);
    // If the picture file does not exist, the icon keeps the image it already has.
    if (engine::FileUtils::instance().isFileExist(path))
        loadImage(icon, path);
}

} // namespace

void UserInfoLayer::loadPacketPanel()
{
    m_itemList = find<engine::ScrollView>("packet_panel/item_list");
    if (m_itemList)
        m_itemList->setScrollBarEnabled(false);
    // The example cell is kept apart from the list as the pattern for the cells that
    // initPacketInfo clones.
    m_itemTemplate = takeOut(find("packet_panel/item_example"));
    m_tipText = find("packet_panel/tip_text");
    showNode(m_tipText, false);
    m_packageBg = find<engine::Widget>("packet_panel/package_bg_img");
    m_detailPanel = find("packet_panel/detail_bg_img");
    showNode(m_detailPanel, false);
    m_useBtn = find<engine::Button>("packet_panel/detail_bg_img/use_btn");
}

// Both lists are filled by appending, so initPacketInfo has to empty them first or a second visit
// would list the items twice.
void UserInfoLayer::resetPackageInfo()
{
    _package_item.clear();
    _equip_item.clear();
}

// Renaming is hidden by a configuration switch or for a WeChat login. The result is passed to
// isListedInBag when the bag is filled.
bool UserInfoLayer::isRenameHidden() const
{
    return host::theConfigMgr().HasSwitchOption(SWITCH_OPT_RENAMW_HIDE) || isWeChatLogin();
}

void UserInfoLayer::initPacketInfo()
{
    resetPackageInfo();
    // The remembered cell is about to leave the list, and a stale one would have its mark toggled
    // by the next tap.
    _last_selected_item.reset();
    if (m_itemList)
        m_itemList->removeAllChildren();
    const bool renameHidden = isRenameHidden();
    std::vector<std::shared_ptr<engine::Node>> cells;
    for (const auto& [id, item] : host::theMyself().GetItemMap()) {
        if (!item)
            continue;
        auto prototype = host::theObjectMgr().FindItemPrototype(item->itemId);
        const auto entry = entryOf(*item, prototype.get());
        // From here on the prototype is dereferenced without a check, so isListedInBag has to
        // refuse entries whose hasPrototype is false.
        if (!UserCentreRules::isListedInBag(entry, renameHidden))
            continue;
        // The item is recorded before its cell is made, so the details panel still works when the
        // template or the list is missing from the layout.
        _package_item.push_back(item);
        const bool worn = isWorn(*item, *prototype);
        if (worn)
            _equip_item.push_back({prototype->equipSlotId, item->itemId});
        auto cell = cloneOf(m_itemTemplate);
        if (!cell || !m_itemList)
            continue;
        // The item id serves as the cell's tag. cellOf and onItemClick use it to get from an item
        // to its cell and back, with the same cast to int.
        cell->setTag(static_cast<int>(item->itemId));
        loadItemIcon(child(cell, "icon_img"), *prototype);
        setLabel(child(cell, "item_number"), "/" + std::to_string(UserCentreRules::shownCount(entry)));
        showNode(child(cell, "item_equip"), worn);
        showNode(child(cell, "icon_select"), false);
        // The handler belongs to the cell, so it holds the cell weakly; a strong pointer would
        // make the cell keep itself alive.
        onTap(cell, [this, weak = std::weak_ptr<engine::Node>(cell)] {
            if (auto tapped = weak.lock())
                onItemClick(tapped);
        });
        m_itemList->addChild(cell);
        cells.push_back(cell);
    }
    if (m_itemList && m_itemTemplate)
        GameClientLibUtil::alignItemsWithAverage(*m_itemList, *m_itemTemplate, "Horizontally", 4);

    const bool empty = _package_item.empty();
    showNode(m_tipText, empty);
    showNode(m_detailPanel, !empty);
    if (m_packageBg)
        m_packageBg->setContentSize(empty ? kEmptyBagBg : kBagBg);
    if (empty) {
        // The hint is centred in its parent: a parent 900 wide puts it at 450.
        if (m_tipText && m_tipText->getParent())
            m_tipText->setPositionX(m_tipText->getParent()->getContentSize().width * 0.5f);
        return;
    }
    // The first listed item is opened and its cell marked. onItemClick depends on this start,
    // because it toggles marks and expects the remembered cell to be the marked one.
    initDetailPanel(_package_item.front());
    if (!cells.empty()) {
        showNode(child(cells.front(), "icon_select"), true);
        _last_selected_item = cells.front();
    }
}

// Gives null when there is no list or no cell for the item, for example when an item was listed
// without a cell.
std::shared_ptr<engine::Node> UserInfoLayer::cellOf(uint32_t itemId) const
{
    if (!m_itemList)
        return nullptr;
    return m_itemList->getChildByTag(static_cast<int>(itemId));
}

void UserInfoLayer::onItemClick(const std::shared_ptr<engine::Node>& cell)
{
    auto toggle = [](const std::shared_ptr<engine::Node>& c) {
        if (auto mark = child(c, "icon_select"))
            mark->setVisible(!mark->isVisible());
    };
    // Tapping another cell turns its mark on and the old one off. Tapping the selected cell
    // toggles the same mark twice, so it stays on. This holds as long as _last_selected_item is
    // replaced after both toggles.
    toggle(cell);
    if (_last_selected_item)
        toggle(_last_selected_item);
    _last_selected_item = cell;
    for (const auto& item : _package_item)
        if (static_cast<int>(item->itemId) == cell->getTag())
            initDetailPanel(item);
}

void UserInfoLayer::initDetailPanel(const std::shared_ptr<host::UserItem>& item)
{
    auto prototype = host::theObjectMgr().FindItemPrototype(item->itemId);
    if (!prototype || !m_detailPanel)
        return;
    // Recorded so that finishEquipRequest can tell whether the item of a pending request is still
    // on display. The early return above leaves both the old details and the old id in place.
    m_shownItemId = item->itemId;
    const auto entry = entryOf(*item, prototype.get());
    loadItemIcon(child(m_detailPanel, "icon_img"), *prototype);
    setLabel(child(m_detailPanel, "item_name"), prototype->name);
    setLabel(child(m_detailPanel, "detail_text"), prototype->intro);
    auto expiration = child(m_detailPanel, "expiration_date");
    // A lasting item has no date line, and only then is entry.remaining meaningless, so the text
    // and colour are worked out only for a nonzero expiry.
    showNode(expiration, entry.expiry != 0);
    if (entry.expiry != 0) {
        const auto left = UserCentreRules::caculateDate(entry.remaining);
        setLabel(expiration, left.text);
        setLabelColour(expiration, left.colour);
    }
    setLabel(child(m_detailPanel, "item_count"), std::to_string(UserCentreRules::shownCount(entry)));
    if (!m_useBtn)
        return;
    const bool worn = isWorn(*item, *prototype);
    const bool wearable = prototype->equipSlotId != 0;
    // Being worn is tested first, since a worn item is also wearable. Worn items offer taking off,
    // other wearable ones wearing, and the rest the use picture, the only one that needs the extra
    // label.
    m_useBtn->loadTextureNormal(worn ? kUnequipImage : wearable ? kEquipImage : kUseImage);
    showNode(child(m_useBtn, "use_label_img"), !worn && !wearable);
    // While a request waits, the button stays disabled even if the player moves on to another
    // item.
    m_useBtn->setEnabled(!m_equipPending);
    // The listener shares ownership of the item, so it remains valid for a tap even after
    // _package_item is cleared.
    m_useBtn->addClickEventListener([this, item](engine::Widget&) { onItemBtnClick(item); });
}

void UserInfoLayer::onItemBtnClick(const std::shared_ptr<host::UserItem>& item)
{
    auto prototype = host::theObjectMgr().FindItemPrototype(item->itemId);
    if (!prototype)
        return;
    auto& logic = theTmClientLogic();
    switch (UserCentreRules::itemActionFor(item->itemId, prototype->scheme, prototype->equipSlotId)) {
    case ItemAction::BroadcastDialog:
        // The dialog closes only if the screen could be created; otherwise the bag stays open.
        if (auto node = nodeOf(requireHall<Screen>("ui.PlazaMeaasgeLayer"))) {
            if (auto scene = engine::Director::instance().getRunningScene())
                scene->addChild(node);
            closeAtOnce();
        }
        return;
    case ItemAction::RenameCard:
        theAudioMgr().playClick();
        logic.processAppUrl(kRenameUrl);
        closeAtOnce();
        return;
    case ItemAction::MainGame:
        logic.processAppUrl("tmgame://goto_game?gameid=" + std::to_string(host::theConfigMgr().GetGameId()));
        closeAtOnce();
        return;
    // The item's own scheme is the command here. The dialog closes whether or not the command is
    // taken; a refusal is only logged.
    case ItemAction::AppUrl:
        // Only the hall's own commands run; anything else is refused there.
        if (!logic.processAppUrl(prototype->scheme))
            hallWarn("user centre: item " + std::to_string(item->itemId) + " has a scheme no command takes");
        closeAtOnce();
        return;
    case ItemAction::Equip: {
        // One request at a time: the handlers get just a result code, so the item and slot it
        // concerns are known only from the fields set below.
        if (m_equipPending)
            return;
        const uint32_t slot = prototype->equipSlotId;
        _equipItemId = item->itemId;
        _equipSlotId = slot;
        _selectItemBtn = m_useBtn;
        // The item, slot and pending flag are set before sending, so they are in place whenever
        // the answer arrives.
        m_equipPending = true;
        if (m_useBtn)
            m_useBtn->setEnabled(false);
        // Taking off names just the slot, while wearing names the slot and the item. The dialog
        // stays open in both cases, waiting for the answer.
        if (isWorn(*item, *prototype))
            host::thePlazaSession().SendEquipSlotUnwield(slot);
        else
            host::thePlazaSession().SendEquipSlotEquip(slot, item->itemId);
        return;
    }
    case ItemAction::CloseOnly:
        closeAtOnce();
        return;
    }
}

void UserInfoLayer::setEquipMark(uint32_t itemId, bool shown) { showNode(child(cellOf(itemId), "item_equip"), shown); }

void UserInfoLayer::forgetSlot(uint32_t slotId)
{
    for (auto it = _equip_item.begin(); it != _equip_item.end();) {
        if (it->equipSlotId == slotId) {
            setEquipMark(it->itemId, false);
            // The mark is cleared before the erase because it needs the entry's item id. Erase
            // returns the next entry, so the iterator moves on by itself only in the other branch.
            it = _equip_item.erase(it);
        } else {
            ++it;
        }
    }
}

// Ends the pending request and frees the button. A null image means the request failed and the
// button keeps its picture. The handlers test m_equipPending themselves, so they call this after
// updating the marks.
void UserInfoLayer::finishEquipRequest(const char* image)
{
    if (!m_equipPending)
        return;
    m_equipPending = false;
    if (m_useBtn)
        m_useBtn->setEnabled(true);
    // The answer belongs to the remembered item: its image goes on the button only while that
    // item's details are still the ones shown.
    if (image && _selectItemBtn && m_shownItemId == _equipItemId)
        _selectItemBtn->loadTextureNormal(image);
}

void UserInfoLayer::handleEquipSlotEquip(int result)
{
    if (result != 0) {
        finishEquipRequest(nullptr);
        ToastLayer::show(ClientString::STRING_EQUIP_FAILED, kToastSeconds);
        return;
    }
    if (m_equipPending) {
        // A slot holds one item, so its old entry goes first. If slot 3 held item 101 and item 205
        // is put on, 101 loses its mark and the entry becomes slot 3 with 205. In the reverse
        // order forgetSlot would wipe out the new entry too.
        forgetSlot(_equipSlotId);
        setEquipMark(_equipItemId, true);
        _equip_item.push_back({_equipSlotId, _equipItemId});
    }
    finishEquipRequest(kUnequipImage);
    ToastLayer::show(ClientString::STRING_EQUIP_SUCCEED, kToastSeconds);
}

void UserInfoLayer::handleEquipSlotUnwield(int result)
{
    if (result != 0) {
        finishEquipRequest(nullptr);
        ToastLayer::show(ClientString::STRING_UNEQUIP_FAILED, kToastSeconds);
        return;
    }
    // Without a pending request the remembered slot belongs to an earlier one, so the list and
    // marks are left alone; the message is shown all the same.
    if (m_equipPending)
        forgetSlot(_equipSlotId);
    // Once taken off, the item can be worn again, so the button goes back to the wearing picture.
    finishEquipRequest(kEquipImage);
    ToastLayer::show(ClientString::STRING_UNEQUIP_SUCCEED, kToastSeconds);
}

} // namespace hall
