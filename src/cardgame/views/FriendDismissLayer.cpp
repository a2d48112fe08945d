/*
 * Runs one player's side of a vote on dissolving the room. onCreate draws the heads, decides
 * through mustVote whether this player is asked, and starts the clock only if so. Buttons and
 * clock all end in answer(), which lets a single reply through. Meanwhile the table's events mark
 * further agreements or close the panel, with _allAgreed and _secondsLeft carrying the state
 * between them.
 */
#include "cardgame/views/FriendDismissLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/config/StringConfig.h"
#include "cardgame/views/ClockUI.h"
#include "cardgame/views/FriendReadyLayer.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameManager.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/models/TableSender.h"

#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "host/AppDelegateBase.h"
#include "host/HostObjects.h"
#include "host/RoomUser.h"

namespace TrelMoor {

namespace E = GameEvents;

// The order of the tests matters: an unknown applicant or chair asks the player even when the code
// is empty.
bool FriendDismissLayer::mustVote(const std::string& code, std::optional<uint16_t> ownChair, bool applicantKnown)
{
    if (!applicantKnown || !ownChair)
        return true;
    if (code.empty())
        return false;
    // Chair 0 is the last digit; a code too short for the chair asks the player.
    if (*ownChair >= code.size())
        return true;
    // With code "1101", chair 1 reads index 4 - 1 - 1 = 2, a '0', and is not asked; chair 0 reads
    // index 3, a '1', and is. The length check above keeps the unsigned subtraction from wrapping.
    return code[code.size() - 1 - *ownChair] != '0';
}

FriendDismissLayer::FriendDismissLayer(Key, Loader& loader, BusPayload::StandUpRequest request)
    : WindowBase("FriendDismissLayer"), _data(loader.require<GameData>(ModuleName::GameData)),
      _manager(loader.require<GameManager>(ModuleName::GameManager)), _loader(loader), _request(std::move(request))
{
}

std::shared_ptr<FriendDismissLayer> FriendDismissLayer::create(Loader& loader, const BusPayload::StandUpRequest* request)
{
    // A null request becomes an empty one with no applicant, so mustVote asks the player.
    return make<FriendDismissLayer>(loader, request ? *request : BusPayload::StandUpRequest{});
}

std::string FriendDismissLayer::text(const char* key) const
{
    auto strings = _loader.require<StringConfig>(std::string(GameConfigMgr::StringConfigName));
    return strings ? strings->text(key) : std::string();
}

void FriendDismissLayer::onCreate()
{
    // A vote over the table: its own buttons take the touches; the back key stays the menu's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _agree = find<engine::Widget>("layout_bg/btn_agree");
    _refuse = find<engine::Widget>("layout_bg/btn_refuse");
    if (_agree)
        _agree->addClickEventListener([this](engine::Widget&) { answer(true); });
    if (_refuse)
        _refuse->addClickEventListener([this](engine::Widget&) { answer(false); });

    // Marks the applicant as having agreed from the start.
    redraw(_request.user);
    const std::optional<uint16_t> own = _data && _data->myself() ? std::optional(_data->myChair()) : std::nullopt;
    _voting = mustVote(_request.answerCode, own, _request.user != nullptr);
    for (const auto& button : {_agree, _refuse})
        if (button)
            button->setVisible(_voting);
    if (_voting) {
        _clock = ClockUI::create(_manager);
        _clock->setClockTimeAndInterval(kVoteSeconds, 1, 0);
        // Running out of time counts as agreeing; the second argument tells answer() to leave the
        // clock's removal to the clock.
        _clock->setTimeOutInvoke(self(), [this](engine::Node&) { answer(true, true); });
        auto place = find("layout_bg/clock_node");
        (place ? place : _rootNode)->addChild(_clock);
        _clock->startClock();
    }

    // The request that opened the vote is not heard again: these start with the next event.
    listen(E::E_STAND_UP_REQ, [this](const BusPayload::StandUpRequest& request) {
        _secondsLeft = request.leftSecond;
        _allAgreed = true;
        redraw(request.user);
    });
    listen(E::E_STAND_UP_ANS, [this](const BusPayload::StandUpAnswer& reply) {
        // The field names whoever answered, also when the answer was to agree. The chair is kept
        // so that answer() can tell whether this player's reply is already known.
        if (reply.disagreeUser)
            _lastChair = reply.disagreeUser->GetChairId();
        _allAgreed = true;
        if (reply.answer) { // a refusal
            _allAgreed = false;
            onClose();
            return;
        }
        redraw(reply.disagreeUser);
    });
    listen(E::E_REQ_SHOWDISMISS, [this] {
        // _allAgreed starts false, so this is ignored until a request or an agreeing answer has
        // been heard.
        if (_allAgreed)
            onClose();
    });
    listen(E::E_EVENT_REINIT, [this] {
        // The panel survives a table reset only if a request heard since it opened reported time
        // left: 12 seconds keeps it, while none or 0 closes it.
        if (!_secondsLeft || *_secondsLeft <= 0)
            onClose();
    });
}

// Marks at most one player per call. Labels of the others are left as they are, so earlier
// agreements stay on show from one call to the next.
void FriendDismissLayer::redraw(const BusPayload::UserPtr& marked)
{
    if (_request.user)
        setWidgetText(find("layout_bg/title_text"), FriendReadyLayer::fill(text("FRIENDROOM_APPLY"), {_request.user->GetNickName()}));
    for (uint16_t view = 1; view <= 4; ++view) {
        const std::string head = "layout_bg/head_" + std::to_string(view);
        auto node = find(head);
        if (!node)
            continue;
        // An empty seat gives null, which hides the head and skips the rest.
        const BusPayload::UserPtr& seated = _data ? _data->userData()[view].gameUser : nullptr;
        node->setVisible(seated != nullptr);
        auto label = find(node, "vote_label");
        if (auto check = find(node, "check_img"))
            check->setVisible(false);
        if (label)
            label->setVisible(true);
        if (!seated)
            continue;
        if (auto face = find<engine::ImageView>(node, "face"); face && host::hostExists())
            face->loadTexture(host::theAppDelegateBase().loadFace(seated->GetCustomFace(), seated->GetFaceId()));
        if (marked && marked->GetChairId() == seated->GetChairId())
            setWidgetText(label, kAgreed);
    }
}

void FriendDismissLayer::answer(bool agree, bool timedOut)
{
    // Only the first reply counts. The flag falls before anything is sent, so a later press or
    // timeout does nothing.
    if (!_voting)
        return;
    _voting = false;
    const uint16_t own = _data ? _data->myChair() : host::INVALID_CHAIR_ID;
    // The host already reported this player's own answer: nothing more to send.
    if (_data && _lastChair != own)
        _data->sender().SendStandUpAns(own, agree);
    for (const auto& button : {_agree, _refuse})
        if (button)
            button->setVisible(false);
    // A clock that ran out removes itself.
    if (_clock && !timedOut) {
        _clock->stopClock();
        _clock->removeFromParent();
    }
    _clock.reset();
}

} // namespace TrelMoor
