#pragma once
// What a renderer keeps on the GPU for a CPU-side asset (a mesh's buffers, a texture's image). The
// asset owns it, so it goes when the asset goes; the renderer rebuilds it when the asset's revision moves.
#include <cstdint>

namespace qm {

class GpuResource {
 public:
  virtual ~GpuResource() = default;
  uint64_t revision = 0;        // the asset revision it was built from
  const void* owner = nullptr;  // the renderer that built it
};

}  // namespace qm
