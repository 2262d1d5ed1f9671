#pragma once
// Procedural meshes for the game's art: every shape is centred on the origin (y up) unless said
// otherwise, with smooth normals on curved surfaces and hard edges where faces meet at an angle.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Mesh.h"

namespace qm {

class MeshBuilder {
 public:
  // While one lives on this thread, curved shapes get this share of their segments and rings (never
  // fewer than a floor that keeps them round): the far level of detail of a mesh, built by the same
  // code as the near one so its silhouette is the same shape. aroundShare (when given) is the share
  // of a lathe's segments around its axis apart: seen from the side they shape the shading more
  // than the outline, so they can go further than a profile's rings.
  class CoarseScope {
   public:
    explicit CoarseScope(float share, float aroundShare = -1.0f);
    ~CoarseScope();
    CoarseScope(const CoarseScope&) = delete;
    CoarseScope& operator=(const CoarseScope&) = delete;

   private:
    float _was, _wasAround;
  };
  // n segments (profile, outline) under the current scope.
  static int Detail(int n, int floor);
  // n segments around a lathe's axis under the current scope (even when reduced).
  static int DetailAround(int n, int floor);

  static Mesh Box(const glm::vec3& size, const glm::vec4& color = glm::vec4(1.0f));
  // A box whose edges and corners are rounded with the given radius (clamped to half the smallest side).
  static Mesh RoundedBox(const glm::vec3& size, float radius, int segments = 4,
                         const glm::vec4& color = glm::vec4(1.0f));
  static Mesh Cylinder(float radius, float height, int segments = 24,
                       const glm::vec4& color = glm::vec4(1.0f));
  // Base at y = -height/2, tip at +height/2.
  static Mesh Cone(float radius, float height, int segments = 24, const glm::vec4& color = glm::vec4(1.0f));
  static Mesh Sphere(float radius, int rings = 16, int segments = 24,
                     const glm::vec4& color = glm::vec4(1.0f));
  // Total height includes the two hemispheres.
  static Mesh Capsule(float radius, float height, int rings = 8, int segments = 24,
                      const glm::vec4& color = glm::vec4(1.0f));
  // Lies in the xz plane around the y axis.
  static Mesh Torus(float majorRadius, float minorRadius, int segments = 32, int sides = 12,
                    const glm::vec4& color = glm::vec4(1.0f));
  // A flat outline (x, y; either winding, may be concave, no holes) extruded along z by depth, centred.
  static Mesh Extrude(const std::vector<glm::vec2>& outline, float depth,
                      const glm::vec4& color = glm::vec4(1.0f));
  // Revolves a profile of (radius, y) points, listed bottom to top, around the y axis. A point given
  // twice in a row makes a hard edge there; a radius of 0 closes the shape at that end.
  static Mesh Lathe(const std::vector<glm::vec2>& profile, int segments = 24,
                    const glm::vec4& color = glm::vec4(1.0f));
  // The same with exactly this many segments, whatever the scope.
  static Mesh LatheExact(const std::vector<glm::vec2>& profile, int segments,
                         const glm::vec4& color = glm::vec4(1.0f));
  // A rectangle in the xy plane facing +z.
  static Mesh Quad(const glm::vec2& size, const glm::vec4& color = glm::vec4(1.0f));
  // A quad with a top-to-bottom colour gradient: backdrops.
  static Mesh GradientQuad(const glm::vec2& size, const glm::vec4& top, const glm::vec4& bottom);
  // The triangles of m that a camera can see from within withinDegrees of m's front (looking along
  // +z), for a mesh that is only ever seen from ahead: the far sides go, which the rasteriser would
  // set up and cull. The vertices stay (unused ones cost no shading), so the bounds do too.
  static Mesh FacingFront(const Mesh& m, float withinDegrees);

  // Points of a rounded rectangle outline (counter-clockwise), for Extrude.
  static std::vector<glm::vec2> RoundedRectOutline(const glm::vec2& size, float radius,
                                                   int cornerSegments = 6);
  // Points of a star outline, for Extrude.
  static std::vector<glm::vec2> StarOutline(int points, float outerRadius, float innerRadius);
};

}  // namespace qm
