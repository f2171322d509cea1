// The tree core against std::set: the same random keys inserted, then each one found.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>

#include "bench.h"
#include "tree/Unit2.h"

namespace {

// One round times building the tree and finding every key as a single figure; freeing it falls
// outside. The root is made from keys[0], so n must be at least 1 and the insert loop starts at
// the second key.
void TreeInsertFind(benchmark::State& state, int n)
{
    const std::vector<std::int32_t> keys = RandomKeys(n);
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        Node* root = NewNode(keys[0]);
        for (size_t i = 1; i < keys.size(); ++i)
            InsertKey(root, keys[i]);
        std::size_t found = 0;
        for (std::int32_t k : keys)
            found += FindKey(root, k) != nullptr;
        // Hands the count to something the compiler must assume is used, so the lookups cannot be
        // dropped as dead code.
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        // Read while the tree is still alive, as the growth of the heap spread over the keys:
        // 48000 bytes more for 1000 keys would give 48. Each round overwrites the figure, so the
        // counter reports the last one.
        bytes = static_cast<double>(HeapInUse() - before) / keys.size();
        FreeTree(root);
        state.ResumeTiming();
    }
    state.counters["bytes_per_key"] = bytes;
}

void SetInsertFind(benchmark::State& state, int n)
{
    const std::vector<std::int32_t> keys = RandomKeys(n);
    double bytes = 0;
    for (auto _ : state) {
        const std::size_t before = HeapInUse();
        // On the heap so that its destruction can be placed in the paused part below; a local set
        // would be destroyed after the clock was running again.
        auto* set = new std::set<std::int32_t>;
        for (std::int32_t k : keys)
            set->insert(k);
        std::size_t found = 0;
        for (std::int32_t k : keys)
            found += set->count(k);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        // The set object is itself on the heap here, so its size is taken off to leave what the
        // keys cost.
        bytes = static_cast<double>(HeapInUse() - before - sizeof(*set)) / keys.size();
        delete set;
        state.ResumeTiming();
    }
    state.counters["bytes_per_key"] = bytes;
}

// The shapes FreeTree meets: random, a sorted chain, and a chain that turns every step.
enum class Shape { Random, Sorted, ZigZag };

// The order of the keys alone decides the shape, as no step rebalances the tree. ZigZag takes the
// ends alternately, moving inwards: for n = 5, the keys 0 2 4 6 8 become 0 8 2 6 4, so 8 hangs
// right of 0, 2 left of 8, 6 right of 2 and 4 left of 6.
std::vector<std::int32_t> ShapeKeys(Shape shape, int n)
{
    if (shape == Shape::Random)
        return RandomKeys(n);
    std::vector<std::int32_t> keys = SortedKeys(n);
    if (shape == Shape::ZigZag) {
        std::vector<std::int32_t> ends;
        for (int lo = 0, hi = n - 1; lo <= hi; ++lo, --hi) {
            ends.push_back(keys[lo]);
            // With an odd n the two ends meet on the middle key, which must go in only once.
            if (lo != hi)
                ends.push_back(keys[hi]);
        }
        keys.swap(ends);
    }
    return keys;
}

// FreeTree of the tree Set builds from keys, built anew before each round.
void Free(benchmark::State& state, Shape shape, int n)
{
    const std::vector<std::int32_t> keys = ShapeKeys(shape, n);
    for (auto _ : state) {
        state.PauseTiming();
        Node* root = NewNode(keys[0]);
        InsertPath path(root);
        for (std::size_t i = 1; i < keys.size(); ++i)
            path.Insert(keys[i]);
        // The clock runs for FreeTree alone; the tree has to be rebuilt each round because freeing
        // it uses it up.
        state.ResumeTiming();
        FreeTree(root);
    }
}

}  // namespace

void RegisterCoreBenchmarks()
{
    for (int n : {1000, 10000, 100000, 1000000}) {
        const std::string size = std::to_string(n);
        using Run = void (*)(benchmark::State&, int);
        const std::pair<std::string, Run> runs[] = {{"core/tree/", TreeInsertFind}, {"core/set/", SetInsertFind}};
        // The init-capture copies the function pointer out of the structured binding, and n is
        // copied too: the lambda runs long after these loops have ended.
        for (const auto& [name, run] : runs)
            Row(name + size, [n, run = run](benchmark::State& s) { run(s, n); })->Unit(benchmark::kMillisecond);
    }
    const std::pair<const char*, Shape> shapes[] = {
        {"random", Shape::Random}, {"sorted", Shape::Sorted}, {"zigzag", Shape::ZigZag}};
    for (const auto& [name, shape] : shapes) {
        for (int n : {100000, 1000000}) {
            // Sets its own five repeats and reports only their aggregates, the median among them.
            benchmark::RegisterBenchmark((std::string("core/free/") + name + "/" + std::to_string(n)).c_str(),
                                         [n, shape = shape](benchmark::State& s) { Free(s, shape, n); })
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
}
