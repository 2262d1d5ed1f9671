// quillmart-levels: the level designer's tools.
//   check [--levels DIR] [--goods FILE] [--plot FILE.png]   check every level, print the table
//   solve N [--challenge] [--weekly TYPE] [--json] [--levels DIR]   a winning line of moves
//   builder COMMAND [--data DIR] [--levels DIR] [--level N] [--challenge]   the layout builder
//   generate [--out DIR] [--tries N]   regenerate the set from the plan (the designer hand-tunes
//                                      the plan, not the output)
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "engine/platform/Folders.h"
#include "engine/platform/ReadFile.h"
#include "game/GameApp.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/LevelChecker.h"
#include "tools/levels/BuilderCommand.h"
#include "tools/levels/CurvePlot.h"
#include "tools/levels/LevelPlan.h"
#include "tools/levels/SpotReplay.h"

using namespace qm;

namespace {

// What the subcommands read; the defaults are the shipped data.
struct Args {
  std::string levels = GameApp::AssetsFolder() + "/levels";
  std::string goods = GameApp::AssetsFolder() + "/goods.json";
  std::string plot, markdown, out, data;
  bool quiet = false, challenge = false, json = false;
  int number = 0, weekly = 2, tries = 40, only = 0, level = 0;
  std::string command;
  std::vector<std::string> values;
};

const char* const kUsage =
    "usage: quillmart-levels check [--levels DIR] [--goods FILE] [--plot FILE.png] [--markdown FILE] "
    "[--quiet]\n"
    "       quillmart-levels solve N [--challenge] [--weekly TYPE] [--json] [--levels DIR]\n"
    "       quillmart-levels builder COMMAND [--data DIR] [--levels DIR] [--level N] [--challenge] "
    "[VALUES...]\n"
    "       quillmart-levels generate [--out DIR] [--tries N] [--only N [--challenge]]\n";

// Exit code 2 marks a wrong command line; the commands in this file return 1 when they fail.
int Usage() {
  std::fputs(kUsage, stderr);
  return 2;
}

// False after saying on stderr what could not be read and why.
bool ReadText(const std::string& path, std::string& out) {
  ReadResult r = ReadWholeFile(path);
  if (!r) {
    std::fprintf(stderr, "error: %s\n", r.error.c_str());
    return false;
  }
  out = std::move(*r.text);
  return true;
}

bool WriteText(const std::string& path, const std::string& text) {
  // Binary mode writes the line ends as given on every platform, and trunc replaces the old
  // content. A file that does not open makes the insertion fail as well, so the test at the end
  // reports that too.
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
  return static_cast<bool>(f);
}

bool LoadCatalogue(const Args& a, GoodsCatalogue& cat) {
  const std::string& path = a.goods;
  std::string text, err;
  if (!ReadText(path, text)) {
    std::fprintf(stderr, "error: cannot read the goods catalogue %s\n", path.c_str());
    return false;
  }
  if (!GoodsCatalogue::Parse(text, path, cat, err)) {
    std::fprintf(stderr, "error: %s\n", err.c_str());
    return false;
  }
  return true;
}

// The level table for the README: one row per level and challenge.
std::string Markdown(const SetReport& report) {
  std::string out =
      "| Level | Shelves | Kinds | Goods | Specials | Boards dealt | Win (moves) | Time (s) | Casual wins | "
      "Difficulty |\n"
      "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto* list : {&report.levels, &report.challenges})
    for (const LevelReport& r : *list) {
      std::string special;
      for (const BoardSpecial& s : BoardSpecials()) {
        // Only the specials a level has are listed, joined by commas; a level with none shows a
        // dash.
        if (const int n = r.Count(s))
          special += fmt::format("{}{} {}", special.empty() ? "" : ", ", n, LevelReport::NamesOf(s).name);
      }
      out += fmt::format("| {} | {} | {} | {} | {} | {} | {} | {} | {:.0f}% | {:.0f} |\n",
                         r.challenge ? fmt::format("C{}", r.number) : std::to_string(r.number), r.shelves,
                         r.kinds, r.goods, special.empty() ? "-" : special, r.variants, r.winMoves,
                         r.startTime, 100 * r.casual, r.difficulty);
    }
  return out;
}

// Prints the table and summary and writes the plot and Markdown before it looks at the faults, so
// a faulty set can still be studied. Faults go to stderr and make the exit code 1; --quiet drops
// only the table.
int Check(const Args& a) {
  GoodsCatalogue cat;
  if (!LoadCatalogue(a, cat)) return 1;
  const std::string& dir = a.levels;
  LevelChecker checker(cat);
  SetReport report = checker.CheckSet(LevelSetFiles::Read(dir));
  if (!a.quiet) std::fputs(LevelChecker::Table(report).c_str(), stdout);
  std::fputs(LevelChecker::Summary(report).c_str(), stdout);
  if (!a.plot.empty()) {
    std::string err;
    if (!CurvePlot::Write(report, a.plot, err)) {
      std::fprintf(stderr, "error: %s\n", err.c_str());
      return 1;
    }
  }
  if (!a.markdown.empty() && !WriteText(a.markdown, Markdown(report))) {
    std::fprintf(stderr, "error: cannot write %s\n", a.markdown.c_str());
    return 1;
  }
  for (const std::string& f : report.faults) std::fprintf(stderr, "FAULT %s\n", f.c_str());
  if (!report.ok()) {
    std::fprintf(stderr, "quillmart-levels check: %zu faults in %s\n", report.faults.size(), dir.c_str());
    return 1;
  }
  return 0;
}

// Reads one level's goods and layout; false with a message when it cannot.
bool LoadLevel(const std::string& dir, bool challenge, int n, LevelGoods& goods,
               std::vector<ShelveData>& layout) {
  const std::string mapName = challenge ? "chall_map.txt" : "map.txt";
  const std::string layoutName = challenge ? "chall_shelves.json" : "shelves.json";
  std::string text, json, err;
  if (!ReadText(dir + "/" + mapName, text) || !ReadText(dir + "/" + layoutName, json)) {
    std::fprintf(stderr, "error: cannot read %s and %s in %s\n", mapName.c_str(), layoutName.c_str(),
                 dir.c_str());
    return false;
  }
  auto lines = LevelData::SplitMapData(text);
  LayoutFile lf = LevelData::ParseLayouts(json, layoutName);
  if (!lf.ok()) {
    std::fprintf(stderr, "error: %s\n", lf.fileError.c_str());
    return false;
  }
  // n counts from 1 and must exist in both files; the lines below index with n - 1 and rely on
  // this test.
  if (n < 1 || n > static_cast<int>(lines.size()) || n > static_cast<int>(lf.levels.size())) {
    std::fprintf(stderr, "error: %s %d does not exist\n", challenge ? "challenge" : "level", n);
    return false;
  }
  if (!lf.errors[n - 1].empty()) {
    std::fprintf(stderr, "error: %s\n", lf.errors[n - 1].c_str());
    return false;
  }
  if (!LevelData::TranslatePieces(lines[n - 1], goods, err, mapName, n)) {
    std::fprintf(stderr, "error: %s\n", err.c_str());
    return false;
  }
  layout = lf.levels[n - 1];
  return true;
}

// Loads the level, deals in the weekly goods, solves the board and replays the win to add the spot
// of each move. A level that cannot be loaded or won gives 1.
int Solve(const Args& a) {
  const int n = a.number;
  const bool challenge = a.challenge;
  LevelGoods goods;
  std::vector<ShelveData> layout;
  if (!LoadLevel(a.levels, challenge, n, goods, layout)) return 1;
  // The board as dealt with the week's model (the new-game model unless told otherwise).
  const int model = a.weekly;
  // The solver's board and the spot replay are both built from dealt, not from goods: a replay on
  // other goods might not find what the moves pick up.
  LevelGoods dealt = DealVariants::InjectWeekly(goods, model, n);
  SolverBoard board = DealVariants::BoardOf(dealt, layout);
  SolveOptions so;
  // Challenge 1 has the same number as level 1, so the flag is tested too; only the level gets the
  // tutorial's moves and touchable shelves.
  const bool tutorial = !challenge && n == 1;
  if (tutorial) {
    so.prefix = LevelChecker::TutorialMoves();
    so.touchable = LevelChecker::TutorialTouchable(layout.size());
  }
  SolveResult r;
  try {
    r = Solver(board).Solve(so);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "error: %s\n", e.what());
    return 1;
  }
  if (r.status != SolveResult::WON) {
    std::fprintf(stderr, "%s %d: %s\n", challenge ? "challenge" : "level", n,
                 r.status == SolveResult::NO_WIN    ? "not winnable"
                 : r.status == SolveResult::GAVE_UP ? "no win found within the search limit"
                                                    : r.message.c_str());
    return 1;
  }
  SpotReplay replay(dealt, layout);
  // Spots gives one entry for each move, -1 included, so spots[i] belongs to r.moves[i] in both
  // listings.
  std::vector<int> spots = replay.Spots(r.moves);
  if (a.json) {
    nlohmann::json j = nlohmann::json::array();
    for (size_t i = 0; i < r.moves.size(); ++i)
      j.push_back(
          {{"from", r.moves[i].from}, {"spot", spots[i]}, {"type", r.moves[i].type}, {"to", r.moves[i].to}});
    std::printf("%s\n", j.dump().c_str());
    return 0;
  }
  std::printf("%s %d: %zu moves (weekly good %d)\n", challenge ? "challenge" : "level", n, r.moves.size(),
              model);
  for (size_t i = 0; i < r.moves.size(); ++i)
    std::printf("%3zu. shelf %d spot %d (type %d) -> shelf %d\n", i + 1, r.moves[i].from, spots[i],
                r.moves[i].type, r.moves[i].to);
  return 0;
}

// One level as a single line, the members at their defaults left out: the later levels are
// many and the data is shipped to the browser.
std::string CompactLayout(const ShelveLayout& level) {
  // The defaults come from a fresh ShelveData, so changing one in the struct changes what is left
  // out here. Files already written rely on the defaults they were made with.
  const ShelveData def;
  std::string out = "  [";
  for (size_t i = 0; i < level.size(); ++i) {
    const ShelveData& d = level[i];
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    if (d.type != def.type) j["type"] = d.type;
    if (d.locked != def.locked) j["locked"] = d.locked;
    if (d.lockCount != def.lockCount) j["lockCount"] = d.lockCount;
    // position is written even when its members are all left out. A shelf at (0, 13.75, 0) with
    // everything else at its default becomes {"position":{"_y":13.75}}.
    nlohmann::ordered_json at = nlohmann::ordered_json::object();
    if (d.position._x != 0) at["_x"] = d.position._x;
    if (d.position._y != 0) at["_y"] = d.position._y;
    if (d.position._z != 0) at["_z"] = d.position._z;
    j["position"] = at;
    if (d.zoomSize != def.zoomSize) j["zoomSize"] = d.zoomSize;
    out += (i ? "," : "") + j.dump();
  }
  return out + "]";
}

// The shipped levels as the files hold them, the generated ones after them.
std::string LayoutText(const std::vector<ShelveLayout>& layouts) {
  const size_t kept = std::min<size_t>(layouts.size(), LevelPlanBook::kShippedLevels);
  std::string text = LevelData::LayoutsToJson({layouts.begin(), layouts.begin() + kept}, 2);
  if (kept == layouts.size()) return text + "\n";
  // Relies on LayoutsToJson ending in exactly these two characters; the list is then open for more
  // levels and is closed again at the end.
  text.resize(text.size() - 2);  // the closing "\n]"
  for (size_t i = kept; i < layouts.size(); ++i) text += ",\n" + CompactLayout(layouts[i]);
  return text + "\n]\n";
}

// Makes levels in parallel, then walks them in order to smooth jumps in difficulty, then writes
// the set. With --only it stops after the first step and writes nothing.
int Generate(const Args& a) {
  GoodsCatalogue cat;
  if (!LoadCatalogue(a, cat)) return 1;
  const std::string out = a.out.empty() ? a.levels : a.out;
  const int tries = a.tries;
  LevelChecker::Options quick;
  // The quick checker turns down bad seeds at low cost: a bounded search, few playouts and a stop
  // at the first fault. The full one, with default options, runs only on boards that got through.
  quick.nodeLimit = 300'000;
  quick.playouts = 200;
  quick.stopAtFirstFault = true;
  LevelChecker checker(cat, quick), full(cat);
  // A level's boards searched within this many nodes keep the whole set's check in its time.
  LevelGenerator gen(checker, full, 1'500'000);
  // The shipped levels and the challenges are kept from the files; --only makes one level anew.
  const LevelSetFiles files = LevelSetFiles::Read(a.levels);
  const LayoutFile shippedLayouts = LevelData::ParseLayouts(files.shelves, "shelves.json");
  // The map is split here as plain text, so the kept levels go back out with their lines
  // unchanged.
  std::vector<std::string> textLines;
  {
    std::string line;
    for (char c : files.map) {
      if (c == '\n')
        textLines.push_back(line), line.clear();
      else
        line += c;
    }
    if (!line.empty()) textLines.push_back(line);
  }
  const int kept = LevelPlanBook::kShippedLevels;
  // Later steps index the kept lines and layouts without a test, so a shorter set must stop here.
  // --only skips this because it returns before those steps.
  if (!a.only && (static_cast<int>(textLines.size()) < kept ||
                  static_cast<int>(shippedLayouts.levels.size()) < kept || !shippedLayouts.ok())) {
    std::fprintf(stderr, "error: %s does not hold the %d shipped levels to keep\n", a.levels.c_str(), kept);
    return 1;
  }
  std::vector<LevelPlan> plans;
  // --only may name a shipped level, since nothing is written then; a full run takes just the
  // plans numbered after the shipped ones.
  for (const LevelPlan& p : a.challenge ? LevelPlanBook::Challenges() : LevelPlanBook::Levels())
    if (a.only ? p.number == a.only : p.number > kept) plans.push_back(p);
  // Four workers, each taking the next plan.
  std::vector<GeneratedLevel> made(plans.size());
  // next++ hands each index to one worker. Results land at the index of their plan, so the order
  // in made does not depend on which worker finishes first.
  std::atomic<size_t> next{0};
  std::mutex print;
  bool ok = true;
  auto work = [&] {
    for (size_t i; (i = next++) < plans.size();) {
      const LevelPlan& p = plans[i];
      GeneratedLevel g = gen.Generate(p, tries);
      // The seeds start again from the first: with 40 tries this pass covers 160, of which 120 are
      // new.
      if (g.line.empty()) g = gen.Generate(p, tries * 4);  // a hard level's boards search long: more seeds
      // Held for the output and for ok, which the workers share; the search itself runs outside
      // the lock.
      std::lock_guard<std::mutex> lock(print);
      if (g.line.empty()) {
        std::fprintf(stderr, "%s %d: no seed passed:", p.challenge ? "challenge" : "level", p.number);
        for (const auto& f : g.report.faults) std::fprintf(stderr, " [%s]", f.c_str());
        std::fprintf(stderr, "\n");
        ok = false;
      }
      std::printf("%s %3d: aim %3.0f measured %3.0f, %d moves, seed %d\n",
                  p.challenge ? "challenge" : "level", p.number, p.target, g.report.difficulty,
                  g.report.winMoves, g.seed);
      std::fflush(stdout);
      made[i] = std::move(g);
    }
  };
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t) workers.emplace_back(work);
  // The workers use locals of this function by reference, and ok and made are read without the
  // lock from here on, so all of them must have ended.
  for (std::thread& t : workers) t.join();
  if (a.only) return ok ? 0 : 1;
  // No wall: a level that climbs more than the check allows above the one before it is made
  // again, capped (one after the other, each cap set by the level just made).
  double before = 0;
  {
    // The first generated level is compared with the last shipped one, measured by the full check
    // like the rest. If that line cannot be translated, before stays 0.
    LevelGoods goods;
    std::string err;
    const std::vector<LevelPieces> lines = LevelData::SplitMapData(files.map);
    if (LevelData::TranslatePieces(lines[kept - 1], goods, err, "map.txt", kept))
      before = full.CheckLevel(goods, shippedLayouts.levels[kept - 1], false, kept).difficulty;
  }
  for (size_t i = 0; i < plans.size() && ok; ++i) {
    // With 40 before it, a level measured at 79 is over 78 and is made again, with 78 as its most
    // and an aim of 70 or less.
    if (made[i].report.difficulty > before + 38) {
      // Capped, then gentler: fewer kinds, more free spots, a layer less.
      GeneratedLevel g;
      // The first round leaves the goods settings alone, so it deals the same boards again, plus
      // those of further seeds, and only chooses differently. Each later round starts from the
      // original plan and eases it by more.
      for (int easier = 0; easier < 4 && g.line.empty(); ++easier) {
        LevelPlan p = plans[i];
        p.most = before + 38;
        p.target = std::min(p.target, before + 30);
        if (easier) {
          // From 13 kinds the three easier rounds use 12, 11 and 10; the count is not cut below 6.
          p.kinds.resize(std::max<size_t>(p.kinds.size() - std::min<size_t>(p.kinds.size(), easier), 6));
          p.holes += easier;
          if (easier >= 3 && p.depth > 2) --p.depth;
        }
        g = gen.Generate(p, tries * 2);
        std::printf("level %3d: made again under %3.0f (easier by %d): %s %3.0f, seed %d\n", p.number, p.most,
                    easier, g.line.empty() ? "none passed" : "measured", g.report.difficulty, g.seed);
      }
      if (g.line.empty()) {
        std::fprintf(stderr, "level %d: no seed passed under %.0f\n", plans[i].number, before + 38);
        // Storing the empty result marks where the set ends: the writing loop below stops at the
        // first empty line.
        made[i] = std::move(g);
        ok = false;
        break;
      }
      made[i] = std::move(g);
    }
    // Also set for a level that was left alone: each is held against its final neighbour, which is
    // why this loop is not parallel.
    before = made[i].report.difficulty;
  }
  // The levels before the first that no seed passed: the set is only ever written proven.
  std::string text;
  std::vector<ShelveLayout> layouts(shippedLayouts.levels.begin(), shippedLayouts.levels.begin() + kept);
  for (int i = 0; i < kept; ++i) text += (i ? "\n" : "") + textLines[i];
  // A level's number is its place in the file, so a gap cannot be skipped, and levels made after
  // it are dropped. Text and layouts grow together to keep line n and layout n the same level.
  for (const GeneratedLevel& g : made) {
    if (g.line.empty()) break;
    text += "\n" + g.line;
    layouts.push_back(g.layout);
  }
  // The challenge files are written as they were read. The first write that fails ends the chain,
  // and the files after it are not touched.
  if (!WriteText(out + "/map.txt", text) || !WriteText(out + "/shelves.json", LayoutText(layouts)) ||
      !WriteText(out + "/chall_map.txt", files.challMap) ||
      !WriteText(out + "/chall_shelves.json", files.challShelves) ||
      !WriteText(out + "/new_goods.json", LevelPlanBook::NewGoodsJson()) ||
      !WriteText(out + "/hard_levels.json", LevelPlanBook::HardLevelsJson())) {
    std::fprintf(stderr, "error: cannot write into %s\n", out.c_str());
    return 1;
  }
  if (!ok) std::fprintf(stderr, "wrote levels 1 to %zu, the ones before the first refused\n", layouts.size());
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  a.data = Folders::Persistent();
  bool help = false;
  CLI::App app("quillmart-levels");
  // Called without a name, this removes CLI11's own help flag, so -h can be added below as a plain
  // flag.
  app.set_help_flag();  // the help is kUsage
  // Subcommands copy these defaults when they are created, so this has to come before the first
  // command() call. A repeated option then takes its last value instead of failing.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  auto command = [&](const char* name) {
    CLI::App* sub = app.add_subcommand(name);
    sub->add_flag("-h,--help", help);
    sub->add_option("--levels", a.levels);
    return sub;
  };
  app.add_flag("-h,--help", help);
  CLI::App* check = command("check");
  check->add_option("--goods", a.goods);
  check->add_option("--plot", a.plot);
  check->add_option("--markdown", a.markdown);
  check->add_flag("--quiet", a.quiet);
  CLI::App* solve = command("solve");
  solve->add_option("N", a.number)->required();
  solve->add_flag("--challenge", a.challenge);
  solve->add_option("--weekly", a.weekly);
  solve->add_flag("--json", a.json);
  CLI::App* builder = command("builder");
  builder->add_option("COMMAND", a.command)->required();
  builder->add_option("VALUES", a.values);
  builder->add_option("--data", a.data);
  builder->add_option("--level", a.level);
  builder->add_flag("--challenge", a.challenge);
  CLI::App* generate = command("generate");
  generate->add_option("--goods", a.goods);
  generate->add_option("--out", a.out);
  generate->add_option("--tries", a.tries);
  generate->add_option("--only", a.only);
  generate->add_flag("--challenge", a.challenge);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::fprintf(stderr, "quillmart-levels: %s\n", e.what());
    return Usage();
  }
  // Usage that was asked for goes to stdout with 0; after a wrong command line it goes to stderr
  // with 2.
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // A CLI::App tests true when it was named on the command line; with no command given, the last
  // line prints the usage.
  if (*check) return Check(a);
  if (*solve) return Solve(a);
  if (*generate) return Generate(a);
  if (*builder) return BuilderCommand::Run(a.command, a.data, a.levels, a.level, a.challenge, a.values);
  return Usage();
}
