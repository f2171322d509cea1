/*
 * Turns a key tree into forms a test can compare or print, checks its structure, and brings up the
 * drawing window over a given set of keys. The tree readers take a root, accept null as the empty
 * tree, and change no node. The two text forms recurse, so their stack use grows with the tree's
 * height; the keys, the height and the check keep their own stacks instead. The check tests order
 * and count first, then compares the in-order keys with the expected set.
 */
#include "helpers.h"

#include "platform/comctrls.h"
#include "widgets/drawing/treedrawingview.h"
#include "window/drawingwindow.h"

#include <QApplication>

#include <climits>

namespace {

// Writes the right child before the left: 50 over 30 and 70 gives "50(70,30)". A lone child has no
// comma, so its side shows only in its key. The node must not be null.
void NodeText(const Node* node, QString& out)
{
    out += QString::number(node->Key);
    if (!node->Left && !node->Right)
        return;
    out += QLatin1Char('(');
    if (node->Right)
        NodeText(node->Right, out);
    if (node->Right && node->Left)
        out += QLatin1Char(',');
    if (node->Left)
        NodeText(node->Left, out);
    out += QLatin1Char(')');
}

// Visiting right, node, left puts the greatest key on the top line and the root at the margin,
// four spaces a level, like the tree turned a quarter counterclockwise.
void Sideways(const Node* n, int depth, QStringList& out)
{
    if (!n)
        return;
    Sideways(n->Right, depth + 1, out);
    out << QString(depth * 4, QLatin1Char(' ')) + QString::number(n->Key);
    Sideways(n->Left, depth + 1, out);
}

}  // namespace

QStringList SidewaysPicture(const Node* root)
{
    QStringList out;
    Sideways(root, 0, out);
    return out;
}

QString TreeText(const Node* root)
{
    QString out;
    if (root)
        NodeText(root, out);
    return out;
}

std::vector<int> TreeKeys(const Node* root)
{
    // Iterative, so that chains as deep as the program allows can be checked too.
    std::vector<int> keys;
    std::vector<const Node*> pending;
    const Node* node = root;
    while (node || !pending.empty()) {
        // Stacks the whole left chain, so the top is the next key in order; its right subtree
        // follows before the nodes below it on the stack.
        for (; node; node = node->Left)
            pending.push_back(node);
        node = pending.back();
        pending.pop_back();
        keys.push_back(node->Key);
        node = node->Right;
    }
    return keys;
}

// Counts levels, not links: 0 for an empty tree, 1 for a lone root.
int TreeHeight(const Node* root)
{
    int height = 0;
    std::vector<std::pair<const Node*, int>> pending;
    if (root)
        pending.emplace_back(root, 1);
    while (!pending.empty()) {
        auto [node, depth] = pending.back();
        pending.pop_back();
        height = std::max(height, depth);
        if (node->Left)
            pending.emplace_back(node->Left, depth + 1);
        if (node->Right)
            pending.emplace_back(node->Right, depth + 1);
    }
    return height;
}

QString CheckTree(const Node* root, const std::set<int>& expected)
{
    // Every node must lie strictly inside the bounds its ancestors imply.
    struct Pending {
        const Node* node;
        // Wider than the keys, so that INT_MIN and INT_MAX themselves pass the strict comparison
        // at the root.
        long long low, high;  // exclusive bounds
    };
    std::vector<Pending> pending;
    if (root)
        pending.push_back({root, LLONG_MIN, LLONG_MAX});
    size_t count = 0;
    while (!pending.empty()) {
        const Pending p = pending.back();
        pending.pop_back();
        ++count;
        if (p.node->Key <= p.low || p.node->Key >= p.high)
            return QStringLiteral("key %1 lies outside (%2, %3)").arg(p.node->Key).arg(p.low).arg(p.high);
        if (count > expected.size())
            return QStringLiteral("more than %1 nodes").arg(expected.size());
        if (p.node->Left)
            pending.push_back({p.node->Left, p.low, p.node->Key});
        // Under 50, a right child 70 gets (50, no limit) and its left child (50, 70): a 40 there
        // fails, though it is less than its parent.
        if (p.node->Right)
            pending.push_back({p.node->Right, p.node->Key, p.high});
    }
    // Must come before std::equal, which reads as many elements of the set as there are keys.
    if (count != expected.size())
        return QStringLiteral("count is %1, but should be %2").arg(count).arg(expected.size());
    const std::vector<int> keys = TreeKeys(root);
    if (!std::equal(keys.begin(), keys.end(), expected.begin()))
        return QStringLiteral("the keys differ from the expected set");
    return {};
}

bool OpenDrawing(Window& w, const std::vector<int>& keys)
{
    // Each stage as QVERIFY would report it, in a function that returns.
    const auto check = [](bool ok, const char* what, int line) {
        // The line comes from the caller, so a failure names the stage and not this lambda.
        return QTest::qVerify(ok, what, "", __FILE__, line);
    };
    w->show();
    if (!check(QTest::qWaitForWindowExposed(w.form.get()), "main window exposed", __LINE__))
        return false;
    w.SetGrid(keys);
    w.Click(w->Button1);
    w->activateWindow();
    if (!check(QTest::qWaitForWindowActive(w.form.get()), "main window active", __LINE__))
        return false;
    QTest::keyClick(w->Edit1, Qt::Key_T, Qt::ControlModifier);
    auto* drawing = w->findChild<DrawingWindow*>();
    if (!check(drawing && drawing->isVisible(), "Ctrl+T shows the drawing", __LINE__))
        return false;
    // The drawing, the main window's transient, counts as active with it to Qt's own wait:
    // the application's active window says which one is.
    drawing->activateWindow();
    if (!check(QTest::qWaitForWindowActive(drawing) &&
                   QTest::qWaitFor([drawing] { return QApplication::activeWindow() == drawing; }),
               "the drawing active", __LINE__))
        return false;
    return check(QTest::qWaitFor([drawing] { return drawing->view()->hasFocus(); }), "the drawing's view focused",
                 __LINE__);
}
