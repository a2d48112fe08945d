// An ini file. A dotted key "A.B" is key B of section [A]; text is UTF-8. Save writes every key to a
// temporary file and renames it over the old one, so a crash during a save never loses the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace host {

class Config {
public:
    Config() = default;

    // Loads the file and remembers it for Save. A missing file gives no keys and returns true;
    // an unreadable one gives no keys and returns false. Malformed lines are skipped.
    bool SetSource(const std::string& path);
    // Replaces the keys with those of an ini text.
    void LoadText(std::string_view text);

    int64_t GetIntDefault(std::string_view key, int64_t fallback) const;
    std::string GetStringDefault(std::string_view key, std::string_view fallback) const;
    bool GetBoolDefault(std::string_view key, bool fallback) const;
    bool HasKey(std::string_view key) const { return find(key).has_value(); }

    void SetInt(std::string_view key, int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    // Writes every key to the source file; false (and the old file untouched) when it cannot.
    bool Save() const;
    bool SaveAs(const std::string& path) const;
    std::string ToText() const;

    const std::string& source() const { return source_; }
    // Lines skipped by the last load, for diagnostics.
    int skippedLines() const { return skippedLines_; }

private:
    struct Section {
        std::string name;
        std::vector<std::pair<std::string, std::string>> keys;
    };

    std::optional<std::string> find(std::string_view dottedKey) const;
    void set(std::string_view dottedKey, std::string value);
    Section& section(std::string_view name);

    std::vector<Section> sections_;
    std::string source_;
    int skippedLines_ = 0;
};

} // namespace host
