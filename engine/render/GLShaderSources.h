/*
 * Holds GLSL text as four vertex and fragment pairs: meshes, blob shadows, particles and the UI.
 * Macros defined ahead of the text pick a variant; LIT must be set alike in both mesh stages, or
 * the fragment inputs v_light and v_add have no matching outputs and the link fails. INSTANCED
 * swaps the model, normal and colour uniforms for attributes through #define, so one main() serves
 * both. Attribute locations are fixed here and the vertex array setup has to match them.
 * BACKDROP's z = w gives depth 1.0, so over a depth buffer cleared to 1.0 the test must let equal
 * values pass.
 */
#pragma once
// The renderer's shaders, in the OpenGL ES 3.0 subset (GLProgram adds the version line).

namespace qm::shaders {

// With LIT the lighting is worked out per vertex: a software rasteriser pays for every value
// interpolated and every instruction run per pixel, and the game's meshes are finely enough
// divided that per-vertex soft lighting looks the same.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_uv;
uniform mat4 u_viewProj;
#ifdef INSTANCED
// Goods of one kind in one draw: each instance brings its place and tint.
layout(location = 4) in mat4 a_model;         // 4-7
layout(location = 8) in mat3 a_normalMatrix;  // 8-10
layout(location = 11) in vec4 a_tint;
#define u_model a_model
#define u_normalMatrix a_normalMatrix
#define u_color a_tint
#else
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform vec4 u_color;
#endif
uniform float u_solid;  // 1: the material's colour and picture alone, without the vertex colours
uniform vec3 u_cameraPos;
uniform vec3 u_keyDir;
uniform vec3 u_keyColor;
uniform float u_keyStrength;
uniform vec3 u_skyColor;
uniform vec3 u_groundColor;
uniform float u_ambient;
uniform float u_rim;
uniform float u_specular;
uniform float u_shadeRim;
out vec4 v_color;
out vec2 v_uv;
#ifdef LIT
out vec3 v_light;  // multiplies the surface colour
out vec3 v_add;    // rim and highlight on top
#endif
void main() {
  vec4 world = u_model * vec4(a_position, 1.0);
  vec4 base = u_color * mix(a_color, vec4(1.0), u_solid);
  v_color = base;
  v_uv = a_uv;
#ifdef LIT
  vec3 n = normalize(u_normalMatrix * a_normal);
  vec3 v = normalize(u_cameraPos - world.xyz);
  float ndl = dot(n, u_keyDir);
  float wrapped = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
  v_light = mix(u_groundColor, u_skyColor, n.y * 0.5 + 0.5) * u_ambient + u_keyColor * wrapped * u_keyStrength;
  float rimBase = 1.0 - clamp(dot(n, v), 0.0, 1.0);
  float rim = rimBase * rimBase * rimBase * u_rim;
  float strength = max(base.r, max(base.g, base.b));
  vec3 h = normalize(u_keyDir + v);
  // The highlight's power 40 by squaring (x^32 * x^8): pow() is an exp and a log per vertex in a
  // software rasteriser's shader code, several times the cost of these six products.
  float s1 = clamp(dot(n, h), 0.0, 1.0);
  float s2 = s1 * s1;
  float s4 = s2 * s2;
  float s8 = s4 * s4;
  float s32 = s8 * s8;
  s32 *= s32;
  // The shade rim: a pale edge as bright as the tint takes away, so a darkened mesh keeps its shape.
  float shade = 1.0 - max(u_color.r, max(u_color.g, u_color.b));
  float shadeRim = rimBase * rimBase * u_shadeRim * shade;
  v_add = rim * (base.rgb * 0.6 + vec3(0.4 * strength)) + shadeRim * vec3(0.62, 0.66, 0.75) +
          u_keyColor * (s32 * s8) * u_specular * strength * step(0.0, ndl);
#endif
  gl_Position = u_viewProj * world;
#ifdef BACKDROP
  // On the far plane: behind everything, and drawn last so the depth test skips what the board hides.
  gl_Position.z = gl_Position.w;
#endif
}
)";

// Soft casual-game lighting (worked out in the vertex shader): wrapped key light, sky/ground ambient,
// a little rim and a faint highlight. Built in variants (LIT, TEXTURED defined or not): a software
// rasteriser runs both sides of every branch, so choices are made per draw, not per pixel.
inline constexpr const char* kMeshFragment = R"(
in vec4 v_color;
in vec2 v_uv;
#ifdef LIT
in vec3 v_light;
in vec3 v_add;
#endif
uniform sampler2D u_texture;
uniform vec3 u_emission;
layout(location = 0) out vec4 o_color;
void main() {
  vec4 base = v_color;
#ifdef TEXTURED
  base *= texture(u_texture, v_uv);
#endif
#ifdef LIT
  o_color = vec4(min(base.rgb * v_light + v_add + u_emission, vec3(1.0)), base.a);
#else
  o_color = vec4(min(base.rgb + u_emission, vec3(1.0)), base.a);
#endif
}
)";

// Only the view-projection is applied, so a_position must already be in world space; with no
// matrix per blob, many blobs can share one vertex buffer and one draw. The xy of a_data is
// interpolated across the quad and gives kShadowFragment its distance from the blob's centre: an
// edge's middle lies at length 1 and a corner at about 1.41. The strength in z is interpolated
// too, so the corners of a blob need the same value for an even shadow.
inline constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_data;  // blob uv (-1..1) and strength
uniform mat4 u_viewProj;
out vec3 v_data;
void main() {
  v_data = a_data;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// The blob keeps its full strength out to radius 0.2 and fades smoothly to nothing at 1. Halfway,
// at r = 0.6, smoothstep gives 0.5, so a strength of 0.4 leaves an alpha of 0.2. Beyond radius 1
// the alpha is 0, and the discard drops the quad's corners so that they touch neither colour nor
// depth; its limit, 0.002, is about half a step of an 8-bit channel. The colour is not multiplied
// by alpha here, unlike in kParticleFragment, so the blend has to scale the source by its alpha.
inline constexpr const char* kShadowFragment = R"(
in vec3 v_data;
uniform vec3 u_shadowColor;
layout(location = 0) out vec4 o_color;
void main() {
  float r = length(v_data.xy);
  float a = (1.0 - smoothstep(0.2, 1.0, r)) * v_data.z;
  if (a <= 0.002) discard;
  o_color = vec4(u_shadowColor, a);
}
)";

// Corners arrive already placed in world space. Shape and the additive flag travel as interpolated
// floats, so the corners of a particle must agree on them; kParticleFragment adds 0.5 before the
// cast so that 2.9999 still reads as 3. Shape 1 is a four-pointed sparkle, 2 a square, 3 a ring, 4
// a disc, and other values a soft glow. The premultiplied output needs the blend factors one and
// one minus source alpha: colour 0.8 at alpha 0.5 adds 0.4 and keeps half the background, while an
// additive particle writes alpha 0 and keeps it all.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec4 a_data;  // corner (-1..1), shape, additive
uniform mat4 u_viewProj;
out vec4 v_color;
out vec4 v_data;
void main() {
  v_color = a_color;
  v_data = a_data;
  gl_Position = u_viewProj * vec4(a_position, 1.0);
}
)";

// Output is premultiplied so alpha-blended and additive particles share one draw.
inline constexpr const char* kParticleFragment = R"(
in vec4 v_color;
in vec4 v_data;
layout(location = 0) out vec4 o_color;
void main() {
  vec2 p = v_data.xy;
  float r = length(p);
  int shape = int(v_data.z + 0.5);
  float a;
  vec3 rgb = v_color.rgb;
  if (shape == 1) {
    float s = sqrt(abs(p.x)) + sqrt(abs(p.y));
    a = 1.0 - smoothstep(0.75, 1.0, s);
    rgb = mix(rgb, vec3(1.0), (1.0 - smoothstep(0.0, 0.5, s)) * 0.7);
  } else if (shape == 2) {
    float m = max(abs(p.x), abs(p.y));
    a = 1.0 - smoothstep(0.85, 0.95, m);
  } else if (shape == 3) {
    a = 1.0 - smoothstep(0.08, 0.16, abs(r - 0.8));
  } else if (shape == 4) {
    a = 1.0 - smoothstep(0.9, 1.0, r);
  } else {
    a = 1.0 - smoothstep(0.0, 1.0, r);
    a *= a;
    rgb = mix(rgb, vec3(1.0), pow(max(1.0 - r, 0.0), 4.0) * 0.5);
  }
  a *= v_color.a;
  if (a <= 0.002) discard;
  o_color = vec4(rgb * a, v_data.w > 0.5 ? 0.0 : a);
}
)";

// Canvas y runs upwards: 0 maps to -1, the bottom edge, and on a canvas 1280 wide x = 320 lands at
// -0.5. The flat outputs come from one vertex per triangle, so a quad's vertices must repeat the
// same values; v_color is interpolated and may form a gradient. a_local and the half sizes share
// one unit, as roundBox subtracts them. For a full-circle fill from origin 0, clockwise, the start
// is -PI/2; a pixel straight left has angle PI, the difference wraps to PI/2 and t is 0.25. The
// 0.0001 keeps rounding from wrapping the starting edge round to 1.
inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 a_position;  // canvas units
layout(location = 1) in vec2 a_local;     // relative to the rectangle's centre
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 a_color2;    // border or outline colour
layout(location = 5) in vec4 a_shape;     // half width, half height, corner radius, mode
layout(location = 6) in vec4 a_fill;      // method, amount, origin, clockwise
layout(location = 7) in vec4 a_edge;      // border or outline width, softness
layout(location = 8) in vec4 a_clip;
uniform vec2 u_canvasSize;
out vec2 v_canvas;
out vec2 v_local;
out vec2 v_uv;
out vec4 v_color;
flat out vec4 v_color2;
flat out vec4 v_shape;
flat out vec4 v_fill;
flat out vec4 v_edge;
flat out vec4 v_clip;
void main() {
  v_canvas = a_position;
  v_local = a_local;
  v_uv = a_uv;
  v_color = a_color;
  v_color2 = a_color2;
  v_shape = a_shape;
  v_fill = a_fill;
  v_edge = a_edge;
  v_clip = a_clip;
  gl_Position = vec4(a_position / u_canvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Variants: MODE 0 panel, 1 image, 2 distance-field text; FILL defined for cut fills.
inline constexpr const char* kUiFragment = R"(
in vec2 v_canvas;
in vec2 v_local;
in vec2 v_uv;
in vec4 v_color;
flat in vec4 v_color2;
flat in vec4 v_shape;
flat in vec4 v_fill;
flat in vec4 v_edge;
flat in vec4 v_clip;
uniform sampler2D u_texture;
uniform vec2 u_atlasSize;
uniform float u_spread;
layout(location = 0) out vec4 o_color;
const float PI = 3.14159265;
float roundBox(vec2 p, vec2 b, float r) {
  vec2 q = abs(p) - b + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
void main() {
  // Off while max <= min: the test below then passes everywhere.
  vec2 inside = step(v_clip.xy, v_canvas) * step(v_canvas, v_clip.zw);
  if (v_clip.z > v_clip.x && inside.x * inside.y < 0.5) discard;
  vec4 col;
#if MODE == 2
  float s = texture(u_texture, v_uv).r;
  float d = (s * 255.0 - 128.0) / (128.0 / u_spread);
  float w = max(length(fwidth(v_uv * u_atlasSize)) * 0.7, 0.001);
  float soft = v_edge.y;
  float body = smoothstep(-0.5 * w - soft, 0.5 * w, d);
  float outline = v_edge.x;
  float outer = smoothstep(-outline - 0.5 * w - soft, -outline + 0.5 * w, d);
  // Without an outline the outer edge is the body's own edge.
  float hasOutline = step(0.001, outline);
  col.rgb = mix(mix(v_color.rgb, v_color2.rgb, hasOutline), v_color.rgb, body);
  col.a = mix(mix(v_color.a, v_color2.a, hasOutline) * outer, v_color.a, body);
#else
  vec2 halfSize = v_shape.xy;
  float d = roundBox(v_local, halfSize, v_shape.z);
  float w = max(fwidth(d), 0.001);
  float soft = v_edge.y;
  float cover = 1.0 - smoothstep(-0.5 * w - soft, 0.5 * w, d);
  vec4 base = v_color;
#if MODE == 1
  base *= texture(u_texture, v_uv);
#endif
  float inner = 1.0 - smoothstep(-v_edge.x - 0.5 * w, -v_edge.x + 0.5 * w, d);
  base = mix(base, mix(v_color2, base, inner), step(0.001, v_edge.x));
#ifdef FILL
  int method = int(v_fill.x + 0.5);
  float amount = v_fill.y;
  if (amount <= 0.0) discard;
  int origin = int(v_fill.z + 0.5);
  float t = 0.0;
  vec2 u = (v_local + halfSize) / max(2.0 * halfSize, vec2(0.001));  // 0..1 across the rect
  bool cw = v_fill.w > 0.5;
  if (method == 1) {
    t = origin == 1 ? 1.0 - u.x : u.x;
  } else if (method == 2) {
    t = origin == 1 ? 1.0 - u.y : u.y;
  } else {
    // Sweep round a pivot from a start angle; clockwise turns towards smaller angles.
    vec2 pivot;
    float start;
    float sweep;
    if (method == 3) {
      pivot = origin == 0 ? vec2(0.0) : origin == 1 ? vec2(0.0, 1.0) : origin == 2 ? vec2(1.0) : vec2(1.0, 0.0);
      sweep = 0.5 * PI;
      start = 0.5 * PI - 0.5 * PI * float(origin);
    } else if (method == 4) {
      pivot = origin == 0 ? vec2(0.5, 0.0) : origin == 1 ? vec2(0.0, 0.5) : origin == 2 ? vec2(0.5, 1.0) : vec2(1.0, 0.5);
      sweep = PI;
      start = PI - 0.5 * PI * float(origin);
    } else {
      pivot = vec2(0.5);
      sweep = 2.0 * PI;
      start = -0.5 * PI + 0.5 * PI * float(origin);
    }
    if (!cw) start -= sweep;  // counter-clockwise sweeps start from the arc's other end
    vec2 p = u - pivot;
    float a = atan(p.y, p.x);
    float rel = cw ? start - a : a - start;
    t = mod(rel + 0.0001, 2.0 * PI) / sweep;
  }
  if (t > amount) discard;
#endif
  col = vec4(base.rgb, base.a * cover);
#endif
  if (col.a <= 0.002) discard;
  o_color = col;
}
)";

}  // namespace qm::shaders
