/*
 * Feeds TreeSteps the tree through accessor lambdas, then the recorded events.
 */
#include "commandsteps.h"

#include "tree/Unit2.h"

void SetStepsBefore(TreeSteps& steps, const Node* root)
{
    steps.setBefore(
        root, [](const Node* n) { return static_cast<const Node*>(n->Left); },
        [](const Node* n) { return static_cast<const Node*>(n->Right); }, [](const Node* n) { return n->Key; });
}

void MakeCommandSteps(TreeSteps& steps, TreeCommand command, std::int32_t key, StepRecorder& recorder)
{
    steps.make(command, key, recorder.events, recorder.refusedText);
    // Must follow make, which takes the events and refused text from the recorder.
    recorder.clear();
}
