#pragma once
// The loading screen into the play scene: like SceneLoader, but turns stereo rendering on in
// VR mode before the load.

#include "frame/SceneLoader.h"

namespace sg {

class SceneLoaderVR : public SceneLoader {
protected:
    bool XREnabledForLoad() const override;
};

}  // namespace sg
