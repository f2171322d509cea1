// What the window's columns and the drawing hold, in bytes a key, from the heap's own
// count: the grid's texts after a paste of 10^6 random keys, the outline's items of 10^6
// keys (a random tree and a chain), and the drawing window on 10^6 random keys after it is
// closed, once Set's steps were made in it (its window's own pixels, a size that does not
// grow with the tree, count too: some 2 MB).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QKeyEvent>
#include <algorithm>
#include <cstdio>
#include <malloc.h>

#include "bench.h"
#include "platform/comctrls.h"
#include "platform/deferred.h"
#include "platform/dialogs.h"
#include "platform/grids.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "window/Unit1.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

constexpr int Million = 1000000;
constexpr double Limit = 40;  // bytes a key, for the grid and the outline

// The heap in use once what was freed is given back, so that two counts compare.
std::size_t Settled()
{
    Repaint();
    malloc_trim(0);
    return HeapInUse();
}

// A paste of n random keys, a line each, into an empty shown grid; the clipboard emptied
// before counting.
void GridTexts(benchmark::State& state, int n)
{
    for (auto _ : state) {
        state.PauseTiming();
        QString text;
        for (std::int32_t key : RandomKeys(n))
            text += QString::number(key) + u'\n';
        auto grid = std::make_unique<TStringGrid>();
        grid->resize(89, 321);
        grid->show();
        QGuiApplication::clipboard()->setText(text);
        text = QString();
        // Counted with the clipboard's copy of the text in both counts: what the grid took
        // alone. (A large block comes from the heap, and is counted, once the heap's
        // thresholds are fixed as the runs fix them.)
        const std::size_t before = Settled();
        state.ResumeTiming();
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(grid.get(), &paste);
        Repaint();
        state.PauseTiming();
        const std::size_t after = Settled();
        QGuiApplication::clipboard()->clear();
        state.counters["bytes_per_key"] = (static_cast<double>(after) - static_cast<double>(before)) / n;
        state.counters["rows"] = grid->RowCount();
        grid.reset();
        state.ResumeTiming();
    }
}

Node* Chain(int n)
{
    Node* root = NewNode(0);
    Node* last = root;
    for (int i = 1; i < n; ++i)
        last = last->Right = NewNode(2 * i);
    return root;
}

// The outline of a tree of n keys, as the commands show it: built, expanded, shown.
void OutlineItems(benchmark::State& state, int n, bool chain)
{
    Node* root = chain ? Chain(n) : RandomTree(n);
    for (auto _ : state) {
        state.PauseTiming();
        auto view = std::make_unique<TTreeView>();
        view->resize(193, 265);
        view->show();
        const std::size_t before = Settled();
        state.ResumeTiming();
        // As the outline is filled: each item, then its right subtree, then its left one.
        std::vector<std::pair<Node*, TTreeNode*>> pending{{root, nullptr}};
        while (!pending.empty()) {
            const auto [node, parent] = pending.back();
            pending.pop_back();
            TTreeNode* item = view->Items->AddChild(parent, QString::number(node->Key));
            if (node->Left)
                pending.emplace_back(node->Left, item);
            if (node->Right)
                pending.emplace_back(node->Right, item);
        }
        pending = {};
        view->Items->FullExpand();
        FlushDeferred();
        Repaint();
        state.PauseTiming();
        state.counters["bytes_per_key"] = static_cast<double>(Settled() - before) / n;
        view.reset();
        state.ResumeTiming();
    }
    FreeTree(root);
}

// The main window with n random keys set; the drawing opened, Set run again in it with
// its steps on and gone back into (so they are made), then closed. What the drawing holds
// open and after the close, the log emptied before each count.
void DrawingAfterClose(benchmark::State& state, int n)
{
    // A notice (the sideways picture refused) would wait for a click.
    const TMessageBoxHook boxes = SetMessageBoxHook([](const TMessageBoxRequest&) {});
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm1>();
        FillGrid(*form, RandomKeys(n));
        form->show();
        form->Button1->click();
        form->Memo1->clear();
        const std::size_t before = Settled();
        DrawingWindow* drawing = form->findChild<DrawingWindow*>();
        drawing->open();
        drawing->steps()->bar()->showStepsBox()->setChecked(true);
        Repaint();
        form->Button1->click();
        drawing->steps()->back();
        form->Memo1->clear();
        const std::size_t open = Settled();
        state.ResumeTiming();
        drawing->close();
        Repaint();
        state.PauseTiming();
        const std::size_t after = Settled();
        state.counters["open_bytes_per_key"] = (static_cast<double>(open) - before) / n;
        state.counters["bytes_per_key"] = (static_cast<double>(after) - before) / n;
        // Opened again, it lays the tree out anew.
        const Clock::time_point start = Clock::now();
        drawing->open();
        Repaint();
        state.counters["reopen_ms"] = Since(start) * 1000;
        form.reset();
        FreeTree(Root);
        Root = nullptr;
        state.ResumeTiming();
    }
    SetMessageBoxHook(boxes);
}

// The resident size of the process, in MiB, once freed memory is given back.
double ResidentMiB()
{
    Settled();
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

// The window as a user meets it: 10^6 random keys pasted into the grid, Set with the
// drawing open, the first step back into Set, and the drawing closed; the process's
// resident size after each. Meaningful run alone (--benchmark_filter=memory/window), as
// it counts what the benchmarks before it left too.
void Window(benchmark::State& state, int n)
{
    const TMessageBoxHook boxes = SetMessageBoxHook([](const TMessageBoxRequest&) {});
    for (auto _ : state) {
        state.counters["rss_start_mib"] = ResidentMiB();
        auto form = std::make_unique<TForm1>();
        form->show();
        QString text;
        for (std::int32_t key : RandomKeys(n))
            text += QString::number(key) + u'\n';
        QGuiApplication::clipboard()->setText(text);
        text = QString();
        form->StringGrid1->setFocus();
        form->StringGrid1->setCurrentIndex(form->StringGrid1->model()->index(0, 0));
        QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
        QApplication::sendEvent(form->StringGrid1, &paste);
        QGuiApplication::clipboard()->clear();
        state.counters["rows"] = form->StringGrid1->RowCount();
        state.counters["rss_pasted_mib"] = ResidentMiB();
        DrawingWindow* drawing = form->findChild<DrawingWindow*>();
        drawing->open();
        drawing->steps()->bar()->showStepsBox()->setChecked(true);
        Repaint();
        form->Button1->click();
        state.counters["rss_set_mib"] = ResidentMiB();
        drawing->steps()->back();
        state.counters["rss_back_mib"] = ResidentMiB();
        state.counters["steps_mib"] = drawing->steps()->model().bytes() / 1048576.0;
        state.counters["layout_mib"] = drawing->view()->layout().bytes() / 1048576.0;
        drawing->close();
        state.counters["rss_closed_mib"] = ResidentMiB();
        form.reset();
        FreeTree(Root);
        Root = nullptr;
    }
    SetMessageBoxHook(boxes);
}

void Register(const std::string& name, std::function<void(benchmark::State&)> run)
{
    // Once: a resident size is read once, from the clean start every row gets.
    Row(name, std::move(run))->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1);
}

}  // namespace

void RegisterMemoryBenchmarks()
{
    Register("memory/grid texts/1000000", [](benchmark::State& s) { GridTexts(s, Million); });
    Register("memory/outline items/random/1000000", [](benchmark::State& s) { OutlineItems(s, Million, false); });
    Register("memory/outline items/chain/1000000", [](benchmark::State& s) { OutlineItems(s, Million, true); });
    Register("memory/window/1000000", [](benchmark::State& s) { Window(s, Million); });
    Register("memory/drawing after close/1000000", [](benchmark::State& s) { DrawingAfterClose(s, Million); });
}

std::vector<LogFigure> PrintMemoryTable(const Results& results)
{
    auto counter = [&](const std::string& name, const char* which) {
        const auto found = results.find(name);
        if (found == results.end() || !found->second.counters.count(which))
            return -1.0;
        return found->second.counters.at(which);
    };
    std::printf("\nMemory, bytes a key, from the heap's count (target)\n\n");
    std::printf("| part                                                     | bytes a key | target |\n");
    std::printf("|----------------------------------------------------------|-------------|--------|\n");
    const struct {
        const char* what;
        const char* name;
        const char* counter;
        double limit;  // 0 for none
    } rows[] = {
        {"grid texts, 10^6 random keys pasted", "memory/grid texts/1000000", "bytes_per_key", Limit},
        {"outline items, 10^6 random keys", "memory/outline items/random/1000000", "bytes_per_key", Limit},
        {"outline items, a chain of 10^6", "memory/outline items/chain/1000000", "bytes_per_key", Limit},
        {"drawing, open, after Set and its first step back", "memory/drawing after close/1000000",
         "open_bytes_per_key", 0},
        {"drawing after close", "memory/drawing after close/1000000", "bytes_per_key", 1},
    };
    std::vector<LogFigure> figures;
    for (const auto& row : rows) {
        const double bytes = counter(row.name, row.counter);
        char target[16] = "-";
        if (row.limit > 0)
            std::snprintf(target, sizeof target, "<= %.0f", row.limit);
        if (bytes < -0.5)
            std::printf("| %-56s | %11s | %6s |\n", row.what, "-", target);
        else
            std::printf("| %-56s | %11.1f | %6s |\n", row.what, bytes, target);
        if (row.limit > 0)
            figures.push_back({std::string("memory: ") + row.what + ", against " + target + " bytes a key",
                               bytes < -0.5 ? -1 : std::max(bytes, 0.0) / row.limit, 1.0});
    }
    const double reopen = counter("memory/drawing after close/1000000", "reopen_ms");
    if (reopen >= 0)
        std::printf("\nThe drawing opened again after the close, 10^6 random keys, laid out anew and painted: %.1f ms\n",
                    reopen);
    return figures;
}
