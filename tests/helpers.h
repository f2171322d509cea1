// Shared by the tests of the program: a window with a fixed start, recorded boxes, and
// readers for the log and the tree.
#pragma once

#include <QStringList>
#include <QTest>
#include <memory>
#include <set>
#include <vector>

#include "platform/comctrls.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/grids.h"
#include "platform/memo.h"
#include "platform/random.h"
#include "platform/stdctrls.h"
#include "outlines.h"
#include "samples.h"
#include "testmain.h"
#include "tree/Unit2.h"
#include "window/Unit1.h"

// Records the boxes shown while it lives, instead of showing them.
class BoxRecorder {
public:
    BoxRecorder()
    {
        previous = SetMessageBoxHook([this](const TMessageBoxRequest& r) { boxes.push_back(r); });
    }
    ~BoxRecorder() { SetMessageBoxHook(std::move(previous)); }
    std::vector<TMessageBoxRequest> boxes;

private:
    TMessageBoxHook previous;
};

// A fresh main window with a fixed start time and recorded boxes.
struct Window {
    static constexpr std::time_t FixedTime = 1700000000;

    Window()
    {
        SetRandomizeClock([] { return FixedTime; });
        form = std::make_unique<TForm1>();
    }
    ~Window()
    {
        form.reset();
        SetRandomizeClock({});
    }
    TForm1* operator->() const { return form.get(); }

    void SetGrid(const QStringList& rows)
    {
        form->StringGrid1->SetRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < rows.size(); ++r)
            form->StringGrid1->Cells[0][r] = rows[r];
    }
    void SetGrid(const std::vector<int>& keys) { SetGrid(NumberTexts(keys)); }
    // Runs a command as a click does.
    void Click(TButton* button) { button->click(); }
    void Type(const QString& text) { form->Edit1->SetText(text); }

    int LogCount() const { return form->Memo1->Lines->Count(); }
    QStringList LogFrom(int first) const
    {
        QStringList lines;
        for (int i = first; i < LogCount(); ++i)
            lines << form->Memo1->Lines->Strings(i);
        return lines;
    }
    // The lines a command appends.
    QStringList Logged(TButton* button)
    {
        const int before = LogCount();
        Click(button);
        return LogFrom(before);
    }

    BoxRecorder recorder;
    std::unique_ptr<TForm1> form;
};

// Shows the main window, runs Set on keys and opens the drawing with Ctrl+T, its window
// active and its view focused, as the steps' tests start; false, the failure recorded by
// QTest, when a stage of it does not come.
bool OpenDrawing(Window& w, const std::vector<int>& keys);

// The tree as OutlineText writes the outline, children listed right first, as the
// outline shows them.
QString TreeText(const Node* root);

// The sideways picture of a tree, written plainly as a recursion (so for trees low
// enough to recurse): right subtree, the key after four spaces a level, left subtree.
QStringList SidewaysPicture(const Node* root);

// Checks the search tree invariant against every node's bounds, and that the tree holds
// exactly the keys of expected; returns an empty text when it does, else what is wrong.
QString CheckTree(const Node* root, const std::set<int>& expected);

// The keys in the tree in ascending order, and its height (0 for the empty tree).
std::vector<int> TreeKeys(const Node* root);
int TreeHeight(const Node* root);
