// Shared by the benchmark programs: the keys they use and the results table.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

using Clock = std::chrono::steady_clock;

namespace benchmark {
class State;
}
struct Node;
class TForm1;

// Seconds from start until now.
double Since(Clock::time_point start);
// What the event loop does once a command returns: it runs the layouts the views put
// off, then paints what changed. Three rounds cover a layout that asks for a paint.
void Repaint();

// n distinct keys in a fixed random order (the same in every run), all even, so that odd
// keys are known to be absent.
std::vector<std::int32_t> RandomKeys(int n);
// 0, 2, 4, ... in ascending order: the grid that makes a chain.
std::vector<std::int32_t> SortedKeys(int n);

// A tree of n of those random keys, each inserted from the root.
Node* RandomTree(int n);
// The grid holding the keys, a row each.
void FillGrid(TForm1& form, const std::vector<std::int32_t>& keys);
// Times Set from the form's grid, painted as the event loop would, with the log cleared
// between rounds.
void TimeSet(benchmark::State& state, TForm1& form);

// Bytes the heap holds for the program right now.
std::size_t HeapInUse();

void RegisterCoreBenchmarks();
void RegisterWindowBenchmarks();
void RegisterLogBenchmarks();
void RegisterOutlineBenchmarks();
void RegisterDrawingBenchmarks();
void RegisterStepsBenchmarks();
void RegisterStepsWindowBenchmarks();
void RegisterDeepStepsBenchmarks();
void RegisterMemoryBenchmarks();

// The median of each benchmark's repeats, by name: seconds per iteration and counters.
struct Result {
    double seconds = 0;
    std::map<std::string, double> counters;
};
using Results = std::map<std::string, Result>;

// The median in seconds, or a negative value when the benchmark did not run.
double Seconds(const Results& results, const std::string& name);
// Milliseconds, and a ratio, as the tables print them ("-" for what did not run).
std::string Ms(double seconds);
std::string Ratio(double a, double b);
// The median of a over that of b, or a negative value when either did not run.
double SecondsRatio(const Results& results, const std::string& a, const std::string& b);

// A ratio and the most it may be, for the targets.
struct LogFigure {
    std::string what;
    double value;
    double limit;
};
// Prints the log's tables; returns the log's figures held to targets.
std::vector<LogFigure> PrintLogTable(const Results& results);

// Prints the outline's table.
void PrintOutlineTable(const Results& results);
// Prints the drawing window's table; returns its figures held to targets.
std::vector<LogFigure> PrintDrawingTable(const Results& results);

// Prints the steps' table; returns its figures held to targets.
std::vector<LogFigure> PrintStepsTable(const Results& results);

// Prints the memory table; returns its figures held to targets.
std::vector<LogFigure> PrintMemoryTable(const Results& results);

// Prints the tables of ratios and the targets they are held to.
void PrintTables(const Results& results);
