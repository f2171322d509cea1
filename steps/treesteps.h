// The steps of one command over the tree, to be gone through forward and back: the model
// behind the drawing's steps bar, its code panel and its sentence, with no widget.
//
// How it is driven (window/commandsteps.h feeds it from the program):
//  1. setBefore(...) copies the tree as it is when the command starts (from any node type,
//     through readers); the nodes are numbered in in-order, as the drawing's layout numbers
//     them, so that a key's node is found by halving and a listing's order is the numbering.
//  2. make(...) turns what the routines recorded while the command ran (steprecord.h) into
//     steps, in time linear in the record: Find, Add and Delete a step an event; Set a step
//     a row; Balance a step a node placed, its collecting read off the numbering; DeleteAll a
//     step a node released, in the order FreeTree released them; the listings (which record
//     nothing) a step a key, read off the walk's order and not stored.
//  3. goTo(k) moves to step k (0 is the start: the tree before the command; count() - 1 the
//     end: the tree the command left). Each step changes at most a few links, applied
//     forward or undone back in O(1), so a step costs no more than the marks it moves, and
//     going to the first or the last step is linear. goTo says whether the shape changed
//     (a new layout is due) or only the marks.
//  4. At the current step: the tree as it stands (root(), left(), right(), key() over
//     const Node*, for the layout's one-call build), the node worked on (currentNode()),
//     the path from the root to it (path(), in time proportional to its length), the
//     sentence, the code and its lit line (the line the routine recorded), the counters,
//     the output strip, and for Delete the node standing apart and the links the routine
//     has set that the drawing does not follow yet.
//
// The tree at a step is always a proper tree. Delete's relinking sets links one at a time,
// and between them a subtree can be linked from two nodes: a node stays drawn under the
// parent that drew it until that parent lets go of it or leaves the tree; a link to a node
// drawn elsewhere is pending (pendingLinks()), and a node the routine has unhooked stands
// apart (apartNode()) until it is linked in again or released.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <atomic>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "steprecord.h"
#include "treecommand.h"

class TreeSteps {
    Q_DECLARE_TR_FUNCTIONS(TreeSteps)

public:
    struct Node {
        std::int32_t key;
        std::int32_t left, right;  // numbers of nodes, -1 for none
    };

    // A link the routine has set that the drawing does not follow yet.
    struct Link {
        const Node* from;
        bool left;
        const Node* to;
    };

    // DeleteAll of more nodes than this is one step.
    static constexpr int ReleaseStepsLimit = 1000;

    // The tree before the command, read once; root may be null.
    template <typename NodePtr, typename Left, typename Right, typename Key>
    void setBefore(NodePtr root, Left left, Right right, Key key);

    // The steps of command, run on the tree before with key (Add, Find, Delete), from what
    // the routines recorded meanwhile; refusedText: the row Set could not read. A record
    // that does not fit the tree before ends the steps where it stops fitting.
    void make(TreeCommand command, std::int32_t key, const std::vector<StepEvent>& events,
              const QString& refusedText = QString());

    TreeCommand command() const { return shownCommand; }
    // The key Find, Add or Delete worked with.
    std::int32_t commandKey() const { return workedKey; }
    int count() const { return static_cast<int>(steps.size()) + walkCount; }
    int current() const { return currentStep; }
    // Moves to step k (clamped); true when the tree's shape changed on the way.
    bool goTo(int k);
    // What step k changes, when it only hangs a leaf or takes one away (Add's link, a row
    // of Set, a Delete of a leaf): the leaf, the node it hangs from and on which side. Read
    // while the tree stands at step k - 1 or k (the leaf's own links are the same at both).
    struct LeafChange {
        const Node* leaf;
        const Node* parent;
        bool left;
        bool hung;  // going forward over step k hangs the leaf, else takes it away
    };
    bool leafChange(int k, LeafChange& change) const;

    // The tree at the current step.
    const Node* root() const { return node(rootId); }
    const Node* left(const Node* n) const { return node(n->left); }
    const Node* right(const Node* n) const { return node(n->right); }
    static std::int32_t key(const Node* n) { return n->key; }
    // The node the step works on, or null; it may stand apart from the tree.
    const Node* currentNode() const { return node(stepAt(currentStep).node); }
    // The nodes from the root down to the current one (empty when it is not in the tree),
    // each the left or the right child of the one before.
    std::vector<const Node*> path() const;
    // The current node's depth, -1 when it is not in the tree.
    int depth() const { return static_cast<int>(path().size()) - 1; }
    // Key comparisons the routine has made up to the current step (Set: those of each
    // row's descent from the root).
    std::int64_t comparisons() const;
    const Node* apartNode() const;
    // The step ends off the tree: the key is not there (Find, Delete), and the path ends at
    // the node below which it would hang.
    bool offTree() const;
    std::vector<Link> pendingLinks() const;

    // The output strip: the keys written so far (listings) or Balance's array; the lit one
    // (-1 for none). Empty for the other commands.
    int stripSize() const;
    std::int32_t stripKey(int i) const;
    int stripLit() const;

    // The step's sentence, and the routine's code with the step's line.
    QString sentence() const { return sentence(currentStep); }
    QString sentence(int k) const;
    QStringList code() const;
    int codeLine() const { return codeLine(currentStep); }
    int codeLine(int k) const;
    // The step's kind (what the routine did), for those who check the steps against it.
    StepKind kindOf(int k) const { return stepAt(k).kind; }
    // What step k names, for those who ask about it before it shows (the quiz): node and
    // other as the step names them (null for none; Row: the node it hangs from as other;
    // Case: the replacement as other), the side, and its numbers a and b where they are
    // not the step's links (Case: the case; Row: the row and its depth; Place: the part
    // [a, b); Write and Collect: the position).
    struct Facts {
        StepKind kind;
        bool left;
        const Node* node;
        const Node* other;
        std::int32_t a, b;
    };
    Facts factsOf(int k) const
    {
        const Step s = stepAt(k);
        return {s.kind, s.left, node(s.node), node(s.other), s.a, s.b};
    }
    // The command's name and key, as the steps bar names it ("Find 45").
    QString title() const;

    // Heap bytes the steps and their copy of the tree hold.
    std::size_t bytes() const;

    // Another number whenever the model is made, its tree before read, or it is assigned or
    // copied: what a caller keeps of its nodes (their addresses) holds while it stays.
    std::uint64_t identity() const { return ident.value; }

private:
    struct Identity {
        static std::uint64_t next()
        {
            static std::atomic<std::uint64_t> last{0};
            return ++last;
        }
        std::uint64_t value = next();
        Identity() = default;
        Identity(const Identity&) : value(next()) {}
        Identity& operator=(const Identity&)
        {
            value = next();
            return *this;
        }
    };
    Identity ident;
    using Kind = StepKind;
    // What a step does to the links.
    enum class Change : std::uint8_t {
        None,
        Attach,  // other's side (the root's when other is -1): -1 -> node
        Detach,  // other's side: node -> -1
        List,    // changes[a, b)
    };
    struct Step {
        Kind kind;
        Change change;
        bool left;           // the side of other the step works on
        std::uint8_t line;   // the line of the routine's listing
        std::int32_t node;   // the node worked on, -1 for none
        std::int32_t other;  // a second node, -1 for none (or the root's slot)
        std::int32_t a, b;   // numbers the step names
    };
    struct LinkChange {
        std::int32_t from;  // -1: the root
        bool left;
        std::int32_t before, after;
    };
    // Delete's state that no link of the drawn tree holds.
    struct Apart {
        std::int32_t node = -1;
        struct Pending {
            std::int32_t from, to;
            bool left;
        };
        Pending pending[2]{};
        int pendingCount = 0;
    };

    // Forgets the steps made (not the nodes).
    void clearSteps(TreeCommand command);
    // Back to the tree before, ready to make command's steps.
    void reset(TreeCommand command);
    void push(Kind kind, std::uint8_t line, std::int32_t node = -1, std::int32_t other = -1, std::int32_t a = 0,
              std::int32_t b = 0);
    void pushAttach(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other, bool left,
                    std::int32_t a = 0, std::int32_t b = 0);
    void pushDetach(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other, bool left);
    // Starts a List change step; then change() adds to it.
    void pushChanges(Kind kind, std::uint8_t line, std::int32_t node, std::int32_t other);
    void change(std::int32_t from, bool left, std::int32_t after);
    std::int32_t& slot(std::int32_t from, bool left)
    {
        return from < 0 ? rootId : (left ? nodes[static_cast<std::size_t>(from)].left : nodes[static_cast<std::size_t>(from)].right);
    }
    std::int32_t addNode(std::int32_t key);
    // The node of the tree before that holds key, or -1 (the numbering is in-order).
    std::int32_t beforeNodeOf(std::int32_t key) const;
    // Follows the routine's descent from the root: one step an event compared (Less,
    // Greater, or equal), each checked against the copy; returns the index after them.
    std::size_t descend(const std::vector<StepEvent>& events, std::size_t i);
    void apply(int k, bool forward);
    bool reshapes(int k) const;
    // Step k's index in steps, -1 for a step of the walk.
    int stored(int k) const;
    std::int32_t apartOf(int k) const;
    std::vector<std::int32_t> preOrder() const;
    std::vector<std::int32_t> postOrder() const;
    void makeSingle(const std::vector<StepEvent>& events);
    void makeDeleteSteps(const std::vector<StepEvent>& events, std::size_t i);
    void makeSet(const std::vector<StepEvent>& events);
    void makeListing();
    void makeBalance(const std::vector<StepEvent>& events);
    void makeDeleteAll(const std::vector<StepEvent>& events);
    Step stepAt(int k) const;
    // The line a step of the walk lights: a listing's write, Balance's collecting.
    std::uint8_t walkLine() const;
    const Node* node(std::int32_t id) const { return id < 0 ? nullptr : &nodes[static_cast<std::size_t>(id)]; }

    TreeCommand shownCommand = TreeCommand::None;
    std::int32_t workedKey = 0;
    std::vector<Node> nodes;  // the tree before in [0, beforeCount), then the nodes made
    std::int32_t beforeCount = 0;
    std::int32_t beforeRoot = -1;
    std::int32_t rootId = -1;
    std::vector<Step> steps;
    std::vector<LinkChange> changes;
    std::vector<std::int64_t> comparedUpTo;  // comparisons up to each stored step (Find, Add, Delete, Set)
    std::vector<Apart> aparts;               // Delete: beside each stored step
    // Steps [walkFirst, walkFirst + walkCount) are read off walkOrder (or, empty, the numbers 0..).
    int walkFirst = 0;
    int walkCount = 0;
    Kind walkKind = Kind::Write;
    std::vector<std::int32_t> walkOrder;
    QString refusedRow;             // Set: the text of the row it could not read
    std::int32_t firstNewNode = 0;  // Set, Balance: the first node made
    // While making: comparisons so far, and Delete's state apart from the drawn tree.
    std::int64_t comparisonsMade = 0;
    Apart apartWhileMaking;
    int currentStep = 0;
};

template <typename NodePtr, typename Left, typename Right, typename Key>
void TreeSteps::setBefore(NodePtr root, Left left, Right right, Key key)
{
    // In in-order, without recursion: a chain is as deep as it is long.
    ident = {};
    nodes.clear();
    beforeRoot = -1;
    // A node whose left subtree is being walked: its parent's number when it is a right
    // child (-1 for the root), and its left child's number once that is numbered.
    struct Pending {
        NodePtr node;
        std::int32_t parent;  // -1: the root
        bool isLeft;
        std::int32_t leftChild;
    };
    std::vector<Pending> pending;
    NodePtr n = root;
    std::int32_t parent = -1;
    bool isLeft = false;
    while (n || !pending.empty()) {
        for (; n; n = left(n)) {
            if constexpr (std::is_pointer_v<NodePtr>)
                if (NodePtr r = right(n))
                    __builtin_prefetch(r);
            pending.push_back({n, parent, isLeft, -1});
            isLeft = true;
        }
        const Pending p = pending.back();
        pending.pop_back();
        const auto i = static_cast<std::int32_t>(nodes.size());
        nodes.push_back({static_cast<std::int32_t>(key(p.node)), p.leftChild, -1});
        if (p.isLeft)
            pending.back().leftChild = i;
        else if (p.parent >= 0)
            nodes[static_cast<std::size_t>(p.parent)].right = i;
        else
            beforeRoot = i;
        n = right(p.node);
        parent = i;
        isLeft = false;
    }
    beforeCount = static_cast<std::int32_t>(nodes.size());
    rootId = beforeRoot;
    clearSteps(TreeCommand::None);
}
