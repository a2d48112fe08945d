#include "hall/ui/GetReliefLayer.h"

#include "hall/mgrs/HallEventMgr.h"
#include "hall/mgrs/HallEventType.h"

namespace hall {

void GetReliefLayer::onExit()
{
    DialogBase::onExit();
    theHallEventMgr().sendUiHandler(HallEventType::EVENT_RELIEF_LAYER_CLOSE);
}

} // namespace hall
