#pragma once
#include "ClientLogicFixture.h"
#include "hall/config/HallConfigMgr.h"
#include "hall/ui/HallScene.h"
#include "host/fake/FakeObjectMgr.h"
#include "host/fake/FakePlazaController.h"
#include "support/GoldenPicture.h"

#include <memory>
#include <string>

namespace hall::testing {

// The main hall over an initialised lobby on a returning user's first entry of the day (no
// first-run guide), with an empty game tree root the cases fill.
class HallSceneFixture : public ClientLogicFixture {
protected:
    // `settle`: how long each entered hall runs before the case goes on.
    explicit HallSceneFixture(double settle = 0.5) : m_settle(settle) {}

    void SetUp() override
    {
        ClientLogicFixture::SetUp();
        host().plazaController().plazaInitFinished = true;
        theHallConfigMgr()._firstNoviceBootDate = "01/01/26"; // not the first entry: no guide over the hall
        m_root = node(host::GTIType::GTI_UNKNOWN, 1);
        host().objectMgr().treeRoot = m_root;
    }

    // A new hall as the running scene.
    std::shared_ptr<HallScene> enter()
    {
        auto hall = HallScene::create();
        director().replaceScene(hall);
        step(m_settle);
        return hall;
    }

    // The hall at half size against its stored picture under hall/screens/.
    static void expectLooksLikeStored(HallScene& hall, const std::string& name)
    {
        const auto picture = testsupport::halfSizePicture(hall, {0, 0, 0, 255});
        testsupport::expectLooksLikeGolden(picture, std::string(TM_TEST_DATA_DIR) + "/hall/screens/" + name, 6,
                                           picture.rgba().size() / 200);
    }

    std::shared_ptr<host::GameTreeNode> m_root;

private:
    double m_settle;
};

} // namespace hall::testing
