// The login scene, as much of it as the start-up needs until the login screens are built: the
// scene the hall shows first (made with false) and again after a logout (made with true).
#pragma once

#include <memory>

#include "engine/nodes/Scene.h"
#include "hall/init/HallScreens.h"

namespace hall {

class LoginScene : public engine::Scene, public LoginSceneScreen {
public:
    explicit LoginScene(bool returning);
    static std::shared_ptr<LoginScene> create(bool returning = false);

    // Made on the hall's return to the login rather than at app start.
    bool isReturning() const { return m_returning; }

private:
    bool m_returning;
};

} // namespace hall
