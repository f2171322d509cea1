// The steps in the drawing window, as a user pays for them: Set of 10^5 keys with the
// drawing open and its steps on, against the drawing closed; and, among 10^6 random keys,
// one step of a search (a comparison, its frame painted), a step that changes the tree's
// shape (its layout), and the jumps to the first and the last step; the bytes the steps hold.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "bench.h"
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "window/Unit1.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

constexpr int N = 1000000;

// Set from a grid of random keys with the drawing open, its steps on or off.
void Set(benchmark::State& state, bool steps)
{
    constexpr int n = 100000;
    TForm1 form;
    FillGrid(form, RandomKeys(n));
    form.show();
    DrawingWindow* drawing = form.findChild<DrawingWindow*>();
    drawing->open();
    drawing->steps()->bar()->showStepsBox()->setChecked(steps);
    QApplication::processEvents();
    TimeSet(state, form);
    state.counters["bytes_per_key"] = static_cast<double>(drawing->steps()->model().bytes()) / n;
}

// The main window holding a random tree of N keys (put in place directly: Set of 10^6
// would write its picture), the drawing open, and a command run with key.
struct Shown {
    TForm1 form;
    DrawingWindow* drawing = nullptr;
    QImage image;

    Shown(TButton* const TForm1::*button, std::int32_t key)
    {
        Root = RandomTree(N);
        form.show();
        drawing = form.findChild<DrawingWindow*>();
        drawing->resize(1000, 700);
        drawing->open();
        QApplication::processEvents();
        form.Edit1->SetText(QString::number(key));
        (form.*button)->click();
        drawing->steps()->last();  // paused
        image = QImage(drawing->view()->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    }
    DrawingSteps* steps() const { return drawing->steps(); }
    void paint()
    {
        QPainter painter(&image);
        drawing->view()->paintFrame(painter, drawing->view()->viewFrame(), true);
    }
};

// Steps a and b in turn, one a round, each with its frame painted.
void Alternate(benchmark::State& state, TButton* const TForm1::*button, std::int32_t key, int a, int b)
{
    Shown shown(button, key);
    DrawingSteps* s = shown.steps();
    const int count = s->model().count();
    const int first = a < 0 ? count + a : a, second = b < 0 ? count + b : b;
    s->go(first);
    bool there = false;
    for (auto _ : state) {
        there = !there;
        s->go(there ? second : first);
        shown.paint();
    }
    state.counters["steps"] = count;
    state.counters["bytes_per_key"] = static_cast<double>(s->model().bytes()) / N;
}

void Register(const std::string& name, std::function<void(benchmark::State&)> run, bool manual = false)
{
    auto* b = Row(name, std::move(run))->Unit(benchmark::kMillisecond);
    if (manual)
        b->UseManualTime()->Iterations(3);
}

}  // namespace

void RegisterStepsWindowBenchmarks()
{
    Register("steps/Set, the drawing open, steps on/100000", [](benchmark::State& s) { Set(s, true); }, true);
    Register("steps/Set, the drawing open, steps off/100000", [](benchmark::State& s) { Set(s, false); }, true);
    // Find of an odd key, absent: steps 1 and 2 are comparisons.
    Register("steps/window: a comparison forward or back, its frame/1000000",
             [](benchmark::State& s) { Alternate(s, &TForm1::Button2, 12345, 1, 2); });
    // Add of an odd key: its last step hangs the new node.
    Register("steps/window: a step that hangs a node, forward or back, its frame/1000000",
             [](benchmark::State& s) { Alternate(s, &TForm1::Button9, 12345, -2, -1); });
    Register("steps/window: to the first or the last step of Add, its frame/1000000",
             [](benchmark::State& s) { Alternate(s, &TForm1::Button9, 12345, 0, -1); });
}

std::vector<LogFigure> PrintStepsTable(const Results& results)
{
    const auto ms = [&](const std::string& name) { return Ms(Seconds(results, name)); };
    const auto counter = [&](const std::string& name, const char* which) {
        const auto r = results.find(name);
        return r == results.end() || !r->second.counters.count(which) ? -1.0 : r->second.counters.at(which);
    };
    std::printf("\nThe steps, ms (medians)\n\n");
    std::printf("| step                                                         | ms       |\n");
    std::printf("|--------------------------------------------------------------|----------|\n");
    const char* rows[][2] = {
        {"Set of 10^5, the drawing open, steps on", "steps/Set, the drawing open, steps on/100000"},
        {"Set of 10^5, the drawing open, steps off", "steps/Set, the drawing open, steps off/100000"},
        {"making Set's steps of 10^5 rows (on the first step back)", "steps/make Set/100000"},
        {"a comparison, forward or back, among 10^6, its frame", "steps/window: a comparison forward or back, its frame/1000000"},
        {"a step that hangs a node among 10^6, its frame", "steps/window: a step that hangs a node, forward or back, its frame/1000000"},
        {"to the first or the last step of Add among 10^6, its frame", "steps/window: to the first or the last step of Add, its frame/1000000"},
    };
    for (const auto& [what, name] : rows)
        std::printf("| %-60s | %8s |\n", what, ms(name).c_str());
    std::printf("\nBytes the steps hold, a key of the tree: Add among 10^6 %.1f, Set of 10^5 %.1f, Balance of 10^6 %.1f\n",
                counter("steps/window: a step that hangs a node, forward or back, its frame/1000000", "bytes_per_key"),
                counter("steps/make Set/100000", "bytes_per_key"), counter("steps/make Balance/1000000", "bytes_per_key"));

    return {
        {"steps: Set of 10^5 random keys, the drawing open with steps, against closed",
         SecondsRatio(results, "steps/Set, the drawing open, steps on/100000", "drawing/set/closed/100000"), 1.3},
        {"steps: a comparison among 10^6 keys, against a fitted frame of 10^3",
         SecondsRatio(results, "steps/window: a comparison forward or back, its frame/1000000", "drawing/frame/fitted/1000"), 2},
        {"steps: a step that changes the shape among 10^6, against their layout",
         SecondsRatio(results, "steps/window: a step that hangs a node, forward or back, its frame/1000000", "drawing/layout/1000000"), 1},
        {"steps: to the first or the last step among 10^6, against one layout",
         SecondsRatio(results, "steps/window: to the first or the last step of Add, its frame/1000000", "drawing/layout/1000000"), 1},
    };
}
