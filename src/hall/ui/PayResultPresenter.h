// How every screen that sells for money presents a pay plug-in's result: the waiting layer goes,
// a success is the screen's own, a payment still running asks whether to wait, and any other
// result shows one text (in a box or a toast, by screen) chosen from the code and the message.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "hall/mgrs/PayMessage.h"

namespace hall {

class PayResultPresenter {
public:
    enum class Show { Box, Toast };

    struct Hooks {
        std::function<void()> success;
        // kPayFail, before its text shows (the screen's analytics).
        std::function<void()> failed;
    };

    // The code's own text; empty for the codes that have none (3, 6, 7, 9).
    static std::string_view codeText(int code);
    // No message at all: STRING_FAILED_TO_GET_DATA; a non-empty text or record "Message": that;
    // else the code's own text.
    static std::string failureText(int code, const PayMessage& message);

    static void present(int code, const PayMessage& message, const std::string& plugin, Show show, const Hooks& hooks);

private:
    static void askWhileStillPaying(const std::string& plugin);
    static void resetPlugin(const std::string& plugin);
};

} // namespace hall
