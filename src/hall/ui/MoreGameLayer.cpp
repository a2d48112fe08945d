/*
 * Builds a column of game buttons by cloning one example node from the layout, one clone for each
 * game node in the hall's main and sub game lists. The heights of the panel and the list are set
 * from the number of entries before the buttons are added, and the clones are aligned at the end.
 * A tap hands the game to the running page host's room list and hides the layer without removing
 * it, so the back key handler tests visibility first.
 */
#include "hall/ui/MoreGameLayer.h"

#include <cstdio>

#include "engine/base/Director.h"
#include "engine/base/EventListener.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/NodeCloner.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/HallGameTreeRules.h"
#include "hall/ui/HallScene.h"
#include "hall/ui/RoomScene.h"
#include "host/GameTreeNode.h"
#include "host/HostObjects.h"

namespace hall {

namespace {

std::string picture(uint32_t id)
{
    // The longest result, with a ten-digit id, is 57 characters, so 96 bytes hold it with its
    // terminator.
    char path[96];
    std::snprintf(path, sizeof path, "images/addin/gametree/uibehave/extra/title/%u.png", id);
    return path;
}

} // namespace

MoreGameLayer::MoreGameLayer(Key)
    : WindowBase("MoreGameLayer")
{
}

std::shared_ptr<MoreGameLayer> MoreGameLayer::create() { return make<MoreGameLayer>(); }

std::string MoreGameLayer::buttonPicture(const host::GameTreeNode& node)
{
    const std::string byIcon = picture(static_cast<uint32_t>(GameTreeRules::getGameIconId(node.GetUiBehaveId())));
    return engine::FileUtils::instance().isFileExist(byIcon) ? byIcon : picture(node.GetData());
}

// Nothing else closes the list: the back key closes it and goes no further.
void MoreGameLayer::onBackKey(engine::Event& event)
{
    // After a choice the layer is hidden but still in the tree; the test keeps it from handling
    // the key then.
    if (isVisibleInTree())
        WindowBase::onBackKey(event);
}

void MoreGameLayer::onCreate()
{
    setTouchEnabled(false);
    loadLayout(kLayout);
    if (!hasLayout())
        return;
    auto panel = find("panel");
    m_list = find<engine::ScrollView>("more_game_ScrollView");
    _example = find("example");
    // The example is only a pattern to clone. It leaves the tree so that it isn't shown itself,
    // and the member keeps it alive.
    if (_example)
        _example->removeFromParent();
    if (!m_list || !_example)
        return;
    m_list->setScrollBarEnabled(false);

    // The recount has to come before the two lists are read; with no hall scene running, they are
    // used as they stand.
    if (auto hall = HallScene::running())
        hall->countMainAndSubGame(host::theObjectMgr().GetGameTreeRoot());
    const auto& store = theHallDataMgr();
    m_counted = store.hallMainGame.size() + store.hallSubGame.size();
    // Every entry counts here, including those the loop below skips. With an example 80 high and 6
    // entries this gives 480, so the panel becomes 530 high and the list 515.
    const float height = _example->getContentSize().height * static_cast<float>(m_counted);
    if (panel)
        panel->setContentSize({panel->getContentSize().width, height + 50});
    m_list->setContentSize({m_list->getContentSize().width, height + 35});

    for (const auto* games : {&store.hallMainGame, &store.hallSubGame})
        for (const auto& node : *games) {
            if (!node || node->GetType() != host::GTIType::GTI_GAME)
                continue;
            auto button = engine::NodeCloner::clone(*_example);
            if (auto b = std::dynamic_pointer_cast<engine::Button>(button)) {
                b->loadTextureNormal(buttonPicture(*node));
                // The listener holds the node by shared pointer, so the node outlives a later
                // change of the store's lists.
                b->addClickEventListener([this, node](engine::Widget&) { choose(node->GetData(), node); });
            }
            button->setName("game_" + std::to_string(node->GetData()));
            m_list->addChild(button);
        }
    GameClientLibUtil::alignItemsWithAverage(*m_list, *_example, "Horizontally", 1, 5.f, 1.f);
}

void MoreGameLayer::choose(uint32_t gameId, const std::shared_ptr<host::GameTreeNode>& node)
{
    // Without a page host or its only-game room list nothing happens, and the layer stays visible.
    auto host = PageHost::running();
    auto list = host ? host->onlyGameRoomList() : nullptr;
    if (!list)
        return;
    list->setGameTreeNodeInfo(gameId, node);
    setVisible(false);
}

} // namespace hall
