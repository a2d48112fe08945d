/*
 * Keeps one ini object in memory and reads its file lazily. Getters and setters both reach it
 * through config(), which settles the path and reads the file on the first call; setters then
 * write it with save().
 */
#include "cardgame/views/utils/FileUtil.h"

#include "cardgame/Print.h"

#include "host/ConfigMgr.h"
#include "host/HostObjects.h"

namespace TrelMoor {

FileUtil::FileUtil(std::string userDir)
    : _userDir(std::move(userDir))
{
}

host::Config& FileUtil::config()
{
    if (_loaded)
        return _config;
    // Set before the read, so a failed read is not tried again and the path stays that of the
    // first call.
    _loaded = true;
    // With neither a given folder nor a host, the path is the bare file name.
    std::string dir = _userDir ? *_userDir : (host::hostExists() ? host::theConfigMgr().GetCurrentUserDir() : "");
    _path = dir + std::string(FileName);
    // A damaged file is read as far as it goes; what it cannot read is kept for the next save.
    if (!_config.SetSource(_path))
        print("FileUtil: " + _path + " cannot be read; the defaults are used");
    return _config;
}

bool FileUtil::save()
{
    if (_config.Save())
        return true;
    print("FileUtil: " + _path + " cannot be written; the value is kept until the next save");
    return false;
}

int64_t FileUtil::getIntValue(std::string_view key, int64_t fallback) { return config().GetIntDefault(key, fallback); }

bool FileUtil::setIntValue(std::string_view key, int64_t value)
{
    config().SetInt(key, value);
    return save();
}

std::string FileUtil::getStringValue(std::string_view key, std::string_view fallback)
{
    return config().GetStringDefault(key, fallback);
}

bool FileUtil::setStringValue(std::string_view key, std::string_view value)
{
    config().SetString(key, value);
    return save();
}

} // namespace TrelMoor
