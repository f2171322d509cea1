// The first step back into a command whose steps are made after it ran, as a user meets
// it: Set of 10^6 random keys and of a sorted chain of 10^5, and a step back at the end of
// Find of the chain's last key; each beside one layout of the same tree by the drawing.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>

#include "bench.h"
#include "platform/deferred.h"
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "window/Unit1.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

// The main window with keys in its grid and the drawing open.
struct Opened {
    TForm1 form;
    DrawingWindow* drawing = nullptr;

    explicit Opened(const std::vector<std::int32_t>& keys)
    {
        FillGrid(form, keys);
        form.show();
        drawing = form.findChild<DrawingWindow*>();
        drawing->resize(1000, 700);
        drawing->open();
        QApplication::processEvents();
    }
    // A command clicked and the windows settled, the log emptied.
    void Click(TButton* button)
    {
        button->click();
        Repaint();
        form.Memo1->clear();
        FlushDeferred();
        Repaint();
    }
    // One step back, drawn.
    double Back()
    {
        const Clock::time_point start = Clock::now();
        drawing->steps()->back();
        Repaint();
        return Since(start);
    }
};

void FirstBackIntoSet(benchmark::State& state, const std::vector<std::int32_t>& keys)
{
    Opened w(keys);
    for (auto _ : state) {
        state.PauseTiming();
        w.Click(w.form.Button1);
        state.ResumeTiming();
        state.SetIterationTime(w.Back());
    }
    state.counters["steps_bytes_per_key"] =
        static_cast<double>(w.drawing->steps()->model().bytes()) / static_cast<double>(keys.size());
}

void BackAtEndOfFind(benchmark::State& state, const std::vector<std::int32_t>& keys)
{
    Opened w(keys);
    w.Click(w.form.Button1);
    w.form.Edit1->SetText(QString::number(keys.back()));
    for (auto _ : state) {
        state.PauseTiming();
        w.Click(w.form.Button2);
        state.ResumeTiming();
        state.SetIterationTime(w.Back());
    }
}

// The drawing's layout of the tree Set made, from Root.
void LayoutOfSet(benchmark::State& state, const std::vector<std::int32_t>& keys)
{
    Opened w(keys);
    w.Click(w.form.Button1);
    TreeDrawingView* view = w.drawing->view();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        view->setTree(
            static_cast<const Node*>(Root), [](const Node* n) { return static_cast<const Node*>(n->Left); },
            [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; });
        state.SetIterationTime(Since(start));
    }
}

void Register(const std::string& name, std::function<void(benchmark::State&)> run)
{
    benchmark::RegisterBenchmark(name.c_str(), std::move(run))
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(3)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
}

}  // namespace

void RegisterDeepStepsBenchmarks()
{
    Register("stepsdeep/first back into Set/random/1000000",
             [](benchmark::State& s) { FirstBackIntoSet(s, RandomKeys(1000000)); });
    Register("stepsdeep/layout of Set/random/1000000", [](benchmark::State& s) { LayoutOfSet(s, RandomKeys(1000000)); });
    Register("stepsdeep/first back into Set/sorted/100000",
             [](benchmark::State& s) { FirstBackIntoSet(s, SortedKeys(100000)); });
    Register("stepsdeep/back at the end of Find/sorted/100000",
             [](benchmark::State& s) { BackAtEndOfFind(s, SortedKeys(100000)); });
    Register("stepsdeep/layout of Set/sorted/100000", [](benchmark::State& s) { LayoutOfSet(s, SortedKeys(100000)); });
}
