// The account picker: the accounts one mobile number (after the SMS check) or one device (after
// the guest registration) holds; a tap logs in with that account. In mobile mode it also keeps the
// number (user defaults) and the login token (protected storage) for the next automatic login.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "hall/common/AccountRecords.h"
#include "hall/common/DialogBase.h"

namespace engine {
class ListView;
}

namespace hall {

class AccountListLayer : public DialogBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/account_list_layer.csb";
    static constexpr const char* kMobileNumberKey = "mobile-number";

    AccountListLayer(Key key, std::optional<std::string> token);
    // `token` none: guest mode.
    static std::shared_ptr<AccountListLayer> createWithData(std::optional<std::string> token);

    void setSmsMobileLoginInfo(const std::string& number, const std::string& code);
    bool isMobileMode() const { return token.has_value(); }

    void onAccountBtnClick(const AccountInfo& account, const std::string& loginToken);
    void onGuestBtnClick(const AccountInfo& account);
    // The mobile login step for `number` (validated text): the host's login parameters, the
    // number and token kept, then the connect.
    static void mobileLogin(const AccountInfo& account, const std::string& loginToken, const std::string& number);
    static void saveMobileInfo(const std::string& number, const std::string& loginToken);

    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onAniPlayFinish();

    std::optional<std::string> token;
    std::string _phoneNum;
    std::string _smsVerifyCode;
    std::shared_ptr<engine::ListView> _accountList;
    engine::NodePtr _itemModel;
};

} // namespace hall
