// The dialog as a whole and its profile page; the bag and the achievements are in their own files.
#include "hall/ui/UserInfoLayer.h"

#include "engine/base/Director.h"
#include "engine/base/Touch.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ClientString.h"
#include "hall/config/ConfigIds.h"
#include "hall/core/WebAddressPolicy.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/WebAnswer.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "hall/ui/UserCentreRules.h"
#include "hall/ui/UserCentreWidgets.h"
#include "host/HostObjects.h"
#include "host/PropertyData.h"
#include "host/UserPlugin.h"

namespace hall {

using namespace UserCentreWidgets;
namespace UserDefine = ServiceString::UserDefine;
using namespace HallConstants;

namespace {

constexpr const char* kGuestAccountLabel = "images/UserInfo3/Info/update_account_label_1.png";
constexpr const char* kNormalAccountLabel = "images/UserInfo3/Info/update_account_label_2.png";
constexpr const char* kRenameUrl = "tmgame://goto_rename?";

// A screen of another subsystem, by name; null (logged by the registry) when it is not built in.
template <class Kind>
std::shared_ptr<Kind> screenNamed(std::string_view name)
{
    // Kind is the interface the caller needs, so the caller can use that screen's own methods
    // without including its class.
    return requireHall<Kind>(name);
}

void addToRunningScene(const std::shared_ptr<Screen>& screen)
{
    auto scene = engine::Director::instance().getRunningScene();
    // Without a node or a running scene nothing is added.
    if (auto node = nodeOf(screen); node && scene)
        scene->addChild(node);
}

} // namespace

UserInfoLayer::UserInfoLayer(Key key) : DialogBase(key) {}

std::shared_ptr<UserInfoLayer> UserInfoLayer::create() { return make<UserInfoLayer>(); }

// The order matters: loadConfig fetches the user plugin that isWeChatLogin reads while the profile
// page is built, and loadUI loads the layout that the later steps search. No page is on show
// afterwards; onPageBtnClick has to pick one.
void UserInfoLayer::onCreate()
{
    loadConfig();
    loadUI();
    loadOptionBtnPanel();
    loadUserInfoPanel();
    loadPacketPanel();
    loadAchievementPanel();
}

void UserInfoLayer::loadConfig()
{
    _changedGender = false;
    _curRewardId = 0;
    resetPackageInfo();
    // On Windows the plugin stays unset, so isWeChatLogin is false there.
    if (host::hostPlatform() != host::Platform::Windows) {
        _userPlugin = host::thePluginMgr().getUserPlugin();
        if (_userPlugin)
            _pluginName = _userPlugin->getPluginName();
    }
}

void UserInfoLayer::loadUI()
{
    loadLayout(kLayout);
    // Kept for onTouchEnded, which compares each touch with this panel's box.
    m_bgPanel = find("bg_panel");
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
}

void UserInfoLayer::onClick(const char* name, std::function<void()> action)
{
    // A name that the layout lacks, or that is no widget, is skipped without a warning.
    if (auto widget = find<engine::Widget>(name))
        widget->addClickEventListener([action = std::move(action)](engine::Widget&) { action(); });
}

void UserInfoLayer::loadOptionBtnPanel()
{
    struct Names {
        Page page;
        const char* button;
        const char* panel;
        const char* inactive;
        const char* active;
    };
    static constexpr Names kTabs[] = {
        {Page::UserCenter, "btn_bg_panel/user_center_page_btn", "userinfo_panel", "bg_panel/user_center_label_1",
         "bg_panel/user_center_label_2"},
        {Page::Package, "btn_bg_panel/packet_btn", "packet_panel", "bg_panel/packet_label_1", "bg_panel/packet_label_2"},
        {Page::Achievement, "btn_bg_panel/achievement_btn", "achivement_panel", "bg_panel/achievement_label_1",
         "bg_panel/achievement_label_2"},
    };
    // A tab is stored even when some of its nodes are missing, so m_tabs always has its three
    // entries and front() below is the profile tab. All panels and both labels of each tab start
    // hidden.
    for (const auto& names : kTabs) {
        Tab tab{names.page, find<engine::Button>(names.button), find(names.panel), find(names.inactive),
                find(names.active)};
        if (tab.button)
            tab.button->addClickEventListener([this, page = names.page](engine::Widget&) { onPageBtnClick(page); });
        showNode(tab.panel, false);
        showNode(tab.inactiveLabel, false);
        showNode(tab.activeLabel, false);
        m_tabs.push_back(std::move(tab));
    }
    // Every page takes the profile page's place.
    if (auto profile = m_tabs.front().panel)
        for (auto& tab : m_tabs)
            if (tab.panel && tab.panel != profile)
                tab.panel->setPosition(profile->getPosition());
}

void UserInfoLayer::onPageBtnClick(Page page)
{
    // The page is filled before it is shown, and again on every switch to it, so it shows the data
    // held at that moment.
    switch (page) {
    case Page::UserCenter: initUserInfo(); break;
    case Page::Package: initPacketInfo(); break;
    case Page::Achievement:
        initAchievementInfo();
        initMyAchievementRewardInfo();
        break;
    }
    m_page = page;
    for (auto& tab : m_tabs) {
        const bool selected = tab.page == page;
        // The selected tab's button is disabled, so a second tap on it does not fill the page
        // again.
        if (tab.button)
            tab.button->setEnabled(!selected);
        showNode(tab.panel, selected);
        showNode(tab.inactiveLabel, !selected);
        showNode(tab.activeLabel, selected);
    }
}

// --- building the profile page ---

void UserInfoLayer::loadUserInfoPanel()
{
    // Runs once per dialog. The switch options and the recharge setting are read here and not in
    // initUserInfo, so a user update refreshes the texts but not which buttons are visible.
    auto& me = host::theMyself();
    auto& config = host::theConfigMgr();
    m_headImg = find<engine::ImageView>("userinfo_panel/head_img");
    m_phoneText = find<engine::Text>("userinfo_panel/phone_text");
    m_nameText = find<engine::Text>("userinfo_panel/name_text");
    m_maleBox = find<engine::CheckBox>("userinfo_panel/male_checkbox");
    m_femaleBox = find<engine::CheckBox>("userinfo_panel/female_checkbox");
    m_updateAccountBtn = find<engine::Button>("userinfo_panel/update_account_btn");

    if (m_headImg) {
        m_headImg->setTouchEnabled(true);
        m_headImg->addClickEventListener([this](engine::Widget&) { onHeadImgClick(); });
    }
    setGenderBoxes(me.GetGenderType());
    if (m_maleBox)
        m_maleBox->addEventListener([this](engine::CheckBox&, engine::CheckBox::EventType) { onMaleChecked(); });
    if (m_femaleBox)
        m_femaleBox->addEventListener([this](engine::CheckBox&, engine::CheckBox::EventType) { onFemaleChecked(); });

    if (auto anti = find<engine::Button>("userinfo_panel/anti_addiction_btn")) {
        // Two separate conditions: the button can be tapped only while the guardian type is "not
        // authorized", and the switch option hides it whatever that type is.
        anti->setEnabled(me.GetGuardianType() == UserDefine::GUARDIAN_TYPE_NOT_AUTHORIZED);
        anti->setVisible(!config.HasSwitchOption(SWITCH_OPT_ANTI_ADDITION_HIDE));
        anti->addClickEventListener([this](engine::Widget&) { onAntiAddictionBtnClick(); });
    }
    const bool bindHidden = config.HasSwitchOption(SWITCH_OPT_BIND_PHONE_HIDE);
    showNode(find("userinfo_panel/bind_mobile_btn"), !bindHidden);
    showNode(find("userinfo_panel/phone_bg"), !bindHidden);
    onClick("userinfo_panel/bind_mobile_btn", [this] { onBindMobileBtnClick(); });

    // Sets m_accountUpgrade and the button's label picture together, so the label and the tap
    // below agree.
    resetAccountButton();
    if (m_updateAccountBtn) {
        m_updateAccountBtn->setVisible(!config.HasSwitchOption(SWITCH_OPT_MDF_PW_UPGRADE_ACC_HIDE));
        m_updateAccountBtn->addClickEventListener([this](engine::Widget&) {
            // The flag is read at the tap, not when the listener is made. One button therefore
            // serves both uses: after a guest has upgraded, the next user update clears the flag
            // and the same listener opens the password dialog.
            if (m_accountUpgrade)
                onUpdateAccountBtnClick();
            else
                onModifyPwdBtnClick();
        });
    }

    const bool showRecharge = config.GetBoolConfig(static_cast<int>(ConfigBoolValues::CONFIG_BOOL_SHOW_RECHARGE));
    showNode(find("userinfo_panel/add_wealth_btn"), showRecharge);
    showNode(find("userinfo_panel/add_diamond_btn"), showRecharge);
    showNode(find("userinfo_panel/diamond_bg"), !config.HasSwitchOption(SWITCH_OPT_DIAMOND_HIDE));
    // The ticket button needs both: with recharge on and the exchange switch set it stays hidden,
    // and with recharge off it is hidden whatever the switch says.
    showNode(find("userinfo_panel/add_ticket_btn"), showRecharge && !config.HasSwitchOption(SWITCH_OPT_EXCHANGE_HIDE));
    onClick("userinfo_panel/add_wealth_btn", [this] { onAddWealthBtnClick(); });
    onClick("userinfo_panel/add_diamond_btn", [this] { onAddDiamondBtnClick(); });
    onClick("userinfo_panel/add_ticket_btn", [this] { onAddTicketBtnClick(); });
    onClick("userinfo_panel/add_zc_btn", [this] { onAddZcBtnClick(); });
    onClick("userinfo_panel/copy_id_btn", [this] { onCopyIdBtnClick(); });

    if (auto rename = find<engine::Button>("userinfo_panel/rename_btn")) {
        rename->setVisible(!config.HasSwitchOption(SWITCH_OPT_RENAMW_HIDE));
        // With a WeChat login the name cannot be changed here: the button stays visible but
        // disabled, without its icon. onHeadImgClick makes the same test for the picture.
        if (isWeChatLogin()) {
            rename->setEnabled(false);
            showNode(find("userinfo_panel/setting_icon"), false);
        }
        rename->addClickEventListener([this](engine::Widget&) { onRenameBtnClick(); });
    }
}

bool UserInfoLayer::isWeChatLogin() const
{
    // All three must hold: a plugin is present, the current login went through a third platform,
    // and the plugin is the one named "Weixin". The plugin and its name were stored by loadConfig,
    // while the login type is asked for on each call.
    return _userPlugin && host::thePlazaController().getLoginType() == ServiceString::GlobalDef::LOGIN_T_THIRD_PLATFORM &&
           _pluginName == "Weixin";
}

void UserInfoLayer::resetAccountButton()
{
    // Called when the page is built and after each user update, so the button follows a change of
    // user type while the dialog is open.
    m_accountUpgrade = host::theMyself().GetUserType() == UserDefine::UT_GUEST;
    if (m_updateAccountBtn)
        loadImage(child(m_updateAccountBtn, "label_img"), m_accountUpgrade ? kGuestAccountLabel : kNormalAccountLabel);
}

void UserInfoLayer::setGenderBoxes(int32_t gender)
{
    // An unknown gender is shown as male, so one box is always ticked. The ticked box is disabled
    // and the other enabled, which leaves only the switch to the other gender open to a tap.
    const bool male = gender == UserDefine::GENDER_MALE || gender == UserDefine::GENDER_UNKNOWN;
    if (m_maleBox) {
        m_maleBox->setSelected(male);
        m_maleBox->setEnabled(!male);
    }
    if (m_femaleBox) {
        m_femaleBox->setSelected(!male);
        m_femaleBox->setEnabled(male);
    }
}

// --- filling the profile page ---

void UserInfoLayer::initUserInfo()
{
    auto& me = host::theMyself();
    auto& store = theHallDataMgr();
    setLabel(find("userinfo_panel/id_text"), std::to_string(me.GetId()));
    // For a bound phone the stored number is shown if there is one, else a general "bound" text.
    // That text stands until onEnterAnimationDone has asked for the number and iniMobilePhone has
    // received it.
    if (me.IsBindMobile())
        setLabel(m_phoneText, store.mobilePhone && !store.mobilePhone->empty() ? *store.mobilePhone
                                                                             : std::string(ClientString::STRING_BINDED));
    else
        setLabel(m_phoneText, std::string(ClientString::STRING_UNBOUND));
    setLabel(find("userinfo_panel/wealth_text"), std::to_string(me.GetWealth()));
    setLabel(find("userinfo_panel/diamond_text"), std::to_string(me.GetDiamond()));
    setLabel(find("userinfo_panel/ticket_text"), std::to_string(me.GetAwardTicket()));
    setLabel(find("userinfo_panel/zc_text"), std::to_string(me.GetGold()));
    const std::string nickname = me.GetNickname();
    setLabel(m_nameText, nickname);
    // Characters are counted, not bytes: seven Chinese characters take 21 bytes in UTF-8 but count
    // as 7 and keep the font, while an eighth brings the smaller size.
    if (m_nameText && UserCentreRules::characterCount(nickname) > UserCentreRules::kLongNickname)
        m_nameText->setFontSize(UserCentreRules::kLongNicknameFontSize);
    setLabel(find("userinfo_panel/charm_text"), UserCentreRules::charmText(me.GetCharm()));
    if (m_headImg)
        m_headImg->loadTexture(host::theAppDelegateBase().loadFace(me.GetCustomFace(), me.GetFaceId()));
}

// --- entering, closing, leaving ---

void UserInfoLayer::registerEvents()
{
    namespace E = HallEventType;
    // The equip and reward handlers belong to the bag and achievement pages but are registered
    // here with the others, so they also run while another page is on show.
    listen(E::EVENT_USER_UPDATE, [this] { onUserUpdate(); });
    listen(E::EVENT_CUSTOM_FACE_DOWNLOADED, [this](const std::string& id) { setCustomFace(id); });
    listen(E::EVENT_BINDED_MOBILE, [this] { updateMobilePhone(); });
    listen(E::EVENT_GET_BIND_MOBILE, [this](const WebAnswerOf<BoundMobileAnswer>& a) { iniMobilePhone(a); });
    listen(E::EVENT_EQUIP_SLOT_EQUIP, [this](const int& code) { handleEquipSlotEquip(code); });
    listen(E::EVENT_EQUIP_SLOT_UNWIELD, [this](const int& code) { handleEquipSlotUnwield(code); });
    listen(E::EVENT_ACHIEVEMENT_GET_REWARD,
           [this](const WebAnswerOf<AchievementBoxClaim>& a) { onGetAcPtRewardCallBack(a); });
}

void UserInfoLayer::onEnter()
{
    m_left = false;
    // Listening starts before the animation, because its end callback sends the web requests whose
    // answers these listeners take.
    registerEvents();
    showEnterAnimation(_rootNode, [this] { onEnterAnimationDone(); });
}

void UserInfoLayer::onEnterAnimationDone()
{
    auto& store = theHallDataMgr();
    auto& api = theTmApiRequest();
    if (host::theMyself().IsBindMobile()) {
        // An empty stored number counts as missing. A known one is shown without another request.
        if (!store.mobilePhone || store.mobilePhone->empty())
            api.requestGetBindMobile();
        else
            setLabel(m_phoneText, *store.mobilePhone);
    }
    // The achievement data is asked for as soon as the dialog has opened, not when its tab is
    // tapped, so it can be there by the time the player switches to that page.
    api.requestAchievementMainList();
    api.requestAchievementRewardList();
    api.requestMyAchievementPt();
}

void UserInfoLayer::onClose() { closeOnce(true); }

// Skips closeOnce. openShop uses it when another screen takes the dialog's place.
void UserInfoLayer::closeAtOnce() { removeFromParent(); }

void UserInfoLayer::onTouchEnded(engine::Touch& touch, engine::Event&)
{
    // A touch that ends outside the panel closes the dialog. If the layout has no such panel, any
    // touch that reaches this method does.
    if (!m_bgPanel || !m_bgPanel->getWorldBoundingBox().containsPoint(touch.getLocation()))
        onClose();
}

void UserInfoLayer::onExit()
{
    // The work below is done once per stay: a repeated call returns here until onEnter clears the
    // flag.
    if (m_left)
        return;
    m_left = true;
    m_itemTemplate.reset();
    m_achievementTemplate.reset();
    m_rewardTemplate.reset();
    // Gender changes are gathered and sent once on leaving. Tapping female and then male again
    // sends a single message with male, the value held now, and not one message per tap.
    if (_changedGender) {
        _changedGender = false;
        host::PropertyData changes;
        changes.SetPropertyUint32(ServiceString::UserAttr::USER_ATTR_GENDER,
                                  static_cast<uint32_t>(host::theMyself().GetGenderType()));
        host::thePlazaSession().SendModifyProfile(changes);
    }
}

// --- hall UI events of the profile page ---

void UserInfoLayer::onUserUpdate()
{
    // The texts are refreshed whichever page is on show. The account button follows because the
    // update may have turned a guest into a full account.
    initUserInfo();
    resetAccountButton();
}

void UserInfoLayer::setCustomFace(const std::string& customFaceId)
{
    auto& me = host::theMyself();
    // The event names the picture that has arrived. Only the player's own current one matters
    // here; for another id the head image stays as it is.
    if (m_headImg && customFaceId == me.GetCustomFace())
        m_headImg->loadTexture(host::theAppDelegateBase().loadFace(me.GetCustomFace(), me.GetFaceId()));
}

void UserInfoLayer::updateMobilePhone() { setLabel(m_phoneText, theHallDataMgr().mobilePhone.value_or("")); }

void UserInfoLayer::iniMobilePhone(const WebAnswerOf<BoundMobileAnswer>& answer)
{
    // A failed answer changes nothing, so the text set by initUserInfo stays.
    if (!answer.arrived || !answer.isSuccess)
        return;
    const std::string number = answer.record.MobileNum.value;
    // Stored in the shared data, so that initUserInfo can show the number at the next refresh and
    // a later opening needs no request.
    theHallDataMgr().mobilePhone = number;
    setLabel(m_phoneText, number);
}

// --- profile controls ---

void UserInfoLayer::logEvent(std::string_view eventName)
{
    host::theAnalyticsMgr().LogEvent(std::string(eventName), kLogLabel, 0);
}

void UserInfoLayer::openChild(const char* module)
{
    // The new screen becomes a child of this dialog and so goes away with it. The shops must
    // outlive the dialog, which is why openShop puts them on the running scene instead.
    if (auto node = nodeOf(screenNamed<Screen>(module)))
        addChild(node);
}

void UserInfoLayer::onHeadImgClick()
{
    theAudioMgr().playClick();
    if (isWeChatLogin())
        return;
    openChild("ui.UserFaceLayer");
}

void UserInfoLayer::onCopyIdBtnClick()
{
    logEvent(ANALYTICS_EVENT_ID_COPY_ID);
    host::theAppDelegateBase().copyToClipboard(std::to_string(host::theMyself().GetId()));
    ToastLayer::show(ClientString::STRING_COPY_RIGHT);
}

void UserInfoLayer::onRenameBtnClick()
{
    theAudioMgr().playClick();
    theTmClientLogic().processAppUrl(kRenameUrl);
}

void UserInfoLayer::onBindMobileBtnClick()
{
    theAudioMgr().playClick();
    // Logged before the check, so taps by players who already have a bound phone are counted too.
    logEvent(ANALYTICS_EVENT_ID_BIND_MOBILE);
    if (host::theMyself().IsBindMobile()) {
        ToastLayer::show(ClientString::STRING_BINDED_MOBILE);
        return;
    }
    if (auto node = nodeOf(screenNamed<BindMobileScreen>("ui.BindMobileLayer")))
        addChild(node);
}

void UserInfoLayer::onUpdateAccountBtnClick()
{
    theAudioMgr().playClick();
    logEvent(ANALYTICS_EVENT_ID_UPGRADE_ACCOUNT);
    openChild("ui.UpGradeAccountLayer");
}

void UserInfoLayer::onModifyPwdBtnClick()
{
    theAudioMgr().playClick();
    logEvent(ANALYTICS_EVENT_ID_MODIFY_PWD);
    openChild("ui.ModifyPwdLayer");
}

// A shop screen on the running scene, switched to its tab first; the user centre then goes at once.
template <class Kind>
void UserInfoLayer::openShop(std::string_view module, std::string_view eventName, void (Kind::*tab)())
{
    theAudioMgr().playClick();
    // An empty name means the tap is not logged; onAddZcBtnClick passes none.
    if (!eventName.empty())
        logEvent(eventName);
    auto shop = screenNamed<Kind>(module);
    // If the shop cannot be made, the user centre stays open.
    if (!shop)
        return;
    // A null pointer leaves the shop on the tab it opens with.
    if (tab)
        (shop.get()->*tab)();
    // The shop must be on the scene before the dialog goes. Closing comes last because the removal
    // may release this dialog, so nothing after it may touch a member.
    addToRunningScene(shop);
    closeAtOnce();
}

void UserInfoLayer::onAddWealthBtnClick()
{
    // Kind is spelled out because it cannot be deduced from nullptr. The other callers pass a
    // member function, which gives it.
    openShop<RechargeSceneScreen>("ui.RechargeScene", ANALYTICS_EVENT_ID_RECHARGE, nullptr);
}

void UserInfoLayer::onAddDiamondBtnClick()
{
    openShop("ui.RechargeScene", ANALYTICS_EVENT_ID_RECHARGE, &RechargeSceneScreen::showDiamondPanel);
}

void UserInfoLayer::onAddTicketBtnClick()
{
    openShop("ui.ExchangeLayer", ANALYTICS_EVENT_ID_EXCHANGE, &ExchangeScreen::showWithAward);
}

void UserInfoLayer::onAddZcBtnClick() { openShop("ui.RechargeScene", {}, &RechargeSceneScreen::showZCPanel); }

void UserInfoLayer::onAntiAddictionBtnClick()
{
    logEvent(ANALYTICS_EVENT_ID_ANTI_ADDICTION);
    // The page gets the session key in its query: only an https site that the app delegate
    // trusts (it fills the placeholders for trusted hosts only) is opened.
    const std::string& site = theHallConfigMgr()._accountSiteUrl;
    // Checked on the unfilled address, so the session key is never put into one that fails this
    // test.
    if (!WebAddressPolicy::mayFillPlaceholders(site + kRealNamePath)) {
        hallWarn("user centre: the account web site is not configured as an https address; the real-name page is not opened");
        return;
    }
    const std::string address = WebAddressPolicy::withPlaceholdersFilled(site + kRealNamePath);
    // A placeholder still standing means the address was not fully filled in, and the page would
    // receive the bare marker. A partly filled address may already hold the key, so the warning
    // leaves the address out.
    if (address.find("$SessionKey$") != std::string::npos || address.find("$UserId$") != std::string::npos) {
        hallWarn("user centre: the account web site is not a trusted host; the real-name page is not opened");
        return;
    }
    auto web = screenNamed<WebViewScreen>("ui.WebViewLayer");
    if (auto node = nodeOf(web)) {
        addChild(node);
        web->loadURL(address);
    }
}

void UserInfoLayer::onMaleChecked() { changeGender(UserDefine::GENDER_MALE); }

void UserInfoLayer::onFemaleChecked() { changeGender(UserDefine::GENDER_FEMALE); }

void UserInfoLayer::changeGender(int32_t gender)
{
    auto& me = host::theMyself();
    // Maps an unknown gender to male, as setGenderBoxes shows it. For such a player a tap on the
    // male box counts as no change and sends nothing, while one on the female box is a change.
    const int32_t shown = me.GetGenderType() == UserDefine::GENDER_FEMALE ? UserDefine::GENDER_FEMALE : UserDefine::GENDER_MALE;
    if (gender == shown) {
        setGenderBoxes(shown); // the tap toggled the box of the current gender: put it back
        return;
    }
    // The boxes and the local profile change at once, so the page shows the new gender without
    // waiting for the server. The flag makes onExit send it.
    setGenderBoxes(gender);
    me.SetGender(gender);
    _changedGender = true;
}

} // namespace hall
