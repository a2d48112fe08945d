/*
 * Runs the tutorial's drop-down menu as two states, open and closed, which openMenu and closeMenu
 * switch by showing and enabling one toggle and hiding the other. onCreate puts the layout into
 * the closed state and connects the buttons, and the touch catcher is active only while the menu
 * is open. Exit and settings branch off from there: one asks in a message box on the running
 * scene, the other closes the menu and opens the settings layer. Widgets missing from the layout
 * stay null and are skipped.
 */
#include "cardgame/views/guide/GuideSetLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/models/GameCore.h"
#include "cardgame/views/GameSetLayer.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/guide/GuideKit.h"

#include "engine/base/Director.h"
#include "engine/ui/Widget.h"
#include "host/MessageBoxLayer.h"

namespace TrelMoor {

GuideSetLayer::GuideSetLayer(Key, Loader& loader)
    : WindowBase("GuideSetLayer")
    , m_loader(loader)
{
}

std::shared_ptr<GuideSetLayer> GuideSetLayer::create(Loader& loader) { return make<GuideSetLayer>(loader); }

std::shared_ptr<engine::Widget> GuideSetLayer::widget(std::string_view path) { return find<engine::Widget>(path); }

void GuideSetLayer::onCreate()
{
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    m_down = widget("Panel_5/btn_down");
    m_panel = find("panel_set");
    m_up = widget("panel_set/Image_1/btn_up");
    m_exit = widget("Image_1/btn_exit");
    m_set = widget("Image_1/btn_set");
    m_touchLayer = widget("touchLayer");
    // These entries of the shared table menu have no handler here, so they are hidden.
    for (const char* path : {"Image_1/btn_diss", "Image_1/btn_task", "Image_1/btn_rule", "btn_chat", "btn_lastGroup",
                             "btn_showHide"})
        if (auto w = widget(path))
            w->setVisible(false);
    if (m_panel) {
        // The offset lasts until openMenu moves the panel to 0. closeMenu only hides it, so
        // menuOpen goes by visibility and not by position.
        m_panel->setPosition(0, kClosedPanelY);
        m_panel->setVisible(false);
    }
    if (m_up) {
        m_up->setVisible(false);
        m_up->setEnabled(false);
    }
    bind(m_down, &GuideSetLayer::openMenu);
    bind(m_up, &GuideSetLayer::closeMenu);
    bind(m_exit, &GuideSetLayer::pressExit);
    bind(m_set, &GuideSetLayer::pressSet);
    if (m_touchLayer) {
        // Off while closed, so the full-screen catcher does not take touches meant for the table.
        m_touchLayer->setTouchEnabled(false);
        m_touchLayer->addTouchEventListener([this](engine::Widget&, engine::Widget::TouchEventType type) {
            // Only a finished touch closes the menu; the press itself and a cancelled touch do
            // nothing.
            if (type == engine::Widget::TouchEventType::Ended)
                closeMenu();
        });
    }
}

void GuideSetLayer::bind(const std::shared_ptr<engine::Widget>& button, void (GuideSetLayer::*method)())
{
    // The member pointer lets one helper serve all four buttons; a null button is passed over
    // without a word.
    if (button)
        button->addClickEventListener([this, method](engine::Widget&) { (this->*method)(); });
}

bool GuideSetLayer::menuOpen() const { return m_panel && m_panel->isVisible(); }

void GuideSetLayer::click() { guide::playEffect(GameSoundMgr::Effect::CLICK); }

void GuideSetLayer::openMenu()
{
    click();
    if (m_down) {
        // Hidden and disabled together, as closeMenu does for the other toggle, so that one toggle
        // at a time can be pressed.
        m_down->setVisible(false);
        m_down->setEnabled(false);
    }
    if (m_up) {
        m_up->setVisible(true);
        m_up->setEnabled(true);
    }
    if (m_panel) {
        m_panel->setPosition(0, 0);
        m_panel->setVisible(true);
    }
    if (m_touchLayer)
        m_touchLayer->setTouchEnabled(true);
}

void GuideSetLayer::closeMenu()
{
    click();
    if (m_up) {
        m_up->setVisible(false);
        m_up->setEnabled(false);
    }
    if (m_down) {
        m_down->setVisible(true);
        m_down->setEnabled(true);
    }
    if (m_panel)
        m_panel->setVisible(false);
    if (m_touchLayer)
        m_touchLayer->setTouchEnabled(false);
}

void GuideSetLayer::pressExit()
{
    click();
    auto scene = engine::Director::instance().getRunningScene();
    if (!scene)
        return;
    // The box hangs on the scene and not on this menu, so it may outlive it. The weak pointer lets
    // a late answer find the menu gone and do nothing, where a captured `this` would dangle.
    std::weak_ptr<GuideSetLayer> weak = std::static_pointer_cast<GuideSetLayer>(self());
    auto box = host::MessageBoxLayer::create(guide::tableText(m_loader, "GUIDE_EXIT"), host::MSGBOX_TYPE_OK_CANCEL,
                                             [weak](host::MessageBoxLayer& answered) {
                                                 auto menu = weak.lock();
                                                 // Only OK goes on to end the game core; any other
                                                 // result leaves the tutorial as it is.
                                                 if (!menu || answered.getResult() != host::MSGBOX_RESULT_OK)
                                                     return;
                                                 if (auto core = menu->m_loader.require<GameCore>(ModuleName::GameCore))
                                                     core->deletIntance();
                                             });
    scene->addChild(box, kBoxZ, kExitBoxTag);
}

void GuideSetLayer::pressSet()
{
    click();
    // Closing first puts the toggles and the catcher back, so the player returns from the settings
    // to a closed menu.
    closeMenu();
    addChild(GameSetLayer::create(m_loader));
}

} // namespace TrelMoor
