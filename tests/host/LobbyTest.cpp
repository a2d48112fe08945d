/*
 * Plays lobby requests against a fake host and checks the events and state that come back. A test
 * prepares state on the fake objects reached through `host`, registers handlers, sends requests
 * through accessors such as thePlazaSession(), and calls host.pump() to have the answers
 * delivered. Handlers therefore have to be registered before the pump, and results read after it.
 * Both routes lead to the same state: what a test sets on host.myself() is what theMyself()
 * reports. The bank requests are table-driven; the other tests are short scripts whose steps build
 * on each other.
 */
#include "host/fake/Host.h"
#include "host/HostObjects.h"
#include "host/MD5String.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "host/fake/FakePlazaSession.h"
#include "host/fake/FakeRoomController.h"
#include "host/fake/FakeScriptMgr.h"

#include <gtest/gtest.h>

#include <functional>

using namespace host;

namespace {

// Starts each test with a player who has 1000 in hand, 500 in the bank and a bank password already
// set. The bank table states its expected balances relative to these amounts.
class Lobby : public testing::Test {
protected:
    void SetUp() override
    {
        auto& me = host.myself();
        me.id = 42;
        me.nickname = "阿强";
        me.wealth = 1000;
        // The account password is held as an MD5 digest, whereas the bank password below is held
        // as typed.
        me.passwd = MD5String("old-secret");
        host.plazaSession().bankPassword = "135790";
        host.plazaSession().bankBalance = 500;
    }

    // The codes of the events the lobby answered with, by event name.
    std::vector<int64_t> answers(const char* eventName, std::function<void()> send)
    {
        std::vector<int64_t> codes;
        auto& lobby = thePlazaSession();
        // Registered before the request goes out, so that no answer can be missed. The first
        // argument of each event is taken as its result code.
        lobby.RegisterScriptHandler(lobby.EventType()[eventName], [&](const HostArgs& a) { codes.push_back(a.i(0)); });
        send();
        host.pump();
        // The handler refers to the local `codes`, so it is removed before that vector goes out of
        // scope.
        lobby.UnregisterScriptHandler();
        return codes;
    }

    // GoogleTest builds a new fixture for each test, so balances, items and passwords changed by
    // one test do not reach the next.
    Host host;
};

// One bank request with the single code it should answer and the money in hand and in the bank
// afterwards.
struct BankCase {
    const char* name;
    const char* event;
    std::function<void(PlazaSession&)> send;
    int64_t code;
    int64_t wealthAfter;
    int64_t bankAfter;
};

class Bank : public Lobby, public testing::WithParamInterface<BankCase> {};

TEST_P(Bank, AnswersWithTheCodesOfTheLobby)
{
    const BankCase& c = GetParam();
    // Comparing whole vectors also checks that exactly one answer arrived, not just that its code
    // is right.
    EXPECT_EQ(answers(c.event, [&] { c.send(thePlazaSession()); }), std::vector<int64_t>{c.code}) << c.name;
    EXPECT_EQ(theMyself().GetWealth(), c.wealthAfter) << c.name;
    EXPECT_EQ(host.plazaSession().bankBalance, c.bankAfter) << c.name;
}

// Starting from 1000 in hand and 500 in the bank, depositing 300 gives 700 and 800, and
// withdrawing 200 gives 1200 and 300. Refused requests leave 1000 and 500 untouched, and a deposit
// of 0 counts as a failure. Test names may not contain spaces, so the generator uses the index
// ("case0") and the readable name appears in the failure message instead.
INSTANTIATE_TEST_SUITE_P(
    Codes, Bank,
    testing::Values(
        BankCase{"login ok", "EVENT_LOGIN_BANK", [](PlazaSession& s) { s.SendLoginBank("135790", 0); }, 0, 1000, 500},
        BankCase{"login wrong password", "EVENT_LOGIN_BANK", [](PlazaSession& s) { s.SendLoginBank("1", 0); },
                 UserDefine::LOGIN_BANK_ERR_PASSWORD_WRONG, 1000, 500},
        BankCase{"deposit", "EVENT_DEPOSIT_WEALTH", [](PlazaSession& s) { s.SendDepositWealth(300); }, 0, 700, 800},
        BankCase{"deposit too much", "EVENT_DEPOSIT_WEALTH", [](PlazaSession& s) { s.SendDepositWealth(5000); },
                 UserDefine::DEPOSIT_WEALTH_ERR_NOTENOUGH, 1000, 500},
        BankCase{"deposit nothing", "EVENT_DEPOSIT_WEALTH", [](PlazaSession& s) { s.SendDepositWealth(0); },
                 UserDefine::DEPOSIT_WEALTH_ERR_FAILED, 1000, 500},
        BankCase{"withdraw", "EVENT_WITHDRAW_WEALTH", [](PlazaSession& s) { s.SendWithdrawWealth("135790", 200, 0); }, 0,
                 1200, 300},
        BankCase{"withdraw wrong password", "EVENT_WITHDRAW_WEALTH",
                 [](PlazaSession& s) { s.SendWithdrawWealth("000000", 200, 0); },
                 UserDefine::WITHDRAW_WEALTH_ERR_PASSWORD_WRONG, 1000, 500},
        BankCase{"withdraw more than the bank holds", "EVENT_WITHDRAW_WEALTH",
                 [](PlazaSession& s) { s.SendWithdrawWealth("135790", 900, 0); },
                 UserDefine::WITHDRAW_WEALTH_ERR_WEALTH_NOTENOUGH, 1000, 500},
        BankCase{"modify bank password", "EVENT_MODIFY_BANK_PASS",
                 [](PlazaSession& s) { s.SendModifyBankPass("135790", "246802"); }, 0, 1000, 500},
        BankCase{"modify bank password wrong", "EVENT_MODIFY_BANK_PASS",
                 [](PlazaSession& s) { s.SendModifyBankPass("x", "246802"); }, UserDefine::MODIFY_BANK_PWD_ERR_INCORRECT,
                 1000, 500}),
    [](const testing::TestParamInfo<BankCase>& info) { return "case" + std::to_string(info.index); });

TEST_F(Lobby, BankWithoutPasswordIsUninitialised)
{
    // An empty bank password stands for one that was never set. Login and change then answer with
    // their "uninit" codes, not with the wrong-password ones, even when the old password passed in
    // is empty too.
    host.plazaSession().bankPassword.clear();
    EXPECT_EQ(answers("EVENT_CHECK_BANK_PASS_INIT", [] { thePlazaSession().SendCheckBankPassInit(42); }),
              std::vector<int64_t>{0});
    EXPECT_EQ(answers("EVENT_LOGIN_BANK", [] { thePlazaSession().SendLoginBank("x", 0); }),
              std::vector<int64_t>{UserDefine::LOGIN_BANK_ERR_BANKPASS_UNINIT});
    EXPECT_EQ(answers("EVENT_MODIFY_BANK_PASS", [] { thePlazaSession().SendModifyBankPass("", "1"); }),
              std::vector<int64_t>{UserDefine::MODIFY_BANK_PWD_ERR_UNINIT});
}

TEST_F(Lobby, PasswordChangeChecksTheOldPassword)
{
    // The wrong attempt comes first: once the change succeeds, "old-secret" is no longer the
    // current password.
    EXPECT_EQ(answers("EVENT_MODIFY_PASSWORD", [] { thePlazaSession().SendModifyPassword("wrong", "n"); }),
              std::vector<int64_t>{UserDefine::MODIFY_PWD_ERR_INCORRECT});
    EXPECT_EQ(answers("EVENT_MODIFY_PASSWORD", [] { thePlazaSession().SendModifyPassword("old-secret", "n"); }),
              std::vector<int64_t>{UserDefine::MODIFY_PWD_ERR_SUCCESS});
    EXPECT_EQ(theMyself().GetPasswd(), MD5String("n"));
}

TEST_F(Lobby, NicknameNeedsARenameCard)
{
    EXPECT_EQ(answers("EVENT_MODIFY_NICKNAME", [] { thePlazaSession().SendModifyNickname("新名"); }),
              std::vector<int64_t>{UserDefine::MODIFY_NICKNAME_ERR_NO_ITEM});
    // One card, item 27, has to last for both attempts below. The refused name "a b", which
    // contains a space, must not use it up, or the third attempt would answer NO_ITEM.
    host.myself().addItem(27, 1);
    EXPECT_EQ(answers("EVENT_MODIFY_NICKNAME", [] { thePlazaSession().SendModifyNickname("a b"); }),
              std::vector<int64_t>{UserDefine::MODIFY_NICKNAME_ERR_HAS_INVALID_CHAR});
    EXPECT_EQ(answers("EVENT_MODIFY_NICKNAME", [] { thePlazaSession().SendModifyNickname("新名"); }),
              std::vector<int64_t>{UserDefine::MODIFY_NICKNAME_ERR_SUCCESS});
    EXPECT_EQ(theMyself().GetNickname(), "新名");
    EXPECT_TRUE(theMyself().IsFieldUpdate(UpdateDefine::USER_FIELD_NICKNAME));
    // The used-up card keeps its entry with a count of 0, so the lookup still returns an item.
    EXPECT_EQ(theMyself().GetItemByID(27)->count, 0u);
}

TEST_F(Lobby, ItemPurchasesAndEquipment)
{
    auto proto = std::make_shared<ItemPrototype>();
    proto->itemId = 2101;
    proto->price = 300;
    proto->equipSlotId = 23001;
    host.objectMgr().itemPrototypes[2101] = proto;
    // Four pieces cost 4 * 300 = 1200, more than the 1000 in hand. Two cost 600, which leaves the
    // 400 checked below.
    EXPECT_EQ(answers("EVENT_BUY_ITEM", [] { thePlazaSession().SendBuyItemPacket(2101, 4, false); }),
              std::vector<int64_t>{BuyItemResult::BUY_ITEM_ERR_NOT_ENOUGH_WEALTH});
    // No prototype is registered under 9999, so the purchase fails on the lookup.
    EXPECT_EQ(answers("EVENT_BUY_ITEM", [] { thePlazaSession().SendBuyItemPacket(9999, 1, false); }),
              std::vector<int64_t>{BuyItemResult::BUY_ITEM_ERR_CANT_FIND});
    EXPECT_EQ(answers("EVENT_BUY_ITEM", [] { thePlazaSession().SendBuyItemPacket(2101, 2, false); }),
              std::vector<int64_t>{BuyItemResult::BUY_ITEM_ERR_SUCCESS});
    EXPECT_EQ(theMyself().GetWealth(), 400);
    EXPECT_EQ(theMyself().GetItemByID(2101)->count, 2u);

    // Relies on the purchase above, and uses the slot 23001 that the prototype names.
    EXPECT_EQ(answers("EVENT_EQUIP_SLOT_EQUIP", [] { thePlazaSession().SendEquipSlotEquip(23001, 2101); }),
              std::vector<int64_t>{0});
    EXPECT_TRUE(theMyself().IsItemEquiped(2101, 23001));
    // The same equipment state must be visible through the app delegate as through the player.
    EXPECT_TRUE(theAppDelegateBase().isItemEquiped(2101, 23001));
    EXPECT_EQ(answers("EVENT_EQUIP_SLOT_UNWIELD", [] { thePlazaSession().SendEquipSlotUnwield(23001); }),
              std::vector<int64_t>{0});
    EXPECT_FALSE(theMyself().IsItemEquiped(2101, 23001));
    // The player has no item 5555. Only a non-zero code is required, not a particular one.
    EXPECT_NE(answers("EVENT_EQUIP_SLOT_EQUIP", [] { thePlazaSession().SendEquipSlotEquip(23001, 5555); }),
              std::vector<int64_t>{0});
}

TEST_F(Lobby, HornBroadcastUsesAHornThenShowsTheMessage)
{
    // A single horn for two broadcasts: the first uses it and produces the item update followed by
    // the message, the second produces neither event.
    host.myself().addItem(2, 1);
    std::vector<std::string> seen;
    auto& lobby = thePlazaSession();
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_ITEM_UPDATE, [&](const HostArgs& a) { seen.push_back("item " + a.s(0)); });
    // The third argument is the text as shown, with the sender's nickname already in front.
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_PLAZA_MESSAGE, [&](const HostArgs& a) { seen.push_back(a.s(2)); });
    lobby.SendSpeakOverAll("大家好");
    lobby.SendSpeakOverAll("no horn left");
    host.pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"item 2", "阿强: 大家好"}));
}

TEST_F(Lobby, SearchFindsByKindAndRemovingAContactAnswers)
{
    // The stored user has a phone number so that the test can show it is left out of the answer.
    host.plazaSession().searchableUsers.push_back(
        HostValue::fields({{"userId", 77}, {"name", "bob"}, {"faceId", 1}, {"customFaceId", ""}, {"gender", 2}, {"mobile", "138"}}));
    HostValue list;
    // Each answer replaces `list`, so the test looks at the latest search only.
    thePlazaSession().RegisterScriptHandler(PlazaSessionEvent::EVENT_USER_SEARCH_USER, [&](const HostArgs& a) { list = a[0]; });
    thePlazaSession().SendSearchUser("bob", UserDefine::SEARCH_TEXT_TYPE_NICKNAME);
    host.pump();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list.at(0)["userId"].toInt(), 77);
    EXPECT_TRUE(list.at(0)["mobile"].isNone()); // the search answer carries no phone number
    // The same text searched as a user ID matches nobody. As `list` still held one entry, a size
    // of 0 shows that an empty answer was really delivered.
    thePlazaSession().SendSearchUser("bob", UserDefine::SEARCH_TEXT_TYPE_USER_ID);
    host.pump();
    EXPECT_EQ(list.size(), 0u);

    auto contact = std::make_shared<ContactUser>();
    contact->id = 77;
    host.myself().contacts[77] = contact;
    EXPECT_EQ(theMyself().FindContact(77), contact);
    int removed = 0;
    thePlazaSession().RegisterScriptHandler(PlazaSessionEvent::EVENT_CONTACT_USER_REMOVE, [&](const HostArgs&) { ++removed; });
    // Passing true asks for removal. The contact must be gone from the player's list as well as
    // reported by the event.
    thePlazaSession().SendAddRemoveContactUser(77, true);
    host.pump();
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(theMyself().FindContact(77), nullptr);
}

TEST_F(Lobby, ContactsFillAMapUnlessSwitchedOff)
{
    host.myself().contacts[5] = std::make_shared<ContactUser>();
    Myself::ContactMap map;
    theMyself().GetContacts(map);
    EXPECT_EQ(map.size(), 1u);
    // Switching the operation off leaves the caller's map as it was. A second, empty map is used
    // because the first already holds the contact.
    host.disable("Myself", "GetContacts");
    Myself::ContactMap none;
    theMyself().GetContacts(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(Lobby, QueryRoomsInfoAnswersUpdatedThenQueried)
{
    // Both handlers append to one vector, which is what makes the order of the two events visible.
    std::vector<std::string> order;
    auto& lobby = thePlazaSession();
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_ROOM_INFO_UPDATED, [&](const HostArgs&) { order.push_back("updated"); });
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_QUERY_ROOMS_INFO, [&](const HostArgs&) { order.push_back("queried"); });
    lobby.SendQueryRoomsInfo({1, 2});
    host.pump();
    EXPECT_EQ(order, (std::vector<std::string>{"updated", "queried"}));
    // The host also records the call itself; its first argument is the list of the two room ids.
    EXPECT_EQ(host.calls().last("PlazaSession", "SendQueryRoomsInfo")->args[0].size(), 2u);
}

TEST_F(Lobby, PrivateTableCreateAndEnter)
{
    // Creating a table for game 9001 needs a room of that game with the private-table option.
    // Without one the request ends in the error event, as for game 1234 below.
    auto room = std::make_shared<RoomInfo>();
    room->id = 800;
    room->gameId = 9001;
    room->roomOption = GameDefine::ROOM_OPT_GAMEBOX_TABLE;
    host.objectMgr().addRoom(room);
    std::vector<std::string> seen;
    auto& lobby = thePlazaSession();
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_UPDATE_GAMEBOXINFO, [&](const HostArgs& a) {
        seen.push_back("box " + std::to_string(a.obj<GameBoxInfo>(0)->GetBoxCode()) + (a.b(1) ? " added" : " removed"));
    });
    lobby.RegisterScriptHandler(PlazaSessionEvent::EVENT_USER_JOIN_BOX,
                                [&](const HostArgs& a) { seen.push_back("join " + a.s(0) + " " + a.s(1) + " " + a.s(2)); });
    // Failures are announced by the room controller, although the requests go through the plaza
    // controller.
    theRoomController().RegisterScriptHandler(RoomControllerEvent::EVENT_ENTER_GAMEBOX_ERROR,
                                              [&](const HostArgs& a) { seen.push_back("error " + a.s(1)); });

    thePlazaController().tryCreateGameBox(9001, 8, 10, "{}", 0, 1, 0, false);
    host.pump();
    // The box code is not known beforehand, so it is read back after the pump and the expected
    // text is built from it.
    uint32_t code = thePlazaController().getBoxId();
    EXPECT_EQ(seen, (std::vector<std::string>{"box " + std::to_string(code) + " added", "join 0 800 9001"}));
    EXPECT_TRUE(theMyself().FindGameBoxInfo(code));

    seen.clear();
    // Three requests go out before one pump, and their answers must arrive in the same order: a
    // join for the existing box, an error for a code without a box, and an error for a game
    // without a room.
    thePlazaController().tryEnterGameBox(code);
    thePlazaController().tryEnterGameBox(1);
    thePlazaController().tryCreateGameBox(1234, 8, 10, "", 0, 1, 0, false); // no room for that game
    host.pump();
    EXPECT_EQ(seen, (std::vector<std::string>{"join 0 800 9001", "error 0", "error 0"}));
}

TEST_F(Lobby, GameUpdateReportsRunningThenDone)
{
    auto app = std::make_shared<GameAppInfo>();
    app->gameId = 9002;
    app->installed = false;
    host.plazaController().apps[9002] = app;
    std::vector<std::pair<int, int>> steps;
    thePlazaController().RegisterScriptHandler(PlazaControllerEvent::EVENT_GAMEAPP_UPDATE_STATUS_CHANGED, [&](const HostArgs& a) {
        // Status and percent are copied at the moment of each event, since the app record goes on
        // changing during the update.
        auto info = a.obj<GameAppInfo>(0);
        steps.emplace_back(info->GetUpdateStatus(), info->GetUpdatePercent());
    });
    thePlazaController().updateGameApp(thePlazaController().getGameAppInfo(9002));
    host.pump();
    // Status 1 is reported at 0 and 50 percent, then status 3 at 100. The record registered above
    // is updated in place, so `app` itself ends up installed.
    EXPECT_EQ(steps, (std::vector<std::pair<int, int>>{{1, 0}, {1, 50}, {3, 100}}));
    EXPECT_TRUE(app->IsInstalled());
}

TEST_F(Lobby, PasswordDigestsAndTimes)
{
    EXPECT_EQ(thePlazaController().getUserPassword(""), EMPTY_MD5_STRING);
    EXPECT_EQ(thePlazaController().getUserPassword("abc"), "9098b617171e5464c43a69093fed6963");
    // Times come back as their plain decimal digits, with no calendar formatting.
    EXPECT_EQ(thePlazaController().formatTimeToString(0), "0");
    EXPECT_EQ(thePlazaController().formatTimeToString(1766800000), "1766800000");
    EXPECT_EQ(thePlazaController().getReconnectTimes(), -1);
    EXPECT_EQ(thePlazaSession().GetServerProtoVer(), 269);
    EXPECT_EQ(thePlazaSession().GetNetworkLag(), 0);
}

TEST_F(Lobby, RoomControllerPicksTheFirstOpenRoomOfAStationThatAdmitsThePlayer)
{
    auto station = std::make_shared<GameTreeNode>();
    station->type = GTIType::GTI_STATION;
    // Room 1 is closed, and room 2 is open but asks for 5000 while the player has 1000. Room 3 is
    // open with no minimum, so it is the one picked although it comes last.
    for (uint32_t id : {1u, 2u, 3u}) {
        auto room = std::make_shared<RoomInfo>();
        room->id = id;
        room->gameId = 9001;
        room->opened = id != 1;
        room->minScore = id == 2 ? 5000 : 0;
        host.objectMgr().addRoom(room);
        auto node = std::make_shared<GameTreeNode>();
        node->type = GTIType::GTI_ROOM;
        // The node carries only the room's id; the record is found through the object manager,
        // which is why each room is added there too.
        node->data = id;
        station->addChild(node);
    }
    EXPECT_EQ(station->GetChild(0)->GetParent(), station);
    EXPECT_EQ(host.roomController().pickRoom(station)->GetId(), 3u);
    EXPECT_EQ(theScriptMgr().GetRoomInfoPtr(station->GetChild(1))->GetId(), 2u);
    // A station node is neither a room nor a category, so both lookups give null.
    EXPECT_EQ(theScriptMgr().GetRoomInfoPtr(station), nullptr);
    EXPECT_EQ(theScriptMgr().GetCategoryInfoPtr(station), nullptr);
}

TEST_F(Lobby, SavedSessionAnswersAreNeverInsideTheCall)
{
    int updates = 0;
    thePlazaSession().RegisterScriptHandler(PlazaSessionEvent::EVENT_USER_UPDATE, [&](const HostArgs&) { ++updates; });
    // Only the gender is put into the change, so only that field may be flagged as updated
    // afterwards.
    PropertyData change;
    change.SetPropertyUint32(UserAttr::USER_ATTR_GENDER, 2);
    thePlazaSession().SendModifyProfile(change);
    // Nothing may arrive before the pump: callers can rely on a send returning before its handlers
    // run.
    EXPECT_EQ(updates, 0);
    host.pump();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(theMyself().GetGenderType(), 2);
    EXPECT_TRUE(theMyself().IsFieldUpdate(UpdateDefine::USER_FIELD_GENDER));
    EXPECT_FALSE(theMyself().IsFieldUpdate(UpdateDefine::USER_FIELD_FACE_ID));
}

} // namespace
