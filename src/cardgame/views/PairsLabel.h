// The small text over a thrown lead's first pair ("对子", "3对").
#pragma once

#include "hall/common/WindowBase.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {
class Text;
}

namespace TrelMoor {

class PairsLabel : public hall::WindowBase<engine::Layer> {
public:
    static constexpr const char* kLayout = "TrelMoor/ui/PairsLabel.csb";

    static std::shared_ptr<PairsLabel> create();
    explicit PairsLabel(Key key);
    // No text leaves the label as it is.
    void setString(const std::optional<std::string>& text);
    std::string getString() const;

protected:
    void onCreate() override;

private:
    std::shared_ptr<engine::Text> _label;
};

} // namespace TrelMoor
