/*
 * Draws the running scene into a render texture sized from the visible area and hands it over to
 * be saved, with the request's callbacks run around the drawing and after the save.
 */
#include "engine/render/Screenshot.h"

#include "engine/base/Director.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Scene.h"

#include <cmath>

namespace engine {

std::pair<int, int> Screenshot::pixelSize(float scale)
{
    Size s = Director::instance().getVisibleSize();
    // Rounds to the nearest pixel, halves upwards: a width of 375 at scale 0.5 is 187.5 and gives
    // 188.
    return {static_cast<int>(std::lround(s.width * scale)), static_cast<int>(std::lround(s.height * scale))};
}

void Screenshot::capture(Request request)
{
    auto [w, h] = pixelSize(request.scale);
    auto rt = RenderTexture::create(w, h);
    if (request.onBegin)
        request.onBegin();
    rt->beginWithClear(0, 0, 0, 255);
    // Without a running scene the cleared black picture is still saved.
    if (auto scene = Director::instance().getRunningScene())
        rt->visit(*scene, request.scale);
    rt->end();
    if (request.onEnd)
        request.onEnd();
    auto onSaved = std::move(request.onSaved);
    // The render texture is held by the callback until it has run.
    rt->saveToFile(request.fileName, false, [rt, onSaved](RenderTexture&, const std::string& path) {
        if (onSaved)
            onSaved(!path.empty(), path);
    });
}

} // namespace engine
