#pragma once
// What this program was built as: the project's version and the commit of the tree it was built
// from. The definitions are written into the build folder at every build (BuildInfo.cmake).

namespace qm::BuildInfo {

extern const char* const kVersion;  // the project's version, from the top CMakeLists.txt
extern const char* const kCommit;   // `git describe` of the source tree, or "unknown" without git

}  // namespace qm::BuildInfo
