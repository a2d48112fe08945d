// The guide-flow page: other games and apps of the distribution channel, each with its pictures,
// name and description, and a download button that opens the channel's address in the system
// browser. Rows not available yet show "敬请期待" and cannot be downloaded.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "hall/common/DialogBase.h"
#include "hall/common/HallScreens.h"

namespace engine {
class Button;
class ImageView;
class ListView;
class Text;
} // namespace engine

namespace plugin {

class GuideFlowLayer : public hall::DialogBase, public hall::Screen {
public:
    static constexpr const char* kLayout = "plugin/tmPluginGuideFlow/res/ui/guide_flow_layer.csb";
    static constexpr const char* kRowsFile = "plugin/tmPluginGuideFlow/res/config/guideFlow.json";
    static constexpr const char* kComingSoon = "敬请期待";

    struct Channel {
        std::string channel;
        std::string url;
    };
    struct Row {
        std::string name;
        std::string detail;
        std::string icon;
        std::string maxIcon;
        bool enable = false; // not available yet
        std::vector<Channel> channels;
    };

    explicit GuideFlowLayer(Key key);
    static std::shared_ptr<GuideFlowLayer> create();

    // The rows of the file's "guideFlow" list; a row without a channel list is dropped.
    static std::vector<Row> readRows(const nlohmann::json& file);
    // A row is kept when one of its channel texts occurs within the app's channel.
    static bool keeps(const Row& row, std::string_view appChannel);
    // The address of the last matching channel entry; "" when none.
    static std::string downloadUrl(const Row& row, std::string_view appChannel);
    // Only web addresses go to the browser.
    static bool opensInBrowser(std::string_view url);

    const std::vector<Row>& rows() const { return m_rows; }
    void showRow(size_t index);
    void download(size_t index);
    void onClose() override { closeOnce(true); }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void addListItem(size_t index);

    std::string m_channel;
    std::vector<Row> m_rows;
    std::shared_ptr<engine::ListView> m_list;
    std::shared_ptr<engine::Node> m_rowTemplate;
    std::shared_ptr<engine::ImageView> m_topPicture;
    std::shared_ptr<engine::Text> m_topTitle;
    std::shared_ptr<engine::Text> m_topDetail;
    std::shared_ptr<engine::Button> m_topDownload;
    size_t m_shown = 0;
};

} // namespace plugin
