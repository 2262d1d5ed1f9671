// The browser's sound output: one AudioContext with a script processor that pulls our own mixer's
// interleaved frames on the page's thread. Browsers keep a new context suspended until the player
// touches or presses a key; UserGesture resumes it from inside that event.
#include <emscripten.h>

#include "engine/platform/AudioDevice.h"

namespace qm {
namespace {

struct Pull {
  AudioDevice::Callback callback = nullptr;
  void* user = nullptr;
  bool paused = true;
};
Pull g_pull;

// clang-format off
EM_JS(int, qm_audio_open, (int frequency, int channels, int frames), {
  var Ctx = window.AudioContext || window.webkitAudioContext;
  if (!Ctx) return 0;
  var ctx;
  try {
    ctx = new Ctx({sampleRate : frequency});
  } catch (e) {
    ctx = new Ctx();  // a browser that will not run at our rate runs at its own; the mixer resamples
  }
  var node = ctx.createScriptProcessor(frames, 0, channels);
  var bytes = frames * channels * 4;
  var buf = _malloc(bytes);
  node.onaudioprocess = function(ev) {
    var out = ev.outputBuffer;
    var n = out.length;
    if (n > frames) n = frames;
    _qm_audio_fill(buf, n);
    var data = HEAPF32.subarray(buf >> 2, (buf >> 2) + n * channels);
    for (var c = 0; c < channels; ++c) {
      var dst = out.getChannelData(c);
      for (var i = 0; i < n; ++i) dst[i] = data[i * channels + c];
    }
  };
  node.connect(ctx.destination);
  Module.qmAudio = {ctx : ctx, node : node, buf : buf};
  return ctx.sampleRate | 0;
});
// clang-format on

// clang-format off
EM_JS(void, qm_audio_close, (void), {
  var a = Module.qmAudio;
  if (!a) return;
  a.node.onaudioprocess = null;
  a.node.disconnect();
  a.ctx.close();
  _free(a.buf);
  Module.qmAudio = null;
});
// clang-format on

// clang-format off
EM_JS(void, qm_audio_resume, (void), {
  var a = Module.qmAudio;
  if (a && a.ctx.state !== 'running' && a.ctx.state !== 'closed') a.ctx.resume();
});
// clang-format on

// clang-format off
EM_JS(void, qm_audio_suspend, (void), {
  var a = Module.qmAudio;
  if (a && a.ctx.state === 'running') a.ctx.suspend();
});
// clang-format on

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void qm_audio_fill(float* out, int frames) {
  if (g_pull.callback && !g_pull.paused) {
    g_pull.callback(g_pull.user, out, frames);
  } else {
    for (int i = 0; i < frames * 2; ++i) out[i] = 0.0f;
  }
}

bool AudioDevice::Open(int frequency, int channels, int bufferFrames, Callback callback, void* user,
                       std::string* error) {
  if (_id) return true;
  const int rate = qm_audio_open(frequency, channels, bufferFrames);
  if (rate <= 0) {
    if (error) *error = "this browser has no Web Audio";
    return false;
  }
  g_pull = {callback, user, true};
  _id = 1;
  _frequency = rate;
  return true;
}

void AudioDevice::Close() {
  if (!_id) return;
  qm_audio_close();
  g_pull = {};
  _id = 0;
}

void AudioDevice::Pause(bool paused) {
  if (!_id) return;
  g_pull.paused = paused;
  if (paused)
    qm_audio_suspend();
  else
    qm_audio_resume();  // refused until the first gesture; UserGesture tries again then
}

void AudioDevice::UserGesture() {
  if (!g_pull.paused) qm_audio_resume();
}

}  // namespace qm
