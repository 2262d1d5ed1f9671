#pragma once
// Plays the game's sound effects by name and the background music (a level track and a menu
// track) with a fade between them. Obeys the player's "isSoundOn", read at every call.
//
// Lives in the main scene; the first one to wake becomes Instance, a later one removes itself.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "game/services/SFX_NAME.h"

namespace qm {

class SfxManager : public Component {
 public:
  static SfxManager* Instance();  // the live one of the loaded scenes, bound in its scene's context

  // Set with the scene.
  Handle<AudioSource> _source;                         // effects
  Handle<AudioSource> _bmgSource;                      // music
  std::vector<std::shared_ptr<AudioClip>> _listAudio;  // indexed by SFX_NAME; entries may be empty
  std::vector<std::shared_ptr<AudioClip>> _listBmg;    // 0: level music, 1: menu music
  // The music chosen by the last PlayMusic.
  std::shared_ptr<AudioClip> currentBGM;

  // Plays the effect once, over earlier ones; nothing when sound is off or there is no such clip.
  void PlayOneShot(SFX_NAME sfxName);
  // Switches to the level music (true) or the menu music (false): the playing track fades out over
  // 1 s, 1.5 s of silence, then the new one fades in from 0.2 to full volume over 3 s. With sound
  // off only the choice is remembered.
  void PlayMusic(bool isIngame);
  void PauseMusic();
  // Resumes the paused track, or, when a later PlayMusic chose another while sound was off, starts
  // that one with the fade-in. Music that never started stays silent.
  void UnpauseMusic();
  // Swaps in other clips of the same sounds (the audible ones once a sound device opens after the
  // scene was built, as a browser's does at the first touch); the music track playing goes on from
  // where it was.
  void SetClips(std::vector<std::shared_ptr<AudioClip>> effects,
                std::vector<std::shared_ptr<AudioClip>> music);

  void Awake() override;
  void OnDestroy() override;

  static constexpr float kFadeOutSeconds = 1.0f;
  static constexpr float kSilenceSeconds = 1.5f;
  static constexpr float kFadeInSeconds = 3.0f;
  static constexpr float kFadeInFrom = 0.2f;

 private:
  static bool IsSoundOn();
};

}  // namespace qm
