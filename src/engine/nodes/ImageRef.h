#pragma once
#include "engine/nodes/SpriteFrame.h"

#include <string>

namespace engine {

// An image a widget shows: a file (through the search paths) or a sprite frame, by name.
// A missing image keeps its name and has no size; it is no error.
class ImageRef {
public:
    enum class Source { File, Frame };

    ImageRef() = default;
    static ImageRef load(const std::string& name, Source source = Source::File);

    const std::string& name() const { return m_name; }
    Source source() const { return m_source; }
    bool empty() const { return m_name.empty(); }
    bool isFound() const { return m_texture || m_frame; }
    Size size() const;
    const TexturePtr& texture() const { return m_texture; }
    const SpriteFramePtr& frame() const { return m_frame; }

private:
    std::string m_name;
    Source m_source = Source::File;
    TexturePtr m_texture;
    SpriteFramePtr m_frame;
};

} // namespace engine
