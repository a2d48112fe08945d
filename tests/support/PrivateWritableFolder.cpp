// Linked into every test program: before any test runs, the process gets a writable folder of its
// own, made fresh inside TM_WRITABLE_DIR (the build's test folder that CTest passes) or the temp
// folder, and removed when the process ends. Stored settings ("appSpm", sound volumes, accounts)
// then never reach the user's folder, nor another test running at the same time.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace {

class PrivateWritableFolder {
public:
    PrivateWritableFolder()
    {
        namespace fs = std::filesystem;
        std::error_code ec;
        const char* base = std::getenv("TM_WRITABLE_DIR");
        const fs::path root = base && *base ? fs::path(base) : fs::temp_directory_path(ec) / "trelmoor-tests";
        fs::create_directories(root, ec);
        std::string pattern = (root / "run-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            // Still never the user's folder: the shared test root at worst.
            ::setenv("TM_WRITABLE_DIR", root.c_str(), 1);
            return;
        }
        m_dir = pattern;
        ::setenv("TM_WRITABLE_DIR", m_dir.c_str(), 1);
    }
    ~PrivateWritableFolder()
    {
        std::error_code ec;
        if (!m_dir.empty())
            std::filesystem::remove_all(m_dir, ec);
    }
    PrivateWritableFolder(const PrivateWritableFolder&) = delete;
    PrivateWritableFolder& operator=(const PrivateWritableFolder&) = delete;

private:
    std::filesystem::path m_dir;
};

const PrivateWritableFolder folder;

} // namespace
