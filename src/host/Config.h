// An ini file. A dotted key "A.B" is key B of section [A]; a key without a dot lives before any
// section header, and ".B" is key B of the section "[]". Text is UTF-8. Save writes every key to a
// temporary file and renames it over the old one, so a crash during a save never loses the file.
//
// A damaged file loses nothing on a rewrite: comments and lines that are neither a key nor a
// section header are kept where they stood, and logged in one line per file with their count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace host {

class Config {
public:
    Config() = default;

    // Settings files are small; a larger one is damaged, and reading it would fill memory.
    static constexpr size_t kMaxFileBytes = size_t(1) << 20;

    // Loads the file and remembers it for Save. A missing file gives no keys and returns true;
    // an unreadable one, or one past kMaxFileBytes, gives no keys, is logged and returns false.
    bool SetSource(const std::string& path);
    // Reads the source file again only when it changed since this object last read or wrote it
    // (another writer shares it); false when it must be read and cannot.
    bool Refresh();
    // Replaces the keys with those of an ini text; `name` says where it came from in log lines.
    void LoadText(std::string_view text, std::string_view name = {});

    // A value that is not a whole number, or lies outside [min, max], gives fallback and is
    // logged once.
    int64_t GetIntDefault(std::string_view key, int64_t fallback) const;
    int64_t GetIntInRange(std::string_view key, int64_t fallback, int64_t min, int64_t max) const;
    std::string GetStringDefault(std::string_view key, std::string_view fallback) const;
    bool GetBoolDefault(std::string_view key, bool fallback) const;
    bool HasKey(std::string_view key) const { return find(key) != nullptr; }

    void SetInt(std::string_view key, int64_t value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    // Writes every key to the source file; false (and the old file untouched) when it cannot.
    bool Save() const;
    bool SaveAs(const std::string& path) const;
    std::string ToText() const;

    // Every key in dotted form with its value, in file order.
    std::vector<std::pair<std::string, std::string>> KeyValues() const;

    const std::string& source() const { return source_; }
    // Lines the last load could not read (kept as they were), for diagnostics.
    int skippedLines() const { return skippedLines_; }

private:
    // A key and its value; with no key, a line kept as it stood (a comment or a refused line).
    struct Entry {
        std::string key;
        std::string text;
    };
    struct Section {
        std::optional<std::string> name;  // none for the keys before any header
        std::vector<Entry> entries;
        std::unordered_map<std::string, size_t> index;  // key -> entry
    };

    const std::string* find(std::string_view dottedKey) const;
    void set(std::string_view dottedKey, std::string value);
    Section& section(const std::optional<std::string>& name);
    const Section* findSection(const std::optional<std::string>& name) const;
    void put(Section& s, std::string key, std::string value);
    template <class Fn>
    void forEachSection(Fn&& fn) const;
    std::string where() const;

    // What the source file was when last read or written: device, inode (every save is a new
    // file), size and modification time.
    struct FileStamp {
        bool known = false;
        uint64_t device = 0, inode = 0;
        int64_t size = 0, seconds = 0, nanoseconds = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp stampOf(const std::string& path);

    std::vector<Section> sections_;
    std::unordered_map<std::string, size_t> named_;  // headed sections by name
    std::optional<size_t> headless_;
    std::string source_;
    std::string name_;
    int skippedLines_ = 0;
    mutable FileStamp stamp_; // a save of the source renews it
};

} // namespace host
