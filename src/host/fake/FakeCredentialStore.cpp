/*
 * Keeps credentials in a map that serves as the working copy, and mirrors the whole map to a JSON
 * file once open() has given a path. Reads are answered from the map alone; a write, or an erase
 * that removed something, rewrites the file through save(). Recorded calls carry the key but not
 * the value. Before open(), or after it met a file it could not use, save() returns at once and
 * changes live in memory only.
 */
#include "host/fake/FakeCredentialStore.h"

#include "host/fake/Host.h"
#include "host/fake/StoredJson.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

namespace host {

std::string FakeCredentialStore::read(const std::string& key) const
{
    host_.call("CredentialStore", "read", {key});
    auto it = values_.find(key);
    if (it == values_.end())
        return {};
    host_.rememberSecret(it->second);
    return it->second;
}

void FakeCredentialStore::write(const std::string& key, const std::string& value)
{
    // An empty value is kept as absence: it is recorded as an erase, and read() then returns an
    // empty string for the key.
    if (value.empty()) {
        erase(key);
        return;
    }
    host_.rememberSecret(value);
    host_.call("CredentialStore", "write", {key});
    values_[key] = value;
    save();
}

void FakeCredentialStore::erase(const std::string& key)
{
    host_.call("CredentialStore", "erase", {key});
    if (values_.erase(key))
        save();
}

void FakeCredentialStore::open(std::string path)
{
    path_ = std::move(path);
    writable_ = true;
    std::string why;
    auto json = readStoredJson(path_, why);
    if (!json && why.empty())
        return; // first run
    if (!json || !json->is_object()) {
        host_.log("credential store: " + path_ + " is not the store's file (" + (why.empty() ? "not an object" : why) +
                  "); it is left as it is");
        // With this off, save() cannot replace the foreign file at the next write.
        writable_ = false;
        return;
    }
    for (const auto& [key, value] : json->items())
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
            host_.rememberSecret(values_[key]);
        }
}

void FakeCredentialStore::save() const
{
    if (path_.empty() || !writable_)
        return;
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error is not checked here: if the directory is missing, the open below fails and logs
    // it.
    fs::create_directories(fs::path(path_).parent_path(), ec);
    // Written beside the file, owner-only from its creation, then moved over it in one step.
    const std::string temp = path_ + ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        host_.log("credential store: cannot write " + path_);
        return;
    }
    ::fchmod(fd, 0600);
    const std::string text = nlohmann::json(values_).dump();
    bool ok = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    // close() stands first in the expression so that it runs even after a failed write.
    ok = ::close(fd) == 0 && ok;
    // The rename runs only after a complete write, so a failure before it leaves the previous file
    // untouched.
    if (!ok || (fs::rename(temp, path_, ec), ec)) {
        host_.log("credential store: cannot write " + path_);
        fs::remove(temp, ec);
    }
}

} // namespace host
