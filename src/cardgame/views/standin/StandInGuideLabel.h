// Stands in for the tutorial's text bubble: it keeps its text and whether its arrow shows.
#pragma once

#include "cardgame/views/standin/StandInLayer.h"

#include <string>

namespace TrelMoor {

class StandInGuideLabel : public StandInLayer {
public:
    static constexpr const char* kModule = "TrelMoor.views.guide.GuideLabel";
    static std::shared_ptr<StandInGuideLabel> create() { return engine::makeNode<StandInGuideLabel>(); }

    void setArowVisible(bool on) { _arrow = on; }
    void setCtx(const std::string& text) { _text = text; }
    bool arrowVisible() const { return _arrow; }
    const std::string& text() const { return _text; }

protected:
    StandInGuideLabel() : StandInLayer(kModule, {}) {}

private:
    bool _arrow = true;
    std::string _text;
};

} // namespace TrelMoor
