#include "exercisesteps.h"

#include <algorithm>
#include <memory>

#include "commandsteps.h"
#include "steps/codelines.h"
#include "tree/Unit2.h"

namespace {

// Released when it goes, without a record.
struct OwnTree {
    Node* root = nullptr;
    ~OwnTree()
    {
        const StepsPaused paused;
        FreeTree(root);
    }
};

}  // namespace

bool MakeExerciseSteps(TreeSteps& steps, const Exercise& exercise)
{
    std::vector<std::int32_t> sorted = exercise.keys;
    std::sort(sorted.begin(), sorted.end());
    if (sorted.empty() || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
        return false;
    const bool there = std::binary_search(sorted.begin(), sorted.end(), exercise.key);
    if ((exercise.command == TreeCommand::Add && there) || (exercise.command == TreeCommand::Delete && !there) ||
        exercise.command == TreeCommand::None)
        return false;

    OwnTree tree;
    {
        const StepsPaused paused;
        tree.root = NewNode(exercise.keys.front());
        for (std::size_t i = 1; i < exercise.keys.size(); ++i)
            InsertKey(tree.root, exercise.keys[i]);
    }
    SetStepsBefore(steps, tree.root);
    StepRecorder recorder;
    switch (exercise.command) {
    case TreeCommand::Find:
        FindKey(tree.root, exercise.key);
        break;
    case TreeCommand::Add:
        InsertKey(tree.root, exercise.key);
        break;
    case TreeCommand::Delete:
        tree.root = RemoveKey(tree.root, exercise.key);
        break;
    case TreeCommand::Balance: {
        // As the Balance command runs them, the old tree released as one step.
        const int n = CountNodes(tree.root);
        auto keys = std::make_unique<std::int32_t[]>(static_cast<std::size_t>(n));
        int position = 0;
        CollectKeys(tree.root, position, keys.get());
        recorder.add(StepKind::Drop, BalanceLine::FreeOld, 0);
        {
            const StepsPaused paused;
            FreeTree(tree.root);
        }
        tree.root = nullptr;
        BuildBalanced(tree.root, 0, n, keys.get());
        break;
    }
    default:
        // The listings record nothing (their steps are read off the tree before) and write
        // into the main window's log: they are not run.
        break;
    }
    MakeCommandSteps(steps, exercise.command, exercise.key, recorder);
    return true;
}
