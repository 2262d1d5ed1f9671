#pragma once
// A sound emitter on an object: its own clip (Play, Stop, Pause, UnPause, loop, time) and any
// number of overlapping one-shots. Playback follows unscaled game time on the main thread, so a
// headless run is repeatable; the mixer renders what the sources hold.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VoiceMixer.h"
#include "engine/scene/Component.h"

namespace qm {

class AudioMixer;

class AudioSource : public Component {
 public:
  // Changing the clip stops what the old one was playing.
  std::shared_ptr<AudioClip> clip;
  bool loop = false;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate, 0..3
  bool mute = false;
  bool playOnAwake = false;

  // Plays the clip from the start (from `time` when it was set while stopped).
  void Play();
  // Plays `oneShotClip` once, over whatever this source already plays; Stop and Pause reach it too.
  // A copy of a clip that another copy started within the same frame (10 ms) adds no voice: it
  // would only double the same wave. It is recorded (at volume 0), and the louder request holds.
  void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.0f);
  void Stop();
  // Pausing a source that is not playing does nothing, so UnPause cannot start a stopped one.
  void Pause();
  void UnPause();

  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float time() const;
  void SetTime(float seconds);
  size_t oneShotCount() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioMixer;
  struct Voice {
    uint32_t id = 0;
    std::shared_ptr<AudioClip> clip;
    double position = 0.0;  // seconds
    float scale = 1.0f;
    bool paused = false;
    bool oneShot = false;
    uint32_t seek = 0;
    double endedFor = -1.0;  // seconds since a non-looping voice ran out; < 0 while it sounds
  };
  // Called by the mixer every frame.
  void Advance(double seconds);
  void CollectVoices(std::vector<VoiceState>& out) const;
  bool MainSounding() const;
  float Gain(const Voice& v) const;
  float ClampedPitch() const;
  void StartVoice(Voice& v, std::shared_ptr<AudioClip> c, bool oneShot);

  AudioMixer* _mixer = nullptr;
  bool _registered = false;
  bool _hasMain = false;
  Voice _main;
  std::vector<Voice> _oneShots;
  float _startTime = 0.0f;  // where the next Play starts
};

}  // namespace qm
