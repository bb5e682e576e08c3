#include "platform/render/UiPainter.h"

#include "platform/core/World.h"
#include "platform/render/RenderFrame.h"

namespace sg {

void UiPainter::Paint(World&, RenderFrame&) {}

}  // namespace sg
