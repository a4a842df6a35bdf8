// A short deterministic fuzz pass over every reader of outside text. Longer
// runs: TINTLOOP_FUZZ_ITERS=N (inputs per target) and TINTLOOP_FUZZ_SEED=S.
// A failing input is written to <build>/fuzz-failures/ and named in the
// failure; an input that runs past kHangSeconds aborts the run with its file.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "fuzz/fuzz_targets.hpp"
#include "fuzz/mutator.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kHangSeconds = 10;   // one input this long is a hang
constexpr double kSlowSeconds = 2;    // one input this long is a failure
constexpr double kPassSeconds = 3;    // a pass stops early past this
// The corpus stops growing at this size. A target needs fewer non-empty seeds than this, because
// RunPass reuses only the slots after the seeds.
constexpr size_t kMaxCorpus = 64;

long EnvNumber(const char* name, long fallback) {
  const char* v = std::getenv(name);
  if (!v || !*v) return fallback;
  char* end = nullptr;
  long n = std::strtol(v, &end, 10);
  // end stops at the first character that is not part of the number, so "12x" gives the fallback
  // and not 12.
  return *end ? fallback : n;
}

fs::path SaveInput(const std::string& target, uint64_t seed, long index, const std::string& input) {
  fs::path dir = fs::path(TINTLOOP_BINARY_DIR) / "fuzz-failures";
  std::error_code ec;
  fs::create_directories(dir, ec);
  // For example level_decoder-seed1-37.txt; the same target, seed and index overwrite the earlier
  // file.
  fs::path file = dir / (target + "-seed" + std::to_string(seed) + "-" + std::to_string(index) + ".txt");
  std::ofstream(file, std::ios::binary) << input;
  return file;
}

// Aborts the process, naming the input, when one input runs too long.
class Watchdog {
 public:
  explicit Watchdog(std::string target, uint64_t seed) : target_(std::move(target)), seed_(seed) {
    // Started in the constructor body, when every member is initialized, including those declared
    // after thread_. Watch reads them at once.
    thread_ = std::thread([this] { Watch(); });
  }
  ~Watchdog() {
    {
      // stop_ is set under the lock so Watch cannot miss it between its test and its wait. The
      // notify cuts the 200 ms wait short, and the join is required because destroying a running
      // std::thread ends the process.
      std::lock_guard lock(mutex_);
      stop_ = true;
    }
    cv_.notify_all();
    thread_.join();
  }
  void Begin(long index, const std::string& input) {
    std::lock_guard lock(mutex_);
    index_ = index;
    // A copy, so the watching thread can write the input out while the running thread is stuck in
    // it.
    input_ = input;
    started_ = Clock::now();
    busy_ = true;
  }
  void End() {
    std::lock_guard lock(mutex_);
    busy_ = false;
  }

 private:
  void Watch() {
    std::unique_lock lock(mutex_);
    while (!stop_) {
      // The wait releases the lock, which lets Begin and End in. Waking early does no harm, as the
      // time is measured again on each round; a hang is noticed roughly 200 ms after the limit at
      // the latest.
      cv_.wait_for(lock, std::chrono::milliseconds(200));
      if (busy_ && std::chrono::duration<double>(Clock::now() - started_).count() > kHangSeconds) {
        fs::path file = SaveInput(target_, seed_, index_, input_);
        std::fprintf(stderr, "fuzz %s: input %ld hangs (over %.0f s); written to %s\n", target_.c_str(), index_,
                     kHangSeconds, file.c_str());
        std::abort();
      }
    }
  }
  std::string target_;
  uint64_t seed_;
  std::mutex mutex_;
  std::condition_variable cv_;
  std::thread thread_;
  bool stop_ = false, busy_ = false;
  long index_ = 0;
  std::string input_;
  Clock::time_point started_;
};

void RunPass(fuzz::Target target, long defaultInputs) {
  const long inputs = EnvNumber("TINTLOOP_FUZZ_ITERS", defaultInputs);
  // Setting the variable lifts the time cap, whatever its value, so a long run goes through all
  // its inputs.
  const bool timeCapped = std::getenv("TINTLOOP_FUZZ_ITERS") == nullptr;
  const uint64_t seed = static_cast<uint64_t>(EnvNumber("TINTLOOP_FUZZ_SEED", 1));
  std::vector<std::string> corpus;
  for (auto& s : target.seeds)
    if (!s.empty()) corpus.push_back(s);
  // Checked before setUp, because a failed ASSERT returns at once and would skip tearDown.
  ASSERT_FALSE(corpus.empty()) << target.name << ": no seed inputs";
  const size_t seedCount = corpus.size();

  target.setUp();
  // Mixing in the target's name gives each target its own stream for the same seed.
  Mutator mutator(seed * 0x9E3779B97F4A7C15ull + std::hash<std::string>{}(target.name));
  int failures = 0;
  long done = 0, refusedJson = 0;
  const auto start = Clock::now();
  {
    // The inner block ends the watchdog, and joins its thread, before tearDown runs.
    Watchdog watchdog(target.name, seed);
    for (long i = 0; i < inputs && failures < 5; ++i) {
      if (timeCapped && std::chrono::duration<double>(Clock::now() - start).count() > kPassSeconds) break;
      const std::string& base = corpus[i % corpus.size()];
      std::string input = i < static_cast<long>(corpus.size()) ? base
                          : target.valueMutations        ? mutator.MutateValues(base)
                                                         : mutator.Mutate(base, corpus);
      watchdog.Begin(i, input);
      const auto t0 = Clock::now();
      std::string bad = target.run(input);
      const double took = std::chrono::duration<double>(Clock::now() - t0).count();
      // Ends the watch before a failure is written out, so saving the input does not count towards
      // the limit.
      watchdog.End();
      ++done;
      // An input between 2 and 10 seconds fails the test but lets the pass go on; beyond that the
      // watchdog aborts. A message from the target itself is kept.
      if (bad.empty() && took > kSlowSeconds) bad = "one input took " + std::to_string(took) + " s";
      if (!bad.empty()) {
        ++failures;
        ADD_FAILURE() << target.name << " input " << i << " (seed " << seed << "): " << bad << "; written to "
                      << SaveInput(target.name, seed, i, input);
        // A failing input skips the corpus, so later mutants are not built on it.
        continue;
      }
      const bool parses = !nlohmann::json::parse(input, nullptr, false).is_discarded();
      if (!parses) ++refusedJson;
      // Well-formed mutants go back into the corpus, so later rounds build on
      // odd values rather than only on broken syntax.
      if (parses && input.size() < 8 * 1024) {
        // Once full, the slots after the seeds are reused in turn and the seeds stay. With 10
        // seeds there are 54 such slots, so input 100 goes to 10 + 100 % 54 = 56.
        if (corpus.size() < kMaxCorpus) corpus.push_back(input);
        else corpus[seedCount + static_cast<size_t>(i) % (kMaxCorpus - seedCount)] = input;
      }
    }
  }
  target.tearDown();
  const double secs = std::chrono::duration<double>(Clock::now() - start).count();
  std::printf("fuzz %s: %ld inputs (%ld not JSON) in %.2f s, %d failing, seed %llu\n", target.name.c_str(), done,
              refusedJson, secs, failures, static_cast<unsigned long long>(seed));
  // A run asked for 5 inputs needs only 5. Otherwise a pass cut short by the time cap or by five
  // failures must still have reached 20.
  EXPECT_GE(done, std::min<long>(inputs, 20)) << "the pass ran too few inputs to mean anything";
}

// The counts are defaults, and the time cap may end a pass sooner.
TEST(Fuzz, LevelDecoder) { RunPass(fuzz::LevelDecoderTarget(), 4000); }
TEST(Fuzz, ProfileReader) { RunPass(fuzz::ProfileReaderTarget(), 1500); }
TEST(Fuzz, SettingsStoreReader) { RunPass(fuzz::SettingsStoreTarget(), 800); }
TEST(Fuzz, RemoteConfigParser) { RunPass(fuzz::RemoteConfigTarget(), 400); }
TEST(Fuzz, ProfileThroughTheGame) { RunPass(fuzz::ProfileInGameTarget(), 150); }

// The mutation engine itself: the same seed gives the same inputs.
TEST(Fuzz, MutationsRepeatForASeed) {
  const std::vector<std::string> corpus = {R"({"a":[1,2,3],"b":"x"})"};
  Mutator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 50; ++i) {
    std::string x = a.Mutate(corpus[0], corpus);
    EXPECT_EQ(x, b.Mutate(corpus[0], corpus));
    // Once a difference is found, the short circuit leaves c alone, while a and b go on in step
    // for all 50 rounds.
    differs = differs || x != c.Mutate(corpus[0], corpus);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
