// GlProgram: one linked GLSL ES 3.00 shader program and its uniform locations (renderer-internal).
// Needs a current GL context; the handle is a plain integer so this header carries no GL types.
#pragma once

#include <string>

namespace platform {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; false with the compiler's log in outError.
    bool Build(const char* vertexSource, const char* fragmentSource, std::string* outError);
    void Use() const;
    // The uniform's location, -1 when the program has none of that name (GL ignores -1).
    int Uniform(const char* name) const;

private:
    unsigned int program = 0;
};

}  // namespace platform
