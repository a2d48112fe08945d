/*
 * Shows the built-in faces as a grid and sends the chosen one as a profile change. A tap only
 * records the face id and moves the border; the OK button sends it and leaves the window open. The
 * window closes when a user update reports a changed face, which also covers an uploaded custom
 * picture. The example cell must be taken out of the layout before the grid is built, since each
 * face is a clone of it.
 */
#include "hall/ui/UserFaceLayer.h"

#include "engine/layout/LayoutLoader.h"
#include "engine/ui/NodeCloner.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "hall/mgrs/GameClientLibUtil.h"
#include "hall/common/HallLog.h"
#include "hall/config/ClientString.h"
#include "hall/config/HallResourceReaders.h"
#include "hall/config/ServiceString.h"
#include "hall/core/TmAppHelper.h"
#include "hall/mgrs/AudioMgr.h"
#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"
#include "hall/ui/ToastLayer.h"
#include "host/HostObjects.h"
#include "host/PropertyData.h"

namespace hall {

namespace {
namespace UpdateDefine = ServiceString::UpdateDefine;
}

UserFaceLayer::UserFaceLayer(Key key) : TextFieldDialog(key) {}

std::shared_ptr<UserFaceLayer> UserFaceLayer::create() { return make<UserFaceLayer>(); }

void UserFaceLayer::onCreate()
{
    setName("UserFaceLayer");
    // This layout keeps its own size: its root is not fitted to the window.
    _rootNode = engine::LayoutLoader::load(kLayout);
    // An empty node takes the root's place, so the rest of the setup runs on: the lookups find
    // nothing and buildFaces returns early.
    if (!_rootNode) {
        hallWarn(std::string("UserFaceLayer: layout ") + kLayout + " is missing; the window stays empty");
        _rootNode = engine::Node::create();
    }
    addChild(_rootNode);
    setBody(find("bg_img"));
    _faceList = find<engine::ScrollView>("system_face_panel/face_scrollView");
    if (auto example = find("example")) {
        // Kept as the template for buildFaces, then removed so that the example does not show as a
        // face itself.
        _example = engine::NodeCloner::clone(*example);
        example->removeFromParent();
    }
    for (const auto& [name, onClick] : {std::pair{"close_btn", &UserFaceLayer::onClose}, std::pair{"ok_btn", &UserFaceLayer::onOkBtnClick},
                                        std::pair{"custom_btn", &UserFaceLayer::onCustomBtnClick}})
        if (auto button = find<engine::Widget>(name))
            button->addClickEventListener([this, onClick = onClick](engine::Widget&) { (this->*onClick)(); });
    buildFaces();
    listen(HallEventType::EVENT_USER_UPDATE, [this] { onUserUpdate(); });
}

void UserFaceLayer::buildFaces()
{
    if (!_faceList || !_example)
        return;
    _faceList->removeAllChildren();
    const int count = static_cast<int>(theHallResourceReaders().getFaceJson());
    // Pictures count from 1 but face ids from 0: i = 1 gives the cell "face_0", the picture
    // "1-1.png" and face id 0.
    for (int i = 1; i <= count; ++i) {
        auto cell = engine::NodeCloner::clone(*_example);
        cell->setName("face_" + std::to_string(i - 1));
        auto border = GameClientLibUtil::seekChildByName(cell, "border");
        if (border)
            border->setVisible(false);
        if (auto image = std::dynamic_pointer_cast<engine::ImageView>(cell))
            image->loadTexture("images/Face/" + std::to_string(i) + "-1.png");
        if (auto widget = std::dynamic_pointer_cast<engine::Widget>(cell)) {
            widget->setTouchEnabled(true);
            widget->addClickEventListener([this, faceId = i - 1, border](engine::Widget&) { onFaceClick(faceId, border); });
        }
        _faceList->addChild(cell);
    }
    GameClientLibUtil::alignItemsWithAverage(*_faceList, *_example, "Horizontally", kPerRow, kGap, 1.0f);
}

void UserFaceLayer::onEnter() { showEnterAnimation(_rootNode); }

void UserFaceLayer::onExit() { _example.reset(); }

void UserFaceLayer::onFaceClick(int faceId, const engine::NodePtr& border)
{
    theAudioMgr().playClick();
    m_faceId = faceId;
    // Both borders are toggled, not set. On a second tap on the same face they are one node: it is
    // hidden here and shown again below, so the choice stays marked.
    if (border)
        border->setVisible(!border->isVisible());
    if (m_lastBorder)
        m_lastBorder->setVisible(!m_lastBorder->isVisible());
    m_lastBorder = border;
}

void UserFaceLayer::onOkBtnClick()
{
    theAudioMgr().playClick();
    // An empty optional means no face was tapped; id 0 is a real face and is sent.
    if (!m_faceId)
        return;
    host::PropertyData changes;
    changes.SetPropertyUint32(ServiceString::UserAttr::USER_ATTR_FACEID, static_cast<uint32_t>(*m_faceId));
    host::thePlazaSession().SendModifyProfile(changes);
}

void UserFaceLayer::onCustomBtnClick()
{
    if (host::hostPlatform() != host::Platform::Windows)
        theTmAppHelper().uploadFace();
}

void UserFaceLayer::onUserUpdate()
{
    auto& me = host::theMyself();
    // User updates also arrive for other fields, such as wealth, and those must not close the
    // window.
    if (!me.IsFieldUpdate(UpdateDefine::USER_FIELD_CUSTOMFACE) && !me.IsFieldUpdate(UpdateDefine::USER_FIELD_FACE_ID))
        return;
    onClose();
    ToastLayer::show(ClientString::STRING_FACE_MODIFY_SUCCESS);
}

void UserFaceLayer::onClose() { closeOnce(true); }

} // namespace hall
