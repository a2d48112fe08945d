/*
 * Fills the advert area with one page and one point per advert and turns the pages on a timer.
 * build creates everything once; from then on the page view drives the pager, with a repeating
 * action that scrolls it and a turn event that moves the marked point, which is shown by disabling
 * it. A tap goes to runAdvert, which is static and works from the advert record alone.
 */
#include "hall/common/HallEntryRecords.h"
#include "hall/common/JsonRecords.h"
#include "hall/ui/HallAdsPager.h"

#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/ui/NodeCloner.h"
#include "engine/nodes/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ListView.h"
#include "engine/ui/PageView.h"
#include "hall/common/HallLog.h"
#include "hall/core/WebAddressPolicy.h"
#include "hall/common/WidgetLookup.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/core/TmClientLogic.h"
#include "hall/common/HallScreens.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/ui/WebViewLayer.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

constexpr const char* kScreen = "HallAdsPager";
constexpr int kTurnTag = 0xAD;

void addToRunningScene(const std::shared_ptr<engine::Node>& node)
{
    if (auto scene = engine::Director::instance().getRunningScene(); scene && node)
        scene->addChild(node);
}

} // namespace

// The pager is returned even when build stops early for want of a panel, adverts or widgets; its
// view pointers may then be empty.
std::shared_ptr<HallAdsPager> HallAdsPager::create(const std::shared_ptr<engine::Node>& adPanel)
{
    auto pager = std::make_shared<HallAdsPager>();
    pager->build(adPanel);
    return pager;
}

void HallAdsPager::build(const std::shared_ptr<engine::Node>& adPanel)
{
    if (!adPanel)
        return;
    const auto adverts = recordsOf<Advert>(theHallResourceReaders().getAdsJson());
    if (adverts.empty()) {
        adPanel->setVisible(false);
        return;
    }
    _adCount = adverts.size();
    _adsPage = findWidget<engine::PageView>(adPanel, "ad_page", kScreen);
    _pointList = findWidget<engine::ListView>(adPanel, "point_list", kScreen);
    if (!_adsPage || !_pointList)
        return;
    // The first point of the layout becomes the model for the others, so it must be cloned before
    // the list is emptied. If neither this nor the list itself provides a model, no points are
    // added.
    if (_pointList->getItemCount() > 0)
        _pointList->setItemModel(engine::NodeCloner::clone(*_pointList->getItem(0)));
    _pointList->removeAllItems();
    _adsPage->removeAllPages();
    const engine::Size pageSize = _adsPage->getContentSize();
    for (const auto& advert : adverts) {
        auto page = engine::Layout::create();
        page->setContentSize(pageSize);
        auto image = engine::ImageView::create("hallAds/" + advert.imgName);
        image->setPosition(pageSize.width / 2, pageSize.height / 2);
        image->setTouchEnabled(true);
        // The listener holds its own copy of the advert and no pointer to the pager, so a tap does
        // not depend on the pager's lifetime.
        image->addClickEventListener([advert](engine::Widget&) { runAdvert(advert); });
        page->addChild(image);
        _adsPage->addPage(page);
        if (_pointList->getItemModel())
            _pointList->pushBackDefaultItem();
    }
    if (const auto& model = _pointList->getItemModel()) {
        const engine::Size point = model->getContentSize();
        // The list is made exactly as wide as its points: 5 adverts with points 20 wide give 100.
        _pointList->setContentSize({point.width * static_cast<float>(_adCount), point.height});
        _pointList->setPosition(pageSize.width / 2, point.height);
    }
    _adsPage->scrollToPage(0);
    _currentIndex = 0;
    // A single advert gets no timer and no turn listener, and its point stays enabled.
    if (_adCount == 1)
        return;
    if (auto first = std::dynamic_pointer_cast<engine::Widget>(_pointList->getItem(0)))
        first->setEnabled(false);
    // The action built below is run by this same view, so a strong pointer captured in it would
    // keep the view alive through its own action.
    std::weak_ptr<engine::PageView> pages = _adsPage;
    // The listener uses this, so the pager has to outlive the turn events of its page view.
    _adsPage->addEventListener([this](engine::PageView&) { onPageTurned(); });
    // Public.HallAdRepeatTime, read at login; 10 seconds until then.
    const double interval = static_cast<double>(theHallConfigMgr()._hallAdRepeatTime.value_or(10));
    const size_t count = _adCount;
    auto turn = engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(interval), engine::CallFunc::create([pages, count] {
             auto view = pages.lock();
             if (!view)
                 return;
             const auto next = static_cast<size_t>(view->getCurrentPageIndex() + 1);
             // With 3 adverts, index 1 leads to 2, and index 2 gives 3, which wraps to 0. An index
             // of -1 also leads to 0.
             view->scrollToPage(next < count ? next : 0);
         })}));
    turn->setTag(kTurnTag);
    _adsPage->runAction(turn);
}

void HallAdsPager::onPageTurned()
{
    if (!_adsPage || !_pointList)
        return;
    const long index = _adsPage->getCurrentPageIndex();
    // The negative test comes first because the cast would turn -1 into a huge number. The
    // subtraction cannot wrap, as this listener is installed only for two or more adverts.
    if (index < 0 || static_cast<size_t>(index) > _adCount - 1)
        return;
    // The old point is enabled before the new one is disabled, so a repeated event for the same
    // page still ends with its point disabled.
    if (auto before = std::dynamic_pointer_cast<engine::Widget>(_pointList->getItem(_currentIndex)))
        before->setEnabled(true);
    if (auto now = std::dynamic_pointer_cast<engine::Widget>(_pointList->getItem(static_cast<size_t>(index))))
        now->setEnabled(false);
    _currentIndex = static_cast<size_t>(index);
}

void HallAdsPager::onAdClicked(const nlohmann::json& advert) { runAdvert(recordOf<Advert>(advert)); }

void HallAdsPager::runAdvert(const Advert& advert)
{
    // Each action that is set ends the method, even if its name turns out to be unusable; later
    // fields are not tried as a fallback.
    if (const std::string& url = advert.urlEvent; !url.empty()) {
        theTmClientLogic().processAppUrl(url);
        return;
    }
    if (const std::string& event = advert.event; !event.empty()) {
        // Names come from data: letters and digits only, and only what is registered.
        if (auto name = ModuleRegistry::nameWithPart(std::string(UIBehave) + ".ui.", event, "Layer"))
            addToRunningScene(nodeOf(theModuleRegistry().require<Screen>(*name)));
        return;
    }
    if (const std::string& module = advert.moduleEvent; !module.empty()) {
        // The host's 64-bit flag chooses between two families of module names. A name that is
        // rejected or yields no module does nothing.
        const bool wide = host::thePlazaController().is64bit();
        if (auto name = ModuleRegistry::nameWithPart(wide ? "hallAds.src.64bit.hallAds" : "hallAds.src.hallAds", module))
            if (auto ads = theModuleRegistry().create<AdsModuleScreen>(*name))
                ads->approachTo();
        return;
    }
    if (const std::string& web = advert.webUrl; !web.empty()) {
        auto page = WebViewLayer::create();
        // This only logs, with the query cut off the address; the page is opened either way.
        if (!WebAddressPolicy::mayFillPlaceholders(web))
            hallWarn("advert page " + WebAddressPolicy::withoutQuery(web) + " is on an outside host: its placeholders stay unfilled");
        page->loadURL(WebAddressPolicy::withPlaceholdersFilled(web));
        addToRunningScene(page);
    }
}

} // namespace hall
