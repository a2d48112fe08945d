// The auction house's screens on the login fixture: the web API behind the scripted server, a
// signed-in player, the catalogue's items, the device clock fixed, and readers of rows and
// texts.
#pragma once

#include "LoginFixture.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/common/AuctionRecords.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "host/ItemPrototype.h"
#include "host/MessageBoxLayer.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakeObjectMgr.h"

#include <nlohmann/json.hpp>

namespace hall::testing {

// Gives auction tests a known player, catalogue and clock, then short steps to drive a screen and
// look at the outcome. A test scripts the server's answer first, opens a dialog under the scene,
// presses nodes found by name, and then reads the recorded requests, the labels and the toasts.
// The clock hook is reached through a free function rather than held by the fixture, so TearDown
// puts the wall clock back.
class AuctionFixture : public LoginFixture {
protected:
    static constexpr int64_t kNow = 1'800'000'000;
    // Expected URLs and bodies spell this out as uid=4242, next to key=sk42 and AppId=7, so these
    // values change together with those strings.
    static constexpr uint32_t kMe = 4242;

    void SetUp() override
    {
        LoginFixture::SetUp();
        auto& me = host().myself();
        me.id = kMe;
        me.sessionKey = "sk42";
        host().configMgr().appId = 7;
        addItem(201, "鲜花", 7);    // its picture exists
        addItem(101, "记牌器", 999); // no such picture
        theGameClientLibUtil().now = [] { return kNow; };
    }
    void TearDown() override
    {
        theGameClientLibUtil().now = [] { return engine::Director::instance().getWallClock().unixTime(); };
        LoginFixture::TearDown();
    }

    void addItem(uint32_t id, const std::string& name, uint32_t imageId)
    {
        auto item = std::make_shared<host::ItemPrototype>();
        item->itemId = id;
        item->name = name;
        item->imageId = imageId;
        host().objectMgr().itemPrototypes[id] = item;
    }

    // A null parent means the scene. The dialog comes back with its own type, so a create call can
    // be nested in here.
    template <class D>
    std::shared_ptr<D> open(std::shared_ptr<D> dialog, engine::Node* parent = nullptr)
    {
        (parent ? *parent : static_cast<engine::Node&>(*scene)).addChild(dialog);
        step(0.3);
        return dialog;
    }

    // The defaults describe an order on sale by somebody else, with an hour left and no buyer. A
    // buyer of 0 also leaves the buyer's nickname empty.
    static AuctionOrder order(int64_t id, std::string code, int status = 1, int64_t seller = 10002, int64_t buyer = 0,
                              int64_t expire = kNow + 3600)
    {
        AuctionOrder o;
        o.ItemAuctionId = id;
        o.ItemAuctionCode = std::move(code);
        o.ItemAuctionName = "鲜花";
        o.AuctionCount = 3;
        o.AuctionPrice = 123456;
        o.AuctioneerId = seller;
        o.AuctioneerNickname = "牌友乙";
        o.DealerId = buyer;
        o.DealerNickName = buyer ? "牌友丙" : "";
        o.AuctionStatus = status;
        o.ExpireTime = expire;
        o.DealTime = "2026-12-20 21:15:08";
        return o;
    }
    static nlohmann::json json(const AuctionOrder& o)
    {
        return {{"ItemAuctionId", o.ItemAuctionId}, {"ItemAuctionCode", o.ItemAuctionCode},
                {"ItemAuctionName", o.ItemAuctionName}, {"AuctionCount", o.AuctionCount},
                {"AuctionPrice", o.AuctionPrice}, {"AuctioneerId", o.AuctioneerId},
                {"AuctioneerNickname", o.AuctioneerNickname}, {"DealerId", o.DealerId},
                {"DealerNickName", o.DealerNickName}, {"AuctionStatus", o.AuctionStatus},
                {"ExpireTime", o.ExpireTime}, {"DealTime", o.DealTime}};
    }
    static nlohmann::json records(const std::vector<AuctionOrder>& orders)
    {
        // Made as an array at once, since a default json value with no orders pushed would dump as
        // null instead of [].
        nlohmann::json list = nlohmann::json::array();
        for (const auto& o : orders)
            list.push_back(json(o));
        return {{"IsSuccess", true}, {"Records", list}};
    }
    void answerJson(const std::string& path, const nlohmann::json& body) { web->answer(path, {200, body.dump()}); }

    // Matches the path without its query. The pointers lead to the server's own entries, so call
    // it again after a new request instead of keeping an old result.
    std::vector<const testsupport::ScriptedWebServer::Request*> sentTo(const std::string& path) const
    {
        std::vector<const testsupport::ScriptedWebServer::Request*> out;
        for (const auto& r : web->requests())
            if (r.path == path)
                out.push_back(&r);
        return out;
    }
    // A missing node, or one that is not a Text, reads as "(missing)", which keeps it apart from a
    // label that is empty.
    static std::string text(const engine::NodePtr& under, std::string_view name)
    {
        auto label = std::dynamic_pointer_cast<engine::Text>(GameClientLibUtil::seekChildByName(under, name));
        return label ? label->getString() : "(missing)";
    }
    // A node that is not found counts as hidden, so false alone does not show that the name
    // exists.
    static bool shown(const engine::NodePtr& under, std::string_view name)
    {
        auto node = GameClientLibUtil::seekChildByName(under, name);
        return node && node->isVisible();
    }
    void press(const engine::NodePtr& under, std::string_view name) { tapOn(GameClientLibUtil::seekChildByName(under, name)); }
    void clearToasts()
    {
        // Walks a copy of the children, because removeFromParent changes the scene's list during
        // the loop.
        for (const auto& child : std::vector(scene->getChildren()))
            if (std::dynamic_pointer_cast<ToastLayer>(child))
                child->removeFromParent();
        theHallDataMgr().toastMsg.reset();
    }
    // What a list of toasts is when exactly this one shows.
    static std::vector<std::string> only(std::string_view toast) { return {std::string(toast)}; }
    // The assertion leaves only this helper when no box is up; the calling test carries on.
    static void answerBox(int result)
    {
        auto box = host::MessageBoxLayer::top();
        ASSERT_TRUE(box);
        box->press(result);
    }
};

} // namespace hall::testing
