/*
 * Sets up the help button, whose tap opens the hall's web view on the address that SettingLayer
 * supplies, so both places share one source for it.
 */
#include "plugin/tmPluginGameHelp/GameHelpBtnLayer.h"

#include "hall/config/AnalyticsEventIds.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/ui/SettingLayer.h"

namespace plugin {

GameHelpBtnLayer::GameHelpBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<GameHelpBtnLayer> GameHelpBtnLayer::create()
{
    return make<GameHelpBtnLayer>(Setup{.name = "GameHelp", .image = "game_help_btn.png", .analytics = hall::ANALYTICS_EVENT_ID_HELP,
                                       .open = [] {
                                           auto page = hall::requireHall<hall::WebViewScreen>("ui.WebViewLayer");
                                           // With no web view to be had, the tap ends here and no
                                           // address is loaded.
                                           if (!page)
                                               return;
                                           // The address is given to the page before the page
                                           // joins the running scene.
                                           page->loadURL(hall::SettingLayer::helpAddress());
                                           addToRunningScene(hall::nodeOf(page));
                                       },
                                       .raisesMoreClick = true});
}

} // namespace plugin
