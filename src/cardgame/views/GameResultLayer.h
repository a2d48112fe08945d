// The hand result: what each seat won or lost, then the win or lose panel dropping in with the
// deal's points, the sides' levels, the kind of finish and the levels gained, and the seats'
// marks. Reads only the store. Closes once: on a tap (from 1.5 s on), its close button, 5 s after
// it entered the scene or the next deal's start; closing posts EVENT_RESULT_CLOSE.
#pragma once

#include "hall/common/WindowBase.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace TrelMoor {

class Loader;

class GameResultLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameResultLayer.csb";
    // The six finish frames; loaded on first need when no sheet holds them yet.
    static constexpr const char* kFinishSheet = "TrelMoor/plist/result.plist";
    static constexpr const char* kSharePicture = "screenPic.png";
    static constexpr double kDropInDelay = 1;
    static constexpr double kDropInSeconds = 0.5;
    static constexpr double kCloseSeconds = 5;
    static constexpr int kFinishImageTag = 3001;

    // What a deal's points mean for the player.
    struct Outcome {
        int64_t points = 0; // P
        bool win = false;
        int levels = 0;     // L
        std::string finish; // the finish frame, "" for none
    };
    // P: attackers' tricks + penalty + the bottom times its multiplier. A missing declarer
    // (65535) counts as an odd view, as the rule reads.
    static Outcome outcomeOf(int64_t points, uint16_t bankerView, int levelCap);

    static std::shared_ptr<GameResultLayer> create(Loader& loader);
    GameResultLayer(Key key, Loader& loader);

    // Replaces the table's share manager for the share button (tests); unset, the button
    // runs the share manager's flow with the picture's file name.
    using Share = std::function<void(const std::string& fileName)>;
    static void setShare(Share share);

    const std::optional<Outcome>& outcome() const { return _outcome; }
    bool isClosed() const { return _closed; }
    void close();

    void onEnter() override;

protected:
    void onCreate() override;

private:
    void showSeatAmounts();
    void showBigPanel();
    void showDetails();
    void dropIn();
    void showDetailPanel();
    void playEffect(std::string_view name) const;

    Loader& _loader;
    engine::NodePtr _winPanel;
    engine::NodePtr _losePanel;
    engine::NodePtr _detailPanel;
    engine::NodePtr _shareButton;
    engine::NodePtr _touchLayer;
    std::vector<engine::NodePtr> _seatAmounts;
    std::optional<Outcome> _outcome;
    bool _tenseTune = false;
    bool _closed = false;
};

} // namespace TrelMoor
