// The private table's between-deals panel: invite friends, copy the room code, ready, and start
// (join the same table again once the player has none). Its four buttons follow the shared
// table-state bits. It is also the table's coordinator for the private-table events that end a
// table: it opens the dismissal vote and, once play began, the records panel in its dismiss mode,
// and it is the one that leaves the table on the exit event.
#pragma once

#include "cardgame/views/GameEventPayloads.h"
#include "cardgame/views/ReadyPanelBase.h"

#include <string>
#include <vector>

namespace TrelMoor {

class GameCache;
class GameStatus;

class FriendReadyLayer : public ReadyPanelBase {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.FriendReadyLayer";
    static constexpr const char* kLayout = "TrelMoor/ui/UI_CommonReadyFriend.csb";
    static constexpr double kCheckSeconds = 2;

    struct Buttons {
        bool invite = false;
        bool copy = false;
        bool ready = false;
        bool start = false;
        bool operator==(const Buttons&) const = default;
    };
    // What shows for the table-state bits and whether all four seats are taken.
    static Buttons visibility(uint32_t state, bool sitFull);
    // `text` with each "%s" or "%d" replaced, in order, by the next value as plain text.
    static std::string fill(std::string text, const std::vector<std::string>& values);

    static std::shared_ptr<FriendReadyLayer> create(Loader& loader);
    FriendReadyLayer(Key, Loader& loader);

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void bindEvents();
    using ReadyPanelBase::update; // the frame update stays; this one redraws the panel
    void update();
    void onFrameInit();
    void onShowDismiss();
    void onStandUpRequest(const BusPayload::StandUpRequest& request);
    void onStandUpAnswer(const BusPayload::StandUpAnswer& answer);
    void onCopy();
    void onStart();
    void leaveTable();
    bool seriesComplete() const;
    std::string text(const char* key) const;
    uint32_t boxId() const;

    std::shared_ptr<GameStatus> _status;
    std::shared_ptr<GameCache> _cache;
    std::shared_ptr<engine::Widget> _invite, _copy, _ready, _start;
    bool _listening = false;
};

} // namespace TrelMoor
