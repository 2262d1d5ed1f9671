/*
 * Keeps an offscreen picture of the unchanging part of a frame, so later frames can start from a
 * copy of it. Prepare comes first: it reads the screen's depth and stencil formats, builds the
 * target and reports whether the layer is usable. Bind then directs drawing into the target, and
 * CopyTo blits it back to the screen. The record of what the target holds is compared through
 * Content's equality, and is dropped whenever the storage is remade or a step fails.
 */
#include "engine/render/StillLayer.h"

#include "engine/platform/Log.h"

namespace qm {

namespace {

// Floats are compared exactly, with no tolerance: the smallest camera movement shifts pixels, so
// it must count as a change.
bool SameCamera(const CameraView& a, const CameraView& b) {
  return a.view == b.view && a.projection == b.projection && a.position == b.position &&
         a.clearColor == b.clearColor;
}

// Compared field by field, so a lighting value added later that affects pixels must be added here
// too, or a stale picture would pass as current.
bool SameLighting(const Lighting& a, const Lighting& b) {
  return a.keyDirection == b.keyDirection && a.keyInWorld == b.keyInWorld && a.keyColor == b.keyColor &&
         a.keyStrength == b.keyStrength && a.skyColor == b.skyColor && a.groundColor == b.groundColor &&
         a.ambientStrength == b.ambientStrength && a.rimStrength == b.rimStrength &&
         a.specularStrength == b.specularStrength && a.shadowStrength == b.shadowStrength;
}

// The renderbuffer format a depth blit needs: the same as the screen's, bit for bit.
GLenum DepthFormat(GLint depthBits, GLint stencilBits, bool floating) {
  // A float depth buffer matches only at 32 bits. Zero means no match, which Prepare turns into a
  // failure; 24 bits with 8 of stencil gives GL_DEPTH24_STENCIL8, while 16 with 8 gives zero.
  if (floating) {
    if (depthBits == 32)
      return stencilBits == 8 ? GL_DEPTH32F_STENCIL8 : stencilBits == 0 ? GL_DEPTH_COMPONENT32F : 0;
    return 0;
  }
  if (depthBits == 24)
    return stencilBits == 8 ? GL_DEPTH24_STENCIL8 : stencilBits == 0 ? GL_DEPTH_COMPONENT24 : 0;
  if (depthBits == 16 && stencilBits == 0) return GL_DEPTH_COMPONENT16;
  return 0;
}

// Each GetError call hands back one recorded error, hence the loop. The limit of 16 keeps it from
// spinning forever where the GL reports an error on every call, as a lost context can.
void DrainErrors() {
  for (int i = 0; i < 16 && gl::GetError() != GL_NO_ERROR; ++i) {
  }
}

}  // namespace

StillLayer::Item StillLayer::Item::Of(const MeshDrawItem& item) {
  Item r;
  r.mesh = item.mesh;
  // The revision is stored by value: the held pointer stays equal when a mesh is edited in place,
  // so only this number shows the edit.
  r.meshRevision = item.mesh ? item.mesh->Revision() : 0;
  r.doubleSided = item.mesh && item.mesh->doubleSided;
  r.world = item.world;
  r.color = item.color;
  r.texture = item.texture;
  r.textureRevision = item.texture ? item.texture->Revision() : 0;
  r.emission = item.emission;
  r.gloss = item.gloss;
  r.shadeRim = item.shadeRim;
  r.unlit = item.unlit;
  r.vertexColors = item.vertexColors;
  r.backdrop = item.backdrop;
  return r;
}

// Items are compared last, being the longest part, and in order, so the same items drawn in
// another order count as different content.
bool StillLayer::Content::operator==(const Content& o) const {
  return SameCamera(camera, o.camera) && SameLighting(lighting, o.lighting) &&
         surfaceWidth == o.surfaceWidth && surfaceHeight == o.surfaceHeight && box.x == o.box.x &&
         box.y == o.box.y && box.width == o.box.width && box.height == o.box.height && merged == o.merged &&
         items == o.items;
}

StillLayer::~StillLayer() {
  if (!gl::Loaded()) return;
  if (_fbo) gl::DeleteFramebuffers(1, &_fbo);
  const GLuint buffers[2] = {_color, _depth};
  // One call covers both names even if one is zero, since the GL ignores zero when deleting.
  if (_color || _depth) gl::DeleteRenderbuffers(2, buffers);
}

void StillLayer::Fail(const char* why) {
  Log::Warning("GLRenderer: the still layer is off ({}); every frame draws it all", why);
  // Nothing clears this flag, so Prepare returns false at once from here on and the GL objects
  // wait for the destructor.
  _broken = true;
  _holds.reset();
}

bool StillLayer::Prepare(GLuint screen, int width, int height) {
  if (_broken) return false;
  // An unchanged size keeps the target and its recorded contents, and leaves the framebuffer
  // binding alone.
  if (_fbo && width == _width && height == _height) return true;
  DrainErrors();  // what earlier calls left must not count against the layer
  if (!_fbo) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
    GLint sampleBuffers = 0;
    gl::GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    // A copy into a multisampled screen is not allowed.
    if (sampleBuffers > 0) {
      Fail("the screen is multisampled");
      return false;
    }
    // The window's own framebuffer names its buffers differently from an attached one.
    const GLenum depthName = screen == 0 ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
    const GLenum stencilName = screen == 0 ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
    GLint depthType = GL_NONE, stencilType = GL_NONE, depthBits = 0, stencilBits = 0, component = 0;
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName, GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE,
                                            &depthType);
    gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencilName,
                                            GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &stencilType);
    // Sizes are asked for only where an attachment exists; asking about an absent one raises a GL
    // error, which the check below would take for a failure.
    if (depthType != GL_NONE) {
      gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depthBits);
      gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, depthName,
                                              GL_FRAMEBUFFER_ATTACHMENT_COMPONENT_TYPE, &component);
    }
    if (stencilType != GL_NONE)
      gl::GetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, stencilName,
                                              GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencilBits);
    if (gl::GetError() != GL_NO_ERROR || depthBits == 0) {
      Fail("the screen's depth buffer cannot be read");
      return false;
    }
    _depthFormat = DepthFormat(depthBits, stencilBits, component == GL_FLOAT);
    if (_depthFormat == 0) {
      Fail("no depth format matches the screen's");
      return false;
    }
    // Stencil goes along when there is one: a depth-only copy of a packed depth-stencil buffer cannot
    // be a plain memory copy on Mesa.
    _copyMask = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | (stencilBits > 0 ? GL_STENCIL_BUFFER_BIT : 0);
    gl::GenFramebuffers(1, &_fbo);
    gl::GenRenderbuffers(1, &_color);
    gl::GenRenderbuffers(1, &_depth);
  }
  _width = width;
  _height = height;
  // New storage has undefined contents, so the old record must go even though the framebuffer
  // object is reused on a resize.
  _holds.reset();
  gl::BindRenderbuffer(GL_RENDERBUFFER, _color);
  gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  gl::BindRenderbuffer(GL_RENDERBUFFER, _depth);
  gl::RenderbufferStorage(GL_RENDERBUFFER, _depthFormat, width, height);
  gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
  gl::BindFramebuffer(GL_FRAMEBUFFER, _fbo);
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
  // A packed format serves depth and stencil from one renderbuffer, so it goes on the combined
  // attachment point.
  const bool packed = _depthFormat == GL_DEPTH24_STENCIL8 || _depthFormat == GL_DEPTH32F_STENCIL8;
  gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, packed ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT,
                              GL_RENDERBUFFER, _depth);
  const GLenum status = gl::CheckFramebufferStatus(GL_FRAMEBUFFER);
  // Rebound before the check, so success and failure both leave the screen bound.
  gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
  if (status != GL_FRAMEBUFFER_COMPLETE || gl::GetError() != GL_NO_ERROR) {
    Fail("its target is incomplete");
    return false;
  }
  return true;
}

void StillLayer::Bind() const { gl::BindFramebuffer(GL_FRAMEBUFFER, _fbo); }

bool StillLayer::CopyTo(GLuint screen, const Letterbox& box) {
  if (!_copyChecked) DrainErrors();
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
  gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, screen);
  // Source and destination corners are identical, so nothing is scaled: x 100 and width 800 span
  // 100 to 900. Depth and stencil blits also require GL_NEAREST.
  const int x1 = box.x + box.width, y1 = box.y + box.height;
  gl::BlitFramebuffer(box.x, box.y, x1, y1, box.x, box.y, x1, y1, _copyMask, GL_NEAREST);
  gl::BindFramebuffer(GL_FRAMEBUFFER, screen);
  // Checked once: a refusal shows on the first copy, and a query every frame would stall the GL.
  if (!_copyChecked) {
    _copyChecked = true;
    if (gl::GetError() != GL_NO_ERROR) {
      Fail("the GL refused the copy to the screen");
      return false;
    }
  }
  return true;
}

}  // namespace qm
