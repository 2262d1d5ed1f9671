// quillmart-levels: the level designer's tools.
//   check [--levels DIR] [--goods FILE] [--plot FILE.png]   check every level, print the table
//   solve N [--challenge] [--weekly TYPE] [--json] [--levels DIR]   a winning line of moves
//   builder COMMAND [--data DIR] [--levels DIR] [--level N] [--challenge]   the layout builder
//   generate [--out DIR] [--tries N]   regenerate the set from the plan (the designer hand-tunes
//                                      the plan, not the output)
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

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

int Solve(const Args& a) {
  const int n = a.number;
  const bool challenge = a.challenge;
  LevelGoods goods;
  std::vector<ShelveData> layout;
  if (!LoadLevel(a.levels, challenge, n, goods, layout)) return 1;
  // The board as dealt with the week's model (the new-game model unless told otherwise).
  const int model = a.weekly;
  LevelGoods dealt = DealVariants::InjectWeekly(goods, model, n);
  SolverBoard board = DealVariants::BoardOf(dealt, layout);
  SolveOptions so;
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

int Generate(const Args& a) {
  GoodsCatalogue cat;
  if (!LoadCatalogue(a, cat)) return 1;
  const std::string out = a.out.empty() ? a.levels : a.out;
  const int tries = a.tries;
  LevelChecker::Options quick;
  quick.nodeLimit = 300'000;
  quick.playouts = 200;
  quick.stopAtFirstFault = true;
  LevelChecker checker(cat, quick);
  LevelGenerator gen(checker);
  bool ok = true;
  for (bool challenge : {false, true}) {
    std::vector<LevelPlan> plans = challenge ? LevelPlanBook::Challenges() : LevelPlanBook::Levels();
    std::vector<std::string> lines;
    std::vector<ShelveLayout> layouts;
    const int only = a.only;
    for (const LevelPlan& p : plans) {
      if (only && (p.number != only || challenge != a.challenge)) continue;
      GeneratedLevel g = gen.Generate(p, tries);
      if (g.line.empty()) {
        std::fprintf(stderr, "%s %d: no seed passed:", challenge ? "challenge" : "level", p.number);
        for (const auto& f : g.report.faults) std::fprintf(stderr, " [%s]", f.c_str());
        std::fprintf(stderr, "\n");
        ok = false;
        g.line = LevelGenerator::Line(p, LevelGenerator::Layout(p), 1);
        g.layout = LevelGenerator::Layout(p);
      }
      std::printf("%s %2d: aim %3.0f measured %3.0f, %d moves, seed %d\n", challenge ? "challenge" : "level",
                  p.number, p.target, g.report.difficulty, g.report.winMoves, g.seed);
      std::fflush(stdout);
      lines.push_back(g.line);
      layouts.push_back(g.layout);
    }
    if (only) continue;
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\n" : "") + lines[i];
    const std::string map = out + (challenge ? "/chall_map.txt" : "/map.txt");
    const std::string json = out + (challenge ? "/chall_shelves.json" : "/shelves.json");
    if (!WriteText(map, text) || !WriteText(json, LevelData::LayoutsToJson(layouts, 2) + "\n")) {
      std::fprintf(stderr, "error: cannot write into %s\n", out.c_str());
      return 1;
    }
  }
  if (!WriteText(out + "/new_goods.json", LevelPlanBook::NewGoodsJson())) return 1;
  return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  a.data = Folders::Persistent();
  bool help = false;
  CLI::App app("quillmart-levels");
  app.set_help_flag();  // the help is kUsage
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
  if (help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (*check) return Check(a);
  if (*solve) return Solve(a);
  if (*generate) return Generate(a);
  if (*builder) return BuilderCommand::Run(a.command, a.data, a.levels, a.level, a.challenge, a.values);
  return Usage();
}
