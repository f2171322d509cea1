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
#include "window/commandsteps.h"

namespace {

constexpr int N = 1000000;

// Find of an odd key (absent) in root: each of its steps is a comparison.
void MakeFind(TreeSteps& steps, StepRecorder& recorder, Node* root)
{
    SetStepsBefore(steps, root);
    FindKey(root, 12345);
    MakeCommandSteps(steps, TreeCommand::Find, 12345, recorder);
}

// What Balance's routines record of root: each node BuildBalanced places. Made once, of
// the first tree asked about (every row's tree is the same random tree).
const std::vector<StepEvent>& BalanceRecord(Node* root)
{
    static const std::vector<StepEvent> events = [root] {
        const int n = CountNodes(root);
        std::vector<std::int32_t> keys(static_cast<std::size_t>(n));
        int position = 0;
        CollectKeys(root, position, keys.data());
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
    Node* root = RandomTree(N);
    TreeSteps steps;
    for (auto _ : state) {
        SetStepsBefore(steps, root);
        benchmark::DoNotOptimize(steps.root());
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / N;
    FreeTree(root);
}

void Compare(benchmark::State& state)
{
    Node* root = RandomTree(N);  // built before the recorder is attached
    {
        TreeSteps steps;
        StepRecorder recorder;
        MakeFind(steps, recorder, root);
        int k = 1;
        for (auto _ : state) {
            k = k == 1 ? 2 : 1;
            steps.goTo(k);
            benchmark::DoNotOptimize(steps.sentence());
            benchmark::DoNotOptimize(steps.path());
            benchmark::DoNotOptimize(steps.comparisons());
        }
    }
    FreeTree(root);
}

void Balance(benchmark::State& state)
{
    Node* root = RandomTree(N);
    TreeSteps steps;
    for (auto _ : state) {
        SetStepsBefore(steps, root);
        steps.make(TreeCommand::Balance, 0, BalanceRecord(root));
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / N;
    FreeTree(root);
}

void BalanceEnds(benchmark::State& state)
{
    Node* root = RandomTree(N);
    TreeSteps steps;
    SetStepsBefore(steps, root);
    steps.make(TreeCommand::Balance, 0, BalanceRecord(root));
    FreeTree(root);  // the steps hold their own copy
    for (auto _ : state) {
        steps.goTo(0);
        steps.goTo(steps.count() - 1);
    }
}

void BalancePlace(benchmark::State& state)
{
    // A step that places a node: the shape changes (the drawing lays it out again).
    Node* root = RandomTree(N);
    TreeSteps steps;
    SetStepsBefore(steps, root);
    steps.make(TreeCommand::Balance, 0, BalanceRecord(root));
    FreeTree(root);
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
        Row(name, run)->Unit(benchmark::kMicrosecond);
    };
    reg("steps/before from the tree/1000000", Before);
    reg("steps/a comparison forward and back/1000000", Compare);
    reg("steps/make Balance/1000000", Balance);
    reg("steps/Balance to the first and the last step/1000000", BalanceEnds);
    reg("steps/Balance places a node, forward and back/1000000", BalancePlace);
    reg("steps/make Set/100000", MakeSet);
}
