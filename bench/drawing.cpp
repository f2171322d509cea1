// The drawing window: laying out a large tree against inserting its keys, the cost of one
// frame at the two zooms a user meets first (the whole tree fitted, and 100% around the root)
// for small and large trees and a long chain, and Set with the drawing open against closed.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "bench.h"
#include "platform/deferred.h"
#include "platform/grids.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "window/Unit1.h"
#include "window/drawingwindow.h"

// The caller owns the tree and releases it with FreeTree. n must be at least 1, since the root
// takes keys[0].
Node* RandomTree(int n)
{
    const std::vector<std::int32_t> keys = RandomKeys(n);
    Node* root = NewNode(keys[0]);
    InsertPath path(root);
    for (size_t i = 1; i < keys.size(); ++i)
        path.Insert(keys[i]);
    return root;
}

void FillGrid(TForm1& form, const std::vector<std::int32_t>& keys)
{
    const int n = static_cast<int>(keys.size());
    // The rows are made first so that each key has a cell to go into, in column 0.
    form.StringGrid1->SetRowCount(n);
    for (int r = 0; r < n; ++r)
        form.StringGrid1->Cells[0][r] = QString::number(keys[r]);
}

// The figure is the one given to SetIterationTime, from the click to the end of the repaint, so a
// benchmark that calls this must be registered with UseManualTime.
void TimeSet(benchmark::State& state, TForm1& form)
{
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        form.Button1->click();
        Repaint();
        state.SetIterationTime(Since(start));
        state.PauseTiming();
        // The emptied log is flushed and painted here, so that work left over from clearing is not
        // charged to the next round's click.
        form.Memo1->clear();
        FlushDeferred();
        Repaint();
        state.ResumeTiming();
    }
}

namespace {

// Links each node straight under the last, so the cost is linear in n. The chained assignment
// hangs the new node on the right of last and then moves last onto it: n = 3 gives 0, 2 to its
// right, 4 to the right of that.
Node* Chain(int n)
{
    Node* root = NewNode(0);
    Node* last = root;
    for (int i = 1; i < n; ++i)
        last = last->Right = NewNode(2 * i);
    return root;
}

// The layout reaches the tree only through the three accessors for left child, right child and
// key, which read the nodes as const.
void Lay(TreeDrawingLayout& layout, const Node* root, const TreeDrawingMetrics& metrics)
{
    layout.build(
        root, [](const Node* n) { return static_cast<const Node*>(n->Left); },
        [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; },
        metrics);
}

// The tree core inserting the keys from the root, one by one, as "Add" does.
void Insert(benchmark::State& state, int n)
{
    const std::vector<std::int32_t> keys = RandomKeys(n);
    for (auto _ : state) {
        Node* root = NewNode(keys[0]);
        for (size_t i = 1; i < keys.size(); ++i)
            InsertKey(root, keys[i]);
        // Freeing is left out because this time is the divisor of the layout's target: counting it
        // would make the layout look cheaper than it is.
        state.PauseTiming();
        FreeTree(root);
        state.ResumeTiming();
    }
}

// The tree is built once, before the clock starts. The layout object is made and destroyed inside
// the loop, so allocating and releasing its storage is part of the time.
void Layout(benchmark::State& state, int n)
{
    Node* root = RandomTree(n);
    const TreeDrawingMetrics metrics;
    double bytes = 0;
    for (auto _ : state) {
        TreeDrawingLayout layout;
        Lay(layout, root, metrics);
        benchmark::DoNotOptimize(layout.size());
        bytes = static_cast<double>(layout.bytes()) / n;
    }
    state.counters["bytes_per_key"] = bytes;
    FreeTree(root);
}

// One frame of a shown 800 by 600 view, painted into an image of the viewport's size.
void Frame(benchmark::State& state, Node* root, bool fitted)
{
    TreeDrawingView view;
    view.resize(800, 600);
    view.show();
    // Delivers the pending show and resize events before the view is fitted to its viewport and
    // the image takes that viewport's size.
    QApplication::processEvents();
    view.setTree(
        static_cast<const Node*>(root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
        [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; });
    if (fitted) {
        view.fitAll();
    } else {
        view.setZoom(1);
        view.showStart();
    }
    // Made once, outside the loop, so a round pays for the painter and the frame but not for
    // allocating the image.
    QImage image(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        view.paintFrame(painter, view.viewFrame(), true);
    }
    state.counters["detail"] = static_cast<double>(view.detail());
    FreeTree(root);
}

// Set from a grid of random or sorted keys with the drawing window open or closed.
void Set(benchmark::State& state, int n, bool sorted, bool open)
{
    TForm1 form;
    FillGrid(form, sorted ? SortedKeys(n) : RandomKeys(n));
    form.show();
    // The drawing window is a child object of the form whether or not it is open, so the closed
    // case differs only in skipping open().
    DrawingWindow* drawing = form.findChild<DrawingWindow*>();
    if (open)
        drawing->open();
    // Gets the first showing of the windows out of the way, so that the first timed round does not
    // pay for it.
    QApplication::processEvents();
    TimeSet(state, form);
}

// Returns nothing, so it suits benchmarks timed by the library's own clock; those needing manual
// time or a fixed count of rounds chain onto Row instead.
template <typename F>
void Register(const std::string& name, F run)
{
    Row(name, run)->Unit(benchmark::kMillisecond);
}

}  // namespace

void RegisterDrawingBenchmarks()
{
    Register("drawing/insert/1000000", [](benchmark::State& s) { Insert(s, 1000000); });
    Register("drawing/layout/1000000", [](benchmark::State& s) { Layout(s, 1000000); });
    // The tree is built inside the lambda, when the benchmark runs, not at registration. The
    // library may call the lambda several times while it settles the count of iterations, and
    // Frame frees the tree each time. In a name such as drawing/frame/100/1000 the 100 is the zoom
    // and the 1000 the keys.
    for (int n : {1000, 1000000})
        for (bool fitted : {true, false})
            Register(std::string("drawing/frame/") + (fitted ? "fitted/" : "100/") + std::to_string(n),
                     [n, fitted](benchmark::State& s) { Frame(s, RandomTree(n), fitted); });
    for (bool fitted : {true, false})
        Register(std::string("drawing/frame/") + (fitted ? "fitted/" : "100/") + "chain100000",
                 [fitted](benchmark::State& s) { Frame(s, Chain(100000), fitted); });
    // The names come out as drawing/set/open/100000 for random keys and
    // drawing/set/open/chain100000 for sorted ones; the slash belongs to the last choice.
    // PrintDrawingTable looks them up by exactly these strings.
    for (bool sorted : {false, true})
        for (bool open : {false, true})
            Row(std::string("drawing/set/") + (open ? "open" : "closed") + (sorted ? "/chain" : "/") + "100000",
                [open, sorted](benchmark::State& s) { Set(s, 100000, sorted, open); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(3);
}

// Finds each result by its registered name, so renaming a benchmark means changing it here as
// well; a name that is not found prints as "-" and does not stop the table.
std::vector<LogFigure> PrintDrawingTable(const Results& results)
{
    const auto ms = [&](const std::string& name) { return Ms(Seconds(results, name)); };
    std::printf("\nThe drawing window, ms (medians)\n\n");
    std::printf("| step                                         | ms       |\n");
    std::printf("|----------------------------------------------|----------|\n");
    std::printf("| drawing: tree core inserts 10^6 random keys  | %8s |\n", ms("drawing/insert/1000000").c_str());
    std::printf("| drawing: layout of those 10^6 keys           | %8s |\n", ms("drawing/layout/1000000").c_str());
    const auto layout = results.find("drawing/layout/1000000");
    // at() throws if the counter is absent, so Layout has to go on setting bytes_per_key under
    // this very name.
    if (layout != results.end())
        std::printf("| drawing: layout, bytes per key               | %8.1f |\n",
                    layout->second.counters.at("bytes_per_key"));
    // The std::string wrappers make the comparisons go by content, where two const char* would
    // compare addresses. "100%" is passed as an argument, not as part of the format, so its
    // percent sign needs no doubling.
    for (const char* zoom : {"fitted", "100"})
        for (const char* size : {"1000", "1000000", "chain100000"})
            std::printf("| drawing: a frame, %-6s, %-18s | %8s |\n", std::string(zoom) == "100" ? "100%" : zoom,
                        std::string(size) == "chain100000" ? "chain of 10^5" : std::string(size) == "1000" ? "10^3 random" : "10^6 random",
                        ms(std::string("drawing/frame/") + zoom + "/" + size).c_str());
    std::printf("| drawing: Set of 10^5 random keys, closed      | %8s |\n", ms("drawing/set/closed/100000").c_str());
    std::printf("| drawing: Set of 10^5 random keys, open        | %8s |\n", ms("drawing/set/open/100000").c_str());
    std::printf("| drawing: Set of a sorted 10^5, closed         | %8s |\n", ms("drawing/set/closed/chain100000").c_str());
    std::printf("| drawing: Set of a sorted 10^5, open           | %8s |\n", ms("drawing/set/open/chain100000").c_str());

    // Each value is a quotient of medians, negative if either side did not run. If inserting took
    // 2 s and the layout 0.3 s, the first would be 0.15, within its 0.2. The frame limits of 2
    // stand against a thousandfold more keys (a hundredfold for the chain), so they hold only
    // while a frame's cost hardly depends on the size of the tree. The limit of 1.3 lets an open
    // drawing add at most 30% to Set.
    return {
        {"drawing: layout of 10^6 random keys, against the core inserting them",
         SecondsRatio(results, "drawing/layout/1000000", "drawing/insert/1000000"), 0.2},
        {"drawing: a frame fitted, 10^6 random keys against 10^3",
         SecondsRatio(results, "drawing/frame/fitted/1000000", "drawing/frame/fitted/1000"), 2},
        {"drawing: a frame at 100% around the root, 10^6 random keys against 10^3",
         SecondsRatio(results, "drawing/frame/100/1000000", "drawing/frame/100/1000"), 2},
        {"drawing: a frame fitted, chain of 10^5 against 10^3 random keys",
         SecondsRatio(results, "drawing/frame/fitted/chain100000", "drawing/frame/fitted/1000"), 2},
        {"drawing: a frame at 100%, chain of 10^5 against 10^3 random keys",
         SecondsRatio(results, "drawing/frame/100/chain100000", "drawing/frame/100/1000"), 2},
        {"drawing: Set of 10^5 random keys, the drawing open against closed",
         SecondsRatio(results, "drawing/set/open/100000", "drawing/set/closed/100000"), 1.3},
        {"drawing: Set of a sorted 10^5 (a chain), the drawing open against closed",
         SecondsRatio(results, "drawing/set/open/chain100000", "drawing/set/closed/chain100000"), 1.3},
    };
}
