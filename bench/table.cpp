// The tables ./bench prints: times, the ratios between them, and the targets.
#include <cstdio>
#include <string>
#include <utility>

#include "bench.h"

double Seconds(const Results& results, const std::string& name)
{
    const auto found = results.find(name);
    return found == results.end() ? -1 : found->second.seconds;
}

double SecondsRatio(const Results& results, const std::string& a, const std::string& b)
{
    const double x = Seconds(results, a), y = Seconds(results, b);
    return x >= 0 && y > 0 ? x / y : -1;
}

std::string Ms(double seconds)
{
    if (seconds < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, seconds < 1e-5 ? "%.5f" : seconds < 0.01 ? "%.3f" : seconds < 1 ? "%.1f" : "%.0f",
                  seconds * 1e3);
    return text;
}

std::string Ratio(double a, double b)
{
    if (a < 0 || b <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", a / b);
    return text;
}

namespace {

const int Sizes[] = {1000, 10000, 100000};

int failures = 0;
int notRun = 0;

void Target(const char* what, double value, double limit, const std::string& note = {})
{
    if (value < 0) {
        std::printf("  %-66s      -  (at most %.1fx)  not run\n", what, limit);
        ++notRun;
        return;
    }
    const bool met = value <= limit;
    failures += !met;
    std::printf("  %-66s %6.2fx  (at most %.1fx)  %s%s\n", what, value, limit, met ? "met" : "NOT MET",
                note.c_str());
}

std::string Cmd(const std::string& command, const char* shape, int n)
{
    return "cmd/" + command + "/" + shape + "/" + std::to_string(n);
}

}  // namespace

void PrintTables(const Results& results)
{
    std::printf("\nTree core against std::set: the same random keys, each inserted, then each found "
                "(medians)\n\n");
    std::printf("| keys    | tree, ms | std::set, ms | tree / set | tree, bytes/key | std::set, bytes/key |\n");
    std::printf("|---------|----------|--------------|------------|-----------------|---------------------|\n");
    for (int n : {1000, 10000, 100000, 1000000}) {
        const std::string size = std::to_string(n);
        const auto tree = results.find("core/tree/" + size), set = results.find("core/set/" + size);
        if (tree == results.end() || set == results.end())
            continue;
        std::printf("| %-7d | %8s | %12s | %10s | %15.1f | %19.1f |\n", n, Ms(tree->second.seconds).c_str(),
                    Ms(set->second.seconds).c_str(), Ratio(tree->second.seconds, set->second.seconds).c_str(),
                    tree->second.counters.at("bytes_per_key"), set->second.counters.at("bytes_per_key"));
    }

    std::printf("\nCommands on the window, from the click to the repainted window, ms (medians)\n\n");
    std::printf("| command                | random 10^3 | 10^4 | 10^5 | 10^4 to 10^5 | sorted 10^3 | 10^4 | 10^5 | "
                "10^4 to 10^5 | sorted / random at 10^5 |\n");
    std::printf("|------------------------|-------------|------|------|--------------|-------------|------|------|"
                "--------------|-------------------------|\n");
    const char* commands[] = {"Set", "Add", "Find", "Delete", "PreOrder", "InOrder", "PostOrder", "Balance",
                              "DeleteAll"};
    auto row = [&](const std::string& label, auto time) {
        std::printf("| %-22s |", label.c_str());
        for (const char* shape : {"random", "sorted"}) {
            for (int n : Sizes)
                std::printf(" %s |", Ms(time(shape, n)).c_str());
            std::printf(" %s |", Ratio(time(shape, 100000), time(shape, 10000)).c_str());
        }
        std::printf(" %s |\n", Ratio(time("sorted", 100000), time("random", 100000)).c_str());
    };
    for (const char* command : commands) {
        row(command, [&](const char* shape, int n) { return Seconds(results, Cmd(command, shape, n)); });
        if (std::string(command) == "Set")
            row("  after its insertion", [&](const char* shape, int n) {
                return Seconds(results, Cmd("SetAfterInsertion", shape, n));
            });
    }
    for (const auto& [label, order] : {std::pair{"  descending", "descending"}, std::pair{"  zig-zag", "zigzag"}}) {
        row(label, [&, order = order](const char* shape, int n) {
            return Seconds(results, Cmd("Set", std::string(shape) == "random" ? "random" : order, n));
        });
    }
    row("floor: Set's output", [&](const char* shape, int n) {
        return Seconds(results, std::string("floor/Set/") + shape + "/" + std::to_string(n));
    });
    row("floor: a listing's", [&](const char* shape, int n) {
        return Seconds(results, std::string("floor/listing/") + shape + "/" + std::to_string(n));
    });
    std::printf("\n\"descending\" and \"zig-zag\" (smallest, largest, next smallest, ...): Set from grids in "
                "those orders,\nin the sorted columns; their random columns repeat Set's.\n");
    std::printf("\"after its insertion\": the picture, the outline and the repaint that Set does once the keys "
                "are in.\nThe floors: the same log text appended at once to a plain text edit; for Set also the "
                "same outline\nbuilt detached in a QTreeWidget, attached once and expanded; then repainted. Qt's "
                "tree view overflows\nthe stack on the chain of 10^5, so that floor is missing.\n");

    const std::vector<LogFigure> logFigures = PrintLogTable(results);
    PrintOutlineTable(results);
    const std::vector<LogFigure> drawingFigures = PrintDrawingTable(results);
    const std::vector<LogFigure> stepsFigures = PrintStepsTable(results);
    const std::vector<LogFigure> memoryFigures = PrintMemoryTable(results);

    std::printf("\nTargets\n");
    const double core = Seconds(results, "core/tree/1000000"), set = Seconds(results, "core/set/1000000");
    Target("tree insert + find at 10^6 random keys, against std::set", set > 0 ? core / set : -1, 0.9);
    const double setRandom = Seconds(results, Cmd("Set", "random", 100000));
    const double floor = Seconds(results, "floor/Set/random/100000");
    Target("Set from a 10^5-row random grid, against the floor", floor > 0 ? setRandom / floor : -1, 1.3);
    for (const char* command : commands) {
        for (const char* shape : {"random", "sorted"}) {
            const double big = Seconds(results, Cmd(command, shape, 100000));
            const double small = Seconds(results, Cmd(command, shape, 10000));
            const std::string what = std::string(command) + ", " + shape + ", growth from 10^4 to 10^5 keys";
            // Where Qt's own handling of the same output grows as much, say so.
            const std::string c = command;
            const std::string floor = c == "Set" ? "floor/Set/" : c.ends_with("Order") ? "floor/listing/" : "";
            std::string note;
            if (!floor.empty()) {
                const double floorBig = Seconds(results, floor + shape + "/100000");
                const double floorSmall = Seconds(results, floor + shape + "/10000");
                note = "; its floor " + Ratio(floorBig, floorSmall);
            }
            Target(what.c_str(), small > 0 ? big / small : -1, 12, note);
        }
    }
    // Grids that make a chain: each row goes in next to the last one, so Set keeps pace
    // with a random grid (which draws its picture; a chain's is too long and gets a notice).
    for (const char* order : {"descending", "zigzag"}) {
        const std::string what = std::string("Set, ") + order + ", growth from 10^4 to 10^5 keys";
        const double big = Seconds(results, Cmd("Set", order, 100000));
        const double small = Seconds(results, Cmd("Set", order, 10000));
        Target(what.c_str(), small > 0 ? big / small : -1, 12);
    }
    for (const char* order : {"sorted", "descending", "zigzag"}) {
        const std::string what = std::string("Set at 10^5, ") + order + " against random";
        const double ordered = Seconds(results, Cmd("Set", order, 100000));
        Target(what.c_str(), setRandom > 0 && ordered >= 0 ? ordered / setRandom : -1, 2);
    }
    for (const char* command : commands) {
        // For Set, also the part after the insertion, where the picture and outline differ.
        const std::string measured = std::string(command) == "Set" ? "SetAfterInsertion" : command;
        const double sorted = Seconds(results, Cmd(measured, "sorted", 100000));
        const double random = Seconds(results, Cmd(measured, "random", 100000));
        const std::string what = std::string(command) + " at 10^5, sorted against random" +
                                 (std::string(command) == "Set" ? " (after its insertion)" : "");
        Target(what.c_str(), random > 0 && sorted >= 0 ? sorted / random : -1, 2);
    }
    for (const LogFigure& figure : logFigures)
        Target(figure.what.c_str(), figure.value, figure.limit);
    for (const LogFigure& figure : drawingFigures)
        Target(figure.what.c_str(), figure.value, figure.limit);
    for (const LogFigure& figure : stepsFigures)
        Target(figure.what.c_str(), figure.value, figure.limit);
    for (const LogFigure& figure : memoryFigures)
        Target(figure.what.c_str(), figure.value, figure.limit);
    std::printf("\n%s\n", failures ? "Some targets are NOT met."
                            : notRun ? "Every target measured is met; some were not run."
                                     : "Every target is met.");
}
