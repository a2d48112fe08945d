// The first-login guide: pages and buttons described by "config/GuideRule.json", each with an
// action (close, next or previous page, a module, an app URL, a web page). Closing it always
// hands the daily pop-up queue on to its next entry.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ImageView;
}

namespace hall {

class GuideLayer : public DialogBase, public Screen {
public:
    static constexpr const char* kLayout = "ui/ui_3/guide_layer.csb";
    static constexpr const char* kRuleFile = "config/GuideRule.json";
    static constexpr const char* kPopUpEntry = "guide";

    explicit GuideLayer(Key key);
    static std::shared_ptr<GuideLayer> create();

    // The page number shown; none when the rule file gave no page.
    std::optional<int> currentPage() const;
    const std::map<int, std::shared_ptr<engine::ImageView>>& pages() const { return m_pages; }

    // Removes the guide at once, then lets the pop-up queue go on.
    void onClose() override;

    // What closing tells the daily pop-up queue: the hub's removePopUpHandler. Tests record it.
    using PopUpFinished = std::function<void(std::string_view entry)>;
    static PopUpFinished& popUpFinished();

    // An action number of the rule file: a whole number or its decimal text; none otherwise.
    static std::optional<int> actionOf(const nlohmann::json& entry);

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void addPage(const nlohmann::json& entry);
    void addButton(engine::ImageView& page, const nlohmann::json& entry);
    void runGuideAction(const nlohmann::json& entry);
    void showPage(int page);
    void openModule(const std::string& name);
    void openWebPage(const std::string& url);

    std::map<int, std::shared_ptr<engine::ImageView>> m_pages;
    std::optional<int> m_current;
    bool m_closed = false;
};

} // namespace hall
