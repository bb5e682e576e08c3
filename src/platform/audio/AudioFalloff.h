#pragma once
// How a spatial source softens with distance (OpenAL's clamped inverse distance): in full within
// `referenceDistance`, and beyond it at referenceDistance / (referenceDistance + rolloff ×
// (distance - referenceDistance)). A rolloff of 1 halves the level at twice the distance; a
// smaller one carries the sound further.

namespace sg {

struct AudioFalloff {
    float referenceDistance = 10.0f;  // scene units
    float rolloff = 1.0f;
};

}  // namespace sg
