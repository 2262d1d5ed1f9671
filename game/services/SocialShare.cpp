/*
 * Builds a challenge text, captures the finished frame to a PNG in the cache folder, and opens the
 * in-game card with the text copied to the clipboard. A failure on the picture's side does not
 * stop the share: it goes on with an empty file path.
 */
#include "game/services/SocialShare.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

#include "engine/bridge/Journal.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/ScreenCapture.h"
#include "engine/scene/Object.h"
#include "engine/ui/Text.h"
#include "game/save/DataPersistenceManager.h"

namespace qm {

std::string SocialShare::SharedFile() const { return Folders::Join(cacheFolder, kFileName); }

void SocialShare::OnShare() { Share().Forget(); }

Task<> SocialShare::Share() {
  std::string beaten = beatenLevel ? beatenLevel() : std::string();
  if (beaten.empty()) {
    // The saved level is the next one to play, so 5 gives "Level 4". A save at 1 is held at "Level
    // 1", and a scene without a store falls back to 2, which gives "Level 1" too.
    auto* store = DataPersistenceManager::Instance();
    beaten = fmt::format("Level {}", std::max(1, (store ? store->Get(&GameData::unlockedLevel) : 2) - 1));
  }
  msg = fmt::format("I just beat {} in Quillmart! Can you beat it too?", beaten);
  // The frame fully drawn first, so the picture is the screen the player sees.
  co_await EndOfFrame();
  // Filled in after the PNG is written, so an empty path downstream means there is text but no
  // picture.
  std::string file;
  FrameImage image;
  std::error_code ec;
  // The error_code form reports failure without throwing, and a folder that already exists is not
  // an error.
  std::filesystem::create_directories(cacheFolder, ec);
  if (ec) {
    Log::Error("SocialShare: cannot make the cache folder {}: {}; sharing the text only", cacheFolder,
               ec.message());
  } else if (!ScreenCapture::Get().Capture(image)) {
    Log::Error("SocialShare: the screen could not be captured; sharing the text only");
  } else if (PngEncoder::Write(image, SharedFile(), true)) {
    file = SharedFile();
  }
  OpenShareSheet(file);
}

void SocialShare::OpenShareSheet(const std::string& file) {
  const bool copied = Clipboard::SetText(msg);
  Journal::Write("share", {{"subject", kSubject}, {"text", msg}, {"file", file}, {"clipboard", copied}});
  if (subjectTM) subjectTM->text = kSubject;
  if (textTM) textTM->text = msg;
  if (noteTM) noteTM->text = copied ? "Copied to the clipboard" : "";
  if (shareSheet) shareSheet->SetActive(true);
}

void SocialShare::OnCloseSheet() {
  if (shareSheet) shareSheet->SetActive(false);
}

}  // namespace qm
