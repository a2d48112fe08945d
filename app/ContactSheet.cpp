/*
 * Turns a walk through the client's screens into PNG files and one HTML page. The walk calls back
 * at each stop, and the callback draws the stop's scene at once, before the walk moves on and
 * changes it. The name and file pairs gathered on the way become the page's figures, so the page
 * is written last.
 */
#include "ContactSheet.h"

#include "ScreenTour.h"

#include "engine/base/Director.h"
#include "engine/nodes/Scene.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Renderer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace app {

namespace {

// Covers double quotes but not single ones, which is enough because writeIndex puts its attribute
// values in double quotes.
std::string htmlEscaped(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

bool writePicture(const engine::Scene& scene, const std::string& path)
{
    auto& director = engine::Director::instance();
    const engine::Size visible = director.getVisibleSize();
    engine::Bitmap picture(int(visible.width), int(visible.height), {0, 0, 0, 255});
    engine::Renderer(picture, engine::Renderer::viewTransform(visible.height, 1, director.getVisibleOrigin()))
        .render(const_cast<engine::Scene&>(scene));
    return picture.toImage().savePng(path, false);
}

void writeIndex(const std::string& folder, const std::vector<std::pair<std::string, std::string>>& pictures)
{
    std::ofstream index(folder + "/index.html", std::ios::trunc);
    index << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>TrelMoor screens</title>\n"
             "<style>body{font-family:sans-serif;background:#222;color:#eee}"
             "figure{display:inline-block;margin:8px}img{width:456px;border:1px solid #555}</style></head>\n"
             "<body><h1>TrelMoor screens</h1>\n";
    for (const auto& [name, file] : pictures)
        index << "<figure><a href=\"" << htmlEscaped(file) << "\"><img src=\"" << htmlEscaped(file) << "\" alt=\""
              << htmlEscaped(name) << "\"></a><figcaption>" << htmlEscaped(name) << "</figcaption></figure>\n";
    index << "</body></html>\n";
}

} // namespace

std::vector<std::string> writeContactSheet(ClientStartup& client, const std::string& folder, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> pictures;
    walkScreens(client, [&](const ScreenStop& stop) {
        char number[32];
        // Numbered from the names, not the pictures, and before the name is added: the first stop
        // gets "01-", the hundredth "100-". A picture that fails to save therefore leaves a gap
        // instead of shifting the later numbers.
        std::snprintf(number, sizeof number, "%02zu-", names.size() + 1);
        const std::string file = number + stop.name + ".png";
        names.push_back(stop.name);
        // A failed write leaves the picture out of the index but does not stop the walk. The walk
        // reports through the same string, so a later failure of either kind replaces this
        // message.
        if (writePicture(*stop.scene, folder + "/" + file))
            pictures.emplace_back(stop.name, file);
        else
            error = "could not write " + folder + "/" + file;
    }, error);
    writeIndex(folder, pictures);
    return names;
}

} // namespace app
