/*
 * Compiles and links a GL program, then sets its uniforms by name. Build lists the active uniforms
 * after a successful link, and each Set looks its name up in that list, so drawing asks the driver
 * for no locations and an unknown name does nothing. The glUniform calls write to whichever
 * program is current, so Use has to come before Set.
 */
#include "platform/render/Shader.h"

#include <glm/gtc/type_ptr.hpp>

#include "platform/core/Log.h"

namespace sg {

namespace {

// Returns a shader object that the caller must delete, or 0 after logging the driver's reason.
GLuint Compile(GLenum type, const char* name, const char* source) {
    const GLuint s = glCreateShader(type);
    // GL joins the two strings in order; the header goes first because #version must precede all
    // other code.
    const char* parts[2] = {Shader::Header(), source};
    glShaderSource(s, 2, parts, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader %s (%s) does not compile: %s", name,
                   type == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

const char* Shader::Header() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\nprecision mediump sampler2D;\n";
#else
    return "#version 330 core\n";
#endif
}

bool Shader::Build(const char* name, const char* vertexSource, const char* fragmentSource) {
    // The old program and its list go first, so after a failed rebuild valid() is false and Set
    // finds nothing.
    program_.Reset();
    uniforms_.clear();
    GlShaderObject vs(Compile(GL_VERTEX_SHADER, name, vertexSource));
    GlShaderObject fs(Compile(GL_FRAGMENT_SHADER, name, fragmentSource));
    // Both stages are compiled before this test, so one run logs the errors of both.
    if (!vs || !fs) return false;
    GlProgram p(glCreateProgram());
    glAttachShader(p.get(), vs.get());
    glAttachShader(p.get(), fs.get());
    glLinkProgram(p.get());
    GLint ok = 0;
    glGetProgramiv(p.get(), GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(p.get(), sizeof log, nullptr, log);
        Log::Error("shader %s does not link: %s", name, log);
        return false;
    }
    GLint count = 0;
    glGetProgramiv(p.get(), GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uname[128];
        GLsizei len = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.get(), GLuint(i), sizeof uname, &len, &size, &type, uname);
        // GL reports an array uniform as "name[0]", and it must be asked for by that name here.
        uniforms_.push_back(
            Uniform{std::string(uname, size_t(len)), glGetUniformLocation(p.get(), uname), type});
    }
    program_ = std::move(p);
    return true;
}

GLint Shader::Location(std::string_view uniform) const {
    for (const Uniform& u : uniforms_)
        if (u.name == uniform) return u.location;
    return -1;
}

// GL_FALSE means no transpose: glm already stores matrices column by column, as GL expects.
void Shader::Set(std::string_view u, const Mat4& m) const {
    if (GLint l = Location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, glm::value_ptr(m));
}
void Shader::Set(std::string_view u, const Vec4& v) const {
    for (const Uniform& x : uniforms_) {
        if (x.name != u) continue;
        // GL rejects a call whose size differs from the declaration, and sets nothing.
        switch (x.type) {
            case GL_FLOAT:
                glUniform1f(x.location, v.x);
                break;
            case GL_FLOAT_VEC2:
                glUniform2f(x.location, v.x, v.y);
                break;
            case GL_FLOAT_VEC3:
                glUniform3f(x.location, v.x, v.y, v.z);
                break;
            default:
                glUniform4f(x.location, v.x, v.y, v.z, v.w);
                break;
        }
        return;
    }
}
void Shader::Set(std::string_view u, const Vec3& v) const {
    if (GLint l = Location(u); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void Shader::Set(std::string_view u, const Vec2& v) const {
    if (GLint l = Location(u); l >= 0) glUniform2f(l, v.x, v.y);
}
void Shader::Set(std::string_view u, float v) const {
    if (GLint l = Location(u); l >= 0) glUniform1f(l, v);
}
// Serves samplers too, where the value is the texture unit.
void Shader::Set(std::string_view u, int v) const {
    if (GLint l = Location(u); l >= 0) glUniform1i(l, v);
}

}  // namespace sg
