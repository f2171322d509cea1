// Each command on an offscreen window, timed from the click to the repainted window, and
// the toolkit's floor for the output of Set: one append of the same log text and one
// batched build and expansion of the same outline in Qt's own tree widget.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QTreeWidget>
#include <algorithm>
#include <chrono>
#include <functional>
#include <random>

#include "bench.h"
#include "tests/samples.h"
#include "platform/comctrls.h"
#include "platform/deferred.h"
#include "platform/dialogs.h"
#include "platform/grids.h"
#include "platform/memo.h"
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
#include "window/Unit1.h"

double Since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Repaint()
{
    for (int round = 0; round < 3; ++round)
        QApplication::processEvents();
}

namespace {

// Sorted is ascending; descending is timed for Set alone.
enum class Shape { Random, Sorted, Descending, ZigZag };

const char* Name(Shape shape)
{
    switch (shape) {
    case Shape::Random:
        return "random";
    case Shape::Sorted:
        return "sorted";
    case Shape::Descending:
        return "descending";
    case Shape::ZigZag:
        return "zigzag";
    }
    return "";
}

std::vector<std::int32_t> Keys(Shape shape, int n)
{
    if (shape == Shape::Random)
        return RandomKeys(n);
    std::vector<std::int32_t> keys = SortedKeys(n);
    if (shape == Shape::Descending) {
        std::reverse(keys.begin(), keys.end());
    } else if (shape == Shape::ZigZag) {
        // The smallest, the largest, the next smallest, ...: a chain that turns every step.
        std::vector<std::int32_t> ends;
        for (int lo = 0, hi = n - 1; lo <= hi; ++lo, --hi) {
            ends.push_back(keys[lo]);
            if (lo != hi)
                ends.push_back(keys[hi]);
        }
        keys.swap(ends);
    }
    return keys;
}

// The tree Set makes from keys, built as Set builds it, without the window.
Node* MakeTree(const std::vector<std::int32_t>& keys)
{
    Node* root = NewNode(keys[0]);
    InsertPath path(root);
    for (size_t i = 1; i < keys.size(); ++i)
        path.Insert(keys[i]);
    return root;
}

// A shown main window whose grid holds the keys.
struct Window {
    TForm1 form;
    std::vector<std::int32_t> keys;
    Shape shape;

    Window(Shape shape, int n) : keys(Keys(shape, n)), shape(shape)
    {
        form.StringGrid1->SetRowCount(n);
        for (int r = 0; r < n; ++r)
            form.StringGrid1->Cells[0][r] = QString::number(keys[r]);
        form.show();
        QApplication::processEvents();
    }
    // The tree and the outline as Set leaves them, with an empty log.
    void Reset()
    {
        FreeTree(Root);
        Root = MakeTree(keys);
        ShowOutline(Root);
        Settle();
    }
    void Settle()
    {
        FlushDeferred();
        form.Memo1->clear();
        Repaint();
    }
    // One command as the user meets it: the click, and the window repainted to show it.
    double Click(TButton* button)
    {
        const Clock::time_point start = Clock::now();
        button->click();
        Repaint();
        return Since(start);
    }
};

using Command = std::function<void(benchmark::State&, Window&)>;

// Clicks the button with the tree as Set leaves it, rebuilt before every click.
Command OnFreshTree(TButton* const TForm1::*button)
{
    return [button](benchmark::State& state, Window& w) {
        for (auto _ : state) {
            w.Reset();
            state.SetIterationTime(w.Click(w.form.*button));
        }
    };
}

// Clicks the button on the same tree again and again, with the log emptied in between.
Command Repeated(TButton* const TForm1::*button)
{
    return [button](benchmark::State& state, Window& w) {
        w.Reset();
        for (auto _ : state) {
            w.Settle();
            state.SetIterationTime(w.Click(w.form.*button));
        }
    };
}

void Set(benchmark::State& state, Window& w)
{
    for (auto _ : state) {
        w.Settle();
        state.SetIterationTime(w.Click(w.form.Button1));
    }
}

void Add(benchmark::State& state, Window& w)
{
    // Keys not in the tree: odd ones, at random, or where the chain is deepest: past its
    // end, or for a zig-zag in its middle.
    w.Reset();
    std::mt19937 rng(7);
    const auto n = static_cast<std::int32_t>(w.keys.size());
    std::int32_t next = w.shape == Shape::ZigZag ? n | 1 : 2 * n + 1;
    for (auto _ : state) {
        w.form.Edit1->SetText(QString::number(w.shape == Shape::Random ? static_cast<std::int32_t>(rng() | 1) : next));
        next += 2;
        state.SetIterationTime(w.Click(w.form.Button9));
    }
}

void Find(benchmark::State& state, Window& w)
{
    w.Reset();
    size_t i = 0;
    for (auto _ : state) {
        w.form.Edit1->SetText(QString::number(w.keys[i++ % w.keys.size()]));
        state.SetIterationTime(w.Click(w.form.Button2));
    }
}

void Delete(benchmark::State& state, Window& w)
{
    // Every key in turn, in a random order; each goes back in (untimed) after its Delete.
    w.Reset();
    std::vector<std::int32_t> order = w.keys;
    std::shuffle(order.begin(), order.end(), std::mt19937(8));
    size_t i = 0;
    for (auto _ : state) {
        const std::int32_t key = order[i++ % order.size()];
        w.form.Edit1->SetText(QString::number(key));
        state.SetIterationTime(w.Click(w.form.Button7));
        InsertKey(Root, key);
    }
}

// What Set does once its keys are in: the picture, the outline and the repaint.
void SetAfterInsertion(benchmark::State& state, Window& w)
{
    for (auto _ : state) {
        w.Reset();
        const Clock::time_point start = Clock::now();
        ListSideways(Root, 0);
        ShowOutline(Root);
        FlushDeferred();
        Repaint();
        state.SetIterationTime(Since(start));
    }
}

// The toolkit's floor for a listing: the same number of key lines appended at once to a
// plain text edit like the log, then repainted.
void ListingFloor(benchmark::State& state, Shape shape, int n)
{
    const QString text = NumberTexts(Keys(shape, n)).join(QLatin1Char('\n'));
    QPlainTextEdit log;
    {
        const TForm1 form;
        log.setFont(form.Memo1->font());
        log.resize(form.Memo1->size());
    }
    log.setLineWrapMode(QPlainTextEdit::WidgetWidth);
    log.show();
    QApplication::processEvents();
    for (auto _ : state) {
        log.clear();
        const Clock::time_point start = Clock::now();
        log.appendPlainText(text);
        Repaint();
        state.SetIterationTime(Since(start));
    }
}

// The same output as Set's straight through Qt: the picture's lines appended at once to
// a plain text edit like the log, and the outline built detached in a tree widget like
// the outline, attached once and expanded.
void Floor(benchmark::State& state, Shape shape, int n)
{
    // The log text is the picture itself, as ListSideways writes it into a hidden window;
    // the stock widgets take the places and the font the window gives its own.
    QString text;
    Node* root = nullptr;
    QWidget window;
    auto* log = new QPlainTextEdit(&window);
    auto* outline = new QTreeWidget(&window);
    {
        TForm1 form;
        form.Memo1->clear();
        Root = MakeTree(Keys(shape, n));
        ListSideways(Root, 0);
        FlushDeferred();
        text = form.Memo1->toPlainText();
        std::swap(root, Root);  // kept for the outline below, past the window's end
        window.setFont(form.ClientArea()->font());
        window.resize(form.ClientArea()->size());
        log->setGeometry(form.Memo1->geometry());
        outline->setGeometry(form.TreeView1->geometry());
    }
    log->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    outline->setHeaderHidden(true);
    outline->setUniformRowHeights(true);
    window.show();
    QApplication::processEvents();

    for (auto _ : state) {
        log->clear();
        const Clock::time_point start = Clock::now();
        log->appendPlainText(text);
        outline->clear();
        std::vector<std::pair<Node*, QTreeWidgetItem*>> pending{{root, nullptr}};
        QTreeWidgetItem* top = nullptr;
        while (!pending.empty()) {
            const auto [node, parent] = pending.back();
            pending.pop_back();
            const QStringList label{QString::number(node->Key)};
            auto* item = parent ? new QTreeWidgetItem(parent, label) : (top = new QTreeWidgetItem(label));
            if (node->Left)
                pending.emplace_back(node->Left, item);
            if (node->Right)
                pending.emplace_back(node->Right, item);
        }
        outline->addTopLevelItem(top);
        outline->expandAll();
        Repaint();
        state.SetIterationTime(Since(start));
    }
    FreeTree(root);
}

void Register(const std::string& name, std::function<void(benchmark::State&)> run)
{
    Row(name, std::move(run))->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.2);
}

}  // namespace

void RegisterWindowBenchmarks()
{
    // Boxes (the notice that a picture is too long) are recorded, not shown.
    SetMessageBoxHook([](const TMessageBoxRequest&) {});
    const std::vector<std::pair<std::string, Command>> commands = {
        {"Set", Set},
        {"SetAfterInsertion", SetAfterInsertion},
        {"Add", Add},
        {"Find", Find},
        {"Delete", Delete},
        {"PreOrder", Repeated(&TForm1::Button3)},
        {"InOrder", Repeated(&TForm1::Button10)},
        {"PostOrder", Repeated(&TForm1::Button11)},
        {"Balance", OnFreshTree(&TForm1::Button4)},
        {"DeleteAll", OnFreshTree(&TForm1::Button8)},
    };
    for (Shape shape : {Shape::Random, Shape::Sorted, Shape::ZigZag}) {
        for (int n : {1000, 10000, 100000}) {
            const std::string suffix = std::string("/") + Name(shape) + "/" + std::to_string(n);
            for (const auto& [name, command] : commands) {
                Register("cmd/" + name + suffix,
                         [shape, n, command = command](benchmark::State& state) {
                             Window w(shape, n);
                             command(state, w);
                         });
            }
            if (shape == Shape::ZigZag)
                continue;
            // Qt's tree view overflows the stack on a chain some 26,000 deep.
            if (shape == Shape::Random || n <= 10000)
                Register("floor/Set" + suffix, [shape, n](benchmark::State& state) { Floor(state, shape, n); });
            Register("floor/listing" + suffix, [shape, n](benchmark::State& state) { ListingFloor(state, shape, n); });
        }
    }
    // The other order that makes a chain, for Set: each row goes in next to the last one.
    for (int n : {1000, 10000, 100000}) {
        Register("cmd/Set/descending/" + std::to_string(n), [n](benchmark::State& state) {
            Window w(Shape::Descending, n);
            Set(state, w);
        });
    }
}
