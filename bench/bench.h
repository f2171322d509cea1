// Shared by the benchmark programs: the keys they use and the results table.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// n distinct keys in a fixed random order (the same in every run), all even, so that odd
// keys are known to be absent.
std::vector<std::int32_t> RandomKeys(int n);
// 0, 2, 4, ... in ascending order: the grid that makes a chain.
std::vector<std::int32_t> SortedKeys(int n);

// Bytes the heap holds for the program right now.
std::size_t HeapInUse();

void RegisterCoreBenchmarks();
void RegisterWindowBenchmarks();
void RegisterLogBenchmarks();

// The median of each benchmark's repeats, by name: seconds per iteration and counters.
struct Result {
    double seconds = 0;
    std::map<std::string, double> counters;
};
using Results = std::map<std::string, Result>;

// A ratio and the most it may be, for the targets.
struct LogFigure {
    std::string what;
    double value;
    double limit;
};
// Prints the log's tables; returns the log's figures held to targets.
std::vector<LogFigure> PrintLogTable(const Results& results);

// Prints the tables of ratios and the targets they are held to.
void PrintTables(const Results& results);
