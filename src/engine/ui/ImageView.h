#pragma once
#include "engine/nodes/ImageRef.h"
#include "engine/base/Rect.h"
#include "engine/render/ShaderProgram.h"
#include "engine/ui/Widget.h"

namespace engine {

// An image widget: its natural size is the image's; with nine-slice on it takes any size.
class ImageView : public Widget {
protected:
    // Made through create() only.
    ImageView();

public:
    static std::shared_ptr<ImageView> create();
    static std::shared_ptr<ImageView> create(const std::string& image, ImageRef::Source source = ImageRef::Source::File);

    void loadTexture(const std::string& image, ImageRef::Source source = ImageRef::Source::File);
    const ImageRef& getRenderFile() const { return m_image; }

    void setScale9Enabled(bool on);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(Rect r) { m_capInsets = r; noteDrawChange(); }
    Rect getCapInsets() const { return m_capInsets; }

    // The program the image is drawn with (ShaderProgram::grey() for a grey face); null: plain.
    void setShaderProgram(ShaderProgramPtr p) { m_shader = std::move(p); noteDrawChange(); }
    const ShaderProgramPtr& getShaderProgram() const { return m_shader; }

    Size getVirtualRendererSize() const override { return m_image.size(); }
    NodePtr cloneSelf() const override;
    void draw(Renderer& renderer) override;

protected:
    void copyWidgetState(const Widget& from) override;

private:
    ImageRef m_image;
    ShaderProgramPtr m_shader;
    bool m_scale9 = false;
    Rect m_capInsets;
};

} // namespace engine
