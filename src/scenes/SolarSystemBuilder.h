#pragma once
// The solar tour's part of "Playgame": the Sun and the nine bodies of Enums::Planet as root
// objects named "Sun", "Mercury" … "Pluto" (tag "Planet"), their major moons, Saturn's rings,
// name labels, the sun flare, and the tour HUD (the viewer's status "BtnLText" and the
// narration subtitle on a camera-plane canvas, so both eyes see them in VR).
//
// The play scene's builder calls it with its main camera and gives VRManager the refs; the
// SimpleViewer goes on the object that flies the view (the craft).

#include <memory>
#include <vector>

#include "platform/core/MathUtil.h"

namespace sg {

class Camera;
class Mesh;
class Scene;
class SceneObject;
class Text;
class Texture;
class Transform;

// The meshes and painted maps of the tour, which take a while to make: made off the main
// thread while the loading screen runs (PrepareSolarSystemArt), used by the build.
struct SolarSystemArt {
    std::shared_ptr<Mesh> sphere, rock, quad, ring;
    std::vector<std::shared_ptr<Texture>> maps;  // one per body, in the builder's order
    std::shared_ptr<Texture> rings, halo, corona, flare;
};
std::shared_ptr<SolarSystemArt> PrepareSolarSystemArt();  // any thread

struct SolarSystemRefs {
    SceneObject* sun = nullptr;
    std::vector<Transform*> planets;  // every body but the Sun (planets, then moons)
    Text* status = nullptr;           // "BtnLText"
    Text* subtitle = nullptr;
    Vec3 viewStart{0.0f};   // a good place to begin the tour: near the Earth,
    Vec3 viewTarget{0.0f};  // looking at it
};

// Without art, it makes its own (tests, benchmarks).
SolarSystemRefs BuildSolarSystem(Scene& scene, Camera& mainCamera, const SolarSystemArt* art = nullptr);

// The tour's part of --state-out: timeScale, selectedBody, followedBody (an object's name or
// null) and drawOrbit. Once, at scene registration.
void RegisterSolarStateFields();

}  // namespace sg
