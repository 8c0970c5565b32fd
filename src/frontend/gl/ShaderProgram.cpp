/*
 * Compiles and links shader pairs, caches their uniform locations, and owns the GL objects that
 * both renderers draw with. Build compiles each stage, links them and stores the program only once
 * linking has succeeded, so Valid tells whether it can be used. The setters look locations up
 * through Uniform and act on the program in use, so Use comes first. Creation, use and destruction
 * all need the GL context to be current.
 */
#include "frontend/gl/ShaderProgram.h"

#include <algorithm>
#include <utility>

namespace hl::gfx {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminator and may be 0, so at least one byte is reserved;
    // the string is then cut to what was written, which leaves the terminator out.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    if (isProgram)
        glGetProgramInfoLog(object, length, &written, log.data());
    else
        glGetShaderInfoLog(object, length, &written, log.data());
    log.resize(static_cast<size_t>(std::max(written, 0)));
    return log;
}

GLuint Compile(GLenum stage, std::string_view source, std::string* error) {
    const GLuint shader = glCreateShader(stage);
    const GLchar* text = source.data();
    const GLint length = static_cast<GLint>(source.size());
    // The length is passed explicitly because a string_view need not end in a null.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

ShaderProgram::~ShaderProgram() { Release(); }

// Zeroing the source's id leaves one owner, so the program is not deleted twice.
ShaderProgram::ShaderProgram(ShaderProgram&& o) noexcept
    : program_(std::exchange(o.program_, 0)), uniforms_(std::move(o.uniforms_)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& o) noexcept {
    if (this != &o) {
        Release();
        program_ = std::exchange(o.program_, 0);
        uniforms_ = std::move(o.uniforms_);
    }
    return *this;
}

void ShaderProgram::Release() {
    if (program_) glDeleteProgram(program_);
    program_ = 0;
    // Locations belong to one linked program; keeping them would send values to the wrong uniforms
    // after a rebuild.
    uniforms_.clear();
}

bool ShaderProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string* error) {
    // The old program goes before the new one compiles, so a failed rebuild leaves none.
    Release();
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return false;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (error) *error = "link: " + InfoLog(program, true);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    return true;
}

GLint ShaderProgram::Uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(program_, name);
    // A missing uniform is cached as -1 too, so the driver is asked once per name.
    uniforms_.emplace(name, location);
    return location;
}

// Attribute locations 0 and 1 in this source must match those that SetVertexColorLayout sets up.
bool BuildVertexColorProgram(ShaderProgram& program, std::string* error) {
    static constexpr const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uMatrix;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";
    static constexpr const char* kFragment = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";
    return program.Build(kVertex, kFragment, error);
}

// With a buffer bound, the pointer argument is read as a byte offset into it. Vertex2D, for
// example, has a stride of 24 and its colour at byte 8, after two floats.
void SetVertexColorLayout(GLint positionComponents, GLsizei stride, size_t positionOffset, size_t colorOffset) {
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, positionComponents, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(positionOffset));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(colorOffset));
}

GpuBuffers::~GpuBuffers() {
    if (ebo) glDeleteBuffers(1, &ebo);
    if (vbo) glDeleteBuffers(1, &vbo);
    if (vao) glDeleteVertexArrays(1, &vao);
}

// Existing names are kept, so calling it again leaks nothing and can add an index buffer later. It
// only reserves names; storage comes with glBufferData.
void GpuBuffers::Create(bool withIndices) {
    if (!vao) glGenVertexArrays(1, &vao);
    if (!vbo) glGenBuffers(1, &vbo);
    if (withIndices && !ebo) glGenBuffers(1, &ebo);
}

}  // namespace hl::gfx
