#pragma once
// A linked vertex + fragment program. Needs a current GL context for its whole life.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "frontend/gl/GL.h"

namespace hl::gfx {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& o) noexcept;
    ShaderProgram& operator=(ShaderProgram&& o) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; on failure returns false, keeps no program and fills `error`
    // with the stage and the driver's log.
    bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error);
    bool Valid() const { return program_ != 0; }
    GLuint Id() const { return program_; }

    void Use() const { glUseProgram(program_); }
    // -1 when the program has no such active uniform (GL then ignores the set).
    GLint Uniform(const char* name);
    void SetMat4(const char* name, const float* columnMajor) { glUniformMatrix4fv(Uniform(name), 1, GL_FALSE, columnMajor); }
    void SetMat3(const char* name, const float* columnMajor) { glUniformMatrix3fv(Uniform(name), 1, GL_FALSE, columnMajor); }
    void SetVec2(const char* name, float x, float y) { glUniform2f(Uniform(name), x, y); }
    void SetVec3(const char* name, float x, float y, float z) { glUniform3f(Uniform(name), x, y, z); }
    void SetVec4(const char* name, float x, float y, float z, float w) { glUniform4f(Uniform(name), x, y, z, w); }
    void SetFloat(const char* name, float v) { glUniform1f(Uniform(name), v); }

private:
    void Release();
    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// The unlit program both layers share for flat shapes and lines: a position (2 or 3
// components; a missing z reads as 0) and a colour per vertex, transformed by "uMatrix".
bool BuildVertexColorProgram(ShaderProgram& program, std::string* error);
// Points attributes 0 (position) and 1 (colour, 4 floats) of the bound vertex array into the
// bound buffer.
void SetVertexColorLayout(GLint positionComponents, GLsizei stride, size_t positionOffset, size_t colorOffset);

// Owns a vertex array and one or two buffers; released with the object.
struct GpuBuffers {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GpuBuffers() = default;
    ~GpuBuffers();
    GpuBuffers(const GpuBuffers&) = delete;
    GpuBuffers& operator=(const GpuBuffers&) = delete;
    void Create(bool withIndices);
};

}  // namespace hl::gfx
