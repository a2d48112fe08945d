// The tutorial's info bar, on the table info bar's layout: only the defenders' points, set each
// time the animation layer reports a new total. On entering the scene it tells that layer where
// its points animation ends.
#pragma once

#include "hall/common/WindowBase.h"

#include "engine/base/Vec2.h"

#include <cstdint>
#include <memory>
#include <string>

namespace TrelMoor {

class GuideGameInfoLayer : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GameInfoLayer.csb";

    explicit GuideGameInfoLayer(Key key);
    static std::shared_ptr<GuideGameInfoLayer> create();

    // World position of the points label; (0, 0) without it.
    engine::Vec2 getScorePos() const;
    std::string scoreText() const;

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onScoreChange(int64_t points);

    engine::NodePtr m_score;
};

} // namespace TrelMoor
