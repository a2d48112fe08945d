/*
 * Shows the download offers that apply to the app's own distribution channel. onCreate() finds the
 * widgets, takes a row template from the layout, reads and filters the rows, fills the list and
 * selects the first row for the top panel. The click handlers hold indexes into m_rows, so that
 * vector must not be reordered or shortened once the list is filled. Both kinds of download button
 * end in download(), which picks the address and checks it.
 */
#include "plugin/tmPluginGuideFlow/GuideFlowLayer.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/ui/NodeCloner.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/core/TmAppHelper.h"
#include "hall/mgrs/AudioMgr.h"

namespace plugin {

namespace {

std::string textAt(const nlohmann::json& row, const char* key)
{
    // A missing key or a value that is not text gives "", so a faulty entry does not throw.
    auto it = row.find(key);
    return it != row.end() && it->is_string() ? it->get<std::string>() : std::string();
}

template <class T>
std::shared_ptr<T> partOf(const engine::NodePtr& under, std::string_view path)
{
    // Null for a null parent, an unknown path or a node of another type, so callers must test the
    // result.
    return std::dynamic_pointer_cast<T>(under ? under->findDescendantByPath(path) : nullptr);
}

void setPicture(const std::shared_ptr<engine::ImageView>& view, const std::string& path)
{
    if (!view)
        return;
    view->ignoreContentAdaptWithSize(true);
    view->loadTexture(path);
}

} // namespace

GuideFlowLayer::GuideFlowLayer(Key key) : DialogBase(key) { setName("GuideFlowLayer"); }

std::shared_ptr<GuideFlowLayer> GuideFlowLayer::create() { return make<GuideFlowLayer>(); }

std::vector<GuideFlowLayer::Row> GuideFlowLayer::readRows(const nlohmann::json& file)
{
    std::vector<Row> rows;
    auto list = file.is_object() ? file.find("guideFlow") : file.end();
    // A file of another shape gives no rows, and the page then opens with an empty list.
    if (!file.is_object() || list == file.end() || !list->is_array())
        return rows;
    for (const auto& entry : *list) {
        auto channels = entry.is_object() ? entry.find("channels") : entry.end();
        if (!entry.is_object() || channels == entry.end() || !channels->is_array())
            continue;
        // `enable` reads opposite to its name: true marks a row that cannot be downloaded yet.
        // Only a JSON true counts; a missing key, 1 or "true" leaves it false.
        Row row{textAt(entry, "name"), textAt(entry, "detail"), textAt(entry, "icon"), textAt(entry, "maxIcon"),
                entry.value("enable", nlohmann::json(false)) == true, {}};
        for (const auto& channel : *channels)
            if (channel.is_object())
                row.channels.push_back({textAt(channel, "channel"), textAt(channel, "url")});
        rows.push_back(std::move(row));
    }
    return rows;
}

bool GuideFlowLayer::keeps(const Row& row, std::string_view appChannel)
{
    // A case-sensitive substring test: the text "abc" matches the app channel "xabc01", but "ABC"
    // does not.
    return std::any_of(row.channels.begin(), row.channels.end(),
                       [&](const Channel& c) { return appChannel.find(c.channel) != std::string_view::npos; });
}

std::string GuideFlowLayer::downloadUrl(const Row& row, std::string_view appChannel)
{
    std::string url;
    // The loop runs on after a match, so the last one wins: for channel "abc1", entries "ab" then
    // "abc" give the address of "abc", and in the other order that of "ab".
    for (const Channel& c : row.channels)
        if (appChannel.find(c.channel) != std::string_view::npos)
            url = c.url;
    return url;
}

bool GuideFlowLayer::opensInBrowser(std::string_view url)
{
    // Without a colon the whole text becomes the scheme.
    std::string scheme(url.substr(0, url.find(':')));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return url.find("://") == scheme.size() && (scheme == "http" || scheme == "https");
}

void GuideFlowLayer::onCreate()
{
    loadLayout(kLayout);
    if (auto close = find<engine::Button>("close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    m_topPicture = find<engine::ImageView>("top_panel/max_icon_img");
    m_topTitle = find<engine::Text>("top_panel/title_text");
    m_topDetail = find<engine::Text>("top_panel/detail_text");
    m_topDownload = find<engine::Button>("top_panel/download_btn");
    if (m_topDownload) {
        // Stays disabled until showRow() selects a row that can be downloaded, so an empty page
        // offers nothing to tap.
        m_topDownload->setEnabled(false);
        // m_shown is read at the tap, so this one listener follows the selection.
        m_topDownload->addClickEventListener([this](engine::Widget&) { download(m_shown); });
    }
    if (m_topPicture)
        m_topPicture->setVisible(false);
    if ((m_list = find<engine::ListView>("game_list"))) {
        m_list->setScrollBarEnabled(false);
        // The layout's first item is the pattern for all rows; it must be cloned before the list
        // is emptied.
        if (auto model = m_list->getItem(0))
            m_rowTemplate = engine::NodeCloner::clone(*model);
        m_list->removeAllItems();
    }
    // Stored because download() later matches against the same channel that filtered the rows.
    m_channel = hall::theTmAppHelper().getAppChannel();
    for (Row& row : readRows(hall::GameClientLibUtil::readJsonToTable(kRowsFile)))
        if (keeps(row, m_channel))
            m_rows.push_back(std::move(row));
    for (size_t i = 0; i < m_rows.size(); ++i)
        addListItem(i);
    if (!m_rows.empty())
        showRow(0);
}

void GuideFlowLayer::addListItem(size_t index)
{
    // Without a list or a template no items are made, but the top panel can still show the first
    // row.
    if (!m_list || !m_rowTemplate)
        return;
    const Row& row = m_rows[index];
    auto item = engine::NodeCloner::clone(*m_rowTemplate);
    if (auto tappable = std::dynamic_pointer_cast<engine::Widget>(item)) {
        tappable->setTouchEnabled(true);
        // Captures the index, not the `row` reference, and showRow() looks the row up again.
        tappable->addClickEventListener([this, index](engine::Widget&) { showRow(index); });
    }
    if (auto icon = partOf<engine::ImageView>(item, "icon_img")) {
        // A row that is not available yet swaps its icon, name and download caption for the "soon"
        // picture and text.
        icon->setVisible(!row.enable);
        setPicture(icon, row.icon);
    }
    if (auto title = partOf<engine::Text>(item, "name_text"))
        title->setString(row.enable ? kComingSoon : row.name);
    if (auto soon = item->findDescendantByPath("soon_img"))
        soon->setVisible(row.enable);
    if (auto button = partOf<engine::Button>(item, "download_btn")) {
        button->setEnabled(!row.enable);
        button->addClickEventListener([this, index](engine::Widget&) { download(index); });
    }
    if (auto caption = item->findDescendantByPath("download_text"))
        caption->setVisible(!row.enable);
    m_list->pushBackCustomItem(item);
}

void GuideFlowLayer::onEnter()
{
    DialogBase::onEnter();
    showEnterAnimation(_rootNode);
}

void GuideFlowLayer::showRow(size_t index)
{
    // Also guards calls from outside, as this method is public; a bad index leaves the current
    // selection alone.
    if (index >= m_rows.size())
        return;
    const Row& row = m_rows[index];
    m_shown = index;
    if (m_topPicture) {
        m_topPicture->setVisible(true);
        setPicture(m_topPicture, row.maxIcon);
    }
    if (m_topTitle)
        m_topTitle->setString(row.name);
    // The top panel shows the real name and description even for a row whose list item reads as
    // coming soon.
    if (m_topDetail)
        m_topDetail->setString(row.detail);
    if (m_topDownload)
        m_topDownload->setEnabled(!row.enable);
}

void GuideFlowLayer::download(size_t index)
{
    // The buttons of unavailable rows are disabled already, but download() can also be called
    // directly.
    if (index >= m_rows.size() || m_rows[index].enable)
        return;
    hall::theAudioMgr().playClick();
    const std::string url = downloadUrl(m_rows[index], m_channel);
    // The rows' addresses are data: only web pages go to the browser, never files, intents or
    // the app's own commands.
    if (!opensInBrowser(url)) {
        // An entry without an address also ends here, since "" has no scheme.
        hall::hallWarn("GuideFlowLayer: not opening \"" + url + "\": only http and https addresses open in the browser");
        return;
    }
    engine::Application::instance().openURL(url);
}

} // namespace plugin
