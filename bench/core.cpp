// The tree core against std::set: the same random keys inserted, then each one found.
#include <benchmark/benchmark.h>

#include <set>

#include "bench.h"
#include "tree/Unit2.h"

namespace {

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
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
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
        auto* set = new std::set<std::int32_t>;
        for (std::int32_t k : keys)
            set->insert(k);
        std::size_t found = 0;
        for (std::int32_t k : keys)
            found += set->count(k);
        benchmark::DoNotOptimize(found);
        state.PauseTiming();
        bytes = static_cast<double>(HeapInUse() - before - sizeof(*set)) / keys.size();
        delete set;
        state.ResumeTiming();
    }
    state.counters["bytes_per_key"] = bytes;
}

}  // namespace

void RegisterCoreBenchmarks()
{
    for (int n : {1000, 10000, 100000, 1000000}) {
        const std::string size = std::to_string(n);
        using Run = void (*)(benchmark::State&, int);
        const std::pair<std::string, Run> runs[] = {{"core/tree/", TreeInsertFind}, {"core/set/", SetInsertFind}};
        for (const auto& [name, run] : runs)
            Row(name + size, [n, run = run](benchmark::State& s) { run(s, n); })->Unit(benchmark::kMillisecond);
    }
}
