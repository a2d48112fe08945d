#pragma once
#include <any>
#include <string>

namespace engine {

class Node;

// What a listener receives besides the event's own data.
class Event {
public:
    enum class Type { Touch, Keyboard, Custom };

    explicit Event(Type type) : m_type(type) {}
    virtual ~Event() = default;

    Type getType() const { return m_type; }
    // Keeps the event from the listeners behind the current one (touch and keyboard events).
    void stopPropagation() { m_stopped = true; }
    bool isStopped() const { return m_stopped; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return m_currentTarget; }
    void setCurrentTarget(Node* n) { m_currentTarget = n; }

private:
    Type m_type;
    bool m_stopped = false;
    Node* m_currentTarget = nullptr;
};

// A named event with one payload, shared by every listener (a listener may change what a
// shared_ptr in it points to, and the poster sees it).
class EventCustom : public Event {
public:
    explicit EventCustom(std::string name, std::any payload = {})
        : Event(Type::Custom), m_name(std::move(name)), m_payload(std::move(payload))
    {
    }

    const std::string& getEventName() const { return m_name; }
    std::any& getUserData() { return m_payload; }
    const std::any& getUserData() const { return m_payload; }
    // The payload as a T, or null when it holds something else.
    template <class T>
    T* userDataAs()
    {
        return std::any_cast<T>(&m_payload);
    }

private:
    std::string m_name;
    std::any m_payload;
};

} // namespace engine
