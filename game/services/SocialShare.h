#pragma once
// Sharing the game: a challenge text naming the level just beaten and a screenshot of the screen as it
// is, written as "shared img.png" in the app's cache folder and handed to the share sheet. The
// share sheet of this build is a small card that shows the subject and the text and copies the
// text to the clipboard.
#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"
#include "engine/task/Task.h"

namespace qm {

class Text;

class SocialShare : public Component {
 public:
  static constexpr const char* kSubject = "Quillmart";
  static constexpr const char* kFileName = "shared img.png";

  std::string msg;
  // The name of the level just beaten ("Level 1", "Challenge 3"), as the level screen shows it; set
  // by the scene. Unset or empty: the level before the saved next one.
  std::function<std::string()> beatenLevel;
  // Where the screenshot goes: the app's cache folder (set by the scene).
  std::string cacheFolder;
  // The share sheet stand-in: the card and its two texts.
  Handle<Object> shareSheet;
  Handle<Text> subjectTM;
  Handle<Text> textTM;
  Handle<Text> noteTM;

  // Handler of the share buttons.
  void OnShare();
  // The share sheet's close button.
  void OnCloseSheet();
  std::string SharedFile() const;

 private:
  Task<> Share();
  void OpenShareSheet(const std::string& file);
};

}  // namespace qm
