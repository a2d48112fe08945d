#include "cardgame/views/GameSetLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/ConstDef.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/GameEventEnum.h"
#include "cardgame/views/GameSoundMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/utils/FileUtil.h"

#include "engine/base/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/AudioEngine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Slider.h"
#include "hall/mgrs/AudioMgr.h"

namespace TrelMoor {

GameSetLayer::GameSetLayer(Loader& loader)
    : _loader(loader)
{
    setName("GameSetLayer");
}

std::shared_ptr<GameSetLayer> GameSetLayer::create(Loader& loader)
{
    auto layer = engine::makeNode<GameSetLayer>(loader);
    layer->build();
    layer->open();
    return layer;
}

void GameSetLayer::build()
{
    _file = _loader.require<FileUtil>(ModuleName::FileUtil);
    _root = engine::LayoutLoader::load(kLayout);
    if (!_root) {
        print(std::string("GameSetLayer: layout ") + kLayout + " is missing; the panel stays empty");
        _root = engine::Node::create();
    }
    engine::LayoutLoader::sizeToWindowAndLayout(*_root);
    addChild(_root);

    std::weak_ptr<GameSetLayer> weak = std::static_pointer_cast<GameSetLayer>(self());
    if (auto outside = findWidget<engine::Widget>(_root, "touchLayer", kLayout)) {
        outside->setTouchEnabled(true);
        outside->addTouchEventListener([weak](engine::Widget&, engine::Widget::TouchEventType type) {
            if (auto layer = weak.lock(); layer && type == engine::Widget::TouchEventType::Ended)
                layer->close(false);
        });
    }
    if (auto button = findWidget<engine::Widget>(_root, "setBg/btnClose", kLayout))
        button->addClickEventListener([weak](engine::Widget&) {
            if (auto layer = weak.lock())
                layer->close(true);
        });
    _music = findWidget<engine::Slider>(_root, "setBg/sliderMusic", kLayout);
    _effect = findWidget<engine::Slider>(_root, "setBg/sliderEffect", kLayout);
    _noDisturb = findWidget<engine::CheckBox>(_root, "setBg/Check_choose", kLayout);
    if (_noDisturb)
        _noDisturb->addEventListener([weak](engine::CheckBox&, engine::CheckBox::EventType type) {
            if (auto layer = weak.lock())
                layer->onNoDisturb(type == engine::CheckBox::EventType::Selected);
        });
    bindSlider(_music, true);
    bindSlider(_effect, false);
}

void GameSetLayer::open()
{
    auto& audio = hall::theAudioMgr();
    auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
    const bool noDisturb = table && table->ConfigMgr && table->ConfigMgr->noDisturbTrump();
    if (_noDisturb)
        _noDisturb->setSelected(noDisturb);

    int music = _file ? static_cast<int>(_file->getIntValue(FileUtil::MusicVolume, 100)) : 100;
    int effect = _file ? static_cast<int>(_file->getIntValue(FileUtil::EffectVolume, 100)) : 100;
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
        postEvent(GameEvents::EVENT_REMOVE_LAYER, {ConstDef::Tags::TRUMP_NODE});
    } else {
        const engine::Size window = engine::Director::instance().getWinSize();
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
