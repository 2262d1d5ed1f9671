#pragma once
// The OpenGL ES 3 renderer (also runs on a desktop 3.3 core context). Needs a current context with the
// entry points loaded (Window::Create does both).
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"

namespace qm {

class GLRenderer : public Renderer {
 public:
  // Builds the shaders and buffers. Null, with the reason in *error, when the context cannot run them.
  static std::unique_ptr<GLRenderer> Create(bool gles, int surfaceWidth, int surfaceHeight,
                                            std::string* error = nullptr);
  ~GLRenderer() override;

  void Draw(const DrawList& frame) override;
  void SetSurfaceSize(int width, int height) override;
  int SurfaceWidth() const override { return _width; }
  int SurfaceHeight() const override { return _height; }
  // Draws the last frame again and reads it back, so it works whether or not the window has swapped since.
  bool Capture(FrameImage& out) override;
  const char* Name() const override { return "gl"; }
  // Still scenery merged by material and repeated meshes drawn as instances. Auto: on, except on a
  // software rasteriser (llvmpipe, SwiftShader) with fewer than four cores to run on, where a draw
  // costs little and the bigger merged jobs measured slower (faster with all cores); On and Off
  // force it (tests, comparisons).
  enum class Batching { Auto, On, Off };
  static void SetDrawBatching(Batching mode);
  bool DrawBatching() const;
  bool SoftwareRasteriser() const { return _software; }

 private:
  GLRenderer() = default;
  bool Init(bool gles, std::string* error);
  void DrawFrame(const DrawList& frame);
  void Draw3D(const DrawList& frame);
  void DrawShadows(const DrawList& frame, const glm::mat4& viewProj, const std::vector<Bounds>& bounds);
  void DrawParticles(const DrawList& frame, const glm::mat4& viewProj);
  void DrawUi(const DrawList& frame);
  GLuint MeshBuffers(const Mesh& mesh, GLsizei& indexCount);
  GLuint TextureId(const Texture* texture);
  // Whether the texture (uploaded if need be) has no see-through pixel; no texture is opaque.
  bool TextureOpaque(const Texture* texture);
  GLuint AtlasId();
  void SetLightingUniforms(const DrawList& frame, GLProgram& program, const glm::mat4& viewProj);

  bool _gles = false;
  bool _software = false;
  int _cores = 1;  // the cores this process may run on
  int _width = 1;
  int _height = 1;
  std::shared_ptr<bool> _alive;
  // Shader variants: mesh [lit][textured], UI [mode: panel, image, text][fill].
  GLProgram _mesh[2][2];
  GLProgram _meshInstanced[2][2];
  GLProgram _backdrop[2];  // [textured]
  GLProgram _shadow;
  GLProgram _particles;
  GLProgram _ui[3][2];
  GLuint _white = 0;
  GLuint _atlas = 0;
  uint64_t _atlasRevision = 0;
  int _atlasHeight = 0;
  // Streamed geometry: one vertex array and buffer each.
  GLuint _shadowVao = 0, _shadowVbo = 0;
  GLuint _particleVao = 0, _particleVbo = 0;
  GLuint _uiVao = 0, _uiVbo = 0, _quadIbo = 0;
  size_t _quadIndexCapacity = 0;
  std::vector<float> _scratch;
  std::vector<size_t> _order;
  std::vector<float> _distance;
  StaticBatcher _batcher;
  std::vector<StaticBatcher::Entry> _plan;
  GLuint _instanceVbo = 0;
  std::vector<std::vector<size_t>> _instances;  // groups of frame items drawn as instances
  std::vector<int> _instanceGroup;              // per plan entry, its group or -1
  void GroupInstances(const DrawList& frame, const std::vector<StaticBatcher::Entry>& plan);
  DrawList _last;
  bool _hasFrame = false;

  void EnsureQuadIndices(size_t quads);
};

}  // namespace qm
