// Process-level helpers the host defines before the hall's entry runs: the error-trace function
// (the entry's error trap passes it the error), an optional debugger output for printed lines and
// an optional XML file parser.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace pugi {
class xml_document;
}

namespace host {

class HostRuntime;

class ProcessHooks {
public:
    using ErrorTrace = std::function<std::string(const std::string& error)>;
    using Output = std::function<void(const std::string& line)>;

    explicit ProcessHooks(HostRuntime& host) : host_(host) {}

    // The error text with the host's trace; the card game may replace the function.
    std::string errorTrace(const std::string& error) const;
    void setErrorTrace(ErrorTrace fn) { errorTrace_ = std::move(fn); }

    // Optional (probe with hasOperation("Process", "debuggerOutput")).
    bool debuggerOutput(const std::string& line) const;
    void setDebuggerOutput(Output fn) { output_ = std::move(fn); }

    // Optional (probe with hasOperation("Process", "loadXml")): the parsed file, or none.
    std::shared_ptr<pugi::xml_document> loadXml(const std::string& path) const;

private:
    HostRuntime& host_;
    ErrorTrace errorTrace_;
    Output output_;
};

} // namespace host
