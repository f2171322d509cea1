// The log on the offscreen window, each step timed until the window is repainted: writing a
// listing into it, typing at the end of a long log, jumping to its end, a screen reader's
// questions after each move of the cursor, and typing into one very long line.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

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
#include "platform/stdctrls.h"
#include "tree/Unit2.h"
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

// Set of n random keys from the grid, with the sideways picture it writes into the log.
void SetWithPicture(benchmark::State& state, int n)
{
    TForm1 form;
    FillGrid(form, RandomKeys(n));
    form.show();
    form.Memo1->clear();
    Repaint();
    int lines = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        form.Button1->click();
        Repaint();
        state.SetIterationTime(Since(start));
        lines = form.Memo1->lineCount();
        form.Memo1->clear();
        FlushDeferred();
        Repaint();
    }
    state.counters["log_lines"] = lines;
}

// The heap in use, mapped blocks too: a large array of lines is one.
std::size_t HeapAndMapsInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// The bytes a line of the sideways picture of n random keys takes in the log: the heap
// the log grows by when the picture is written into it.
void PictureMemory(benchmark::State& state, int n)
{
    TForm1 form;
    form.Memo1->clear();
    Node* root = RandomTree(n);
    double bytes = 0;
    for (auto _ : state) {
        form.Memo1->clear();
        FlushDeferred();
        const std::size_t before = HeapAndMapsInUse();
        const Clock::time_point start = Clock::now();
        ListSideways(root, 0);
        FlushDeferred();
        state.SetIterationTime(Since(start));
        bytes = (static_cast<double>(HeapAndMapsInUse()) - static_cast<double>(before)) / n;
    }
    FreeTree(root);
    state.counters["bytes_per_line"] = bytes;
}

// The resident memory of the process, MiB.
double ResidentMiB()
{
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Sets of n random keys one after another on the shown window, each writing its picture
// below the last: how much the resident memory grows a Set, after the first.
void SetsInARow(benchmark::State& state, int n)
{
    TForm1 form;
    FillGrid(form, RandomKeys(n));
    form.show();
    Repaint();
    constexpr int Sets = 7;
    double growth = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        double first = 0;
        for (int set = 0; set < Sets; ++set) {
            form.Button1->click();
            Repaint();
            if (set == 0)
                first = ResidentMiB();
        }
        state.SetIterationTime(Since(start) / Sets);
        growth = (ResidentMiB() - first) / (Sets - 1);
    }
    state.counters["rss_mib_per_set"] = growth;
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
    Register("log/set/picture/random/1000000", [](benchmark::State& s) { SetWithPicture(s, 1000000); }, 3);
    for (int n : {100000, 1000000})
        Register("memory/log/picture/" + std::to_string(n), [n](benchmark::State& s) { PictureMemory(s, n); }, 3);
    Register("memory/log/sets/random/100000", [](benchmark::State& s) { SetsInARow(s, 100000); }, 1);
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
    // The picture of 10^6 random keys: what a line of it takes in the log, and Set with it
    // against the same Set less writing it (Set refused the picture before the log kept its
    // lines as depths and keys).
    const auto memory = results.find("memory/log/picture/1000000");
    const double bytes = memory == results.end() ? -1 : memory->second.counters.at("bytes_per_line");
    const double set = Seconds(results, "log/set/picture/random/1000000");
    const double picture = Seconds(results, "memory/log/picture/1000000");
    std::printf("\nThe sideways picture of 10^6 random keys in the log (medians)\n\n");
    std::printf("| memory log: bytes a picture line           | %8.1f |\n", bytes);
    std::printf("| Set with its picture, ms                   | %8s |\n", Ms(set).c_str());
    std::printf("| the picture alone (written and shown), ms  | %8s |\n", Ms(picture).c_str());
    std::printf("| Set against Set less the picture           | %8s |\n", Ratio(set, set - picture).c_str());
    const auto sets = results.find("memory/log/sets/random/100000");
    const double perSet = sets == results.end() ? -1 : sets->second.counters.at("rss_mib_per_set");
    std::printf("| seven Sets of 10^5: RSS growth a Set, MiB   | %8.1f |\n", perSet);
    figures.push_back({"memory log: bytes a line of the picture of 10^6 keys, against 16", bytes >= 0 ? bytes / 16 : -1, 1});
    figures.push_back({"memory log: seven Sets of 10^5 in a row, RSS growth a Set against 5 MiB", sets == results.end() ? -1 : perSet / 5, 1});
    figures.push_back({"Set of 10^6 random keys with its picture, against Set less the picture",
                       set >= 0 && picture >= 0 && set > picture ? set / (set - picture) : -1, 2});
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
