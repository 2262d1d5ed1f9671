#pragma once
// A linked shader program. Sources are written once in the OpenGL ES 3.0 subset; the version line
// ("#version 300 es" with a precision line, or "#version 330 core") is put in front for the context.
#include <string>
#include <unordered_map>

#include "engine/platform/GLFunctions.h"

namespace qm {

class GLProgram {
 public:
  GLProgram() = default;
  ~GLProgram();
  GLProgram(const GLProgram&) = delete;
  GLProgram& operator=(const GLProgram&) = delete;

  // Compiles and links; on failure returns false with the compiler's log in *error. defines are put
  // after the version line ("#define LIT\n" ...), to build variants of one source.
  bool Build(bool gles, const char* vertexSource, const char* fragmentSource, std::string* error,
             const std::string& defines = {});
  void Use() const { gl::UseProgram(_id); }
  GLint Uniform(const char* name);
  GLuint Id() const { return _id; }
  static std::string VersionHeader(bool gles);

 private:
  GLuint _id = 0;
  std::unordered_map<std::string, GLint> _uniforms;
};

}  // namespace qm
