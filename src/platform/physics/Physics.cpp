#include "platform/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <utility>
#include <vector>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <btBulletCollisionCommon.h>

#include "platform/core/Clock.h"
#include "platform/core/HandlePool.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/SphereCollider.h"

namespace sg {

namespace {

// Broadphase groups. Every proxy's mask is kQuery alone, so the broadphase never pairs two
// colliders (no pair bookkeeping for 10 000 drifting triggers); queries carry kQuery and pick
// the kinds they want with their own mask.
enum Group : int { kSolid = 1, kTrigger = 2, kController = 4, kQuery = 8 };

constexpr float kMaxRayLength = 1.0e6f;  // an "infinite" ray, still well inside float precision
constexpr float kContactSlop = 1.0e-4f;  // touching within this counts as a contact
constexpr int kSlideIterations = 4;
constexpr int kDepenetrationIterations = 4;
// Velocity prediction of the broadphase: a leaf is grown by this fraction of its size in the
// direction of motion, so a slowly drifting collider leaves its leaf only now and then.
constexpr float kBroadphasePrediction = 0.5f;

btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
Vec3 FromBt(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quat& q) { return std::isfinite(q.w) && Finite(Vec3(q.x, q.y, q.z)); }
float MaxAbs(float a, float b) { return std::max(std::fabs(a), std::fabs(b)); }

// The shape of a collider, built in place so a size or scale change needs no heap.
class ShapeSlot {
public:
    ShapeSlot() = default;
    ShapeSlot(const ShapeSlot&) = delete;
    ShapeSlot& operator=(const ShapeSlot&) = delete;
    ~ShapeSlot() { Clear(); }

    template <class S, class... Args>
    S& Emplace(Args&&... args) {
        static_assert(sizeof(S) <= kSize && alignof(S) <= 16);
        Clear();
        S* s = new (static_cast<void*>(storage_)) S(std::forward<Args>(args)...);
        shape_ = s;
        return *s;
    }
    btConvexShape* get() const { return shape_; }

private:
    void Clear() {
        if (shape_) shape_->~btConvexShape();
        shape_ = nullptr;
    }
    static constexpr size_t kSize =
        std::max({sizeof(btSphereShape), sizeof(btBoxShape), sizeof(btCapsuleShape), sizeof(btCapsuleShapeX),
                  sizeof(btCapsuleShapeZ)});
    alignas(16) unsigned char storage_[kSize];
    btConvexShape* shape_ = nullptr;
};

// What a ray can hit, in world units: the analytic form of a collider's shape.
struct Solid {
    enum Kind { Sphere, Capsule, Box } kind = Sphere;
    Vec3 a{0.0f}, b{0.0f};  // sphere: centre a; capsule: segment a–b; box: centre a
    float radius = 0.0f;
    Quat rotation{1, 0, 0, 0};  // box
    Vec3 halfExtents{0.0f};     // box
};

// How far a trigger's velocity is known: teleports are told from flight by breaking it.
enum class Motion : uint8_t { Unknown, Measured, Steady };

struct Body {
    Collider* collider = nullptr;
    ColliderHandle handle;
    btCollisionObject object;
    ShapeSlot shape;
    Solid solid;
    int group = kSolid;
    bool enabled = false;  // seen by queries and steps (a disabled one keeps its proxy, unseen)
    bool shapeDirty = true;
    int32_t liveSlot = -1;
    // The pose the collision world has (object pose, before the collider's centre offset).
    Vec3 position{0.0f};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1.0f};
    float minExtent = 0.0f;  // smallest half-size of the shape: shorter moves need no sweep
    Vec3 offset{0.0f};       // the collider's centre, local
    bool turnFree = false;   // rotation moves nothing: an uncentred sphere, or a controller
    // Swept contacts.
    btTransform sweepFrom;
    bool sweep = false;
    Motion motion = Motion::Unknown;
    Vec3 velocity{0.0f};
    double movedAt = 0.0;
    // Controllers: triggers touched at the last step (sorted), and those Move passed since.
    std::vector<ColliderHandle> touching;
    std::vector<ColliderHandle> passed;
};

bool HandleLess(ColliderHandle a, ColliderHandle b) {
    return a.index != b.index ? a.index < b.index : a.generation < b.generation;
}

Body* BodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// Game time up to which the frames have moved things: the start of the current frame. Objects
// move in OnFrame, after this frame's fixed steps, so the motion a step sees was made by the
// frames between the previous step's frame and this one.
double MotionMark() {
    const Clock* clock = Time::clock();
    return clock ? clock->time() - double(clock->deltaTime()) : 0.0;
}

// ---- Analytic ray tests (t along a unit direction; origin inside: no hit) --------------------

bool RaySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0.0f) return false;  // inside
    if (b > 0.0f) return false;    // outside and pointing away
    const float disc = b * b - cc;
    if (disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool InsideSolid(const Solid& s, const Vec3& p) {
    switch (s.kind) {
        case Solid::Sphere:
            return glm::dot(p - s.a, p - s.a) <= s.radius * s.radius;
        case Solid::Capsule: {
            const Vec3 ab = s.b - s.a;
            const float len2 = glm::dot(ab, ab);
            const float u = len2 > 0.0f ? MathUtil::Clamp01(glm::dot(p - s.a, ab) / len2) : 0.0f;
            const Vec3 q = s.a + ab * u;
            return glm::dot(p - q, p - q) <= s.radius * s.radius;
        }
        case Solid::Box: {
            const Vec3 l = glm::inverse(s.rotation) * (p - s.a);
            return std::fabs(l.x) <= s.halfExtents.x && std::fabs(l.y) <= s.halfExtents.y &&
                   std::fabs(l.z) <= s.halfExtents.z;
        }
    }
    return false;
}

// The capsule is the union of its cylinder and its two end spheres; with the origin outside
// all three, the first entry into the union is the first entry into any of them.
bool RayCapsule(const Vec3& o, const Vec3& d, const Solid& s, float& t, Vec3& normal) {
    float best = std::numeric_limits<float>::infinity();
    float tc;
    if (RaySphere(o, d, s.a, s.radius, tc) && tc < best) {
        best = tc;
        normal = (o + d * tc - s.a) / s.radius;
    }
    if (RaySphere(o, d, s.b, s.radius, tc) && tc < best) {
        best = tc;
        normal = (o + d * tc - s.b) / s.radius;
    }
    const Vec3 ba = s.b - s.a;
    const float baba = glm::dot(ba, ba);
    if (baba > 1e-12f) {
        const Vec3 oa = o - s.a;
        const float bard = glm::dot(ba, d);
        const float baoa = glm::dot(ba, oa);
        const float k2 = baba - bard * bard;
        const float k1 = baba * glm::dot(oa, d) - baoa * bard;
        const float k0 = baba * glm::dot(oa, oa) - baoa * baoa - s.radius * s.radius * baba;
        const float h = k1 * k1 - k2 * k0;
        if (k2 > 1e-12f * baba && h >= 0.0f) {
            tc = (-k1 - std::sqrt(h)) / k2;
            const float y = baoa + tc * bard;
            if (tc >= 0.0f && y > 0.0f && y < baba && tc < best) {
                best = tc;
                const Vec3 axisPoint = s.a + ba * (y / baba);
                normal = (o + d * tc - axisPoint) / s.radius;
            }
        }
    }
    if (!std::isfinite(best)) return false;
    t = best;
    return true;
}

bool RayBox(const Vec3& o, const Vec3& d, const Solid& s, float& t, Vec3& normal) {
    const Quat inv = glm::inverse(s.rotation);
    const Vec3 lo = inv * (o - s.a);
    const Vec3 ld = inv * d;
    float tmin = 0.0f, tmax = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const float h = s.halfExtents[i];
        if (std::fabs(ld[i]) < 1e-12f) {
            if (lo[i] < -h || lo[i] > h) return false;
            continue;
        }
        float t1 = (-h - lo[i]) / ld[i];
        float t2 = (h - lo[i]) / ld[i];
        float entrySign = -1.0f;
        if (t1 > t2) {
            std::swap(t1, t2);
            entrySign = 1.0f;
        }
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = entrySign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0) return false;  // the origin is inside
    Vec3 ln(0.0f);
    ln[axis] = sign;
    normal = s.rotation * ln;
    t = tmin;
    return true;
}

bool RaySolid(const Vec3& o, const Vec3& d, const Solid& s, float& t, Vec3& normal) {
    if (InsideSolid(s, o)) return false;
    switch (s.kind) {
        case Solid::Sphere:
            if (!RaySphere(o, d, s.a, s.radius, t)) return false;
            normal = (o + d * t - s.a) / s.radius;
            return true;
        case Solid::Capsule:
            return RayCapsule(o, d, s, t, normal);
        case Solid::Box:
            return RayBox(o, d, s, t, normal);
    }
    return false;
}

// ---- Bullet query callbacks ----------------------------------------------------------------

struct RayCallback : btBroadphaseRayCallback {
    Vec3 origin, direction;
    float radius = 0.0f;  // a sphere cast: every shape grown by it
    uint32_t layerMask = kAllLayers;
    Body* best = nullptr;
    float bestT = 0.0f;
    Vec3 bestNormal{0.0f};

    RayCallback(const Vec3& o, const Vec3& d, float r, float maxDistance, uint32_t mask)
        : origin(o), direction(d), radius(r), layerMask(mask) {
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = d[i] == 0.0f ? btScalar(BT_LARGE_FLOAT) : 1.0f / d[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        m_lambda_max = maxDistance;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        Body* b = BodyOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        if (!b->enabled) return true;
        if (!(layerMask & (1u << uint32_t(b->collider->sceneObject().layer())))) return true;
        float t;
        Vec3 n;
        const Solid* solid = &b->solid;
        Solid grown;
        if (radius > 0.0f) {
            grown = *solid;
            grown.radius += radius;
            grown.halfExtents += Vec3(radius);  // a box grows square-cornered: a little generous
            if (grown.kind == Solid::Capsule) grown.halfExtents = solid->halfExtents;
            solid = &grown;
        }
        if (RaySolid(origin, direction, *solid, t, n) && t <= m_lambda_max) {
            best = b;
            bestT = t;
            bestNormal = n;
            m_lambda_max = t;  // the tree skips whatever lies beyond
        }
        return true;
    }
};

// Trigger overlaps of one controller at its current pose.
struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    std::vector<ColliderHandle>& out;

    OverlapCallback(const btCollisionObject* s, std::vector<ColliderHandle>& o) : self(s), out(o) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kTrigger;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        if (cp.getDistance() > kContactSlop) return 0;
        const btCollisionObject* other =
            w0->getCollisionObject() == self ? w1->getCollisionObject() : w0->getCollisionObject();
        out.push_back(BodyOf(other)->handle);
        return 0;
    }
};

// Penetration of a controller into solids, as the push that takes it out.
struct PenetrationCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* self;
    btVector3 push{0, 0, 0};
    btScalar deepest = 0;

    explicit PenetrationCallback(const btCollisionObject* s) : self(s) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolid | kController;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ContactResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        const btScalar dist = cp.getDistance();
        if (dist >= -kContactSlop || dist >= deepest) return 0;
        deepest = dist;
        // The normal points from B to A.
        const btVector3 n = w0->getCollisionObject() == self ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
        push = n * -dist;
        return 0;
    }
};

// A controller's capsule swept along its motion: the first solid that blocks it, and every
// trigger on the way.
struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    struct TriggerHit {
        ColliderHandle handle;
        btScalar fraction;
    };
    const btCollisionObject* self;
    btVector3 motion;
    std::vector<TriggerHit>& triggers;
    btScalar solidFraction = 1;
    btVector3 solidNormal{0, 0, 0};
    bool blocked = false;

    SweepCallback(const btCollisionObject* s, const btVector3& m, std::vector<TriggerHit>& t)
        : self(s), motion(m), triggers(t) {
        m_collisionFilterGroup = kQuery;
        m_collisionFilterMask = kSolid | kTrigger | kController;
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return proxy->m_clientObject != self && ConvexResultCallback::needsCollision(proxy);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Body* b = BodyOf(r.m_hitCollisionObject);
        if (b->group == kTrigger) {
            triggers.push_back({b->handle, r.m_hitFraction});
        } else {
            const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                                   : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                         r.m_hitNormalLocal;
            // Moving away from what it touches does not block.
            if (n.dot(motion) < 0 && r.m_hitFraction < solidFraction) {
                solidFraction = r.m_hitFraction;
                solidNormal = n;
                blocked = true;
            }
        }
        return m_closestHitFraction;  // stays 1, so every candidate on the way is seen
    }
};

struct AnyHitCallback : btCollisionWorld::ConvexResultCallback {
    bool hit = false;
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult&, bool) override {
        hit = true;
        return 0;
    }
};

}  // namespace

// ---- The world --------------------------------------------------------------------------------

struct Physics::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &config};
    HandlePool<std::unique_ptr<Body>, ColliderTag> bodies;
    // The enabled bodies, with what the per-step change test reads, side by side in one array
    // so that testing 10 000 colliders that did not move touches little memory.
    struct Live {
        const Transform* transform;
        Body* body;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        bool turnFree;          // its rotation changes nothing (an uncentred sphere, a controller)
        Vec3 leafMin, leafMax;  // its broadphase leaf's box
    };
    std::vector<Live> live;
    std::vector<Body*> controllers;  // the enabled controllers, in enabling order
    std::vector<Body*> pending;      // enabled, not yet in the tree
    // Scratch, reused so a step allocates nothing.
    std::vector<Body*> sweepers;
    std::vector<ColliderHandle> touches;
    std::vector<SweepCallback::TriggerHit> passedHits;
    struct Contact {
        ColliderHandle controller, trigger;
    };
    std::vector<Contact> contacts;

    Impl() {
        broadphase.setVelocityPrediction(kBroadphasePrediction);
        // Pairs would only be found in calculateOverlappingPairs, which is never called: the
        // queries below ask the trees themselves.
        broadphase.m_deferedcollide = true;
        sweepers.reserve(256);
        pending.reserve(64);
        touches.reserve(64);
        passedHits.reserve(64);
        contacts.reserve(64);
    }

    Body* Get(ColliderHandle h) {
        auto* p = bodies.Get(h);
        return p ? p->get() : nullptr;
    }

    void BuildShape(Body& b);
    void Place(Body& b, const Vec3& p, const Quat& q, const Vec3& s);
    bool Sync(Body& b, const Vec3& p, const Quat& q, const Vec3& s, double mark);
    void Enable(Body& b);
    void Disable(Body& b);
    void FlushPending();
    void ReleaseProxy(Body& b) {
        if (btBroadphaseProxy* proxy = b.object.getBroadphaseHandle())
            broadphase.destroyProxy(proxy, &dispatcher);
        b.object.setBroadphaseHandle(nullptr);
    }
    void FindContacts(Body& controller);
    void Deliver(SceneObject& to, Collider& other);
};

namespace {
Physics* gInstalled = nullptr;
}

Physics::Physics() : impl_(std::make_unique<Impl>()) {}

Physics::~Physics() {
    // Colliders that outlive the world stop talking to it.
    impl_->bodies.ForEach([&](std::unique_ptr<Body>& b) {
        if (b->enabled) impl_->Disable(*b);
        impl_->ReleaseProxy(*b);
        if (b->collider) b->collider->physics_ = nullptr;
    });
    if (gInstalled == this) gInstalled = nullptr;
}

Physics& Physics::Get() {
    if (gInstalled) return *gInstalled;
    static Physics fallback;
    return fallback;
}

void Physics::Install(Physics* physics) { gInstalled = physics; }

size_t Physics::colliderCount() const { return impl_->bodies.size(); }
size_t Physics::enabledCount() const { return impl_->live.size(); }

// ---- Colliders --------------------------------------------------------------------------------

ColliderHandle Physics::Add(Collider& c) {
    auto body = std::make_unique<Body>();
    Body& b = *body;
    b.collider = &c;
    b.object.setUserPointer(&b);
    b.group = c.shape() == ColliderShape::Character ? kController : (c.isTrigger() ? kTrigger : kSolid);
    if (b.group == kController) {
        b.touching.reserve(32);
        b.passed.reserve(32);
    }
    b.handle = impl_->bodies.Add(std::move(body));
    return b.handle;
}

void Physics::Remove(ColliderHandle h, const Collider& c) {
    Body* b = impl_->Get(h);
    if (!b || b->collider != &c) return;
    if (b->enabled) impl_->Disable(*b);
    impl_->ReleaseProxy(*b);
    auto& pending = impl_->pending;
    pending.erase(std::remove(pending.begin(), pending.end(), b), pending.end());
    impl_->bodies.Remove(h);
}

void Physics::SetEnabled(ColliderHandle h, const Collider& c, bool enabled) {
    Body* b = impl_->Get(h);
    if (!b || b->collider != &c || b->enabled == enabled) return;
    if (enabled) {
        impl_->Enable(*b);
    } else {
        impl_->Disable(*b);
    }
}

void Physics::Rebuild(ColliderHandle h, const Collider& c) {
    Body* b = impl_->Get(h);
    if (!b || b->collider != &c) return;
    b->shapeDirty = true;
    if (b->group != kController) b->group = c.isTrigger() ? kTrigger : kSolid;
    if (!b->enabled) return;
    if (btBroadphaseProxy* proxy = b->object.getBroadphaseHandle()) proxy->m_collisionFilterGroup = b->group;
    impl_->Place(*b, b->position, b->rotation, b->scale);
}

void Physics::Impl::BuildShape(Body& b) {
    const Collider& c = *b.collider;
    const Vec3 s(std::fabs(b.scale.x), std::fabs(b.scale.y), std::fabs(b.scale.z));
    constexpr float kTiny = 1e-4f;
    switch (c.shape()) {
        case ColliderShape::Sphere: {
            const float r =
                std::max(kTiny, static_cast<const SphereCollider&>(c).radius() * std::max({s.x, s.y, s.z}));
            b.shape.Emplace<btSphereShape>(r);
            b.solid.kind = Solid::Sphere;
            b.solid.radius = r;
            b.minExtent = r;
            break;
        }
        case ColliderShape::Box: {
            const Vec3 h = glm::max(static_cast<const BoxCollider&>(c).size() * 0.5f * s, Vec3(kTiny));
            auto& box = b.shape.Emplace<btBoxShape>(ToBt(h));
            box.setMargin(std::min(box.getMargin(), std::min({h.x, h.y, h.z}) * 0.5f));
            b.solid.kind = Solid::Box;
            b.solid.halfExtents = h;
            b.minExtent = std::min({h.x, h.y, h.z});
            break;
        }
        case ColliderShape::Capsule:
        case ColliderShape::Character: {
            float radius, height;
            int axis;
            if (c.shape() == ColliderShape::Capsule) {
                const auto& cap = static_cast<const CapsuleCollider&>(c);
                radius = cap.radius();
                height = cap.height();
                axis = std::clamp(cap.direction(), 0, 2);
            } else {
                const auto& cc = static_cast<const CharacterController&>(c);
                radius = cc.radius();
                height = cc.height();
                axis = 1;
            }
            const float across = axis == 0   ? MaxAbs(s.y, s.z)
                                 : axis == 1 ? MaxAbs(s.x, s.z)
                                             : MaxAbs(s.x, s.y);
            const float r = std::max(kTiny, radius * across);
            const float h = std::max(0.0f, height * s[axis] - 2.0f * r);  // the straight part
            if (axis == 0) {
                b.shape.Emplace<btCapsuleShapeX>(r, h);
            } else if (axis == 1) {
                b.shape.Emplace<btCapsuleShape>(r, h);
            } else {
                b.shape.Emplace<btCapsuleShapeZ>(r, h);
            }
            b.solid.kind = Solid::Capsule;
            b.solid.radius = r;
            b.solid.halfExtents = Vec3(0.0f);
            b.solid.halfExtents[axis] = h * 0.5f;  // kept for Place: the segment's half-length
            b.minExtent = r;
            break;
        }
    }
    b.object.setCollisionShape(b.shape.get());
    b.offset = c.center();
    b.turnFree = b.group == kController || (b.solid.kind == Solid::Sphere && b.offset == Vec3(0.0f));
    if (b.turnFree) b.object.getWorldTransform().setBasis(btMatrix3x3::getIdentity());
    b.solid.rotation = Quat(1, 0, 0, 0);
    b.shapeDirty = false;
}

// Puts the body at an object pose: Bullet's transform, the analytic solid and the broadphase.
void Physics::Impl::Place(Body& b, const Vec3& p, const Quat& q, const Vec3& s) {
    const bool rescaled = s != b.scale;
    b.position = p;
    b.rotation = q;
    b.scale = s;
    if (rescaled || b.shapeDirty) BuildShape(b);
    Solid& solid = b.solid;
    btTransform& t = b.object.getWorldTransform();
    Vec3 centre;
    if (b.turnFree) {
        // An uncentred sphere turns without changing, and a controller stays upright: only
        // the origin moves (the basis stays the identity it was made with).
        centre = p + b.offset * s;
        t.setOrigin(ToBt(centre));
    } else {
        centre = p + q * (b.offset * s);
        t = btTransform(btQuaternion(q.x, q.y, q.z, q.w), ToBt(centre));
        solid.rotation = q;
    }
    solid.a = centre;
    if (solid.kind == Solid::Capsule) {
        const Vec3 half = b.turnFree ? solid.halfExtents : q * solid.halfExtents;
        solid.a = centre - half;
        solid.b = centre + half;
    }
    if (b.liveSlot < 0) return;
    Live& l = live[size_t(b.liveSlot)];
    l.position = p;
    l.rotation = q;
    l.scale = s;
    l.turnFree = b.turnFree;
    btVector3 lo, hi;
    if (solid.kind == Solid::Sphere) {
        const btVector3 r(solid.radius, solid.radius, solid.radius);
        lo = t.getOrigin() - r;
        hi = t.getOrigin() + r;
    } else {
        b.shape.get()->getAabb(t, lo, hi);
    }
    // Still inside its (grown) leaf: the tree has nothing to learn, and queries test the shape
    // itself. The leaf's box is kept beside the pose, so this costs no visit to the tree.
    if (FromBt(lo) == glm::max(FromBt(lo), l.leafMin) && FromBt(hi) == glm::min(FromBt(hi), l.leafMax))
        return;
    auto* proxy = static_cast<btDbvtProxy*>(b.object.getBroadphaseHandle());
    if (!proxy) return;  // joins the tree at the next flush
    broadphase.setAabb(proxy, lo, hi, &dispatcher);
    l.leafMin = FromBt(proxy->leaf->volume.Mins());
    l.leafMax = FromBt(proxy->leaf->volume.Maxs());
}

// Colliders enabled since the last step or query join the tree now, where their objects are
// by then. A scene's colliders are enabled while every object still stands at the origin, and
// a tree grown from 10 000 equal boxes degenerates into a list; placed first, it stays a tree.
void Physics::Impl::FlushPending() {
    size_t added = 0;
    for (Body* b : pending) {
        if (!b->enabled || b->object.getBroadphaseHandle()) continue;
        const Transform& tr = b->collider->transform();
        const Vec3 p = tr.position();
        const Quat q = tr.rotation();
        const Vec3 sc = tr.lossyScale();
        if (Finite(p) && Finite(q) && Finite(sc)) Place(*b, p, q, sc);
        btVector3 lo, hi;
        b->shape.get()->getAabb(b->object.getWorldTransform(), lo, hi);
        auto* proxy = static_cast<btDbvtProxy*>(broadphase.createProxy(
            lo, hi, b->shape.get()->getShapeType(), &b->object, b->group, kQuery, &dispatcher));
        b->object.setBroadphaseHandle(proxy);
        Live& l = live[size_t(b->liveSlot)];
        l.leafMin = FromBt(proxy->leaf->volume.Mins());
        l.leafMax = FromBt(proxy->leaf->volume.Maxs());
        ++added;
    }
    pending.clear();
    // Many at once (a scene starting): one rebuild beats the shape grown leaf by leaf. Leaves
    // keep their boxes.
    if (added > 64) broadphase.m_sets[0].optimizeTopDown();
}

void Physics::Impl::Enable(Body& b) {
    Transform& tr = b.collider->transform();
    Vec3 p = tr.position();
    Quat q = tr.rotation();
    Vec3 s = tr.lossyScale();
    if (!Finite(p) || !Finite(q) || !Finite(s)) {
        p = b.position;
        q = b.rotation;
        s = b.scale;
    }
    b.shapeDirty = true;
    Place(b, p, q, s);
    btVector3 lo, hi;
    b.shape.get()->getAabb(b.object.getWorldTransform(), lo, hi);
    // An empty box until the tree has its leaf: every move tries to update it.
    Vec3 leafMin(std::numeric_limits<float>::infinity()), leafMax(-std::numeric_limits<float>::infinity());
    if (auto* proxy = static_cast<btDbvtProxy*>(b.object.getBroadphaseHandle())) {
        // Back from a disable: the proxy waited in the tree, so a pooled bolt's every shot
        // costs no allocation.
        proxy->m_collisionFilterGroup = b.group;
        broadphase.setAabb(proxy, lo, hi, &dispatcher);
        leafMin = FromBt(proxy->leaf->volume.Mins());
        leafMax = FromBt(proxy->leaf->volume.Maxs());
    } else {
        pending.push_back(&b);
    }
    b.enabled = true;
    b.liveSlot = int32_t(live.size());
    live.push_back(Live{&tr, &b, b.position, b.rotation, b.scale, b.turnFree, leafMin, leafMax});
    // Its first motion is swept from where it entered the world.
    b.motion = Motion::Unknown;
    b.velocity = Vec3(0.0f);
    b.sweep = false;
    b.movedAt = MotionMark();
    if (b.group == kController) {
        b.touching.clear();
        b.passed.clear();
        controllers.push_back(&b);
    }
}

// The proxy stays in the tree, unseen: no query's mask admits group 0.
void Physics::Impl::Disable(Body& b) {
    // One still waiting for its leaf is skipped by the flush.
    if (btBroadphaseProxy* proxy = b.object.getBroadphaseHandle()) proxy->m_collisionFilterGroup = 0;
    b.enabled = false;
    live[size_t(b.liveSlot)] = live.back();
    live[size_t(b.liveSlot)].body->liveSlot = b.liveSlot;
    live.pop_back();
    b.liveSlot = -1;
    if (b.group == kController) {
        controllers.erase(std::find(controllers.begin(), controllers.end(), &b));
        b.touching.clear();
        b.passed.clear();
    } else {
        // Touching again after being switched back on is a new contact.
        for (Body* c : controllers) {
            auto& v = c->touching;
            v.erase(std::remove(v.begin(), v.end(), b.handle), v.end());
        }
    }
    sweepers.erase(std::remove(sweepers.begin(), sweepers.end(), &b), sweepers.end());
}

// Takes the transform's pose; true when the body moved. A trigger that keeps its velocity
// is marked to be swept from its last pose.
bool Physics::Impl::Sync(Body& b, const Vec3& p, const Quat& q, const Vec3& s, double mark) {
    b.sweep = false;
    if (!Finite(p) || !Finite(q) || !Finite(s)) return false;  // keep the last good pose
    const Vec3 d = p - b.position;
    if (b.group == kTrigger && d != Vec3(0.0f)) {
        double elapsed = mark - b.movedAt;
        if (elapsed <= 0.0) elapsed = Time::fixedDeltaTime();  // moved by a fixed-step hook
        const Vec3 v = d / float(std::max(elapsed, 1e-6));
        const float half = b.minExtent * 0.5f;
        // A move shorter than half its size cannot jump over anything the discrete test
        // would miss, so it needs neither a sweep nor the teleport test.
        bool steady = true;
        Motion next = b.motion == Motion::Unknown ? Motion::Measured : Motion::Steady;
        if (glm::dot(d, d) > half * half) {
            const float speed = glm::length(v), was = glm::length(b.velocity);
            const bool sameWay = glm::dot(v, b.velocity) > 0.9f * speed * was;
            switch (b.motion) {
                case Motion::Unknown:
                    break;
                // The time of the first motion is unsure (the collider may have been enabled
                // at any point of a frame), so only its direction is checked.
                case Motion::Measured:
                    steady = sameWay;
                    break;
                case Motion::Steady:
                    steady = sameWay && speed < 2.0f * was && speed > 0.5f * was;
                    break;
            }
            if (steady) {
                b.sweepFrom = b.object.getWorldTransform();
                b.sweep = true;
            }
        }
        // After a teleport the next motion is judged afresh, as after an enable.
        b.motion = steady ? next : Motion::Unknown;
        b.velocity = v;
        b.movedAt = mark;
    }
    Place(b, p, q, s);
    return true;
}

// ---- Steps ------------------------------------------------------------------------------------

void Physics::Step() {
    Impl& m = *impl_;
    const double mark = MotionMark();
    m.sweepers.clear();
    for (size_t i = 0; i < m.live.size(); ++i) {
        const Impl::Live& l = m.live[i];
        const Transform& tr = *l.transform;
        Vec3 p, sc;
        Quat q;
        if (!tr.parent()) {
            p = tr.localPosition();
            q = tr.localRotation();
            sc = tr.localScale();
        } else {
            p = tr.position();
            q = tr.rotation();
            sc = tr.lossyScale();
        }
        if (p == l.position && sc == l.scale && (l.turnFree || q == l.rotation)) continue;
        Body& b = *l.body;
        if (m.Sync(b, p, q, sc, mark) && b.sweep) m.sweepers.push_back(&b);
    }
    if (!m.pending.empty()) m.FlushPending();
    // A few leaves re-inserted per step keep the tree in shape as things move.
    for (btDbvt& tree : m.broadphase.m_sets) tree.optimizeIncremental(1 + tree.m_leaves / 1000);

    m.contacts.clear();
    for (Body* c : m.controllers) m.FindContacts(*c);
    // Handlers may switch colliders and objects on and off; each contact is checked again.
    for (size_t i = 0; i < m.contacts.size(); ++i) {
        const Impl::Contact contact = m.contacts[i];
        Body* c = m.Get(contact.controller);
        Body* t = m.Get(contact.trigger);
        if (!c || !t || !c->enabled || !t->enabled) continue;
        Collider& controller = *c->collider;
        Collider& trigger = *t->collider;
        m.Deliver(controller.sceneObject(), trigger);
        m.Deliver(trigger.sceneObject(), controller);
    }
}

void Physics::Impl::FindContacts(Body& c) {
    touches.clear();
    OverlapCallback overlaps(&c.object, touches);
    world.contactTest(&c.object, overlaps);

    btVector3 clo, chi;
    c.shape.get()->getAabb(c.object.getWorldTransform(), clo, chi);
    for (Body* s : sweepers) {
        btVector3 lo0, hi0, lo1, hi1;
        s->shape.get()->getAabb(s->sweepFrom, lo0, hi0);
        s->shape.get()->getAabb(s->object.getWorldTransform(), lo1, hi1);
        lo0.setMin(lo1);
        hi0.setMax(hi1);
        if (!TestAabbAgainstAabb2(lo0, hi0, clo, chi)) continue;
        AnyHitCallback hit;
        btCollisionWorld::objectQuerySingle(s->shape.get(), s->sweepFrom, s->object.getWorldTransform(),
                                            &c.object, c.shape.get(), c.object.getWorldTransform(), hit, 0);
        if (hit.hit) touches.push_back(s->handle);
    }

    touches.insert(touches.end(), c.passed.begin(), c.passed.end());
    c.passed.clear();
    std::sort(touches.begin(), touches.end(), HandleLess);
    touches.erase(std::unique(touches.begin(), touches.end()), touches.end());
    for (ColliderHandle h : touches)
        if (!std::binary_search(c.touching.begin(), c.touching.end(), h, HandleLess))
            contacts.push_back({c.handle, h});
    c.touching.swap(touches);
}

void Physics::Impl::Deliver(SceneObject& to, Collider& other) {
    const auto& components = to.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& comp = *components[i];
        if (comp.Overrides(kHookTriggerContact) && comp.isActiveAndEnabled()) comp.OnTriggerContact(other);
    }
}

// ---- Queries ----------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                           uint32_t layerMask) {
    return Get().Cast(origin, direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::SphereCast(const Vec3& origin, float radius, const Vec3& direction,
                                              float maxDistance, uint32_t layerMask) {
    return Get().Cast(origin, direction, maxDistance, layerMask, radius);
}

std::optional<RaycastHit> Physics::Cast(const Vec3& origin, const Vec3& direction, float maxDistance,
                                        uint32_t layerMask, float radius) const {
    if (!Finite(origin) || !Finite(direction) || std::isnan(maxDistance) || maxDistance <= 0.0f)
        return std::nullopt;
    if (!(radius >= 0.0f) || !std::isfinite(radius)) return std::nullopt;
    const float len = glm::length(direction);
    if (!(len > 1e-12f) || !std::isfinite(len)) return std::nullopt;
    const Vec3 d = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    if (!impl_->pending.empty()) impl_->FlushPending();
    RayCallback cb(origin, d, radius, reach, layerMask);
    const btVector3 grow(radius, radius, radius);
    impl_->broadphase.rayTest(ToBt(origin), ToBt(origin + d * reach), cb, -grow, grow);
    if (!cb.best) return std::nullopt;
    RaycastHit hit;
    hit.collider = cb.best->collider;
    hit.transform = &cb.best->collider->transform();
    hit.distance = cb.bestT;
    hit.point = origin + d * cb.bestT - cb.bestNormal * radius;  // where the sphere touches it
    hit.normal = cb.bestNormal;
    return hit;
}

// ---- Character controller ---------------------------------------------------------------------

uint32_t Physics::MoveCharacter(CharacterController& controller, const Vec3& motion) {
    Impl& m = *impl_;
    controller.velocity_ = Vec3(0.0f);
    Body* b = m.Get(controller.handle());
    if (!b || !b->enabled || !Finite(motion) || glm::dot(motion, motion) < 1e-14f) return kCollidedNone;
    if (!m.pending.empty()) m.FlushPending();
    Transform& tr = controller.transform();
    Vec3 p = tr.position();
    const Quat q = tr.rotation();
    const Vec3 s = tr.lossyScale();
    if (!Finite(p) || !Finite(q) || !Finite(s)) return kCollidedNone;
    const Vec3 start = p;
    m.Place(*b, p, q, s);  // the object may have been placed since the last step

    uint32_t flags = kCollidedNone;
    auto* shape = b->shape.get();
    btVector3 remaining = ToBt(motion);
    for (int i = 0; i < kSlideIterations && remaining.length2() > 1e-12f; ++i) {
        const btTransform from = b->object.getWorldTransform();
        btTransform to = from;
        to.setOrigin(from.getOrigin() + remaining);
        m.passedHits.clear();
        SweepCallback sweep(&b->object, remaining, m.passedHits);
        m.world.convexSweepTest(shape, from, to, sweep, 0);
        for (const auto& h : m.passedHits)
            if (h.fraction <= sweep.solidFraction) b->passed.push_back(h.handle);
        btScalar travel = 1;
        if (sweep.blocked) {
            // Stop a skin short of the contact, so the next sweep does not start touching it.
            const btScalar length = remaining.length();
            travel = std::max<btScalar>(0, sweep.solidFraction - controller.skinWidth / length);
            const btVector3 n = sweep.solidNormal.normalized();
            if (n.y() > 0.7f) {
                flags |= kCollidedBelow;
            } else if (n.y() < -0.7f) {
                flags |= kCollidedAbove;
            } else {
                flags |= kCollidedSides;
            }
            btVector3 rest = remaining * (1 - travel);
            remaining = rest - n * rest.dot(n);
        } else {
            remaining.setZero();
        }
        p += FromBt((to.getOrigin() - from.getOrigin()) * travel);
        m.Place(*b, p, q, s);
    }

    // Leave any solid it still overlaps (it started inside one, or a corner caught it).
    for (int i = 0; i < kDepenetrationIterations; ++i) {
        PenetrationCallback pen(&b->object);
        m.world.contactTest(&b->object, pen);
        if (pen.deepest >= 0) break;
        p += FromBt(pen.push);
        m.Place(*b, p, q, s);
        flags |= kCollidedSides;
    }

    if (!Finite(p)) return flags;
    tr.SetPosition(p);
    const float dt = Time::deltaTime();
    if (dt > 0.0f) controller.velocity_ = (p - start) / dt;
    return flags;
}

}  // namespace sg
