#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Resource lookup through an ordered list of search paths, and whole-file reads and writes.
// A relative name resolves in list order, first hit wins; a full path is used as it is.
// Missing files are never an error here: lookups give "" and reads give nothing.
class FileUtils {
public:
    static FileUtils& instance();

    // --- search paths (each kept with a trailing "/") ---
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(std::string_view path, bool front = false);
    const std::vector<std::string>& getSearchPaths() const { return m_searchPaths; }

    // The folder the app may write to, ending with "/". Created on first use.
    std::string getWritablePath() const;
    void setWritablePath(std::string_view path);

    // The full path of a file that exists, or "".
    std::string fullPathForFilename(std::string_view name) const;
    bool isFileExist(std::string_view name) const;
    static bool isAbsolutePath(std::string_view path) { return !path.empty() && path.front() == '/'; }

    // Whole-file reads (binary-safe), through the search paths.
    std::optional<std::vector<uint8_t>> getDataFromFile(std::string_view name) const;
    std::optional<std::string> getStringFromFile(std::string_view name) const;

    // Writes to a full path; false when it could not be written.
    bool writeStringToFile(std::string_view text, const std::string& fullPath) const;
    bool appendStringToFile(std::string_view text, const std::string& fullPath) const;
    // Writes through a temporary file and a rename, so the old file stays whole if the write
    // fails midway.
    bool writeFileAtomically(std::string_view bytes, const std::string& fullPath) const;

    // A whole file of at most `maxBytes`. Nothing for a missing file (`error` left empty) and for
    // one that is larger or unreadable (`error` says which), so a damaged file never fills memory.
    std::optional<std::string> readFileUpTo(const std::string& fullPath, size_t maxBytes, std::string* error) const;
    // Moves a damaged file aside ("name.bad", then ".bad.2" up to ".bad.5"; past that the last one
    // is replaced, so the first damaged copies stay) and gives the new name, "" when it cannot.
    std::string keepAside(const std::string& fullPath) const;
    // Removes the temporary files of atomic writes ("name.tmp.XXXXXX") anywhere below `dir`: left
    // there by a process that died during a save, they would pile up. Gives how many went.
    int removeOrphanTemporaries(const std::string& dir) const;

    // Missing files never show a pop-up here; the flag is kept for callers that set it.
    void setPopupNotify(bool on) { m_popupNotify = on; }
    bool isPopupNotify() const { return m_popupNotify; }

    // Test hook: the next atomic write stops after this many bytes of the temporary file, as if
    // the process died there, and reports failure.
    void simulateCrashInNextAtomicWrite(size_t bytesWritten) { m_crashAfter = bytesWritten; }

    // Default search paths (none), writable path and flags.
    void reset();

private:
    FileUtils();
    static std::string withSlash(std::string_view path);

    std::vector<std::string> m_searchPaths;
    std::string m_writablePath;
    bool m_popupNotify = false;
    mutable std::optional<size_t> m_crashAfter;
};

} // namespace engine
