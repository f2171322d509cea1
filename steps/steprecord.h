// What the tree's routines did, step by step, while a recorder listens.
//
// Each routine records a step where it compares, walks, links, places or releases: what the
// step is, the line of the routine's listing it is on (codelines.h), and the nodes it names.
// Nodes are named by their keys, which stay meaningful once a node is released; Set's rows
// name the node they hang from by its number among the nodes Set has placed (root 0), so
// that its steps are made in time linear in the rows. With no recorder attached a routine
// pays one test of a pointer, and does exactly what it does without.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

enum class StepKind : std::uint8_t {
    Start,        // the routine begins (node: the root's key, unless noNode)
    Less,         // compared node with the key: smaller, go left
    Greater,      // compared: greater, go right
    Found,        // Find: equal
    Absent,       // Find: ran off the tree below node (noNode: the tree is empty); left: the side
    Duplicate,    // Add: equal
    Attach,       // Add: the key hung from other on the left side or not (noOther: the root)
    Missing,      // Delete: the key is not there, below node (noNode: the tree is empty)
    Target,       // Delete: equal, node is the one to remove
    Case,         // Delete: which case (a: 0 leaf, 1 left only, 2 right only, 3 two); other the replacement
    WalkLeft,     // Delete: node reached going left once to the predecessor
    WalkRight,    // Delete: node reached going right
    Predecessor,  // Delete: node is the predecessor; other its parent
    PredRight,    // Delete: node's (the predecessor's) Right set to other
    ParentRight,  // Delete: node's (the predecessor's parent's) Right set to other
    PredLeft,     // Delete: node's Left set to other
    LinkIn,       // Delete: other (noOther: none) put where the target was, under node (noNode: Root); left: side
    Release,      // Delete: node released
    Drop,         // Set, Balance: the old tree released, as one step
    Row,          // Set: a row's key placed (node), under the placed node number other (noOther: the root); a: depth
    RowDuplicate, // Set: a row's key is there already, at placed node number other; a: its depth
    RowRefused,   // Set: the next row is not a number (the recorder keeps its text)
    Write,        // a listing writes node (made by the steps, not recorded)
    Collect,      // Balance: array[a] = node (made by the steps, not recorded)
    Place,        // Balance: the middle of [a, b) placed
    Free,         // FreeTree: node released, from other (noOther: the root); left: the side
    FreeAll,      // DeleteAll of a large tree, as one step (made by the steps)
};

// 20 bytes: Set of 10^6 rows keeps one a row until its steps are made.
struct StepEvent {
    StepKind kind;
    std::uint8_t line;  // in the routine's listing
    bool left : 1 = false;
    bool noNode : 1 = false;
    bool noOther : 1 = true;
    std::int32_t node = 0;
    std::int32_t other = 0;
    std::int32_t a = 0, b = 0;
};
static_assert(sizeof(StepEvent) == 20);

// Attached while it lives: the routines record into it. A recorder made while another is
// attached takes its place until it ends, and the one before comes back then, whatever
// order the two end in.
class StepRecorder {
public:
    StepRecorder();
    ~StepRecorder();
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    // The recorder the routines write into, or null.
    static StepRecorder* current() { return attached; }

    void add(const StepEvent& event) { events.push_back(event); }
    void add(StepKind kind, std::uint8_t line, std::int32_t node)
    {
        StepEvent event{kind, line};
        event.node = node;
        events.push_back(event);
    }
    // node with a second one (other), or none when other is null.
    void add(StepKind kind, std::uint8_t line, std::int32_t node, const std::int32_t* other, bool left = false)
    {
        StepEvent event{kind, line, left};
        event.node = node;
        event.noOther = other == nullptr;
        event.other = other ? *other : 0;
        events.push_back(event);
    }
    // Forgets what was recorded, giving the memory back.
    void clear();

    std::vector<StepEvent> events;
    QString refusedText;  // Set: the text of the row it could not read

private:
    friend class StepsPaused;
    StepRecorder* previous;
    static inline StepRecorder* attached = nullptr;
};

// While it lives nothing is recorded: a command whose steps show a routine's work as one
// step (Set and Balance releasing the old tree) pauses the recorder around it.
class StepsPaused {
public:
    StepsPaused();
    ~StepsPaused();
    StepsPaused(const StepsPaused&) = delete;
    StepsPaused& operator=(const StepsPaused&) = delete;

private:
    StepRecorder* saved;
};
