// The steps of a command among 10^6 random keys, without the drawing: reading the tree
// before from the tree, making the steps from the routines' record, one step forward and back (what a step reads:
// its sentence, its path, its counters), and the jumps to the first and the last step; the
// bytes the steps hold. The drawing's own cost of a step is its frame or its layout
// (drawing/...), which these do not include.
#include <benchmark/benchmark.h>

#include "bench.h"
#include "steps/codelines.h"
#include "steps/treesteps.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawinglayout.h"
#include "window/commandsteps.h"

namespace {

constexpr int N = 1000000;

// A random tree of N keys, its layout and the steps of Find of an absent key (the longest
// descent's worth of comparisons), kept for all the benchmarks here.
struct Fixture {
    Node* root = nullptr;
    TreeDrawingLayout layout;

    Fixture()
    {
        const std::vector<std::int32_t> keys = RandomKeys(N);
        root = NewNode(keys[0]);
        InsertPath path(root);
        for (std::size_t i = 1; i < keys.size(); ++i)
            path.Insert(keys[i]);
        layout.build(
            static_cast<const Node*>(root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
            [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; },
            TreeDrawingMetrics{});
    }
    ~Fixture() { FreeTree(root); }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Find of an odd key (absent): each of its steps is a comparison.
void MakeFind(TreeSteps& steps, StepRecorder& recorder)
{
    SetStepsBefore(steps, Shared().root);
    FindKey(Shared().root, 12345);
    MakeCommandSteps(steps, TreeCommand::Find, 12345, recorder);
}

// What Balance's routines record of the shared tree: each node BuildBalanced places.
const std::vector<StepEvent>& BalanceRecord()
{
    static const std::vector<StepEvent> events = [] {
        const int n = CountNodes(Shared().root);
        std::vector<std::int32_t> keys(static_cast<std::size_t>(n));
        int position = 0;
        CollectKeys(Shared().root, position, keys.data());
        StepRecorder recorder;
        recorder.add(StepKind::Drop, BalanceLine::FreeOld, 0);
        Node* built = nullptr;
        BuildBalanced(built, 0, n, keys.data());
        {
            const StepsPaused paused;
            FreeTree(built);
        }
        return recorder.events;
    }();
    return events;
}

void Before(benchmark::State& state)
{
    TreeSteps steps;
    for (auto _ : state) {
        SetStepsBefore(steps, Shared().root);
        benchmark::DoNotOptimize(steps.root());
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / N;
}

void Compare(benchmark::State& state)
{
    TreeSteps steps;
    StepRecorder recorder;
    MakeFind(steps, recorder);
    int k = 1;
    for (auto _ : state) {
        k = k == 1 ? 2 : 1;
        steps.goTo(k);
        benchmark::DoNotOptimize(steps.sentence());
        benchmark::DoNotOptimize(steps.path());
        benchmark::DoNotOptimize(steps.comparisons());
    }
}

void Balance(benchmark::State& state)
{
    TreeSteps steps;
    for (auto _ : state) {
        SetStepsBefore(steps, Shared().root);
        steps.make(TreeCommand::Balance, 0, BalanceRecord());
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / N;
}

void BalanceEnds(benchmark::State& state)
{
    TreeSteps steps;
    SetStepsBefore(steps, Shared().root);
    steps.make(TreeCommand::Balance, 0, BalanceRecord());
    for (auto _ : state) {
        steps.goTo(0);
        steps.goTo(steps.count() - 1);
    }
}

void BalancePlace(benchmark::State& state)
{
    // A step that places a node: the shape changes (the drawing lays it out again).
    TreeSteps steps;
    SetStepsBefore(steps, Shared().root);
    steps.make(TreeCommand::Balance, 0, BalanceRecord());
    const int k = steps.count() - 2;
    for (auto _ : state) {
        steps.goTo(k);
        steps.goTo(k + 1);
        benchmark::DoNotOptimize(steps.sentence());
        benchmark::DoNotOptimize(steps.path());
    }
}

// Set's steps from 10^5 random rows, made from what Set's routines recorded.
void MakeSet(benchmark::State& state)
{
    constexpr int Rows = 100000;
    const std::vector<std::int32_t> rows = RandomKeys(Rows);
    StepRecorder recorder;
    recorder.add(StepKind::Drop, SetLine::NewTree, 0);
    Node* built = NewNode(rows[0]);
    recorder.add(StepKind::Row, SetLine::NewTree, rows[0], nullptr);
    InsertPath path(built);
    for (std::size_t i = 1; i < rows.size(); ++i)
        path.Insert(rows[i]);
    TreeSteps steps;
    for (auto _ : state) {
        SetStepsBefore(steps, nullptr);
        steps.make(TreeCommand::Set, 0, recorder.events);
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / Rows;
    state.counters["record_bytes_per_key"] = static_cast<double>(recorder.events.capacity() * sizeof(StepEvent)) / Rows;
    FreeTree(built);
}

}  // namespace

void RegisterStepsBenchmarks()
{
    const auto reg = [](const char* name, void (*run)(benchmark::State&)) {
        benchmark::RegisterBenchmark(name, run)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
    };
    reg("steps/before from the tree/1000000", Before);
    reg("steps/a comparison forward and back/1000000", Compare);
    reg("steps/make Balance/1000000", Balance);
    reg("steps/Balance to the first and the last step/1000000", BalanceEnds);
    reg("steps/Balance places a node, forward and back/1000000", BalancePlace);
    reg("steps/make Set/100000", MakeSet);
}
