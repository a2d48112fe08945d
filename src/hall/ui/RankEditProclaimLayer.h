// The signature dialog over the rank dialog: one line of at most 20 characters sent as the
// player's signature; after the answer it closes either way, and a change shows at once in the
// rank dialog's own row.
#pragma once

#include <memory>

#include "engine/ui/EditBox.h"
#include "hall/common/TextFieldDialog.h"

namespace hall {

class WebAnswer;

class RankEditProclaimLayer : public TextFieldDialog {
public:
    static constexpr const char* kLayout = "ui/ui_3/edit_proclaim_layer.csb";
    static constexpr int kMaxLength = 20;
    static constexpr float kIosLift = 50;

    explicit RankEditProclaimLayer(Key key);
    static std::shared_ptr<RankEditProclaimLayer> create();

    void onOkClicked();
    void onClose() override;
    const engine::EditBoxPtr& editBox() const { return _editBox; }

protected:
    void onCreate() override;
    void onEnter() override;

private:
    void onAnswer(const WebAnswer& answer, const std::string& text);

    engine::EditBoxPtr _editBox;
};

} // namespace hall
