// The table scene on the table fixture: the project's resources, the configuration registry and
// the sound catalogue ready as a start makes them, recording doubles under any module name, and
// the scene entered and left through the director.
#pragma once

#include "cardgame/LayerClass.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameScene.h"
#include "cardgame/views/GameSoundMgr.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "support/TableFixture.h"

#include <unistd.h>

#include <any>
#include <filesystem>
#include <string>
#include <vector>

namespace TrelMoor::testing {

// A layer that keeps the module name and the argument it was made with.
class RecordingLayer : public engine::Layer {
public:
    static std::shared_ptr<RecordingLayer> create() { return create("TrelMoor.views.RecordingLayer", {}); }
    static std::shared_ptr<RecordingLayer> create(std::string module, std::any argument)
    {
        auto layer = engine::makeNode<RecordingLayer>();
        layer->module = std::move(module);
        layer->argument = std::move(argument);
        layer->setName(layer->module.substr(layer->module.rfind('.') + 1));
        return layer;
    }
    std::string module;
    std::any argument;
};

class GameSceneFixture : public testsupport::TableFixture {
protected:
    void SetUp() override
    {
        TableFixture::SetUp();
        auto& files = engine::FileUtils::instance();
        files.reset();
        files.setSearchPaths({std::string(TM_TEST_DATA_DIR) + "/cardgame/res/", TM_RES_DIR});
        // Leaving the table makes the hall store its sound settings: they go to a folder of this test.
        std::filesystem::remove_all(m_writable);
        files.setWritablePath((m_writable / "writable").string());
        // The user's own files (config.ini, trelmoorCfg.ini) start afresh in every test.
        host().setDataDir((m_writable / "data").string());
        engine::UserDefault::instance().reset();
        engine::AudioEngine::instance().reset();
        prepareStart();
    }

    // What a start of the card game makes ready before its first scene (again after a scene
    // left and dropped the modules).
    void prepareStart()
    {
        auto table = loader.require<TrelMoorTable>(ModuleName::TrelMoor);
        if (table->ConfigMgr)
            return;
        table->ConfigMgr = loader.require<GameConfigMgr>(ModuleName::GameConfigMgr);
        table->ConfigMgr->init();
        table->SoundMgr = loader.require<GameSoundMgr>(ModuleName::GameSoundMgr);
    }
    void TearDown() override
    {
        // The scene leaves while the host, the hall and the loader are still there.
        leave();
        m_doubles.clear();
        engine::LayoutLoader::purgeCache();
        engine::AudioEngine::instance().reset();
        TableFixture::TearDown();
        engine::UserDefault::instance().reset();
        engine::FileUtils::instance().reset();
        std::filesystem::remove_all(m_writable);
    }

    // A recording double under the module name, for as long as the test runs.
    void defineDouble(std::string module)
    {
        m_doubles.push_back(loader.define<LayerClass>(module, [module](Loader&) {
            return std::make_shared<LayerClass>(LayerClass{[module](Loader&, const std::any& argument) -> engine::NodePtr {
                return RecordingLayer::create(module, argument);
            }});
        }));
    }

    // Opens the table (without the store: the scene creates it), sets the player's status and
    // enters a new table scene.
    void enter(Table table = {}, uint32_t status = host::GameDefine::ROOM_US_SIT)
    {
        table.openStore = false;
        openTable(table);
        if (auto me = session->GetMyself())
            me->status = status;
        enterScene();
    }
    void enterScene()
    {
        prepareStart();
        gameScene = GameScene::create(loader);
        director().replaceScene(gameScene);
        director().stepFrames(1);
    }
    void leave()
    {
        if (!gameScene)
            return;
        director().replaceScene(engine::Scene::create());
        director().stepFrames(1);
        gameScene.reset();
    }

    std::string soundPath(std::string_view file) const
    {
        return GameSoundMgr().getSoundPath(file);
    }
    static std::optional<std::string> music() { return engine::AudioEngine::instance().currentMusic(); }
    static std::string configText(Loader& l, std::string_view key)
    {
        auto table = l.require<TrelMoorTable>(ModuleName::TrelMoor);
        return table->ConfigMgr ? table->ConfigMgr->getStrCfg().text(key) : std::string();
    }
    size_t hostCalls(std::string_view object, std::string_view operation)
    {
        return host().calls().count(object, operation);
    }
    template <class T>
    std::vector<std::shared_ptr<T>> childrenOf(const engine::Node& parent) const
    {
        std::vector<std::shared_ptr<T>> found;
        for (const auto& child : parent.getChildren())
            if (auto typed = std::dynamic_pointer_cast<T>(child))
                found.push_back(typed);
        return found;
    }

    std::shared_ptr<GameScene> gameScene;

private:
    std::vector<Loader::Registration> m_doubles;
    std::filesystem::path m_writable =
        std::filesystem::temp_directory_path() / ("tm_game_scene_" + std::to_string(::getpid()));
};

} // namespace TrelMoor::testing
