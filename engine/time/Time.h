#pragma once
// Game time as the frame loop advances it. Inside FixedUpdate, deltaTime is the fixed step.
namespace qm {

class Time {
 public:
  static constexpr double kFixedDeltaTime = 0.02;
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;  // at most a third of a second per frame

  static float deltaTime() { return static_cast<float>(_inFixed ? kFixedDeltaTime : _deltaTime); }
  static float unscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
  static float fixedDeltaTime() { return static_cast<float>(kFixedDeltaTime); }
  static float time() { return static_cast<float>(_inFixed ? _fixedTime : _time); }
  static double timeAsDouble() { return _inFixed ? _fixedTime : _time; }
  static float unscaledTime() { return static_cast<float>(_unscaledTime); }
  static double unscaledTimeAsDouble() { return _unscaledTime; }
  static float fixedTime() { return static_cast<float>(_fixedTime); }
  static float realtimeSinceStartup() { return static_cast<float>(_unscaledTime); }
  static float timeScale() { return static_cast<float>(_timeScale); }
  static void SetTimeScale(float s) { _timeScale = s < 0 ? 0 : s; }
  static long frameCount() { return _frameCount; }
  static bool inFixedTimeStep() { return _inFixed; }

  // The frame rate the app loop aims for (the loading scene asks for 60).
  static int targetFrameRate() { return _targetFrameRate; }
  static void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

 private:
  friend class Engine;
  static void Reset();
  static inline double _deltaTime = 0;
  static inline double _unscaledDeltaTime = 0;
  static inline double _time = 0;
  static inline double _unscaledTime = 0;
  static inline double _fixedTime = 0;
  static inline double _timeScale = 1;
  static inline long _frameCount = 0;
  static inline bool _inFixed = false;
  static inline int _targetFrameRate = -1;
};

}  // namespace qm
