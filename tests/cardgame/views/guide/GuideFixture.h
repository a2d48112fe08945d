// The tutorial's views on the table fixture: the table opened with the store (so the player's
// room user is there), the script of this start, and taps on widgets by their world position.
#pragma once

#include "../TableViewFixture.h"
#include "../models/TableTexts.h"

#include "cardgame/views/guide/GuideKit.h"
#include "cardgame/views/guide/GuidePlayData.h"

#include "engine/ui/Widget.h"

namespace TrelMoor::testing {

class GuideFixture : public TableViewFixture {
protected:
    void SetUp() override
    {
        TableViewFixture::SetUp();
        prepareTableTexts(loader);
        openTable();
    }

    GuidePlayData& script() { return *guide::script(loader); }

    void tapNode(const engine::NodePtr& node)
    {
        ASSERT_TRUE(node);
        tap(node->getWorldPosition());
        director().stepFrames(1);
    }

    std::string text(std::string_view key) { return guide::tableText(loader, key); }

    template <class P>
    size_t count(const BusEvent<P>& event) const
    {
        return countPosts(event);
    }
};

} // namespace TrelMoor::testing
