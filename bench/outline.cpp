// The outline on its own: an item near the top of a long outline expanded and collapsed,
// each step timed until the view is repainted. Its children's rows go in or out of the
// shown rows, and every row below them is numbered again.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "bench.h"
#include "platform/comctrls.h"
#include "platform/deferred.h"

namespace {

// An outline of n rows, the first of them an item with ten children, shown collapsed;
// each iteration expands it, or collapses it again.
void ExpandNearTop(benchmark::State& state, int n)
{
    TTreeView view;
    view.resize(193, 265);
    TTreeNodes* items = view.Items;
    TTreeNode* first = items->AddChild(nullptr, QStringLiteral("first"));
    for (int i = 0; i < 10; ++i)
        items->AddChild(first, QString::number(i));
    for (int i = 1; i < n; ++i)
        items->AddChild(nullptr, QString::number(i));
    FlushDeferred();
    view.show();
    Repaint();
    bool expanded = false;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        expanded = !expanded;
        first->SetExpanded(expanded);
        Repaint();
        state.SetIterationTime(Since(start));
    }
}

}  // namespace

void RegisterOutlineBenchmarks()
{
    for (int n : {10000, 100000}) {
        Row("outline/expand/" + std::to_string(n), [n](benchmark::State& state) { ExpandNearTop(state, n); })
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.2);
    }
}

void PrintOutlineTable(const Results& results)
{
    std::printf("\nThe outline, ms, until repainted (medians)\n\n");
    std::printf("| step                                          | 10^4 rows | 10^5 rows | 10^4 to 10^5 |\n");
    std::printf("|-----------------------------------------------|-----------|-----------|--------------|\n");
    const double small = Seconds(results, "outline/expand/10000");
    const double big = Seconds(results, "outline/expand/100000");
    std::printf("| %-45s | %9s | %9s | %12s |\n", "expanding or collapsing the first of the rows", Ms(small).c_str(),
                Ms(big).c_str(), Ratio(big, small).c_str());
}
