#include "input/ViewRecentre.h"

#include "input/TouchLook.h"
#include "input/TriggerInput.h"
#include "input/XRSupportUtil.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace sg {

void ViewRecentre::OnCreate() { touchLook = GetComponent<TouchLook>(); }

void ViewRecentre::OnFrame() {
    if (trigger && trigger->recentre()) Recentre();
}

void ViewRecentre::Recentre() {
    XRSupportUtil::Recenter();
    // Touch look may be added after this one; it keeps its own angles.
    if (!touchLook) touchLook = GetComponent<TouchLook>();
    if (touchLook) touchLook->Recentre();
    transform().SetLocalRotation(Quat(1, 0, 0, 0));
}

}  // namespace sg
