/*
 * Runs one builder command in a throwaway scene and reports on stdout and stderr. Run checks the
 * command name, sets up the data folder, log and scene, and fills the Builder with shelves from a
 * level's layout or from its own saved positions. It then carries out the command, prints the log
 * and, depending on the command, the shelves or a verdict on the goods. It returns 0 on success, 1
 * when the layout is missing or an error was logged, and 2 for wrong usage.
 */
#include "tools/levels/BuilderCommand.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "engine/platform/Log.h"
#include "engine/platform/ReadFile.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/GameApp.h"
#include "game/board/Builder.h"
#include "game/board/GoodsCatalogue.h"
#include "game/board/Shelve.h"
#include "game/board/ShelveRecords.h"
#include "game/board/solver/LevelChecker.h"
#include "game/scenes/BoardScene.h"

namespace qm {

namespace {

// The file's text; a file that cannot be read says so on stderr and reads as empty, which the
// parser after it then refuses with its own message.
std::string Read(const std::string& path) {
  ReadResult r = ReadWholeFile(path);
  if (!r) std::fprintf(stderr, "error: %s\n", r.error.c_str());
  return r ? std::move(*r.text) : std::string();
}

void PrintLog() {
  for (const LogLine& l : Log::Drain())
    std::printf("%s%s\n", l.level == LogLevel::Error ? "error: " : "", l.text.c_str());
}

void PrintShelves(const Builder& b) {
  // A handle that no longer leads to a shelf is skipped, so fewer rows than list entries can
  // appear.
  for (const Handle<Shelve>& h : b.shelvesList)
    if (const Shelve* s = h.get()) {
      const glm::vec3 p = s->transform()->position();
      std::printf("shelf %d: type %d, lock %d, at (%g, %g, %g)\n", s->shelveIndex, s->shelveType, s->maxLock,
                  p.x, p.y, p.z);
    }
}

// The goods line just written, dealt on the builder's shelves, checked like a shipped level.
void Judge(const Builder& b, int level) {
  // The shelves are taken as they stand in the scene, locks included, while the goods are read
  // back from the mapper file, so the check covers what was really written. The outcome is only
  // printed; it plays no part in Run's return value.
  std::vector<ShelveData> layout = ShelvesToRecords(b.shelvesList, ShelveLocks::Keep);
  std::string line;
  if (std::string why; !Builder::ReadItemsLine(Read(Builder::MapperPath()), line, why)) {
    std::printf("error: %s: %s\n", Builder::MapperPath().c_str(), why.c_str());
    return;
  }
  std::printf("%s\n", line.c_str());
  GoodsCatalogue cat;
  std::string err;
  if (!GoodsCatalogue::Parse(Read(GameApp::AssetsFolder() + "/goods.json"), "goods.json", cat, err)) {
    std::printf("error: %s\n", err.c_str());
    return;
  }
  LevelGoods goods;
  // Only the first map of the line is translated and checked.
  if (!LevelData::TranslatePieces(LevelData::SplitMapData(line)[0], goods, err, "mapper.json", 1)) {
    std::printf("error: %s\n", err.c_str());
    return;
  }
  LevelChecker::Options o;
  o.nodeLimit = 500'000;
  // Levels 0 (none given) and 1 are checked as number 17; any higher level keeps its own number,
  // so 5 stays 5.
  LevelReport r = LevelChecker(cat, o).CheckLevel(goods, layout, false, level > 1 ? level : 17);
  std::printf("%s: %d goods of %d kinds, %s", r.faults.empty() ? "winnable" : "not shippable", r.goods,
              r.kinds, r.winMoves ? fmt::format("a win in {} moves, ", r.winMoves).c_str() : "");
  std::printf("difficulty %.0f (casual plays won %.0f%%)\n", r.difficulty, 100 * r.casual);
  // Long fault lists are cut at 12: with 15 faults, 12 are printed and the line below says 3 more.
  for (size_t i = 0; i < r.faults.size() && i < 12; ++i) std::printf("  %s\n", r.faults[i].c_str());
  if (r.faults.size() > 12) std::printf("  ... and %zu more\n", r.faults.size() - 12);
}

}  // namespace

int BuilderCommand::Run(const std::string& command, const std::string& dataDir, const std::string& levelsDir,
                        int level, bool challenge, const std::vector<std::string>& values) {
  static const char* commands[] = {"AddShelvesToList",   "AddShelvePosition", "RebuildShelvePosition",
                                   "CreateShelveByData", "CreateItemsMap",    "shuffleGOList"};
  if (std::find(std::begin(commands), std::end(commands), command) == std::end(commands)) {
    std::fprintf(
        stderr,
        "builder: unknown command \"%s\" (AddShelvesToList, AddShelvePosition, RebuildShelvePosition, "
        "CreateShelveByData, CreateItemsMap, shuffleGOList)\n",
        command.c_str());
    return 2;
  }
  // Needs only the values, so it finishes before any folder, log or scene is touched. atoi reads a
  // value that is not a number as 0.
  if (command == "shuffleGOList") {
    std::vector<int> list;
    for (const std::string& v : values) list.push_back(std::atoi(v.c_str()));
    for (int v : Builder::shuffleGOList(list)) std::printf("%d ", v);
    std::printf("\n");
    return 0;
  }
  Folders::SetPersistent(dataDir);
  // PrintLog prints the lines at the end, so echoing them as well would show them twice. The drain
  // below drops whatever was logged before this command.
  Log::SetEcho(false);
  Log::Drain();
  Scene scene("Builder");
  Object* root = scene.CreateObject("Root3D");
  Builder* b = scene.CreateObject("Builder")->AddComponent<Builder>();
  b->Root3D = root;
  // The shelf templates go in before either branch below builds shelves.
  for (const ShelfKindDef& kind : ShelfKinds()) b->shelvePrefabs.push_back(MakeShelfTemplate(kind.Value()));
  // The shelves to work on.
  if (level > 0) {
    LayoutFile lf = LevelData::ParseLayouts(
        Read(levelsDir + (challenge ? "/chall_shelves.json" : "/shelves.json")), "layout");
    // Levels count from 1 but the vectors from 0, so level 3 reads index 2. The size test comes
    // before the index into `errors`, which would otherwise run past the end. An unreadable file
    // was parsed as empty text and ends here too.
    if (!lf.ok() || level > static_cast<int>(lf.levels.size()) || !lf.errors[level - 1].empty()) {
      std::fprintf(stderr, "builder: no layout for %s %d in %s\n", challenge ? "challenge" : "level", level,
                   levelsDir.c_str());
      return 1;
    }
    // This call is the whole work of the CreateShelveByData command. The lock loop after it pairs
    // shelves and records by index, stops at the shorter list, and gives an unlocked record 0
    // whatever its lockCount says.
    b->CreateShelveByData(lf.levels[level - 1]);
    // The game's own build sets the locks; keep them so a recorded layout keeps them too.
    for (size_t k = 0; k < b->shelvesList.size() && k < lf.levels[level - 1].size(); ++k)
      if (Shelve* s = b->shelvesList[k].get())
        s->maxLock = lf.levels[level - 1][k].locked ? lf.levels[level - 1][k].lockCount : 0;
  } else if (command != "CreateShelveByData") {
    // With no level given, this also does the whole work of the RebuildShelvePosition command.
    b->RebuildShelvePosition();
  }
  if (command == "CreateShelveByData" && level <= 0) {
    std::fprintf(stderr, "builder: CreateShelveByData needs --level N\n");
    return 2;
  }
  // AddShelvePosition and CreateItemsMap get this step first, then their own call below.
  if (command == "AddShelvesToList" || command == "AddShelvePosition" || command == "CreateItemsMap")
    b->AddShelvesToList();
  if (command == "AddShelvePosition") b->AddShelvePosition();
  if (command == "CreateItemsMap") b->CreateItemsMap();
  bool failed = false;
  // Errors reach this function only through the log, so they are looked for before PrintLog drains
  // it.
  for (const LogLine& l : Log::Recent()) failed |= l.level == LogLevel::Error;
  PrintLog();
  if (command == "RebuildShelvePosition" || command == "CreateShelveByData" || command == "AddShelvesToList")
    PrintShelves(*b);
  // After a logged error the mapper file may not hold a line from this run, so nothing is judged.
  if (command == "CreateItemsMap" && !failed) Judge(*b, level);
  return failed ? 1 : 0;
}

}  // namespace qm
