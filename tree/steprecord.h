// What the single-key routines (FindKey, InsertKey, RemoveKey) did, for the drawing's steps.
//
// While Recording points at a record, each of those routines appends one event per node it
// compares or walks through and per link it sets, in its own order; with Recording null they
// pay one test of a pointer a node and behave exactly as without it. Events name nodes by
// their keys, which stay meaningful once a node is released. Whole-tree commands (Set, the
// listings, Balance, DeleteAll) record nothing: their steps follow from the tree itself.
#pragma once

#include <cstdint>
#include <vector>

struct StepEvent {
    enum Kind : std::uint8_t {
        Compare,    // the sought key compared with node's key
        Walk,       // node reached on the walk to the in-order predecessor
        LinkLeft,   // node's Left set to child (none when noChild)
        LinkRight,  // node's Right set to child
        LinkRoot,   // the root set to child (node unused)
        Release,    // node released
    };
    Kind kind;
    bool noChild;
    std::int32_t node;
    std::int32_t child;
};

struct StepRecord {
    std::vector<StepEvent> events;

    void Add(StepEvent::Kind kind, std::int32_t node, const std::int32_t* child = nullptr)
    {
        events.push_back({kind, child == nullptr, node, child ? *child : 0});
    }
};

// The record being written, or null.
inline StepRecord* Recording = nullptr;
