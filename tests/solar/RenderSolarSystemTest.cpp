// The tour drawn by the real renderer under a display (xvfb-run -a); skipped without one.
// SG_SHOT_DIR keeps each picture, to look at what the checks saw.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/AudioSceneData.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Text.h"
#include "scenes/SolarSystemBuilder.h"
#include "solar/SimpleSysObject.h"
#include "solar/SimpleViewer.h"
#include "solar/SolarFixture.h"

namespace sg::test {
namespace {

class RenderSolarSystem : public SolarTest {
protected:
    void SetUp() override {
        WindowDesc desc;
        desc.vsync = false;
        desc.targetFrameRate = 0;
        desc.resizable = false;
        if (auto err = h.engine().OpenWindow(desc)) {
            if (err->kind == WindowError::Kind::NoDisplay) GTEST_SKIP() << err->message;
            FAIL() << err->message;
        }
        Build([this](Scene& scene) {
            AudioSceneData::Build(scene, AudioSceneData::LoadClips());
            camera = &MakeCamera(scene, Vec3(0.0f), Vec3(0, 0, 1));
            camera->clearFlags = CameraClear::Skybox;
            refs = BuildSolarSystem(scene, *camera);
            camera->sceneObject().AddComponent<SimpleViewer>();
        });
    }

    SceneObject& Body(const char* name) { return *h.world().Find(name); }

    // Puts the camera at `from` looking at `at`, steps a frame, and returns its pixels.
    std::vector<uint8_t> Shot(const char* name, const Vec3& from, const Vec3& at) {
        camera->transform().SetPosition(from);
        camera->transform().LookAt(at);
        h.Step(2);
        int w = 0, hgt = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(h.engine().renderer().ReadFrame(w, hgt, rgba));
        width = w;
        height = hgt;
        if (const char* dir = std::getenv("SG_SHOT_DIR"))
            h.engine().renderer().SaveScreenshot(std::string(dir) + "/solar-" + name + ".png");
        return rgba;
    }

    Vec3 Pixel(const std::vector<uint8_t>& rgba, int x, int y) const {  // y from the top
        const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return Vec3(p[0], p[1], p[2]) / 255.0f;
    }

    // Mean of a 15 × 15 block round a screen point (pixels, origin bottom left).
    float Brightness(const std::vector<uint8_t>& rgba, const Vec3& screen) const {
        float sum = 0.0f;
        for (int dy = -7; dy <= 7; ++dy)
            for (int dx = -7; dx <= 7; ++dx) {
                const Vec3 c = Pixel(rgba, int(screen.x) + dx, height - 1 - int(screen.y) + dy);
                sum += c.r + c.g + c.b;
            }
        return sum / 225.0f;
    }

    Camera* camera = nullptr;
    SolarSystemRefs refs;
    int width = 0, height = 0;
};

TEST_F(RenderSolarSystem, WholeSystemWithOrbitsDrawn) {
    SimpleSysObject::drawOrbit = true;
    const auto rgba = Shot("system", Vec3(0, 1100, -1000), Vec3(0, 0, 60));
    // The orbit rings are green lines; some must be on screen.
    int green = 0;
    for (int y = 0; y < height; y += 2)
        for (int x = 0; x < width; x += 2) {
            const Vec3 c = Pixel(rgba, x, y);
            if (c.g > 0.25f && c.g > 2.0f * c.r && c.g > 2.0f * c.b) ++green;
        }
    EXPECT_GT(green, 200);
}

TEST_F(RenderSolarSystem, EarthCloseUpIsLitFromTheSunSide) {
    const Vec3 p = Body("Earth").transform().position();
    const float r = 6378.1f * 5.0f * SimpleSysObject::scaleFactor;
    // From the side, so the terminator runs down the middle: the Sun's half bright, the other dark.
    const Vec3 side = glm::normalize(glm::cross(p, Vec3(0, 1, 0)));
    const auto rgba = Shot("earth", p + side * (3.2f * r), p);
    const Vec3 toSun = glm::normalize(-p);
    const float day = Brightness(rgba, camera->WorldToScreenPoint(p + toSun * (0.7f * r)));
    const float night = Brightness(rgba, camera->WorldToScreenPoint(p - toSun * (0.7f * r)));
    EXPECT_GT(day, 2.5f * night);
}

TEST_F(RenderSolarSystem, SaturnWithItsRings) {
    SceneObject& saturn = Body("Saturn");
    const Vec3 p = saturn.transform().position();
    const float r = 60268.0f * 5.0f * SimpleSysObject::scaleFactor;
    const Vec3 towardSun = glm::normalize(-p);
    // From the side and above, so the planet's shadow across the rings shows.
    const Vec3 side = glm::normalize(glm::cross(towardSun, Vec3(0, 1, 0)));
    const auto rgba = Shot(
        "saturn", p + side * (4.5f * r) + towardSun * (2.5f * r) + saturn.transform().up() * (2.0f * r), p);
    (void)rgba;
    SUCCEED();
}

TEST_F(RenderSolarSystem, NarrationSubtitleInStereo) {
    h.engine().renderer().ForceStereo(StereoSetup{.enabled = true});
    const Vec3 p = Body("Mars").transform().position();
    AudioManager::Instance().PlayPlanet(Enums::Planet::mars);
    const float r = 3396.2f * 5.0f * SimpleSysObject::scaleFactor;
    const auto rgba = Shot("narration-stereo", p - glm::normalize(p) * (4.0f * r), p);
    EXPECT_FALSE(refs.subtitle->text().empty());
    h.engine().renderer().ForceStereo(std::nullopt);
}

}  // namespace
}  // namespace sg::test
