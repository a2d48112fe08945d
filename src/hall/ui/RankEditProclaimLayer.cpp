/*
 * Sends the typed signature and, once it is accepted, updates the kept rank list and the row of
 * the rank dialog underneath. The rank dialog adds this one as its child, which is how onAnswer
 * finds it through getParent.
 */
#include "hall/ui/RankEditProclaimLayer.h"

#include <nlohmann/json_fwd.hpp>

#include "engine/ui/Widget.h"
#include "hall/config/ClientString.h"
#include "hall/core/RankAnswers.h"
#include "hall/core/TmApiRequest.h"
#include "hall/common/WebAnswer.h"
#include "hall/mgrs/HallDataMgr.h"
#include "hall/ui/RankListLayer.h"
#include "hall/ui/ToastLayer.h"

namespace hall {

RankEditProclaimLayer::RankEditProclaimLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<RankEditProclaimLayer> RankEditProclaimLayer::create() { return make<RankEditProclaimLayer>(); }

void RankEditProclaimLayer::onCreate()
{
    setName("RankEditProclaimLayer");
    loadLayout(kLayout);
    Field signature = field(kMaxLength, kIosLift, engine::EditBox::InputMode::SingleLine,
                            engine::EditBox::InputFlag::InitialCapsWord);
    if ((_editBox = makeEditBox("bg_img/proclaim_field", signature)))
        _editBox->setText("");
    if (auto close = find<engine::Widget>("bg_img/close_btn"))
        close->addClickEventListener([this](engine::Widget&) { onClose(); });
    if (auto ok = find<engine::Widget>("bg_img/ok_btn"))
        ok->addClickEventListener([this](engine::Widget&) { onOkClicked(); });
}

void RankEditProclaimLayer::onEnter()
{
    TextFieldDialog::onEnter();
    showEnterAnimation(_rootNode);
}

void RankEditProclaimLayer::onOkClicked()
{
    // A press during the closing must not send a second request.
    if (isClosing())
        return;
    const std::string text = _editBox ? _editBox->getText() : std::string();
    // The text is copied into the callback, since the box may change or go before the answer
    // comes. lifetime() accompanies the callback because it uses `this`.
    theTmApiRequest().requestEditSignATure(text, {lifetime(), [this, text](bool ok, const nlohmann::json& data) {
                                                      onAnswer(WebAnswer::decode(ok, data), text);
                                                  }});
}

void RankEditProclaimLayer::onAnswer(const WebAnswer& answer, const std::string& text)
{
    if (answer.arrived && answer.isSuccess) {
        ToastLayer::show(ClientString::STRING_RANK_PROCLAIM_EDIT_SUCCESS);
        // The kept list must change first, because updateMineActiveItem redraws the row from it.
        // Under a different parent the cast gives null and the redraw is skipped.
        RankAnswers::setSignature(theHallDataMgr().rankActiveList, text);
        if (auto* rank = dynamic_cast<RankListLayer*>(getParent()))
            rank->updateMineActiveItem();
    } else {
        ToastLayer::show(answer.messageOr(ClientString::STRING_RANK_PROCLAIM_EDIT_FAILED));
    }
    // Comes last, as the parent is still needed above.
    onClose();
}

void RankEditProclaimLayer::onClose() { closeOnce(true); }

} // namespace hall
