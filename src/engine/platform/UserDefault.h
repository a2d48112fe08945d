#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// The app's key-value store: typed values with defaults, kept in "UserDefault.json" in the
// writable folder. Sets stay in memory until flush() (the director's end flushes too); a flush
// replaces the file atomically, so a crash mid-write leaves the previous values whole.
class UserDefault {
public:
    static constexpr const char* kFileName = "UserDefault.json";

    static UserDefault& instance();

    bool getBoolForKey(std::string_view key, bool def = false);
    int getIntegerForKey(std::string_view key, int def = 0);
    std::string getStringForKey(std::string_view key, std::string_view def = "");
    bool hasKey(std::string_view key);

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    void setStringForKey(std::string_view key, std::string_view value);
    void deleteValueForKey(std::string_view key);

    // Writes the values to disk if anything changed; false when the write failed (the values
    // stay in memory and the next flush tries again).
    bool flush();
    bool isDirty() const { return m_dirty; }

    // The file in use: the writable folder's, read on first use.
    std::string getFilePath();
    // Forgets what is in memory, so the next access reads the file again (tests, restarts).
    void reset();

private:
    UserDefault();
    ~UserDefault();
    void ensureLoaded();
    void load();
    template <class T>
    void set(std::string_view key, T value);

    std::unique_ptr<nlohmann::json> m_values; // an object
    std::string m_path;
    bool m_loaded = false;
    bool m_dirty = false;
};

} // namespace engine
