#include "game/services/SfxManager.h"

#include "engine/core/Engine.h"
#include "engine/tween/Tweens.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

SfxManager* SfxManager::Instance() { return BoundManager<SfxManager>(); }

void SfxManager::Awake() {
  if (!BindFirst(*this)) {
    Destroy(this);
    return;
  }
}

void SfxManager::OnDestroy() { scene()->ctx().Unbind(*this); }

bool SfxManager::IsSoundOn() {
  // Without a save store (a scene that has none) the new-game setting holds: on.
  auto* store = DataPersistenceManager::Instance();
  return store ? store->Get(&GameData::isSoundOn) : true;
}

void SfxManager::PlayOneShot(SFX_NAME sfxName) {
  if (!IsSoundOn()) return;
  const int index = static_cast<int>(sfxName);
  if (index < 0 || index >= static_cast<int>(_listAudio.size()) || !_listAudio[index]) return;
  if (AudioSource* source = _source.get()) source->PlayOneShot(_listAudio[index]);
}

void SfxManager::PlayMusic(bool isIngame) {
  const size_t index = isIngame ? 0 : 1;
  currentBGM = index < _listBmg.size() ? _listBmg[index] : nullptr;
  if (!IsSoundOn()) return;
  AudioSource* music = _bmgSource.get();
  if (!music) return;
  music->loop = true;

  // The steps hold handles: the sequence may outlive the source or this manager.
  Handle<AudioSource> src = music;
  Handle<SfxManager> self = this;
  auto setVolume = [src](float v) {
    if (AudioSource* s = src.get()) s->volume = v;
  };
  Sequence seq = NewSequence();
  seq.SetTarget(music);
  if (music->clip) {
    seq.Append(TweenValue(1.0f, 0.0f, kFadeOutSeconds, setVolume));
    seq.AppendCallback([src] {
      if (AudioSource* s = src.get()) s->Stop();
    });
  }
  seq.AppendInterval(kSilenceSeconds);
  seq.AppendCallback([src, self] {
    AudioSource* s = src.get();
    SfxManager* m = self.get();
    if (!s || !m) return;
    s->clip = m->currentBGM;
    s->Play();
    // Sound switched off while the old track faded: keep the new one paused, so switching sound
    // back on resumes it instead of it playing against the player's setting now.
    if (!IsSoundOn()) s->Pause();
  });
  seq.Append(TweenValue(kFadeInFrom, 1.0f, kFadeInSeconds, setVolume));
}

void SfxManager::SetClips(std::vector<std::shared_ptr<AudioClip>> effects,
                          std::vector<std::shared_ptr<AudioClip>> music) {
  std::shared_ptr<AudioClip> playing;
  for (size_t i = 0; i < _listBmg.size() && i < music.size(); ++i) {
    if (currentBGM && currentBGM == _listBmg[i]) currentBGM = music[i];
    if (AudioSource* s = _bmgSource.get(); s && s->clip && s->clip == _listBmg[i]) playing = music[i];
  }
  _listAudio = std::move(effects);
  _listBmg = std::move(music);
  AudioSource* s = _bmgSource.get();
  if (!s || !playing) return;
  const bool sounding = s->isPlaying(), paused = s->isPaused();
  const float at = s->time();
  s->clip = std::move(playing);
  s->SetTime(at);
  if (sounding || paused) s->Play();
  if (paused) s->Pause();
}

void SfxManager::PauseMusic() {
  if (AudioSource* music = _bmgSource.get()) music->Pause();
}

void SfxManager::UnpauseMusic() {
  AudioSource* music = _bmgSource.get();
  if (!music) return;
  music->loop = true;
  // The screen chose other music while sound was off (a level entered from the menu): the paused
  // track is not the one it wants. Start the wanted one as a change of music would. A source that
  // never had a clip stays silent until the next change of music.
  if (!music->clip || !currentBGM || music->clip == currentBGM || music->isPlaying()) {
    music->UnPause();
    return;
  }
  KillTweens(music);  // a change under way would end on this same track
  music->Stop();
  music->clip = currentBGM;
  music->Play();
  Handle<AudioSource> src = music;
  TweenValue(kFadeInFrom, 1.0f, kFadeInSeconds, [src](float v) {
    if (AudioSource* s = src.get()) s->volume = v;
  }).SetTarget(music);
}

}  // namespace qm
