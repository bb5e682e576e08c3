#pragma once
// Owns one OpenGL object name and deletes it when it goes; moves, never copies. One alias per
// kind of object below, so every GL name the renderer makes has exactly one owner.

#include <cstdint>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2
#else
#include <epoxy/gl.h>
#endif

namespace sg {

// Which OpenGL context is current: each backend that starts on one takes a new number, and 0
// means none. A name made under another number died with its context; deleting it then could
// hit an object of the new context that happens to have the same name.
inline uint32_t& GlContextEpoch() {
    static uint32_t epoch = 0;
    return epoch;
}
inline uint32_t NewGlContextEpoch() {
    static uint32_t last = 0;
    return GlContextEpoch() = ++last;
}

template <void (*Delete)(GLuint)>
class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GLuint name) : name_(name), epoch_(GlContextEpoch()) {}
    ~GlObject() { Reset(); }
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)), epoch_(other.epoch_) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
            epoch_ = other.epoch_;
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset(GLuint name = 0) {
        if (name_ && epoch_ != 0 && epoch_ == GlContextEpoch()) Delete(name_);
        name_ = name;
        epoch_ = GlContextEpoch();
    }
    bool current() const { return epoch_ != 0 && epoch_ == GlContextEpoch(); }  // of the live context

private:
    GLuint name_ = 0;
    uint32_t epoch_ = 0;
};

namespace gl_delete {
inline void Buffer(GLuint n) { glDeleteBuffers(1, &n); }
inline void VertexArray(GLuint n) { glDeleteVertexArrays(1, &n); }
inline void Texture(GLuint n) { glDeleteTextures(1, &n); }
inline void Framebuffer(GLuint n) { glDeleteFramebuffers(1, &n); }
inline void Renderbuffer(GLuint n) { glDeleteRenderbuffers(1, &n); }
inline void Program(GLuint n) { glDeleteProgram(n); }
inline void ShaderObject(GLuint n) { glDeleteShader(n); }
}  // namespace gl_delete

using GlBuffer = GlObject<gl_delete::Buffer>;
using GlVertexArray = GlObject<gl_delete::VertexArray>;
using GlTexture = GlObject<gl_delete::Texture>;
using GlFramebuffer = GlObject<gl_delete::Framebuffer>;
using GlRenderbuffer = GlObject<gl_delete::Renderbuffer>;
using GlProgram = GlObject<gl_delete::Program>;
using GlShaderObject = GlObject<gl_delete::ShaderObject>;

inline GlBuffer MakeGlBuffer() {
    GLuint n = 0;
    glGenBuffers(1, &n);
    return GlBuffer(n);
}
inline GlVertexArray MakeGlVertexArray() {
    GLuint n = 0;
    glGenVertexArrays(1, &n);
    return GlVertexArray(n);
}
inline GlTexture MakeGlTexture() {
    GLuint n = 0;
    glGenTextures(1, &n);
    return GlTexture(n);
}
inline GlFramebuffer MakeGlFramebuffer() {
    GLuint n = 0;
    glGenFramebuffers(1, &n);
    return GlFramebuffer(n);
}
inline GlRenderbuffer MakeGlRenderbuffer() {
    GLuint n = 0;
    glGenRenderbuffers(1, &n);
    return GlRenderbuffer(n);
}

}  // namespace sg
