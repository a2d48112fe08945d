/*
 * Keeps a bounded queue of call records, the newest at the back. The queries scan it by exact
 * object and operation names, and calls and last hand out pointers into it. Such a pointer holds
 * until its record is dropped, the log is cleared or setCapacity is called.
 */
#include "host/CallLog.h"

namespace host {

const CallRecord& CallLog::add(std::string_view object, std::string_view operation, HostArgs args)
{
    if (records_.size() >= capacity_)
        records_.pop_front();
    // Numbers go on rising after records are dropped or cleared, so a gap at the front shows that
    // older calls are gone.
    records_.push_back(CallRecord{next_++, std::string(object), std::string(operation), std::move(args)});
    return records_.back();
}

void CallLog::setCapacity(size_t capacity)
{
    // At least 1, because add would otherwise pop from an empty queue.
    capacity_ = capacity > 0 ? capacity : 1;
    while (records_.size() > capacity_)
        records_.pop_front();
    records_.shrink_to_fit();
}

std::vector<const CallRecord*> CallLog::calls(std::string_view object, std::string_view operation) const
{
    std::vector<const CallRecord*> out;
    for (const auto& r : records_)
        if (r.object == object && r.operation == operation)
            out.push_back(&r);
    return out;
}

const CallRecord* CallLog::last(std::string_view object, std::string_view operation) const
{
    for (auto it = records_.rbegin(); it != records_.rend(); ++it)
        if (it->object == object && it->operation == operation)
            return &*it;
    return nullptr;
}

size_t CallLog::count(std::string_view object, std::string_view operation) const
{
    return calls(object, operation).size();
}

std::vector<std::string> CallLog::sequence(std::string_view object) const
{
    std::vector<std::string> out;
    for (const auto& r : records_)
        if (object.empty() || r.object == object)
            out.push_back(r.object + "." + r.operation);
    return out;
}

} // namespace host
