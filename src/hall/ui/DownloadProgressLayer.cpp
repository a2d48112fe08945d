/*
 * Shows one game's download as a progress dialog and keeps a registry so that a game has at most
 * one open dialog. open() asks findOpen() first and, if that finds none, puts a new dialog on the
 * running scene and records it. From onCreate() on, hall events drive the dialog: status changes
 * move the bar or end the dialog, and each way out goes through onClose().
 */
#include "hall/ui/DownloadProgressLayer.h"

#include <map>

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LoadingBar.h"
#include "hall/config/ClientString.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "host/GameAppInfo.h"
#include "host/MessageBoxLayer.h"

namespace hall {

namespace {

enum UpdateStatus { kRunning = 1, kFailed = 2, kDone = 3 };

// Keyed by game id. The pointers are weak, so an entry does not keep a dialog alive; a dead entry
// stays until findOpen() meets it.
std::map<int64_t, std::weak_ptr<DownloadProgressLayer>>& openDialogs()
{
    static std::map<int64_t, std::weak_ptr<DownloadProgressLayer>> dialogs;
    return dialogs;
}

} // namespace

DownloadProgressLayer::DownloadProgressLayer(Key key, engine::Color4B mask, int64_t gameId)
    : DialogBase(key, mask), _gameId(gameId)
{
}

std::shared_ptr<DownloadProgressLayer> DownloadProgressLayer::findOpen(int64_t gameId)
{
    auto& dialogs = openDialogs();
    auto it = dialogs.find(gameId);
    if (it == dialogs.end())
        return nullptr;
    auto dialog = it->second.lock();
    // A dialog that is alive but detached or already closing does not count as open. Its entry is
    // dropped, so open() can put up a fresh dialog while the old one is still going.
    if (dialog && dialog->getParent() && !dialog->isClosing())
        return dialog;
    dialogs.erase(it);
    return nullptr;
}

std::shared_ptr<DownloadProgressLayer> DownloadProgressLayer::open(int64_t gameId)
{
    if (auto dialog = findOpen(gameId))
        return dialog;
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return nullptr;
    auto dialog = make<DownloadProgressLayer>(kMask, gameId);
    scene->addChild(dialog, kZOrder);
    openDialogs()[gameId] = dialog;
    return dialog;
}

void DownloadProgressLayer::onCreate()
{
    loadLayout(kLayout);
    _bg = find<engine::ImageView>("bg_img");
    _progressBarbg = find<engine::ImageView>("bg_img/loadingbar_bg");
    _progress = find<engine::LoadingBar>("bg_img/loadingbar_bg/loadingbar");
    if (_progress)
        _progress->setPercent(0);
    if (auto cancel = find<engine::Button>("cancel_btn"))
        cancel->addClickEventListener([this](engine::Widget&) { onClose(); });
    listen(HallEventType::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, [this](const HallEventType::GameAppPtr& app) {
        if (app)
            onStatusChanged(*app);
    });
    listen(HallEventType::EVENT_CANCEL_DOWNLOAD_WHILE_IN_LTE, [this] { onClose(); });
}

void DownloadProgressLayer::onEnter() { showEnterAnimation(_rootNode); }

void DownloadProgressLayer::onStatusChanged(const host::GameAppInfo& app)
{
    // The event carries the app it concerns; without this check another game's update would move
    // or close this dialog.
    if (static_cast<int64_t>(app.GetGameId()) != _gameId)
        return;
    switch (app.GetUpdateStatus()) {
    case kFailed:
        host::MessageBoxLayer::show(std::string(ClientString::STRING_GAMEAPP_UPDATE_STATUS_ERROR));
        onClose();
        break;
    case kDone:
        onClose();
        break;
    case kRunning:
        if (_progress)
            _progress->setPercent(static_cast<float>(app.GetUpdatePercent()));
        break;
    default:
        break;
    }
}

void DownloadProgressLayer::onClose() { closeOnce(false); }

} // namespace hall
