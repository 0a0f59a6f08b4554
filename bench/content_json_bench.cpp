// Reading every JSON file of the content on one thread, as the scene checks do it between
// them: by the quick reader, which takes well-formed text in runs, beside nlohmann's own
// parser, which the quick reader leaves every other text to. Both build the same values;
// the files are read from disk once, before the timing.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/host/whole_file.h"
#include "engine/scene_files/well_formed_json.h"

namespace {

std::vector<std::string> contentJsonTexts() {
    std::vector<std::string> texts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ORBIVORE_CONTENT_DIR))
        if (entry.path().extension() == ".json")
            if (auto text = orbivore::engine::readWholeFile(entry.path())) texts.push_back(std::move(*text));
    return texts;
}

template <class Read>
void readEveryFile(benchmark::State& state, Read read) {
    const std::vector<std::string> texts = contentJsonTexts();
    std::size_t bytes = 0;
    for (const std::string& text : texts)
        bytes += text.size();
    for (auto _ : state)
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(read(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void ContentJsonQuickReader(benchmark::State& state) {
    readEveryFile(state, [](const std::string& text) {
        return orbivore::engine::scene_files::readWellFormedJson(text);
    });
}
BENCHMARK(ContentJsonQuickReader)->Unit(benchmark::kMillisecond);

void ContentJsonLibraryParser(benchmark::State& state) {
    readEveryFile(state, [](const std::string& text) { return nlohmann::json::parse(text); });
}
BENCHMARK(ContentJsonLibraryParser)->Unit(benchmark::kMillisecond);

}  // namespace
