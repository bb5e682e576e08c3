#include "combat/GameOverCard.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace sg {

void GameOverCard::OnCreate() { rect_ = GetComponent<RectTransform>(); }

void GameOverCard::OnLateFrame() {
    if (!head || !rect_) return;
    const Transform& t = transform();
    if (t.position() == placedAt_ && t.rotation() == placedTurn_) return;
    placedAt_ = t.position();
    placedTurn_ = t.rotation();
    // Where the gaze meets the panel's vertical plane, as a height above or below its point;
    // the card's middle goes there (its pivot is the panel's point, in units of its height).
    const Vec3 normal = t.forward(), dir = head->forward();
    const float facing = glm::dot(dir, normal);
    float drop = 0.0f;
    const float along = std::fabs(facing) > 1e-4f ? glm::dot(t.position() - head->position(), normal) / facing : -1.0f;
    if (along > 0.0f) {
        const Vec3 hit = head->position() + dir * along;
        drop = MathUtil::Clamp(glm::dot(t.position() - hit, t.up()), -maxDrop, maxDrop);
    }
    const Vec2 size = rect_->sizeDelta();
    const float scale = t.lossyScale().y;
    if (size.y > 0.0f && scale > 0.0f) rect_->SetPivot({0.5f, 0.5f + drop / scale / size.y});
}

}  // namespace sg
