// An exercise's steps, told by the tree's own routines run on a tree of the exercise's own:
// Root, the log, the outline and the notices are never touched, and a recorder the program
// has attached (the drawing's) records nothing of it.
#pragma once

#include "steps/stepexercise.h"
#include "steps/treesteps.h"

// Builds exercise's tree, runs its command on it while a recorder listens, makes the steps
// from the tree before and the record, and releases the tree. An exercise that is not one
// MakeExercise makes (repeated keys, Add of a key there, Delete of one not there, which the
// routines would answer in the main window) makes no steps: false.
bool MakeExerciseSteps(TreeSteps& steps, const Exercise& exercise);
