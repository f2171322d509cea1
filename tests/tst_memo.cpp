// The platform's log over our text widget: the program's lines read back at once by every
// reader, undo that never takes them back, following the end as they arrive, and the
// log and its store agreeing through random edits. The widget's own keys, mouse,
// wrapping and screen reader are tested on the widget alone (tst_linetext*).
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QClipboard>
#include <QScrollBar>
#include <functional>
#include <random>

#include "helpers.h"
#include "linetextfields.h"
#include "platform/memo.h"
#include "widgets/linetext/linetextstore.h"

namespace {

// The platform's log, of the window's size and font, shown and focused.
struct Log : BasicField<TMemo> {
    using BasicField::BasicField;
    TMemo& memo = edit;
};

QKeySequence Key(QKeySequence::StandardKey key)
{
    return QKeySequence(key);
}

}  // namespace

class MemoTest : public QObject {
    Q_OBJECT

private slots:
    void undoTakesBackTheUsersStepsInOrder()
    {
        Log log(QStringLiteral("start"));
        log.Keys({Key(QKeySequence::MoveToEndOfDocument)});
        log.Type(QStringLiteral(" one"));
        log.Keys({Qt::Key_Return});
        log.Type(QStringLiteral("two"));
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start one\ntwo"));
        // The typing of a run of characters is one step.
        log.memo.undo();
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start one\n"));
        log.memo.undo();
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start one"));
        log.Keys({Key(QKeySequence::Undo)});
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start"));
        QVERIFY(!log.memo.isUndoAvailable());
        log.Keys({Key(QKeySequence::Redo), Key(QKeySequence::Redo)});
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start one\n"));
        // A new edit drops what could have been redone.
        log.Type(QStringLiteral("x"));
        QVERIFY(!log.memo.isRedoAvailable());
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start one\nx"));

        // The program's lines stay when the user's edits before them are undone, and a
        // new text forgets the steps.
        log.memo.Lines->Add(QStringLiteral("listed"));
        log.memo.undo();
        log.memo.undo();
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("start one\nlisted"));
        log.memo.setPlainText(QStringLiteral("new"));
        QVERIFY(!log.memo.isUndoAvailable());
        QVERIFY(!log.memo.isRedoAvailable());
    }

    void linesReadBackAndTheFirstAddFillsAnEmptyLog()
    {
        Log log;
        QCOMPARE(log.memo.Lines->Count(), 1);
        log.memo.Lines->Add(QStringLiteral("a"));
        log.memo.Lines->Add(QString());
        log.memo.Lines->Add(QStringLiteral("c"));
        QCOMPARE(log.memo.Lines->Count(), 3);
        QCOMPARE(log.memo.toPlainText(), QStringLiteral("a\n\nc"));
        QCOMPARE(log.memo.Lines->Strings(2), QStringLiteral("c"));
        QCOMPARE(log.memo.Lines->Strings(3), QString());
        QCOMPARE(log.memo.Lines->Strings(-1), QString());

        // A long listing arrives whole and in order.
        log.memo.clear();
        const int n = 100000;
        for (int i = 0; i < n; ++i)
            log.memo.Lines->Add(QString::number(i));
        QCOMPARE(log.memo.Lines->Count(), n);
        QCOMPARE(log.memo.Lines->Strings(n - 1), QString::number(n - 1));
        QCOMPARE(log.Text()->characterCount(), static_cast<int>(log.memo.toPlainText().size()));
        QCOMPARE(log.Text()->text(log.Text()->characterCount() - 5, -1), QStringLiteral("99999"));
    }

    // The program's lines are in the text as soon as they are added: each way in, the
    // widget's getters, an input method's questions and a screen reader's, reads the same
    // text before the screen has caught up with it as after.
    void everyReaderSeesTheLinesAtOnce()
    {
        const QString all = QStringLiteral("typed\none\ntwo");
        const int length = static_cast<int>(all.size());
        // Each reader on a log of its own, so that none reads after another has.
        const struct {
            const char* reader;
            std::function<QVariant(Log&)> read;
            QVariant expected;
        } cases[] = {
            {"toPlainText", [](Log& l) { return l.memo.toPlainText(); }, all},
            {"lineCount", [](Log& l) { return l.memo.lineCount(); }, 3},
            {"line", [](Log& l) { return l.memo.line(2); }, QStringLiteral("two")},
            {"Lines", [](Log& l) { return l.memo.Lines->Count(); }, 3},
            {"the input method's text after the cursor",
             [](Log& l) { return l.memo.inputMethodQuery(Qt::ImTextAfterCursor); }, all},
            {"the screen reader's character count", [](Log& l) { return l.Text()->characterCount(); }, length},
            {"the screen reader's text", [=](Log& l) { return l.Text()->text(0, length); }, all},
            {"the screen reader's last line",
             [=](Log& l) {
                 int start = -1, end = -1;
                 const QString line = l.Text()->textAtOffset(length - 1, QAccessible::LineBoundary, &start, &end);
                 return QStringLiteral("%1 [%2, %3)").arg(line).arg(start).arg(end);
             },
             QStringLiteral("two [10, 13)")},
            {"the selection after select all",
             [](Log& l) {
                 l.memo.selectAll();
                 return l.memo.selectedText();
             },
             all},
            {"the input method's selection after select all",
             [](Log& l) {
                 l.memo.selectAll();
                 return l.memo.inputMethodQuery(Qt::ImCurrentSelection);
             },
             all},
            {"the screen reader's selection after select all",
             [](Log& l) {
                 l.memo.selectAll();
                 int start = -1, end = -1;
                 l.Text()->selection(0, &start, &end);
                 return QStringLiteral("[%1, %2)").arg(start).arg(end);
             },
             QStringLiteral("[0, %1)").arg(length)},
        };
        for (const auto& c : cases) {
            Log log(QStringLiteral("typed"));
            log.memo.Lines->Add(QStringLiteral("one"));
            log.memo.Lines->Add(QStringLiteral("two"));
            for (const char* when : {"", " once shown"}) {
                const QVariant got = c.read(log);
                QVERIFY2(got == c.expected, qPrintable(QStringLiteral("%1 reads %2, not %3%4")
                                                           .arg(QLatin1String(c.reader), got.toString(),
                                                                c.expected.toString(), QLatin1String(when))));
                QApplication::processEvents();
            }
        }
    }

    void theLogFollowsItsEndUnlessScrolledAway()
    {
        Log log(QStringLiteral("Memo1"));
        for (int i = 0; i < 1000; ++i)
            log.memo.Lines->Add(QString::number(i));
        QApplication::processEvents();
        QScrollBar* bar = log.memo.verticalScrollBar();
        QVERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        const int end = log.Text()->characterCount();
        QVERIFY(!log.CharRect(end - 1).isEmpty());
        QVERIFY(log.CharRect(0).isEmpty());
        // The last line ends inside the view.
        QVERIFY(log.CharRect(end - 1).bottom() <= log.memo.viewport()->height());

        // Scrolled to the top, the view stays there as more lines arrive.
        bar->setValue(0);
        log.memo.Lines->Add(QStringLiteral("more"));
        QApplication::processEvents();
        QCOMPARE(bar->value(), 0);
        QVERIFY(!log.CharRect(0).isEmpty());

        // Ctrl+End shows the end, Page Up moves a screenful back.
        log.Keys({Key(QKeySequence::MoveToEndOfDocument)});
        QCOMPARE(bar->value(), bar->maximum());
        const int before = log.Cursor();
        log.Keys({Qt::Key_PageUp});
        QVERIFY(!log.CharRect(log.Cursor()).isEmpty());
        const int moved = log.memo.toPlainText().mid(log.Cursor(), before - log.Cursor()).count(QLatin1Char('\n'));
        QVERIFY2(moved > 10 && moved < 30, qPrintable(QString::number(moved)));
    }

    // Random edits through the screen reader's interface, undo, redo and the program's
    // lines on the log, and the same on a bare text store (whose own test checks it
    // against a plain string): the log reads back as the store does after every step,
    // and paints.
    void randomEditsOnTheLogAgreeWithItsStore()
    {
        Log log;
        LineTextStore store;
        std::mt19937 rng(11);
        const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        const auto randomText = [&] {
            QString text;
            for (int i = pick(4); i > 0; --i)
                text += QLatin1Char("ab\n"[pick(3)]);
            return text;
        };
        auto* editable = static_cast<QAccessibleEditableTextInterface*>(
            QAccessible::queryAccessibleInterface(&log.memo)->interface_cast(QAccessible::EditableTextInterface));
        for (int step = 0; step < 3000; ++step) {
            const int length = static_cast<int>(store.length());
            const int action = pick(10);
            if (action < 6) {
                const int from = pick(length + 1);
                const int to = from + pick(std::min(4, length - from) + 1);
                const QString text = randomText();
                editable->replaceText(from, to, text);
                store.edit(store.posAtOffset(from), store.posAtOffset(to), text);
            } else if (action == 6) {
                log.memo.undo();
                store.undo();
            } else if (action == 7) {
                log.memo.redo();
                store.redo();
            } else if (action == 8) {
                const QString line = QStringLiteral("L%1").arg(step);
                log.memo.Lines->Add(line);
                store.appendLines({line});
            } else if (action == 9 && pick(20) == 0) {
                // Everything deleted at once, as Ctrl+A and Delete do.
                editable->deleteText(0, length);
                store.edit({}, store.end(), QString());
            }
            const QString where = QStringLiteral("step %1").arg(step);
            QVERIFY2(log.memo.toPlainText() == store.toPlainText(),
                     qPrintable(where + QStringLiteral(": \"%1\", but should be \"%2\"").arg(log.memo.toPlainText(), store.toPlainText())));
            QVERIFY2(log.memo.Lines->Count() == store.lineCount(), qPrintable(where));
            QVERIFY2(log.Text()->characterCount() == store.length(), qPrintable(where));
            const int a = pick(static_cast<int>(store.length()) + 1);
            const int b = a + pick(static_cast<int>(store.length()) - a + 1);
            QVERIFY2(log.Text()->text(a, b) == store.text(store.posAtOffset(a), store.posAtOffset(b)), qPrintable(where));
            QVERIFY2(log.memo.isUndoAvailable() == store.isUndoAvailable(), qPrintable(where));
            QVERIFY2(log.memo.isRedoAvailable() == store.isRedoAvailable(), qPrintable(where));
            if (step % 100 == 0)
                log.memo.viewport()->grab();
        }
    }

    // Ctrl+A, Delete, then Find writes into the emptied log; Ctrl+Z in the log puts the
    // user's text back before the program's line, which stays a line of its own.
    void undoAfterTheProgramWroteIntoAnEmptiedLogKeepsItsLine()
    {
        Window w;
        w->show();
        QApplication::processEvents();
        TMemo* log = w->Memo1;
        log->setFocus();
        QTest::keySequence(log, QKeySequence::SelectAll);
        QTest::keyClick(log, Qt::Key_Delete);
        QCOMPARE(log->toPlainText(), QString());
        w.Type(QStringLiteral("5"));
        w.Click(w->Button2);
        QCOMPARE(w.LogFrom(0), QStringList{QStringLiteral("Элемента 5 нет!")});
        QTest::mouseClick(log->viewport(), Qt::LeftButton, {}, QPoint(20, 8));
        QTest::keySequence(log, QKeySequence::Undo);
        QCOMPARE(w.LogFrom(0), QStringList({QStringLiteral("Memo1"), QStringLiteral("Элемента 5 нет!")}));
        QTest::keySequence(log, QKeySequence::Redo);
        QCOMPARE(w.LogFrom(0), QStringList{QStringLiteral("Элемента 5 нет!")});
    }
};

BSTREE_TEST_MAIN(MemoTest)
#include "tst_memo.moc"
