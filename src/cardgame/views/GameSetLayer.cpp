/*
 * Shows the sound and do-not-disturb settings and applies each change at once. onCreate() finds
 * the widgets and wires their listeners, and open() fills them with the stored values. Slider
 * moves go straight to the hall's audio manager, while the settings file is written when the ball
 * is released. The check box posts layer events for the broadcast ticker and saves its choice
 * through the table's ConfigMgr.
 */
#include "cardgame/views/GameSetLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/utils/FileUtil.h"

#include "engine/base/Director.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "hall/mgrs/AudioMgr.h"

namespace TrelMoor {

GameSetLayer::GameSetLayer(Key, Loader& loader) : WindowBase("GameSetLayer"), _loader(loader) {}

std::shared_ptr<GameSetLayer> GameSetLayer::create(Loader& loader)
{
    auto layer = make<GameSetLayer>(loader);
    // Reads _file and the widgets that onCreate() sets, so it has to come after that; before it,
    // the volumes would fall back to 100 and no widget would be filled in.
    layer->open();
    return layer;
}

void GameSetLayer::onCreate()
{
    // Its touch layer and close button close it; the back key stays the table's.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    _file = _loader.require<FileUtil>(ModuleName::FileUtil);
    loadLayout(kLayout);

    // The listeners sit on widgets of this layer, so a strong pointer in them would form a cycle
    // and keep the panel alive after its removal. The lock taken for each call also holds the
    // layer while close() removes it.
    std::weak_ptr<GameSetLayer> weak = std::static_pointer_cast<GameSetLayer>(self());
    if (auto outside = find<engine::Widget>("touchLayer")) {
        outside->setTouchEnabled(true);
        outside->addTouchEventListener([weak](engine::Widget&, engine::Widget::TouchEventType type) {
            if (auto layer = weak.lock(); layer && type == engine::Widget::TouchEventType::Ended)
                layer->close(false);
        });
    }
    if (auto button = find<engine::Widget>("setBg/btnClose"))
        button->addClickEventListener([weak](engine::Widget&) {
            if (auto layer = weak.lock())
                layer->close(true);
        });
    _music = find<engine::Slider>("setBg/sliderMusic");
    _effect = find<engine::Slider>("setBg/sliderEffect");
    _noDisturb = find<engine::CheckBox>("setBg/Check_choose");
    if (_noDisturb)
        _noDisturb->addEventListener([weak](engine::CheckBox&, engine::CheckBox::EventType type) {
            if (auto layer = weak.lock())
                layer->onNoDisturb(type == engine::CheckBox::EventType::Selected);
        });
    // _file has to be loaded by now, because bindSlider() takes its own pointer to it at this
    // moment.
    bindSlider(_music, true);
    bindSlider(_effect, false);
}

void GameSetLayer::open()
{
    auto& audio = hall::theAudioMgr();
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    // A missing table or ConfigMgr counts as not set, so the box opens unticked.
    const bool noDisturb = table && table->ConfigMgr && table->ConfigMgr->noDisturbTrump();
    if (_noDisturb)
        _noDisturb->setSelected(noDisturb);

    int music = _file ? static_cast<int>(_file->getIntValue(FileUtil::MusicVolume, 100)) : 100;
    int effect = _file ? static_cast<int>(_file->getIntValue(FileUtil::EffectVolume, 100)) : 100;
    // A switched-off channel shows as 0 without touching the saved number: with 70 on file and the
    // music switch off, slider and volume become 0 and the file keeps 70.
    if (!audio.getBGMSwitch())
        music = 0;
    if (!audio.getEffectSwitch())
        effect = 0;
    if (_music)
        _music->setPercent(music);
    if (_effect)
        _effect->setPercent(effect);
    audio.setBGMVolume(music);
    audio.setEffectVolume(effect);
}

void GameSetLayer::bindSlider(const std::shared_ptr<engine::Slider>& slider, bool music)
{
    if (!slider)
        return;
    std::weak_ptr<FileUtil> file = _file;
    slider->addEventListener([music, file](engine::Slider& sender, engine::Slider::EventType type) {
        auto& audio = hall::theAudioMgr();
        const int value = sender.getPercent();
        if (type == engine::Slider::EventType::PercentChanged) {
            if (music) {
                audio.setBGMVolume(value);
                // The switch follows the volume: 0 turns the music off, 1 or more turns it on
                // again.
                audio.setBGMSwitch(value > 0);
            } else {
                audio.setEffectVolume(value);
                audio.setEffectSwitch(value > 0);
            }
        } else if (type == engine::Slider::EventType::SlideBallUp) {
            if (auto f = file.lock())
                f->setIntValue(music ? FileUtil::MusicVolume : FileUtil::EffectVolume, value);
        }
    });
}

void GameSetLayer::onNoDisturb(bool on)
{
    if (on) {
        // The ticker request goes out before the table is looked up, so it is made even when there
        // is no ConfigMgr to store the choice.
        postEvent(GameEvents::EVENT_REMOVE_LAYER, {ConstDef::Tags::TRUMP_NODE});
    } else {
        const engine::Size window = engine::Director::instance().getWinSize();
        // Centred, 50 below the top edge: a 1280 by 720 window gives (640, 670).
        postEvent(GameEvents::EVENT_CREATE_LAYER,
                  {ConstDef::Tags::TRUMP_NODE, {}, 0, {window.width / 2, window.height - 50}});
    }
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    if (!table || !table->ConfigMgr)
        return;
    table->ConfigMgr->setUserCfg("NoDisturbTrump", on);
    if (!table->ConfigMgr->saveUserConfig())
        print("GameSetLayer: the do-not-disturb choice could not be saved");
}

void GameSetLayer::close(bool withSound)
{
    if (withSound)
        if (auto sounds = _loader.require<GameSoundMgr>(ModuleName::GameSoundMgr))
            engine::AudioEngine::instance().playEffect(sounds->getSoundPath(GameSoundMgr::Effect::CLICK));
    removeFromParent();
}

} // namespace TrelMoor
