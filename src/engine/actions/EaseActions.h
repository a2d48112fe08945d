#pragma once
#include "engine/actions/Action.h"

#include <functional>

namespace engine {

// Time curves: f(0) = 0 and f(1) = 1.
namespace ease {
double exponentialOut(double t); // 1 - 2^(-10t)
double backOut(double t);        // overshoots a little, then settles
double bounceOut(double t);      // drops and bounces to rest
} // namespace ease

// Plays an interval action (a composite too) along a time curve.
class EaseAction : public ActionInterval {
public:
    using Curve = std::function<double(double)>;
    EaseAction(IntervalPtr inner, Curve curve);
    static std::shared_ptr<EaseAction> create(IntervalPtr inner, Curve curve)
    {
        return std::make_shared<EaseAction>(std::move(inner), std::move(curve));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    IntervalPtr m_inner;
    Curve m_curve;
};

inline std::shared_ptr<EaseAction> EaseExponentialOut(IntervalPtr inner)
{
    return EaseAction::create(std::move(inner), ease::exponentialOut);
}
inline std::shared_ptr<EaseAction> EaseBackOut(IntervalPtr inner)
{
    return EaseAction::create(std::move(inner), ease::backOut);
}
inline std::shared_ptr<EaseAction> EaseBounceOut(IntervalPtr inner)
{
    return EaseAction::create(std::move(inner), ease::bounceOut);
}

} // namespace engine
