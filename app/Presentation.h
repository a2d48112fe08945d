#pragma once
#include <memory>
#include <string>

namespace app {

// How a run is shown: in a desktop window when a display is there (or asked for), headless
// otherwise; either way it may write a PNG of each new scene.
struct PresentationOptions {
    enum class Mode { Auto, Window, Headless };
    Mode mode = Mode::Auto;
    std::string scenePictures; // folder; "" writes none
    double seconds = -1;       // how long to run; < 0: until the window closes (headless: 0.5 s)
};

// Reads one option at argv[i] (moving i past its value); false when it is none of these.
bool readPresentationOption(int argc, char** argv, int& i, PresentationOptions& options);
const char* presentationUsage();

// Runs the director's loop on the real clock as the options say, until it ends.
void present(const PresentationOptions& options, int exitStatus);

} // namespace app
