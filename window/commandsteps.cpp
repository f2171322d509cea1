#include "commandsteps.h"

#include "platform/grids.h"
#include "platform/sysutils.h"
#include "tree/Unit2.h"

StepRecorder::StepRecorder()
{
    Recording = &record;
}

StepRecorder::~StepRecorder()
{
    if (Recording == &record)
        Recording = nullptr;
}

namespace {

const Node* LeftOf(const Node* n)
{
    return n->Left;
}
const Node* RightOf(const Node* n)
{
    return n->Right;
}
std::int32_t KeyOf(const Node* n)
{
    return n->Key;
}

std::vector<TreeSteps::Event> Events(const StepRecord& record)
{
    std::vector<TreeSteps::Event> events;
    events.reserve(record.events.size());
    for (const StepEvent& e : record.events)
        events.push_back({static_cast<TreeSteps::Event::Kind>(e.kind), e.noChild, e.node, e.child});
    return events;
}

static_assert(int(TreeSteps::Event::Compare) == int(StepEvent::Compare) &&
              int(TreeSteps::Event::Walk) == int(StepEvent::Walk) &&
              int(TreeSteps::Event::LinkLeft) == int(StepEvent::LinkLeft) &&
              int(TreeSteps::Event::LinkRight) == int(StepEvent::LinkRight) &&
              int(TreeSteps::Event::LinkRoot) == int(StepEvent::LinkRoot) &&
              int(TreeSteps::Event::Release) == int(StepEvent::Release));

}  // namespace

void SetStepsBefore(TreeSteps& steps, const Node* root)
{
    steps.setBefore(root, LeftOf, RightOf, KeyOf);
}

QStringList GridRows(const TStringGrid* grid)
{
    QStringList rows;
    if (!grid)
        return rows;
    rows.reserve(grid->RowCount());
    for (int r = 0; r < grid->RowCount(); ++r)
        rows.push_back(grid->Cell(0, r));
    return rows;
}

void MakeSetSteps(TreeSteps& steps, const QStringList& rows, const Node* after)
{
    // The rows as Set reads them, up to the first it cannot.
    std::vector<std::int32_t> keys;
    keys.reserve(static_cast<std::size_t>(rows.size()));
    bool stopped = false;
    QString refused;
    for (const QString& row : rows) {
        try {
            keys.push_back(ReadKey(row));
        } catch (const Exception&) {
            stopped = true;
            refused = row;
            break;
        }
    }
    steps.makeSet(keys, stopped, refused, after, LeftOf, RightOf, KeyOf);
}

void MakeCommandSteps(TreeSteps& steps, TreeSteps::Command command, std::int32_t key, StepRecorder& recorder,
                      const Node* after, const TStringGrid* grid)
{
    std::vector<TreeSteps::Event> events = Events(recorder.record);
    recorder.record.events.clear();
    switch (command) {
    case TreeSteps::Command::None:
        break;
    case TreeSteps::Command::Find:
        steps.makeFind(key, events);
        break;
    case TreeSteps::Command::Add:
        // On an empty tree the handler makes the key the root itself, without InsertKey.
        if (events.empty() && after && after->Key == key && !after->Left && !after->Right)
            events.push_back({TreeSteps::Event::LinkRoot, false, 0, key});
        steps.makeAdd(key, events);
        break;
    case TreeSteps::Command::Delete:
        steps.makeDelete(key, events);
        break;
    case TreeSteps::Command::Set:
        MakeSetSteps(steps, GridRows(grid), after);
        break;
    case TreeSteps::Command::PreOrder:
    case TreeSteps::Command::InOrder:
    case TreeSteps::Command::PostOrder:
        steps.makeListing(command);
        break;
    case TreeSteps::Command::Balance:
        steps.makeBalance();
        break;
    case TreeSteps::Command::DeleteAll:
        steps.makeDeleteAll();
        break;
    }
}
