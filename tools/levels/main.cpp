// quillmart-levels: the level designer's tools.
//   check [--levels DIR] [--goods FILE] [--plot FILE.png]   check every level, print the table
//   solve N [--challenge] [--weekly TYPE] [--json] [--levels DIR]   a winning line of moves
//   builder COMMAND [--data DIR] [--levels DIR] [--level N] [--challenge]   the layout builder
//   generate [--out DIR] [--tries N]   regenerate the set from the plan (the designer hand-tunes
//                                      the plan, not the output)
#include <fmt/format.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/Folders.h"
#include "engine/platform/ReadFile.h"
#include "game/board/ShelfKindDef.h"
#include "game/board/solver/DealVariants.h"
#include "game/board/solver/LevelChecker.h"
#include "tools/levels/BuilderCommand.h"
#include "tools/levels/CurvePlot.h"
#include "tools/levels/LevelPlan.h"
#include "tools/levels/SpotReplay.h"

using namespace qm;

namespace {

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  bool Has(const std::string& k) const { return options.count(k) > 0; }
  std::string Get(const std::string& k, const std::string& def) const {
    auto it = options.find(k);
    return it == options.end() ? def : it->second;
  }
};

Args Parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    if (s.rfind("--", 0) == 0) {
      const bool flag = s == "--challenge" || s == "--json" || s == "--quiet";
      a.options[s] = flag || i + 1 >= argc ? "" : argv[++i];
    } else {
      a.positional.push_back(s);
    }
  }
  return a;
}

int Usage() {
  std::fprintf(
      stderr,
      "usage: quillmart-levels check [--levels DIR] [--goods FILE] [--plot FILE.png] [--markdown FILE] "
      "[--quiet]\n"
      "       quillmart-levels solve N [--challenge] [--weekly TYPE] [--json] [--levels DIR]\n"
      "       quillmart-levels builder COMMAND [--data DIR] [--levels DIR] [--level N] [--challenge] "
      "[VALUES...]\n"
      "       quillmart-levels generate [--out DIR] [--tries N] [--only N [--challenge]]\n");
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
  const std::string path = a.Get("--goods", std::string(QM_ASSETS_DIR) + "/goods.json");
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

std::string LevelsDir(const Args& a) { return a.Get("--levels", std::string(QM_ASSETS_DIR) + "/levels"); }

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
  const std::string dir = LevelsDir(a);
  LevelChecker checker(cat);
  SetReport report = checker.CheckSet(LevelSetFiles::Read(dir));
  if (!a.Has("--quiet")) std::fputs(LevelChecker::Table(report).c_str(), stdout);
  std::fputs(LevelChecker::Summary(report).c_str(), stdout);
  if (a.Has("--plot")) {
    std::string err;
    if (!CurvePlot::Write(report, a.Get("--plot", ""), err)) {
      std::fprintf(stderr, "error: %s\n", err.c_str());
      return 1;
    }
  }
  if (a.Has("--markdown") && !WriteText(a.Get("--markdown", ""), Markdown(report))) {
    std::fprintf(stderr, "error: cannot write %s\n", a.Get("--markdown", "").c_str());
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
  if (a.positional.size() < 2) return Usage();
  const int n = std::atoi(a.positional[1].c_str());
  const bool challenge = a.Has("--challenge");
  LevelGoods goods;
  std::vector<ShelveData> layout;
  if (!LoadLevel(LevelsDir(a), challenge, n, goods, layout)) return 1;
  // The board as dealt with the week's model (the new-game model unless told otherwise).
  const int model = std::atoi(a.Get("--weekly", "2").c_str());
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
  if (a.Has("--json")) {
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
  const std::string out = a.Get("--out", LevelsDir(a));
  const int tries = std::atoi(a.Get("--tries", "40").c_str());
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
    const int only = std::atoi(a.Get("--only", "0").c_str());
    for (const LevelPlan& p : plans) {
      if (only && (p.number != only || challenge != a.Has("--challenge"))) continue;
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
  Args a = Parse(argc, argv);
  if (a.positional.empty()) return Usage();
  const std::string& cmd = a.positional[0];
  if (cmd == "check") return Check(a);
  if (cmd == "solve") return Solve(a);
  if (cmd == "generate") return Generate(a);
  if (cmd == "builder") {
    if (a.positional.size() < 2) return Usage();
    return BuilderCommand::Run(a.positional[1], a.Get("--data", Folders::Persistent()), LevelsDir(a),
                               std::atoi(a.Get("--level", "0").c_str()), a.Has("--challenge"),
                               std::vector<std::string>(a.positional.begin() + 2, a.positional.end()));
  }
  return Usage();
}
