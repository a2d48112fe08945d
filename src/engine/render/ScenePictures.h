#pragma once
#include "engine/base/Director.h"

#include <memory>
#include <string>

namespace engine {

class Scene;

// Writes a PNG of each new scene into a folder, so that a person without a display can see what
// a run showed: the picture is taken once the scene has run `settleFrames` frames (pop-in
// animations done), or on its last frame when it is replaced sooner. Files are numbered in
// order: "001-LoginScene.png" (an unnamed scene is "scene").
class ScenePictures {
public:
    ScenePictures(std::string folder, int settleFrames = 60);
    ~ScenePictures();
    ScenePictures(const ScenePictures&) = delete;
    ScenePictures& operator=(const ScenePictures&) = delete;

    // The paths written so far.
    const std::vector<std::string>& written() const { return m_written; }

private:
    // A switch of scenes: the one that goes is taken first, as it last showed.
    void follow();
    void onFrame();
    void take(Scene& scene);

    std::string m_folder;
    int m_settleFrames;
    std::shared_ptr<Scene> m_scene; // held until it is taken

    int m_frames = 0;
    bool m_taken = false;
    std::vector<std::string> m_written;
    FrameHook m_switchHook;
    FrameHook m_drawHook;
};

} // namespace engine
