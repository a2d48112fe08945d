#include "host/Config.h"

#include "engine/platform/FileUtils.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {
namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::pair<std::string_view, std::string_view> splitKey(std::string_view dotted)
{
    size_t dot = dotted.find('.');
    if (dot == std::string_view::npos)
        return {std::string_view{}, dotted};
    return {dotted.substr(0, dot), dotted.substr(dot + 1)};
}

} // namespace

bool Config::SetSource(const std::string& path)
{
    source_ = path;
    sections_.clear();
    skippedLines_ = 0;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream text;
    text << in.rdbuf();
    LoadText(text.str());
    return true;
}

void Config::LoadText(std::string_view text)
{
    sections_.clear();
    skippedLines_ = 0;
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    std::string current;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            if (line.back() != ']') {
                ++skippedLines_;
                continue;
            }
            current = std::string(trim(line.substr(1, line.size() - 2)));
            section(current);
            continue;
        }
        size_t eq = line.find('=');
        std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
        if (key.empty()) {
            ++skippedLines_;
            continue;
        }
        std::string value(trim(line.substr(eq + 1)));
        auto& keys = section(current).keys;
        auto it = std::find_if(keys.begin(), keys.end(), [&](const auto& kv) { return kv.first == key; });
        if (it != keys.end())
            it->second = std::move(value);
        else
            keys.emplace_back(std::string(key), std::move(value));
    }
}

Config::Section& Config::section(std::string_view name)
{
    for (auto& s : sections_)
        if (s.name == name)
            return s;
    sections_.push_back(Section{std::string(name), {}});
    return sections_.back();
}

std::optional<std::string> Config::find(std::string_view dottedKey) const
{
    auto [sectionName, key] = splitKey(dottedKey);
    for (const auto& s : sections_) {
        if (s.name != sectionName)
            continue;
        for (const auto& [k, v] : s.keys)
            if (k == key)
                return v;
    }
    return std::nullopt;
}

void Config::set(std::string_view dottedKey, std::string value)
{
    auto [sectionName, key] = splitKey(dottedKey);
    auto& keys = section(sectionName).keys;
    for (auto& [k, v] : keys) {
        if (k == key) {
            v = std::move(value);
            return;
        }
    }
    keys.emplace_back(std::string(key), std::move(value));
}

int64_t Config::GetIntDefault(std::string_view key, int64_t fallback) const
{
    auto text = find(key);
    if (!text || text->empty())
        return fallback;
    int64_t value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    if (*first == '+')
        ++first;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc{} && ptr == last ? value : fallback;
}

std::string Config::GetStringDefault(std::string_view key, std::string_view fallback) const
{
    auto text = find(key);
    return text ? *text : std::string(fallback);
}

bool Config::GetBoolDefault(std::string_view key, bool fallback) const
{
    auto text = find(key);
    if (!text)
        return fallback;
    if (*text == "1" || *text == "true" || *text == "TRUE" || *text == "True" || *text == "yes")
        return true;
    if (*text == "0" || *text == "false" || *text == "FALSE" || *text == "False" || *text == "no")
        return false;
    return fallback;
}

void Config::SetInt(std::string_view key, int64_t value) { set(key, std::to_string(value)); }
void Config::SetString(std::string_view key, std::string_view value)
{
    // A line break would split the value into lines the next load reads as other keys.
    std::string clean(value);
    for (char& c : clean)
        if (c == '\n' || c == '\r')
            c = ' ';
    set(key, std::move(clean));
}
void Config::SetBool(std::string_view key, bool value) { set(key, value ? "1" : "0"); }

std::string Config::ToText() const
{
    // Keys outside any section go first: after a header they would read back as that section's.
    std::string out;
    auto write = [&out](const Section& s) {
        if (!s.name.empty())
            out += "[" + s.name + "]\n";
        for (const auto& [k, v] : s.keys)
            out += k + "=" + v + "\n";
        out += "\n";
    };
    for (const auto& s : sections_)
        if (s.name.empty())
            write(s);
    for (const auto& s : sections_)
        if (!s.name.empty())
            write(s);
    return out;
}

bool Config::Save() const { return !source_.empty() && SaveAs(source_); }

bool Config::SaveAs(const std::string& path) const
{
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return engine::FileUtils::instance().writeFileAtomically(ToText(), path);
}

} // namespace host
