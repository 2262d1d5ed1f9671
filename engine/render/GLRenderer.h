#pragma once
// The OpenGL ES 3 renderer (also runs on a desktop 3.3 core context). Needs a current context with the
// entry points loaded (Window::Create does both).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/GLProgram.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/render/StillLayer.h"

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
  // The backdrops and still scenery drawn once into an offscreen layer that each frame starts from
  // (StillLayer). Auto: on a software rasteriser, where the painted backdrop and the shelves cost
  // several milliseconds of shading a frame and the copy far less (3-5 ms a frame saved); off on a
  // GPU, where they cost little and copying a screen of colour and depth every frame costs memory
  // bandwidth (and on tiled mobile GPUs, loading every tile), and in the browser, whose screen is
  // multisampled and cannot take the copy. On and Off force it (tests, comparisons). A GL that
  // cannot copy the layer to the screen draws every frame whole, whatever the mode.
  enum class Layer { Auto, On, Off };
  static void SetStillLayer(Layer mode);
  bool StillLayerWanted() const;
  // Whether the last frame started from the layer; how many times it has been drawn.
  bool LastFrameUsedLayer() const { return _layerUsed; }
  int LayerRedraws() const { return _layerRedraws; }
  // Registered pictures not yet painted and uploaded. After each frame the renderer spends a few
  // milliseconds preparing them, so that a page or dialog shown for the first time does not paint
  // and upload all its pictures in that one frame.
  size_t PicturesToPrepare() const { return _picturesToPrepare; }

 private:
  GLRenderer() = default;
  bool Init(bool gles, std::string* error);
  void DrawFrame(const DrawList& frame);
  // The 3D view: which items are still and whether the layer holds them, then the draws.
  void Plan3D(const DrawList& frame, GLuint screen, const Letterbox& box);
  void Draw3D(const DrawList& frame, GLuint screen, const Letterbox& box);
  void DrawBackdrops(const DrawList& frame, bool opaque);
  void DrawOpaque(const DrawList& frame, const std::vector<StaticBatcher::Entry>& plan, bool instanced);
  void DrawItem(const MeshDrawItem& item, bool cull);
  void DrawInstances(const DrawList& frame, const std::vector<size_t>& members);
  void DrawShadows(const DrawList& frame, const glm::mat4& viewProj, const std::vector<Bounds>& bounds);
  void DrawParticles(const DrawList& frame, const glm::mat4& viewProj);
  // The UI from item `first` on (those before it are covered).
  void DrawUi(const DrawList& frame, size_t first);
  // The last UI item that paints the whole canvas opaque (nothing drawn before it shows), if any.
  std::optional<size_t> CoveringUi(const DrawList& frame);
  GLuint MeshBuffers(const Mesh& mesh, GLsizei& indexCount);
  GLuint TextureId(const Texture* texture);
  bool Uploaded(const Texture& texture) const;
  void PrepareAhead();
  // Whether the texture (uploaded if need be) has no see-through pixel; no texture is opaque.
  bool TextureOpaque(const Texture* texture);
  GLuint AtlasId();
  void SetLightingUniforms(const DrawList& frame, GLProgram& program, const glm::mat4& viewProj);

  // Wall time a frame may spend painting and uploading pictures ahead of their first use.
  static constexpr double kPrepareAheadMs = 4.0;
  size_t _picturesToPrepare = 0;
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
  std::vector<StaticBatcher::Entry> _plan;        // every opaque draw, near to far
  std::vector<StaticBatcher::Entry> _movingPlan;  // those the layer does not hold
  std::vector<StaticBatcher::Entry> _stillPlan;   // those it does
  std::vector<Bounds> _bounds;                    // per frame item, in the world
  const GLProgram* _current = nullptr;            // the program in use while drawing meshes
  float _specular = 0.0f;                         // the frame's highlight strength
  StillLayer _layer;
  StillLayer::Content _seen;  // the layer's content last frame: it is drawn once it stays the same
  StillLayer::Content _candidate;
  enum class LayerStep { Off, Copy, Redraw };
  LayerStep _layerStep = LayerStep::Off;
  bool _layerUsed = false;
  bool _replaying = false;  // drawing the last frame again
  int _layerRedraws = 0;
  GLuint _instanceVbo = 0;
  std::vector<std::vector<size_t>> _instances;  // groups of frame items drawn as instances
  std::vector<int> _instanceGroup;              // per plan entry, its group or -1
  void GroupInstances(const DrawList& frame, const std::vector<StaticBatcher::Entry>& plan);
  DrawList _last;
  bool _hasFrame = false;

  void EnsureQuadIndices(size_t quads);
};

}  // namespace qm
