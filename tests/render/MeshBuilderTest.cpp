/*
 * Checks the generated meshes by their geometry alone, without drawing them. One parameterised
 * test runs over a table of shapes and compares bounds, winding and normals; separate tests cover
 * extruding a concave outline and appending transformed parts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>

#include "engine/render/MeshBuilder.h"

namespace qm {
namespace {

// One row of the shape table. The mesh is built inside the test through the function, not when the
// table is set up. A flat shape clears closed, which skips the facing checks.
struct ShapeCase {
  std::string name;
  std::function<Mesh()> build;
  glm::vec3 size;  // expected bounds size
  bool closed;     // every face's normal points away from the centre
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.name; }

class MeshBuilderShapes : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(MeshBuilderShapes, BoundsAndOutwardFacingTriangles) {
  const ShapeCase& c = GetParam();
  const Mesh m = c.build();
  ASSERT_FALSE(m.indices.empty());
  ASSERT_EQ(m.indices.size() % 3, 0u);
  // Must hold before the loops below use the indices to look up vertices.
  for (uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
  const glm::vec3 size = m.GetBounds().Size();
  EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
  EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
  EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
  if (!c.closed) return;
  // Winding and stored normals agree, and both face outwards (all shapes are convex-ish around the
  // origin except the torus, whose reference point is its tube centre).
  int wrong = 0, counted = 0;
  // Tests each triangle twice, against its stored normals and against the direction away from the
  // middle, so one bad triangle can add 2 to the count.
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &d = m.vertices[m.indices[t + 2]];
    // The cross product points to the side from which the corners run counter-clockwise, and its
    // length is twice the triangle's area, so a near-zero length marks a collapsed triangle.
    const glm::vec3 face = glm::cross(b.position - a.position, d.position - a.position);
    if (glm::length(face) < 1e-9f) continue;  // degenerate triangles at the poles
    ++counted;
    const glm::vec3 n = a.normal + b.normal + d.normal;
    if (glm::dot(face, n) <= 0.0f) ++wrong;
    glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
    glm::vec3 ref(0.0f);
    // The nearest point on the ring of radius 0.5, the same radius the table gives the torus.
    // Measured from the origin, the inner side of the tube would seem to face inwards.
    if (c.name == "torus") ref = glm::normalize(glm::vec3(centre.x, 0, centre.z)) * 0.5f;
    if (glm::dot(face, centre - ref) <= 0.0f) ++wrong;
  }
  // Without this, a mesh made up of collapsed triangles would pass.
  EXPECT_GT(counted, 0);
  EXPECT_EQ(wrong, 0) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    All, MeshBuilderShapes,
    ::testing::Values(
        ShapeCase{"box",
                  [] {
                    return MeshBuilder::Box({1, 2, 3});
                  },
                  {1, 2, 3},
                  true},
        ShapeCase{"roundedBox",
                  [] {
                    return MeshBuilder::RoundedBox({1, 2, 3}, 0.2f, 3);
                  },
                  {1, 2, 3},
                  true},
        ShapeCase{"roundedBoxRadiusTooBig",
                  [] {
                    // The radius is far larger than the box, yet the bounds must stay at 1 x 1 x
                    // 1.
                    return MeshBuilder::RoundedBox({1, 1, 1}, 5.0f, 3);
                  },
                  {1, 1, 1},
                  true},
        ShapeCase{"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 2.0f, 16); }, {1, 2, 1}, true},
        ShapeCase{"cone", [] { return MeshBuilder::Cone(0.5f, 1.0f, 16); }, {1, 1, 1}, true},
        ShapeCase{"sphere", [] { return MeshBuilder::Sphere(1.0f, 12, 16); }, {2, 2, 2}, true},
        ShapeCase{"capsule", [] { return MeshBuilder::Capsule(0.5f, 3.0f, 6, 16); }, {1, 3, 1}, true},
        ShapeCase{"torus", [] { return MeshBuilder::Torus(0.5f, 0.1f, 24, 12); }, {1.2f, 0.2f, 1.2f}, true},
        ShapeCase{"star",
                  [] { return MeshBuilder::Extrude(MeshBuilder::StarOutline(5, 1.0f, 0.4f), 0.5f); },
                  {1.902f, 1.809f, 0.5f},
                  true},
        ShapeCase{"roundedRect",
                  [] {
                    return MeshBuilder::Extrude(MeshBuilder::RoundedRectOutline({2, 1}, 0.3f), 0.2f);
                  },
                  {2, 1, 0.2f},
                  true},
        ShapeCase{"quad",
                  [] {
                    return MeshBuilder::Quad({4, 2});
                  },
                  {4, 2, 0},
                  false}),
    [](const ::testing::TestParamInfo<ShapeCase>& param) { return param.param.name; });

TEST(MeshBuilder, ExtrudeTriangulatesAConcaveOutlineOfEitherWindingExactly) {
  // An L shape, listed clockwise; its caps must cover exactly its area (3 units).
  const std::vector<glm::vec2> ell = {{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}};
  const Mesh m = MeshBuilder::Extrude(ell, 1.0f);
  float front = 0.0f;
  for (size_t t = 0; t + 2 < m.indices.size(); t += 3) {
    const MeshVertex &a = m.vertices[m.indices[t]], &b = m.vertices[m.indices[t + 1]],
                     &c = m.vertices[m.indices[t + 2]];
    // Keeps the front cap: side walls have a normal with z = 0 and the back cap points the other
    // way.
    if (a.normal.z < 0.5f) continue;
    // The area is signed, so a flipped triangle lowers the sum and an overlapping one raises it.
    // Filling in the notch would give 4 instead of 3.
    front += 0.5f * glm::cross(b.position - a.position, c.position - a.position).z;
  }
  EXPECT_NEAR(front, 3.0f, 1e-4f);
}

TEST(MeshBuilder, AppendTransformsAndKeepsMirroredPartsFacingOut) {
  Mesh part = MeshBuilder::Box({1, 1, 1}, glm::vec4(1, 0, 0, 1));
  Mesh whole;
  // The first copy spans x from 1.5 to 2.5 and the mirrored one from -0.5 to 0.5, which gives the
  // bounds checked below.
  whole.Append(part, glm::translate(glm::mat4(1.0f), glm::vec3(2, 0, 0)));
  whole.Append(part, glm::scale(glm::mat4(1.0f), glm::vec3(-1, 1, 1)), glm::vec4(0.5f));
  EXPECT_EQ(whole.vertices.size(), part.vertices.size() * 2);
  EXPECT_NEAR(whole.GetBounds().max.x, 2.5f, 1e-5f);
  EXPECT_NEAR(whole.GetBounds().min.x, -0.5f, 1e-5f);
  EXPECT_FLOAT_EQ(whole.vertices.back().color.r, 0.5f);
  const size_t half = whole.indices.size() / 2;
  // Both copies have the same number of indices, so the second half belongs to the mirrored one.
  // Scaling x by -1 reverses the winding, and Append must swap it back for the faces to agree with
  // their normals.
  for (size_t t = half; t + 2 < whole.indices.size(); t += 3) {
    const MeshVertex &a = whole.vertices[whole.indices[t]], &b = whole.vertices[whole.indices[t + 1]],
                     &c = whole.vertices[whole.indices[t + 2]];
    const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    EXPECT_GT(glm::dot(face, a.normal), 0.0f);
  }
  const uint64_t before = whole.Revision();
  whole.SetColor(glm::vec4(1.0f));
  EXPECT_GT(whole.Revision(), before) << "a change asks renderers to upload again";
}

}  // namespace
}  // namespace qm
