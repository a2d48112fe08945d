/*
 * Plays the application delegate on top of the host: most requests go through host_.call, where an
 * answer can replace the local result, and otherwise the public fields supply it. Callbacks sit in
 * a map with one entry per kind; the setters fill it through store(), and fire() runs an entry
 * later from the host's queue. loadFace and loadGameReplay end in fire(), so their results arrive
 * after the call has returned.
 */
#include "host/fake/FakeAppDelegate.h"

#include "host/fake/Host.h"
#include "host/fake/FakeMyself.h"

#include <algorithm>
#include <cctype>

namespace host {
namespace {
constexpr std::string_view kObject = "AppDelegate";

// Face ids become file names: only plain characters, so an id cannot walk out of the face folder.
bool isSafeFaceId(const std::string& id)
{
    return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](unsigned char c) {
        // The unsigned char parameter matters: isalnum is undefined for negative char values,
        // which bytes above 127 can be.
        return std::isalnum(c) || c == '_' || c == '-';
    });
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The host part of an http(s) address, lower case; "" when it is not one.
std::string hostOf(const std::string& url)
{
    std::string low = lower(url);
    size_t start;
    if (low.rfind("http://", 0) == 0)
        start = 7;
    else if (low.rfind("https://", 0) == 0)
        start = 8;
    else
        return {};
    size_t end = low.find_first_of("/?#", start);
    std::string authority = low.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (authority.find('@') != std::string::npos)
        return {}; // user info in an address is a classic way to disguise its real host
    size_t colon = authority.find(':');
    // Without a colon the position is npos and substr returns the whole authority.
    return authority.substr(0, colon);
}

void replaceAll(std::string& text, std::string_view from, const std::string& to)
{
    // The search resumes behind the inserted text, so a value that itself contains the placeholder
    // is not expanded again. The placeholder must not be empty, or the loop would not end.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

} // namespace

FakeAppDelegate::FakeAppDelegate(Host& host) : host_(host) {}

void FakeAppDelegate::store(Kind kind, Entry entry)
{
    host_.log("app delegate callback " + std::to_string(static_cast<int>(kind)) + " set by \"" + entry.connection + "\"");
    // Replaces the earlier callback of this kind, even one set under another connection name.
    callbacks_[kind] = std::move(entry);
}

void FakeAppDelegate::setCloseCallback(Callback fn, const std::string& c) { store(Kind::Close, {c, std::move(fn), {}}); }
void FakeAppDelegate::setCustomFaceDownloadedCallback(TextCallback fn, const std::string& c)
{
    store(Kind::CustomFaceDownloaded, {c, {}, std::move(fn)});
}
void FakeAppDelegate::setAppDidEnterBackgroundCallback(Callback fn, const std::string& c)
{
    store(Kind::EnterBackground, {c, std::move(fn), {}});
}
void FakeAppDelegate::setAppWillEnterForegroundCallback(Callback fn, const std::string& c)
{
    store(Kind::EnterForeground, {c, std::move(fn), {}});
}
void FakeAppDelegate::setGameReplayDownloadedCallback(TextCallback fn, const std::string& c)
{
    store(Kind::ReplayDownloaded, {c, {}, std::move(fn)});
}
void FakeAppDelegate::setAppResetCallback(Callback fn, const std::string& c) { store(Kind::Reset, {c, std::move(fn), {}}); }

void FakeAppDelegate::removeConnection(const std::string& connection)
{
    host_.call(kObject, "removeConnection", {connection});
    // One name may stand behind several kinds; all of its entries go at once.
    std::erase_if(callbacks_, [&](const auto& kv) { return kv.second.connection == connection; });
}

bool FakeAppDelegate::hasCallback(Kind kind) const
{
    auto it = callbacks_.find(kind);
    return it != callbacks_.end() && !it->second.ownerGone();
}

std::string FakeAppDelegate::connectionOf(Kind kind) const
{
    auto it = callbacks_.find(kind);
    return it == callbacks_.end() ? std::string{} : it->second.connection;
}

void FakeAppDelegate::fire(Kind kind, const std::string& text)
{
    host_.defer("AppDelegate.callback", [this, kind, text] {
        // Looked up when the queued work runs, not when fire() was called: a callback removed in
        // between is not run, and one replaced in between runs in its new form. The work holds
        // this object, so the delegate must still exist by then.
        auto it = callbacks_.find(kind);
        if (it == callbacks_.end())
            return;
        if (it->second.ownerGone()) {
            host_.log("app delegate callback " + std::to_string(static_cast<int>(kind)) + " of \"" +
                      it->second.connection + "\": its owner is gone; dropped");
            callbacks_.erase(it);
            return;
        }
        Entry entry = it->second; // the callback may replace itself
        // store() callers fill just one of the two functions; the text is passed to the text kind
        // and ignored for a plain one.
        if (entry.plain)
            entry.plain();
        if (entry.text)
            entry.text(text);
    });
}

std::string FakeAppDelegate::getVersion() const
{
    host_.call(kObject, "getVersion", {});
    // The version is reported only if the host has this operation; otherwise the caller gets an
    // empty string.
    return host_.hasOperation(kObject, "getVersion") ? version : std::string{};
}

std::string FakeAppDelegate::getDeviceId() const { return deviceId; }

int FakeAppDelegate::getNetWorkStatus() const
{
    return static_cast<int>(host_.answer(kObject, "getNetWorkStatus", {}, netWorkStatus).toInt());
}

void FakeAppDelegate::addNewScheme() { host_.call(kObject, "addNewScheme", {}); }
void FakeAppDelegate::login() { host_.call(kObject, "login", {}); }
void FakeAppDelegate::thirdPlatformLogin() { host_.call(kObject, "thirdPlatformLogin", {}); }
void FakeAppDelegate::logout() { host_.call(kObject, "logout", {}); }
void FakeAppDelegate::tryClose() { host_.call(kObject, "tryClose", {}); }
void FakeAppDelegate::openWebDlg(const std::string& url, int webDlgType) { host_.call(kObject, "openWebDlg", {url, webDlgType}); }

std::string FakeAppDelegate::loadFace(const std::string& customFaceId, int32_t faceId)
{
    // A real answer from the host wins over everything below; a none answer counts as no answer.
    if (auto v = host_.call(kObject, "loadFace", {customFaceId, faceId}); v && !v->isNone())
        return v->toText();
    // The picture used while no custom one is at hand: face 12 gives "faces/face_12.png" with the
    // default folder, and zero or a negative id gives "faces/default.png".
    std::string fallback = faceId > 0 ? faceDir + "face_" + std::to_string(faceId) + ".png" : faceDir + "default.png";
    if (customFaceId.empty())
        return fallback;
    if (!isSafeFaceId(customFaceId)) {
        host_.log("loadFace: refused custom face id with unsafe characters");
        return fallback;
    }
    std::string customPath = host_.dataDir() + "/faces/custom/" + customFaceId + ".png";
    if (localCustomFaces.count(customFaceId) > 0)
        return customPath;
    // Not here yet: a simulated download, announced through the custom-face callback.
    host_.defer("AppDelegate.faceDownload", [this, customFaceId] {
        // Marked local before the announcement, so a loadFace() made from the callback already
        // returns the custom path instead of queuing another download.
        localCustomFaces.insert(customFaceId);
        fire(Kind::CustomFaceDownloaded, customFaceId);
    });
    return fallback;
}

void FakeAppDelegate::copyToClipboard(const std::string& text)
{
    host_.call(kObject, "copyToClipboard", {text});
    // Updated whatever the host answers.
    clipboard = text;
}

bool FakeAppDelegate::isTrusted(const std::string& url) const
{
    std::string h = hostOf(url);
    if (h.empty())
        return false;
    for (const auto& trusted : trustedHosts) {
        std::string t = lower(trusted);
        // An entry with a leading dot matches subdomains only: ".trelmoor.test" fits
        // "play.trelmoor.test", but neither "trelmoor.test" itself, which is shorter, nor
        // "nottrelmoor.test", which lacks the dot. Other entries must equal the host exactly.
        if (!t.empty() && t.front() == '.') {
            if (h.size() > t.size() && h.compare(h.size() - t.size(), t.size(), t) == 0)
                return true;
        } else if (h == t) {
            return true;
        }
    }
    return false;
}

std::string FakeAppDelegate::replaceUrl(const std::string& url) const
{
    host_.call(kObject, "replaceUrl", {url});
    // Checked before anything is filled in, so the user id and session key do not go into an
    // address whose host is not listed. Such an address comes back unchanged.
    if (!isTrusted(url)) {
        if (url.find('$') != std::string::npos)
            host_.log("replaceUrl: left an address of an untrusted host unfilled");
        return url;
    }
    std::string out = url;
    replaceAll(out, "$UserId$", std::to_string(host_.myself().id));
    replaceAll(out, "$SessionKey$", host_.myself().sessionKey);
    return out;
}

bool FakeAppDelegate::isItemEquiped(uint32_t itemId, uint32_t slotId) const
{
    return host_.myself().IsItemEquiped(itemId, slotId);
}

void FakeAppDelegate::loadGameReplay(uint32_t gameId, const std::string& replayKey)
{
    // Unlike in loadFace(), even a none answer ends the call here, and no callback is fired.
    if (host_.call(kObject, "loadGameReplay", {gameId, replayKey}))
        return;
    auto it = replayFiles.find(replayKey);
    // An unknown key still fires the callback, with empty text, so the waiting side hears of the
    // failure.
    fire(Kind::ReplayDownloaded, it == replayFiles.end() ? std::string{} : it->second);
}

} // namespace host
