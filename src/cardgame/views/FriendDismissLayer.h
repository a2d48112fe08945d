// The friend room's dismissal vote: a player asked to dissolve the room before its series is
// over; every other seated player agrees or refuses within 30 seconds (no answer counts as
// agreeing), and the four heads show who has agreed. A refusal closes the vote for everybody.
#pragma once

#include "cardgame/views/GameEventPayloads.h"

#include "hall/common/WindowBase.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class Widget;
}

namespace TrelMoor {

class ClockUI;
class GameData;
class GameManager;
class Loader;

class FriendDismissLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.FriendDismissLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/FriendDismissLayer.csb";
    static constexpr double kVoteSeconds = 30;
    static constexpr const char* kAgreed = "同意";

    // Whether the player in `ownChair` must vote on a request with this answer code: one digit a
    // chair, chair 0 last; a 0 digit is the applicant's. Without a known applicant or own chair
    // the player votes; without a code nobody is asked; a code without the chair's digit asks.
    static bool mustVote(const std::string& code, std::optional<uint16_t> ownChair, bool applicantKnown);

    FriendDismissLayer(Key key, Loader& loader, BusPayload::StandUpRequest request);
    static std::shared_ptr<FriendDismissLayer> create(Loader& loader, const BusPayload::StandUpRequest* request);

    bool voting() const { return _voting; }
    bool allAgreed() const { return _allAgreed; }

protected:
    void onCreate() override;

private:
    void redraw(const BusPayload::UserPtr& marked);
    void answer(bool agree, bool timedOut = false);
    std::string text(const char* key) const;

    std::shared_ptr<GameData> _data;
    std::shared_ptr<GameManager> _manager;
    Loader& _loader;
    BusPayload::StandUpRequest _request;
    bool _allAgreed = false;
    bool _voting = false;
    std::optional<uint16_t> _lastChair;
    std::optional<int64_t> _secondsLeft;
    std::shared_ptr<engine::Widget> _agree, _refuse;
    std::shared_ptr<ClockUI> _clock;
};

} // namespace TrelMoor
