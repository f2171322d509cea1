// Joins the tree's record of a command to the steps the drawing goes through.
//
// While a StepRecorder lives, FindKey, InsertKey and RemoveKey record what they do; the
// drawing keeps one only while it is open, so a closed drawing costs the routines nothing.
// After a command, MakeCommandSteps turns what it recorded (or, for the whole-tree
// commands, the tree and the grid) into the steps of a TreeSteps whose tree before the
// command was given with setBefore, and empties the record for the next command.
#pragma once

#include <QString>
#include <cstdint>

#include "tree/steprecord.h"
#include "widgets/treesteps.h"

struct Node;
class TStringGrid;

class StepRecorder {
public:
    StepRecorder();
    ~StepRecorder();
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    StepRecord record;
};

// The tree before a command, from the tree itself (a layout of it does as well: see
// TreeSteps::setBefore).
void SetStepsBefore(TreeSteps& steps, const Node* root);

// command ran with key (Find, Add, Delete) on the tree before given to steps; after is the
// tree it left (Root), grid the grid Set read (only Set reads it).
void MakeCommandSteps(TreeSteps& steps, TreeSteps::Command command, std::int32_t key, StepRecorder& recorder,
                      const Node* after, const TStringGrid* grid);
