// The home page's ads pager: a page per advert with a row of points, turning by itself at the
// configured interval; a tap runs the advert's one action (an app URL command, a hall dialog, an
// ads module or a web page). Owned by the hall scene, rebuilt with each home page.
#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/HallEntryRecords.h"

namespace engine {
class ListView;
class Node;
class PageView;
} // namespace engine

namespace hall {

class HallAdsPager {
public:
    // Builds the pager in the home page's "ad_panel"; the panel is hidden when no advert is due.
    static std::shared_ptr<HallAdsPager> create(const std::shared_ptr<engine::Node>& adPanel);

    // Runs the advert's action: the first of urlEvent, event, moduleEvent, webUrl that is set.
    static void onAdClicked(const nlohmann::json& advert);
    static void runAdvert(const Advert& advert);

    size_t _adCount = 0;
    std::shared_ptr<engine::PageView> _adsPage;
    std::shared_ptr<engine::ListView> _pointList;
    size_t _currentIndex = 0;

private:
    void build(const std::shared_ptr<engine::Node>& adPanel);
    void onPageTurned();
};

} // namespace hall
