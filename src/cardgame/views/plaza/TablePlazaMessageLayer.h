// The broadcast log at the table: the hall's log dialog, read only. The horn purchase, the text
// box and the send button are hidden and do nothing, and a touch outside the dialog closes it.
#pragma once

#include "hall/ui/PlazaMessageLayer.h"

#include <memory>

namespace TrelMoor {

class TablePlazaMessageLayer : public hall::PlazaMessageLayer {
public:
    static constexpr const char* kModuleName = "TrelMoor.views.plaza.TablePlazaMessageLayer";

    explicit TablePlazaMessageLayer(Key key) : PlazaMessageLayer(key) {}
    static std::shared_ptr<TablePlazaMessageLayer> create();

    void loadUI() override;
    void onBuyHornBtnClick() override {}
    void onSendOutBtnClick() override {}

protected:
    void onTouchEnded(engine::Touch& touch, engine::Event& event) override;
};

} // namespace TrelMoor
