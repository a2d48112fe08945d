// The table's settings panel: music and effect volume sliders and the do-not-disturb check box
// that hides the broadcast ticker. The volumes go through the hall's audio manager and are kept
// in the card game's own settings file; the check box is a per-user setting of the card game.
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>

namespace engine {
class CheckBox;
class Slider;
class Widget;
} // namespace engine

namespace TrelMoor {

class FileUtil;
class Loader;

class GameSetLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameSetLayer.csb";

    static std::shared_ptr<GameSetLayer> create(Loader& loader);
    GameSetLayer(Key key, Loader& loader);

    const std::shared_ptr<engine::Slider>& musicSlider() const { return _music; }
    const std::shared_ptr<engine::Slider>& effectSlider() const { return _effect; }
    const std::shared_ptr<engine::CheckBox>& noDisturbBox() const { return _noDisturb; }

protected:
    void onCreate() override;

private:
    void open();
    // One slider: applies while it moves, saves the whole number when the ball is released.
    void bindSlider(const std::shared_ptr<engine::Slider>& slider, bool music);
    void onNoDisturb(bool on);
    void close(bool withSound);

    Loader& _loader;
    std::shared_ptr<FileUtil> _file;
    std::shared_ptr<engine::Slider> _music;
    std::shared_ptr<engine::Slider> _effect;
    std::shared_ptr<engine::CheckBox> _noDisturb;
};

} // namespace TrelMoor
