#include "hall/ui/LoginScene.h"

namespace hall {

LoginScene::LoginScene(bool returning) : m_returning(returning) { setName("LoginScene"); }

std::shared_ptr<LoginScene> LoginScene::create(bool returning) { return std::make_shared<LoginScene>(returning); }

} // namespace hall
