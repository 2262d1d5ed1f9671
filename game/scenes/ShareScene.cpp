#include "game/scenes/ShareScene.h"

#include "engine/platform/Folders.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/BoardScreens.h"
#include "game/board/GameManager.h"
#include "game/services/SocialShare.h"
#include "game/ui/CanvasKit.h"

namespace qm {

using namespace ui_kit;

SocialShare* BuildShare(Scene& scene, Object* canvas, const std::string& cacheFolder) {
  auto* share = scene.CreateObject("SocialShare")->AddComponent<SocialShare>();
  share->cacheFolder = cacheFolder;
  // The share button sits on the well-done card, over the level screen that names what was beaten.
  share->beatenLevel = [] {
    GameManager* gm = GameManager::Instance();
    BoardHud* hud = gm ? gm->ShownHud() : nullptr;
    return hud ? hud->levelText() : std::string();
  };
  Handle<SocialShare> h(share);

  // The share sheet: what would be shared, and that the text is on the clipboard.
  Object* board = nullptr;
  Object* sheet = DialogCard(canvas, "ShareUI", glm::vec2(860.0f, 760.0f), "Share", &board);
  share->shareSheet = sheet;
  share->subjectTM =
      Label(board, "Subject", glm::vec2(0.0f, 170.0f), glm::vec2(760.0f, 90.0f), "", 60, kCardEdge);
  share->textTM = Label(board, "Text", glm::vec2(0.0f, 20.0f), glm::vec2(760.0f, 200.0f), "", 46);
  share->noteTM = Label(board, "Note", glm::vec2(0.0f, -110.0f), glm::vec2(760.0f, 70.0f), "", 40, kGrey);
  MakeButton(board, "CloseBtn", glm::vec2(0.0f, -260.0f), glm::vec2(420.0f, 140.0f), kGreen, "OK", [h] {
    if (h) h->OnCloseSheet();
  });

  // The level outcome's share button: on the well-done card, beside the stars.
  if (Transform* wellDone = canvas->transform().Find("WellDoneUI/board"))
    MakeButton(
        wellDone->gameObject(), "ShareBtn", glm::vec2(310.0f, 170.0f), glm::vec2(170.0f, 120.0f), kBlue,
        "Share",
        [h] {
          if (h) h->OnShare();
        },
        44.0f);
  return share;
}

}  // namespace qm
