// A short notice that slides down from the top edge of the screen and goes again. One text is
// on screen at a time: showing it again while it shows does nothing; other texts stack at the
// same place.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "hall/common/WindowBase.h"

namespace hall {

class ToastLayer : public WindowBase<engine::Layer> {
public:
    static constexpr float kFontSize = 28;
    static constexpr float kLineHeight = kFontSize + 2;
    static constexpr double kWidthPart = 0.6; // of the screen: wider texts wrap
    static constexpr int kZOrder = 20;
    static constexpr const char* kBackground = "images/Common3/img_exit_hosting.png";

    ToastLayer(Key, std::string text);

    using ShowOperation = std::function<void(std::string_view text, double seconds)>;

    // Puts the notice on the running scene for `seconds` after it has slid in (through the
    // operation in place, the hall's own unless replaced).
    static void show(std::string_view text, double seconds = 3);
    // The hall's notice at a z-order of the caller's choice.
    static void showAt(std::string_view text, double seconds, int zOrder);
    // Replaces what show() does and answers the operation it replaced (empty: the hall's own);
    // an empty operation puts the hall's own back.
    static ShowOperation setShowOperation(ShowOperation operation);

    const std::string& text() const { return _text; }
    float boxWidth() const { return _thresholdLen; }
    float textHeight() const { return _wheight; }

protected:
    void onCreate() override;

private:
    void run(double seconds);

    std::string _text;
    float _thresholdLen = 0;
    float _wheight = 0;
};

} // namespace hall
