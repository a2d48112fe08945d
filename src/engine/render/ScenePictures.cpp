/*
 * Saves at most one numbered PNG for each stay of a scene as the running one, driven by two
 * Director frame hooks. Both hooks go through the same check for a changed scene, which resets the
 * frame count and the taken flag; the draw hook then counts frames until the picture is due.
 */
#include "engine/render/ScenePictures.h"

#include "engine/base/Log.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// Keeps file names to letters, digits, '-' and '_'.
std::string fileSafe(const std::string& name)
{
    std::string out;
    // The cast matters for bytes above 127, which a signed char holds as negative values that
    // isalnum must not be given. "My Scene!" becomes "My_Scene_".
    for (char c : name)
        out += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_') ? c : '_';
    return out.empty() ? "scene" : out;
}

} // namespace

ScenePictures::ScenePictures(std::string folder, int settleFrames)
    : m_folder(std::move(folder)), m_settleFrames(std::max(1, settleFrames))
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    m_switchHook = Director::instance().addFrameHook(FramePhase::SceneSwitch, [this](double) { follow(); });
    m_drawHook = Director::instance().addFrameHook(FramePhase::Draw, [this](double) { onFrame(); });
}

ScenePictures::~ScenePictures() = default;

void ScenePictures::follow()
{
    auto running = Director::instance().getRunningScene();
    if (running == m_scene)
        return;
    // A scene that was never counted by the draw hook has m_frames at 0 and leaves no picture.
    if (m_scene && !m_taken && m_frames > 0)
        take(*m_scene);
    m_scene = running;
    m_frames = 0;
    m_taken = false;
}

void ScenePictures::onFrame()
{
    follow();
    if (!m_scene || m_taken)
        return;
    ++m_frames;
    if (m_frames >= m_settleFrames || Director::instance().hasEnded()) {
        take(*m_scene);
        // Set whether or not the file could be written, so a failed save is not tried again on the
        // next frame.
        m_taken = true;
    }
}

void ScenePictures::take(Scene& scene)
{
    Director& director = Director::instance();
    const Size visible = director.getVisibleSize();
    Bitmap picture(int(visible.width), int(visible.height), {0, 0, 0, 255});
    Renderer(picture, Renderer::viewTransform(visible.height, 1, director.getVisibleOrigin())).render(scene);
    char number[16];
    // Only successful writes are counted, so a failed one leaves its number to the next picture.
    std::snprintf(number, sizeof number, "%03zu-", m_written.size() + 1);
    const std::string path = m_folder + "/" + number + fileSafe(scene.getName()) + ".png";
    if (picture.toImage().savePng(path, false)) {
        m_written.push_back(path);
        logLine("scene picture: " + path, LogLevel::Info);
    } else {
        logWarning("scene picture: could not write " + path);
    }
}

} // namespace engine
