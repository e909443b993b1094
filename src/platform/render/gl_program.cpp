/*
 * Compiles two shader stages, links them and owns the resulting program. Build must succeed before
 * Use or Uniform serve a purpose, and both act on the program of the last successful Build.
 */
#include "platform/render/gl_program.h"

#include "platform/render/gl_api.h"
#include <vector>

namespace platform {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte is allocated, so an absent log reads as an empty string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    else glGetShaderInfoLog(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return std::string(text.data());
}

// Returns 0 on failure, which GL never gives a valid shader, after copying the log that deletion
// would discard.
GLuint Compile(GLenum stage, const char* source, std::string* outError) {
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (outError) *outError = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (program) glDeleteProgram(program);
}

bool GlProgram::Build(const char* vertexSource, const char* fragmentSource, std::string* outError) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource, outError);
    if (!vertex) return false;
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource, outError);
    if (!fragment) {
        glDeleteShader(vertex);
        return false;
    }
    GLuint linked = glCreateProgram();
    glAttachShader(linked, vertex);
    glAttachShader(linked, fragment);
    glLinkProgram(linked);
    // Attached shaders are only marked for deletion here; GL frees them when the program goes.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(linked, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        if (outError) *outError = "link: " + InfoLog(linked, true);
        glDeleteProgram(linked);
        return false;
    }
    // The old program is replaced only after linking succeeds, so a failed rebuild keeps it
    // usable. Uniform locations must be fetched again after a successful one.
    if (program) glDeleteProgram(program);
    program = linked;
    return true;
}

void GlProgram::Use() const { glUseProgram(program); }

int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(program, name); }

}  // namespace platform
