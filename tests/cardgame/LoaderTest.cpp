/*
 * Exercises a registry of named, typed modules. define stores how a module is made and returns a
 * Registration that keeps the name known while it lives, which is why the tests hold it in a
 * variable; require builds the module on first use and then hands out the same shared instance.
 * Refusals and failed loads come back as null, with error lines sent through the print function,
 * where CapturedPrint collects them.
 */
#include "cardgame/Loader.h"
#include "cardgame/Print.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace TrelMoor {
namespace {

struct Counter {
    int value = 0;
};

// Collects printed lines while it lives and puts the previous print function back when destroyed.
// The installed lambda points at this object, so it must stay where it was built; the tests
// declare it before the Loader, so it is destroyed after it.
class CapturedPrint {
public:
    CapturedPrint()
    {
        _previous = setPrintFunction([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~CapturedPrint() { setPrintFunction(std::move(_previous)); }
    std::vector<std::string> lines;

private:
    PrintFunction _previous;
};

TEST(Loader, GivesTheSameInstanceUntilReleaseThenAFreshOne)
{
    Loader loader;
    auto reg = loader.define<Counter>("TrelMoor.models.Counter");

    auto first = loader.require<Counter>("TrelMoor.models.Counter");
    ASSERT_TRUE(first);
    first->value = 7;
    EXPECT_EQ(loader.require<Counter>("TrelMoor.models.Counter"), first);

    loader.release();
    EXPECT_FALSE(loader.isLoaded("TrelMoor.models.Counter"));
    auto second = loader.require<Counter>("TrelMoor.models.Counter");
    ASSERT_TRUE(second);
    // first still holds the old object, so the new one cannot be given the same address and the
    // pointers must differ.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(first->value, 7);  // holders of the old instance keep it alive
}

TEST(Loader, RefusesUnknownNamesAndOtherTypesWithALoggedError)
{
    CapturedPrint printed;
    Loader loader;
    auto reg = loader.define<Counter>("TrelMoor.models.Counter");

    EXPECT_EQ(loader.require<Counter>("TrelMoor.models.Missing"), nullptr);
    EXPECT_EQ(loader.require<std::string>("TrelMoor.models.Counter"), nullptr);
    // Asking for a known name with the wrong type must not leave a loaded module behind either.
    EXPECT_EQ(loader.loadedCount(), 0u);
    ASSERT_EQ(printed.lines.size(), 2u);
    EXPECT_NE(printed.lines[0].find("TrelMoor.models.Missing"), std::string::npos);
}

TEST(Loader, AFailedLoadRecordsNothingAndIsTriedAgain)
{
    CapturedPrint printed;
    Loader loader;
    int attempts = 0;
    // The three calls take three paths: the first throws, the second returns null, the third
    // succeeds. The exception must not leave require, and attempts reaches 3 only if neither
    // failure is remembered.
    auto reg = loader.define<Counter>("m", [&](Loader&) -> std::shared_ptr<Counter> {
        if (++attempts == 1)
            throw std::runtime_error("broken table");
        if (attempts == 2)
            return nullptr;
        return std::make_shared<Counter>();
    });

    EXPECT_EQ(loader.require<Counter>("m"), nullptr);
    EXPECT_EQ(loader.require<Counter>("m"), nullptr);
    EXPECT_FALSE(loader.isLoaded("m"));
    EXPECT_TRUE(loader.require<Counter>("m"));
    EXPECT_EQ(attempts, 3);
}

TEST(Loader, AModuleThatRequiresItselfWhileLoadingGetsNothing)
{
    CapturedPrint printed;
    Loader loader;
    // The inner require runs while the outer one is still building, so it gets null instead of
    // recursing without end, and value becomes 2. The outer load still succeeds.
    auto reg = loader.define<Counter>("loop", [](Loader& l) {
        auto inner = l.require<Counter>("loop");
        auto c = std::make_shared<Counter>();
        c->value = inner ? 1 : 2;
        return c;
    });
    auto c = loader.require<Counter>("loop");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->value, 2);
}

TEST(Loader, ModulesReachEachOtherThroughTheLoader)
{
    Loader loader;
    auto base = loader.define<Counter>("base");
    auto top = loader.define<std::string>("top", [](Loader& l) {
        // Loading top builds base on demand. The later require of base must return that same
        // instance, so it sees 1 and not a fresh 0.
        l.require<Counter>("base")->value += 1;
        return std::make_shared<std::string>("top");
    });
    loader.require<std::string>("top");
    EXPECT_EQ(loader.require<Counter>("base")->value, 1);
    EXPECT_EQ(loader.loadedCount(), 2u);
}

TEST(Loader, ARegistrationEndsWithItsOwner)
{
    Loader loader;
    {
        auto reg = loader.define<Counter>("scoped");
        EXPECT_TRUE(loader.require<Counter>("scoped"));
    }
    EXPECT_FALSE(loader.isKnown("scoped"));
    EXPECT_FALSE(loader.isLoaded("scoped"));

    auto base = loader.define<Counter>("layered", [](Loader&) { return std::make_shared<Counter>(Counter{1}); });
    EXPECT_EQ(loader.require<Counter>("layered")->value, 1);
    {
        // A newer definition hides the older one even though the older module is already loaded,
        // so the values read 1, then 2, then 1 again once over is gone.
        auto over = loader.define<Counter>("layered", [](Loader&) { return std::make_shared<Counter>(Counter{2}); });
        EXPECT_EQ(loader.require<Counter>("layered")->value, 2);
    }
    EXPECT_EQ(loader.require<Counter>("layered")->value, 1) << "the earlier definition is back";

    auto moved = loader.define<Counter>("moved");
    Loader::Registration owner = std::move(moved);
    EXPECT_TRUE(loader.isKnown("moved"));
    // Assigning an empty Registration ends the held one at once, just as leaving a scope does.
    owner = {};
    EXPECT_FALSE(loader.isKnown("moved"));
}

} // namespace
} // namespace TrelMoor
