/*
 * Lists the contacts who can be invited to the table and sends an invitation when a row's button
 * is tapped. The first onEnter() takes the row template out of the list, and fill() clones it for
 * the contacts in the table-state store, then and again on each friend update. A tap goes to
 * invite(), which sends the request and locks that button for a countdown. The callbacks hold weak
 * pointers, so they do nothing for a layer or row that is gone.
 */
#include "cardgame/views/InviteFriendLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"

#include "engine/actions/Actions.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "host/AppDelegateBase.h"
#include "host/ContactUser.h"
#include "host/GameRoom.h"
#include "host/GameTable.h"
#include "host/HostObjects.h"
#include "host/PlazaController.h"
#include "host/PlazaSession.h"
#include "host/RoomSession.h"

namespace TrelMoor {

InviteFriendLayer::InviteFriendLayer(Key, Loader& loader) : WindowBase("InviteFriendLayer"), _loader(loader) {}

std::shared_ptr<InviteFriendLayer> InviteFriendLayer::create(Loader& loader)
{
    return make<InviteFriendLayer>(loader);
}

void InviteFriendLayer::onCreate()
{
    // Its touch pane closes it; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _list = find<engine::ListView>("img_bg/listview");
    _empty = find("img_bg/image_nofriend");
    listen(GameEvents::EVENT_FRIEND_UPDATA, [this] { fill(); });
}

void InviteFriendLayer::onEnter()
{
    WindowBase::onEnter();
    // The set-up runs once although a node can enter a scene repeatedly: a second pass would add
    // another touch listener and search for a template that has already left the list.
    if (_entered)
        return;
    _entered = true;
    // The listener is stored in a child of this layer; a strong pointer in it would form a cycle
    // and keep the layer alive after removal.
    std::weak_ptr<InviteFriendLayer> weak = std::static_pointer_cast<InviteFriendLayer>(self());
    if (auto outside = find<engine::Widget>("pane_touch")) {
        outside->setTouchEnabled(true);
        outside->addTouchEventListener([weak](engine::Widget&, engine::Widget::TouchEventType type) {
            if (auto layer = weak.lock(); layer && type == engine::Widget::TouchEventType::Ended)
                layer->removeFromParent();
        });
    }
    if (_list) {
        if (auto model = find(_list, "panel_cell")) {
            // _model keeps the template alive once it has left the list; fill() cannot make rows
            // without it.
            _model = model;
            model->removeFromParent();
        }
        _list->removeAllItems();
        _list->setScrollBarEnabled(true);
    }
    fill();
}

void InviteFriendLayer::fill()
{
    if (!_list)
        return;
    _list->removeAllItems();
    std::vector<std::shared_ptr<host::ContactUser>> contacts;
    // The store is asked only if it is already loaded; otherwise the contacts count as empty and
    // the no-friend picture shows.
    std::shared_ptr<GameData> data =
        _loader.isLoaded(ModuleName::GameData) ? _loader.require<GameData>(ModuleName::GameData) : nullptr;
    if (data)
        contacts = data->getInviteList();
    _list->setVisible(!contacts.empty());
    if (_empty)
        _empty->setVisible(contacts.empty());
    // This check comes after the visibility switch, so the list and the no-friend picture are set
    // correctly even without a template.
    if (!_model)
        return;

    // These two only decide whether a row's button gets a handler; invite() fetches them again, as
    // they may have changed by the time of the tap.
    auto room = data && data->roomSession() ? data->roomSession()->GetGameRoom() : nullptr;
    auto table = data ? data->table() : nullptr;
    int row = 0;
    for (const auto& contact : contacts) {
        ++row;
        auto cell = engine::NodeCloner::clone(*_model);
        // The face picture comes from the host application, so without a host the row keeps the
        // template's picture.
        if (auto head = std::dynamic_pointer_cast<engine::ImageView>(lookUpPath(cell, "cell_bg/img_head")); head && host::hostExists())
            head->loadTexture(host::theAppDelegateBase().loadFace(contact->GetCustomFace(), contact->GetFaceId()));
        if (auto name = std::dynamic_pointer_cast<engine::Text>(lookUpPath(cell, "cell_bg/text_name")))
            name->setString(contact->GetNickname());
        auto button = std::dynamic_pointer_cast<engine::Widget>(lookUpPath(cell, "cell_bg/btn_invite"));
        auto countdown = lookUpPath(cell, "cell_bg/btn_invite/text_time");
        if (countdown)
            countdown->setVisible(false);
        if (button) {
            button->setTag(row);
            // An id of 0 counts as absent. Such a row is still listed, but its button gets no
            // click handler.
            if (contact->GetId() != 0 && room && room->GetId() != 0 && table) {
                std::weak_ptr<InviteFriendLayer> weak = std::static_pointer_cast<InviteFriendLayer>(self());
                const uint32_t id = contact->GetId();
                // The button owns this handler, so holding the button strongly inside it would
                // keep both alive for good.
                std::weak_ptr<engine::Widget> weakButton = button;
                engine::WeakNode weakCountdown = countdown;
                button->addClickEventListener([weak, id, weakButton, weakCountdown](engine::Widget&) {
                    if (auto layer = weak.lock())
                        layer->invite(id, weakButton.lock(), weakCountdown.lock());
                });
            }
        }
        _list->pushBackCustomItem(cell);
    }
}

void InviteFriendLayer::invite(uint32_t contactId, const std::shared_ptr<engine::Widget>& button,
                               const engine::NodePtr& countdown)
{
    // A disabled button means its countdown is still running, so a further tap sends nothing.
    if (!button || !button->isEnabled())
        return;
    auto data = _loader.require<GameData>(ModuleName::GameData);
    auto room = data->roomSession() ? data->roomSession()->GetGameRoom() : nullptr;
    auto table = data->table();
    if (!room || !table)
        return;
    if (host::hostHasOperation("PlazaSession", "SendInviteContactPlay"))
        host::thePlazaSession().SendInviteContactPlay(contactId, room->GetId(), table->GetId(), "",
                                                      host::thePlazaController().getBoxId());
    else
        print("InviteFriendLayer: the lobby session cannot invite; nothing sent");

    // The row's button locks for a few seconds, counted down on its own text.
    button->setEnabled(false);
    auto label = std::dynamic_pointer_cast<engine::Text>(countdown);
    if (label) {
        label->setVisible(true);
        label->setString(std::to_string(kLockSeconds));
    }
    std::weak_ptr<engine::Widget> weakButton = button;
    std::weak_ptr<engine::Text> weakLabel = label;
    // The count lives on the heap and is shared with the callback, because it has to survive this
    // method and carry over from one tick to the next.
    auto left = std::make_shared<int>(kLockSeconds);
    // With a lock of 3 seconds the text starts at 3, the ticks show 2 and 1, and the third reaches
    // 0, which enables the button and hides the text.
    auto tick = engine::CallFunc::create([weakButton, weakLabel, left] {
        --*left;
        auto b = weakButton.lock();
        auto l = weakLabel.lock();
        if (*left > 0) {
            if (l)
                l->setString(std::to_string(*left));
            return;
        }
        if (b)
            b->setEnabled(true);
        if (l)
            l->setVisible(false);
    });
    // The repeat count equals the starting value, so the last tick lands exactly on 0; fewer
    // repeats would leave the button locked. The action runs on the button, so it belongs to that
    // row and not to the layer.
    button->runAction(engine::Repeat::create(engine::Sequence::of(engine::DelayTime::create(1.0), tick), kLockSeconds));
}

} // namespace TrelMoor
