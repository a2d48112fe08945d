// The delivery address of a physical prize: receiver, phone, province, city and district picked
// from the geography list, and the street address. Saving remembers the address per user and
// sends the exchange of the form's mode (an award's ticket exchange, or the claim of an owned
// prize); the dialog that opened the form hears the answer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hall/common/TextFieldDialog.h"
#include "hall/common/HallScreens.h"

namespace engine {
class ScrollView;
class Text;
} // namespace engine

namespace hall {

class AddresseeInfoLayer : public TextFieldDialog, public AddresseeInfoScreen {
public:
    static constexpr const char* kLayout = "ui/ui_3/addressee_info_layer.csb";
    static constexpr engine::Color3B kTextColor{123, 97, 82};
    static constexpr engine::Color3B kPlaceholderColor{174, 172, 169};
    static constexpr float kPhoneLift = 30;
    static constexpr float kAddressLift = 50;

    // One pick list: the names it offers, the next level of each.
    struct Region {
        std::string name;
        std::vector<Region> children;
    };

    AddresseeInfoLayer(Key key, int64_t id);
    static std::shared_ptr<AddresseeInfoLayer> create(int64_t id);

    void showWithPrize() override { _showType = 1; }
    int showType() const { return _showType; }
    void onClose() override;

    // The provinces of the first country of config/Geography.json, in file order.
    static std::vector<Region> provinces();

protected:
    void onCreate() override;
    void onEnterTransitionFinish() override;
    void onExit() override;
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;

private:
    // The three pick lists, top level first.
    enum Level { kProvince, kCity, kDistrict, kLevels };
    struct PickList {
        std::shared_ptr<engine::ScrollView> view;
        engine::NodePtr itemTemplate;
        std::shared_ptr<engine::Text> chosen;
        std::vector<Region> entries;
    };

    void makeEditBoxes();
    void makePickList(Level level, const char* name);
    void fillList(Level level, std::vector<Region> entries);
    void choose(Level level, size_t index);
    void toggleList(Level level);
    void fillRemembered();
    void onAddressBegin();
    void onAddressReturn();
    void showAddressLabel(const std::string& text);
    void onSave();
    std::string chosenText(Level level) const;

    int64_t _id;
    int _showType = 0;
    std::string _addressPlaceHolder;
    engine::EditBoxPtr _nameBox;
    engine::EditBoxPtr _phoneBox;
    engine::EditBoxPtr _addressBox;
    std::shared_ptr<engine::Text> _addressText;
    PickList m_lists[kLevels];
};

} // namespace hall
