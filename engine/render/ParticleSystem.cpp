/*
 * Simulates bursts on the CPU. Play, and each loop restart, adds a batch at the transform's
 * position, and Update then ages, moves and removes particles while the system is playing. Drawn
 * size and colour are worked out from age on request, so the stored start values never change.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Object.h"
#include "engine/time/Time.h"

namespace qm {
namespace {
// Particles only look random; a small local generator keeps game randomness untouched.
uint32_t g_seed = 0x9e3779b9u;
// A xorshift step: a nonzero state never becomes zero. The low 24 bits fit a float exactly, so the
// result stays below 1.
float Rand01() {
  g_seed ^= g_seed << 13;
  g_seed ^= g_seed >> 17;
  g_seed ^= g_seed << 5;
  return (g_seed & 0xffffff) / static_cast<float>(0x1000000);
}
float Range(float a, float b) { return a + (b - a) * Rand01(); }
}  // namespace

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  _playing = true;
  _time = 0;
  Emit();
}

void ParticleSystem::Stop() {
  if (!_playing) return;
  // State is cleared before the event goes out, so a handler that calls Play keeps its new burst.
  _playing = false;
  _particles.clear();
  onStopped.Raise();
}

void ParticleSystem::Emit() {
  const glm::vec3 origin = transform()->position();
  for (int i = 0; i < burstCount; ++i) {
    const float a = Range(0.0f, 6.2831853f);
    const float e = Range(-0.6f, 1.2f);
    // Depth is squashed to 0.3, giving a burst that spreads mostly across x and y.
    const glm::vec3 dir{std::cos(a) * std::cos(e), std::sin(e), std::sin(a) * std::cos(e) * 0.3f};
    Particle p;
    p.position = origin;
    p.velocity = dir * Range(startSpeedMin, startSpeedMax);
    p.color = colors.empty() ? glm::vec4(1.0f) : colors[i % colors.size()];
    p.size = Range(startSizeMin, startSizeMax);
    p.age = 0;
    p.life = Range(lifeMin, lifeMax);
    p.spin = Range(-6.0f, 6.0f);
    _particles.push_back(p);
  }
}

namespace {
float LifeFraction(const ParticleSystem::Particle& p) {
  return p.life > 0 ? std::clamp(p.age / p.life, 0.0f, 1.0f) : 1.0f;
}
}  // namespace

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * (1.0f + (endSize - 1.0f) * LifeFraction(p));
}

glm::vec4 ParticleSystem::ColorOf(const Particle& p) const {
  const float t = LifeFraction(p);
  glm::vec4 c = p.color;
  // Squaring delays the fade: with endAlpha 0, half the life gone still leaves 0.75 of the
  // opacity.
  c.a *= 1.0f + (endAlpha - 1.0f) * t * t;
  return c;
}

void ParticleSystem::Update() {
  if (!_playing) return;
  const float dt = Time::deltaTime();
  _time += dt;
  for (auto& p : _particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(_particles, [](const Particle& p) { return p.age >= p.life; });
  // A loop adds its next burst to any survivors; otherwise the system waits for the last particle
  // before stopping.
  if (_time >= duration) {
    if (loop) {
      _time = 0;
      Emit();
    } else if (_particles.empty()) {
      Stop();
    }
  }
}

}  // namespace qm
