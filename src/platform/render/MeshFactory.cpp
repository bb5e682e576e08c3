/*
 * Builds triangle meshes on the CPU from sizes, counts and seeds, with no state kept between
 * calls. The sphere, rock, flat ring, quad and gaze ring are index grids over shared vertices,
 * while the hulls and the bolt are appended face by face through AddTriangle, so that no two faces
 * share a vertex. Helpers only append to the mesh they are given; a caller that colours parts
 * notes the vertex count before a part and paints from there afterwards. Most builders end in
 * Finish, which fills in missing normals and then the bounds, so the vertices must be final by
 * then.
 */
#include "platform/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include <glm/geometric.hpp>

namespace sg {

namespace {

constexpr float kPi = 3.14159265358979f;

// Integer hash noise, so the same seed makes the same rock everywhere.
uint32_t Hash(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

// A repeatable value in −1…1 for one lattice point. Negative coordinates are fine: the casts and
// products wrap modulo 2^32, and only the low 16 bits of the hash are used, so 0 gives −1 and
// 65535 gives 1.
float Lattice(int x, int y, int z, uint32_t seed) {
    const uint32_t h =
        Hash(uint32_t(x) * 73856093u ^ uint32_t(y) * 19349663u ^ uint32_t(z) * 83492791u ^ seed);
    return float(h & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}

// Blends the values at the eight lattice corners around p, first along x, then y, then z. As a
// weighted mean of corner values the result also stays within −1…1.
float ValueNoise(const Vec3& p, uint32_t seed) {
    // floor, not a plain cast, which would round −0.3 to 0 and leave a negative fraction; with
    // floor the cell is −1 and the fraction 0.7.
    const int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y)), z0 = int(std::floor(p.z));
    const Vec3 f = p - Vec3(float(x0), float(y0), float(z0));
    // Smoothstep weights: their slope is zero at both ends of a cell, so no crease shows where
    // cells meet. A fraction of 0.25 becomes 0.0625 * 2.5 = 0.156.
    const Vec3 s = f * f * (3.0f - 2.0f * f);
    float c[2][2][2];
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j)
            for (int k = 0; k < 2; ++k) c[i][j][k] = Lattice(x0 + i, y0 + j, z0 + k, seed);
    auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
    const float x00 = lerp(c[0][0][0], c[1][0][0], s.x), x10 = lerp(c[0][1][0], c[1][1][0], s.x);
    const float x01 = lerp(c[0][0][1], c[1][0][1], s.x), x11 = lerp(c[0][1][1], c[1][1][1], s.x);
    return lerp(lerp(x00, x10, s.y), lerp(x01, x11, s.y), s.z);
}

// Turns an indexed mesh into one with its own vertices per face, for hard-edged shading.
void Facet(Mesh& m) {
    std::vector<Vec3> v;
    std::vector<uint32_t> idx;
    v.reserve(m.indices.size());
    idx.reserve(m.indices.size());
    for (uint32_t i : m.indices) {
        idx.push_back(uint32_t(v.size()));
        v.push_back(m.vertices[i]);
    }
    m.vertices = std::move(v);
    m.indices = std::move(idx);
    m.uv.clear();
    m.RecalculateNormals();
}

// Always adds three new vertices, even where positions repeat. That lets each face have a colour
// of its own, and lets callers walk the vertices in steps of three to visit faces.
void AddTriangle(Mesh& m, const Vec3& a, const Vec3& b, const Vec3& c) {
    const uint32_t base = uint32_t(m.vertices.size());
    m.vertices.push_back(a);
    m.vertices.push_back(b);
    m.vertices.push_back(c);
    m.indices.push_back(base);
    m.indices.push_back(base + 1);
    m.indices.push_back(base + 2);
}

// A closed convex-ish solid from a ring of cross-section points swept between stations along z.
void AddLoft(Mesh& m, const std::vector<std::pair<float, std::vector<Vec2>>>& stations) {
    // Each pair of neighbouring stations is joined by a band of quads, two triangles per quad.
    // Every ring needs the same number of points, since r1 is indexed by the count of r0, and the
    // points must run from +y towards +x with z rising from station to station, or the faces turn
    // inward. The two ends get no cap: callers shrink the end ring to a point or add a plate.
    for (size_t s = 0; s + 1 < stations.size(); ++s) {
        const auto& [z0, r0] = stations[s];
        const auto& [z1, r1] = stations[s + 1];
        const size_t n = r0.size();
        for (size_t i = 0; i < n; ++i) {
            const size_t j = (i + 1) % n;
            const Vec3 a(r0[i], z0), b(r0[j], z0), c(r1[i], z1), d(r1[j], z1);
            AddTriangle(m, a, c, b);
            AddTriangle(m, b, c, d);
        }
    }
}

// Normals a builder has already set are kept; they are worked out only when there are none. The
// bounds come last because they depend on the finished vertices.
std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, bool facet) {
    if (facet)
        Facet(*m);
    else if (m->normals.empty())
        m->RecalculateNormals();
    m->RecalculateBounds();
    return m;
}

}  // namespace

// Both counts are divisors and must be at least 1. The defaults give 49 * 25 = 1225 vertices and
// 48 * 24 * 6 = 6912 indices.
std::shared_ptr<Mesh> MeshFactory::UvSphere(float radius, int longitudes, int latitudes) {
    auto m = std::make_shared<Mesh>();
    for (int lat = 0; lat <= latitudes; ++lat) {
        const float v = float(lat) / float(latitudes);
        const float theta = v * kPi;  // from the north pole down
        // Runs one step past the last segment: the seam's vertices exist twice, at u = 0 and u =
        // 1, so the texture does not run backwards across the final strip.
        for (int lon = 0; lon <= longitudes; ++lon) {
            const float u = float(lon) / float(longitudes);
            const float phi = u * 2.0f * kPi;
            const Vec3 n(std::sin(theta) * std::sin(phi), std::cos(theta), std::sin(theta) * std::cos(phi));
            m->vertices.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.emplace_back(u, 1.0f - v);
        }
    }
    const int row = longitudes + 1;
    for (int lat = 0; lat < latitudes; ++lat)
        for (int lon = 0; lon < longitudes; ++lon) {
            // b is the next vertex along the row, c and d lie one row further south. In the rows
            // at the poles one triangle of each quad has no area, because a whole row of vertices
            // sits on one point there.
            const uint32_t a = uint32_t(lat * row + lon), b = a + 1, c = a + uint32_t(row), d = c + 1;
            m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    return Finish(m, false);
}

std::shared_ptr<Mesh> MeshFactory::RockyIcosphere(uint32_t seed, int subdivisions, float roughness,
                                                  float radius) {
    auto m = std::make_shared<Mesh>();
    // The golden ratio: the twelve corners of an icosahedron are the permutations of (±1, ±t, 0)
    // below, here scaled to unit length.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    m->vertices = {{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                   {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& v : m->vertices) v = glm::normalize(v);
    m->indices = {0, 11, 5,  0, 5,  1, 0, 1, 7, 0, 7,  10, 0, 10, 11, 1, 5, 9, 5, 11,
                  4, 11, 10, 2, 10, 7, 6, 7, 1, 8, 3,  9,  4, 3,  4,  2, 3, 2, 6, 3,
                  6, 8,  3,  8, 9,  4, 9, 5, 2, 4, 11, 6,  2, 10, 8,  6, 7, 9, 8, 1};
    // Each pass splits every triangle into four, giving 20 * 4^s faces: 20, 80, 320. Two passes
    // more therefore cost sixteen times the faces.
    for (int s = 0; s < subdivisions; ++s) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> mid;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // Neighbouring faces walk their common edge in opposite directions, so the key is
            // sorted to make both find the same midpoint. Without that the vertex would be doubled
            // and the surface would no longer share it.
            const auto key = std::minmax(a, b);
            auto it = mid.find(key);
            if (it != mid.end()) return it->second;
            const uint32_t i = uint32_t(m->vertices.size());
            m->vertices.push_back(glm::normalize(m->vertices[a] + m->vertices[b]));
            mid.emplace(key, i);
            return i;
        };
        std::vector<uint32_t> next;
        for (size_t i = 0; i < m->indices.size(); i += 3) {
            const uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
            const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, all in the turn of the parent, so the
            // winding survives each pass.
            next.insert(next.end(), {a, ab, ca, b, bc, ab, c, ca, bc, ab, bc, ca});
        }
        m->indices = std::move(next);
    }
    // The seed also picks the overall proportions: x is stretched by 1 to 1.35 and z by 1 to 1.25,
    // while y stays as it is.
    const Vec3 stretch(1.0f + 0.35f * (Lattice(1, 2, 3, seed) * 0.5f + 0.5f), 1.0f,
                       1.0f + 0.25f * (Lattice(3, 2, 1, seed) * 0.5f + 0.5f));
    for (Vec3& v : m->vertices) {
        // Noise is read at the point on the unit sphere, before it is moved, so a corner gets the
        // same offset at each subdivision level and the coarse rock keeps the outline of the fine
        // one. The weights add up to 1, so n stays in −1…1; with roughness 0.3 and radius 0.5 a
        // point lands 0.35 to 0.65 from the centre before stretching. Roughness must stay below 1
        // to keep that distance positive.
        const float n = ValueNoise(v * 1.7f, seed) * 0.7f + ValueNoise(v * 3.9f, seed + 17u) * 0.3f;
        v = v * stretch * (radius * (1.0f + roughness * n));
    }
    m->flatShading = true;
    if (subdivisions > 0) m->lod = RockyIcosphere(seed, 0, roughness, radius);
    return Finish(m, false);
}

std::shared_ptr<Mesh> MeshFactory::FighterHull() {
    auto m = std::make_shared<Mesh>();
    // Fuselage: a hexagonal section swept from the tail to a pointed nose.
    auto section = [](float w, float h) {
        return std::vector<Vec2>{{0, h},  {w * 0.8f, h * 0.4f}, {w, -h * 0.4f},
                                 {0, -h}, {-w, -h * 0.4f},      {-w * 0.8f, h * 0.4f}};
    };
    // The near-zero sections at both ends draw the loft together, so it needs no caps.
    AddLoft(*m, {{-1.0f, section(0.001f, 0.001f)},
                 {-0.9f, section(0.22f, 0.16f)},
                 {0.2f, section(0.25f, 0.2f)},
                 {0.7f, section(0.14f, 0.12f)},
                 {1.1f, section(0.001f, 0.001f)}});
    // Swept wings, a thin wedge each side, and a tail fin.
    for (float side : {1.0f, -1.0f}) {
        const Vec3 root0(0.2f * side, 0.0f, 0.3f), root1(0.2f * side, 0.0f, -0.8f);
        const Vec3 tip0(1.1f * side, -0.05f, -0.55f), tip1(1.1f * side, -0.05f, -0.9f);
        const Vec3 up(0, 0.04f, 0);
        // Mirroring x reverses the turn of a triangle, so the left wing lists the same corners in
        // the opposite order to keep its faces outward.
        if (side > 0) {
            AddTriangle(*m, root0 + up, tip0, root1 + up);
            AddTriangle(*m, root1 + up, tip0, tip1);
            AddTriangle(*m, root0 - up, root1 - up, tip0);
            AddTriangle(*m, root1 - up, tip1, tip0);
        } else {
            AddTriangle(*m, root0 + up, root1 + up, tip0);
            AddTriangle(*m, root1 + up, tip1, tip0);
            AddTriangle(*m, root0 - up, tip0, root1 - up);
            AddTriangle(*m, root1 - up, tip0, tip1);
        }
    }
    const Vec3 fin0(0, 0.15f, -0.3f), fin1(0, 0.15f, -0.95f), finTop(0, 0.55f, -0.95f), dx(0.03f, 0, 0);
    AddTriangle(*m, fin0 + dx, fin1 + dx, finTop);
    AddTriangle(*m, fin0 - dx, finTop, fin1 - dx);
    return Finish(m, false);
}

namespace {

// Paints the vertices added since `from` one colour.
void Paint(Mesh& m, size_t from, const Vec4& colour) {
    m.colors.resize(m.vertices.size());
    std::fill(m.colors.begin() + long(from), m.colors.end(), colour);
}

// A triangle turned to face away from `inside`, so a convex part needs no care for winding.
void AddOutward(Mesh& m, const Vec3& inside, const Vec3& a, const Vec3& b, const Vec3& c) {
    // The cross product is the normal of a, b, c; if it points back towards `inside`, two corners
    // are swapped. `inside` must lie behind the plane of the face, which holds for any interior
    // point of a convex solid.
    if (glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - inside) >= 0.0f)
        AddTriangle(m, a, b, c);
    else
        AddTriangle(m, a, c, b);
}

// A six-faced solid from its four upper and four lower corners, each set in the same turn.
void AddSlab(Mesh& m, const Vec3 (&top)[4], const Vec3 (&bottom)[4]) {
    Vec3 inside(0.0f);
    for (int i = 0; i < 4; ++i) inside += (top[i] + bottom[i]) * 0.125f;
    auto quad = [&](const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
        AddOutward(m, inside, a, b, c);
        AddOutward(m, inside, a, c, d);
    };
    quad(top[0], top[1], top[2], top[3]);
    quad(bottom[0], bottom[1], bottom[2], bottom[3]);
    for (int i = 0; i < 4; ++i) {
        const int j = (i + 1) % 4;
        quad(top[i], top[j], bottom[j], bottom[i]);
    }
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Fighter(const Vec4& hull, const Vec4& accent) {
    auto m = std::make_shared<Mesh>();
    const Vec4 belly(hull.r * 0.45f, hull.g * 0.45f, hull.b * 0.5f, hull.a);
    const Vec4 glass(0.1f, 0.2f, 0.36f, 1.0f), nozzle(0.16f, 0.15f, 0.15f, 1.0f);

    // Fuselage: an octagonal section swept from a blunt engine block to a pointed nose; its
    // top half in the hull colour, the belly darker, so the ship's attitude reads at a glance.
    auto section = [](float w, float h, float y = 0.0f) {
        const float d = 0.7f;
        return std::vector<Vec2>{{0, y + h},     {w * d, y + h * d},  {w, y},     {w * d, y - h * d},
                                 {0, y - h},     {-w * d, y - h * d}, {-w, y},    {-w * d, y + h * d}};
    };
    const size_t body = m->vertices.size();
    AddLoft(*m, {{-1.0f, section(0.2f, 0.15f)},
                 {-0.8f, section(0.26f, 0.19f)},
                 {0.15f, section(0.24f, 0.2f)},
                 {0.7f, section(0.13f, 0.11f, -0.02f)},
                 {1.15f, section(0.005f, 0.005f, -0.04f)}});
    m->colors.resize(m->vertices.size());
    // AddLoft leaves three vertices per face, so a face is coloured as a whole by the sum of its
    // corner heights. On the middle stretch, a face just above the widest line sums to 0.133 +
    // 0.14 + 0 = 0.273 and takes the hull colour; one just below sums to −0.133 and becomes belly.
    for (size_t i = body; i < m->vertices.size(); i += 3) {
        const float y = m->vertices[i].y + m->vertices[i + 1].y + m->vertices[i + 2].y;
        for (size_t k = 0; k < 3; ++k) m->colors[i + k] = y >= -0.05f ? hull : belly;
    }
    // The engine's face: a dark plate closing the tail.
    size_t from = m->vertices.size();
    // Must repeat the section of the loft's first station, or the plate will not meet the rim. It
    // is a fan of eight triangles round the centre of the tail; the origin lies ahead of it, so
    // the faces turn to −z.
    const std::vector<Vec2> tail = section(0.2f, 0.15f);
    for (size_t i = 0; i < tail.size(); ++i)
        AddOutward(*m, Vec3(0, 0, 0), Vec3(0, 0, -1.0f), Vec3(tail[i], -1.0f),
                   Vec3(tail[(i + 1) % tail.size()], -1.0f));
    Paint(*m, from, nozzle);

    // Canopy: a low wedge of dark glass over the forward fuselage.
    from = m->vertices.size();
    AddSlab(*m, {{-0.06f, 0.3f, 0.55f}, {0.06f, 0.3f, 0.55f}, {0.06f, 0.3f, -0.05f}, {-0.06f, 0.3f, -0.05f}},
            {{-0.13f, 0.16f, 0.7f}, {0.13f, 0.16f, 0.7f}, {0.15f, 0.17f, -0.2f}, {-0.15f, 0.17f, -0.2f}});
    Paint(*m, from, glass);

    for (float side : {1.0f, -1.0f}) {
        // Swept wings: the inner panel in the hull colour, the outer one in the accent.
        const float t = 0.05f;  // half thickness at the root, thinning outward
        // Spans x0 to x1 with its own front and rear z, height and half thickness at each end. The
        // outer panel starts with the exact end values of the inner one (x 0.62, z −0.15 and
        // −0.82, y −0.05, t * 0.7); change them together or a step opens between the panels.
        auto wing = [&](float x0, float x1, float lead0, float trail0, float lead1, float trail1, float y0,
                        float y1, float t0, float t1) {
            const Vec3 a(x0 * side, y0, lead0), b(x1 * side, y1, lead1), c(x1 * side, y1, trail1),
                d(x0 * side, y0, trail0);
            const Vec3 up0(0, t0, 0), up1(0, t1, 0);
            AddSlab(*m, {a + up0, b + up1, c + up1, d + up0}, {a - up0, b - up1, c - up1, d - up0});
        };
        from = m->vertices.size();
        wing(0.18f, 0.62f, 0.35f, -0.8f, -0.15f, -0.82f, -0.02f, -0.05f, t, t * 0.7f);
        Paint(*m, from, hull);
        // This mark also covers the pod and the fin that follow, so the single Paint at the end of
        // the loop colours all three.
        from = m->vertices.size();
        wing(0.62f, 1.1f, -0.15f, -0.82f, -0.5f, -0.86f, -0.05f, -0.08f, t * 0.7f, t * 0.4f);
        // Wingtip pods: the cannons, in the accent colour as well.
        const Vec3 pod(1.12f * side, -0.08f, -0.4f);
        AddSlab(*m,
                {pod + Vec3(-0.03f, 0.03f, 0.45f), pod + Vec3(0.03f, 0.03f, 0.45f),
                 pod + Vec3(0.03f, 0.03f, -0.5f), pod + Vec3(-0.03f, 0.03f, -0.5f)},
                {pod + Vec3(-0.03f, -0.03f, 0.45f), pod + Vec3(0.03f, -0.03f, 0.45f),
                 pod + Vec3(0.03f, -0.03f, -0.5f), pod + Vec3(-0.03f, -0.03f, -0.5f)});
        // Twin tail fins, canted outward.
        AddSlab(*m,
                {Vec3(0.26f * side, 0.5f, -0.78f), Vec3(0.26f * side, 0.5f, -1.0f),
                 Vec3(0.28f * side, 0.5f, -1.0f), Vec3(0.28f * side, 0.5f, -0.78f)},
                {Vec3(0.12f * side, 0.12f, -0.35f), Vec3(0.12f * side, 0.12f, -0.98f),
                 Vec3(0.15f * side, 0.12f, -0.98f), Vec3(0.15f * side, 0.12f, -0.35f)});
        Paint(*m, from, accent);
    }
    // Far away it is a few pixels: the plain hull in its colour is all that shows.
    m->lod = FighterHull();
    m->lod->colors.assign(m->lod->vertices.size(), hull);
    return Finish(m, false);
}

std::shared_ptr<Mesh> MeshFactory::Bolt(float length, float radius) {
    auto m = std::make_shared<Mesh>();
    std::vector<Vec2> ring;
    // sin for x and cos for y makes the ring run from +y towards +x, the direction AddLoft needs.
    for (int i = 0; i < 6; ++i) {
        const float a = float(i) / 6.0f * 2.0f * kPi;
        ring.emplace_back(std::sin(a) * radius, std::cos(a) * radius);
    }
    // A point given six times, because rings must match in count. The bolt tapers over the outer
    // tenth at each end: at length 1 the full radius runs from −0.4 to 0.4.
    const std::vector<Vec2> tip(6, Vec2(0.0f));
    AddLoft(*m, {{-length * 0.5f, tip}, {-length * 0.4f, ring}, {length * 0.4f, ring}, {length * 0.5f, tip}});
    return Finish(m, false);
}

std::shared_ptr<Mesh> MeshFactory::Ring(float innerRadius, float outerRadius, int segments) {
    auto m = std::make_shared<Mesh>();
    // Each side has its own vertices, as the two need opposite normals, and the lower one reverses
    // its index order. With 96 segments that makes 97 inner and outer pairs a side, 388 vertices
    // in all; the extra pair closes the circle with uv.y = 1 where the first has 0.
    for (int side = 0; side < 2; ++side) {
        const uint32_t base = uint32_t(m->vertices.size());
        const Vec3 n(0, side == 0 ? 1.0f : -1.0f, 0);
        for (int i = 0; i <= segments; ++i) {
            const float a = float(i) / float(segments) * 2.0f * kPi;
            const Vec3 dir(std::sin(a), 0, std::cos(a));
            m->vertices.push_back(dir * innerRadius);
            m->vertices.push_back(dir * outerRadius);
            m->normals.push_back(n);
            m->normals.push_back(n);
            m->uv.emplace_back(0.0f, float(i) / float(segments));
            m->uv.emplace_back(1.0f, float(i) / float(segments));
        }
        for (int i = 0; i < segments; ++i) {
            const uint32_t a = base + uint32_t(2 * i), b = a + 1, c = a + 2, d = a + 3;
            if (side == 0)
                m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
            else
                m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
        }
    }
    return Finish(m, false);
}

std::shared_ptr<Mesh> MeshFactory::Quad(float size) {
    auto m = std::make_shared<Mesh>();
    const float h = size * 0.5f;
    // Listed from the lower left corner up and round, so that both triangles face −z like the
    // normals set below.
    m->vertices = {{-h, -h, 0}, {-h, h, 0}, {h, h, 0}, {h, -h, 0}};
    m->normals.assign(4, Vec3(0, 0, -1));
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return Finish(m, false);
}

std::shared_ptr<Mesh> MeshFactory::ReticleRing(int segments) {
    auto m = std::make_shared<Mesh>();
    for (int i = 0; i <= segments; ++i) {
        const float a = float(i) / float(segments) * 2.0f * kPi;
        m->vertices.emplace_back(std::sin(a), std::cos(a), 0.0f);
        m->vertices.emplace_back(std::sin(a), std::cos(a), 1.0f);
    }
    for (int i = 0; i < segments; ++i) {
        const uint32_t v = uint32_t(2 * i);
        m->indices.insert(m->indices.end(), {v + 1, v, v + 2, v + 1, v + 2, v + 3});
    }
    m->normals.assign(m->vertices.size(), Vec3(0, 0, -1));
    // The bounds describe these raw positions, a tube of radius 1 from z = 0 to 1, and not the
    // ring as the shader sizes and places it.
    m->RecalculateBounds();
    return m;
}

}  // namespace sg
