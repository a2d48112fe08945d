#include "hall/core/HallHostWiring.h"

#include "hall/config/HallConfigMgr.h"
#include "hall/core/TmApiRequest.h"
#include "host/Host.h"
#include "host/HostObjects.h"

#include <gtest/gtest.h>

namespace hall {
namespace {

TEST(HallHostWiring, CatalogueReadsTheHostsAddressAndUser)
{
    host::Host h;
    connectHallToHost();
    EXPECT_EQ(theTmApiRequest().apiBase(), host::theConfigMgr().GetUrl(3, true));
    EXPECT_EQ(theHallConfigMgr().isQDVClient(), host::theConfigMgr().GetAppType() == 1);
}

} // namespace
} // namespace hall
