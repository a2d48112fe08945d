/*
 * Turns one payment result into what the player sees. The present function ends the wait, then
 * branches on the code: success runs the caller's hook, a payment still running opens a question,
 * and other codes become a single text for a box or a toast. Text selection is kept apart in
 * failureText and codeText, so the wording doesn't depend on how it is shown. The class holds no
 * state; the plug-in's name travels through the callbacks to find the one to reset.
 */
#include "hall/ui/PayResultPresenter.h"

#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallConstants.h"
#include "hall/mgrs/PayEventMgr.h"
#include "hall/ui/ToastLayer.h"
#include "host/MessageBoxLayer.h"
#include "host/PayPlugin.h"
#include "host/WaitingLayer.h"

namespace hall {

std::string_view PayResultPresenter::codeText(int code)
{
    switch (code) {
    case HallConstants::kPayNetworkError: return ClientString::STRING_PAY_NETWORK_ERROR;
    case HallConstants::kPayCancel: return ClientString::STRING_PAY_CANCEL;
    case HallConstants::kPayProductionInforIncomplete: return ClientString::STRING_PAY_PRODUCTION_INFOR_INCOMPLETE;
    case HallConstants::kPayFail: return ClientString::STRING_PAY_FAIL;
    default: return {};
    }
}

std::string PayResultPresenter::failureText(int code, const PayMessage& message)
{
    // A message with no shape is told apart from one that came with an empty text: the first gets
    // the no-data text, the second falls through to the code's own text.
    if (message.shape == PayMessage::Shape::None)
        return std::string(ClientString::STRING_FAILED_TO_GET_DATA);
    if (!message.text.empty())
        return message.text;
    return std::string(codeText(code));
}

void PayResultPresenter::present(int code, const PayMessage& message, const std::string& plugin, Show show,
                                 const Hooks& hooks)
{
    host::WaitingLayer::show(false);
    if (code == HallConstants::kPaySuccess) {
        if (hooks.success)
            hooks.success();
        return;
    }
    if (code == HallConstants::kPayNowPaying) {
        askWhileStillPaying(plugin);
        return;
    }
    // Only kPayFail runs this hook; a cancel or a network error goes straight to its text.
    if (code == HallConstants::kPayFail && hooks.failed)
        hooks.failed();
    const std::string text = failureText(code, message);
    // A code without a text of its own and an empty message leave nothing to say.
    if (text.empty())
        return;
    if (show == Show::Toast)
        ToastLayer::show(text);
    else
        host::MessageBoxLayer::show(text, HallConstants::MSGBOX_TYPE_OK);
}

void PayResultPresenter::askWhileStillPaying(const std::string& plugin)
{
    // The name is captured by value because both callbacks can run after present has returned and
    // its arguments are gone.
    host::MessageBoxLayer::show(std::string(ClientString::STRING_PAY_NOW_PAYING), HallConstants::MSGBOX_TYPE_OK_CANCEL,
                                [plugin](host::MessageBoxLayer& box) {
                                    if (box.getResult() != HallConstants::MSGBOX_RESULT_OK) {
                                        resetPlugin(plugin);
                                        return;
                                    }
                                    // OK resumes waiting, and cancelling that second wait resets
                                    // the plug-in just as refusing the question does.
                                    host::WaitingLayer::show(true, true, 0, [plugin](host::WaitingLayer& layer) {
                                        if (layer.getResult() == HallConstants::WAITINGLAYER_RESULT_CANCEL)
                                            resetPlugin(plugin);
                                    });
                                });
}

void PayResultPresenter::resetPlugin(const std::string& plugin)
{
    for (const auto& each : thePayEventMgr().getIAPPlugins())
        if (each && each->getPluginName() == plugin) {
            each->resetPayState();
            return;
        }
    hallWarn("no pay plug-in " + plugin + " to reset");
}

} // namespace hall
