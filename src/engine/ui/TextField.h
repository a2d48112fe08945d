#pragma once
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// A text field of a layout file. It only carries its settings for the edit box that replaces
// it in code (size, anchor and position are the node's own).
class TextField : public Widget {
protected:
    // Made through create() only.
    TextField();

public:
    static std::shared_ptr<TextField> create();

    std::string text;
    std::string placeholder;
    std::string fontName;
    float fontSize = 20;
    Color3B textColor = Color3B::white();
    Color3B placeholderColor{166, 166, 166};
    int maxLength = 0; // 0: no limit
    bool password = false;

    NodePtr cloneSelf() const override;

protected:
    void copyWidgetState(const Widget& from) override;
};

} // namespace engine
