/*
 * Removes the component on creation, leaving its scene object in place.
 */
#include "frame/TakeScreenshot.h"

#include "platform/core/SceneObject.h"

namespace sg {

void TakeScreenshot::OnCreate() { SceneObject::Destroy(*this); }

}  // namespace sg
