#include "Unit1.h"

#include <algorithm>

#include "drawingwindow.h"
#include "platform/accessibility.h"
#include "platform/comctrls.h"
#include "platform/grids.h"
#include "platform/memo.h"
#include "platform/random.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"
#include "steps/codelines.h"
#include "steps/steprecord.h"
#include "tree/Unit2.h"
#include "ui_Unit1.h"

TForm1* Form1 = nullptr;
Node* Root = nullptr;

namespace {

// The layout, its controls made inside the client area.
std::unique_ptr<Ui::TForm1> SetUp(QWidget* client)
{
    auto ui = std::make_unique<Ui::TForm1>();
    ui->setupUi(client);
    return ui;
}

// Set reads row of the grid, whose text is text; a text that is not a number ends Set,
// and is recorded as its last step when a recorder listens.
std::int32_t ReadRow(const QString& text, int row, StepRecorder* record)
{
    try {
        return ReadKey(text);
    } catch (...) {
        if (record) {
            StepEvent refused{StepKind::RowRefused, row == 0 ? SetLine::ReadFirst : SetLine::ReadRow};
            refused.a = row;
            record->add(refused);
            record->refusedText = text;
        }
        throw;
    }
}

}  // namespace

TForm1::TForm1()
    : ui(SetUp(ClientArea())),
      TreeView1(ui->TreeView1),
      StringGrid1(ui->StringGrid1),
      Memo1(ui->Memo1),
      Edit1(ui->Edit1),
      Button1(ui->Button1),
      Button2(ui->Button2),
      Button3(ui->Button3),
      Button4(ui->Button4),
      Button5(ui->Button5),
      Button6(ui->Button6),
      Button7(ui->Button7),
      Button8(ui->Button8),
      Button9(ui->Button9),
      Button10(ui->Button10),
      Button11(ui->Button11)
{
    // The tree routines reach the log and the outline through Form1, FormCreate included.
    Form1 = this;
    ApplyLayout();

    const struct {
        TButton* button;
        void (TForm1::*handler)();
    } bindings[] = {
        {Button1, &TForm1::Button1Click},   {Button2, &TForm1::Button2Click},
        {Button3, &TForm1::Button3Click},   {Button4, &TForm1::Button4Click},
        {Button5, &TForm1::Button5Click},   {Button6, &TForm1::Button6Click},
        {Button7, &TForm1::Button7Click},   {Button8, &TForm1::Button8Click},
        {Button9, &TForm1::Button9Click},   {Button10, &TForm1::Button10Click},
        {Button11, &TForm1::Button11Click},
    };
    // What each command does to the tree or reads of it, for the views that follow it (TreeChanges).
    const std::pair<void (TForm1::*)(), TreeCommand> changes[] = {
        {&TForm1::Button1Click, TreeCommand::Set},     {&TForm1::Button9Click, TreeCommand::Add},
        {&TForm1::Button2Click, TreeCommand::Find},    {&TForm1::Button7Click, TreeCommand::Delete},
        {&TForm1::Button4Click, TreeCommand::Balance}, {&TForm1::Button8Click, TreeCommand::DeleteAll},
        {&TForm1::Button3Click, TreeCommand::ListPreOrder}, {&TForm1::Button10Click, TreeCommand::ListInOrder},
        {&TForm1::Button11Click, TreeCommand::ListPostOrder},
    };
    for (const auto& b : bindings) {
        const auto change = std::find_if(std::begin(changes), std::end(changes),
                                         [&](const auto& c) { return c.first == b.handler; });
        if (change == std::end(changes)) {
            b.button->SetOnClick([this, handler = b.handler] { (this->*handler)(); });
            continue;
        }
        b.button->SetOnClick([this, handler = b.handler, command = change->second] {
            const TreeCommandNotice notice(command, Edit1->Text());
            (this->*handler)();
        });
    }
    AttachDrawingWindow(this);

    FormCreate();
}

TForm1::~TForm1()
{
    // Nothing can show or reach the tree once its window is gone, and no step records its end.
    const StepsPaused paused;
    FreeTree(Root);
    Root = nullptr;
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::FormCreate()
{
    Randomize();
    for (int r = 0; r < StringGrid1->RowCount(); ++r)
        StringGrid1->Cells[0][r] = IntToStr(Random(100));
}

void TForm1::Button1Click()
{
    StepRecorder* const record = StepRecorder::current();
    // Row 0 is read before anything changes, so a bad first row leaves all as it was.
    const std::int32_t first = ReadRow(StringGrid1->Cells[0][0], 0, record);
    if (record)
        record->add(StepKind::Drop, SetLine::NewTree, 0);
    {
        // Its steps show the old tree released at once, not node by node.
        const StepsPaused paused;
        FreeTree(Root);
    }
    Root = NewNode(first);
    if (record)
        record->add(StepKind::Row, SetLine::NewTree, first, nullptr);
    // Each row goes in from where the last one went: a sorted column costs O(1) a row
    // instead of a walk down the whole chain.
    InsertPath path(Root);
    try {
        for (int r = 1; r < StringGrid1->RowCount(); ++r)
            path.Insert(ReadRow(StringGrid1->Cells[0][r], r, record));
    } catch (...) {
        // The rows before the bad one are the tree now, and the next command works on it:
        // the outline must not go on showing the tree that was dropped.
        ShowOutline(Root);
        throw;
    }
    ListSideways(Root, 0);
    ShowOutline(Root);
}

void TForm1::Button2Click()
{
    const std::int32_t key = ReadKey(Edit1->Text());
    const QString answer = FindKey(Root, key) ? QStringLiteral("Элемент ") + IntToStr(key) + QStringLiteral(" есть!")
                                              : QStringLiteral("Элемента ") + IntToStr(key) + QStringLiteral(" нет!");
    Memo1->Lines->Add(answer);
    // Whoever pressed Find hears the answer, not only whoever reads the log.
    Announce(Memo1, answer);
}

void TForm1::Button3Click() { ListPreOrder(Root); }

void TForm1::Button4Click()
{
    const int n = CountNodes(Root);
    auto keys = std::make_unique<std::int32_t[]>(n);
    int position = 0;
    CollectKeys(Root, position, keys.get());
    if (StepRecorder* const record = StepRecorder::current())
        record->add(StepKind::Drop, BalanceLine::FreeOld, 0);
    {
        // Its steps show the old tree released at once, not node by node.
        const StepsPaused paused;
        FreeTree(Root);
    }
    Root = nullptr;  // nothing may point at released nodes while the new tree is built
    BuildBalanced(Root, 0, n, keys.get());
    ShowOutline(Root);
}

void TForm1::Button5Click() { StringGrid1->SetRowCount(StringGrid1->RowCount() + 1); }

void TForm1::Button6Click() { StringGrid1->SetRowCount(StringGrid1->RowCount() - 1); }

void TForm1::Button7Click()
{
    const std::int32_t key = ReadKey(Edit1->Text());
    Root = RemoveKey(Root, key);
    ShowOutline(Root);
}

void TForm1::Button8Click()
{
    FreeTree(Root);
    Root = nullptr;
    TreeView1->Items->Clear();
}

void TForm1::Button9Click()
{
    const std::int32_t key = ReadKey(Edit1->Text());
    // Inserting needs a root to hang the key from; on an empty tree the key becomes it.
    if (Root) {
        InsertKey(Root, key);
    } else {
        Root = NewNode(key);
        if (StepRecorder* const record = StepRecorder::current())
            record->add(StepKind::Attach, AddLine::EmptyTree, key, nullptr);
    }
    ShowOutline(Root);
}

void TForm1::Button10Click() { ListInOrder(Root); }

void TForm1::Button11Click() { ListPostOrder(Root); }
