// The tutorial's text bubble: a bubble image holding one line of text, widened to the text, and
// an arrow kept under the bubble's middle. The ordinary table uses it too (the touch hint, the
// buy-tools hint). The caller places it; the tutorial puts it 90 points above its target.
#pragma once

#include "hall/common/WindowBase.h"

#include "engine/base/Color.h"

#include <memory>
#include <string>

namespace engine {
class ImageView;
class Text;
} // namespace engine

namespace TrelMoor {

class GuideLabel : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kModule = "TrelMoor.views.guide.GuideLabel";
    static constexpr const char* kLayout = "TrelMoor/ui/GuideLabel.csb";
    static constexpr float kPadding = 40;

    explicit GuideLabel(Key key);
    static std::shared_ptr<GuideLabel> create();

    void setCtx(const std::string& text);
    void setArowVisible(bool visible);
    // The text's colour.
    void setColor(engine::Color3B colour) override;

    // --- what the player sees ---
    std::string text() const;
    bool arrowVisible() const;
    const std::shared_ptr<engine::ImageView>& bubble() const { return m_bubble; }
    const std::shared_ptr<engine::ImageView>& arrow() const { return m_arrow; }
    const std::shared_ptr<engine::Text>& label() const { return m_text; }

protected:
    void onCreate() override;

private:
    std::shared_ptr<engine::ImageView> m_bubble;
    std::shared_ptr<engine::ImageView> m_arrow;
    std::shared_ptr<engine::Text> m_text;
};

} // namespace TrelMoor
