/*
 * Shows the accounts found for a login and logs in with the one that is tapped. onCreate() takes a
 * row template from the layout, and the rows are built from the shared account list once the
 * opening animation has finished. A login token given at creation sends each tap to the mobile
 * login; without one, taps go to the guest login by serial. For a mobile login,
 * setSmsMobileLoginInfo() must supply the phone number before a row is tapped.
 */
#include "hall/ui/AccountListLayer.h"

#include "engine/ui/NodeCloner.h"
#include "engine/platform/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ServiceString.h"
#include "hall/core/ProtectedStore.h"
#include "hall/core/TmClientLogic.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

constexpr engine::Color4B kTransparent{0, 0, 0, 0};

} // namespace

AccountListLayer::AccountListLayer(Key key, std::optional<std::string> loginToken)
    : DialogBase(key, kTransparent), token(std::move(loginToken))
{
}

std::shared_ptr<AccountListLayer> AccountListLayer::createWithData(std::optional<std::string> loginToken)
{
    return make<AccountListLayer>(std::move(loginToken));
}

void AccountListLayer::onCreate()
{
    setName("AccountListLayer");
    loadLayout(kLayout);
    if (auto cancel = find<engine::Button>("cancel_btn"))
        cancel->addClickEventListener([this](engine::Widget&) { onClose(); });
    // The layout's first row serves as the template. It is cloned before the list is emptied, and
    // without it no rows are built later.
    if ((_accountList = find<engine::ListView>("account_list"))) {
        if (auto model = _accountList->getItem(0))
            _itemModel = engine::NodeCloner::clone(*model);
        _accountList->removeAllItems();
    }
}

void AccountListLayer::setSmsMobileLoginInfo(const std::string& number, const std::string& code)
{
    _phoneNum = number;
    _smsVerifyCode = code;
}

void AccountListLayer::onEnter() { showEnterAnimation(_rootNode, [this] { onAniPlayFinish(); }); }

// An empty account list closes the dialog at once. Accounts that may log in are inserted at the
// top and the others appended, so A (yes), B (no), C (yes), D (no) are shown as C, A, B, D.
void AccountListLayer::onAniPlayFinish()
{
    const auto& accounts = theHallDataMgr().accountList;
    if (accounts.empty()) {
        onClose();
        return;
    }
    if (!_accountList || !_itemModel)
        return;
    for (const AccountInfo& account : accounts) {
        auto item = engine::NodeCloner::clone(*_itemModel);
        if (auto text = std::dynamic_pointer_cast<engine::Text>(GameClientLibUtil::seekChildByName(item, "item_text")))
            text->setString(account.NickName);
        const bool right = account.mayLogIn();
        if (auto button = std::dynamic_pointer_cast<engine::Widget>(item)) {
            // An account that may not log in keeps its row, but the row is disabled.
            button->setEnabled(right);
            button->setBright(right);
            // The account is captured by value, so a tap does not depend on the shared list
            // staying unchanged. The token is looked at when the tap comes.
            button->addClickEventListener([this, account](engine::Widget&) {
                if (token)
                    onAccountBtnClick(account, *token);
                else
                    onGuestBtnClick(account);
            });
        }
        // The accounts that may log in stand first, the last of them topmost.
        if (right)
            _accountList->insertCustomItem(item, 0);
        else
            _accountList->pushBackCustomItem(item);
    }
}

void AccountListLayer::onAccountBtnClick(const AccountInfo& account, const std::string& loginToken)
{
    mobileLogin(account, loginToken, _phoneNum);
}

void AccountListLayer::mobileLogin(const AccountInfo& account, const std::string& loginToken, const std::string& number)
{
    // The id is narrowed to 32 bits below, where a negative or larger value would wrap round to a
    // different user id. A missing id is refused here too.
    if (!account.UserId || *account.UserId < 0 || *account.UserId > int64_t(UINT32_MAX)) {
        hallWarn("account without a user id; nothing to log in with");
        return;
    }
    const auto userId = static_cast<uint32_t>(*account.UserId);
    // User id, token, phone number and login type are all set on the controller before
    // connectPlaza(), which starts the login.
    auto& controller = host::thePlazaController();
    controller.setUserId(userId);
    controller.setAccessToken(loginToken);
    controller.setLoginMobilephoneNum(number);
    controller.setLoginType(ServiceString::GlobalDef::LOGIN_T_MOBILE);
    // Saved before the connection starts, so number and token are kept whether or not the login
    // then succeeds.
    saveMobileInfo(number, loginToken);
    controller.connectPlaza();
}

// The number goes to the user defaults and is flushed at once; the token goes through
// ProtectedStore instead, under its own key.
void AccountListLayer::saveMobileInfo(const std::string& number, const std::string& loginToken)
{
    auto& defaults = engine::UserDefault::instance();
    defaults.setStringForKey(kMobileNumberKey, number);
    defaults.flush();
    ProtectedStore::write(ProtectedStore::KEY_MOBILE_TOKEN, loginToken);
}

// A guest is logged in by the account's serial alone, with no user id or token. An empty serial
// only logs a warning, and the dialog stays open.
void AccountListLayer::onGuestBtnClick(const AccountInfo& account)
{
    const std::string& serial = account.SerialId;
    if (serial.empty()) {
        hallWarn("guest account without a serial; nothing to log in with");
        return;
    }
    theTmClientLogic().guestLoginPlaza(serial, false);
}

void AccountListLayer::onClose()
{
    closeOnce(true);
}

} // namespace hall
