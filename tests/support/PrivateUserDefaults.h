#pragma once
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

#include <filesystem>
#include <string>
#include <unistd.h>

namespace testsupport {

// While it lives, the engine's user defaults (sound settings, ...) are read from and written to a
// fresh folder of this test alone, never the user's own nor one another test process shares.
class PrivateUserDefaults {
public:
    PrivateUserDefaults()
        : m_previous(engine::FileUtils::instance().getWritablePath())
        , m_dir(std::filesystem::temp_directory_path() /
                ("trelmoor-defaults-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count)))
    {
        std::filesystem::remove_all(m_dir);
        engine::FileUtils::instance().setWritablePath(m_dir.string());
        engine::UserDefault::instance().reset();
    }
    ~PrivateUserDefaults()
    {
        engine::UserDefault::instance().reset();
        engine::FileUtils::instance().setWritablePath(m_previous);
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    PrivateUserDefaults(const PrivateUserDefaults&) = delete;
    PrivateUserDefaults& operator=(const PrivateUserDefaults&) = delete;

private:
    static inline int s_count = 0;
    std::string m_previous;
    std::filesystem::path m_dir;
};

} // namespace testsupport
