/*
 * Compiles two shader stages and links them into one program. The constructor runs compile() for
 * the vertex stage, then the fragment stage, then the link; the first step to fail leaves its GL
 * log in error_ and id_ at 0, which valid() reports.
 */
#include "platform/render/gl_program.h"

#include <GLES3/gl3.h>

namespace lakerace {

namespace {

std::string info_log(GLuint object, bool is_program) {
    GLint length = 0;
    if (is_program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (is_program)
        glGetProgramInfoLog(object, length, nullptr, log.data());
    else
        glGetShaderInfoLog(object, length, nullptr, log.data());
    return log;
}

// Returns the shader's name, or 0 with `error` filled and the shader already deleted.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE)
        return shader;
    error = "shader compile failed: " + info_log(shader, false);
    glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(const char* vertex_source, const char* fragment_source) {
    GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source, error_);
    // A failed vertex stage skips this one, so its error text is not overwritten.
    GLuint fragment = vertex ? compile(GL_FRAGMENT_SHADER, fragment_source, error_) : 0;
    if (vertex && fragment) {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok == GL_TRUE) {
            id_ = program;
        } else {
            error_ = "shader link failed: " + info_log(program, true);
            glDeleteProgram(program);
        }
    }
    // A linked program keeps its attached shaders alive until it is deleted itself, and GL ignores
    // a 0 name here.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
}

GlProgram::~GlProgram() {
    if (id_)
        glDeleteProgram(id_);
}

int GlProgram::uniform(const char* name) const {
    return glGetUniformLocation(id_, name);
}

}  // namespace lakerace
