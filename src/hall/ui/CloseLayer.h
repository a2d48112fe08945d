// Asks before the app ends: OK ends the process at once (the user defaults are written first),
// close, cancel and the back key close the question.
#pragma once

#include <memory>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace hall {

class CloseLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/close_layer.csb";
    static constexpr int kZOrder = 10000;

    explicit CloseLayer(Key key);
    static std::shared_ptr<CloseLayer> create();

    void onClose() override;

protected:
    void onCreate() override;
    void onEnter() override;

private:
};

} // namespace hall
