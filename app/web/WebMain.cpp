// The game in a browser page: the save folder loaded from IndexedDB first, then the engine, the
// game's scenes and the WebGL2 renderer, run on the page's animation frames. The automation bridge
// exists only when the page asks for it (?bridge in its address): then the page gets
// Module.qmBridge(line) (quillmart.bridge(line) in the shell).
#include <emscripten.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "../App.h"
#include "../WindowInput.h"
#include "engine/audio/AudioMixer.h"
#include "engine/bridge/Bridge.h"
#include "engine/core/AppState.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Folders.h"
#include "engine/platform/GLFunctions.h"
#include "engine/platform/Log.h"
#include "engine/platform/Screen.h"
#include "engine/platform/web/BrowserWindow.h"
#include "engine/platform/web/WebStorage.h"
#include "engine/render/Font.h"
#include "engine/render/GLRenderer.h"
#include "game/GameApp.h"
#include "game/save/DataPersistenceManager.h"
#include "game/services/SfxManager.h"
#include "game/services/SoundBank.h"

namespace qm {
namespace {

// Where the page's files live in the module's file system (the data package and IndexedDB).
constexpr const char* kSaveFolder = "/save";
constexpr const char* kFontFolder = "/fonts";

struct WebGame {
  std::unique_ptr<BrowserWindow> window;
  std::unique_ptr<GLRenderer> renderer;
  std::unique_ptr<Engine> engine;
  std::unique_ptr<Bridge> bridge;
  WindowInput input;
  std::string answer;  // the last bridge answer, alive until the next call
  int frames = 0;
  bool soundTried = false;
};

WebGame* g_game = nullptr;

// Tells the page a frame was drawn (it times the first one).
// clang-format off
EM_JS(void, qm_page_frame_drawn, (int frame), {
  if (Module.onGameFrame) Module.onGameFrame(frame);
});

// The game cannot run here: the page shows why and what to do instead of its loading line.
EM_JS(void, qm_page_start_failed, (const char* text), {
  if (Module.onStartFailed) Module.onStartFailed(UTF8ToString(text));
});

// Whether the page's address asked for the automation bridge.
EM_JS(int, qm_page_wants_bridge, (), {
  return Module.wantsBridge ? 1 : 0;
});

// Hands the page the bridge: one line in, the answer line out. Through the function table, so a
// page that did not ask has no entry point to it at all.
using BridgeFunction = const char* (*)(const char*);
EM_JS(void, qm_page_add_bridge, (BridgeFunction answer), {
  var call = wasmTable.get(answer);
  Module.qmBridge = function(line) {
    var text = allocateUTF8(line);
    try {
      return UTF8ToString(call(text));
    } finally {
      _free(text);
    }
  };
});
// clang-format on

// One bridge line in, its answer line out (valid until the next call). Handed to the page only once
// the bridge exists.
const char* BridgeAnswer(const char* line) {
  g_game->answer = g_game->bridge->HandleLine(line ? line : "");
  return g_game->answer.c_str();
}

void FitScreen(WebGame& g) {
  g.renderer->SetSurfaceSize(g.window->Width(), g.window->Height());
  const Letterbox box = g.renderer->Screen();
  Screen::SetSize(box.width, box.height);
  Screen::SetDpi(float(160.0 * g.window->PixelRatio()));  // CSS pixels are 1/160 inch on phones
}

// Browsers let a page make sound only from the player's first gesture on, so the sound device opens
// inside that event (which also keeps its start-up off the way to the first frame). A browser
// without Web Audio plays silently.
void OpenSoundOnGesture(WebGame& g, const WindowEvent& e) {
  using T = WindowEvent::Type;
  if (g.soundTried || !(e.type == T::TouchUp || e.type == T::PointerDown || e.type == T::KeyDown)) return;
  g.soundTried = true;
  if (!g.engine->Service<AudioMixer>().OpenDevice()) return;
  // The scene was built without a device, so with silent clips: from now on they sound. Made here,
  // not at start, so the way to the first frame does not pay for the synthesis.
  if (SfxManager* sfx = SfxManager::Instance()) sfx->SetClips(SoundBank::Effects(), SoundBank::Music());
}

void OnEvent(WebGame& g, const WindowEvent& e) {
  if (!g.engine) return;
  OpenSoundOnGesture(g, e);
  if (g.input.Handle(e, g.engine->Service<Input>(), g.renderer->Screen())) return;
  switch (e.type) {
    case WindowEvent::Type::Resized:
      FitScreen(g);
      break;
    case WindowEvent::Type::Minimized:
      // Hidden: game time stops, a held finger is gone, the save reaches IndexedDB now (a hidden
      // page on a phone may be killed without another event).
      g.engine->SetPaused(true);
      g.input.Cancel(g.engine->Service<Input>());
      AppStateNotifier::Notify(AppState::Background);
      WebStorage::Flush();
      break;
    case WindowEvent::Type::Restored:
      g.engine->SetPaused(false);
      AppStateNotifier::Notify(AppState::Foreground);
      break;
    default:
      break;
  }
}

bool Frame(WebGame& g, double seconds) {
  g.engine->Frame(seconds);
  if (!g.window->Hidden()) g.renderer->Render(*g.engine);
  WebStorage::Pump();
  if (++g.frames == 1) Log::Info("First frame drawn");
  qm_page_frame_drawn(g.frames);
  return true;
}

// The automation bridge with the page's own commands, handed to the page.
void AddBridge(WebGame& game) {
  WebGame* g = &game;
  g->bridge = std::make_unique<Bridge>(*g->engine);
  g->bridge->SetScreenshot([g](const std::string& file) {
    g->renderer->Render(*g->engine);
    if (!g->renderer->CapturePng(file))
      return BridgeReply::Fail("screenshot: could not write \"" + file + "\"");
    const Letterbox box = g->renderer->Screen();
    return BridgeReply::Ok(nlohmann::json{{"file", file}, {"width", box.width}, {"height", box.height}});
  });
  // Where the save lives in the page and whether IndexedDB has caught up with it.
  g->bridge->Add("save_file",
                 "The save file in the page: its path, whether it and a leftover temporary file exist, "
                 "and whether IndexedDB holds every change.",
                 {}, [](BridgeCall&) {
                   const std::string path =
                       Folders::Join(Folders::Persistent(), DataPersistenceManager::kDefaultFileName);
                   std::error_code ec;
                   return BridgeReply::Ok(nlohmann::json{
                       {"path", path},
                       {"exists", std::filesystem::exists(path, ec)},
                       {"temporaryLeft", std::filesystem::exists(AtomicFile::TempPathFor(path), ec)},
                       {"stored", WebStorage::upToDate()}});
                 });
  // Frame times in the page: the update alone, or the update and the draw waited for (a one-pixel
  // read-back, since WebGL's finish does not wait), as bench_frame does on the desktop. The page's
  // clock is coarse (0.1 ms or worse), so each sample is the mean of a block of `block` frames.
  g->bridge->Add(
      "frame_times",
      "Runs frames of 1/60 s in blocks; answers the median and 99th percentile of the blocks' mean ms.",
      {BridgeArg::Int("frames", "how many").Range(1, 36000),
       BridgeArg::Bool("draw", "draw each frame too").Optional(),
       BridgeArg::Int("block", "frames per timed sample (default 1)").Range(1, 1000).Optional()},
      [g](BridgeCall& call) {
        const int n = int(call.Int("frames"));
        const bool draw = call.Bool("draw", false);
        const int block = int(call.Int("block", 1));
        std::vector<double> ms;
        unsigned char pixel[4];
        for (int done = 0; done < n;) {
          const int count = std::min(block, n - done);
          const double t0 = emscripten_get_now();
          for (int i = 0; i < count; ++i) {
            g->engine->Frame(Engine::kHeadlessDeltaTime);
            if (draw) {
              g->renderer->Render(*g->engine);
              gl::ReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            }
          }
          ms.push_back((emscripten_get_now() - t0) / count);
          done += count;
        }
        std::sort(ms.begin(), ms.end());
        const auto at = [&](double q) { return ms[std::min(ms.size() - 1, size_t(q * ms.size()))]; };
        return BridgeReply::Ok(
            nlohmann::json{{"median", at(0.5)}, {"p99", at(0.99)}, {"frames", n}, {"block", block}});
      });
  qm_page_add_bridge(&BridgeAnswer);
}

void Start(bool stored) {
  auto* g = new WebGame();  // lives as long as the page
  g_game = g;
  std::string error;
  g->window = BrowserWindow::Create("#canvas", &error);
  if (g->window) g->renderer = GLRenderer::Create(true, g->window->Width(), g->window->Height(), &error);
  if (!g->renderer) {
    Log::Error("The game cannot draw here: {}", error);
    qm_page_start_failed(("The game cannot start in this browser: " + error +
                          ". Open the page in another browser, or turn on hardware acceleration "
                          "(WebGL) in this browser's settings.")
                             .c_str());
    return;
  }
  Font::SetDirectory(kFontFolder);
  g->engine = std::make_unique<Engine>();
  FitScreen(*g);
  g->window->SetEventHandler([g](const WindowEvent& e) { OnEvent(*g, e); });
  GameOptions options;
  options.dataDir = kSaveFolder;
  options.seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  GameApp::Start(*g->engine, options);
  if (qm_page_wants_bridge()) AddBridge(*g);
  if (g->window->Hidden()) {
    g->engine->SetPaused(true);
    AppStateNotifier::Notify(AppState::Background);
  }
  if (!stored) Log::Warning("Progress is kept for this visit only");
  g->window->RunFrames([g](double seconds) { return Frame(*g, seconds); });
}

}  // namespace
}  // namespace qm

extern "C" {

// Where the game's screen sits on the page, in CSS pixels from the top-left: x, y, width, height.
EMSCRIPTEN_KEEPALIVE const char* qm_letterbox() {
  using qm::g_game;
  static std::string text;
  if (!g_game || !g_game->renderer) return "null";
  const qm::Letterbox box = g_game->renderer->Screen();
  const double r = g_game->window->PixelRatio();
  const int top = g_game->window->Height() - (box.y + box.height);
  text = nlohmann::json{
      {"x", box.x / r},
      {"y", top / r},
      {"width", box.width / r},
      {"height", box.height / r},
      {"ratio",
       r}}.dump();
  return text.c_str();
}

}  // extern "C"

int main() {
  qm::Folders::SetAppName(qm::App::kName);
  qm::WebStorage::Mount(qm::kSaveFolder, [](bool stored, const std::string&) { qm::Start(stored); });
  return 0;
}
