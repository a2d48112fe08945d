/*
 * Keeps settings in one JSON object in memory, read from disk at the first access to a key and
 * written back by flush. Looking up, setting or deleting a key goes through ensureLoaded first, so
 * callers need no set-up call. Changes mark the store dirty only when the content really differs,
 * and flush writes nothing unless it is dirty. The file path is worked out once and held until
 * reset.
 */
#include "engine/platform/UserDefault.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/base/JsonText.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <fstream>
#include <sstream>

namespace engine {

UserDefault::UserDefault()
    : m_values(std::make_unique<nlohmann::json>(nlohmann::json::object()))
{
}

UserDefault::~UserDefault() = default;

UserDefault& UserDefault::instance()
{
    // Allocated and never deleted, so the store stays usable while other static objects are being
    // destroyed.
    static UserDefault* store = new UserDefault;
    return *store;
}

std::string UserDefault::getFilePath()
{
    if (m_path.empty())
        m_path = FileUtils::instance().getWritablePath() + kFileName;
    return m_path;
}

// Unsaved changes are dropped, not flushed. Clearing the path as well lets a changed writable
// folder take effect at the next access.
void UserDefault::reset()
{
    (*m_values) = nlohmann::json::object();
    m_path.clear();
    m_loaded = false;
    m_dirty = false;
}

void UserDefault::ensureLoaded()
{
    if (!m_loaded) {
        // Set before loading, so a missing or unreadable file is tried once and not again on each
        // access.
        m_loaded = true;
        load();
    }
}


void UserDefault::load()
{
    std::string path = getFilePath();
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return; // first run
    std::stringstream text;
    text << in.rdbuf();
    // Closed before keepAside moves the file, since some platforms refuse to rename an open one.
    in.close();
    std::string why = "not a JSON object";
    auto parsed = parseJsonText(text.str(), &why);
    if (parsed.is_object()) {
        (*m_values) = std::move(parsed);
        return;
    }
    // Keep the unreadable file aside instead of overwriting it at the next flush.
    const std::string aside = FileUtils::instance().keepAside(path);
    logLine("UserDefault: " + path + " is not readable (" + why + "); kept as " + aside);
}

bool UserDefault::hasKey(std::string_view key)
{
    ensureLoaded();
    return (*m_values).contains(key);
}

bool UserDefault::getBoolForKey(std::string_view key, bool def)
{
    ensureLoaded();
    auto it = (*m_values).find(key);
    if (it == (*m_values).end())
        return def;
    if (it->is_boolean())
        return it->get<bool>();
    // Any number but 0 counts as true, so a 1 stored by setIntegerForKey reads back as true; a
    // string gives the default.
    if (it->is_number())
        return it->get<double>() != 0;
    return def;
}

int UserDefault::getIntegerForKey(std::string_view key, int def)
{
    ensureLoaded();
    auto it = (*m_values).find(key);
    if (it == (*m_values).end())
        return def;
    if (it->is_boolean())
        return it->get<bool>() ? 1 : 0;
    if (!it->is_number())
        return def;
    // A hand-edited file may hold anything; out-of-range numbers stop at the int limits.
    return static_cast<int>(
        jsonInteger(*it, def, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

std::string UserDefault::getStringForKey(std::string_view key, std::string_view def)
{
    ensureLoaded();
    auto it = (*m_values).find(key);
    if (it == (*m_values).end() || !it->is_string())
        return std::string(def);
    return it->get<std::string>();
}

template <class T>
void UserDefault::set(std::string_view key, T value)
{
    ensureLoaded();
    // A new key starts as null, which differs from every bool, int or string, so its first set
    // always marks the store dirty.
    auto& slot = (*m_values)[std::string(key)];
    nlohmann::json next = value;
    if (slot != next) {
        slot = std::move(next);
        m_dirty = true;
    }
}

void UserDefault::setBoolForKey(std::string_view key, bool value) { set(key, value); }
void UserDefault::setIntegerForKey(std::string_view key, int value) { set(key, value); }
void UserDefault::setStringForKey(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void UserDefault::deleteValueForKey(std::string_view key)
{
    ensureLoaded();
    // Deleting an absent key changes nothing, so it causes no write.
    if ((*m_values).erase(std::string(key)) > 0)
        m_dirty = true;
}

bool UserDefault::flush()
{
    if (!m_loaded || !m_dirty)
        return true;
    // Text that is not valid UTF-8 is stored with replacement characters rather than refused.
    std::string text = (*m_values).dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!FileUtils::instance().writeFileAtomically(text, getFilePath()))
        return false;
    m_dirty = false;
    return true;
}

} // namespace engine
