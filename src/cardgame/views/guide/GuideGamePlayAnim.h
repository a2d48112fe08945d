// The tutorial's animation layer, on the table animation layer's layout: when a finished trick
// brought the defenders points, a particle burst and the points fly to the info bar's label, and
// then the new total is reported (E_EVENT_GUIDE_SCORE with the current play's score).
#pragma once

#include "hall/common/WindowBase.h"

#include "engine/base/Vec2.h"

#include <functional>
#include <memory>
#include <optional>

namespace TrelMoor {

class Loader;

class GuideGamePlayAnim : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/GamePlayAnim.csb";
    static constexpr float kRise = 40;
    static constexpr double kRiseSeconds = 0.4;
    static constexpr double kWaitSeconds = 0.3;
    static constexpr double kMoveSeconds = 0.3;
    static constexpr double kNumberSeconds = 0.8;
    // From the start to the report of the new total.
    static constexpr double kTotalSeconds = 2.8;

    GuideGamePlayAnim(Key key, Loader& loader);
    static std::shared_ptr<GuideGamePlayAnim> create(Loader& loader);

    // The end point of the points animation (world position of the info bar's label).
    void setAddSubDataPos(engine::Vec2 at) { m_pos = at; }
    // The points to show next; above 0 a gain of the defenders.
    void setAddSubScore(int points) { m_score = points; }
    void playAddSubScore();

    const std::optional<engine::Vec2>& addSubDataPos() const { return m_pos; }
    const engine::NodePtr& addLabel() const { return m_add; }
    const engine::NodePtr& subLabel() const { return m_sub; }

protected:
    void onCreate() override;

private:
    void fly(const engine::NodePtr& node, float scale, std::function<void()> arrived, bool removeAfter);
    void showNumber(bool gain, int points);
    void finish();

    Loader& m_loader;
    engine::NodePtr m_add, m_sub;
    std::optional<engine::Vec2> m_pos;
    std::optional<int> m_score;
};

} // namespace TrelMoor
