#include "engine/nodes/Texture2D.h"

namespace engine {

Texture2D::Texture2D(std::string key, Size size) : m_key(std::move(key)), m_size(size) {}

Texture2D::Texture2D(std::string key, Image image)
    : m_key(std::move(key)),
      m_size{static_cast<float>(image.width()), static_cast<float>(image.height())},
      m_image(std::move(image))
{
}

std::shared_ptr<Texture2D> Texture2D::create(std::string key, Size size)
{
    return std::make_shared<Texture2D>(std::move(key), size);
}

} // namespace engine
