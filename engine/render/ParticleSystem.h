#pragma once
// A burst of particles: Play emits `burstCount` particles that fly out, fade and shrink; the system
// stops on its own after `duration` seconds (once every particle is gone) and raises onStopped,
// unless it loops. The renderer draws the live particles as soft billboards.
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace qm {

class ParticleSystem : public Component {
 public:
  struct Particle {
    glm::vec3 position;  // world space
    glm::vec3 velocity;
    glm::vec4 color;
    float size;
    float age;
    float life;
    float spin;
  };

  // Settings.
  float duration = 1.0f;
  bool loop = false;
  bool playOnAwake = true;
  int burstCount = 24;
  float startSpeedMin = 2.0f, startSpeedMax = 6.0f;
  float startSizeMin = 0.25f, startSizeMax = 0.6f;
  float lifeMin = 0.4f, lifeMax = 0.9f;
  float gravity = 6.0f;
  std::vector<glm::vec4> colors{{1.0f, 0.85f, 0.3f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  // Over a particle's life its size goes from 1 to endSize times its start size and its opacity
  // from 1 to endAlpha times its colour's (easing in, so it fades late).
  float endSize = 0.45f;
  float endAlpha = 0.0f;
  // Shape of a particle for the renderer: "spark", "star", "confetti", "circle".
  std::string shape = "spark";

  Event<> onStopped;

  void Play();
  void Stop();
  bool isPlaying() const { return _playing; }
  const std::vector<Particle>& particles() const { return _particles; }
  // A particle's drawn size and colour at its present age.
  float SizeOf(const Particle& p) const;
  glm::vec4 ColorOf(const Particle& p) const;

  void Awake() override;
  void Update() override;

 private:
  void Emit();
  bool _playing = false;
  float _time = 0;
  std::vector<Particle> _particles;
};

}  // namespace qm
