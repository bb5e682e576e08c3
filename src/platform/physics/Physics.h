#pragma once
// The collision world: every enabled collider, ray casts against them, and trigger contacts.
// Bullet's collision world underneath (a dbvt broadphase; no rigid-body dynamics).
//
// Engine, each fixed step (frame step 4), after every OnPhysicsStep:
//   physics.Step();   colliders take their transforms' poses, new trigger contacts are found
//                     and delivered to OnTriggerContact (opt-in, like the other hooks)
//
// A contact is a trigger touching a CharacterController; it is delivered once, in the step in
// which the two start to touch: OnTriggerContact(trigger) to the components of the
// controller's object, then OnTriggerContact(controller) to those of the trigger's object.
// Contacts are continuous: a trigger that keeps its velocity is tested over the volume it
// swept since the last step (so a bolt at 3000 units/s cannot pass through the craft between
// two steps), and Move reports the triggers the controller passed. A jump that breaks the
// velocity (a respawn, a pooled object reused) is a teleport: tested at the new place only.
//
// Ray casts see the poses of the last step, and of anything moved since through Move or
// enabled since. A collider that holds the ray's origin is not hit (a fighter's ray leaves
// its own collider, the gaze leaves the craft's).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/physics/Collider.h"

namespace sg {

class Transform;
class CharacterController;

struct RaycastHit {
    Collider* collider = nullptr;
    Transform* transform = nullptr;  // the collider's object's transform
    Vec3 point{0.0f};                // world
    Vec3 normal{0.0f};
    float distance = 0.0f;
};

constexpr uint32_t kAllLayers = 0xffffffffu;
constexpr int kIgnoreRaycastLayer = 2;  // what pointers look through (bolts, effects, the reticle)
constexpr uint32_t kDefaultRaycastLayers = ~(1u << kIgnoreRaycastLayer);

class Physics {
public:
    Physics();
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    // The installed collision world; an empty one of the process when none is installed.
    static Physics& Get();
    static void Install(Physics* physics);

    // ---- Queries (static: through the installed world) -----------------------------------
    // The nearest collider on the ray within maxDistance whose object's layer is in layerMask.
    // A zero-length or non-finite direction, or a maxDistance that is not above 0, hits nothing.
    static std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction,
                                             float maxDistance = std::numeric_limits<float>::infinity(),
                                             uint32_t layerMask = kAllLayers);
    // A sphere of `radius` moved along the ray: the first collider it touches; distance is how
    // far the sphere's centre went, point where it touched. Boxes count as square-cornered.
    static std::optional<RaycastHit> SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                                float maxDistance = std::numeric_limits<float>::infinity(),
                                                uint32_t layerMask = kAllLayers);
    // Either, on this world (radius 0: a ray).
    std::optional<RaycastHit> Cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                   uint32_t layerMask, float radius = 0.0f) const;

    // ---- Engine --------------------------------------------------------------------------
    void Step();  // once per fixed step

    // ---- For the colliders ---------------------------------------------------------------
    ColliderHandle Add(Collider& c);
    void Remove(ColliderHandle h, const Collider& c);
    void SetEnabled(ColliderHandle h, const Collider& c, bool enabled);
    void Rebuild(ColliderHandle h, const Collider& c);  // shape, size or trigger flag changed
    uint32_t MoveCharacter(CharacterController& controller, const Vec3& motion);

    size_t colliderCount() const;  // made, enabled or not
    size_t enabledCount() const;   // in the collision world now

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sg
