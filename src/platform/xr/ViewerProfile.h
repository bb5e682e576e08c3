#pragma once
// The optics of a phone viewer: what the stereo renderer needs to undo its lenses' barrel
// distortion and to place the two eyes.

#include <string>
#include <string_view>
#include <vector>

namespace sg {

struct ViewerProfile {
    std::string name;
    float k1 = 0.0f;  // radial distortion: r' = r * (1 + k1 r^2 + k2 r^4)
    float k2 = 0.0f;
    float fieldOfView = 90.0f;         // vertical, per eye, degrees
    float interLensDistance = 0.064f;  // scene units (metres), the default eye separation

    static const std::vector<ViewerProfile>& All();  // the shipped profiles, default first
    static const ViewerProfile& Default();
    static const ViewerProfile* Find(std::string_view name);  // nullptr if unknown
};

}  // namespace sg
