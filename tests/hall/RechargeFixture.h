// The shop's screens on the host stand-in: a scripted order server, the stand-in's two pay
// plug-ins (or fewer), product lists written per test in front of the project's resources.
#pragma once

#include "HallUiFixture.h"

#include <nlohmann/json.hpp>

#include "engine/platform/FileUtils.h"
#include "engine/ui/Widget.h"
#include "hall/core/TmApiRequest.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/mgrs/PayEventMgr.h"
#include "host/MessageBoxLayer.h"
#include "host/WaitingLayer.h"
#include "host/fake/FakeAnalyticsMgr.h"
#include "host/fake/FakeMyself.h"
#include "host/fake/FakePayPlugin.h"
#include "host/fake/FakePluginMgr.h"
#include "support/ScriptedWebServer.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace hall::testing {

// The widget at `path` below `under`, as a T; null when missing or of another kind.
template <class T>
std::shared_ptr<T> child(const engine::NodePtr& under, std::string_view path)
{
    return std::dynamic_pointer_cast<T>(under ? under->findDescendantByPath(path) : nullptr);
}

class RechargeFixture : public HallUiFixture {
protected:
    using Json = nlohmann::json;

    void SetUp() override
    {
        HallUiFixture::SetUp();
        m_res = std::filesystem::temp_directory_path() / ("trelmoor-recharge-" + std::to_string(::getpid()));
        std::filesystem::remove_all(m_res);
        engine::FileUtils::instance().addSearchPath(m_res.string(), true);
        theTmApiRequest().load(web.baseUrl(), "");
        web.answer("/v2/Recharge/Order", {200, R"({"IsSuccess":true,"OrderId":"T1"})"});
        host().myself().wealth = 50000;
    }
    void TearDown() override
    {
        HallUiFixture::TearDown();
        std::filesystem::remove_all(m_res);
    }

    // A resource file that hides the project's own of that name.
    void resFile(const std::string& path, const Json& content)
    {
        const auto full = m_res / path;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full) << content.dump();
    }
    // A copy of a project resource under another name, in front of the project's resources.
    void resCopy(const std::string& path, const std::string& from)
    {
        const auto full = m_res / path;
        std::filesystem::create_directories(full.parent_path());
        std::filesystem::copy_file(std::filesystem::path(TM_RES_DIR) / from, full, std::filesystem::copy_options::overwrite_existing);
    }
    static Json product(int64_t id, std::string name, Json price, Json extra = Json::object())
    {
        Json entry{{"id", id}, {"name", std::move(name)}, {"price", price}, {"channels", "all"}};
        for (const auto& [key, value] : extra.items())
            entry[key] = value;
        return entry;
    }

    // Keeps the first `count` of the stand-in's pay plug-ins, then loads them.
    void usePlugins(size_t count)
    {
        auto& all = host().pluginMgr().payPlugins;
        while (all.size() > count)
            all.erase(std::prev(all.end()));
        thePayEventMgr().loadIAPPlugins();
    }
    std::shared_ptr<host::FakePayPlugin> plugin(size_t index = 0)
    {
        auto& all = host().pluginMgr().payPlugins;
        if (index >= all.size())
            throw std::out_of_range("no pay plug-in " + std::to_string(index));
        auto it = all.begin();
        std::advance(it, index);
        return it->second;
    }

    // Lets the order answer arrive and the plug-in answer.
    void settle()
    {
        director().stepFrames(3);
        pump();
        director().stepFrames(1);
    }

    void tapWidget(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        tap(centreOf(*node));
        director().stepFrames(1);
    }

    // The texts of the message boxes shown and not answered, oldest first.
    static std::vector<std::string> boxes()
    {
        std::vector<std::string> texts;
        for (const auto& box : host::MessageBoxLayer::shownBoxes())
            texts.push_back(box->getText());
        return texts;
    }
    static void answerBoxes(int result)
    {
        while (auto box = host::MessageBoxLayer::top())
            box->press(box->hasCancelButton() ? result : host::MSGBOX_RESULT_OK);
    }
    std::optional<std::string> toast() const { return theHallDataMgr().toastMsg; }
    void clearToast() { theHallDataMgr().toastMsg.reset(); }

    std::vector<std::string> analytics() const
    {
        std::vector<std::string> names;
        for (const auto& e : const_cast<RechargeFixture*>(this)->host().analyticsMgr().events)
            names.push_back(e.name);
        return names;
    }
    size_t sent(std::string_view operation) { return host().calls().count("PlazaSession", operation); }

    void userUpdate(int field)
    {
        host().myself().updatedFields = {field};
        theHallEventMgr().sendUiHandler(HallEventType::EVENT_USER_UPDATE);
    }

    testsupport::ScriptedWebServer web;

private:
    std::filesystem::path m_res;
};

} // namespace hall::testing
