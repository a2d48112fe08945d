/*
 * Shows a reminder about a task: its rewards, its text with the count still to do, and buttons to
 * close the window or leave the table. onCreate takes the sample reward out of the layout and
 * keeps it as the model, so it has to run before setTask, which clones that model for each usable
 * reward. setTask can be called again, since it clears the earlier copies. The task is JSON whose
 * fields are checked for presence and type, and unusable ones are skipped or replaced by a
 * default.
 */
#include "cardgame/views/ReminderLayer.h"

#include "cardgame/CardGameModules.h"
#include "cardgame/Loader.h"
#include "cardgame/Print.h"
#include "cardgame/TrelMoorTable.h"
#include "cardgame/conf/GameShare.h"
#include "cardgame/config/TaskConfig.h"
#include "cardgame/views/GameConfigMgr.h"
#include "cardgame/views/ViewLookup.h"
#include "cardgame/views/models/GameData.h"
#include "cardgame/views/task/TaskManager.h"

#include "engine/base/IntegerRange.h"
#include "engine/base/JsonText.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/TextAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "host/MessageBoxLayer.h"
#include "host/RoomUser.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <limits>

namespace TrelMoor {

namespace {

// A reward's number: a whole number above 0 given as a number or as decimal text, else none.
std::optional<int64_t> rewardNumber(const nlohmann::json& value)
{
    // 0 and negative amounts count as none, so setTask makes no copy for them.
    if (value.is_number_integer() || value.is_number_unsigned()) {
        const int64_t n = value.get<int64_t>();
        return n > 0 ? std::optional(n) : std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        int64_t n = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
        // The whole text has to be the number: "12" gives 12, while "12a", " 12" and "+5" are
        // refused, as is a value too large for int64_t.
        if (error == std::errc() && end == text.data() + text.size() && n > 0)
            return n;
    }
    return std::nullopt;
}

int64_t intOf(const nlohmann::json& record, const char* key, int64_t min = std::numeric_limits<int64_t>::min(),
              int64_t max = std::numeric_limits<int64_t>::max())
{
    auto it = record.find(key);
    // A missing key reads as 0, the same as the fallback handed to jsonInteger.
    return it != record.end() ? engine::jsonInteger(*it, 0, min, max) : 0;
}

} // namespace

ReminderLayer::ReminderLayer(Key, Loader& loader) : WindowBase(kNodeName), _loader(loader) {}

std::shared_ptr<ReminderLayer> ReminderLayer::create(Loader& loader) { return make<ReminderLayer>(loader); }

void ReminderLayer::onCreate()
{
    // Its buttons close it; the table's touches and back key stay as they were.
    setTouchEnabled(false);
    setKeyboardEnabled(false);
    loadLayout(kLayout);
    _rewardLayout = find("bg_img/reward_layout");
    // The member keeps the model in existence after it leaves the layout, so the layout's children
    // are then only the copies made by setTask.
    _model = _rewardLayout ? find(_rewardLayout, "model_layout") : nullptr;
    if (_model)
        _model->removeFromParent(); // the model is cloned per reward

    // The handlers are stored in widgets below this layer, so a shared pointer in them would keep
    // the layer alive in a circle. The lock also holds the layer until the handler has finished
    // removing it.
    std::weak_ptr<ReminderLayer> weak = std::static_pointer_cast<ReminderLayer>(self());
    for (const char* name : {"close_btn", "cancel_btn"})
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([weak](engine::Widget&) {
                if (auto layer = weak.lock())
                    layer->removeFromParent();
            });
    if (auto button = find<engine::Widget>("left_btn"))
        button->addClickEventListener([weak](engine::Widget&) {
            if (auto layer = weak.lock())
                layer->leave();
        });
}

// Gives the icon for package types without a picture of their own in setTask. An entry that is
// missing, not text or refused by the path checks gives the default logo.
std::string ReminderLayer::logoOf(const nlohmann::json& task)
{
    auto it = task.find("Logo");
    if (it == task.end() || !it->is_string())
        return kDefaultLogo;
    const std::string& logo = it->get_ref<const std::string&>();
    // A configured path names a resource of the app, never a file elsewhere.
    if (logo.empty() || logo.front() == '/' || logo.find("..") != std::string::npos || logo.find(':') != std::string::npos ||
        !engine::FileUtils::instance().isFileExist(logo))
        return kDefaultLogo;
    return logo;
}

void ReminderLayer::setTask(const nlohmann::json& task)
{
    // 1. The rewards, spread evenly over the reward layout.
    if (_rewardLayout && _model) {
        _rewardLayout->removeAllChildren();
        const std::string logo = logoOf(task);
        // Stays null unless Package is an object holding a PackageItem array; the loop then runs
        // over an empty array.
        const nlohmann::json* items = nullptr;
        if (auto package = task.find("Package"); package != task.end() && package->is_object())
            if (auto list = package->find("PackageItem"); list != package->end() && list->is_array())
                items = &*list;
        // Advances only when a copy is added, so the tags run 0, 1, 2 without gaps for skipped
        // entries.
        int index = 0;
        for (const auto& item : items ? *items : nlohmann::json::array()) {
            if (!item.is_object())
                continue;
            const int64_t type = intOf(item, "PackageType");
            std::string icon;
            // Types 11, 0 and 4 carry their amount in Param1 and the rest in Param2. An item
            // without a PackageType reads as type 0 and is handled as that case.
            const char* numberKey = "Param2";
            switch (type) {
            case 11: icon = "images/Task3/diamond.png"; numberKey = "Param1"; break;
            case 0: icon = "images/Task3/wealth.png"; numberKey = "Param1"; break;
            case 4: icon = "images/Task3/ticket.png"; numberKey = "Param1"; break;
            case 10: icon = "TrelMoor/images/lottery/lucky_bag_img.png"; break;
            default: icon = logo; break;
            }
            // The key is looked for first, because indexing a const JSON object with a missing key
            // is undefined. An item without a positive number gets no copy.
            auto number = item.find(numberKey) != item.end() ? rewardNumber(item[numberKey]) : std::nullopt;
            if (!number)
                continue;
            auto copy = engine::NodeCloner::clone(*_model);
            if (auto image = std::dynamic_pointer_cast<engine::ImageView>(copy->findDescendantByName("icon_img")))
                image->loadTexture(icon);
            if (auto label = std::dynamic_pointer_cast<engine::TextAtlas>(copy->findDescendantByName("num_atlas"))) {
                // The leading dot is part of the label's string, so 500 is set as ".500".
                label->setString("." + std::to_string(*number));
                // Ends the copy where its number ends, so it has to follow setString. A label at x
                // 40 that is 60 wide makes the copy 100 wide.
                copy->setContentSize({label->getPositionX() + label->getContentSize().width, kModelHeight});
            }
            _rewardLayout->addChild(copy, 0, index++);
        }
        const auto copies = _rewardLayout->getChildren();
        const float width = _rewardLayout->getContentSize().width;
        // Done after the loop because the spacing needs the final count. Three copies in a width
        // of 400 stand at 100, 200 and 300; a single one stands at 200.
        for (size_t i = 0; i < copies.size(); ++i)
            copies[i]->setPositionX(float(i + 1) * width / float(copies.size() + 1));
    }

    // 2. What is left of the task's first event.
    int64_t left = 0;
    if (auto events = task.find("Events"); events != task.end() && events->is_array())
        for (const auto& event : *events)
            if (event.is_object() && intOf(event, "Index") == 1) {
                // With an EventCount of 10 and a CurrentCount of 3 this leaves 7. The saturating
                // subtraction stops at the type's limits where a plain one could overflow. Without
                // an event of index 1 the count stays 0.
                left = engine::saturatingSub(intOf(event, "EventCount"), intOf(event, "CurrentCount"));
                break;
            }

    // 3. The recommended task's text, with the count in place of its placeholder.
    std::string text;
    auto tasks = _loader.require<TaskManager>(ModuleName::TaskManager);
    // The int limits are passed along so that the id fits the cast. Without a task manager or a
    // matching entry the text stays empty, and the label is cleared below.
    if (const RecommendedTask* entry = tasks ? tasks->getTaskConfig().findRecommend(int(intOf(task, "QuestId", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))) : nullptr) {
        text = entry->text;
        // Only the first "%d" is replaced, by plain text search, so other percent signs in the
        // configured text have no effect. "Play %d more" with 7 left becomes "Play 7 more".
        if (const size_t at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(left));
    }
    if (auto label = find<engine::Text>("bg_img/task_text"))
        label->setString(text);
}

std::vector<engine::NodePtr> ReminderLayer::rewards() const
{
    return _rewardLayout ? _rewardLayout->getChildren() : std::vector<engine::NodePtr>{};
}

std::string ReminderLayer::taskText() const
{
    auto label = std::dynamic_pointer_cast<engine::Text>(lookUpPath(_rootNode, "bg_img/task_text"));
    return label ? label->getString() : std::string();
}

void ReminderLayer::leave()
{
    // Asked before require, so that the leave button does nothing once the store is no longer
    // loaded.
    if (!_loader.isLoaded(ModuleName::GameData))
        return;
    auto data = _loader.require<GameData>(ModuleName::GameData);
    // No exit in the middle of a deal, as the menu's own exit rules.
    if (data->tableState() && data->gameScene() != GameShare::GAME_SCENE_FREE) {
        auto table = _loader.require<TrelMoorTable>(ModuleName::TrelMoor);
        // The message is empty when the table or its configuration is missing, but the box still
        // appears and the exit is still refused.
        const std::string text = table && table->ConfigMgr ? table->ConfigMgr->getStrCfg().text("GAME_FIRBIDEN_QUIT") : "";
        host::MessageBoxLayer::show(text, host::MSGBOX_TYPE_OK);
        return;
    }
    auto me = data->myself();
    // A player who sits or is ready at the table asks to stand up through the sender; in the other
    // cases there is no seat to give up and the store is ended directly.
    if (me && (me->InSit() || me->InReady()) && data->isAtTable())
        data->sender().SendSafeStandUp();
    else
        data->destory();
}

} // namespace TrelMoor
