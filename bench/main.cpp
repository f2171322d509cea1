// Runs every benchmark on the offscreen platform, then prints the tables of ratios.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <random>
#include <unordered_set>
#include <vector>

#include "bench.h"
#include "platform/forms.h"
#include "tree/Unit2.h"
#include "window/Unit1.h"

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

int uncleanRows = 0;

// Before each repeat of each row: the heap and the program as a fresh process has them, so
// that a row measures the same whichever rows ran before it. What an earlier row left
// behind changed the figures by up to 2x: a tree still alive keeps the node pool's blocks,
// so the next tree takes its nodes from the free list in the order the last one was
// released, scattered over the blocks instead of dense, and the heap it grows is not
// counted; free memory kept by the heap is reused without the page faults a fresh one
// pays, or not, depending on the rows before.
void FreshRow(const benchmark::State&)
{
    // Widgets an earlier row closed and left to the event loop go now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    if (Root) {
        FreeTree(Root);
        Root = nullptr;
        ++uncleanRows;
    }
    // Nodes an earlier row kept alive: the pool then hands out one of its own instead of
    // taking a new block from the heap.
    const std::size_t before = HeapInUse();
    Node* probe = NewNode(0);
    const bool poolEmpty = HeapInUse() > before;
    FreeTree(probe);
    uncleanRows += !poolEmpty;
    malloc_trim(0);
}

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
            const bool cv = run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv";
            if ((!median && !cv) || Stopped(run))
                continue;
            Result& r = results[run.run_name.function_name];
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "cv") {
                r.spread = run.real_accumulated_time;
                continue;
            }
            r.seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            for (const auto& [name, counter] : run.counters)
                r.counters[name] = counter.value;
        }
    }

private:
    Results& results;
};

}  // namespace

benchmark::internal::Benchmark* Row(const std::string& name, std::function<void(benchmark::State&)> run)
{
    return benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Setup(FreshRow)
        ->Repetitions(Repeats)
        ->DisplayAggregatesOnly(true);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The heap's thresholds fixed where a long-running program's settle: the heap raises
    // them itself when it first releases a large block, so that from then on large arrays
    // are reused from the heap instead of mapped afresh, page fault by page fault. Left to
    // it, that happens in whichever row comes first, and the layout of 10^6 keys took 71 ms
    // before it and 46 ms after.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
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
    RegisterMemoryBenchmarks();
    RegisterDeepBenchmarks();
    Results results;
    Collector collector(results);
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();
    PrintTables(results, uncleanRows);
    return 0;
}
