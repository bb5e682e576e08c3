#pragma once
// Owns one OpenGL object name and deletes it when it goes; moves, never copies. One alias per
// kind of object below, so every GL name the renderer makes has exactly one owner.

#include <utility>

#include <epoxy/gl.h>

namespace sg {

template <void (*Delete)(GLuint)>
class GlObject {
public:
    GlObject() = default;
    explicit GlObject(GLuint name) : name_(name) {}
    ~GlObject() { Reset(); }
    GlObject(GlObject&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    GlObject& operator=(GlObject&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    GlObject(const GlObject&) = delete;
    GlObject& operator=(const GlObject&) = delete;

    GLuint get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset(GLuint name = 0) {
        if (name_) Delete(name_);
        name_ = name;
    }

private:
    GLuint name_ = 0;
};

// False once the context is gone (lost, or closed with objects still alive): their names died
// with it, and deleting them then would call into a context that no longer exists.
inline bool& GlContextLive() {
    static bool live = false;
    return live;
}

namespace gl_delete {
inline void Buffer(GLuint n) { if (GlContextLive()) glDeleteBuffers(1, &n); }
inline void VertexArray(GLuint n) { if (GlContextLive()) glDeleteVertexArrays(1, &n); }
inline void Texture(GLuint n) { if (GlContextLive()) glDeleteTextures(1, &n); }
inline void Framebuffer(GLuint n) { if (GlContextLive()) glDeleteFramebuffers(1, &n); }
inline void Renderbuffer(GLuint n) { if (GlContextLive()) glDeleteRenderbuffers(1, &n); }
inline void Program(GLuint n) { if (GlContextLive()) glDeleteProgram(n); }
inline void ShaderObject(GLuint n) { if (GlContextLive()) glDeleteShader(n); }
}  // namespace gl_delete

using GlBuffer = GlObject<gl_delete::Buffer>;
using GlVertexArray = GlObject<gl_delete::VertexArray>;
using GlTexture = GlObject<gl_delete::Texture>;
using GlFramebuffer = GlObject<gl_delete::Framebuffer>;
using GlRenderbuffer = GlObject<gl_delete::Renderbuffer>;
using GlProgram = GlObject<gl_delete::Program>;
using GlShaderObject = GlObject<gl_delete::ShaderObject>;

inline GlBuffer MakeGlBuffer() { GLuint n = 0; glGenBuffers(1, &n); return GlBuffer(n); }
inline GlVertexArray MakeGlVertexArray() { GLuint n = 0; glGenVertexArrays(1, &n); return GlVertexArray(n); }
inline GlTexture MakeGlTexture() { GLuint n = 0; glGenTextures(1, &n); return GlTexture(n); }
inline GlFramebuffer MakeGlFramebuffer() { GLuint n = 0; glGenFramebuffers(1, &n); return GlFramebuffer(n); }
inline GlRenderbuffer MakeGlRenderbuffer() { GLuint n = 0; glGenRenderbuffers(1, &n); return GlRenderbuffer(n); }

}  // namespace sg
