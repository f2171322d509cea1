// Steps back in deep trees, in the drawing window, against one layout of the same keys: on
// a sorted chain of 10^5 keys the first step back into Set and a step back at the end of
// Find of the deepest key, and the first step back into Set of 10^6 random keys. Beside
// them the layouts of the worst shapes (a sorted chain and a zig-zag), with their bytes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "bench.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawinglayout.h"
#include "widgets/steps/treestepsbar.h"
#include "window/Unit1.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

constexpr int Deep = 100000;
constexpr int Shallow = 1000;
constexpr int Wide = 1000000;

// A sorted chain 0, 2, 4, ... or a zig-zag (the smallest, the largest, the next smallest,
// ...), n keys, linked directly: inserting them one by one from the root is quadratic.
Node* Chain(int n, bool zigzag)
{
    Node* root = NewNode(0);
    if (!zigzag) {
        Node* last = root;
        for (int i = 1; i < n; ++i)
            last = last->Right = NewNode(2 * i);
        return root;
    }
    // Each key lies between the last two, so it hangs on the side of the last one that
    // points back towards the other end.
    Node* last = root;
    int lo = 0, hi = n - 1;
    for (bool high = true; lo < hi; high = !high) {
        Node* next = NewNode(2 * (high ? hi-- : ++lo));
        (high ? last->Right : last->Left) = next;
        last = next;
    }
    return root;
}

// One layout of the shape, as the drawing makes it.
void Layout(benchmark::State& state, bool zigzag)
{
    Node* root = Chain(Deep, zigzag);
    double bytes = 0;
    for (auto _ : state) {
        TreeDrawingLayout layout;
        layout.build(
            static_cast<const Node*>(root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
            [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; },
            TreeDrawingMetrics{});
        benchmark::DoNotOptimize(layout.size());
        bytes = static_cast<double>(layout.bytes()) / Deep;
    }
    state.counters["bytes_per_key"] = bytes;
    FreeTree(root);
}

// The main window with the drawing open, its steps on.
struct Open {
    TForm1 form;
    DrawingWindow* drawing = nullptr;

    Open()
    {
        form.show();
        drawing = form.findChild<DrawingWindow*>();
        drawing->resize(1000, 700);
        drawing->open();
        drawing->steps()->bar()->showStepsBox()->setChecked(true);
        QApplication::processEvents();
    }
    DrawingSteps* steps() const { return drawing->steps(); }
    // One step back, until the window is repainted; false when there was none to take.
    bool Back(benchmark::State& state, int keys)
    {
        const Clock::time_point start = Clock::now();
        steps()->back();
        Repaint();
        state.SetIterationTime(Since(start));
        // From the last step (the result), the one before it.
        if (steps()->model().current() != steps()->model().count() - 2) {
            state.SkipWithError("no step back was taken");
            return false;
        }
        state.counters["steps"] = steps()->model().count();
        state.counters["bytes_per_key"] = static_cast<double>(steps()->model().bytes()) / keys;
        return true;
    }
};

// Set from a grid of the keys, untimed, then its first step back once the user has seen
// the result (a moment in which the window makes the steps). Each iteration runs Set
// again, so that its steps are still to be made.
void SetFirstBack(benchmark::State& state, const std::vector<std::int32_t>& keys)
{
    Open open;
    FillGrid(open.form, keys);
    for (auto _ : state) {
        open.form.Button1->click();
        Repaint();
        QEventLoop seeing;
        QTimer::singleShot(300, &seeing, &QEventLoop::quit);
        seeing.exec();
        if (!open.Back(state, static_cast<int>(keys.size())))
            break;
    }
}

// Find of the deepest key of the chain, then from its last step one step back. The chain
// is made by Set, as a user makes it, so that the outline shows it too and follows the
// steps' current node.
void FindBackAtEnd(benchmark::State& state, int n)
{
    Open open;
    FillGrid(open.form, SortedKeys(n));
    open.form.Button1->click();
    Repaint();
    open.form.Edit1->SetText(QString::number(2 * (n - 1)));
    open.form.Button2->click();
    Repaint();
    for (auto _ : state) {
        open.steps()->last();
        Repaint();
        if (!open.Back(state, n))
            break;
    }
}

// Each iteration runs its command again (Set of up to 10^6 rows) untimed, so a few
// iterations a repeat: a step is a millisecond or so, and one alone spreads widely.
void Register(const std::string& name, std::function<void(benchmark::State&)> run)
{
    Row(name, std::move(run))->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(4);
}

}  // namespace

void RegisterDeepBenchmarks()
{
    Row("deep/layout/chain100000", [](benchmark::State& s) { Layout(s, false); })->Unit(benchmark::kMillisecond);
    Row("deep/layout/zigzag100000", [](benchmark::State& s) { Layout(s, true); })->Unit(benchmark::kMillisecond);
    Register("deep/Set, its first step back/chain100000", [](benchmark::State& s) { SetFirstBack(s, SortedKeys(Deep)); });
    Register("deep/Find of the deepest key, a step back at its end/chain100000", [](benchmark::State& s) { FindBackAtEnd(s, Deep); });
    // The same steps in a chain of 10^3: what a step costs whatever the depth (the windows'
    // repaint), from which the deep ones tell what depth adds.
    Register("deep/Set, its first step back/chain1000", [](benchmark::State& s) { SetFirstBack(s, SortedKeys(Shallow)); });
    Register("deep/Find of the deepest key, a step back at its end/chain1000", [](benchmark::State& s) { FindBackAtEnd(s, Shallow); });
    Register("deep/Set, its first step back/1000000", [](benchmark::State& s) { SetFirstBack(s, RandomKeys(Wide)); });
}

std::vector<LogFigure> PrintDeepTable(const Results& results)
{
    const auto ms = [&](const std::string& name) { return Ms(Seconds(results, name)); };
    const auto bytes = [&](const std::string& name) {
        const auto r = results.find(name);
        if (r == results.end() || !r->second.counters.count("bytes_per_key"))
            return std::string("-");
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", r->second.counters.at("bytes_per_key"));
        return std::string(text);
    };
    std::printf("\nSteps back in deep trees, the drawing open, ms until repainted (medians)\n\n");
    std::printf("| step                                                         | ms       | bytes/key |\n");
    std::printf("|--------------------------------------------------------------|----------|-----------|\n");
    const char* rows[][2] = {
        {"the drawing's layout of a sorted chain of 10^5", "deep/layout/chain100000"},
        {"the drawing's layout of a zig-zag of 10^5", "deep/layout/zigzag100000"},
        {"chain of 10^5: the first step back into Set", "deep/Set, its first step back/chain100000"},
        {"chain of 10^3: the first step back into Set", "deep/Set, its first step back/chain1000"},
        {"chain of 10^5: a step back at the end of Find of the last key", "deep/Find of the deepest key, a step back at its end/chain100000"},
        {"chain of 10^3: a step back at the end of Find of the last key", "deep/Find of the deepest key, a step back at its end/chain1000"},
        {"10^6 random keys: the first step back into Set", "deep/Set, its first step back/1000000"},
    };
    for (const auto& [what, name] : rows)
        std::printf("| %-60s | %8s | %9s |\n", what, ms(name).c_str(), bytes(name).c_str());
    std::printf("\nbytes/key: of the layout, or what the steps hold a key of the tree.\n");

    // What a step in the chain of 10^5 costs more than the same step in a chain of 10^3,
    // against one layout of the long chain: what depth adds, apart from the windows' repaint
    // that every step costs.
    const auto Added = [&](const std::string& deep, const std::string& shallow) {
        const double d = Seconds(results, deep), s = Seconds(results, shallow),
                     layout = Seconds(results, "deep/layout/chain100000");
        return d >= 0 && s >= 0 && layout > 0 ? std::max(0.0, d - s) / layout : -1;
    };

    return {
        {"deep: chain of 10^5, the first step back into Set, against its layout",
         SecondsRatio(results, "deep/Set, its first step back/chain100000", "deep/layout/chain100000"), 1},
        {"deep: chain of 10^5, a step back at the end of Find, against its layout",
         SecondsRatio(results, "deep/Find of the deepest key, a step back at its end/chain100000", "deep/layout/chain100000"), 1},
        {"deep: 10^6 random, the first step back into Set, against their layout",
         SecondsRatio(results, "deep/Set, its first step back/1000000", "drawing/layout/1000000"), 1},
        {"deep: chain of 10^5, what depth adds to the first step back into Set, against its layout",
         Added("deep/Set, its first step back/chain100000", "deep/Set, its first step back/chain1000"), 1},
        {"deep: chain of 10^5, what depth adds to a step back at the end of Find, against its layout",
         Added("deep/Find of the deepest key, a step back at its end/chain100000",
               "deep/Find of the deepest key, a step back at its end/chain1000"), 1},
    };
}
