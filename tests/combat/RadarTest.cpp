/*
 * Checks the three parts of the radar: fighter markers, markers for rocks and bolts, and the
 * motion of the radar's body. Small scenes are built by hand inside a registered scene builder,
 * wired through public pointers and loaded at once. The marker tests place the objects and call
 * OnFrame directly, so they see the result of a single update without stepping the game. The body
 * test steps real frames instead, because it checks a turn that closes in over time.
 */
#include <gtest/gtest.h>

#include <vector>

#include "combat/Asteroid.h"
#include "combat/Enemy.h"
#include "combat/EnemyLaser.h"
#include "combat/Player.h"
#include "combat/RadarContacts.h"
#include "combat/RadarMovement.h"
#include "combat/RadarRender.h"
#include "frame/FrameTestSupport.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

using namespace sg;

namespace {

constexpr float kTol = 1e-4f;

void ExpectNear(const Vec3& a, const Vec3& b, float tol = kTol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A radar at (10, 5, 0) with a scale of 100 world units per radar unit, the craft at the origin
// and one marker per fighter. The game stays out of play, so nothing moves by itself.
class RadarTest : public ::testing::Test {
protected:
    // The scene's builder calls Build with the number of fighters, and loading at once fills the
    // pointers below before the test goes on. Set turnedBody before this call, since Build reads
    // it.
    void Load(int fighters) {
        h.world().scenes().Register("Radar", {nullptr, [this, fighters](Scene& s) { Build(s, fighters); }});
        h.world().scenes().LoadSceneNow("Radar");
    }
    void Build(Scene& s, int fighters) {
        player = &s.CreateObject("Player").AddComponent<Player>();
        Transform* body = nullptr;
        if (turnedBody) {
            // As in the play scene, where the radar hangs from a body that turns with the head.
            body = &s.CreateObject("Body").transform();
            body->SetPosition({-3.0f, 1.0f, 2.0f});
            body->SetRotation(MathUtil::Euler({15.0f, 40.0f, -10.0f}));
            body->SetLocalScale(Vec3(2.0f));
        }
        // Without a body the parent is null and the radar is a root object.
        SceneObject& r = s.CreateObject("Radar", body);
        // The position is set in world space after the parent is attached, so the radar stands at
        // the same centre under the turned and scaled body as it does alone.
        r.transform().SetPosition(radarCentre);
        radar = &r.AddComponent<RadarRender>();
        radar->player = player;
        // The value works as a divisor for drawing, not as the limit for showing: a fighter 300
        // away is drawn 3 from the centre, while markers are shown up to a distance of 750.
        radar->maxRange = 100.0f;
        enemies.clear();
        markers.clear();
        for (int i = 0; i < fighters; ++i) {
            enemies.push_back(&s.CreateObject("Enemy").AddComponent<Enemy>());
            SceneObject& m = s.CreateObject("Marker", &r.transform());
            // The order of creation matters: the accessors below fetch line, stalk and blip as
            // children 0, 1 and 2.
            for (const char* part : {"Line", "Stalk", "Blip"}) {
                SceneObject& p = s.CreateObject(part, &m.transform());
                // The two thicknesses differ, so a test can tell that the radar changes only the
                // length, y, and doesn't mix up x and z.
                p.transform().SetLocalScale({0.02f, 1.0f, 0.03f});
            }
            markers.push_back(&m.transform());
            // Fighter and marker go in together, so the same index in both lists means the same
            // pair.
            radar->enemy.push_back(enemies.back());
            radar->marker.push_back(&m.transform());
        }
    }
    Transform& Line(int i) { return markers[size_t(i)]->GetChild(0); }
    Transform& Stalk(int i) { return markers[size_t(i)]->GetChild(1); }
    Transform& Blip(int i) { return markers[size_t(i)]->GetChild(2); }
    bool Shown(int i) { return markers[size_t(i)]->sceneObject().activeSelf(); }

    test::GameHarness h;
    bool turnedBody = false;
    const Vec3 radarCentre{10.0f, 5.0f, 0.0f};
    Player* player = nullptr;
    RadarRender* radar = nullptr;
    std::vector<Enemy*> enemies;
    std::vector<Transform*> markers;
};

// The limit is strict: at 750 the marker is hidden, at 749.99 it shows. A fighter's own state
// counts as well as its distance.
TEST_F(RadarTest, MarkerShowsOnlyActiveFightersNearerThanTheRange) {
    Load(4);
    enemies[0]->Activate({750.0f, 0.0f, 0.0f}, 15.0f);  // exactly at the range: hidden
    enemies[1]->Activate({749.99f, 0.0f, 0.0f}, 15.0f);
    enemies[2]->Activate({0.0f, 0.0f, 300.0f}, 15.0f);
    enemies[2]->Deactivate();  // inactive: hidden however near
    // The distance is √(450² + 590²), about 742, so this one is just inside the range.
    enemies[3]->Activate({0.0f, -450.0f, 590.0f}, 15.0f);
    radar->OnFrame();
    EXPECT_FALSE(Shown(0));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(2));
    EXPECT_TRUE(Shown(3));
    // A marker that was shown is hidden again once its fighter leaves the range.
    enemies[1]->Activate({800.0f, 0.0f, 0.0f}, 15.0f);
    radar->OnFrame();
    EXPECT_FALSE(Shown(1));
}

// The parameter is turnedBody, so the same cases run with the radar as a root object and under a
// turned body.
class RadarMarkerTest : public RadarTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RadarMarkerTest, MarkerPartsSpanFromThePlaneToTheBlip) {
    struct Case {
        Vec3 enemy;
        float bearing;  // degrees
    };
    const Case cases[] = {
        {{300.0f, 200.0f, 0.0f}, 90.0f},  // to the right, above
        {{0.0f, -150.0f, 400.0f}, 0.0f},  // ahead, below: the stalk hangs under the plane
        {{-300.0f, 0.0f, -300.0f}, 225.0f},
    };
    // The model keeps the world's axes, also where the radar's body is turned and scaled.
    turnedBody = GetParam();
    Load(1);
    // All cases share one marker, so each update must also replace what the case before left in
    // its parts.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bearing);
        enemies[0]->Activate(c.enemy, 15.0f);
        radar->OnFrame();
        // For the first case v is (3, 2, 0) and the blip sits at (13, 7, 0). The line is 3 long
        // with its middle at (11.5, 5, 0), and the stalk is 2 long with its middle at (13, 6, 0).
        const Vec3 v = c.enemy / 100.0f, b = radarCentre + v;
        ExpectNear(markers[0]->position(), b);
        ExpectNear(Blip(0).position(), b);
        const float w = std::sqrt(v.x * v.x + v.z * v.z);
        ExpectNear(Line(0).localScale(), {0.02f, w, 0.03f});
        ExpectNear(Line(0).position(), radarCentre + Vec3(v.x, 0.0f, v.z) * 0.5f);
        // Lying flat, its length (local up) along the bearing.
        ExpectNear(Line(0).up(), glm::normalize(Vec3(v.x, 0.0f, v.z)));
        // The bearing runs clockwise from +z, seen from above: +x is 90°, and equal parts of −x
        // and −z make 225°.
        EXPECT_NEAR(Line(0).eulerAngles().y, c.bearing, 1e-2f);
        // The stalk's length keeps its sign. For the fighter below, v.y is −1.5, the blip is at
        // height 3.5 and the stalk's middle at 4.25, halfway up to the plane at 5.
        ExpectNear(Stalk(0).localScale(), {0.02f, v.y, 0.03f});
        ExpectNear(Stalk(0).position(), b - Vec3(0.0f, v.y * 0.5f, 0.0f));
    }
}

INSTANTIATE_TEST_SUITE_P(RootOrTurnedBody, RadarMarkerTest, ::testing::Bool());

// With x and z both 0 there is no direction to lay the line along. It must shrink to nothing at
// the centre, while the stalk still spans the full height of 5.
TEST_F(RadarTest, FighterStraightAboveHasABearingLineOfNoLength) {
    Load(1);
    enemies[0]->Activate({0.0f, 500.0f, 0.0f}, 15.0f);
    radar->OnFrame();
    EXPECT_EQ(Line(0).localScale().y, 0.0f);
    ExpectNear(Line(0).position(), radarCentre);
    EXPECT_NEAR(Stalk(0).localScale().y, 5.0f, kTol);
    ExpectNear(Stalk(0).position(), radarCentre + Vec3(0.0f, 2.5f, 0.0f));
}

// Here markers aren't tied to objects by index. Each update hands the markers of a kind to those
// of its objects that are active and in range, from the front of the list, and hides the markers
// left over.
TEST(RadarContacts, RocksAndBoltsInRangeTakeTheirKindsMarkersInListOrder) {
    test::GameHarness h;
    RadarContacts* radar = nullptr;
    std::vector<Asteroid*> rocks;
    std::vector<EnemyLaser*> bolts;
    std::vector<Transform*> rockMarkers, boltMarkers;
    // The builder captures the locals by reference, which holds because it runs inside this test,
    // during the load below.
    h.world().scenes().Register(
        "Contacts", {nullptr, [&](Scene& s) {
                         Player& player = s.CreateObject("Player").AddComponent<Player>();
                         SceneObject& r = s.CreateObject("Radar");
                         radar = &r.AddComponent<RadarContacts>();
                         radar->player = &player;
                         radar->maxRange = 100.0f;
                         auto marker = [&](std::vector<Transform*>& into) {
                             SceneObject& m = s.CreateObject("Marker", &r.transform());
                             for (const char* part : {"Line", "Stalk", "Blip"})
                                 s.CreateObject(part, &m.transform());
                             into.push_back(&m.transform());
                         };
                         for (int i = 0; i < 3; ++i) {
                             rocks.push_back(&s.CreateObject("Asteroid").AddComponent<Asteroid>());
                             bolts.push_back(&s.CreateObject("EnemyLaser").AddComponent<EnemyLaser>());
                         }
                         // Two markers of each kind for three objects of each kind, so a marker
                         // can't simply follow the index of its object.
                         for (int i = 0; i < 2; ++i) marker(rockMarkers), marker(boltMarkers);
                         radar->asteroids = rocks;
                         radar->bolts = bolts;
                         radar->asteroidMarkers = rockMarkers;
                         radar->boltMarkers = boltMarkers;
                     }});
    h.world().scenes().LoadSceneNow("Contacts");
    const Vec3 at[] = {{900, 0, 0}, {0, 0, 300}, {0, -200, 0}};  // out of range, in, in
    for (int i = 0; i < 3; ++i) {
        // The rocks are switched on by hand, since nothing in this scene starts them.
        rocks[size_t(i)]->isActive = true;
        rocks[size_t(i)]->transform().SetPosition(at[i]);
    }
    bolts[1]->Activate({0, 0, 500}, Quat(1, 0, 0, 0));  // only one bolt in flight
    radar->OnFrame();
    // The two rocks in range, in list order; the first is skipped for its distance.
    ASSERT_TRUE(rockMarkers[0]->sceneObject().activeSelf() && rockMarkers[1]->sceneObject().activeSelf());
    // The first marker shows the second rock: 300 along z divided by 100 gives 3, with the radar
    // at the origin.
    ExpectNear(rockMarkers[0]->GetChild(2).position(), Vec3(0, 0, 3));
    ExpectNear(rockMarkers[1]->GetChild(2).position(), Vec3(0, -2, 0));
    // The bolt in flight is the second in the list, yet it takes the first marker.
    EXPECT_TRUE(boltMarkers[0]->sceneObject().activeSelf());
    ExpectNear(boltMarkers[0]->GetChild(2).position(), Vec3(0, 0, 5));
    EXPECT_FALSE(boltMarkers[1]->sceneObject().activeSelf());
    // A rock that drifts out gives its marker up.
    rocks[2]->transform().SetPosition({0, -800, 0});
    radar->OnFrame();
    EXPECT_TRUE(rockMarkers[0]->sceneObject().activeSelf());
    EXPECT_FALSE(rockMarkers[1]->sceneObject().activeSelf());
}

TEST(RadarMovement, BodyLagsTheHeadsYawAndNeverTiltsWhilePartsSpinUpright) {
    test::GameHarness h;
    RadarMovement* motion = nullptr;
    Transform *head = nullptr, *top = nullptr, *bottom = nullptr;
    h.world().scenes().Register("Body", {nullptr, [&](Scene& s) {
                                             head = &s.CreateObject("Head").transform();
                                             SceneObject& body = s.CreateObject("RadarBody");
                                             top = &s.CreateObject("Top", &body.transform()).transform();
                                             bottom =
                                                 &s.CreateObject("Bottom", &body.transform()).transform();
                                             motion = &body.AddComponent<RadarMovement>();
                                             motion->mainCamera = head;
                                             motion->top = top;
                                             motion->bottom = bottom;
                                         }});
    h.world().scenes().LoadSceneNow("Body");
    Transform& body = motion->transform();
    // Only the yaw of 90° may reach the body; the pitch and the roll are there to show that they
    // don't.
    head->SetRotation(MathUtil::Euler({35.0f, 90.0f, 20.0f}));  // pitched and rolled as well
    h.Step();
    const float first = body.eulerAngles().y;
    EXPECT_GT(first, 1.0f);
    EXPECT_LT(first, 20.0f);  // 8 % of the way, not all of it
    // If each frame closes 8 % of the gap, 90 · 0.92^121 leaves about 0.004° after the 121 frames,
    // inside the tolerance below.
    h.Step(120);
    const Vec3 e = body.eulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 0.01f);
    // Angles may come back just under 360 as well as just over 0. The shift maps both close to 0:
    // 359.999 becomes −0.001.
    EXPECT_NEAR(std::fmod(e.x + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    EXPECT_NEAR(std::fmod(e.z + 180.0f, 360.0f) - 180.0f, 0.0f, 1e-3f);
    // With no spin the parts keep their quarter turn about x.
    EXPECT_NEAR(MathUtil::Angle(top->rotation(), MathUtil::Euler({90.0f, 0.0f, 0.0f})), 0.0f, 1e-2f);
    EXPECT_NEAR(MathUtil::Angle(bottom->rotation(), MathUtil::Euler({90.0f, 0.0f, 0.0f})), 0.0f, 1e-2f);
}

}  // namespace
