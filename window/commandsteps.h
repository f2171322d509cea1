// Joins the tree to the steps the drawing goes through.
//
// While a StepRecorder lives, the tree's routines record what they do; the drawing keeps
// one only while it is open, so a closed drawing costs the routines nothing. The drawing,
// when open, drives the steps so:
//     // on the notice that a command starts (TreeChanges::commandStarting): the tree before
//     SetStepsBefore(steps, Root);
//     // on the notice that it ran: its steps from the record, which is emptied
//     MakeCommandSteps(steps, command, key, recorder);
//     steps.goTo(0);                             // or stay on the last step, the result
//     // each step: steps.goTo(k) (true: lay the tree out again from steps.root(),
//     // steps.left/right/key), then steps.currentNode(), path(), sentence(), codeLine(), ...
// A command whose steps are made later (on the first step back) keeps its record until
// then: see DrawingSteps.
#pragma once

#include <cstdint>

#include "steps/steprecord.h"
#include "steps/treesteps.h"

struct Node;

// The tree before a command, read from the tree as the command starts.
void SetStepsBefore(TreeSteps& steps, const Node* root);

// command ran with key (Add, Find, Delete) on the tree given to SetStepsBefore: its steps
// from what recorder holds, which is emptied for the next command.
void MakeCommandSteps(TreeSteps& steps, TreeCommand command, std::int32_t key, StepRecorder& recorder);
