/*
 * Exercises the process-wide hooks: replaceable error and debugger output, XML loading and the
 * host clock. Each test creates its own Host first, and the hooks then answer through it.
 */
#include "host/fake/Host.h"
#include "host/HostObjects.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <filesystem>
#include <fstream>

using namespace host;

TEST(ProcessHooks, ErrorTraceCanBeReplacedAndDebuggerOutputIsOptional)
{
    Host host;
    EXPECT_EQ(theProcessHooks().errorTrace("boom"), "error: boom");
    theProcessHooks().setErrorTrace([](const std::string& e) { return "TrelMoor: " + e; });
    EXPECT_EQ(theProcessHooks().errorTrace("boom"), "TrelMoor: boom");

    std::vector<std::string> lines;
    EXPECT_FALSE(theProcessHooks().debuggerOutput("x")); // none installed
    theProcessHooks().setDebuggerOutput([&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(theProcessHooks().debuggerOutput("hello"));
    // Disabling the operation wins over the installed callback: the call returns false and "gone"
    // never reaches `lines`.
    host.disable("Process", "debuggerOutput");
    EXPECT_FALSE(theProcessHooks().debuggerOutput("gone"));
    EXPECT_EQ(lines, std::vector<std::string>{"hello"});
}

TEST(ProcessHooks, LoadXmlParsesAFileOrGivesNone)
{
    Host host;
    auto path = std::filesystem::temp_directory_path() / "tm_host_loadxml.xml";
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before loadXml opens it.
    std::ofstream(path) << "<activities><activity id=\"3\"/></activities>";
    auto doc = theProcessHooks().loadXml(path.string());
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->child("activities").child("activity").attribute("id").as_int(), 3);
    // Reopening truncates the file, leaving only malformed XML.
    std::ofstream(path) << "<broken";
    EXPECT_EQ(theProcessHooks().loadXml(path.string()), nullptr);
    EXPECT_EQ(theProcessHooks().loadXml("/no/such/file.xml"), nullptr);
    host.disable("Process", "loadXml");
    EXPECT_EQ(theProcessHooks().loadXml(path.string()), nullptr);
    std::filesystem::remove(path);
}

TEST(ProcessHooks, HostTimeIsTheHostsNow)
{
    Host host;
    host.setNow(1766800000);
    EXPECT_EQ(hostTime(), 1766800000);
}
