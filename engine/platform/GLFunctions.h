/*
 * One macro list drives everything about these pointers: it is expanded here to declare them, and
 * twice in the source file, to define them as null and to look them up. The three expansions
 * therefore cannot drift apart. The GLES header supplies the pointer types and the GL constants,
 * while its prototypes are switched off unless the build has already defined that macro. Callers
 * run Load once a GL context exists, check its result, and then call through the pointers as if
 * they were ordinary functions. The pointers are shared by the whole process.
 */
#pragma once
// OpenGL ES 3.0 entry points, loaded at run time through the window's GetProcAddress so the same binary
// runs on a desktop 3.3 core context or an ES 3 context, and nothing links against libGL.
// Only the functions the renderer uses are listed; add a line to QM_GL_FUNCTIONS to use another.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

// Each entry gives X the pointer type and the function's name without its gl prefix. The loader
// adds the prefix back, so Clear is looked up as "glClear" and stored in qm::gl::Clear; a misspelt
// name still compiles and shows up only when the lookup fails. Entries have no separator between
// them, so X must supply its own semicolon or block. Every entry is mandatory: a function the
// context lacks makes the whole load fail. Lookups run from top to bottom, which decides the name
// reported as missing. All lines but the last need the trailing backslash.
#define QM_GL_FUNCTIONS(X)                                                             \
  X(PFNGLGETSTRINGPROC, GetString)                                                     \
  X(PFNGLGETERRORPROC, GetError)                                                       \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                 \
  X(PFNGLVIEWPORTPROC, Viewport)                                                       \
  X(PFNGLSCISSORPROC, Scissor)                                                         \
  X(PFNGLENABLEPROC, Enable)                                                           \
  X(PFNGLDISABLEPROC, Disable)                                                         \
  X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                     \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                     \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                     \
  X(PFNGLCULLFACEPROC, CullFace)                                                       \
  X(PFNGLFRONTFACEPROC, FrontFace)                                                     \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                             \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                   \
  X(PFNGLCOLORMASKPROC, ColorMask)                                                     \
  X(PFNGLCLEARPROC, Clear)                                                             \
  X(PFNGLCREATESHADERPROC, CreateShader)                                               \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                               \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                             \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                 \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                       \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                               \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                             \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                               \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                   \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                 \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                               \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                     \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                             \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                   \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                   \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                     \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                     \
  X(PFNGLUNIFORM2FPROC, Uniform2f)                                                     \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                                     \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                     \
  X(PFNGLUNIFORMMATRIX3FVPROC, UniformMatrix3fv)                                       \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                       \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                   \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                             \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                   \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                   \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                             \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                         \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                   \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                         \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                 \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                         \
  X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                       \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                 \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                               \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                             \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                   \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                                 \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                           \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                                 \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                             \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                   \
  X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                             \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                             \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                 \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                           \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                   \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                         \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                   \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                         \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                         \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                           \
  X(PFNGLGETFRAMEBUFFERATTACHMENTPARAMETERIVPROC, GetFramebufferAttachmentParameteriv) \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                       \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                 \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                       \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                 \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                         \
  X(PFNGLFINISHPROC, Finish)

namespace qm::gl {

// The extern makes this a declaration only, because the header can be included by many source
// files and each would otherwise define its own copy and clash at link time. The semicolon belongs
// to the macro since the list has none. For example, the Clear entry becomes: extern
// PFNGLCLEARPROC Clear;
#define QM_GL_DECLARE(type, name) extern type name;
// Expanded inside qm::gl, which keeps short names such as Enable, Clear and Finish out of the
// global namespace. Since each pointer carries its exact GL type, the compiler still checks the
// arguments of every call. The pointers are null until Load fills them, so a call made before that
// goes through a null pointer.
QM_GL_FUNCTIONS(QM_GL_DECLARE)
#undef QM_GL_DECLARE

// Looks every entry point up through getProc. Returns false (and names the first missing function in
// *missing) when one is absent; the renderer must not be used then.
bool Load(void* (*getProc)(const char*), const char** missing = nullptr);
// True only after the latest Load got through the whole list. Use this rather than testing a
// single pointer: when a load stops partway, the entries before the missing one are already
// filled, and those after it keep whatever they held before. The flag and the pointers are plain
// variables with no locking, so loading must not overlap with their use on another thread.
bool Loaded();
// Whether a GL_RENDERER string names a software rasteriser (Mesa's llvmpipe, SwiftShader).
bool IsSoftwareRasteriser(const char* rendererName);

}  // namespace qm::gl
