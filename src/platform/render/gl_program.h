// A linked OpenGL ES 3.0 shader program built from vertex and fragment source, released with
// the object. Needs a current GL context.
#pragma once

#include <string>

namespace lakerace {

class GlProgram {
  public:
    // On a compile or link failure the program is invalid and `error()` says why.
    GlProgram(const char* vertex_source, const char* fragment_source);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    const std::string& error() const { return error_; }
    unsigned id() const { return id_; }
    int uniform(const char* name) const;

  private:
    unsigned id_ = 0;
    std::string error_;
};

}  // namespace lakerace
