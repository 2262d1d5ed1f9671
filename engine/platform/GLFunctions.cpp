/*
 * Defines the listed pointers as null and fills them by name through getProc, stopping at the
 * first one that is absent.
 */
#include "engine/platform/GLFunctions.h"

#include <cstring>
#include <initializer_list>

namespace qm::gl {

#define QM_GL_DEFINE(type, name) type name = nullptr;
QM_GL_FUNCTIONS(QM_GL_DEFINE)
#undef QM_GL_DEFINE

namespace {
bool g_loaded = false;
}

bool Load(void* (*getProc)(const char*), const char** missing) {
  // Cleared first, so a failed reload leaves Loaded() false even though some pointers are already
  // filled.
  g_loaded = false;
  if (!getProc) return false;
// A type in a cast cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define QM_GL_LOAD(type, name)                        \
  name = reinterpret_cast<type>(getProc("gl" #name)); \
  if (!name) {                                        \
    if (missing) *missing = "gl" #name;               \
    return false;                                     \
  }
  // NOLINTEND(bugprone-macro-parentheses)
  QM_GL_FUNCTIONS(QM_GL_LOAD)
#undef QM_GL_LOAD
  g_loaded = true;
  return true;
}

bool Loaded() { return g_loaded; }

bool IsSoftwareRasteriser(const char* name) {
  if (!name) return false;
  // Case-sensitive substring match, so "llvmpipe (LLVM)" matches but "software" does not.
  for (const char* soft : {"llvmpipe", "softpipe", "Software", "SwiftShader"})
    if (std::strstr(name, soft)) return true;
  return false;
}

}  // namespace qm::gl
