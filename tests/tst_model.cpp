// Random command sequences on the window, each step checked against a std::set of the
// keys the tree must hold: the log lines the command appends, the outline, the tree
// invariant, and what a failing command must leave behind.
#include <random>

#include "helpers.h"
#include "platform/sysutils.h"

namespace {

// Reference listings written plainly, over a tree small enough to recurse.
void PreOrder(const Node* n, QStringList& out)
{
    // A missing child adds nothing, so a leaf and an empty tree need no case of their own.
    if (!n)
        return;
    out << QString::number(n->Key);
    PreOrder(n->Left, out);
    PreOrder(n->Right, out);
}
// Both subtrees are written before their node, so the root's key comes last.
void PostOrder(const Node* n, QStringList& out)
{
    if (!n)
        return;
    PostOrder(n->Left, out);
    PostOrder(n->Right, out);
    out << QString::number(n->Key);
}

// Sideways lines with their indentation removed, top to bottom.
QStringList Unindented(QStringList lines)
{
    // The loop variable refers into the by-value parameter, so the caller's list keeps its
    // indentation.
    for (QString& l : lines)
        l = l.trimmed();
    return lines;
}

}  // namespace

// The generator starts from a constant seed, so a failing step can be reached again by rerunning
// with the same standard library. Adding, removing or reordering a Pick call changes every draw
// after it, and so the rest of the sequence.
class ModelTest : public QObject {
    Q_OBJECT

    std::mt19937 rng{20261230};
    // Both ends are included, which is why picking an array index needs size minus one.
    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }

    // Mostly keys from a small range (so duplicates and hits are common), sometimes any
    // 32-bit value, sometimes text the number reading must reject.
    QString CellText()
    {
        const int kind = Pick(0, 99);
        if (kind < 3) {
            static const char* bad[] = {"", " ", "x", "1.5", "4 2", "42 ", "-$1", "2147483648", "%s%n"};
            return QString::fromLatin1(bad[Pick(0, std::size(bad) - 1)]);
        }
        // The cast turns the upper half of the generator's range into negative keys.
        if (kind < 8)
            return QString::number(static_cast<std::int32_t>(rng()));
        // Hexadecimal texts fall into the same small range as the decimal ones: "$1f" and "31" are
        // the same key, so they can meet as duplicates.
        if (kind < 12)
            return QStringLiteral("$") + QString::number(Pick(0, 60), 16);
        return QString::number(Pick(-60, 60));
    }

    // Uses the same conversion error that ReadKey throws to tell a number from other text. When it
    // returns false, key keeps its earlier value.
    static bool Reads(const QString& text, int& key)
    {
        try {
            key = ReadKey(text);
            return true;
        } catch (const EConvertError&) {
            return false;
        }
    }

private slots:
    void randomCommandsMatchTheModel()
    {
        Window w;
        std::set<int> keys;
        QString outline;                     // what the outline must show
        // Only ever grows: rows that are hidden keep their text here, to be compared when they are
        // shown again.
        std::vector<QString> grid;           // every text the grid holds, shown or kept
        for (int r = 0; r < w->StringGrid1->RowCount(); ++r)
            grid.push_back(w->StringGrid1->Cells[0][r]);
        int rows = w->StringGrid1->RowCount();
        // Boxes recorded up to the previous step. The recorder is not cleared, so each step looks
        // at the difference.
        size_t boxes = 0;

        const int steps = 12000;
        for (int step = 0; step < steps; ++step) {
            const int command = Pick(0, 99);
            const int before = w.LogCount();
            QStringList expected;
            QString expectedBox;
            QString why = QStringLiteral("step %1, command %2").arg(step).arg(command);

            if (command < 8) {  // Set, from a grid partly rewritten
                const int newRows = Pick(1, 25);
                w->StringGrid1->SetRowCount(newRows);
                rows = newRows;
                if (grid.size() < size_t(rows))
                    grid.resize(rows);
                // Now and then a sorted column, falling or rising, or a zig-zag from both
                // ends inwards, the orders teachers paste to show a degenerate tree.
                const int order = Pick(0, 11);
                // This step is the stride of the sorted column and hides the loop counter, whose
                // value is already in the failure message.
                const int start = Pick(-60, 60), step = Pick(1, 3);
                for (int r = 0; r < rows; ++r) {
                    // About one row in 31 of an ordered column breaks the order with a random
                    // text.
                    if (order < 3 && Pick(0, 30) != 0) {
                        // For the zig-zag, rows 0 to 4 give 0, 100, 1, 99, 2; with start 10 and
                        // stride 2 the keys are 10, 210, 12, 208, 14.
                        const int rise = order == 2 ? (r % 2 ? 100 - r / 2 : r / 2) : r;
                        grid[r] = QString::number(start + (order == 1 ? -rise : rise) * step);
                        w->StringGrid1->Cells[0][r] = grid[r];
                    } else if (order < 3 || Pick(0, 2) == 0 || grid[r].isEmpty()) {
                        // Outside the ordered columns about a third of the rows are rewritten and
                        // the others keep their text. Empty rows are always refilled, since an
                        // empty text ends the reading of the column.
                        grid[r] = CellText();
                        w->StringGrid1->Cells[0][r] = grid[r];
                    }
                }
                int key = 0;
                // A first row that does not read leaves the old tree standing, so keys is not
                // touched.
                if (!Reads(grid[0], key)) {
                    expectedBox = QStringLiteral("'") + grid[0] + QStringLiteral("' is not a valid integer value.");
                } else {
                    std::set<int> built{key};
                    int r = 1;
                    // Reading stops at the first bad row, but what was built before it stays. Rows
                    // 50, 30, 50, x, 70 give one duplicate line, the keys 30 and 50, and a box for
                    // x; 70 is not reached.
                    for (; r < rows && Reads(grid[r], key); ++r) {
                        if (!built.insert(key).second)
                            expected << QStringLiteral("Duplicate Key!");
                    }
                    keys = built;
                    if (r < rows)
                        expectedBox = QStringLiteral("'") + grid[r] + QStringLiteral("' is not a valid integer value.");
                }
                w.Click(w->Button1);
                // Once row 0 reads, the outline shows the tree Set left, finished or not.
                if (Reads(grid[0], key))
                    outline = TreeText(Root);
                // The picture is expected only after a Set that read every row, and follows any
                // duplicate lines. Its layout is taken from the tree itself, so its keys are first
                // checked against the model, greatest first.
                if (expectedBox.isEmpty()) {
                    const QStringList picture = SidewaysPicture(Root);
                    QStringList descending = NumberTexts(keys);
                    std::reverse(descending.begin(), descending.end());
                    QCOMPARE(Unindented(picture), descending);
                    expected << picture;
                }
            } else if (command < 13) {  // + and -
                const bool grow = Pick(0, 1);
                w.Click(grow ? w->Button5 : w->Button6);
                // The last row cannot be removed: minus on one row leaves one.
                rows = std::max(1, rows + (grow ? 1 : -1));
                if (grid.size() < size_t(rows))
                    grid.resize(rows);
                QCOMPARE(w->StringGrid1->RowCount(), rows);
                for (int r = 0; r < rows; ++r)
                    QCOMPARE(QString(w->StringGrid1->Cells[0][r]), grid[r]);
            } else if (command < 73) {  // Add, Find, Delete
                const QString typed = CellText();
                w.Type(typed);
                int key = 0;
                const bool ok = Reads(typed, key);
                const int which = command % 3;
                if (!ok) {
                    expectedBox = QStringLiteral("'") + typed + QStringLiteral("' is not a valid integer value.");
                } else if (which == 0) {
                    // The insert updates the model and tells in the same call whether the key was
                    // already there.
                    if (!keys.insert(key).second)
                        expected << QStringLiteral("Duplicate Key!");
                } else if (which == 1) {
                    expected << (keys.count(key) ? QStringLiteral("Элемент %1 есть!") : QStringLiteral("Элемента %1 нет!"))
                                    .arg(key);
                } else if (!keys.erase(key)) {
                    expectedBox = QStringLiteral("NOT Key!");
                }
                w.Click(which == 0 ? w->Button9 : which == 1 ? w->Button2 : w->Button7);
                // Find and unreadable text must leave the outline as it was, so the old
                // expectation stands.
                if (ok && which != 1)
                    outline = TreeText(Root);
            } else if (command < 76) {  // DeleteAll
                w.Click(w->Button8);
                keys.clear();
                outline.clear();
            } else if (command < 91) {  // the listings
                const int which = command % 3;
                // Preorder and postorder depend on the tree's shape, which a set does not hold, so
                // they are walked from Root; the sorted listing comes from the model alone.
                if (which == 0)
                    PreOrder(Root, expected);
                else if (which == 1)
                    expected = NumberTexts(keys);
                else
                    PostOrder(Root, expected);
                w.Click(which == 0 ? w->Button3 : which == 1 ? w->Button10 : w->Button11);
            } else {  // Balance
                w.Click(w->Button4);
                int least = 0;
                // Finds the smallest height whose full tree has room for all keys: 7 keys need
                // height 3, 8 need 4, and none need 0.
                while ((size_t(1) << least) - 1 < keys.size())
                    ++least;
                QVERIFY2(TreeHeight(Root) == least, qPrintable(why));
                outline = TreeText(Root);
            }

            // An empty expectation counts too: the command must then have logged nothing.
            QVERIFY2(w.LogFrom(before) == expected, qPrintable(why + QStringLiteral(": log")));
            if (!expectedBox.isEmpty()) {
                // Checked before back() is called, which needs at least one box.
                QVERIFY2(w.recorder.boxes.size() == boxes + 1, qPrintable(why + QStringLiteral(": no box")));
                QCOMPARE(w.recorder.boxes.back().Text, expectedBox);
            }
            // The bool adds 0 or 1, so an unexpected box fails here as well.
            QVERIFY2(w.recorder.boxes.size() == boxes + !expectedBox.isEmpty(), qPrintable(why + QStringLiteral(": box")));
            boxes = w.recorder.boxes.size();
            // Runs after every command, so those that failed or only read must also have left
            // exactly the model's keys in the tree.
            const QString problem = CheckTree(Root, keys);
            QVERIFY2(problem.isEmpty(), qPrintable(why + QStringLiteral(": ") + problem));
            QVERIFY2(OutlineText(w->TreeView1->Items) == outline, qPrintable(why + QStringLiteral(": outline")));
        }
        qInfo("%d steps, %zu boxes, %zu keys at the end", steps, boxes, keys.size());
    }
};

BSTREE_TEST_MAIN(ModelTest)
#include "tst_model.moc"
