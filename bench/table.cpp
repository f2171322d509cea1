// The tables ./bench prints: times, the ratios between them, and the targets.
#include <cstdio>
#include <string>
#include <utility>

#include "bench.h"

// Turns the results map into Markdown tables on standard output, then into a verdict. Rows are
// looked up by name, and a missing row travels as -1 through the ratios until a formatter prints
// it as a dash or a target is counted as not run. PrintTables drives the order: the tables come
// first, some of them handing back figures with limits, and the targets are judged after them. The
// verdict comes last because it reads the two counters that judging the targets fills in.
double Seconds(const Results& results, const std::string& name)
{
    const auto found = results.find(name);
    return found == results.end() ? -1 : found->second.seconds;
}

// The denominator must be above zero while the numerator may be zero, so an absent row on either
// side gives -1 and not a misleading quotient.
double SecondsRatio(const Results& results, const std::string& a, const std::string& b)
{
    const double x = Seconds(results, a), y = Seconds(results, b);
    return x >= 0 && y > 0 ? x / y : -1;
}

// Takes seconds and prints milliseconds, with fewer decimals as the time grows: 0.000005 s gives
// 0.00500, 0.0042 s gives 4.200, 0.25 s gives 250.0 and 2.5 s gives 2500.
std::string Ms(double seconds)
{
    if (seconds < 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, seconds < 1e-5 ? "%.5f" : seconds < 0.01 ? "%.3f" : seconds < 1 ? "%.1f" : "%.0f",
                  seconds * 1e3);
    return text;
}

// Takes the two times, not their quotient, so that an absent one still shows as a dash; 0.3 and
// 0.2 give 1.50x.
std::string Ratio(double a, double b)
{
    if (a < 0 || b <= 0)
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", a / b);
    return text;
}

namespace {

// These sizes and the shape names below are pieces of the row names that Cmd builds, so they must
// match what the window benchmarks register; a mismatch shows up only as empty cells or targets
// not run.
const int Sizes[] = {1000, 10000, 100000};
const char* const Shapes[] = {"random", "sorted", "zigzag"};

// Target raises both counters and PrintTables reads them for the verdict. They are not reset, so a
// second call in the same process would add to the first.
int failures = 0;
int notRun = 0;

// Prints a target's row: the figure, the most it may be, and whether it is met.
void Target(const std::string& what, double value, double limit, const std::string& note = {})
{
    // A negative value means that a row was absent; it counts apart from the failures, so a
    // filtered run does not fail for what it left out.
    if (value < 0) {
        std::printf("| %s | - | %.1fx | not run |\n", what.c_str(), limit);
        ++notRun;
        return;
    }
    // The unrounded value is compared, and equality passes: 1.304 against 1.3 prints as 1.30x and
    // is still NOT MET.
    const bool met = value <= limit;
    failures += !met;
    std::printf("| %s | %.2fx | %.1fx | %s%s |\n", what.c_str(), value, limit, met ? "met" : "NOT MET", note.c_str());
}

std::string Cmd(const std::string& command, const char* shape, int n)
{
    return "cmd/" + command + "/" + shape + "/" + std::to_string(n);
}

// Counts the divisions by ten, so it is exact only for powers of ten: 100000 gives 10^5, but 5000
// would give 10^3.
std::string Power(int n)
{
    int e = 0;
    for (; n >= 10; n /= 10)
        ++e;
    return "10^" + std::to_string(e);
}

std::string Bytes(const Results& results, const std::string& name)
{
    const auto r = results.find(name);
    // The counter is checked before at() is called below, since at() throws on a missing key.
    if (r == results.end() || !r->second.counters.count("bytes_per_key"))
        return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", r->second.counters.at("bytes_per_key"));
    return text;
}

// The commands as the table names them, and the button each one is.
const std::pair<const char*, const char*> Commands[] = {
    {"Set", "Set"},
    {"Add", "Add"},
    {"Find", "Find"},
    {"Delete", "Delete (every key in turn)"},
    {"PreOrder", "Прямой (pre-order)"},
    {"InOrder", "Возрастание (in-order)"},
    {"PostOrder", "Обратный (post-order)"},
    {"Balance", "Balance"},
    {"DeleteAll", "DeleteAll"},
};

void PrintCore(const Results& results)
{
    std::printf("\nTree core against `std::set`, the same random keys, each inserted, then each found:\n\n");
    std::printf("| keys | tree, ms | std::set, ms | tree / set | tree, bytes/key | std::set, bytes/key |\n");
    std::printf("|------|----------|--------------|------------|-----------------|---------------------|\n");
    for (int n : {1000, 10000, 100000, 1000000}) {
        const std::string tree = "core/tree/" + std::to_string(n), set = "core/set/" + std::to_string(n);
        std::printf("| %s | %s | %s | %s | %s | %s |\n", Power(n).c_str(), Ms(Seconds(results, tree)).c_str(),
                    Ms(Seconds(results, set)).c_str(), Ratio(Seconds(results, tree), Seconds(results, set)).c_str(),
                    Bytes(results, tree).c_str(), Bytes(results, set).c_str());
    }
}

void PrintCommands(const Results& results)
{
    std::printf("\nCommands on the window, ms, from grids of random, of sorted (ascending) and of zig-zag "
                "keys:\n\n");
    std::printf("| command | random 10^3 | 10^4 | 10^5 | growth 10^4 to 10^5 | sorted 10^3 | 10^4 | 10^5 | growth | "
                "zig-zag 10^3 | 10^4 | 10^5 | growth | sorted / random at 10^5 | zig-zag / random |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    // time(shape, n): a row's median, or negative; a shape missing from a row leaves its
    // columns empty. ownRandom false: the random columns are another row's, kept for the
    // ratios alone.
    auto row = [&](const std::string& label, auto time, bool ownRandom = true) {
        std::printf("| %s |", label.c_str());
        for (const char* shape : Shapes) {
            // The shape is compared as a std::string, by its text and not by pointer. Either of
            // the two larger sizes is enough to show the group; a size missing within it then
            // prints a dash.
            const bool shown = (ownRandom || std::string(shape) != "random") &&
                               (time(shape, 100000) >= 0 || time(shape, 10000) >= 0);
            for (int n : Sizes)
                std::printf(" %s |", shown ? Ms(time(shape, n)).c_str() : "");
            std::printf(" %s |", shown ? Ratio(time(shape, 100000), time(shape, 10000)).c_str() : "");
        }
        for (const char* shape : {"sorted", "zigzag"}) {
            // Random times are asked for even when their own columns are hidden, which is why a
            // row with ownRandom false must still answer for random.
            const double ordered = time(shape, 100000), random = time("random", 100000);
            std::printf(" %s |", ordered >= 0 ? Ratio(ordered, random).c_str() : "");
        }
        std::printf("\n");
    };
    for (const auto& [command, label] : Commands) {
        const std::string c = command;
        row(label, [&](const char* shape, int n) { return Seconds(results, Cmd(c, shape, n)); });
        // The two extra rows belong directly under Set, so the other commands stop here.
        if (c != "Set")
            continue;
        row("Set after its insertion",
            [&](const char* shape, int n) { return Seconds(results, Cmd("SetAfterInsertion", shape, n)); });
        // In the sorted columns; its random columns would repeat Set's.
        row("Set, descending grid", [&](const char* shape, int n) {
            const std::string s = shape;
            // Descending times stand in for the sorted ones. For zigzag the name is built with
            // "none", which no row is registered under, so the lookup gives -1 and those columns
            // stay empty.
            return Seconds(results, Cmd("Set", s == "sorted" ? "descending" : s == "random" ? "random" : "none", n));
        }, false);
    }
    row("floor for Set's output", [&](const char* shape, int n) {
        return Seconds(results, std::string("floor/Set/") + shape + "/" + std::to_string(n));
    });
    row("floor for a listing's output", [&](const char* shape, int n) {
        return Seconds(results, std::string("floor/listing/") + shape + "/" + std::to_string(n));
    });
}

void PrintTargets(const Results& results, const std::vector<std::vector<LogFigure>>& figures)
{
    std::printf("\nTargets:\n\n");
    std::printf("| target | measured | at most | |\n");
    std::printf("|---|---|---|---|\n");
    const double core = Seconds(results, "core/tree/1000000"), set = Seconds(results, "core/set/1000000");
    // Only the denominator needs a guard: an absent numerator is -1, and -1 over a positive time
    // is still negative, which Target takes as not run. The growth targets below rely on the same
    // thing.
    Target("tree insert + find at 10^6 random keys, against std::set", set > 0 ? core / set : -1, 0.9);
    const double setRandom = Seconds(results, Cmd("Set", "random", 100000));
    const double floor = Seconds(results, "floor/Set/random/100000");
    Target("Set from a 10^5-row random grid, against the floor", floor > 0 ? setRandom / floor : -1, 1.3);
    for (const auto& [command, label] : Commands) {
        for (const char* shape : Shapes) {
            const double big = Seconds(results, Cmd(command, shape, 100000));
            const double small = Seconds(results, Cmd(command, shape, 10000));
            const std::string what = std::string(command) + ", " + shape + ", growth from 10^4 to 10^5 keys";
            // Where Qt's own handling of the same output grows as much, say so.
            const std::string c = command;
            // The suffix test picks out PreOrder, InOrder and PostOrder, the listings. Other
            // commands get an empty prefix and so no note.
            const std::string floor = c == "Set" ? "floor/Set/" : c.ends_with("Order") ? "floor/listing/" : "";
            std::string note;
            if (!floor.empty()) {
                const double floorBig = Seconds(results, floor + shape + "/100000");
                const double floorSmall = Seconds(results, floor + shape + "/10000");
                // Zig-zag has no floor rows, so both times are -1 and the note is left out.
                if (floorBig >= 0 || floorSmall >= 0)
                    note = "; its floor " + Ratio(floorBig, floorSmall);
            }
            // Ten times the keys in linear time gives 10x, so 12 leaves a little room; growth as n
            // log n would give 10 * 5 / 4 = 12.5 and miss.
            Target(what, small > 0 ? big / small : -1, 12, note);
        }
    }
    // Grids that make a chain: each row goes in next to the last one, so Set keeps pace
    // with a random grid (which draws its picture; a chain's is too long and gets a notice).
    for (const char* order : {"descending"}) {
        const double big = Seconds(results, Cmd("Set", order, 100000));
        const double small = Seconds(results, Cmd("Set", order, 10000));
        Target(std::string("Set, ") + order + ", growth from 10^4 to 10^5 keys", small > 0 ? big / small : -1, 12);
    }
    for (const char* order : {"sorted", "descending", "zigzag"}) {
        const double ordered = Seconds(results, Cmd("Set", order, 100000));
        Target(std::string("Set at 10^5, ") + order + " against random",
               setRandom > 0 && ordered >= 0 ? ordered / setRandom : -1, 2);
    }
    for (const auto& [command, label] : Commands) {
        // For Set, also the part after the insertion, where the picture and outline differ.
        const std::string c = command;
        // Set is judged here without its insertion; the whole of Set was already held against
        // random in the loop above.
        const std::string measured = c == "Set" ? "SetAfterInsertion" : c;
        const double random = Seconds(results, Cmd(measured, "random", 100000));
        for (const char* order : {"sorted", "zigzag"}) {
            const double ordered = Seconds(results, Cmd(measured, order, 100000));
            Target(c + " at 10^5, " + order + " against random" + (c == "Set" ? " (after its insertion)" : ""),
                   random > 0 && ordered >= 0 ? ordered / random : -1, 2);
        }
    }
    for (const std::vector<LogFigure>& part : figures)
        for (const LogFigure& figure : part)
            Target(figure.what, figure.value, figure.limit);
}

}  // namespace

// The calls that return figures print their own tables as they run, so their order here is the
// order on the page, and all must finish before PrintTargets judges what they returned.
void PrintTables(const Results& results, int unclean)
{
    std::printf("\n---- The tables, as the README shows them ----\n");
    PrintCore(results);
    PrintCommands(results);
    std::vector<std::vector<LogFigure>> figures;
    figures.push_back(PrintLogTable(results));
    PrintOutlineTable(results);
    figures.push_back(PrintDrawingTable(results));
    figures.push_back(PrintStepsTable(results));
    figures.push_back(PrintDeepTable(results));
    figures.push_back(PrintMemoryTable(results));
    PrintTargets(results, figures);

    // The repeats of a row that spread widely make its ratios the least sure.
    std::printf("\nRows whose repeats spread by more than 10%% (coefficient of variation):");
    int spread = 0;
    for (const auto& [name, result] : results) {
        if (result.spread > 0.1) {
            // The local counter picks the separator, so the first name gets no comma, and
            // afterwards it tells whether any were printed. A result's own spread is a fraction:
            // 0.12 prints as 12%.
            std::printf("%s %s %.0f%%", spread++ ? "," : "", name.c_str(), 100 * result.spread);
        }
    }
    std::printf("%s\n", spread ? "." : " none.");
    if (unclean)
        std::printf("\n%d repeats started with a tree or nodes an earlier row left alive: their figures are "
                    "not from a clean state (a row must hold nothing once it returns).\n",
                    unclean);
    // Adds one however many repeats were unclean, which is enough to turn the verdict.
    failures += unclean > 0;
    // A failure outranks a row that was not run, so the milder wording appears only when every
    // measured target was met.
    std::printf("\n%s\n", failures ? "Some targets are NOT met."
                            : notRun ? "Every target measured is met; some were not run."
                                     : "Every target is met.");
}
