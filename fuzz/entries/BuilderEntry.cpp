// The layout builder's files through the level editor's builder commands.
#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "fuzz/FuzzEntries.h"
#include "fuzz/entries/Scratch.h"
#include "game/board/Builder.h"
#include "game/board/LevelData.h"
#include "game/board/Shelve.h"
#include "game/scenes/LevelEditor.h"

namespace qm::fuzz {

// Checks that shelves rebuilt from builder.json survive being recorded: their types and positions
// are noted after the rebuild, the file is written again and parsed, and the two lists are
// compared in order. A damaged builder.json is no failure by itself, as the comparison starts from
// what was rebuilt, not from the input.
std::string BuilderFiles(std::string_view bytes) {
  constexpr std::string_view kSeparator = "\n====\n";
  // Without a separator find gives npos, so substr takes the whole input as the builder text and
  // the mapper text stays empty.
  const size_t cut = bytes.find(kSeparator);
  const std::string_view builderText = bytes.substr(0, cut);
  const std::string_view mapperText =
      cut == std::string_view::npos ? std::string_view() : bytes.substr(cut + kSeparator.size());
  Folders::SetPersistent(FreshScratch());
  Folders::SetData(QM_ASSETS_DIR);
  WriteWhole(Builder::BuilderPath(), builderText);
  WriteWhole(Builder::MapperPath(), mapperText);
  std::string broken;
  {
    // The engine lives in this block so that it is gone, with its scene and editor, before
    // Folders::Reset below.
    Engine engine;
    Scene& scene = engine.CreateScene("Editor");
    LevelEditor* editor = LevelEditor::Build(scene);
    engine.Step(1);
    editor->builder->RebuildShelvePosition();
    std::vector<ShelveData> rebuilt;
    for (const Handle<Shelve>& h : editor->builder->shelvesList)
      if (const Shelve* s = h.get()) {
        ShelveData d;
        d.type = s->shelveType;
        d.position = Vector3S(s->transform()->position());
        rebuilt.push_back(d);
      }
    // Recorded again, the shelves read back as they stand.
    editor->builder->AddShelvePosition();
    // The file holds one bare layout; the brackets make it the one-element list ParseLayouts
    // reads, hence the check for one level.
    LayoutFile again = LevelData::ParseLayouts("[" + ReadWhole(Builder::BuilderPath()) + "]", "builder.json");
    if (!again.ok() || again.levels.size() != 1 || !again.errors[0].empty())
      broken = "the recorded shelves do not read back";
    else if (again.levels[0].size() != rebuilt.size())
      broken = fmt::format("{} shelves recorded, {} rebuilt", again.levels[0].size(), rebuilt.size());
    else
      for (size_t k = 0; k < rebuilt.size() && broken.empty(); ++k)
        if (again.levels[0][k].type != rebuilt[k].type ||
            !(again.levels[0][k].position == rebuilt[k].position))
          broken = fmt::format("shelf {} moved or changed type on the way through builder.json", k);
    std::string line, why;
    if (broken.empty() && Builder::ReadItemsLine(mapperText, line, why)) editor->Deal(line);
    engine.Step(1);
  }
  Folders::Reset();
  return broken;
}

}  // namespace qm::fuzz
