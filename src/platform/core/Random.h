#pragma once
// The one seeded generator of the game. Its own arithmetic (no std distributions, whose
// results differ between standard libraries) so a seed gives the same run on every machine.

#include <cstdint>

#include <glm/vec3.hpp>

namespace sg {

class Random {
public:
    static void InitState(uint64_t seed);
    static float Range(float a, float b);  // both ends included
    static int Range(int a, int b);        // a included, b excluded; a when b <= a
    static float value();                  // 0…1, both ends included
    static glm::vec3 OnUnitSphere();
    static glm::vec3 InsideUnitSphere();

    static uint32_t NextU32();

private:
    static uint64_t state_;
};

}  // namespace sg
