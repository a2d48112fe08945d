// The user centre: one dialog with three pages chosen by tabs, the profile (id, nickname,
// avatar, phone, balances, charm, gender, account button, real-name page), the bag (items,
// details, use, wear and take off) and the achievements (list, point bar and its boxes).
// Callers create it, pick a page with one of the showWith operations, then add it; pages draw
// the store as it is when their tab is selected, later answers change only the store.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "hall/common/AccountRecords.h"
#include "hall/common/AchievementRecords.h"
#include "hall/common/DialogBase.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class CheckBox;
class ImageView;
class LoadingBar;
class ScrollView;
class Text;
class Widget;
} // namespace engine

namespace host {
class UserItem;
class UserPlugin;
} // namespace host

namespace hall {

class WebAnswer;

class UserInfoLayer : public DialogBase, public UserInfoScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/user_info_layer.csb";
    static constexpr const char* kLogLabel = "user_info_layer";
    // The real-name page of the account web site; the app delegate fills the placeholders.
    static constexpr const char* kRealNamePath = "/user/IdCardBind/mobile?Uid=$UserId$&Key=$SessionKey$";
    static constexpr int kReadyAnimationTag = 200;
    static constexpr int kOpenAnimationTag = 201;

    enum class Page { UserCenter, Package, Achievement };

    explicit UserInfoLayer(Key key);
    static std::shared_ptr<UserInfoLayer> create();

    void showWithUserCenter() override { onPageBtnClick(Page::UserCenter); }
    void showWithPackage() override { onPageBtnClick(Page::Package); }
    void showWithAchievement() override { onPageBtnClick(Page::Achievement); }

    // Selects a tab: fills its page, then shows it alone.
    void onPageBtnClick(Page page);
    std::optional<Page> selectedPage() const { return m_page; }

    // Click sound, registrations removed at once, closing animation, then removal.
    void onClose() override;

    // --- profile ---
    void initUserInfo();

    // --- bag ---
    void initPacketInfo();
    const std::vector<std::shared_ptr<host::UserItem>>& packageItems() const { return _package_item; }
    struct EquipEntry {
        uint32_t equipSlotId = 0;
        uint32_t itemId = 0;
    };
    const std::vector<EquipEntry>& equippedItems() const { return _equip_item; }
    // Whether a wear or take-off request waits for its answer.
    bool equipRequestPending() const { return m_equipPending; }

    // --- achievements ---
    void initAchievementInfo();
    void initMyAchievementRewardInfo();
    int64_t curRewardId() const { return _curRewardId; }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    struct Tab {
        Page page;
        std::shared_ptr<engine::Button> button;
        std::shared_ptr<engine::Node> panel;
        std::shared_ptr<engine::Node> inactiveLabel;
        std::shared_ptr<engine::Node> activeLabel;
    };

    // building
    void loadConfig();
    void loadUI();
    void loadOptionBtnPanel();
    void loadUserInfoPanel();
    void loadPacketPanel();
    void loadAchievementPanel();
    void onClick(const char* name, std::function<void()> action);
    std::shared_ptr<engine::Node> takeTemplate(const std::shared_ptr<engine::Node>& example);
    void registerEvents();
    void onEnterAnimationDone();

    // profile
    bool isWeChatLogin() const;
    void resetAccountButton();
    void setGenderBoxes(int32_t gender);
    void onUserUpdate();
    void setCustomFace(const std::string& customFaceId);
    void updateMobilePhone();
    void iniMobilePhone(const WebAnswerOf<BoundMobileAnswer>& answer);
    void onHeadImgClick();
    void onCopyIdBtnClick();
    void onRenameBtnClick();
    void onBindMobileBtnClick();
    void onUpdateAccountBtnClick();
    void onModifyPwdBtnClick();
    template <class Kind>
    void openShop(std::string_view module, std::string_view eventName, void (Kind::*tab)());
    void onAddWealthBtnClick();
    void onAddDiamondBtnClick();
    void onAddTicketBtnClick();
    void onAddZcBtnClick();
    void onAntiAddictionBtnClick();
    void onMaleChecked();
    void onFemaleChecked();
    void changeGender(int32_t gender);
    void logEvent(std::string_view eventName);
    void openChild(const char* module);
    void closeAtOnce();

    // bag
    void resetPackageInfo();
    bool isRenameHidden() const;
    std::shared_ptr<engine::Node> cellOf(uint32_t itemId) const;
    void onItemClick(const std::shared_ptr<engine::Node>& cell);
    void initDetailPanel(const std::shared_ptr<host::UserItem>& item);
    void onItemBtnClick(const std::shared_ptr<host::UserItem>& item);
    void handleEquipSlotEquip(int result);
    void handleEquipSlotUnwield(int result);
    void setEquipMark(uint32_t itemId, bool shown);
    void forgetSlot(uint32_t slotId);
    void finishEquipRequest(const char* image);

    // achievements
    void onAchievementDetailImgClick(int64_t achievementId);
    void playAchievementAni(const std::shared_ptr<engine::Node>& cell, int64_t finished, int64_t iconId);
    void layoutRewardScrollView(size_t itemCount);
    void playAcRewardFinAni(bool play);
    void playAcRewardGetAni();
    void onAcPtBoxImgClick();
    void onGetAcPtRewardCallBack(const WebAnswerOf<AchievementBoxClaim>& answer);
    void showAcPtRewardLayer(const AchievementBoxClaim& claim);
    bool canGotAcRewardById(int64_t id) const;

    // state of the Parts
    bool _changedGender = false;
    int64_t _curRewardId = 0;
    std::vector<std::shared_ptr<host::UserItem>> _package_item;
    std::vector<EquipEntry> _equip_item;
    std::shared_ptr<engine::Node> _last_selected_item;
    uint32_t _equipItemId = 0;
    uint32_t _equipSlotId = 0;
    std::shared_ptr<engine::Button> _selectItemBtn;
    std::shared_ptr<host::UserPlugin> _userPlugin;
    std::string _pluginName;

    std::optional<Page> m_page;
    bool m_left = false;
    bool m_equipPending = false;
    uint32_t m_shownItemId = 0;
    std::vector<Tab> m_tabs;
    std::shared_ptr<engine::Node> m_bgPanel;

    // profile widgets
    std::shared_ptr<engine::ImageView> m_headImg;
    std::shared_ptr<engine::Text> m_phoneText;
    std::shared_ptr<engine::Text> m_nameText;
    std::shared_ptr<engine::CheckBox> m_maleBox;
    std::shared_ptr<engine::CheckBox> m_femaleBox;
    std::shared_ptr<engine::Button> m_updateAccountBtn;
    bool m_accountUpgrade = false; // the account button upgrades a guest (else changes the password)

    // bag widgets
    std::shared_ptr<engine::ScrollView> m_itemList;
    std::shared_ptr<engine::Node> m_itemTemplate;
    std::shared_ptr<engine::Node> m_tipText;
    std::shared_ptr<engine::Widget> m_packageBg;
    std::shared_ptr<engine::Node> m_detailPanel;
    std::shared_ptr<engine::Button> m_useBtn;

    // achievement widgets
    std::shared_ptr<engine::ScrollView> m_achievementList;
    std::shared_ptr<engine::Node> m_achievementTemplate;
    std::shared_ptr<engine::Node> m_bottomPanel;
    std::shared_ptr<engine::LoadingBar> m_myProcess;
    std::shared_ptr<engine::Node> m_myProcessNum;
    std::shared_ptr<engine::Widget> m_box;
    std::shared_ptr<engine::Widget> m_rewardBorder;
    engine::Size m_rewardBorderSize;
    std::shared_ptr<engine::ScrollView> m_rewardList;
    std::shared_ptr<engine::Node> m_rewardTemplate;

};

} // namespace hall
