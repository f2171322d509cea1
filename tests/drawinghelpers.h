// What the tests of the drawing window share: the window with each command shown at once,
// opened on the seven keys, and readers of what it draws, its path and its current node.
#pragma once

#include <QCheckBox>
#include <QString>
#include <climits>
#include <vector>

#include "drawingreaders.h"
#include "helpers.h"
#include "platform/comctrls.h"
#include "samples.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

inline const std::vector<int>& Seven = SevenKeys;

// The drawing as these tests meet it: each command shown at once, as with "Show steps" off
// (the steps have tests of their own).
inline DrawingWindow* Drawing(Window& w)
{
    auto* d = w->findChild<DrawingWindow*>();
    if (d)
        d->steps()->bar()->showStepsBox()->setChecked(false);
    return d;
}

// The layout's keys in order and its rows, against the tree Root holds now.
inline QString DrawnAsRoot(const DrawingWindow* d)
{
    const TreeDrawingLayout& l = d->view()->layout();
    std::vector<int> keys;
    for (int i = 0; i < l.size(); ++i)
        keys.push_back(l.at(i).key);
    if (keys != TreeKeys(Root))
        return QStringLiteral("the drawing holds %1 keys, the tree %2").arg(keys.size()).arg(TreeKeys(Root).size());
    if (l.height() != TreeHeight(Root))
        return QStringLiteral("the drawing has %1 rows, the tree %2 levels").arg(l.height()).arg(TreeHeight(Root));
    if ((l.root() < 0) != (Root == nullptr) || (Root && l.at(l.root()).key != Root->Key))
        return QStringLiteral("the drawing's root is not the tree's");
    return {};
}

inline QString OutlineCurrent(Window& w)
{
    const TTreeNode* item = w->TreeView1->ItemAt(w->TreeView1->currentIndex());
    return item ? item->Text() : QStringLiteral("(none)");
}

// A shown main window with the seven keys set and the drawing open.
inline void OpenSeven(Window& w)
{
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));
    w.SetGrid(Seven);
    w.Click(w->Button1);
    // Shortcuts go to the active window (on a real X server this takes a moment).
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w.form.get()));
    QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
    QVERIFY(Drawing(w)->isVisible());
    Drawing(w)->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Drawing(w)));
}
