#pragma once
// A linked GL program made from a vertex and a fragment source. The sources carry no #version
// line: the header for the target (GLSL 330 core, or ESSL 300 with precision) is put first.
// A failed compile logs the reason once and leaves the shader unusable; nothing crashes.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/GlObject.h"

namespace sg {

class Shader {
public:
    Shader() = default;
    bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
    bool valid() const { return bool(program_); }
    void Use() const { glUseProgram(program_.get()); }

    GLint Location(std::string_view uniform) const;  // −1 when the program has no such uniform
    void Set(std::string_view uniform, const Mat4& m) const;
    // A vec4 sets as many components as the uniform declares (a material's colour may feed a vec3).
    void Set(std::string_view uniform, const Vec4& v) const;
    void Set(std::string_view uniform, const Vec3& v) const;
    void Set(std::string_view uniform, const Vec2& v) const;
    void Set(std::string_view uniform, float v) const;
    void Set(std::string_view uniform, int v) const;

    static const char* Header();  // the version and precision lines for this build

private:
    struct Uniform {
        std::string name;
        GLint location;
        GLenum type;
    };
    GlProgram program_;
    std::vector<Uniform> uniforms_;  // every active uniform, read once after linking
};

}  // namespace sg
