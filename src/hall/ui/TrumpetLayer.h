// The hall's broadcast scroller: lobby messages carrying the scroller flag slide up into the
// strip one after another, rest, then scroll out to the left. Every accepted message is added
// to the login's broadcast log; a tap opens the log dialog.
//
// Made in two phases, create() then the virtual loadUI(), so the in-game scroller derived from
// it builds its own part after the base; showTrumpet, handlePlazaMessage and
// onTrumpetEditBtnClick are its other overridables.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/base/Vec2.h"
#include "hall/common/PanelBase.h"
#include "hall/mgrs/HallDataMgr.h"

namespace engine {
class Button;
class Sprite;
class Text;
class Widget;
} // namespace engine

namespace hall {

class TrumpetLayer : public PanelBase {
public:
    static constexpr const char* kLayout = "ui/ui_3/trumpet_layer.csb";
    static constexpr float kWidthOfScreen = 0.6457f;
    static constexpr double kSlideInSeconds = 0.6;
    static constexpr double kRestSeconds = 1.5;
    static constexpr float kScrollSpeed = 100; // points per second

    using Record = PlazaMessageLogEntry;

    explicit TrumpetLayer(Key key);
    // The scroller, or one of a derived class: its constructor, then loadUI().
    template <class T = TrumpetLayer>
    static std::shared_ptr<T> create()
    {
        return make<T>();
    }

    virtual void loadUI();
    virtual void onTrumpetEditBtnClick();
    // Plays the next queued message, or ends playing when none is left.
    virtual void showTrumpet(const std::shared_ptr<engine::Sprite>& previous);
    virtual void handlePlazaMessage(int kind, int flags, const std::string& text);

    bool isPlaying() const { return _trumpetPlaying; }
    size_t queued() const { return _plazaScrollMsg.size(); }
    const std::shared_ptr<engine::Widget>& strip() const { return _trumpetShowPanel; }

    // The text as the template shows it: markup of anything but system notices is escaped.
    static std::string templateText(const Record& record);

protected:
    void onBuild() final;

    std::shared_ptr<engine::Widget> _trumpetShowPanel;
    struct TrumpetData {
        engine::Vec2 spritePosition;
        engine::Vec2 spriteAnchorPoint;
        std::shared_ptr<engine::Text> contextExample;
    } _trumpetData;
    std::shared_ptr<engine::Button> _trumpetEditBtn;
    std::deque<Record> _plazaScrollMsg;
    bool _trumpetPlaying = false;
    std::shared_ptr<engine::Sprite> _newMoveSprite;
    bool _isItemDelay = false;
    std::shared_ptr<engine::Sprite> _delaySprite;

private:
};

} // namespace hall
