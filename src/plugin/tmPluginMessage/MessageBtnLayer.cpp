/*
 * Sets up the button that opens the message page and decides when its dot shows. create hands the
 * base class a Setup with the open action, the visibility rule and dotRule; after that the class
 * only calls refresh, on a change of the unread count and once the enter transition has ended.
 */
#include "plugin/tmPluginMessage/MessageBtnLayer.h"

#include "hall/common/TextUtil.h"
#include "hall/config/AnalyticsEventIds.h"
#include "hall/config/ConfigIds.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/common/ModuleRegistry.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace plugin {

namespace {

constexpr int kShowMessage = static_cast<int>(hall::ConfigBoolValues::CONFIG_BOOL_SHOW_MESSAGE);

void openMessages()
{
    auto page = PluginBtnLayer::hallPage<hall::MessageScreen>("ui.MessageLayer");
    if (!page)
        return;
    PluginBtnLayer::addToRunningScene(hall::nodeOf(page));
    page->showWithMessage();
}

} // namespace

MessageBtnLayer::MessageBtnLayer(Key key, Setup setup) : PluginBtnLayer(key, std::move(setup)) {}

std::shared_ptr<MessageBtnLayer> MessageBtnLayer::create()
{
    return make<MessageBtnLayer>(Setup{.name = "Message", .look = Look::BottomTip, .image = "message_btn.png",
                                      .shown = boolConfig(kShowMessage), .sound = false,
                                      .analytics = hall::ANALYTICS_EVENT_ID_MESSAGE, .open = &openMessages,
                                      .raisesMoreClick = true, .dot = &MessageBtnLayer::dotRule});
}

bool MessageBtnLayer::dotRule()
{
    // Either half is enough: with the centre already opened today, a mailCount of 1 still shows
    // the dot.
    return hall::theHallConfigMgr()._lastMessageClickDate != hall::TextUtil::dayMark() || hall::theHallDataMgr().mailCount != 0;
}

void MessageBtnLayer::onBuilt()
{
    listen(hall::HallEventType::EVENT_UNREAD_LETTER_COUNT, [this] {
        // The switch is read at each event, not once when the listener is set up.
        if (boolConfig(kShowMessage)())
            refresh();
    });
}

void MessageBtnLayer::onEnterTransitionFinish()
{
    PluginBtnLayer::onEnterTransitionFinish();
    refresh();
}

} // namespace plugin
