#include "platform/xr/ViewerProfile.h"

namespace sg {

const std::vector<ViewerProfile>& ViewerProfile::All() {
    // The two common cardboard generations: the later one has stronger lenses, a wider view
    // and a slightly wider lens spacing.
    static const std::vector<ViewerProfile> profiles = {
        {"cardboard-v2", 0.34f, 0.55f, 90.0f, 0.064f},
        {"cardboard-v1", 0.441f, 0.156f, 80.0f, 0.060f},
    };
    return profiles;
}

const ViewerProfile& ViewerProfile::Default() { return All().front(); }

const ViewerProfile* ViewerProfile::Find(std::string_view name) {
    for (const auto& p : All())
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace sg
