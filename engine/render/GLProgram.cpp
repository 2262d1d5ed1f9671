/*
 * Compiles a vertex and a fragment shader from one header plus their sources, links them, and
 * looks uniforms up by name through a cache. Build passes both stages through Compile and, on
 * failure, releases what it made and leaves the id at 0. Uniform needs a linked program, and the
 * locations it caches belong to that link.
 */
#include "engine/render/GLProgram.h"

#include <vector>

namespace qm {

namespace {

GLuint Compile(GLenum type, const std::string& source, std::string* error) {
  GLuint shader = gl::CreateShader(type);
  const char* text = source.c_str();
  gl::ShaderSource(shader, 1, &text, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    // The length counts the terminator; at least one zero byte keeps the text valid when the log
    // is empty.
    std::vector<char> log(size_t(len > 0 ? len : 1), '\0');
    gl::GetShaderInfoLog(shader, GLsizei(log.size()), nullptr, log.data());
    if (error)
      *error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string GLProgram::VersionHeader(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
}

GLProgram::~GLProgram() {
  if (_id && gl::Loaded()) gl::DeleteProgram(_id);
}

bool GLProgram::Build(bool gles, const char* vertexSource, const char* fragmentSource, std::string* error,
                      const std::string& defines) {
  const std::string header = VersionHeader(gles) + defines;
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertexSource, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + fragmentSource, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  _id = gl::CreateProgram();
  gl::AttachShader(_id, vs);
  gl::AttachShader(_id, fs);
  gl::LinkProgram(_id);
  // GL only flags attached shaders here and frees them with the program, so this is right whether
  // or not the link succeeded.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(_id, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    gl::GetProgramiv(_id, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(size_t(len > 0 ? len : 1), '\0');
    gl::GetProgramInfoLog(_id, GLsizei(log.size()), nullptr, log.data());
    if (error) *error = std::string("link: ") + log.data();
    gl::DeleteProgram(_id);
    _id = 0;
    return false;
  }
  return true;
}

GLint GLProgram::Uniform(const char* name) {
  auto it = _uniforms.find(name);
  if (it != _uniforms.end()) return it->second;
  const GLint loc = gl::GetUniformLocation(_id, name);
  // A name the linker dropped is cached as -1, which GL ignores in uniform calls.
  _uniforms.emplace(name, loc);
  return loc;
}

}  // namespace qm
