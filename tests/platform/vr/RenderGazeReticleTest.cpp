// The gaze reticle drawn where the gaze rests: a ring on a child of the head camera, placed by
// its material at the hit's distance, the same size to the eye at any depth, and at that depth
// in both eyes.

#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/FrameSteps.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderFixture.h"
#include "platform/vr/GazeInputModule.h"

namespace sg::test {
namespace {

// The least a reticle pointer does: ring at the hit's depth (in its own frame), at rest at
// its reach.
class RingPointer : public BasePointer {
public:
    static constexpr float kInner = 0.1f, kOuter = 0.2f;  // diameters per unit of distance

    void OnStart() override {
        BasePointer::OnStart();
        material = &GetComponent<MeshRenderer>()->material();
        Place(reach);
    }
    void OnPointerEnter(const PointerRaycastResult& r, bool) override { Aim(r); }
    void OnPointerHover(const PointerRaycastResult& r, bool) override { Aim(r); }
    void OnPointerExit(SceneObject*) override { Place(reach); }
    float MaxPointerDistance() const override { return reach; }

    void Aim(const PointerRaycastResult& r) { Place(transform().InverseTransformPoint(r.worldPosition).z); }
    void Place(float distance) {
        material->SetFloat("_InnerDiameter", kInner * distance);
        material->SetFloat("_OuterDiameter", kOuter * distance);
        material->SetFloat("_DistanceInMeters", distance);
        placedAt = distance;
    }

    Material* material = nullptr;
    float reach = 20.0f;
    float placedAt = 0.0f;
};

class RenderGazeReticle : public RenderTest {
protected:
    struct Steps : FrameSteps {
        Physics* physics = nullptr;
        GazeInputModule* gaze = nullptr;
        void StepCollisionWorld() override { physics->Step(); }
        void CastPointers() override { gaze->Process(); }
    };

    void SetUp() override {
        RenderTest::SetUp();
        Physics::Install(&physics_);
        GazeInputModule::Install(&gaze_);
        steps_.physics = &physics_;
        steps_.gaze = &gaze_;
        Camera& cam = MakeCamera(Vec3(0));
        head_ = &cam.transform();
        SceneObject& p = world().CreateObject("GazePointer", head_);
        auto material = std::make_shared<Material>(ShaderKind::Reticle);
        material->SetColor(Vec4(0, 1, 0, 1));
        p.AddComponent<MeshRenderer>(MeshFactory::ReticleRing(), material);
        pointer_ = &p.AddComponent<RingPointer>();
    }
    void TearDown() override {
        RenderTest::TearDown();
        GazeInputModule::Install(nullptr);
        Physics::Install(nullptr);
    }

    void Target(const Vec3& at) {
        SceneObject& o = world().CreateObject("Target");
        o.transform().SetPosition(at);
        o.AddComponent<SphereCollider>(0.5f, true);
    }
    void Look(const Vec3& direction) {
        head_->SetRotation(MathUtil::LookRotation(direction));
        world().StepFrame(steps_, 0.02);
    }
    void Stereo(float ipd, bool lenses) {
        StereoSetup s;
        s.enabled = true;
        s.ipd = ipd;
        if (!lenses) s.k1 = s.k2 = 0.0f;
        s.fieldOfView = 60.0f;
        renderer_.ForceStereo(s);
    }

    // The green pixels of the middle row in [x0, x1): their mean and their half-span.
    struct Ring {
        float centre = -1.0f, radius = 0.0f;
    };
    static Ring GreenRing(const Pixels& p, int x0, int x1) {
        const int row = p.height / 2;
        int lo = -1, hi = -1, n = 0;
        float sum = 0;
        for (int x = x0; x < x1; ++x) {
            const Vec3 c = p.At(x, row);
            if (!(c.g > 0.8f && c.r < 0.3f && c.b < 0.3f)) continue;
            if (lo < 0) lo = x;
            hi = x;
            sum += float(x - x0);
            ++n;
        }
        Ring r;
        if (n) r = Ring{sum / float(n), 0.5f * float(hi - lo + 1)};
        return r;
    }

    Physics physics_;
    GazeInputModule gaze_;
    Steps steps_;
    Transform* head_ = nullptr;
    RingPointer* pointer_ = nullptr;
};

TEST_F(RenderGazeReticle, RenderRingSitsAtTheGazeHitInMonoAndStereo) {
    Target({0, 0, 2.5f});  // its near side 2 units away
    Target({6.5f, 0, 0});  // 6 units away, to the right
    const float focal = 1.0f / std::tan(30.0f * MathUtil::kDeg2Rad);

    // Mono: centred, and the same size whatever the depth.
    for (const auto& [dir, depth] : {std::pair{Vec3(0, 0, 1), 2.0f}, std::pair{Vec3(1, 0, 0), 6.0f}}) {
        SCOPED_TRACE(depth);
        Look(dir);
        ASSERT_NEAR(pointer_->placedAt, depth, 1e-3f);
        const Pixels p = Frame();
        const Ring r = GreenRing(p, 0, p.width);
        ASSERT_GE(r.centre, 0.0f) << "the ring shows";
        EXPECT_NEAR(r.centre, 0.5f * float(p.width), 1.5f);
        EXPECT_NEAR(r.radius, 0.5f * RingPointer::kOuter * focal * 0.5f * float(p.height), 2.0f);
    }

    // Stereo: each eye sees it at the depth of what the gaze rests on.
    const float ipd = 0.3f;
    Stereo(ipd, false);
    for (const auto& [dir, depth] : {std::pair{Vec3(0, 0, 1), 2.0f}, std::pair{Vec3(1, 0, 0), 6.0f}}) {
        SCOPED_TRACE(depth);
        Look(dir);
        const Pixels p = Frame();
        const int half = p.width / 2;
        const Ring left = GreenRing(p, 0, half), right = GreenRing(p, half, p.width);
        ASSERT_GE(left.centre, 0.0f);
        ASSERT_GE(right.centre, 0.0f);
        const float eyeAspect = float(half) / float(p.height);
        EXPECT_NEAR(left.centre - right.centre, ipd / depth * focal / eyeAspect * float(half) * 0.5f, 2.0f);
        EXPECT_NEAR(left.radius, right.radius, 1.5f);
    }

    // Through the viewer's lenses it still shows in both eyes.
    Stereo(0.064f, true);
    const Pixels p = Frame();
    EXPECT_GE(GreenRing(p, 0, p.width / 2).centre, 0.0f);
    EXPECT_GE(GreenRing(p, p.width / 2, p.width).centre, 0.0f);

    // Gazing at nothing: back at its reach.
    Look({0, 1, 0});
    EXPECT_NEAR(pointer_->placedAt, pointer_->reach, 1e-3f);
}

}  // namespace
}  // namespace sg::test
