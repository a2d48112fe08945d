// A one-column list of the hall's games, opened by the advert event "MoreGame". In only-game
// mode a choice switches the hall's room list to that game; elsewhere a tap does nothing. The
// back key closes it.
#pragma once

#include <memory>

#include "hall/common/WindowBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ScrollView;
} // namespace engine

namespace host {
class GameTreeNode;
}

namespace hall {

class MoreGameLayer : public WindowBase<engine::Layer>, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/more_game_layer.csb";

    explicit MoreGameLayer(Key key);
    static std::shared_ptr<MoreGameLayer> create();

    // The button picture of a game node: by its icon id when that picture exists, else by its data.
    static std::string buttonPicture(const host::GameTreeNode& node);

    size_t counted() const { return m_counted; }
    const std::shared_ptr<engine::ScrollView>& list() const { return m_list; }

protected:
    void onCreate() override;
    void onBackKey(engine::Event& event) override;

private:
    void choose(uint32_t gameId, const std::shared_ptr<host::GameTreeNode>& node);

    std::shared_ptr<engine::Node> _example;
    std::shared_ptr<engine::ScrollView> m_list;
    size_t m_counted = 0;
};

} // namespace hall
