#pragma once
#include <memory>

namespace engine {

class Node;
class Action;
using ActionPtr = std::shared_ptr<Action>;

// Something that changes a node over loop time. An action runs on one node at a time (clone()
// it for another). It starts at its first frame with the node in the running scene, so its
// start values are the node's values then.
class Action : public std::enable_shared_from_this<Action> {
public:
    static constexpr int kInvalidTag = -1;

    virtual ~Action() = default;

    // Resets the action to its beginning and binds it to the node it animates.
    virtual void startWithTarget(Node* target) { m_target = target; }
    virtual void stop() {}
    // Advances by dt seconds of loop time.
    virtual void step(double dt) = 0;
    // Sets the state at progress t of the duration (0 start, 1 end; eases may pass beyond).
    virtual void update(double t) = 0;
    virtual bool isDone() const = 0;
    virtual double getDuration() const = 0;
    virtual ActionPtr clone() const = 0;

    Node* getTarget() const { return m_target; }
    int getTag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }

protected:
    Node* m_target = nullptr;

private:
    int m_tag = kInvalidTag;
};

// An action with a duration; durations and end values are exact.
class ActionInterval : public Action {
public:
    explicit ActionInterval(double duration) : m_duration(duration > 0 ? duration : 0) {}

    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override;
    double getDuration() const override { return m_duration; }
    double getElapsed() const { return m_elapsed; }

private:
    double m_duration;
    double m_elapsed = 0;
};
using IntervalPtr = std::shared_ptr<ActionInterval>;

// An action that happens at once, the first time it is updated.
class ActionInstant : public ActionInterval {
public:
    ActionInstant() : ActionInterval(0) {}
    void startWithTarget(Node* target) override;
    void update(double t) override;

protected:
    virtual void execute() = 0;

private:
    bool m_done = false;
};

} // namespace engine
