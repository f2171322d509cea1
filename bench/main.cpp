// Runs every benchmark on the offscreen platform, then prints the tables of ratios.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <vector>

#include "bench.h"
#include "platform/forms.h"

std::vector<std::int32_t> RandomKeys(int n)
{
    std::mt19937 rng(20240601);
    std::unordered_set<std::int32_t> seen;
    std::vector<std::int32_t> keys;
    keys.reserve(n);
    while (static_cast<int>(keys.size()) < n) {
        const auto key = static_cast<std::int32_t>(rng() & ~1u);
        if (seen.insert(key).second)
            keys.push_back(key);
    }
    return keys;
}

std::vector<std::int32_t> SortedKeys(int n)
{
    std::vector<std::int32_t> keys(n);
    for (int i = 0; i < n; ++i)
        keys[i] = 2 * i;
    return keys;
}

std::size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

namespace {

// Whether a run stopped without a figure: Google Benchmark 1.8 replaced the flag for an
// error (1.7, Debian 12) with a state that also covers a run skipped on purpose (1.9,
// Debian 13).
template <typename R>
bool Stopped(const R& run)
{
    if constexpr (requires { run.skipped; })
        return static_cast<int>(run.skipped) != 0;
    else
        return run.error_occurred;
}

// Keeps the median of each benchmark's repeats while the console shows them all.
class Collector : public benchmark::ConsoleReporter {
public:
    explicit Collector(Results& results) : ConsoleReporter(OO_Tabular), results(results) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            // A benchmark run once has no aggregates; its one run stands for the median.
            const bool median = run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median"
                                                                  : run.repetitions <= 1;
            if (!median || Stopped(run))
                continue;
            Result& r = results[run.run_name.function_name];
            r.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                r.counters[name] = counter.value;
        }
    }

private:
    Results& results;
};

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    // The repeats of all the benchmarks run in a shuffled order, so that a noisy spell on
    // a shared machine spreads over them instead of spoiling the ratio of two of them.
    std::vector<char*> args(argv, argv + argc);
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + 1, interleave);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    RegisterCoreBenchmarks();
    RegisterWindowBenchmarks();
    RegisterLogBenchmarks();
    RegisterOutlineBenchmarks();
    RegisterDrawingBenchmarks();
    RegisterStepsBenchmarks();
    RegisterStepsWindowBenchmarks();
    RegisterDeepStepsBenchmarks();
    RegisterMemoryBenchmarks();
    Results results;
    Collector collector(results);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    PrintTables(results);
    return 0;
}
