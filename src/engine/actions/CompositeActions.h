#pragma once
#include "engine/actions/Action.h"

#include <vector>

namespace engine {

// Members one after another. A frame that passes several members completes each of them, with
// their callbacks, in order; zero-length members are allowed.
class Sequence : public ActionInterval {
public:
    explicit Sequence(std::vector<IntervalPtr> actions);
    static std::shared_ptr<Sequence> create(std::vector<IntervalPtr> actions)
    {
        return std::make_shared<Sequence>(std::move(actions));
    }
    template <class... A>
    static std::shared_ptr<Sequence> of(A... actions)
    {
        return create(std::vector<IntervalPtr>{std::move(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    std::vector<IntervalPtr> m_actions;
    std::vector<double> m_ends; // cumulative end time of each member
    size_t m_current = 0;
    bool m_currentStarted = false;
};

// Members side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    explicit Spawn(std::vector<IntervalPtr> actions);
    static std::shared_ptr<Spawn> create(std::vector<IntervalPtr> actions)
    {
        return std::make_shared<Spawn>(std::move(actions));
    }
    template <class... A>
    static std::shared_ptr<Spawn> of(A... actions)
    {
        return create(std::vector<IntervalPtr>{std::move(actions)...});
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    std::vector<IntervalPtr> m_actions;
    std::vector<bool> m_finished;
};

// The inner action `times` times; the k-th repetition ends at k x its duration.
class Repeat : public ActionInterval {
public:
    Repeat(IntervalPtr action, unsigned times);
    static std::shared_ptr<Repeat> create(IntervalPtr action, unsigned times)
    {
        return std::make_shared<Repeat>(std::move(action), times);
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    IntervalPtr m_inner;
    unsigned m_times;
    unsigned m_done = 0;
};

// The inner action again and again; each repetition carries the previous one's overshoot.
class RepeatForever : public Action {
public:
    explicit RepeatForever(IntervalPtr action) : m_inner(std::move(action)) {}
    static std::shared_ptr<RepeatForever> create(IntervalPtr action)
    {
        return std::make_shared<RepeatForever>(std::move(action));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(double dt) override;
    void update(double) override {}
    bool isDone() const override { return !m_inner; }
    double getDuration() const override { return 0; }
    ActionPtr clone() const override;

private:
    IntervalPtr m_inner;
};

// Runs an action on another node. Stopping the node it runs on stops it; if the other node is
// gone, nothing happens.
class TargetedAction : public ActionInterval {
public:
    TargetedAction(std::weak_ptr<Node> target, IntervalPtr action);
    static std::shared_ptr<TargetedAction> create(std::weak_ptr<Node> target, IntervalPtr action)
    {
        return std::make_shared<TargetedAction>(std::move(target), std::move(action));
    }
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ActionPtr clone() const override;

private:
    std::weak_ptr<Node> m_other;
    IntervalPtr m_inner;
    bool m_started = false;
};

} // namespace engine
