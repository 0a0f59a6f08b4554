// Costs of the preference store: a committed write, a cached read, and a save that syncs.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "engine/host/file_log.h"
#include "engine/store/sqlite_preference_store.h"

namespace {

using orbivore::engine::MemoryLog;
using orbivore::engine::SqlitePreferenceStore;

// A store in a fresh temporary folder, removed afterwards.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbivore-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
        store_ = SqlitePreferenceStore::open(folder_ / "prefs.db", log_);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;
    ~BenchStore() {
        store_.reset();
        std::error_code ignored;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ignored);
    }

    SqlitePreferenceStore& store() { return *store_; }
    // Reports the first problem the store logged, so a broken setup does not pass as fast.
    void reportProblems(benchmark::State& state) const {
        if (folder_.empty()) state.SkipWithError("could not create a temporary folder");
        if (!log_.warnings().empty()) state.SkipWithError(log_.warnings().front().c_str());
    }

private:
    std::filesystem::path folder_;
    MemoryLog log_;
    std::unique_ptr<SqlitePreferenceStore> store_;
};

void setIntOnAnOpenStore(benchmark::State& state) {
    BenchStore bench;
    std::int32_t value = 0;
    for (auto _ : state)
        bench.store().setInt("highScore", ++value);
    bench.reportProblems(state);
}
BENCHMARK(setIntOnAnOpenStore)->Unit(benchmark::kMicrosecond);

void getIntFromTheCache(benchmark::State& state) {
    BenchStore bench;
    for (int index = 0; index < 100; ++index)
        bench.store().setInt("key" + std::to_string(index), index);
    bench.store().setInt("highScore", 1234);
    for (auto _ : state)
        benchmark::DoNotOptimize(bench.store().getInt("highScore", 0));
    bench.reportProblems(state);
}
BENCHMARK(getIntFromTheCache);

// What save() costs: a checkpoint that waits for the disk, for one pending write.
void saveAfterOneWrite(benchmark::State& state) {
    BenchStore bench;
    std::int32_t value = 0;
    for (auto _ : state) {
        bench.store().setInt("highScore", ++value);
        bench.store().save();
    }
    bench.reportProblems(state);
}
BENCHMARK(saveAfterOneWrite)->Unit(benchmark::kMicrosecond);

}  // namespace
