// The hall's JSON resource files, each read once, sorted and filtered by the app's sales
// channel as its users expect, then kept for the rest of the run. Callers get read-only views:
// what one screen does with a list never changes what another reads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace hall {

class HallResourceReaders {
public:
    using Json = nlohmann::json;

    struct Sources {
        std::function<std::string()> appChannel;   // "release" when none
        std::function<std::string()> mainGameName; // for "$GameName$" in the share text
        std::function<int64_t()> now;              // Unix seconds
    };

    HallResourceReaders();
    ~HallResourceReaders();
    void setSources(Sources sources) { m_sources = std::move(sources); }
    // Forgets every cached file (a fresh run).
    void reset();

    const Json& getSignInJson();
    const Json& getShareInfo();
    const Json& getAwardJson();
    const Json& getPopupJson();
    const Json& getRechargeJson();
    const Json& getDiamondJson();
    const Json& getFirstRechargeJson();
    const Json& getLotteryJson();
    const Json& getApproachJson();
    const Json& getPrizeJson();
    const Json& getActivityJson();
    // Removes entries from the kept activity list for the rest of the run.
    void dropActivities(const std::function<bool(const Json&)>& drop);
    const Json& getCollectionLotteryJson();
    const Json& getExtraActivityJson();
    const Json& getTopBtnsJson();
    const Json& getBottomBtnsJson();
    int64_t getFaceJson();
    const Json& getGeographyJson();
    const Json& getZCJson();
    const Json& getBlackPayChannelJson();
    const Json& getAdsJson();
    const Json& getActivityRechargeJson();
    const Json& getPropGuideJson();

    // Channel filters: A keeps entries without "channels"; B drops them.
    static bool passesFilterA(const Json& entry, const std::string& channel);
    static bool passesFilterB(const Json& entry, const std::string& channel);

private:
    const Json& cached(const std::string& name, const std::function<Json()>& load);
    Json member(const char* file, const char* key, const Json& fallback);
    Json member(const char* file, const char* key); // an empty list when missing
    Json exOrPlain(const char* exFile, const char* plainFile, const char* key, bool exAllowed);
    std::string channel() const;

    Sources m_sources;
    std::map<std::string, Json> m_cache;
};

HallResourceReaders& theHallResourceReaders();

} // namespace hall
