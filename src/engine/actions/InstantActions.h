/*
 * Declares actions that do their work in one execute() call instead of over time: calling a
 * function, removing a node, showing or hiding it. Each class supplies that call and a clone(),
 * while ActionInstant is the common base. A clone is rebuilt from the constructor arguments, so it
 * carries no target or running state along.
 */
#pragma once
#include "engine/actions/Action.h"

#include <functional>

namespace engine {

class CallFunc : public ActionInstant {
public:
    explicit CallFunc(std::function<void()> fn) : m_fn(std::move(fn)) {}
    static std::shared_ptr<CallFunc> create(std::function<void()> fn)
    {
        return std::make_shared<CallFunc>(std::move(fn));
    }
    // The function object is copied, but whatever it captured by pointer or reference is shared
    // with the clone.
    ActionPtr clone() const override { return create(m_fn); }

protected:
    void execute() override;

private:
    std::function<void()> m_fn;
};

// Removes the node it runs on from its parent (with cleanup unless told otherwise).
class RemoveSelf : public ActionInstant {
public:
    explicit RemoveSelf(bool cleanup = true) : m_cleanup(cleanup) {}
    static std::shared_ptr<RemoveSelf> create(bool cleanup = true) { return std::make_shared<RemoveSelf>(cleanup); }
    ActionPtr clone() const override { return create(m_cleanup); }

protected:
    void execute() override;

private:
    bool m_cleanup;
};

class Show : public ActionInstant {
public:
    static std::shared_ptr<Show> create() { return std::make_shared<Show>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

class Hide : public ActionInstant {
public:
    static std::shared_ptr<Hide> create() { return std::make_shared<Hide>(); }
    ActionPtr clone() const override { return create(); }

protected:
    void execute() override;
};

} // namespace engine
