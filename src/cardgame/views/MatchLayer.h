// The tournament overlay of the table: the countdown to the end of the sign-up stage, the rank
// button that opens the ranking, and the outcome of the tournament, announced through the
// animation layer but never over a deal's result: an outcome that comes while a deal is ending
// waits until its result panel closes (only the latest one waits).
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Button;
class Text;
class TextAtlas;
} // namespace engine

namespace host {
class MatchInstance;
}

namespace TrelMoor {

class GameData;
class Loader;

class MatchLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.MatchLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/match_layer.csb";
    // The rank button is the text's width plus this.
    static constexpr float kRankButtonMargin = 70;

    MatchLayer(Key key, Loader& loader);
    static std::shared_ptr<MatchLayer> create(Loader& loader);

    // The countdown's minute and second texts.
    static std::pair<std::string, std::string> countdownTexts(int64_t remainSeconds);

    bool countdownRunning() const;
    bool hasPendingAnnouncement() const { return _aniMatchResult.has_value(); }

protected:
    void onCreate() override;
    void onEnter() override;
    void onExit() override;

private:
    void startCountdown();
    void stopCountdown();
    void tick();
    void refreshRank();
    void openRankList();
    void onMatchResult(const BusPayload::MatchResult& p);
    void postPending();
    std::shared_ptr<host::MatchInstance> instance() const;

    Loader& _loader;
    std::shared_ptr<GameData> _data;
    engine::NodePtr _countDown;
    std::shared_ptr<engine::TextAtlas> _minutes, _seconds;
    std::shared_ptr<engine::Button> _rankButton;
    std::shared_ptr<engine::Text> _rankText;
    // The outcome to announce ("match_result" or "match_rank"), waiting for a result to close.
    std::optional<BusPayload::PlayAni> _aniMatchResult;
};

} // namespace TrelMoor
