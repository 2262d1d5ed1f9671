/*
 * Checks the sound manager against engine time: effects play at once on one source, while music on
 * another goes through a timed sequence. A change of track fades out for 1 s if something is
 * playing, stays silent for 1.5 s, then starts the new clip and fades it from 0.2 to full volume
 * over 3 s. The tests step to moments just before and after each boundary and compare the volume
 * with the same easing curve worked out here. Pausing, muting, swapping clips or losing the source
 * partway must leave that sequence in a sound state.
 */
#include <cmath>

#include "game/services/SoundBank.h"
#include "tests/services/SoundServicesFixture.h"

namespace qm::test {
namespace {

using SfxManagerTest = SoundServicesFixture;

// The volume a fade has reached `t` seconds into it: the tweening library's default ease (out-quad).
float Faded(float from, float to, float duration, float t) {
  // Clamped because callers also ask for moments just before the fade starts or after it ends. For
  // a fade from 1 to 0 over 1 s, at 0.5 s u is 0.5, the eased part is 0.75 and the volume 0.25.
  const float u = std::clamp(t / duration, 0.0f, 1.0f);
  return from + (to - from) * (-u * (u - 2.0f));
}
constexpr float kFrame = 1.0f / 60.0f;
// A fade checked a frame either side of its point in time.
void ExpectVolumeNear(float volume, float from, float to, float duration, float t) {
  // The two ends lie 2 frames, about 33 ms, to each side. A falling fade has its larger value
  // first, hence the min and max below.
  const float a = Faded(from, to, duration, t - 2 * kFrame), b = Faded(from, to, duration, t + 2 * kFrame);
  EXPECT_GE(volume, std::min(a, b) - 1e-4f) << "at " << t;
  EXPECT_LE(volume, std::max(a, b) + 1e-4f) << "at " << t;
}

TEST_F(SfxManagerTest, EffectsPlayOnceEachOverlappingOnTheEffectsSource) {
  sfx->PlayOneShot(SFX_NAME::GOODS_MERGE);
  sfx->PlayOneShot(SFX_NAME::CLICK);
  ASSERT_EQ(played().size(), 2u);
  EXPECT_EQ(played()[0].clip, "GOODS_MERGE");
  EXPECT_EQ(played()[0].source, "SfxSource");
  EXPECT_TRUE(played()[0].oneShot);
  EXPECT_EQ(played()[1].clip, "CLICK");
  EXPECT_EQ(sfx->_source->oneShotCount(), 2u);
  EXPECT_FALSE(music().isPlaying());
}

TEST_F(SfxManagerTest, MissingClipsAndIndexesPastTheEndPlayNothing) {
  sfx->_listAudio[static_cast<int>(SFX_NAME::WRONG)] = nullptr;
  sfx->PlayOneShot(SFX_NAME::WRONG);
  sfx->PlayOneShot(SFX_NAME::GAME_BGM);  // its entry is empty
  sfx->PlayOneShot(static_cast<SFX_NAME>(24));
  sfx->PlayOneShot(static_cast<SFX_NAME>(-1));
  // Shortening the list checks that an index is held against the list's current size and not just
  // the enum's range.
  sfx->_listAudio.resize(5);
  sfx->PlayOneShot(SFX_NAME::COLLECT);
  engine.Step(2);
  EXPECT_TRUE(played().empty());

  // Entry 0 is the level track and entry 1 the menu track, so one entry leaves PlayMusic(false)
  // with nothing to choose.
  sfx->_listBmg.resize(1);  // no menu track
  sfx->PlayMusic(false);
  EXPECT_FALSE(sfx->currentBGM);
  engine.StepFor(5000);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(played().empty());
}

TEST_F(SfxManagerTest, SoundOffSilencesEffectsAndMusicOnlyRemembersItsChoice) {
  SetSound(false);
  sfx->PlayOneShot(SFX_NAME::CLICK);
  sfx->PlayMusic(false);
  // The choice is recorded even with sound off, yet the source never receives the clip, as the
  // checks after five seconds show.
  EXPECT_EQ(sfx->currentBGM, sfx->_listBmg[1]);
  engine.StepFor(5000);
  EXPECT_FALSE(music().clip);
  EXPECT_FALSE(music().isPlaying());

  // Switching sound back on resumes music, and none was ever started.
  SetSound(true);
  sfx->UnpauseMusic();
  engine.StepFor(5000);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(played().empty());

  sfx->PlayOneShot(SFX_NAME::CLICK);  // read again at every call
  EXPECT_EQ(played().size(), 1u);
}

TEST_F(SfxManagerTest, FirstMusicIsSilenceThenAFadeIn) {
  const double t0 = Time::timeAsDouble();
  sfx->PlayMusic(false);
  EXPECT_TRUE(music().loop);
  StepUntil(t0, 1.4);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_FALSE(music().clip);  // no fade-out: there was nothing to fade

  StepUntil(t0, 1.6);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip, sfx->_listBmg[1]);
  ExpectVolumeNear(music().volume, 0.2f, 1.0f, 3.0f, 0.1f);
  ASSERT_EQ(played().size(), 1u);
  EXPECT_EQ(played()[0].clip, "MenuMusic");
  EXPECT_EQ(played()[0].source, "BgmSource");
  EXPECT_FALSE(played()[0].oneShot);
  // The start is allowed two frames of slack because a step can only act on a frame, not at
  // exactly 1.5 s.
  EXPECT_NEAR(played()[0].time - t0, 1.5, 2 * kFrame);

  StepUntil(t0, 3.0);
  // Halfway through the 3 s fade the easing has covered three quarters of the way: 0.2 + 0.8 *
  // 0.75 = 0.8.
  ExpectVolumeNear(music().volume, 0.2f, 1.0f, 3.0f, 1.5f);
  StepUntil(t0, 4.6);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
  EXPECT_TRUE(music().isPlaying());
  StepUntil(t0, 20.0);  // longer than the track: it loops
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SfxManagerTest, MenuToLevelFadesOutPausesAndFadesIn) {
  sfx->PlayMusic(false);
  engine.StepFor(5000);
  const double t0 = Time::timeAsDouble();
  sfx->PlayMusic(true);
  EXPECT_EQ(sfx->currentBGM, sfx->_listBmg[0]);

  StepUntil(t0, 0.5);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip, sfx->_listBmg[1]);
  ExpectVolumeNear(music().volume, 1.0f, 0.0f, 1.0f, 0.5f);

  // Just past the 1 s fade-out. The silence then lasts until 2.5 s, so 2.4 is still quiet and 2.6
  // is 0.1 s into the new fade.
  StepUntil(t0, 1.1);
  EXPECT_FALSE(music().isPlaying());
  StepUntil(t0, 2.4);
  EXPECT_FALSE(music().isPlaying());

  StepUntil(t0, 2.6);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip, sfx->_listBmg[0]);
  ExpectVolumeNear(music().volume, 0.2f, 1.0f, 3.0f, 0.1f);
  StepUntil(t0, 4.0);
  ExpectVolumeNear(music().volume, 0.2f, 1.0f, 3.0f, 1.5f);
  StepUntil(t0, 5.6);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
  EXPECT_EQ(played().back().clip, "LevelMusic");
}

TEST_F(SfxManagerTest, TwoQuickSwitchesEndOnTheLastChoice) {
  sfx->PlayMusic(false);
  engine.StepFor(5000);
  sfx->PlayMusic(true);
  // The second switch arrives 0.8 s in, while the first is still fading out. The first sequence
  // must not go on to start the level track later.
  engine.StepFor(800);
  sfx->PlayMusic(false);
  engine.StepFor(8000);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip, sfx->_listBmg[1]);
  EXPECT_FLOAT_EQ(music().volume, 1.0f);
}

TEST_F(SfxManagerTest, PauseAndUnpauseHoldTheTrackWhereItWas) {
  sfx->PlayMusic(true);
  engine.StepFor(5000);
  sfx->PauseMusic();
  const float at = music().time();
  engine.StepFor(1000);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(music().time(), at);
  // Cleared on purpose, to show that UnpauseMusic sets looping again itself.
  music().loop = false;
  sfx->UnpauseMusic();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_TRUE(music().loop);
}

TEST_F(SfxManagerTest, SoundSwitchedOffDuringTheSilenceKeepsTheNewTrackPaused) {
  const double t0 = Time::timeAsDouble();
  sfx->PlayMusic(false);
  StepUntil(t0, 0.5);
  SetSound(false);  // what the settings switch does
  sfx->PauseMusic();
  // The sequence passes its 1.5 s start while sound is off: it still puts the new clip on the
  // source but holds it paused, which is what lets UnpauseMusic start it below.
  StepUntil(t0, 2.0);
  EXPECT_EQ(music().clip, sfx->_listBmg[1]);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_TRUE(music().isPaused());
  SetSound(true);
  sfx->UnpauseMusic();
  EXPECT_TRUE(music().isPlaying());
}

TEST_F(SfxManagerTest, OneManagerPerSceneAndInstanceFollowsIt) {
  EXPECT_EQ(SfxManager::Instance(), sfx);
  auto* second = scene.CreateObject("SfxManager2")->AddComponent<SfxManager>();
  EXPECT_EQ(SfxManager::Instance(), sfx);
  engine.Step(1);
  // Only the component is removed and its object stays, so the object is found by name. `second`
  // must not be used after the Step.
  EXPECT_EQ(scene.Find("SfxManager2")->GetComponent<SfxManager>(), nullptr);
  (void)second;
  Destroy(sfx->gameObject());
  engine.Step(1);
  EXPECT_EQ(SfxManager::Instance(), nullptr);
}

TEST_F(SfxManagerTest, MusicStepsSurviveTheSourceGoing) {
  sfx->PlayMusic(false);
  // Ten frames is about 0.17 s, well inside the opening silence, so the source goes before the
  // sequence first needs it.
  engine.Step(10);
  Destroy(music().gameObject());
  engine.StepFor(6000);  // the sequence's steps find no source and do nothing
  EXPECT_TRUE(played().empty());
}

// Samples are made only when a device can play them; otherwise the same clips come without them.
TEST_F(SfxManagerTest, ClipsHaveSamplesOnlyWhenASoundDeviceIsOpen) {
  ASSERT_FALSE(engine.Service<AudioMixer>().deviceOpen());
  ASSERT_TRUE(sfx->_listAudio[static_cast<int>(SFX_NAME::CLICK)]);
  EXPECT_TRUE(sfx->_listAudio[static_cast<int>(SFX_NAME::CLICK)]->silent());
  EXPECT_TRUE(sfx->_listBmg[0]->silent());
  if (!engine.Service<AudioMixer>().OpenDevice()) GTEST_SKIP() << "no sound device (SDL_AUDIODRIVER=dummy)";
  // Samples are decided when the clips are built, so a second set is made now that the device is
  // open. No frame may run while `audible` is used, because a second manager removes itself on the
  // next Step.
  SfxManager* audible = BuildAudio(scene);
  EXPECT_FALSE(audible->_listAudio[static_cast<int>(SFX_NAME::CLICK)]->silent());
  EXPECT_FALSE(audible->_listBmg[0]->silent());
  engine.Service<AudioMixer>().CloseDevice();
}

// A sound device that opens after the scene was built (a browser's, at the first touch): the
// audible clips take over, and the track playing goes on from where it was, paused if it was.
TEST_F(SfxManagerTest, AudibleClipsTakeOverWithTheMusicWhereItWas) {
  sfx->SetClips(SoundBank::SilentEffects(), SoundBank::SilentMusic());
  const double t0 = Time::timeAsDouble();
  sfx->PlayMusic(true);
  StepUntil(t0, 4.0);
  ASSERT_TRUE(music().isPlaying());
  const float at = music().time();
  // The track began at 1.5 s and is about 2.5 s in, far enough that a restart from zero could not
  // pass the position check below.
  ASSERT_GT(at, 2.0f);

  sfx->SetClips(SoundBank::Effects(), SoundBank::Music());
  // SoundBank hands out the same clip objects on each call, so comparing with a fresh call works.
  // The track keeps its place in the list, here entry 0.
  EXPECT_EQ(music().clip, SoundBank::Music()[0]);
  EXPECT_EQ(sfx->currentBGM, SoundBank::Music()[0]);
  EXPECT_TRUE(music().isPlaying());
  EXPECT_NEAR(music().time(), at, 1e-3);
  EXPECT_FALSE(music().clip->silent());
  sfx->PlayOneShot(SFX_NAME::CLICK);
  EXPECT_EQ(sfx->_source->oneShotCount(), 1u);
  EXPECT_FALSE(sfx->_listAudio[static_cast<int>(SFX_NAME::CLICK)]->silent());

  sfx->PauseMusic();
  sfx->SetClips(SoundBank::SilentEffects(), SoundBank::SilentMusic());
  EXPECT_TRUE(music().isPaused()) << "a paused track stays paused";
  EXPECT_EQ(music().clip, SoundBank::SilentMusic()[0]);
}

}  // namespace
}  // namespace qm::test
