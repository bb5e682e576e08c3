#pragma once
// Removes an explosion effect's object a while after it was made.

#include "platform/core/Component.h"

namespace sg {

class SU_Explosion : public Component {
public:
    float destroyAfterSeconds = 8.0f;  // scene data may change it

    void OnCreate() override;

private:
    Sequence DestroyLater(float seconds);
};

}  // namespace sg
