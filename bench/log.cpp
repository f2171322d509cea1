// The log on the offscreen window, each step timed until the window is repainted: writing a
// listing into it, typing at the end of a long log, jumping to its end, a screen reader's
// questions after each move of the cursor, and typing into one very long line.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "bench.h"
#include "tests/samples.h"
#include "platform/deferred.h"
#include "platform/memo.h"
#include "window/Unit1.h"

namespace {

// A key as the window system delivers it to the focused log.
void Key(QWidget* log, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(log, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(log, &release);
}

// The shown main window, its log holding n keys a line (nothing, for n = 0), with the
// focus in the log.
struct Log {
    TForm1 form;
    TMemo* memo = form.Memo1;
    QStringList lines;

    explicit Log(int n)
    {
        lines = NumberTexts(RandomKeys(n));
        form.show();
        memo->setFocus();
        memo->clear();
        Write();
    }
    // The program writes the lines after what the log holds, as the window does.
    void Write()
    {
        for (const QString& line : std::as_const(lines))
            memo->Lines->Add(line);
        FlushDeferred();
        Repaint();
    }
    double Step(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {})
    {
        const Clock::time_point start = Clock::now();
        Key(memo, key, modifiers, text);
        Repaint();
        return Since(start);
    }
    // Each iteration one keystroke at the cursor: a character, then Backspace, in turn.
    void Type(benchmark::State& state)
    {
        bool typed = false;
        for (auto _ : state) {
            state.SetIterationTime(typed ? Step(Qt::Key_Backspace) : Step(Qt::Key_5, {}, QStringLiteral("5")));
            typed = !typed;
        }
    }
};

// The name of a long-line benchmark, less the line's length.
std::string LongLineName(bool spaces, bool atStart)
{
    return std::string("log/longline/") + (spaces ? "spaces/" : "digits/") + (atStart ? "start/" : "end/");
}

// The program writes a listing of n lines into an emptied log.
void Append(benchmark::State& state, int n)
{
    Log log(n);
    for (auto _ : state) {
        log.memo->clear();
        Repaint();
        const Clock::time_point start = Clock::now();
        log.Write();
        state.SetIterationTime(Since(start));
    }
}

// One keystroke at the end of an n-line log: a character, then Backspace, in turn.
void TypeAtEnd(benchmark::State& state, int n)
{
    Log log(n);
    Key(log.memo, Qt::Key_End, Qt::ControlModifier);
    log.Type(state);
}

// Ctrl+End from the top of an n-line log, then (untimed) back.
void ScrollToEnd(benchmark::State& state, int n)
{
    Log log(n);
    for (auto _ : state) {
        Key(log.memo, Qt::Key_Home, Qt::ControlModifier);
        Repaint();
        state.SetIterationTime(log.Step(Qt::Key_End, Qt::ControlModifier));
    }
}

// What a screen reader asks each time the cursor goes down a line of an n-line log, from
// a random line on: the line at the caret, the caret and the selection. Per move; the
// move itself is not timed.
void ReaderLine(benchmark::State& state, int n)
{
    Log log(n);
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(log.memo)->textInterface();
    std::mt19937 rng(9);
    constexpr int Moves = 20;
    for (auto _ : state) {
        int at = static_cast<int>(rng() % (text->characterCount() / 2));
        double seconds = 0;
        for (int i = 0; i < Moves; ++i) {
            text->setCursorPosition(at);
            const Clock::time_point start = Clock::now();
            int from = 0, to = 0;
            benchmark::DoNotOptimize(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &from, &at));
            text->selection(0, &from, &to);
            seconds += Since(start);
        }
        state.SetIterationTime(seconds / Moves);
    }
}

// One keystroke in a log whose only line holds length characters, digits with or without
// a space after every ninth: at the line's start or end, a character, then Backspace.
void LongLine(benchmark::State& state, int length, bool spaces, bool atStart)
{
    Log log(0);
    const QString unit = spaces ? QStringLiteral("123456789 ") : QStringLiteral("1234567890");
    log.memo->setPlainText(unit.repeated(length / 10));
    Key(log.memo, atStart ? Qt::Key_Home : Qt::Key_End, Qt::ControlModifier);
    Repaint();
    log.Type(state);
}

// iterations: a fixed count, where the untimed work of a step outweighs the timed one.
void Register(const std::string& name, std::function<void(benchmark::State&)> run, int iterations = 0)
{
    benchmark::internal::Benchmark* b = Row(name, std::move(run));
    b->UseManualTime()->Unit(benchmark::kMillisecond);
    if (iterations > 0)
        b->Iterations(iterations);
    else
        b->MinTime(0.2);
}

}  // namespace

void RegisterLogBenchmarks()
{
    for (int n : {10000, 100000}) {
        const std::string size = std::to_string(n);
        Register("log/append/" + size, [n](benchmark::State& s) { Append(s, n); });
        Register("log/type/" + size, [n](benchmark::State& s) { TypeAtEnd(s, n); });
        Register("log/end/" + size, [n](benchmark::State& s) { ScrollToEnd(s, n); });
        Register("log/reader/" + size, [n](benchmark::State& s) { ReaderLine(s, n); }, 200);
    }
    for (int length : {100000, 1000000}) {
        for (const bool spaces : {false, true}) {
            for (const bool atStart : {false, true}) {
                Register(LongLineName(spaces, atStart) + std::to_string(length), [=](benchmark::State& s) { LongLine(s, length, spaces, atStart); });
            }
        }
    }
}

std::vector<LogFigure> PrintLogTable(const Results& results)
{
    std::printf("\nThe log on the window, ms, until repainted (medians)\n\n");
    std::printf("| step                                      | 10^4 lines | 10^5 lines | 10^4 to 10^5 |\n");
    std::printf("|-------------------------------------------|------------|------------|--------------|\n");
    std::vector<LogFigure> figures;
    const std::pair<const char*, const char*> steps[] = {
        {"append", "writing a listing into the emptied log"},
        {"type", "a keystroke at the end"},
        {"end", "Ctrl+End from the top"},
        {"reader", "a screen reader's line, caret, selection"},
    };
    for (const auto& [key, label] : steps) {
        std::string name = "log/";
        name += key;
        const double small = Seconds(results, name + "/10000");
        const double big = Seconds(results, name + "/100000");
        std::printf("| %-41s | %10s | %10s | %12s |\n", label, Ms(small).c_str(), Ms(big).c_str(), Ratio(big, small).c_str());
        // Writing a listing costs what its lines do; the rest do not grow with the log.
        std::string what = "log, ";
        what += label;
        figures.push_back({what + ", growth from 10^4 to 10^5 lines", small > 0 && big >= 0 ? big / small : -1,
                           name == "log/append" ? 12.0 : 2.0});
    }
    std::printf("\nA keystroke in the log's one line, ms, until repainted (medians)\n\n");
    std::printf("| the line                   | 10^5 chars | 10^6 chars | 10^5 to 10^6 |\n");
    std::printf("|----------------------------|------------|------------|--------------|\n");
    for (const bool spaces : {false, true}) {
        for (const bool atStart : {false, true}) {
            const std::string name = LongLineName(spaces, atStart);
            const double small = Seconds(results, name + "100000");
            const double big = Seconds(results, name + "1000000");
            const std::string label = std::string(spaces ? "words" : "digits only") + (atStart ? ", at its start" : ", at its end");
            std::printf("| %-26s | %10s | %10s | %12s |\n", label.c_str(), Ms(small).c_str(), Ms(big).c_str(),
                        Ratio(big, small).c_str());
            figures.push_back({"a keystroke in a line of 10^6 " + label + ", against 50 ms", big >= 0 ? big / 0.05 : -1, 1});
            figures.push_back({"a keystroke in a line of " + label + ", growth from 10^5 to 10^6 chars",
                               small > 0 && big >= 0 ? big / small : -1, 12});
        }
    }
    return figures;
}
