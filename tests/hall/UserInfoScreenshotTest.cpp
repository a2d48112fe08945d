// What a player sees of the user centre's profile page, against a stored picture
// (TM_UPDATE_GOLDEN=1 writes it anew after a deliberate change of look).
#include "UserCentreFixture.h"

#include "engine/render/Image.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"
#include "support/GoldenPicture.h"

namespace hall {
namespace {

class UserInfoScreenshotTest : public testing::UserCentreFixture {};

TEST_F(UserInfoScreenshotTest, ProfilePage)
{
    auto& me = host().myself();
    me.nickname = "Player One";
    me.wealth = 123456;
    me.diamond = 78;
    me.awardTicket = 9;
    me.gold = 10;
    me.charm = -5;
    me.gender = host::UserDefine::GENDER_FEMALE;
    open(UserInfoLayer::Page::UserCenter);
    step(0.2);
    expectSceneLooksLike("user_info_profile.png");
}

} // namespace
} // namespace hall
