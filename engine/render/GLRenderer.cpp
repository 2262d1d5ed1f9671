/*
 * Draws a frame's DrawList with OpenGL: 3D meshes, blob shadows and particles first, then the UI,
 * inside a letterboxed part of the surface. Draw keeps a copy of the frame, renders it through
 * DrawFrame and then spends a little time uploading textures ahead of need; Capture replays that
 * copy and reads the pixels back. Meshes, textures and the glyph atlas are uploaded on first use
 * and again when their revision changes. The 3D pass first makes a plan, which decides what is
 * merged, instanced or copied from a layer of still content, and the drawing helpers follow it. GL
 * state and a few members, such as the current program and the scratch vertex buffer, are shared
 * between the passes, so their order matters.
 */
#include "engine/render/GLRenderer.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>
#ifdef __linux__
#include <sched.h>
#endif
#include <cmath>
#include <cstddef>
#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"
#include "engine/render/Font.h"
#include "engine/render/GLShaderSources.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextureLibrary.h"
#include "engine/render/UiDrawCollector.h"

namespace qm {

namespace {

// GPU copies of a mesh and of a texture. They free their GL objects only while their renderer (and so
// its context) lives.
struct GpuMesh : GpuResource {
  GLuint vao = 0, vbo = 0, ibo = 0;
  // Number of indices last uploaded, which the draws use as their element count.
  GLsizei count = 0;
  // The renderer's own flag, shared. Its destructor sets the flag to false, so a mesh that
  // outlives the renderer skips the GL deletes.
  std::shared_ptr<bool> alive;
  ~GpuMesh() override {
    if (alive && *alive) {
      gl::DeleteVertexArrays(1, &vao);
      gl::DeleteBuffers(1, &vbo);
      gl::DeleteBuffers(1, &ibo);
    }
  }
};

struct GpuTexture : GpuResource {
  GLuint id = 0;
  bool opaque = false;  // every pixel's alpha is 255
  std::shared_ptr<bool> alive;
  ~GpuTexture() override {
    if (alive && *alive) gl::DeleteTextures(1, &id);
  }
};

// 2+2+2 floats for position, local and uv, then six groups of 4, which makes 30. The sizes table
// in Init and the vertex lambda in DrawUi must agree with this.
constexpr int kUiFloats = 30;        // per UI vertex
constexpr int kShadowFloats = 6;     // position, uv, strength
constexpr int kParticleFloats = 11;  // position, colour, corner, shape, additive
// 16 + 9 + 4 floats, in the order DrawInstances writes them.
constexpr int kInstanceFloats = 29;  // model matrix, normal matrix, tint

// Describes one float attribute, with stride and offset counted in floats. GL records it in the
// bound vertex array against the bound GL_ARRAY_BUFFER, so both must be bound before the call.
void Attrib(GLuint index, int components, int stride, int offsetFloats) {
  gl::EnableVertexAttribArray(index);
  gl::VertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride * int(sizeof(float)),
                          reinterpret_cast<const void*>(size_t(offsetFloats) * sizeof(float)));
}

void Push(std::vector<float>& out, std::initializer_list<float> values) { out.insert(out.end(), values); }

// The third coordinate is 1 so that the matrix's translation applies to the point.
glm::vec2 Apply(const glm::mat3& m, const glm::vec2& p) { return glm::vec2(m * glm::vec3(p, 1.0f)); }

}  // namespace

// Returns null on failure, with the reason in *error when error is given. The text layout is
// installed only after Init has succeeded, so labels do not start measuring for a renderer that
// could not be built.
std::unique_ptr<GLRenderer> GLRenderer::Create(bool gles, int surfaceWidth, int surfaceHeight,
                                               std::string* error) {
  if (!gl::Loaded()) {
    if (error) *error = "no GL context";
    return nullptr;
  }
  std::unique_ptr<GLRenderer> r(new GLRenderer());
  r->SetSurfaceSize(surfaceWidth, surfaceHeight);
  if (!r->Init(gles, error)) return nullptr;
  UiDrawCollector::InstallTextLayout();  // labels now measure with the glyphs they are drawn with
  return r;
}

bool GLRenderer::Init(bool gles, std::string* error) {
  _gles = gles;
  // Must exist before the first upload, because each GPU copy takes a share of it.
  _alive = std::make_shared<bool>(true);
  // Decides the Auto answers of both DrawBatching and StillLayerWanted.
  _software = gl::IsSoftwareRasteriser(reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
  _cores = int(std::max(1u, std::thread::hardware_concurrency()));
#ifdef __linux__
  // Under an affinity mask (taskset, a container's quota) fewer than the machine's.
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof(set), &set) == 0) _cores = std::max(1, CPU_COUNT(&set));
#endif
  std::string why;
  // Each && and each loop condition stops at the first failure, so why keeps the log of the
  // program that failed.
  bool built = _shadow.Build(gles, shaders::kShadowVertex, shaders::kShadowFragment, &why) &&
               _particles.Build(gles, shaders::kParticleVertex, shaders::kParticleFragment, &why);
  // The first index is lit and the second textured. DrawItem and DrawInstances choose with the
  // same order, so an unlit item with a texture uses [0][1].
  for (int lit = 0; lit < 2 && built; ++lit) {
    for (int textured = 0; textured < 2 && built; ++textured) {
      const std::string defines =
          std::string(lit ? "#define LIT\n" : "") + (textured ? "#define TEXTURED\n" : "");
      built = _mesh[lit][textured].Build(gles, shaders::kMeshVertex, shaders::kMeshFragment, &why, defines) &&
              _meshInstanced[lit][textured].Build(gles, shaders::kMeshVertex, shaders::kMeshFragment, &why,
                                                  defines + "#define INSTANCED\n");
    }
  }
  for (int textured = 0; textured < 2 && built; ++textured) {
    const std::string defines = std::string("#define BACKDROP\n") + (textured ? "#define TEXTURED\n" : "");
    built = _backdrop[textured].Build(gles, shaders::kMeshVertex, shaders::kMeshFragment, &why, defines);
  }
  // The modes are 0 for panels, 1 for images and 2 for text, as DrawUi picks them. The second
  // index is 1 for items that have a fill method.
  for (int mode = 0; mode < 3 && built; ++mode) {
    for (int fill = 0; fill < 2 && built; ++fill) {
      const std::string defines =
          "#define MODE " + std::to_string(mode) + "\n" + (fill ? "#define FILL\n" : "");
      built = _ui[mode][fill].Build(gles, shaders::kUiVertex, shaders::kUiFragment, &why, defines);
    }
  }
  if (!built) {
    if (error) *error = "shader build failed: " + why;
    Log::Error("GLRenderer: shader build failed: {}", why);
    return false;
  }
  // A single white texel stands in for "no texture". Its id is also a marker: the draw methods
  // compare against _white to choose the untextured program.
  const uint8_t white[4] = {255, 255, 255, 255};
  gl::GenTextures(1, &_white);
  gl::BindTexture(GL_TEXTURE_2D, _white);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter expects mipmaps, and this texture has just one level, so without
  // this line it would count as incomplete.
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  gl::GenBuffers(1, &_quadIbo);
  gl::GenBuffers(1, &_instanceVbo);
  gl::GenVertexArrays(1, &_shadowVao);
  gl::GenBuffers(1, &_shadowVbo);
  gl::BindVertexArray(_shadowVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _shadowVbo);
  Attrib(0, 3, kShadowFloats, 0);
  Attrib(1, 3, kShadowFloats, 3);

  gl::GenVertexArrays(1, &_particleVao);
  gl::GenBuffers(1, &_particleVbo);
  gl::BindVertexArray(_particleVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  Attrib(0, 3, kParticleFloats, 0);
  Attrib(1, 4, kParticleFloats, 3);
  // Four floats in one attribute: the corner's x and y, the shape and the additive flag.
  Attrib(2, 4, kParticleFloats, 7);

  gl::GenVertexArrays(1, &_uiVao);
  gl::GenBuffers(1, &_uiVbo);
  gl::BindVertexArray(_uiVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  // Component counts of the nine UI attributes in the order DrawUi pushes them. Their sum is
  // kUiFloats, and the running offset places them at 0, 2, 4, 6, 10, 14, 18, 22 and 26.
  const int sizes[9] = {2, 2, 2, 4, 4, 4, 4, 4, 4};
  int offset = 0;
  for (int i = 0; i < 9; ++i) {
    Attrib(GLuint(i), sizes[i], kUiFloats, offset);
    offset += sizes[i];
  }
  gl::BindVertexArray(0);
  EnsureQuadIndices(1024);
  if (gl::GetError() != GL_NO_ERROR) Log::Warning("GLRenderer: GL reported an error while setting up");
  return true;
}

GLRenderer::~GLRenderer() {
  UiDrawCollector::UninstallTextLayout();
  // Done before anything is deleted: from here on, meshes and textures that still hold GPU copies
  // make no GL calls when they are destroyed.
  if (_alive) *_alive = false;
  if (!gl::Loaded()) return;
  gl::DeleteTextures(1, &_white);
  if (_atlas) gl::DeleteTextures(1, &_atlas);
  const GLuint vaos[3] = {_shadowVao, _particleVao, _uiVao};
  const GLuint vbos[5] = {_shadowVbo, _particleVbo, _uiVbo, _quadIbo, _instanceVbo};
  gl::DeleteVertexArrays(3, vaos);
  gl::DeleteBuffers(5, vbos);
}

// A minimised window can report a size of 0, so both sides are kept at 1 or more.
void GLRenderer::SetSurfaceSize(int width, int height) {
  _width = std::max(1, width);
  _height = std::max(1, height);
}

// Makes the shared index buffer long enough for the given number of quads. It grows by doubling
// and does not shrink: with room for 1024 and a request for 3000 it tries 2048 and settles on
// 4096. Callers bind _quadIbo themselves afterwards.
void GLRenderer::EnsureQuadIndices(size_t quads) {
  if (quads <= _quadIndexCapacity) return;
  size_t capacity = std::max<size_t>(_quadIndexCapacity * 2, 1024);
  while (capacity < quads) capacity *= 2;
  std::vector<uint32_t> idx(capacity * 6);
  for (size_t q = 0; q < capacity; ++q) {
    const uint32_t b = uint32_t(q * 4);
    // Quad q owns vertices 4q to 4q+3, given round its outline, and is split along the diagonal
    // from the first to the third. Quad 2 gives 8, 9, 10 and 8, 10, 11.
    const uint32_t tri[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
    std::copy(tri, tri + 6, idx.begin() + long(q * 6));
  }
  // The element buffer binding is part of the bound vertex array. Without unbinding first, the
  // next line would replace the index buffer of whichever mesh was drawn last.
  gl::BindVertexArray(0);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
  _quadIndexCapacity = capacity;
}

// Returns the mesh's vertex array and its index count, making or refreshing the GPU copy when
// needed. The copy hangs on the mesh itself, and the revision tells whether its data is still
// current. May change the bound vertex array and array buffer.
GLuint GLRenderer::MeshBuffers(const Mesh& mesh, GLsizei& indexCount) {
  auto* gpu = dynamic_cast<GpuMesh*>(mesh.gpu.get());
  // A copy made by another renderer, or by one already destroyed, names objects this context
  // cannot count on, so it is replaced.
  if (!gpu || gpu->owner != this || !gpu->alive || !*gpu->alive) {
    auto fresh = std::make_unique<GpuMesh>();
    fresh->owner = this;
    fresh->alive = _alive;
    fresh->revision = 0;
    gl::GenVertexArrays(1, &fresh->vao);
    gl::GenBuffers(1, &fresh->vbo);
    gl::GenBuffers(1, &fresh->ibo);
    // The vertex array remembers the attribute layout and the index buffer bound while it is
    // current. Later uploads therefore only replace the data, and a draw needs no more than the
    // vertex array.
    gl::BindVertexArray(fresh->vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, fresh->vbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, fresh->ibo);
    constexpr int stride = int(sizeof(MeshVertex));
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    gpu = fresh.get();
    mesh.gpu = std::move(fresh);
  }
  if (gpu->revision != mesh.Revision()) {
    // Binding the vertex array also brings back this mesh's index buffer, which the second
    // BufferData below writes to. Otherwise the indices would land in the buffer of another mesh.
    gl::BindVertexArray(gpu->vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, gpu->vbo);
    gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(mesh.vertices.size() * sizeof(MeshVertex)),
                   mesh.vertices.data(), GL_STATIC_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(mesh.indices.size() * sizeof(uint32_t)),
                   mesh.indices.data(), GL_STATIC_DRAW);
    gpu->count = GLsizei(mesh.indices.size());
    gpu->revision = mesh.Revision();
  }
  indexCount = gpu->count;
  return gpu->vao;
}

// Returns the GL name for a texture, uploading it if it is new or its revision has changed. Null
// and empty textures give _white, so callers get a usable name in each case. An upload leaves the
// texture bound.
GLuint GLRenderer::TextureId(const Texture* texture) {
  if (!texture || texture->Width() <= 0 || texture->Height() <= 0) return _white;
  auto* gpu = dynamic_cast<GpuTexture*>(texture->gpu.get());
  if (!gpu || gpu->owner != this || !gpu->alive || !*gpu->alive) {
    auto fresh = std::make_unique<GpuTexture>();
    fresh->owner = this;
    fresh->alive = _alive;
    gl::GenTextures(1, &fresh->id);
    gpu = fresh.get();
    texture->gpu = std::move(fresh);
  }
  if (gpu->revision != texture->Revision()) {
    gl::BindTexture(GL_TEXTURE_2D, gpu->id);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& px = texture->Pixels();
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->Width(), texture->Height(), 0, GL_RGBA,
                   GL_UNSIGNED_BYTE, px.data());
    // Scans the alpha bytes (3, 7, 11 and so on) and stops at the first that is not 255. The
    // answer is kept beside the upload, so TextureOpaque need not read the pixels again each
    // frame.
    gpu->opaque = true;
    for (size_t i = 3; i < px.size() && gpu->opaque; i += 4) gpu->opaque = px[i] == 255;
    // Builds the smaller levels from the one just uploaded, so it must follow TexImage2D. The
    // mipmapped filter below reads them.
    gl::GenerateMipmap(GL_TEXTURE_2D);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu->revision = texture->Revision();
  }
  return gpu->id;
}

namespace {
// One setting for the whole process: changing it affects each renderer, from its next frame.
GLRenderer::Batching g_batching = GLRenderer::Batching::Auto;
}  // namespace

void GLRenderer::SetDrawBatching(Batching mode) { g_batching = mode; }
// In Auto mode a hardware renderer batches, and a software one does so from 4 cores up: with 2
// cores the answer is false, with 4 it is true. On and Off ignore the machine.
bool GLRenderer::DrawBatching() const {
  return g_batching == Batching::Auto ? !_software || _cores >= 4 : g_batching == Batching::On;
}

namespace {
GLRenderer::Layer g_layer = GLRenderer::Layer::Auto;
}  // namespace

void GLRenderer::SetStillLayer(Layer mode) { g_layer = mode; }
// In Auto mode the still layer is used just with a software rasteriser, where shading the
// unchanged pixels again costs the most.
bool GLRenderer::StillLayerWanted() const {
  return g_layer == Layer::Auto ? _software : g_layer == Layer::On;
}

// Compares each entry with the first member of each group so far and leaves _instanceGroup[k] as a
// group number, or -1 for a plain draw. For items 5, 2, 9 where 5 and 9 look alike, the groups are
// {5, 9} and {2}, and the numbers become 0, -1, 0. Members keep the plan's order, so the first one
// is the nearest.
void GLRenderer::GroupInstances(const DrawList& frame, const std::vector<StaticBatcher::Entry>& plan) {
  // Opaque items sharing a mesh and a look (the goods of one kind, near or far build) become one
  // instanced draw; each keeps its own place and tint.
  auto sameLook = [](const MeshDrawItem& a, const MeshDrawItem& b) {
    // Colour is left out because it travels per instance. The sign of the determinant is included
    // because one front-face setting serves the whole instanced draw: a mirrored item among plain
    // ones would show its inside.
    return a.mesh == b.mesh && a.texture == b.texture && a.emission == b.emission && a.gloss == b.gloss &&
           a.shadeRim == b.shadeRim && a.unlit == b.unlit && a.vertexColors == b.vertexColors &&
           (glm::determinant(glm::mat3(a.world)) < 0.0f) == (glm::determinant(glm::mat3(b.world)) < 0.0f);
  };
  _instances.clear();
  _instanceGroup.assign(plan.size(), -1);
  std::vector<size_t> entryOf;  // per group, its first plan entry
  for (size_t k = 0; k < plan.size(); ++k) {
    // A merged entry already stands for several items and is drawn on its own.
    if (plan[k].merged) continue;
    const MeshDrawItem& item = frame.meshes[plan[k].item];
    if (!item.mesh) continue;
    size_t g = 0;
    while (g < _instances.size() && !sameLook(frame.meshes[_instances[g][0]], item)) ++g;
    if (g == _instances.size()) _instances.emplace_back();
    _instances[g].push_back(plan[k].item);
    _instanceGroup[k] = int(g);
  }
  // A kind seen once is drawn the plain way.
  for (size_t k = 0; k < plan.size(); ++k)
    if (_instanceGroup[k] >= 0 && _instances[size_t(_instanceGroup[k])].size() < 2) _instanceGroup[k] = -1;
}

// True when no pixel of the texture lets anything through; no texture counts as opaque. The call
// to TextureId uploads a new or changed texture first, so the flag read below belongs to the
// current pixels.
bool GLRenderer::TextureOpaque(const Texture* texture) {
  if (!texture || TextureId(texture) == _white) return true;
  const auto* gpu = dynamic_cast<const GpuTexture*>(texture->gpu.get());
  return gpu && gpu->opaque;
}

// Uploads the glyph atlas again, whole, when its revision has moved on since the last upload.
GLuint GLRenderer::AtlasId() {
  const GlyphAtlas& atlas = GlyphAtlas::Shared();
  if (!_atlas) gl::GenTextures(1, &_atlas);
  if (_atlasRevision != atlas.Revision()) {
    gl::BindTexture(GL_TEXTURE_2D, _atlas);
    // The atlas has one byte per texel. With the default alignment of 4, a width that is not a
    // multiple of 4 would make GL skip bytes at the end of each row and skew the glyphs.
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.Width(), atlas.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                   atlas.Pixels().data());
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _atlasRevision = atlas.Revision();
    _atlasHeight = atlas.Height();
  }
  return _atlas;
}

void GLRenderer::Draw(const DrawList& frame) {
  // A copy, so that Capture can draw the same frame later even if the caller has reused its list.
  _last = frame;
  _hasFrame = true;
  DrawFrame(_last);
  PrepareAhead();
}

// The same tests as in TextureId, but without uploading anything.
bool GLRenderer::Uploaded(const Texture& texture) const {
  const auto* gpu = dynamic_cast<const GpuTexture*>(texture.gpu.get());
  return gpu && gpu->owner == this && gpu->alive && *gpu->alive && gpu->revision == texture.Revision();
}

// Uploads library textures that are not on the GPU yet, to spare a later frame the wait. The time
// is checked between textures, so a single large one can overrun kPrepareAheadMs.
void GLRenderer::PrepareAhead() {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  size_t left = 0;
  bool prepared = false;
  TextureLibrary::ForEach([&](const Texture& texture) {
    if (texture.Width() <= 0 || texture.Height() <= 0 || Uploaded(texture)) return true;
    // At least one texture is uploaded per call, however little time there is, so the backlog
    // shrinks frame by frame. The rest are just counted.
    if (prepared &&
        std::chrono::duration<double, std::milli>(Clock::now() - start).count() >= kPrepareAheadMs) {
      ++left;
      return true;
    }
    TextureId(&texture);
    prepared = true;
    return true;
  });
  _picturesToPrepare = left;
}

// Draws bars, 3D view and UI into the framebuffer that is bound on entry. Used both for new frames
// and for the replay in Capture.
void GLRenderer::DrawFrame(const DrawList& frame) {
  _stats = RenderStats{};
  // These count what the frame contains, not what is drawn: items culled later are included.
  _stats.meshes = int(frame.meshes.size());
  _stats.uiItems = int(frame.ui.size());
  // The window's framebuffer is not always 0 (some platforms draw into one of their own).
  GLint bound = 0;
  gl::GetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &bound);
  const GLuint screen = GLuint(bound);
  const Letterbox box = Screen();
  // Bars first (the whole surface), then the game's screen.
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, _width, _height);
  // glClear obeys the colour and depth masks, so both are opened before the first clear.
  gl::ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  gl::DepthMask(GL_TRUE);
  if (box.width != _width || box.height != _height) {
    gl::ClearColor(frame.letterboxColor.r, frame.letterboxColor.g, frame.letterboxColor.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT);
  }
  gl::Viewport(box.x, box.y, box.width, box.height);
  // glClear ignores the viewport. The scissor is what keeps the clears below from painting over
  // the bars.
  gl::Scissor(box.x, box.y, box.width, box.height);
  gl::Enable(GL_SCISSOR_TEST);
  gl::Disable(GL_CULL_FACE);
  // What an opaque canvas-wide item covers is never seen: neither the 3D view nor the UI under it.
  const std::optional<size_t> cover = CoveringUi(frame);
  size_t firstUi = cover.value_or(0);
  if (frame.has3D && !cover) {
    Draw3D(frame, screen, box);
  } else {
    // The 3D pass is skipped, so this frame did not show the layer; Plan3D reads this flag when a
    // frame is replayed.
    _layerUsed = false;
    glm::vec4 clear(glm::vec3(frame.letterboxColor), 1.0f);
    // A plain panel of one colour (a screen's background) is a clear: the software rasteriser
    // would otherwise shade every pixel of it through the rounded-panel shader.
    if (cover) {
      const UiDrawItem& item = frame.ui[*cover];
      if (item.kind == UiDrawItem::Kind::Panel && !item.texture && item.borderWidth <= 0.0f &&
          item.fillMethod == UiFillMethod::None) {
        clear = glm::vec4(glm::vec3(item.color), 1.0f);
        // The clear has painted the panel already, so the UI starts with the item above it. Other
        // covering items are still drawn, over the letterbox colour.
        ++firstUi;
      }
    }
    gl::ClearColor(clear.r, clear.g, clear.b, 1.0f);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  DrawUi(frame, firstUi);
  gl::Disable(GL_SCISSOR_TEST);
  gl::BindVertexArray(0);
}

// Sets the uniforms that are the same for the whole frame. The key direction falls back to
// straight up when it has no length, since normalising a zero vector gives no usable numbers.
void GLRenderer::SetLightingUniforms(const DrawList& frame, GLProgram& program, const glm::mat4& viewProj) {
  const Lighting& l = frame.lighting;
  glm::vec3 key = glm::length(l.keyDirection) > 0 ? glm::normalize(l.keyDirection) : glm::vec3(0, 1, 0);
  // A key light given relative to the camera is turned into world space. The transpose of the
  // view's rotation is its inverse, so no full inversion is needed.
  if (!l.keyInWorld) key = glm::normalize(glm::transpose(glm::mat3(frame.camera.view)) * key);
  // glUniform calls act on the program in use, so this comes before them.
  program.Use();
  gl::UniformMatrix4fv(program.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  gl::Uniform3f(program.Uniform("u_cameraPos"), frame.camera.position.x, frame.camera.position.y,
                frame.camera.position.z);
  gl::Uniform3f(program.Uniform("u_keyDir"), key.x, key.y, key.z);
  gl::Uniform3f(program.Uniform("u_keyColor"), l.keyColor.r, l.keyColor.g, l.keyColor.b);
  gl::Uniform1f(program.Uniform("u_keyStrength"), l.keyStrength);
  gl::Uniform3f(program.Uniform("u_skyColor"), l.skyColor.r, l.skyColor.g, l.skyColor.b);
  gl::Uniform3f(program.Uniform("u_groundColor"), l.groundColor.r, l.groundColor.g, l.groundColor.b);
  gl::Uniform1f(program.Uniform("u_ambient"), l.ambientStrength);
  gl::Uniform1f(program.Uniform("u_rim"), l.rimStrength);
  gl::Uniform1f(program.Uniform("u_specular"), l.specularStrength);
  gl::Uniform1i(program.Uniform("u_texture"), 0);
}

// Decides how the frame's 3D part is drawn and leaves the result in members: _bounds for shadows
// and fading, _plan for a full draw, _stillPlan and _movingPlan for the layer, and _layerStep for
// Draw3D.
void GLRenderer::Plan3D(const DrawList& frame, GLuint screen, const Letterbox& box) {
  if (_replaying) {
    // The same frame again (a capture): the same plan, and the layer if it still holds the frame's
    // part, so the picture is the one on the screen and the stillness seen so far is not disturbed.
    const bool copy = _layerUsed && StillLayerWanted() && _layer.Prepare(screen, _width, _height) &&
                      _layer.Holds() != nullptr;
    _layerStep = copy ? LayerStep::Copy : LayerStep::Off;
    return;
  }
  const glm::vec3 eye = frame.camera.position;
  // Indexed like frame.meshes. Items without a mesh keep default bounds, so the indices stay in
  // step.
  _bounds.assign(frame.meshes.size(), Bounds{});
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    if (frame.meshes[i].mesh)
      _bounds[i] = frame.meshes[i].mesh->GetBounds().Transformed(frame.meshes[i].world);
  }
  // Opaque meshes near to far, so the depth test skips the shading of what they hide.
  std::vector<size_t>& order = _order;
  order.clear();
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    // The same 0.999 limit splits opaque from fading meshes in Draw3D. If the two differed, a mesh
    // could be drawn twice or left out.
    if (!frame.meshes[i].backdrop && frame.meshes[i].color.a >= 0.999f) order.push_back(i);
  }
  std::vector<float>& distance = _distance;
  distance.resize(frame.meshes.size());
  // Only the entries named in order are written; the others may hold values from an earlier frame.
  for (size_t i : order) distance[i] = glm::length(_bounds[i].Center() - eye);
  // Stable, so meshes at equal distances keep the list's order.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return distance[a] < distance[b]; });
  const bool batching = DrawBatching();
  const bool layer = StillLayerWanted() && !_layer.Broken() && box.width > 0 && box.height > 0;
  // The batcher also runs when just the layer is wanted, because its IsStill answers decide which
  // items go into the layer.
  if (batching || layer) {
    _batcher.Plan(frame.meshes, order, _plan, batching);
  } else {
    _plan.clear();
    for (size_t i : order) _plan.push_back({i, nullptr});
  }
  _layerStep = LayerStep::Off;
  if (!layer || !_layer.Prepare(screen, _width, _height)) {
    // Nothing held on to: the meshes of a finished level go.
    _layer.Invalidate();
    // Forgets the last content seen as well, so that a layer coming back into use is compared
    // afresh.
    _seen.items.clear();
    return;
  }
  _movingPlan.clear();
  _stillPlan.clear();
  // Splits the plan for the layer. Merged entries count as still, and both halves keep the
  // near-to-far order.
  for (const StaticBatcher::Entry& e : _plan)
    (e.merged || _batcher.IsStill(e.item) ? _stillPlan : _movingPlan).push_back(e);
  // Everything that shapes the layer's picture goes in here. A value left out could change without
  // the layer being redrawn.
  StillLayer::Content& c = _candidate;
  c.camera = frame.camera;
  c.lighting = frame.lighting;
  c.surfaceWidth = _width;
  c.surfaceHeight = _height;
  c.box = box;
  c.merged = batching;
  c.items.clear();
  // Backdrops are included even when they move, because they are drawn into the layer: a scrolling
  // one changes the content each frame and so keeps the layer off.
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    if (frame.meshes[i].backdrop || _batcher.IsStill(i))
      c.items.push_back(StillLayer::Item::Of(frame.meshes[i]));
  }
  // Drawn once its content has stayed the same for a frame: what changes every frame (a backdrop
  // that scrolls, a camera that shakes) never pays for a layer it cannot use.
  const StillLayer::Content* holds = _layer.Holds();
  // With content that stops changing, the first frame matches nothing and is drawn directly, the
  // second equals _seen and redraws the layer, and the third finds it held and just copies it.
  if (holds && *holds == c) {
    _layerStep = LayerStep::Copy;
  } else if (c == _seen) {
    _layerStep = LayerStep::Redraw;
    _layer.SetHolds(c);
  }
  // Keeps this frame's content for the next comparison. Swapping lets the old list's memory be
  // reused for the next candidate.
  std::swap(_seen, _candidate);
}

// Draws the world in an order that blending depends on: opaque surfaces, shadows on them, fading
// meshes, then particles. Still content may come from the layer instead of being drawn again.
void GLRenderer::Draw3D(const DrawList& frame, GLuint screen, const Letterbox& box) {
  const glm::mat4 viewProj = frame.camera.projection * frame.camera.view;
  const glm::vec3 eye = frame.camera.position;
  // All variants get the frame's uniforms now, so DrawItem can switch between them and set no more
  // than the item's own values.
  for (auto* programs : {&_mesh, &_meshInstanced})
    for (auto& byTexture : *programs)
      for (GLProgram& program : byTexture) SetLightingUniforms(frame, program, viewProj);
  for (GLProgram& program : _backdrop) SetLightingUniforms(frame, program, viewProj);
  gl::ActiveTexture(GL_TEXTURE0);
  // DrawItem skips Use when the program equals _current. The calls above changed the program
  // without recording it, so the record is cleared.
  _current = nullptr;
  // Kept because the items overwrite u_specular with this value times their own gloss.
  _specular = frame.lighting.specularStrength;
  Plan3D(frame, screen, box);
  // Reset after Plan3D, which reads the previous value when replaying.
  _layerUsed = false;
  const bool batching = DrawBatching();
  const glm::vec4 clear = frame.camera.clearColor;
  gl::ClearColor(clear.r, clear.g, clear.b, 1.0f);
  // A redraw fills the layer with backdrops and still meshes, then falls through to the copy
  // below, which puts it on the screen.
  if (_layerStep == LayerStep::Redraw) {
    _layer.Bind();
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    DrawBackdrops(frame, false);
    DrawOpaque(frame, _stillPlan, batching);
    DrawBackdrops(frame, true);
    // Back to the framebuffer found at the start of the frame, before anything is copied or drawn
    // there.
    gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
    ++_layerRedraws;
  }
  // When the copy fails, the other branch draws the full plan, so the frame is complete either
  // way.
  if (_layerStep != LayerStep::Off && _layer.CopyTo(screen, box)) {
    _layerUsed = true;
    ++_stats.drawCalls;
    // Just the moving meshes remain, since the layer already shows the rest.
    DrawOpaque(frame, _movingPlan, batching);
  } else {
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawBackdrops(frame, false);
    DrawOpaque(frame, _plan, batching);
    DrawBackdrops(frame, true);
  }
  DrawShadows(frame, viewProj, _bounds);
  // Fading meshes, far to near, over the opaque ones.
  std::vector<size_t> fading;
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDrawItem& item = frame.meshes[i];
    // Meshes with alpha 0 are in neither group and are not drawn.
    if (!item.backdrop && item.color.a < 0.999f && item.color.a > 0.0f) fading.push_back(i);
  }
  if (!fading.empty()) {
    // Blending mixes with what is already there, so the farther mesh has to come first.
    std::sort(fading.begin(), fading.end(), [&](size_t a, size_t b) {
      return glm::length(_bounds[a].Center() - eye) > glm::length(_bounds[b].Center() - eye);
    });
    // DrawShadows may have put its own program in use without updating _current.
    _current = nullptr;
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Fading meshes are tested against depth but do not write it, so a near one does not cut holes
    // in what is blended after it.
    gl::DepthMask(GL_FALSE);
    for (size_t i : fading) DrawItem(frame.meshes[i], false);
  }
  DrawParticles(frame, viewProj);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_DEPTH_TEST);
}

// Draws one item with its own world matrix and material. Depth and blend state are the caller's;
// cull false shows both sides. Items without a mesh or without indices are skipped.
void GLRenderer::DrawItem(const MeshDrawItem& item, bool cull) {
  if (!item.mesh || item.mesh->indices.empty()) return;
  GLsizei count = 0;
  const GLuint vao = MeshBuffers(*item.mesh, count);
  const GLuint texture = TextureId(item.texture.get());
  const int textured = texture != _white ? 1 : 0;
  GLProgram& program = item.backdrop ? _backdrop[textured] : _mesh[item.unlit ? 0 : 1][textured];
  if (_current != &program) {
    program.Use();
    _current = &program;
  }
  // Normals need the inverse transpose to stay perpendicular under uneven scale: stretching x by 2
  // gives a normal matrix that shrinks x to 0.5.
  const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
  gl::UniformMatrix4fv(program.Uniform("u_model"), 1, GL_FALSE, glm::value_ptr(item.world));
  gl::UniformMatrix3fv(program.Uniform("u_normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
  gl::Uniform4f(program.Uniform("u_color"), item.color.r, item.color.g, item.color.b, item.color.a);
  gl::Uniform3f(program.Uniform("u_emission"), item.emission.r, item.emission.g, item.emission.b);
  gl::Uniform1f(program.Uniform("u_solid"), item.vertexColors ? 0.0f : 1.0f);
  gl::Uniform1f(program.Uniform("u_specular"), _specular * item.gloss);
  gl::Uniform1f(program.Uniform("u_shadeRim"), item.shadeRim);
  gl::BindTexture(GL_TEXTURE_2D, texture);
  gl::BindVertexArray(vao);
  if (cull && !item.mesh->doubleSided) {
    gl::Enable(GL_CULL_FACE);
    // The world is left-handed, so faces seen from outside land clockwise on the screen; a
    // mirroring transform turns that round.
    gl::FrontFace(glm::determinant(glm::mat3(item.world)) < 0.0f ? GL_CCW : GL_CW);
  } else {
    gl::Disable(GL_CULL_FACE);
  }
  gl::DrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr);
  ++_stats.drawCalls;
  _stats.triangles += count / 3;
}

// Called twice per picture, with false before the opaque meshes and true after them. Each backdrop
// passes the test in exactly one of the two calls.
void GLRenderer::DrawBackdrops(const DrawList& frame, bool opaque) {
  // Backdrops that may be see-through first, behind everything, writing no depth; opaque ones (the
  // painted themes too) come after the board, on the far plane, so the pixels the shelves and goods
  // cover are not filled twice. Glass and backdrops show both sides.
  gl::Disable(GL_CULL_FACE);
  gl::FrontFace(GL_CCW);
  gl::DepthMask(GL_FALSE);
  if (opaque) {
    gl::Enable(GL_DEPTH_TEST);
    // A backdrop on the far plane has the same depth as the cleared buffer. Less-or-equal lets it
    // through where nothing nearer was drawn; a strict less would reject it.
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
  } else {
    gl::Disable(GL_DEPTH_TEST);
    gl::Enable(GL_BLEND);
    gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
  for (const MeshDrawItem& item : frame.meshes) {
    if (item.backdrop && (item.color.a >= 0.999f && TextureOpaque(item.texture.get())) == opaque)
      DrawItem(item, false);
  }
  gl::DepthMask(GL_TRUE);
}

// Draws the entries of a plan in order, each as a plain item, a merged mesh or part of an
// instanced group. It sets all the depth and blend state it needs, as DrawBackdrops may have left
// blending on and the depth test off.
void GLRenderer::DrawOpaque(const DrawList& frame, const std::vector<StaticBatcher::Entry>& plan,
                            bool instanced) {
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
  gl::CullFace(GL_BACK);
  if (instanced) {
    GroupInstances(frame, plan);
  } else {
    // No groups: the loop below then takes the plain or merged path for each entry.
    _instanceGroup.assign(plan.size(), -1);
  }
  for (size_t k = 0; k < plan.size(); ++k) {
    const StaticBatcher::Entry& e = plan[k];
    if (_instanceGroup[k] >= 0) {
      const std::vector<size_t>& members = _instances[size_t(_instanceGroup[k])];
      if (members[0] == e.item) DrawInstances(frame, members);  // once, where the nearest comes
      continue;
    }
    if (!e.merged) {
      DrawItem(frame.meshes[e.item], true);
      continue;
    }
    // A copy of the item, so that the frame's own mesh and matrix stay untouched. The identity
    // matrix is right because the merged vertices are already in world space.
    MeshDrawItem merged = frame.meshes[e.item];  // its material over the merged mesh, in world space
    merged.mesh = e.merged;
    merged.world = glm::mat4(1.0f);
    DrawItem(merged, true);
  }
  gl::Disable(GL_CULL_FACE);
  gl::FrontFace(GL_CCW);
}

// Draws all members with one call. Mesh, texture and material come from the first, which
// GroupInstances made sure they share; matrices and tint come from the instance buffer.
void GLRenderer::DrawInstances(const DrawList& frame, const std::vector<size_t>& members) {
  const MeshDrawItem& first = frame.meshes[members[0]];
  GLsizei count = 0;
  const GLuint vao = MeshBuffers(*first.mesh, count);
  const GLuint texture = TextureId(first.texture.get());
  GLProgram& program = _meshInstanced[first.unlit ? 0 : 1][texture != _white ? 1 : 0];
  program.Use();
  _current = &program;
  gl::Uniform3f(program.Uniform("u_emission"), first.emission.r, first.emission.g, first.emission.b);
  gl::Uniform1f(program.Uniform("u_solid"), first.vertexColors ? 0.0f : 1.0f);
  gl::Uniform1f(program.Uniform("u_specular"), _specular * first.gloss);
  gl::Uniform1f(program.Uniform("u_shadeRim"), first.shadeRim);
  gl::BindTexture(GL_TEXTURE_2D, texture);
  std::vector<float>& v = _scratch;
  v.clear();
  for (size_t i : members) {
    const MeshDrawItem& item = frame.meshes[i];
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(item.world));
    const float* m = glm::value_ptr(item.world);
    const float* n = glm::value_ptr(normalMatrix);
    // Model matrix, normal matrix and tint, each matrix column by column. The attribute offsets
    // below rely on this order.
    v.insert(v.end(), m, m + 16);
    v.insert(v.end(), n, n + 9);
    v.insert(v.end(), {item.color.r, item.color.g, item.color.b, item.color.a});
  }
  gl::BindVertexArray(vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  // A matrix takes one attribute per column. The model uses 4 to 7 at floats 0, 4, 8 and 12, the
  // normal matrix 8 to 10 at 16, 19 and 22, and the tint 11 at 25.
  for (int c = 0; c < 4; ++c) Attrib(GLuint(4 + c), 4, kInstanceFloats, c * 4);
  for (int c = 0; c < 3; ++c) Attrib(GLuint(8 + c), 3, kInstanceFloats, 16 + c * 3);
  Attrib(11, 4, kInstanceFloats, 25);
  // A divisor of 1 moves these attributes on once per instance instead of once per vertex.
  for (GLuint a = 4; a <= 11; ++a) gl::VertexAttribDivisor(a, 1);
  if (!first.mesh->doubleSided) {
    gl::Enable(GL_CULL_FACE);
    gl::FrontFace(glm::determinant(glm::mat3(first.world)) < 0.0f ? GL_CCW : GL_CW);
  } else {
    gl::Disable(GL_CULL_FACE);
  }
  gl::DrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, nullptr, GLsizei(members.size()));
  // Off again: the mesh's plain draws leave these attributes unused.
  for (GLuint a = 4; a <= 11; ++a) gl::DisableVertexAttribArray(a);
  ++_stats.drawCalls;
  _stats.triangles += count / 3 * int(members.size());
}

// Lays one soft quad per caster on the highest receiver below its centre, sized and faded by the
// gap between them. Each caster looks through all the meshes, so the cost grows with casters times
// meshes. The depth test is left on by the passes before.
void GLRenderer::DrawShadows(const DrawList& frame, const glm::mat4& viewProj,
                             const std::vector<Bounds>& bounds) {
  std::vector<float>& v = _scratch;
  v.clear();
  size_t quads = 0;
  for (size_t i = 0; i < frame.meshes.size(); ++i) {
    const MeshDrawItem& caster = frame.meshes[i];
    if (!caster.castShadows || caster.backdrop || !caster.mesh || caster.color.a <= 0.05f) continue;
    const Bounds& b = bounds[i];
    const glm::vec3 c = b.Center();
    const float height = std::max(b.Size().y, 1e-3f);
    // The highest receiving surface under the caster's centre.
    float surface = -1e30f;
    for (size_t j = 0; j < frame.meshes.size(); ++j) {
      const MeshDrawItem& r = frame.meshes[j];
      if (j == i || !r.receiveShadows || r.backdrop || !r.mesh) continue;
      const Bounds& rb = bounds[j];
      if (c.x < rb.min.x || c.x > rb.max.x || c.z < rb.min.z || c.z > rb.max.z) continue;
      // Surfaces above the caster's foot do not count, with a tolerance of a tenth of its height
      // for things slightly sunk in. With the foot at 1.0 and a height of 0.5, tops up to 1.05 are
      // accepted.
      if (rb.max.y > b.min.y + height * 0.1f) continue;
      surface = std::max(surface, rb.max.y);
    }
    // Nothing below to receive a shadow.
    if (surface < -1e29f) continue;
    const float gap = std::max(0.0f, b.min.y - surface);
    // Fades with the gap and reaches zero at one and a half times the caster's height. For a
    // height of 0.4 and a gap of 0.3 the factor is 1 - 0.3 / 0.6 = 0.5.
    const float strength =
        frame.lighting.shadowStrength * caster.color.a * std::clamp(1.0f - gap / (height * 1.5f), 0.0f, 1.0f);
    if (strength <= 0.01f) continue;
    // Half sizes of the quad. They grow with the gap, so a raised object casts a wider shadow: a
    // width of 1 and a gap of 0.5 give 0.78 + 0.15 = 0.93 to each side.
    const float rx = b.Size().x * 0.78f + gap * 0.3f, rz = b.Size().z * 0.78f + gap * 0.3f;
    // Lifted slightly so that the quad does not flicker against the surface it lies on; the
    // polygon offset below helps with the same.
    const float y = surface + 0.002f + height * 0.002f;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) Push(v, {c.x + k[0] * rx, y, c.z + k[1] * rz, k[0], k[1], strength});
    ++quads;
  }
  if (quads == 0) return;
  EnsureQuadIndices(quads);
  _shadow.Use();
  gl::UniformMatrix4fv(_shadow.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  gl::Uniform3f(_shadow.Uniform("u_shadowColor"), 0.16f, 0.12f, 0.26f);
  gl::BindVertexArray(_shadowVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _shadowVbo);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  gl::Enable(GL_BLEND);
  // The alpha factors keep the framebuffer's own alpha as it was.
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Shadows write no depth, so overlapping quads do not hide each other.
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_POLYGON_OFFSET_FILL);
  gl::PolygonOffset(-1.0f, -4.0f);
  gl::DrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, nullptr);
  ++_stats.drawCalls;
  gl::Disable(GL_POLYGON_OFFSET_FILL);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

// Turns each particle into a quad facing the camera and draws them all with one call, sorted by
// depth. They are tested against the scene's depth but write none.
void GLRenderer::DrawParticles(const DrawList& frame, const glm::mat4& viewProj) {
  if (frame.particles.empty()) return;
  const glm::mat4& view = frame.camera.view;
  // The rows of the view matrix are the camera's axes in world space. glm indexes by column first,
  // so a row is read as [0][r], [1][r], [2][r].
  const glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  const glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  std::vector<size_t> order(frame.particles.size());
  std::vector<float> depth(frame.particles.size());
  for (size_t i = 0; i < order.size(); ++i) {
    order[i] = i;
    depth[i] = (view * glm::vec4(frame.particles[i].position, 1.0f)).z;
  }
  // Ascending view-space z, which is far to near for a camera that looks along negative z.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return depth[a] < depth[b]; });
  std::vector<float>& v = _scratch;
  v.clear();
  for (size_t i : order) {
    const ParticleDrawItem& p = frame.particles[i];
    const float h = p.size * 0.5f;
    // Rotation and half size combined. A particle of size 2 with no rotation gives cs = 1 and sn =
    // 0, so its corners lie 1 unit along right and up.
    const float cs = std::cos(p.rotation) * h, sn = std::sin(p.rotation) * h;
    const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (const auto& k : corners) {
      const glm::vec3 pos = p.position + right * (k[0] * cs - k[1] * sn) + up * (k[0] * sn + k[1] * cs);
      Push(v, {pos.x, pos.y, pos.z, p.color.r, p.color.g, p.color.b, p.color.a, k[0], k[1],
               float(int(p.shape)), p.additive ? 1.0f : 0.0f});
    }
  }
  EnsureQuadIndices(order.size());
  _particles.Use();
  gl::UniformMatrix4fv(_particles.Uniform("u_viewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
  gl::BindVertexArray(_particleVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  gl::Enable(GL_BLEND);
  // The source colour is added without being scaled by alpha. A fragment with alpha 0 then purely
  // adds light and one with alpha 1 replaces what is behind, so both kinds fit in one sorted draw.
  gl::BlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  gl::DepthMask(GL_FALSE);
  gl::DrawElements(GL_TRIANGLES, GLsizei(order.size() * 6), GL_UNSIGNED_INT, nullptr);
  ++_stats.drawCalls;
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

namespace {

// The reference canvas, where the UI is drawn (units of the draw list, origin bottom-left).
constexpr glm::vec2 kCanvasMax(Letterbox::kReferenceWidth, Letterbox::kReferenceHeight);

// A clip rectangle without width, such as all zeros, means that the item is not clipped.
bool ClipOn(const UiDrawItem& item) { return item.clip.z > item.clip.x; }

// The corners' bounding box after the item's transform.
void TransformedBounds(const glm::mat3& m, glm::vec2 lo, glm::vec2 hi, glm::vec2& outLo, glm::vec2& outHi) {
  // Starts inside out, so that the first corner replaces both limits.
  outLo = glm::vec2(1e30f);
  outHi = glm::vec2(-1e30f);
  for (const glm::vec2& c : {lo, hi, glm::vec2(lo.x, hi.y), glm::vec2(hi.x, lo.y)}) {
    const glm::vec2 p = Apply(m, c);
    outLo = glm::min(outLo, p);
    outHi = glm::max(outHi, p);
  }
}

// True when nothing of the item can reach the canvas (or its clip): a page of the menu's strip
// parked beside the screen, a list scrolled away.
bool OffCanvas(const UiDrawItem& item) {
  // The rect's corners may come in either order; min and max put them right.
  glm::vec2 lo = glm::min(item.rectMin, item.rectMax), hi = glm::max(item.rectMin, item.rectMax);
  if (item.kind == UiDrawItem::Kind::Text) {
    // Glyphs may run past their rect (overflowing labels): their own corners count.
    const glm::vec2 origin = lo;
    for (const GlyphQuad& q : item.glyphs)
      for (const glm::vec2& c : q.corners) {
        lo = glm::min(lo, origin + c);
        hi = glm::max(hi, origin + c);
      }
  }
  // The anti-aliased rim, a blur, a text outline and its shadow reach past the rect.
  const float reach = 2.0f + item.softness + item.outlineWidth + item.borderWidth +
                      std::max(std::abs(item.shadowOffset.x), std::abs(item.shadowOffset.y)) + 2.0f;
  glm::vec2 a, b;
  // The reach is added before the transform, so a scaled item gets a scaled margin.
  TransformedBounds(item.transform, lo - glm::vec2(reach), hi + glm::vec2(reach), a, b);
  glm::vec2 viewLo(0.0f), viewHi = kCanvasMax;
  if (ClipOn(item)) {
    viewLo = glm::max(viewLo, glm::vec2(item.clip));
    viewHi = glm::min(viewHi, glm::vec2(item.clip.z, item.clip.w));
  }
  // Touching an edge counts as outside. A clip that lies off the canvas leaves lo beyond hi.
  return b.x <= viewLo.x || b.y <= viewLo.y || a.x >= viewHi.x || a.y >= viewHi.y;
}

}  // namespace

// Finds the topmost UI item that hides the whole canvas, searching from the last drawn down. Being
// unsure means no: an item is refused for anything that could leave a pixel see-through, since a
// wrong yes would drop visible content. May upload textures through TextureOpaque.
std::optional<size_t> GLRenderer::CoveringUi(const DrawList& frame) {
  // The index is unsigned, so it is tested and then lowered; an empty list ends at once.
  for (size_t n = frame.ui.size(); n-- > 0;) {
    const UiDrawItem& item = frame.ui[n];
    if (item.kind == UiDrawItem::Kind::Text || item.color.a < 1.0f || item.cornerRadius > 0.0f ||
        item.softness > 0.0f || item.sliceBorder != glm::vec4(0.0f))
      continue;
    // A partly filled item leaves the rest of its rect unpainted.
    if (item.fillMethod != UiFillMethod::None && item.fillAmount < 1.0f) continue;
    // Upright and unsheared: then its bounding box is what it paints.
    const glm::mat3& m = item.transform;
    if (m[0][1] != 0.0f || m[1][0] != 0.0f) continue;
    glm::vec2 a, b;
    TransformedBounds(m, glm::min(item.rectMin, item.rectMax), glm::max(item.rectMin, item.rectMax), a, b);
    if (a.x > 0.0f || a.y > 0.0f || b.x < kCanvasMax.x || b.y < kCanvasMax.y) continue;
    if (ClipOn(item) && (item.clip.x > 0.0f || item.clip.y > 0.0f || item.clip.z < kCanvasMax.x ||
                         item.clip.w < kCanvasMax.y))
      continue;
    // Panels, and images without a texture, are painted from the item's colour alone, so no
    // texture needs checking.
    const bool image = item.kind == UiDrawItem::Kind::Image && item.texture;
    if (image && !TextureOpaque(item.texture.get())) continue;
    return n;
  }
  return std::nullopt;
}

// Builds one vertex buffer for the items from first on, then draws it in runs that share texture
// and program. Items stay in list order because later ones must cover earlier ones.
void GLRenderer::DrawUi(const DrawList& frame, size_t first) {
  if (frame.ui.size() <= first) return;
  const GLuint atlas = AtlasId();
  const GlyphAtlas& glyphs = GlyphAtlas::Shared();
  const glm::vec2 atlasSize(float(glyphs.Width()), float(glyphs.Height()));
  std::vector<float>& v = _scratch;
  v.clear();
  // Runs of consecutive quads sharing a texture become one draw.
  struct Run {
    GLuint texture;
    GLProgram* program;
    size_t firstQuad;
    size_t quads;
  };
  std::vector<Run> runs;
  size_t quadCount = 0;
  GLProgram* program = nullptr;  // the variant of the item being emitted
  auto beginQuad = [&](GLuint texture) {
    // Only neighbours are joined, to keep the painting order: textures A, A, B, A give three runs,
    // not two.
    if (runs.empty() || runs.back().texture != texture || runs.back().program != program)
      runs.push_back(Run{texture, program, quadCount, 0});
    ++runs.back().quads;
    ++quadCount;
  };
  auto vertex = [&](const glm::vec2& pos, const glm::vec2& local, const glm::vec2& uv, const glm::vec4& color,
                    const glm::vec4& color2, const glm::vec4& shape, const glm::vec4& fill,
                    const glm::vec4& edge, const glm::vec4& clip) {
    // Exactly kUiFloats values, in the attribute order set up in Init.
    Push(v, {pos.x,    pos.y,    local.x,  local.y,  uv.x,    uv.y,    color.r, color.g, color.b, color.a,
             color2.r, color2.g, color2.b, color2.a, shape.x, shape.y, shape.z, shape.w, fill.x,  fill.y,
             fill.z,   fill.w,   edge.x,   edge.y,   edge.z,  edge.w,  clip.x,  clip.y,  clip.z,  clip.w});
  };

  for (size_t n = first; n < frame.ui.size(); ++n) {
    const UiDrawItem& item = frame.ui[n];
    if (OffCanvas(item)) continue;
    // An item with a transparent body is still drawn when its border or outline shows.
    const bool edgeShows = (item.borderWidth > 0.0f && item.borderColor.a > 0.0f) ||
                           (item.outlineWidth > 0.0f && item.outlineColor.a > 0.0f);
    if (item.color.a <= 0.0f && !edgeShows) continue;
    const glm::vec2 lo = glm::min(item.rectMin, item.rectMax), hi = glm::max(item.rectMin, item.rectMax);
    const glm::vec2 centre = (lo + hi) * 0.5f;
    const glm::vec2 half = (hi - lo) * 0.5f;
    if (item.kind == UiDrawItem::Kind::Text) {
      if (item.glyphs.empty()) continue;
      program = &_ui[2][0];
      // Converts canvas units to the pixels the glyphs were baked at: for font size 24 the factor
      // is 48 / 24 = 2, so an outline of 3 becomes 6.
      const float toBake = item.fontSize > 0 ? Font::kBakeSize / item.fontSize : 1.0f;
      // Distances are stored just kSpread pixels around a glyph, so a wider outline is held at 7.
      const float outline = std::min(item.outlineWidth * toBake, float(Font::kSpread) - 1.0f);
      const glm::vec4 shape(0, 0, 0, 2);
      const glm::vec4 none(0.0f);
      auto emitGlyphs = [&](const glm::vec2& offset, const glm::vec4& color, const glm::vec4& color2,
                            float outlineBake, float soft, bool shadow) {
        for (const GlyphQuad& q : item.glyphs) {
          beginQuad(atlas);
          for (int k = 0; k < 4; ++k) {
            const glm::vec2 p = Apply(item.transform, lo + q.corners[k] + offset);
            // A shadow takes only the tint's opacity; the glyph takes the whole tint.
            const glm::vec4 tint = shadow ? glm::vec4(1, 1, 1, q.colors[k].a) : q.colors[k];
            vertex(p, glm::vec2(0), q.texels[k] / atlasSize, color * tint,
                   color2 * glm::vec4(1, 1, 1, q.colors[k].a), shape, none,
                   glm::vec4(outlineBake, soft, 0, 0), item.clip);
          }
        }
      };
      // The shadow is emitted before the glyphs so that it lies under them. Its opacity follows
      // that of the text, so both fade together.
      if (item.shadowOffset != glm::vec2(0.0f) && item.shadowColor.a > 0.0f) {
        glm::vec4 sc = item.shadowColor;
        sc.a *= item.color.a;
        emitGlyphs(item.shadowOffset, sc, sc, outline, 1.5f, true);
      }
      emitGlyphs(glm::vec2(0.0f), item.color, item.outlineColor, outline, 0.0f, false);
      continue;
    }
    // An empty rect has nothing to show, and the texture mapping below divides by the half size.
    if (half.x <= 0.0f || half.y <= 0.0f) continue;
    const bool image = item.kind == UiDrawItem::Kind::Image && item.texture;
    const GLuint texture = image ? TextureId(item.texture.get()) : _white;
    program = &_ui[image ? 1 : 0][item.fillMethod != UiFillMethod::None ? 1 : 0];
    // A radius above half the shorter side would make the corners overlap; at that limit the ends
    // become round.
    const float radius = std::clamp(item.cornerRadius, 0.0f, std::min(half.x, half.y));
    const float pad = 2.0f + item.softness;  // room for the anti-aliased edge
    const glm::vec4 shape(half.x, half.y, radius, image ? 1.0f : 0.0f);
    const glm::vec4 fill(float(int(item.fillMethod)), std::clamp(item.fillAmount, 0.0f, 1.0f),
                         float(item.fillOrigin), item.fillClockwise ? 1.0f : 0.0f);
    const glm::vec4 edge(item.borderWidth, item.softness, 0, 0);
    const glm::vec2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const glm::vec4 border = image ? glm::max(item.sliceBorder, glm::vec4(0.0f)) : glm::vec4(0.0f);
    if (border != glm::vec4(0.0f)) {
      // Nine cells: the corners keep their size (shrunk together when the rect is smaller), the
      // edges and the middle stretch. Cells meet edge to edge, so they get no anti-aliased rim.
      const glm::vec2 texSize(float(item.texture->Width()), float(item.texture->Height()));
      const glm::vec2 size = hi - lo;
      const glm::vec4 shown = border * std::max(item.sliceScale, 0.0f);
      // Shrinks the opposite borders together when they do not fit. Borders of 30 and 30 in a
      // width of 40 give 40 / 60, so each becomes 20 and the middle column vanishes.
      const float sx = std::min(1.0f, size.x / std::max(shown.x + shown.z, 1e-3f));
      const float sy = std::min(1.0f, size.y / std::max(shown.y + shown.w, 1e-3f));
      const float xs[4] = {lo.x, lo.x + shown.x * sx, hi.x - shown.z * sx, hi.x};
      const float ys[4] = {lo.y, lo.y + shown.y * sy, hi.y - shown.w * sy, hi.y};
      const glm::vec2 uv0(item.uvRect.x, item.uvRect.w),
          uv1(item.uvRect.z, item.uvRect.y);  // bottom-left, top-right
      const glm::vec2 du = (uv1 - uv0);
      // Texture cuts at the border's own pixel size, whatever size it is shown at. For a texture
      // 100 wide with borders of 20 and the full uv range, they are 0, 0.2, 0.8 and 1.
      const float us[4] = {uv0.x, uv0.x + du.x * border.x / texSize.x, uv1.x - du.x * border.z / texSize.x,
                           uv1.x};
      const float vs[4] = {uv0.y, uv0.y + du.y * border.y / texSize.y, uv1.y - du.y * border.w / texSize.y,
                           uv1.y};
      // A half size far beyond any cell keeps the shape's edge out of sight, so neighbouring cells
      // join without a seam.
      const glm::vec4 flat(1e4f, 1e4f, 0.0f, 1.0f);
      const glm::vec4 noFill(0.0f);
      program = &_ui[1][0];
      for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
          // Columns or rows squeezed to nothing are left out.
          if (xs[i + 1] - xs[i] <= 0.0f || ys[j + 1] - ys[j] <= 0.0f) continue;
          beginQuad(texture);
          for (const glm::vec2& k : corners) {
            // Picks the grid line on this corner's side of the cell: i or i + 1 across, j or j + 1
            // up.
            const int ci = k.x < 0 ? i : i + 1, cj = k.y < 0 ? j : j + 1;
            const glm::vec2 p(xs[ci], ys[cj]);
            vertex(Apply(item.transform, p), p - centre, glm::vec2(us[ci], vs[cj]), item.color,
                   item.borderColor, flat, noFill, glm::vec4(0.0f), item.clip);
          }
        }
      }
      continue;
    }
    beginQuad(texture);
    for (const glm::vec2& k : corners) {
      const glm::vec2 local = k * (half + glm::vec2(pad));
      // The quad is larger than the rect by pad, so t runs slightly past 0 and 1: with half 50 and
      // pad 2, the left corner is at -2 / 100 = -0.02. That keeps the picture's scale exact inside
      // the rect.
      const glm::vec2 t = (local + half) / (2.0f * half);  // 0..1 across the rectangle, y up
      const glm::vec2 uv(item.uvRect.x + (item.uvRect.z - item.uvRect.x) * t.x,
                         item.uvRect.w + (item.uvRect.y - item.uvRect.w) * t.y);
      vertex(Apply(item.transform, centre + local), local, uv, item.color, item.borderColor, shape, fill,
             edge, item.clip);
    }
  }
  if (quadCount == 0) return;
  EnsureQuadIndices(quadCount);
  // Uniforms belong to a program, so each variant gets them, whichever ones the runs use.
  for (auto& byFill : _ui) {
    for (GLProgram& p : byFill) {
      p.Use();
      gl::Uniform2f(p.Uniform("u_canvasSize"), Letterbox::kReferenceWidth, Letterbox::kReferenceHeight);
      gl::Uniform2f(p.Uniform("u_atlasSize"), atlasSize.x, atlasSize.y);
      gl::Uniform1f(p.Uniform("u_spread"), float(Font::kSpread));
      gl::Uniform1i(p.Uniform("u_texture"), 0);
    }
  }
  gl::ActiveTexture(GL_TEXTURE0);
  gl::BindVertexArray(_uiVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, _uiVbo);
  gl::BufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(float)), v.data(), GL_STREAM_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _quadIbo);
  // The UI is layered by draw order alone, so depth is neither tested nor written.
  gl::Disable(GL_DEPTH_TEST);
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  gl::BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const GLProgram* current = nullptr;
  for (const Run& run : runs) {
    if (run.program != current) {
      run.program->Use();
      current = run.program;
    }
    gl::BindTexture(GL_TEXTURE_2D, run.texture);
    // The offset is in bytes, at six 32-bit indices per quad: a run starting at quad 10 begins at
    // 10 * 6 * 4 = 240.
    gl::DrawElements(GL_TRIANGLES, GLsizei(run.quads * 6), GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(run.firstQuad * 6 * sizeof(uint32_t)));
    ++_stats.drawCalls;
    _stats.triangles += int(run.quads * 2);
  }
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

// Draws the last frame again and reads back the letterboxed part, without the bars. False when
// nothing has been drawn yet or GL reports an error; out may already carry the new size in that
// case.
bool GLRenderer::Capture(FrameImage& out) {
  if (!_hasFrame) return false;
  // Bounded, because a context that keeps reporting errors would otherwise hold the loop for good.
  for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {
  }  // errors left by earlier calls must not fail this read
  // Tells Plan3D to reuse the plan it made for this frame. A normal pass would count the replay as
  // one more unchanged frame and could switch the layer on.
  _replaying = true;
  DrawFrame(_last);
  _replaying = false;
  const Letterbox box = Screen();
  if (box.width <= 0 || box.height <= 0) return false;
  out.width = box.width;
  out.height = box.height;
  std::vector<uint8_t> raw(size_t(box.width) * size_t(box.height) * 4);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(box.x, box.y, box.width, box.height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (gl::GetError() != GL_NO_ERROR) return false;
  // GL rows run bottom-up.
  out.rgba.resize(raw.size());
  const size_t row = size_t(box.width) * 4;
  for (int y = 0; y < box.height; ++y) {
    // Turns the rows over: with a height of 4, output row 0 comes from raw row 3 and row 3 from
    // raw row 0.
    std::copy_n(raw.begin() + long(size_t(box.height - 1 - y) * row), row,
                out.rgba.begin() + long(size_t(y) * row));
  }
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // the screen is opaque
  return true;
}

}  // namespace qm
