// The steps of a command among 10^6 random keys, without the drawing: reading the tree
// before from its layout, making the steps, one step forward and back (what a step reads:
// its sentence, its path, its counters), and the jumps to the first and the last step; the
// bytes the steps hold. The drawing's own cost of a step is its frame or its layout
// (drawing/...), which these do not include.
#include <benchmark/benchmark.h>

#include "bench.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawinglayout.h"
#include "widgets/steps/treesteps.h"
#include "window/commandsteps.h"

namespace {

constexpr int N = 1000000;

// The layout of a random tree of N keys, kept for all the benchmarks here. The tree itself
// is not kept: nodes alive past their row would change how every later row's tree is laid
// out in memory (see Row), and a row that needs the tree builds it again.
struct Fixture {
    TreeDrawingLayout layout;

    Fixture()
    {
        Node* root = RandomTree(N);
        layout.build(
            static_cast<const Node*>(root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
            [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; },
            TreeDrawingMetrics{});
        FreeTree(root);
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// Find of an odd key (absent) in root, the tree of the shared layout: each of its steps is
// a comparison.
void MakeFind(TreeSteps& steps, StepRecorder& recorder, Node* root)
{
    steps.setBefore(Shared().layout);
    FindKey(root, 12345);
    MakeCommandSteps(steps, TreeSteps::Command::Find, 12345, recorder, root, nullptr);
}

void Before(benchmark::State& state)
{
    TreeSteps steps;
    for (auto _ : state) {
        steps.setBefore(Shared().layout);
        benchmark::DoNotOptimize(steps.root());
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / N;
}

void Compare(benchmark::State& state)
{
    Node* root = RandomTree(N);  // built before the recorder is attached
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
    FreeTree(root);
}

void Balance(benchmark::State& state)
{
    TreeSteps steps;
    for (auto _ : state) {
        steps.setBefore(Shared().layout);
        steps.makeBalance();
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / N;
}

void BalanceEnds(benchmark::State& state)
{
    TreeSteps steps;
    steps.setBefore(Shared().layout);
    steps.makeBalance();
    for (auto _ : state) {
        steps.goTo(0);
        steps.goTo(steps.count() - 1);
    }
}

void BalancePlace(benchmark::State& state)
{
    // A step that places a node: the shape changes (the drawing lays it out again).
    TreeSteps steps;
    steps.setBefore(Shared().layout);
    steps.makeBalance();
    const int k = steps.count() - 2;
    for (auto _ : state) {
        steps.goTo(k);
        steps.goTo(k + 1);
        benchmark::DoNotOptimize(steps.sentence());
        benchmark::DoNotOptimize(steps.path());
    }
}

// Set's steps from 10^5 random rows, made from the rows and the tree Set built.
void MakeSet(benchmark::State& state)
{
    constexpr int Rows = 100000;
    const std::vector<std::int32_t> rows = RandomKeys(Rows);
    Node* built = NewNode(rows[0]);
    InsertPath path(built);
    for (std::size_t i = 1; i < rows.size(); ++i)
        path.Insert(rows[i]);
    TreeSteps steps;
    const auto left = [](const Node* n) { return static_cast<const Node*>(n->Left); };
    const auto right = [](const Node* n) { return static_cast<const Node*>(n->Right); };
    const auto key = [](const Node* n) { return n->Key; };
    for (auto _ : state) {
        steps.setBefore(static_cast<const Node*>(nullptr), left, right, key);
        steps.makeSet(rows, false, QString(), static_cast<const Node*>(built), left, right, key);
    }
    state.counters["bytes_per_key"] = static_cast<double>(steps.bytes()) / Rows;
    FreeTree(built);
}

}  // namespace

void RegisterStepsBenchmarks()
{
    const auto reg = [](const char* name, void (*run)(benchmark::State&)) {
        Row(name, run)->Unit(benchmark::kMicrosecond);
    };
    reg("steps/before from the layout/1000000", Before);
    reg("steps/a comparison forward and back/1000000", Compare);
    reg("steps/make Balance/1000000", Balance);
    reg("steps/Balance to the first and the last step/1000000", BalanceEnds);
    reg("steps/Balance places a node, forward and back/1000000", BalancePlace);
    reg("steps/make Set/100000", MakeSet);
}
