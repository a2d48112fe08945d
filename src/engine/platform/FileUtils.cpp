/*
 * Finds files through an ordered list of search folders, reads them whole, and writes them either
 * plainly or through a temporary file that replaces the old one in a single step. The reading
 * calls that take a name go through fullPathForFilename(), whose empty answer means not found; the
 * writing and size-limited calls take a full path and skip the search. Failed reads and writes
 * come back as false or empty. Temporary files left by interrupted atomic writes are recognised by
 * name and deleted by removeOrphanTemporaries().
 */
#include "engine/platform/FileUtils.h"

#include "engine/base/Log.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string defaultWritablePath()
{
    // The first variable that is set and not empty decides; the temporary folder is the last
    // resort.
    if (const char* dir = std::getenv("TM_WRITABLE_DIR"); dir && *dir)
        return dir;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/TrelMoor";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/TrelMoor";
    return (fs::temp_directory_path() / "TrelMoor").string();
}

bool isRegularFile(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0)
            return false;
        data += n;
        size -= size_t(n);
    }
    return true;
}

} // namespace

FileUtils& FileUtils::instance()
{
    static FileUtils* utils = new FileUtils;
    return *utils;
}

FileUtils::FileUtils() { reset(); }

void FileUtils::reset()
{
    m_searchPaths.clear();
    m_writablePath = withSlash(defaultWritablePath());
    m_popupNotify = false;
    m_crashAfter.reset();
}

std::string FileUtils::withSlash(std::string_view path)
{
    std::string out(path);
    // Lets paths be joined by plain concatenation: "res" becomes "res/". An empty path stays empty
    // and so means the working directory, not the root.
    if (!out.empty() && out.back() != '/')
        out += '/';
    return out;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    m_searchPaths.clear();
    for (auto& p : paths)
        m_searchPaths.push_back(withSlash(p));
}

void FileUtils::addSearchPath(std::string_view path, bool front)
{
    auto p = withSlash(path);
    if (front)
        m_searchPaths.insert(m_searchPaths.begin(), std::move(p));
    else
        m_searchPaths.push_back(std::move(p));
}

std::string FileUtils::getWritablePath() const
{
    std::error_code ec;
    fs::create_directories(m_writablePath, ec);
    return m_writablePath;
}

void FileUtils::setWritablePath(std::string_view path) { m_writablePath = withSlash(path); }

std::string FileUtils::fullPathForFilename(std::string_view name) const
{
    if (name.empty())
        return "";
    if (isAbsolutePath(name)) {
        std::string path(name);
        return isRegularFile(path) ? path : "";
    }
    // The first folder holding the file wins, so a path added at the front overrides the others.
    for (auto& dir : m_searchPaths) {
        std::string candidate = dir + std::string(name);
        if (isRegularFile(candidate))
            return candidate;
    }
    return "";
}

bool FileUtils::isFileExist(std::string_view name) const { return !fullPathForFilename(name).empty(); }

namespace {
// The whole file as bytes of type T (a string or a byte vector).
template <class T>
std::optional<T> readWhole(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    T bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    return bytes;
}
} // namespace

std::optional<std::vector<uint8_t>> FileUtils::getDataFromFile(std::string_view name) const
{
    return readWhole<std::vector<uint8_t>>(fullPathForFilename(name));
}

std::optional<std::string> FileUtils::getStringFromFile(std::string_view name) const
{
    return readWhole<std::string>(fullPathForFilename(name));
}

bool FileUtils::writeStringToFile(std::string_view text, const std::string& fullPath) const
{
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    // A stream that failed to open or write stays failed, so this one test covers every step.
    // Opening has already emptied the old file, unlike in writeFileAtomically().
    return bool(out.flush());
}

bool FileUtils::appendStringToFile(std::string_view text, const std::string& fullPath) const
{
    std::ofstream out(fullPath, std::ios::binary | std::ios::app);
    out.write(text.data(), std::streamsize(text.size()));
    return bool(out.flush());
}

std::optional<std::string> FileUtils::readFileUpTo(const std::string& fullPath, size_t maxBytes,
                                                  std::string* error) const
{
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (error)
        error->clear();
    std::error_code ec;
    // A missing file is no error: nothing is returned and `error` stays empty, which sets it apart
    // from the failures below.
    if (!fs::exists(fullPath, ec))
        return std::nullopt;
    const auto size = fs::file_size(fullPath, ec);
    if (ec)
        return fail("not a readable file");
    if (size > maxBytes)
        return fail("larger than " + std::to_string(maxBytes) + " bytes");
    auto text = readWhole<std::string>(fullPath);
    // It may have grown since it was measured.
    if (!text || text->size() > maxBytes)
        return fail(text ? "larger than " + std::to_string(maxBytes) + " bytes" : "not a readable file");
    return text;
}

std::string FileUtils::keepAside(const std::string& fullPath) const
{
    constexpr int kMaxBadCopies = 5;
    std::string name;
    std::error_code ec;
    // Takes the first free name: "a.txt.bad", then "a.txt.bad.2" up to "a.txt.bad.5". If all five
    // exist, the loop ends with the last name and the rename replaces that copy, so the number of
    // copies stays bounded.
    for (int n = 1; n <= kMaxBadCopies; ++n) {
        name = fullPath + ".bad";
        if (n > 1)
            name += '.' + std::to_string(n);
        if (!fs::exists(name, ec))
            break;
    }
    fs::rename(fullPath, name, ec);
    return ec ? std::string() : name;
}

namespace {
// "name.tmp.XXXXXX", the pattern of writeFileAtomically's temporary files.
bool isAtomicWriteTemporary(const std::string& name)
{
    constexpr std::string_view kMark = ".tmp.";
    constexpr size_t kSuffix = 6;
    const size_t at = name.rfind(kMark);
    // For "a.txt.tmp.x1Y2z3" the mark is at 5, and 5 + 5 + 6 = 16 is the full length. The last six
    // characters may be anything.
    return at != std::string::npos && at > 0 && name.size() == at + kMark.size() + kSuffix;
}
} // namespace

int FileUtils::removeOrphanTemporaries(const std::string& dir) const
{
    std::error_code ec;
    int removed = 0;
    for (fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        // One file's error is kept apart from the walk's, so it does not end the loop. No save
        // into `dir` may be running: its live temporary matches the pattern and would be deleted.
        std::error_code fileEc;
        if (!it->is_regular_file(fileEc) || !isAtomicWriteTemporary(it->path().filename().string()))
            continue;
        if (fs::remove(it->path(), fileEc))
            ++removed;
    }
    if (removed > 0)
        logLine("FileUtils: removed " + std::to_string(removed) + " temporary file(s) of unfinished saves in " + dir);
    return removed;
}

bool FileUtils::writeFileAtomically(std::string_view bytes, const std::string& fullPath) const
{
    // A name of its own per save: two processes saving one file never write into, or rename,
    // each other's half-written copy.
    std::string temp = fullPath + ".tmp.XXXXXX";
    // Fills in the X's inside `temp` itself, so the later steps use the real name. The file lies
    // beside its target, which keeps the rename within one file system.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) {
        logLine("FileUtils: cannot write " + temp);
        return false;
    }
    // A simulated crash that works once: at most that many bytes are written and the temporary is
    // left behind, as after a real one.
    if (m_crashAfter) {
        size_t n = std::min(*m_crashAfter, bytes.size());
        m_crashAfter.reset();
        writeAll(fd, bytes.data(), n);
        ::close(fd);
        return false; // the process "died" here: no rename
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // an incomplete file.
    bool ok = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    // close() stands first so that the descriptor is released even after a failed write.
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), fullPath.c_str()) != 0) {
        logLine("FileUtils: cannot replace " + fullPath);
        std::remove(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    auto dir = fs::path(fullPath).parent_path();
    // A bare file name has no parent, so "." is opened. Failure here is not reported, as the new
    // file is already in place.
    if (int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace engine
