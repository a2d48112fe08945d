// The trump-calling panel: call, over-call and re-grab buttons by colour, give up and pass. It
// decides from the hand and the standing call which buttons are enabled; the call itself is built
// and sent by the table client, and the server's answer comes back as table events on which the
// card table refreshes or removes the panel. The per-deal flags live in GameManager.
#pragma once

#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Widget;
}

namespace TrelMoor {

class GameData;
class GameManager;

class JiaoZhuUI : public hall::WindowBase<engine::Layer> {
public:
    using Cards = std::vector<uint8_t>;

    static constexpr const char* kLayout = "TrelMoor/ui/JiaoZhuUI.csb";
    static constexpr const char* kBankContinueTip = "TrelMoor/images/callcard/bankcontinue_tip_1.png";
    static constexpr const char* kBankChangeTip = "TrelMoor/images/callcard/bankcontinue_tip_2.png";
    // Button indexes: 0 cancel, 1-6 the call colours, 7 give up.
    static constexpr int kCancel = 0;
    static constexpr int kGiveUp = 7;
    static constexpr int kButtons = 8;

    // `dealing`: made when dealing begins, with the opening tip.
    static std::shared_ptr<JiaoZhuUI> create(bool dealing, std::shared_ptr<GameData> data,
                                             std::shared_ptr<GameManager> manager);
    JiaoZhuUI(Key key, bool dealing, std::shared_ptr<GameData> data, std::shared_ptr<GameManager> manager);

    void freshUI(const Cards& cards);
    void setCallCardState(bool visible, bool enabled);
    void onFreshTip();
    void onWaitMainColor();

    // --- what the player sees ---
    // The face of button k (0-7); null when the layout lacks it.
    engine::Widget* face(int k) const;
    // The widget that takes button k's touches (the face itself for the cancel button).
    engine::Widget* touchArea(int k) const;
    bool isButtonEnabled(int k) const;
    bool isButtonShown(int k) const;
    engine::Node* widget(const char* name) const;

    // Presses, as the touch areas deliver them.
    void onCallPress(int colour);
    void onGiveUpPress();
    void onCancelPress();

protected:
    void onCreate() override;

private:
    void setButton(int k, bool enabled);
    void showButton(int k, bool shown);
    void setLabel(const char* name, int count);
    int scene() const;

    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameManager> _manager;
    bool _dealing = false;
    std::array<engine::Widget*, kButtons> _faces{};
    std::array<engine::Widget*, kButtons> _areas{};
};

} // namespace TrelMoor
