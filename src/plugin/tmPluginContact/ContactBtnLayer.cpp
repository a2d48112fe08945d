/*
 * Sets up the contact button and keeps its dot in step with the hall's list of waiting requests.
 * The events only trigger a fresh look at that list; nothing is counted here, so a repeated event
 * does no harm.
 */
#include "plugin/tmPluginContact/ContactBtnLayer.h"

#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace plugin {

ContactBtnLayer::ContactBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<ContactBtnLayer> ContactBtnLayer::create()
{
    return make<ContactBtnLayer>(Setup{.name = "Contact", .look = Look::BottomTip, .image = "contact_btn.png", .sound = false,
                                      .open = &ContactBtnLayer::openOnRecommended, .raisesMoreClick = true});
}

// The contact centre on its recommended-users tab.
void ContactBtnLayer::openOnRecommended()
{
    // Without a page the tap opens nothing.
    auto page = hallPage<hall::ContactScreen>("ui.ContactLayer");
    if (!page)
        return;
    addToRunningScene(hall::nodeOf(page));
    page->showWithRecommend();
}

void ContactBtnLayer::onBuilt()
{
    showDot(false);
    // The event's value is ignored, because showPending() reads the list itself.
    listen(hall::HallEventType::EVENT_CONTACT_USER_VERIFY, [this](std::optional<int64_t>) { showPending(); });
    listen(hall::HallEventType::EVENT_CONTACT_USER_VERIFY_RESULT, [this] { showPending(); });
}

void ContactBtnLayer::onEnterTransitionFinish()
{
    PluginBtnLayer::onEnterTransitionFinish();
    // Picks up requests that were already waiting before this button began to listen.
    showPending();
}

void ContactBtnLayer::showPending() { showDot(!hall::theHallDataMgr().verifyContacts.empty()); }

} // namespace plugin
