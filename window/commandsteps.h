// Joins the tree's record of a command to the steps the drawing goes through.
//
// While a StepRecorder lives, FindKey, InsertKey and RemoveKey record what they do; the
// drawing keeps one only while it is open, so a closed drawing costs the routines nothing.
// After a command, MakeCommandSteps turns what it recorded (or, for the whole-tree
// commands, the tree and the grid) into the steps of a TreeSteps whose tree before the
// command was given with setBefore, and empties the record for the next command.
//
// The drawing, when open, drives it so:
//     std::optional<StepRecorder> recorder;      // emplaced when the drawing opens, reset when it closes
//     TreeSteps steps;
//     // on the notice that a command ran (only when a key was read, for Find, Add and
//     // Delete; a Set that failed still has steps: the rows before), before laying out the
//     // new tree, the tree before from the layout the drawing still shows (SetStepsBefore
//     // gives the same from a tree before the command)
//     steps.setBefore(layout);
//     MakeCommandSteps(steps, command, key, *recorder, Root, Form1->StringGrid1);
//     steps.goTo(0);                             // or stay on the last step, the result
//     // each step: steps.goTo(k) (true: lay the tree out again from steps.root(),
//     // steps.left/right/key), then steps.currentNode(), path(), sentence(), codeLine(), ...
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "tree/steprecord.h"
#include "widgets/steps/treesteps.h"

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

// The grid's column as Set reads it, kept for steps made later (the grid may change).
QStringList GridRows(const TStringGrid* grid);
// Set's steps from the rows it read (GridRows) and the tree it left.
void MakeSetSteps(TreeSteps& steps, const QStringList& rows, const Node* after);

// command ran with key (Find, Add, Delete) on the tree before given to steps; after is the
// tree it left (Root), grid the grid Set read (only Set reads it).
void MakeCommandSteps(TreeSteps& steps, TreeSteps::Command command, std::int32_t key, StepRecorder& recorder,
                      const Node* after, const TStringGrid* grid);
