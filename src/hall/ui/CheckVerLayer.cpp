/*
 * Shows the versions and leads the player from a check to an update by switching two buttons. The
 * store's updateJson links the steps: showInitialState reads it to settle the state when an answer
 * is already known, onCheckUpdate fills it when the answer names a version, and onUpdateBtnClick
 * takes the address from it. The check's answer arrives as an event, so onCheckBtnClick only sends
 * the request. Before an update starts, its address must pass isAllowedUpdateAddress; then Android
 * downloads, after a question when not on wifi, and other platforms open the address.
 */
#include "hall/ui/CheckVerLayer.h"

#include "engine/base/TextReplace.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallConstants.h"
#include "hall/core/TmApiRequest.h"
#include "hall/core/TmAppHelper.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameAppInfo.h"
#include "host/HostObjects.h"
#include "host/MessageBoxLayer.h"

namespace hall {

namespace {

constexpr int kWifi = 1;

std::string lower(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

// The host part of an https address, lower case; none for any other address.
std::optional<std::string> httpsHostOf(const std::string& address)
{
    constexpr std::string_view kHttps = "https://";
    if (lower(address.substr(0, kHttps.size())) != kHttps)
        return std::nullopt;
    const std::string rest = address.substr(kHttps.size());
    const size_t end = rest.find_first_of("/?#");
    std::string authority = rest.substr(0, end);
    if (authority.find('@') != std::string::npos)
        return std::nullopt; // no user part: it only hides the real host
    // The port is cut off and plays no part in the comparison: a rest of "Host:8443/a" becomes
    // "Host:8443", then "Host", and "host" is returned.
    authority = authority.substr(0, authority.find(':'));
    if (authority.empty())
        return std::nullopt;
    return lower(authority);
}

// An address for a log line: without its query, which may carry tokens.
std::string withoutQuery(const std::string& address) { return address.substr(0, address.find_first_of("?#")); }

} // namespace

CheckVerLayer::CheckVerLayer(Key key) : DialogBase(key) {}

std::shared_ptr<CheckVerLayer> CheckVerLayer::create() { return make<CheckVerLayer>(); }

std::string CheckVerLayer::versionLine()
{
    // Windows reports the constant, other platforms ask the host. An operation the host lacks, or
    // a missing resource record, leaves that part of the line blank after its "v".
    std::string app = kWindowsAppVersion;
    if (host::hostPlatform() != host::Platform::Windows)
        app = host::hostHasOperation("AppDelegateBase", "getVersion") ? host::theAppDelegateBase().getVersion() : "";
    auto resources = host::thePlazaController().getPlazaAppInfo();
    return "App v" + app + "  Plaza v" + host::thePlazaController().getVersion() + "  Res v" +
           (resources ? resources->GetAppVersion() : std::string());
}

bool CheckVerLayer::isAllowedUpdateAddress(const std::string& address)
{
    auto host = httpsHostOf(address);
    if (!host)
        return false;
    for (const std::string& allowed : theHallConfigMgr()._updateHosts) {
        const std::string a = lower(allowed);
        // front() below needs a non-empty string, so an empty entry is passed over.
        if (a.empty())
            continue;
        // An entry starting with a dot stands for subdomains, any other for one exact host. ".b.c"
        // accepts "x.b.c" but neither "b.c" nor "xb.c", while "b.c" accepts only "b.c".
        if (a.front() == '.' ? host->size() > a.size() && host->ends_with(a) : *host == a)
            return true;
    }
    return false;
}

void CheckVerLayer::onCreate()
{
    loadLayout(kLayout);
    m_checkBtn = find<engine::Button>("checkver_btn");
    m_updateBtn = find<engine::Button>("update_btn");
    m_tip = find<engine::Text>("ver_tip");
    if (auto info = find<engine::Text>("ver_info"))
        info->setString(versionLine());
    if (m_checkBtn)
        m_checkBtn->addClickEventListener([this](engine::Widget&) { onCheckBtnClick(); });
    if (m_updateBtn)
        m_updateBtn->addClickEventListener([this](engine::Widget&) { onUpdateBtnClick(); });
    if (auto current = find<engine::Button>("current_btn"))
        current->addClickEventListener([this](engine::Widget&) { onClose(); });
    showInitialState();
    listen(HallEventType::EVENT_CHECK_UPDATE, [this](const std::optional<UpdateInfo>& info) { onCheckUpdate(info); });
}

void CheckVerLayer::showInitialState()
{
    if (m_updateBtn)
        m_updateBtn->setVisible(false);
    // An answer kept from earlier settles the state at once; without one the check button is
    // enabled and the tip hidden.
    if (const auto& known = theHallDataMgr().updateJson) {
        if (!known->version.empty())
            showNewVersion();
        else
            showUpToDate();
        return;
    }
    if (m_checkBtn)
        m_checkBtn->setEnabled(true);
    if (m_tip)
        m_tip->setVisible(false);
}

void CheckVerLayer::showTip(std::string_view text, engine::Color3B colour)
{
    if (!m_tip)
        return;
    m_tip->setVisible(true);
    m_tip->setString(std::string(text));
    m_tip->setTextColor({colour.r, colour.g, colour.b, 255});
}

void CheckVerLayer::showNewVersion()
{
    showTip(ClientString::STRING_NEW_VERSION, kNewVersionColour);
    if (m_checkBtn)
        m_checkBtn->setVisible(false);
    if (m_updateBtn)
        m_updateBtn->setVisible(true);
}

void CheckVerLayer::showUpToDate()
{
    showTip(ClientString::STRING_CHECK_VERSION, kUpToDateColour);
    // The button stays visible but disabled, so an up-to-date answer ends the checking in this
    // dialog.
    if (m_checkBtn)
        m_checkBtn->setEnabled(false);
}

void CheckVerLayer::onEnter() { showEnterAnimation(_rootNode); }

void CheckVerLayer::onClose() { closeOnce(true); }

void CheckVerLayer::onCheckBtnClick() { theTmApiRequest().requestCheckAppUpdate(); }

void CheckVerLayer::onCheckUpdate(const std::optional<UpdateInfo>& info)
{
    // A check that failed says so and may be tried again; only an answer decides "up to date".
    if (!info) {
        showTip(ClientString::STRING_CONNECT_FAILED, kNewVersionColour);
        if (m_checkBtn)
            m_checkBtn->setEnabled(true);
        return;
    }
    if (!info->version.empty()) {
        // Only an answer with a version is stored here. An up-to-date one is not, so it does not
        // keep a dialog opened later from checking again.
        theHallDataMgr().updateJson = info;
        showNewVersion();
    } else {
        showUpToDate();
    }
}

void CheckVerLayer::onUpdateBtnClick()
{
    const auto& known = theHallDataMgr().updateJson;
    // With nothing stored the address is empty and fails the check below, so the click only logs a
    // warning.
    const std::string address = known ? known->path : std::string();
    // The address comes from the answer: only https on a configured update host is fetched.
    if (!isAllowedUpdateAddress(address)) {
        hallWarn("version check: the update address " + withoutQuery(address) + " is not an allowed https address; nothing starts");
        return;
    }
    if (host::hostPlatform() != host::Platform::Android) {
        engine::Application::instance().openURL(address);
        return;
    }
    if (host::theAppDelegateBase().getNetWorkStatus() == kWifi) {
        download(address);
        return;
    }
    std::string question(ClientString::STRING_NETWORK_STATE);
    engine::replaceAll(question, "$NetworkStatus$", "3G/4G");
    question += ",确认更新?";
    // The address is captured by value and download is static, so the box's callback does not need
    // this dialog to still exist.
    host::MessageBoxLayer::show(question, HallConstants::MSGBOX_TYPE_OK_CANCEL, [address](host::MessageBoxLayer& box) {
        if (box.getResult() == HallConstants::MSGBOX_RESULT_OK)
            download(address);
    });
}

// A download that does not start is only logged; the player gets no message from here.
void CheckVerLayer::download(const std::string& address)
{
    if (!theTmAppHelper().statrDownloadApk(address))
        hallWarn("version check: the update download did not start");
}

} // namespace hall
