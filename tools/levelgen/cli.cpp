/*
 * Runs the level tool: the first argument picks a command, the rest is split into positionals and
 * options, and the command prints to the two streams and returns the exit status. Status 0 is
 * success, 1 a failed job or a level found wanting, 2 a wrong call. Commands that take a directory
 * turn it into Folder records, then read, solve or generate levels in parallel, with a worker
 * writing just the slot of its own index. Results are printed after the workers finish, so their
 * order does not depend on timing.
 */
#include "levelgen/cli.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/number_text.hpp"
#include "levelgen/checks.hpp"
#include "levelgen/generator.hpp"
#include "levelgen/level_files.hpp"
#include "levelgen/plot.hpp"
#include "solver/solver.hpp"

namespace levelgen {

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: tintloop-levels COMMAND ...\n"
    "  solve FILE [--expansions N] [--seconds S]\n"
    "  generate --kind normal|hard|special|old --from N --to M --seed S --out DIR [--jobs J]\n"
    "  verify DIR [--jobs J]\n"
    "  stats DIR [--jobs J] [--seconds S] [--svg FILE]\n"
    "  plot ASSETS_DIR --out FILE [--jobs J] [--seconds S]\n";

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;

  // The whole text must be a number in range: "12x", "+5" and an overflowing value give nullopt,
  // just as a missing option does. Callers therefore cannot tell a bad value from an absent one.
  std::optional<long long> Int(const std::string& key) const {
    auto it = options.find(key);
    if (it == options.end()) return std::nullopt;
    long long v = 0;
    const std::string& t = it->second;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
  }
  // Follows the same rule as Int: absent and unparsable both come back as nullopt.
  std::optional<double> Real(const std::string& key) const {
    auto it = options.find(key);
    if (it == options.end()) return std::nullopt;
    double v = 0;
    if (!NumberText::ParseWhole(it->second, v)) return std::nullopt;
    return v;
  }
  bool Has(const std::string& key) const { return options.count(key) > 0; }
  std::string Text(const std::string& key) const {
    auto it = options.find(key);
    return it == options.end() ? "" : it->second;
  }
};

// An option takes the next argument as its value whatever that looks like, so "--seed -3" works
// and there are no bare flags. A repeated option keeps its last value, and option names are not
// checked here.
Args Parse(const std::vector<std::string>& args, size_t from) {
  Args a;
  for (size_t i = from; i < args.size(); ++i) {
    if (args[i].rfind("--", 0) == 0) {
      if (i + 1 >= args.size()) {
        a.error = "option " + args[i] + " needs a value";
        return a;
      }
      a.options[args[i].substr(2)] = args[i + 1];
      ++i;
    } else {
      a.positional.push_back(args[i]);
    }
  }
  return a;
}

// A missing, malformed, zero or negative count falls back to the default.
int Jobs(const Args& a) {
  auto j = a.Int("jobs");
  return j && *j > 0 ? static_cast<int>(*j) : DefaultJobs();
}

// The steady clock is used because a change to the system time cannot make it jump or run
// backwards.
double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// A one-line progress bar on the error stream.
class Progress {
 public:
  // Keeps a reference to the stream, which must outlive the bar.
  Progress(std::ostream& err, int total, std::string label) : err_(err), total_(total), label_(std::move(label)) {}
  // Has no lock of its own and changes last_, so calls must not overlap.
  void Update(int done) {
    const int width = 40;
    // With 3 of 12 done this gives 3 * 40 / 12 = 10 filled cells. A total of 0 shows a full bar
    // instead of dividing by zero.
    const int filled = total_ > 0 ? done * width / total_ : width;
    // Redraws when the number of filled cells changes, which keeps long runs from flooding the
    // stream. The last step always gets through, because it also ends the line.
    if (filled == last_ && done != total_) return;
    last_ = filled;
    // The carriage return goes back to the line start, so the new bar overwrites the old one.
    err_ << '\r' << label_ << " [" << std::string(filled, '#') << std::string(width - filled, '.') << "] " << done
         << '/' << total_ << std::flush;
    if (done == total_) err_ << '\n';
  }

 private:
  std::ostream& err_;
  int total_;
  std::string label_;
  int last_ = -1;
};

std::string Describe(const LevelFacts& f) {
  std::string s = std::to_string(f.colors) + " colours, capacity " + std::to_string(f.capacity) + ", " +
                  std::to_string(f.sticks) + " sticks (" + std::to_string(f.empties) + " empty)";
  if (f.hidden) s += ", hidden";
  if (!f.rows.empty()) {
    s += ", rows ";
    for (size_t i = 0; i < f.rows.size(); ++i) s += (i ? "," : "") + std::to_string(f.rows[i]);
  }
  return s;
}

// An unreadable file yields facts with decoded false and a problem, so callers handle it just like
// a file that fails to decode.
LevelFacts ReadFacts(const LevelFile& file) {
  auto text = ReadText(file.path);
  if (!text) {
    LevelFacts f;
    f.problems.push_back("cannot be read");
    return f;
  }
  return CheckText(*text, file.older, file.number, file.kind);
}

// Without --seconds the search may take 10 s. An expansion count that is not positive leaves the
// solver's own default in place.
solver::SolveBudget InteractiveBudget(const Args& a) {
  solver::SolveBudget b;
  if (auto e = a.Int("expansions"); e && *e > 0) b.maxExpansions = *e;
  b.maxSeconds = a.Real("seconds").value_or(10.0);
  return b;
}

// ------------------------------------------------------------------ solve

int Solve(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1) {
    err << kUsage;
    return 2;
  }
  const fs::path path = a.positional[0];
  LevelFile file;
  file.path = path;
  file.number = FileNumber(path);
  // A bare file name has an empty parent path, so the current directory stands in for it when the
  // kind is looked up.
  file.kind = KindOfDir(path.parent_path().empty() ? fs::path(".") : path.parent_path());
  if (file.kind) {
    file.older = OlderLayout(*file.kind);
  } else {
    auto text = ReadText(path);
    // Outside a known level folder the layout is told from the text: "ids" present and "data"
    // absent means the older one. If the file cannot be read this stays false, and ReadFacts below
    // reports the failure.
    file.older = text && text->find("\"ids\"") != std::string::npos && text->find("\"data\"") == std::string::npos;
  }
  LevelFacts facts = ReadFacts(file);
  if (!facts.decoded) {
    err << path.string() << ": " << (facts.problems.empty() ? "cannot be decoded" : facts.problems.front()) << '\n';
    return 1;
  }
  out << path.string() << ": " << Describe(facts) << '\n';
  // Rule violations are shown as warnings here and do not stop the solve, since a decoded level
  // can still be tried.
  for (const auto& p : facts.problems) out << "  warning: " << p << '\n';
  const auto start = std::chrono::steady_clock::now();
  solver::SolveResult r = solver::Solver::Solve(facts.board, InteractiveBudget(a));
  const double took = Seconds(start);
  // The cases go from error to proof to exhausted budget; past all three, r.moves holds a
  // solution.
  if (!r.error.empty()) {
    err << "solver: " << r.error << '\n';
    return 1;
  }
  if (r.provenUnsolvable) {
    out << "unsolvable (every reachable position searched, " << r.expanded << " states)\n";
    return 1;
  }
  if (!r.solvable) {
    out << "no solution found within the budget; none is shorter than " << r.lowerBound << " moves\n";
    return 1;
  }
  // The moves are replayed on a copy, because how many hops one carries depends on the moves made
  // before it.
  RuleBoard board = facts.board;
  for (size_t i = 0; i < r.moves.size(); ++i) {
    const int hops = Rules::ApplyMove(board, r.moves[i].first, r.moves[i].second);
    out << "  " << i + 1 << ". stick " << r.moves[i].first << " -> stick " << r.moves[i].second << " (" << hops
        << (hops == 1 ? " hop" : " hops") << ")\n";
  }
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.3f", took);
  out << "length " << r.moves.size()
      << (r.provenShortest ? " (proven shortest)"
                           : " (best found; no solution is shorter than " + std::to_string(r.lowerBound) + ")")
      << ", " << r.expanded << " states, " << secs << " s\n";
  return 0;
}

// ------------------------------------------------------------------ generate

int Generate(const Args& a, std::ostream& out, std::ostream& err) {
  auto kind = ParseKind(a.Text("kind"));
  auto from = a.Int("from"), to = a.Int("to"), seed = a.Int("seed");
  // All four values and --out are required, and a number that does not parse counts as missing, so
  // it leads to the usage text as well.
  if (!kind || !from || !to || !seed || !a.Has("out") || !a.positional.empty()) {
    err << kUsage;
    return 2;
  }
  // The upper limit also keeps the level numbers and the count well inside int for the casts
  // below.
  if (*from < FirstNumber(*kind) || *to < *from || *to > 100000) {
    err << "generate: numbers must run from " << FirstNumber(*kind) << " upwards for " << KindName(*kind) << " levels\n";
    return 2;
  }
  const fs::path dir = a.Text("out");
  std::error_code ec;
  // The error code is not looked at: what counts is whether the directory exists afterwards, which
  // also accepts one that was there before.
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir)) {
    err << "generate: cannot create " << dir.string() << '\n';
    return 1;
  }
  const Generator gen(static_cast<std::uint64_t>(*seed));
  // Both ends are included, so 5 to 9 gives 5 levels.
  const int count = static_cast<int>(*to - *from + 1);
  // One slot per level, sized before the workers start; a worker writes its own slot alone, so no
  // lock is needed. An empty string means the file was written.
  std::vector<std::string> failed(count);
  Progress bar(err, count, std::string("generate ") + KindName(*kind));
  const auto start = std::chrono::steady_clock::now();
  ParallelFor(
      count, Jobs(a),
      [&](int i) {
        const int n = static_cast<int>(*from) + i;
        GeneratedLevel level = gen.Make(*kind, n);
        const fs::path file = dir / ("Lv_" + std::to_string(n) + ".json");
        // A failed write is noted and the others go on; the failures are printed after the loop,
        // where they cannot break up the progress bar.
        if (!WriteText(file, FileText(level))) failed[i] = file.string();
      },
      [&](int done) { bar.Update(done); });
  int bad = 0;
  for (const auto& f : failed)
    if (!f.empty()) {
      err << "generate: cannot write " << f << '\n';
      ++bad;
    }
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.1f", Seconds(start));
  out << "wrote " << count - bad << ' ' << KindName(*kind) << " levels " << *from << ".." << *to << " to "
      << dir.string() << " in " << secs << " s\n";
  return bad == 0 ? 0 : 1;
}

// ------------------------------------------------------------------ verify

struct Folder {
  fs::path dir;
  std::optional<LevelKind> kind;
  // The facts run parallel to the files: facts[i] belongs to files[i]. They stay empty until
  // Verify sizes and fills them.
  std::vector<LevelFile> files;
  std::vector<LevelFacts> facts;
};

std::vector<Folder> Folders(const fs::path& dir) {
  std::vector<Folder> folders;
  if (IsAssetsRoot(dir)) {
    // The order is relied on: Verify and Plot take index 0 as normal and 1 as hard. A folder that
    // does not exist stays in the list with no files, so the indexes hold.
    for (LevelKind k : {LevelKind::Normal, LevelKind::Hard, LevelKind::Special, LevelKind::Old})
      folders.push_back({dir / KindDir(k), k, {}, {}});
  } else {
    folders.push_back({dir, KindOfDir(dir), {}, {}});
  }
  for (auto& f : folders)
    if (fs::is_directory(f.dir)) f.files = ListLevelFiles(f.dir);
  return folders;
}

std::string Name(const fs::path& root, const LevelFile& f) {
  return f.path.lexically_relative(root).generic_string();
}

// Works in stages: missing numbers, then each file by itself in parallel, then the rules that
// compare files. The exit status is 0 when no stage found a problem.
int Verify(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !fs::is_directory(a.positional[0])) {
    err << kUsage;
    return 2;
  }
  const fs::path root = a.positional[0];
  const bool isRoot = IsAssetsRoot(root);
  const auto start = std::chrono::steady_clock::now();
  std::vector<Folder> folders = Folders(root);
  std::vector<std::string> problems;

  // Every number the game can reach needs its file.
  for (const Folder& f : folders) {
    if (isRoot && !fs::is_directory(f.dir)) {
      problems.push_back(f.dir.lexically_relative(root).generic_string() + ": folder is missing");
      continue;
    }
    if (f.files.empty()) {
      problems.push_back(f.dir.string() + ": no level files");
      continue;
    }
    const int first = f.kind ? FirstNumber(*f.kind) : f.files.front().number;
    // For a whole assets root the range ends at the last number the kind must have. For a single
    // folder it ends at the highest file present, so just gaps inside it are found.
    const int last = isRoot && f.kind ? LastNumber(*f.kind) : f.files.back().number;
    size_t at = 0;
    // Walks numbers and files side by side, which needs the files in ascending order. With files
    // 1, 2 and 4, the walk stands at 4 when n is 3 and reports 3 as missing.
    for (int n = first; n <= last; ++n) {
      while (at < f.files.size() && f.files[at].number < n) ++at;
      if (at >= f.files.size() || f.files[at].number != n)
        problems.push_back((isRoot ? f.dir.lexically_relative(root).generic_string() : f.dir.string()) + "/Lv_" +
                           std::to_string(n) + ".json: missing");
    }
  }

  // One flat list over the folders lets the workers share all files evenly instead of going folder
  // by folder. The pointers into folders stay valid because that vector no longer grows.
  std::vector<std::pair<Folder*, int>> all;
  for (auto& f : folders) {
    // Sized before the workers start, since growing the vector while they write would move the
    // elements under them.
    f.facts.resize(f.files.size());
    for (int i = 0; i < static_cast<int>(f.files.size()); ++i) all.push_back({&f, i});
  }
  solver::SolveBudget quick;
  quick.maxExpansions = 200'000;
  ParallelFor(static_cast<int>(all.size()), Jobs(a), [&](int i) {
    auto [folder, k] = all[i];
    folder->facts[k] = ReadFacts(folder->files[k]);
    CheckSolvable(folder->facts[k], quick);
  });

  // An assets root always yields four folders, so both indexes exist; a single folder has no twins
  // to compare.
  if (isRoot) {
    Folder& normal = folders[0];
    Folder& hard = folders[1];
    std::map<int, const LevelFacts*> twins;
    for (size_t i = 0; i < normal.files.size(); ++i) twins[normal.files[i].number] = &normal.facts[i];
    for (size_t i = 0; i < hard.files.size(); ++i) {
      auto it = twins.find(hard.files[i].number);
      // A hard level without a normal level of the same number is skipped, as there is nothing to
      // compare it with.
      if (it == twins.end()) continue;
      // The finding joins the hard file's own problems, so this has to run before they are
      // gathered below.
      if (auto p = CheckHardTwin(*it->second, hard.facts[i])) hard.facts[i].problems.push_back(*p);
    }
  }
  for (const Folder& f : folders) {
    // The folder rules depend on the kind, so a folder whose kind is unknown is judged file by
    // file alone.
    if (!f.kind) continue;
    std::vector<std::pair<int, const LevelFacts*>> byNumber;
    for (size_t i = 0; i < f.files.size(); ++i) byNumber.push_back({f.files[i].number, &f.facts[i]});
    const std::string where = isRoot ? KindDir(*f.kind) + "/" : "";
    for (const auto& p : CheckCatalogue(*f.kind, byNumber)) problems.push_back(where + p);
  }
  int files = 0;
  for (const Folder& f : folders)
    for (size_t i = 0; i < f.files.size(); ++i, ++files)
      for (const auto& p : f.facts[i].problems) problems.push_back(Name(root, f.files[i]) + ": " + p);
  for (const auto& p : problems) out << p << '\n';
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.2f", Seconds(start));
  out << "verify: " << files << " files, " << problems.size() << " problems, " << secs << " s\n";
  return problems.empty() ? 0 : 1;
}

// ------------------------------------------------------------------ stats and plot

struct Row {
  int number = 0;
  LevelFacts facts;
  solver::SolveResult result;
};

// Reads and solves the files of one folder and returns the rows in file order, whichever worker
// finishes first. A file that cannot be decoded keeps a default result, so callers check
// facts.decoded or result.solvable.
std::vector<Row> Measure(const Folder& folder, const solver::SolveBudget& budget, int jobs, std::ostream& err) {
  std::vector<Row> rows(folder.files.size());
  Progress bar(err, static_cast<int>(rows.size()), "solve " + folder.dir.filename().string());
  ParallelFor(
      static_cast<int>(rows.size()), jobs,
      [&](int i) {
        rows[i].number = folder.files[i].number;
        rows[i].facts = ReadFacts(folder.files[i]);
        if (rows[i].facts.decoded) rows[i].result = solver::Solver::Solve(rows[i].facts.board, budget);
      },
      [&](int done) { bar.Update(done); });
  return rows;
}

// Shows how sure the length is: "18" is proven shortest, "18 (>=14)" is the best found with a
// proven lower bound, and ">=14" means no solution was found. The unsolvable case must come first,
// as it is not solvable either.
std::string LengthText(const solver::SolveResult& r) {
  if (r.provenUnsolvable) return "unsolvable";
  if (!r.solvable) return ">=" + std::to_string(r.lowerBound);
  if (r.provenShortest) return std::to_string(r.moves.size());
  return std::to_string(r.moves.size()) + " (>=" + std::to_string(r.lowerBound) + ")";
}

void PrintTable(const std::string& title, const std::vector<Row>& rows, std::ostream& out) {
  out << "# " << title << '\n';
  char line[160];
  std::snprintf(line, sizeof line, "%6s %7s %8s %6s %5s %6s %-8s %s\n", "level", "colours", "capacity", "sticks",
                "empty", "hidden", "rows", "shortest");
  out << line;
  int proven = 0;
  for (const Row& r : rows) {
    if (!r.facts.decoded) {
      out << r.number << "  cannot be decoded\n";
      continue;
    }
    std::string rowsText = "-";
    if (!r.facts.rows.empty()) {
      rowsText.clear();
      for (size_t i = 0; i < r.facts.rows.size(); ++i) rowsText += (i ? "," : "") + std::to_string(r.facts.rows[i]);
    }
    std::snprintf(line, sizeof line, "%6d %7d %8d %6d %5d %6s %-8s %s\n", r.number, r.facts.colors, r.facts.capacity,
                  r.facts.sticks, r.facts.empties, r.facts.hidden ? "yes" : "no", rowsText.c_str(),
                  LengthText(r.result).c_str());
    out << line;
    if (r.result.provenShortest) ++proven;
  }
  out << "# " << rows.size() << " levels, " << proven << " with a proven shortest solution\n";
}

// Levels without a solution leave no point. Lengths that are merely the best found are plotted
// like proven ones.
PlotSeries Series(const std::string& name, const std::string& color, const std::vector<Row>& rows) {
  PlotSeries s{name, color, {}};
  for (const Row& r : rows)
    if (r.result.solvable) s.points.push_back({r.number, static_cast<int>(r.result.moves.size())});
  return s;
}

bool WritePlot(const fs::path& file, const std::vector<Row>& normal, const std::vector<Row>& hard, std::ostream& err) {
  std::vector<PlotSeries> series;
  if (!normal.empty()) series.push_back(Series("normal levels", "#1F7FE0", normal));
  if (!hard.empty()) series.push_back(Series("hard levels", "#E8403A", hard));
  std::error_code ec;
  // A failure to create the directory is not checked here, because the write that follows then
  // fails and reports it.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (!WriteText(file, DifficultySvg(series, "Tintloop difficulty: shortest solution by level"))) {
    err << "cannot write " << file.string() << '\n';
    return false;
  }
  return true;
}

// The limit applies to one level, not the whole run, and defaults to 5 s, half of what the solve
// command allows.
solver::SolveBudget StatsBudget(const Args& a) {
  solver::SolveBudget b;
  b.maxSeconds = a.Real("seconds").value_or(5.0);
  return b;
}

int Stats(const Args& a, std::ostream& out, std::ostream& err) {
  if (a.positional.size() != 1 || !fs::is_directory(a.positional[0])) {
    err << kUsage;
    return 2;
  }
  const fs::path root = a.positional[0];
  std::vector<Row> normal, hard;
  for (const Folder& f : Folders(root)) {
    if (f.files.empty()) continue;
    auto rows = Measure(f, StatsBudget(a), Jobs(a), err);
    PrintTable(f.kind ? std::string(KindName(*f.kind)) + " levels (" + KindDir(*f.kind) + ")" : f.dir.string(), rows,
               out);
    // Moved after the table is printed, since the rows are gone from here afterwards. Other kinds
    // are printed but not kept, as the plot draws normal and hard levels alone.
    if (f.kind == LevelKind::Normal) normal = std::move(rows);
    else if (f.kind == LevelKind::Hard) hard = std::move(rows);
  }
  if (a.Has("svg") && !WritePlot(a.Text("svg"), normal, hard, err)) return 1;
  return 0;
}

int Plot(const Args& a, std::ostream& out, std::ostream& err) {
  // A whole assets root is required, because folders[0] and folders[1] below are read as normal
  // and hard; a single folder would give one entry.
  if (a.positional.size() != 1 || !IsAssetsRoot(a.positional[0]) || !a.Has("out")) {
    err << kUsage;
    return 2;
  }
  std::vector<Folder> folders = Folders(a.positional[0]);
  auto normal = Measure(folders[0], StatsBudget(a), Jobs(a), err);
  auto hard = Measure(folders[1], StatsBudget(a), Jobs(a), err);
  if (!WritePlot(a.Text("out"), normal, hard, err)) return 1;
  out << "wrote " << a.Text("out") << '\n';
  return 0;
}

}  // namespace

// Expects the arguments without the program name: args[0] is the command and parsing starts at
// index 1. The result is meant as the exit status.
int RunLevelTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << kUsage;
    return 2;
  }
  Args a = Parse(args, 1);
  if (!a.error.empty()) {
    err << a.error << '\n' << kUsage;
    return 2;
  }
  const std::string& cmd = args[0];
  if (cmd == "solve") return Solve(a, out, err);
  if (cmd == "generate") return Generate(a, out, err);
  if (cmd == "verify") return Verify(a, out, err);
  if (cmd == "stats") return Stats(a, out, err);
  if (cmd == "plot") return Plot(a, out, err);
  err << "unknown command \"" << cmd << "\"\n" << kUsage;
  return 2;
}

}  // namespace levelgen
