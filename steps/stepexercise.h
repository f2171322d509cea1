// Practice on a tree of its own: an exercise made from a seed, the same exercise on every
// machine and Qt version, so that a teacher can give a class the same one by its number.
//
// An exercise is a tree of 7 to 31 keys (the keys in the order they are inserted, the first
// the root) and a command on it, its key chosen so that over the seeds every case comes
// up: Find of a key there and of one not there, Add, Delete of a leaf, of a node with only
// a left or only a right child, and of one with two children whose predecessor is its left
// child or lies deeper, the three listings, and Balance. Its steps are made by running the
// tree's routines on a tree of the exercise's own (window/exercisesteps.h).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "treecommand.h"

struct Exercise {
    // What the exercise was made to show.
    enum class Aim : std::uint8_t {
        FindFound,
        FindAbsent,
        Add,
        DeleteLeaf,
        DeleteLeftOnly,
        DeleteRightOnly,
        DeletePredecessorChild,   // two children, the predecessor the left child
        DeletePredecessorDeeper,  // two children, the predecessor further down
        PreOrder,
        InOrder,
        PostOrder,
        Balance,
    };
    static constexpr int AimCount = 12;
    static constexpr int FewestKeys = 7, MostKeys = 31;

    std::uint32_t seed = 0;
    std::vector<std::int32_t> keys;  // distinct, in the order they are inserted
    Aim aim = Aim::FindFound;
    TreeCommand command = TreeCommand::None;
    std::int32_t key = 0;  // Find, Add, Delete

    // "exercise 4127"
    QString title() const;
    bool operator==(const Exercise&) const = default;
};

// The exercise of seed.
Exercise MakeExercise(std::uint32_t seed);
