/*
 * Builds the strip from left to right, with x as the place of the next piece. Entries are filtered
 * again here, and the number that pass decides the separators and the background's width. The
 * layout's button and separator serve only as templates to clone.
 */
#include "hall/ui/plugin/PluginBottomMoreLayer.h"

#include "engine/nodes/NodeCloner.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/plugin/PluginEntries.h"

namespace hall {

namespace {

// Added after each slot and each separator.
constexpr float kSpacing = 10;

} // namespace

PluginBottomMoreLayer::PluginBottomMoreLayer(Key key, std::vector<PluginEntries::Entry> entries, int scene)
    : PanelBase(key, "PluginBottomMoreLayer"), _items(std::move(entries)), _scene(scene)
{
}

std::shared_ptr<PluginBottomMoreLayer> PluginBottomMoreLayer::create(std::vector<PluginEntries::Entry> entries, int scene)
{
    return make<PluginBottomMoreLayer>(std::move(entries), scene);
}

float PluginBottomMoreLayer::backgroundWidth(size_t buttons, float slotWidth, float separatorWidth)
{
    // With no buttons the separator term would turn negative, so only the fixed 25 is left.
    if (buttons == 0)
        return 25;
    const auto c = static_cast<float>(buttons);
    // Three buttons with slots of 100 and separators of 2: 360 + 4 + 25 = 389.
    return c * (slotWidth + 20) + (c - 1) * separatorWidth + 25;
}

void PluginBottomMoreLayer::onBuild()
{
    loadPanelLayout(kLayout);
    m_scroll = find<engine::ScrollView>("scrollView");
    _btnExample = find("btn");
    _seperatorExample = find("seperator");
    // Taken off the layout so they don't show themselves; the members keep them alive for cloning.
    for (const auto& example : {_btnExample, _seperatorExample})
        if (example)
            example->removeFromParent();
    if (!m_scroll || !_btnExample)
        return;
    m_scroll->setScrollBarEnabled(false);

    const float slotWidth = _btnExample->getContentSize().width;
    const float sepWidth = _seperatorExample ? _seperatorExample->getContentSize().width : 0;
    float x = _btnExample->getPositionX() + kSpacing;
    for (const auto& entry : _items) {
        // Only the plain package is asked, so an entry with just an extended one is skipped.
        auto button = PluginEntries::makeButton(entry, false);
        if (!button || !PluginEntries::fitsScene(entry, _scene) || !PluginEntries::wantsShowing(*button))
            continue;
        // A separator goes before every button but the first, so none trails and skipped entries
        // leave no gap. With slots of 100 and separators of 2, a button at x = 10 puts the
        // separator at 120 and the next button at 132.
        if (m_shown > 0) {
            if (_seperatorExample) {
                auto separator = engine::NodeCloner::clone(*_seperatorExample);
                separator->setPosition(x, _seperatorExample->getPositionY());
                m_scroll->addChild(separator);
            }
            x += sepWidth + kSpacing;
        }
        auto slot = engine::NodeCloner::clone(*_btnExample);
        slot->addChild(nodeOf(button));
        slot->setPosition(x, _btnExample->getPositionY());
        m_scroll->addChild(slot);
        x += slotWidth + kSpacing;
        ++m_shown;
    }
    // Must follow the loop, when the count is final.
    if (auto bg = find("bg"))
        bg->setContentSize({backgroundWidth(m_shown, slotWidth, sepWidth), bg->getContentSize().height});
    listen(HallEventType::EVENT_MORE_BOTTOM_BTN_CLICK, [this] { removeFromParent(); });
}

} // namespace hall
