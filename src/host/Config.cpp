/*
 * Holds ini settings in memory and writes them back with comments and damaged lines kept. LoadText
 * fills sections whose entries stay in the order read; a comment or damaged line is an entry with
 * an empty key that the section's index does not know. Getters and setters take a "section.key"
 * name and work through find and put. SetSource must come before Refresh or Save, as both use
 * source_, and its file stamp lets Refresh skip an unchanged file.
 */
#include "host/Config.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <sys/stat.h>

#include <charconv>
#include <filesystem>
#include <set>

namespace host {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    // The carriage return is cut so that files with Windows line ends give the same values.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The section part of a dotted key: none for a key without a dot.
std::pair<std::optional<std::string>, std::string_view> splitKey(std::string_view dotted)
{
    // The first dot splits: "a.b.c" is key "b.c" in section "a".
    size_t dot = dotted.find('.');
    if (dot == std::string_view::npos)
        return {std::nullopt, dotted};
    return {std::string(dotted.substr(0, dot)), dotted.substr(dot + 1)};
}

// A file is read again before every save, so each complaint is logged once per process (the
// memory of what was said is bounded; past the bound it starts afresh).
void logOnce(const std::string& line)
{
    static std::set<std::string> reported;
    if (reported.size() >= 1024)
        reported.clear();
    if (reported.insert(line).second)
        engine::logLine(line);
}

std::optional<int64_t> wholeNumber(std::string_view text)
{
    // from_chars takes a minus sign but no plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int64_t value = 0;
    const char* last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), last, value);
    // The whole text must be used up, so "12x" is refused, as is a number too big for 64 bits.
    if (text.empty() || ec != std::errc{} || ptr != last)
        return std::nullopt;
    return value;
}

} // namespace

Config::FileStamp Config::stampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim.tv_sec, info.st_mtim.tv_nsec};
}

bool Config::SetSource(const std::string& path)
{
    source_ = path;
    stamp_ = {};
    // The old settings go before the file is looked at, so a missing file gives an empty config
    // and still returns true.
    LoadText({}, path);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return true;
    // Taken before the read: if the file changes while it is being read, the kept stamp no longer
    // matches and the next Refresh reads it again.
    const FileStamp before = stampOf(path);
    std::string why;
    auto text = engine::FileUtils::instance().readFileUpTo(path, kMaxFileBytes, &why);
    if (!text) {
        logOnce("config: " + path + " is " + (why.empty() ? "not readable" : why) + "; it is not read and left as it is");
        return false;
    }
    LoadText(*text, path);
    stamp_ = before;
    return true;
}

bool Config::Refresh()
{
    if (source_.empty())
        return false;
    // A missing file leaves the stamp unknown, so it is looked for on each Refresh. Reading again
    // drops values that were set but not saved.
    if (stamp_.known && stampOf(source_) == stamp_)
        return true;
    return SetSource(source_);
}

std::string Config::where() const { return name_.empty() ? std::string("ini text") : name_; }

void Config::LoadText(std::string_view text, std::string_view name)
{
    sections_.clear();
    named_.clear();
    headless_.reset();
    name_ = std::string(name);
    skippedLines_ = 0;
    if (text.starts_with(kBom))
        text.remove_prefix(kBom.size());
    std::optional<std::string> current;  // the section of the lines read, none before a header
    // Looked up anew for each line, so no reference is held while sections_ grows, and the section
    // without a name is made only when a line needs it.
    auto here = [&]() -> Section& { return section(current); };
    std::string firstDamage;
    auto keep = [&](std::string_view raw, int lineNo, std::string_view why) {
        if (++skippedLines_ == 1)
            firstDamage = "line " + std::to_string(lineNo) + " " + std::string(why);
        // The raw line is stored, not the trimmed one, so that saving gives it back unchanged.
        here().entries.push_back({{}, std::string(raw)});
    };
    for (int lineNo = 1; !text.empty(); ++lineNo) {
        const size_t end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        const std::string_view line = trim(raw);
        if (line.empty())
            continue;
        if (line.front() == ';' || line.front() == '#') {
            here().entries.push_back({{}, std::string(raw)});
            continue;
        }
        if (line.front() == '[') {
            // A line that starts with '[' and ends with ']' has at least two characters, so the
            // size - 2 below cannot wrap.
            if (line.back() != ']') {
                keep(raw, lineNo, "is a broken section header");
                continue;
            }
            current = std::string(trim(line.substr(1, line.size() - 2)));
            // Makes the section at once, so a header with no lines under it is still saved. A
            // repeated header goes on with the earlier section.
            section(current);
            continue;
        }
        const size_t eq = line.find('=');
        const std::string_view key = eq == std::string_view::npos ? std::string_view{} : trim(line.substr(0, eq));
        if (key.empty()) {
            keep(raw, lineNo, "is not a key=value line");
            continue;
        }
        // Only the first '=' splits, so "url=a=b" gives the value "a=b".
        put(here(), std::string(key), std::string(trim(line.substr(eq + 1))));
    }
    // One line per file, however many lines are damaged and however often it is read.
    if (skippedLines_ > 0)
        logOnce("config: " + where() + " has " + std::to_string(skippedLines_) + " damaged line(s), the first: " +
                firstDamage + "; kept as they are");
}

Config::Section& Config::section(const std::optional<std::string>& name)
{
    if (!name) {
        if (!headless_) {
            headless_ = sections_.size();
            sections_.push_back(Section{});
        }
        return sections_[*headless_];
    }
    // The maps hold positions rather than pointers, which stay right as sections_ grows; a new
    // section's position is the size before it is added.
    auto [it, added] = named_.try_emplace(*name, sections_.size());
    if (added)
        sections_.push_back(Section{name, {}, {}});
    return sections_[it->second];
}

const Config::Section* Config::findSection(const std::optional<std::string>& name) const
{
    // Unlike section, this never creates one, so asking for an unknown key does not change what is
    // saved.
    if (!name)
        return headless_ ? &sections_[*headless_] : nullptr;
    auto it = named_.find(*name);
    return it == named_.end() ? nullptr : &sections_[it->second];
}

void Config::put(Section& s, std::string key, std::string value)
{
    // The index copies the key, so it can still be moved into the entry below. A repeated key
    // keeps its first place and takes the last value: "x=1" then "x=2" leaves one entry, 2.
    auto [it, added] = s.index.try_emplace(key, s.entries.size());
    if (added)
        s.entries.push_back({std::move(key), std::move(value)});
    else
        s.entries[it->second].text = std::move(value);
}

const std::string* Config::find(std::string_view dottedKey) const
{
    auto [sectionName, key] = splitKey(dottedKey);
    const Section* s = findSection(sectionName);
    if (!s)
        return nullptr;
    auto it = s->index.find(std::string(key));
    return it == s->index.end() ? nullptr : &s->entries[it->second].text;
}

void Config::set(std::string_view dottedKey, std::string value)
{
    auto [sectionName, key] = splitKey(dottedKey);
    put(section(sectionName), std::string(key), std::move(value));
}

int64_t Config::GetIntDefault(std::string_view key, int64_t fallback) const
{
    return GetIntInRange(key, fallback, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

int64_t Config::GetIntInRange(std::string_view key, int64_t fallback, int64_t min, int64_t max) const
{
    const std::string* text = find(key);
    // A missing or empty value falls back silently; a bad one is logged first. With a range of 0
    // to 60, "70" gives the fallback rather than 60. The fallback itself is not checked against
    // the range.
    if (!text || text->empty())
        return fallback;
    const auto value = wholeNumber(*text);
    if (!value || *value < min || *value > max) {
        logOnce("config: " + where() + " " + std::string(key) + (value ? " is out of range" : " is not a whole number") +
                "; " + std::to_string(fallback) + " used");
        return fallback;
    }
    return *value;
}

std::string Config::GetStringDefault(std::string_view key, std::string_view fallback) const
{
    const std::string* text = find(key);
    // A key that is present but empty gives the empty string, not the fallback.
    return text ? *text : std::string(fallback);
}

bool Config::GetBoolDefault(std::string_view key, bool fallback) const
{
    const std::string* text = find(key);
    if (!text)
        return fallback;
    if (*text == "1" || *text == "true" || *text == "TRUE" || *text == "True" || *text == "yes")
        return true;
    if (*text == "0" || *text == "false" || *text == "FALSE" || *text == "False" || *text == "no")
        return false;
    // Any other spelling, such as "on" or "YES", gives the fallback without a log line.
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

template <class Fn>
void Config::forEachSection(Fn&& fn) const
{
    // Keys outside any section go first: after a header they would read back as that section's.
    if (headless_)
        fn(sections_[*headless_]);
    for (const auto& s : sections_)
        if (s.name)
            fn(s);
}

std::string Config::ToText() const
{
    std::string out;
    forEachSection([&out](const Section& s) {
        if (s.name) {
            out += '[';
            out += *s.name;
            out += "]\n";
        }
        for (const auto& e : s.entries)
            out += e.key.empty() ? e.text + "\n" : e.key + "=" + e.text + "\n";
        // Blank lines are dropped on load, so these do not pile up over repeated saves.
        out += "\n";
    });
    // A reader drops a leading byte-order mark, which would eat the start of the first line.
    if (!std::string_view(out).starts_with(kBom))
        return out;
    // The loader skips the added blank line, and the mark is then no longer at the very start, so
    // it stays part of its line.
    std::string guarded(1, '\n');
    guarded += out;
    return guarded;
}

std::vector<std::pair<std::string, std::string>> Config::KeyValues() const
{
    std::vector<std::pair<std::string, std::string>> out;
    forEachSection([&out](const Section& s) {
        // Comments and damaged lines have no key and are left out.
        for (const auto& e : s.entries)
            if (!e.key.empty())
                out.emplace_back(s.name ? *s.name + "." + e.key : e.key, e.text);
    });
    return out;
}

bool Config::Save() const { return !source_.empty() && SaveAs(source_); }

bool Config::SaveAs(const std::string& path) const
{
    std::error_code ec;
    auto parent = std::filesystem::path(path).parent_path();
    // An error here is not checked; the write below decides the result.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    if (!engine::FileUtils::instance().writeFileAtomically(ToText(), path))
        return false;
    // Stamps the file just written, so the next Refresh does not read back this config's own save.
    // A save to another path leaves the stamp alone.
    if (path == source_)
        stamp_ = stampOf(path);
    return true;
}

} // namespace host
