// What a screen reader gets from the log's widget: a long text read by lines, words and
// characters, the caret and the selection, and the text's attributes as Qt's field gives them.
#include <QAccessibleEditableTextInterface>
#include <QTest>
#include <QTextBoundaryFinder>
#include <random>

#include "linetextfields.h"

class LineTextAccessibleTest : public QObject {
    Q_OBJECT

private slots:
    // A screen reader's questions about the line, word and character at an offset, the
    // caret and the selection, on a long log, agree with the text read whole.
    void aScreenReaderReadsALongLogByLines()
    {
        QStringList lines;
        for (int i = 0; i < 100000; ++i)
            lines << QStringLiteral("line %1 of the log.").arg(i);
        Field field;
        field.edit.appendLines(lines);
        const QString all = field.edit.toPlainText();
        QAccessibleTextInterface* text = field.Text();
        QCOMPARE(text->characterCount(), static_cast<int>(all.size()));
        std::mt19937 rng(3);
        for (int probe = 0; probe < 200; ++probe) {
            const int offset = probe == 0 ? static_cast<int>(all.size()) : static_cast<int>(rng() % all.size());
            int start = -1, end = -1;
            const QString line = text->textAtOffset(offset, QAccessible::LineBoundary, &start, &end);
            const int lineStart = static_cast<int>(all.lastIndexOf(QLatin1Char('\n'), std::max(0, offset - 1)) + 1);
            const int newline = static_cast<int>(all.indexOf(QLatin1Char('\n'), std::min<int>(offset, all.size() - 1)));
            const int lineEnd = newline < 0 ? static_cast<int>(all.size()) : newline + 1;
            QVERIFY2(start == (offset == 0 ? 0 : lineStart) && end == lineEnd && line == all.mid(start, end - start),
                     qPrintable(QStringLiteral("line at %1: %2..%3 \"%4\"").arg(offset).arg(start).arg(end).arg(line)));
            // A word and a character, as a boundary finder over the whole text finds them.
            const QString word = text->textAtOffset(offset, QAccessible::WordBoundary, &start, &end);
            if (offset < all.size()) {
                QTextBoundaryFinder finder(QTextBoundaryFinder::Word, all);
                finder.setPosition(offset);
                const qsizetype wordStart = finder.isAtBoundary() ? offset : finder.toPreviousBoundary();
                finder.setPosition(offset);
                const qsizetype wordEnd = finder.toNextBoundary();
                QVERIFY2(start == wordStart && end == wordEnd && word == all.mid(start, end - start),
                         qPrintable(QStringLiteral("word at %1: %2..%3 \"%4\"").arg(offset).arg(start).arg(end).arg(word)));
                QCOMPARE(text->textAtOffset(offset, QAccessible::CharBoundary, &start, &end), all.mid(offset, 1));
            }
        }
        // The lines before and after.
        int start = -1, end = -1;
        QCOMPARE(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end), lines[1] + QLatin1Char('\n'));
        QCOMPARE(text->textBeforeOffset(text->characterCount(), QAccessible::LineBoundary, &start, &end),
                 lines[lines.size() - 2] + QLatin1Char('\n'));
        QCOMPARE(text->textBeforeOffset(0, QAccessible::LineBoundary, &start, &end), QString());

        // The caret and the selection, as the keys leave them.
        QTest::keySequence(&field.edit, QKeySequence::MoveToEndOfDocument);
        QTest::keyClick(&field.edit, Qt::Key_Up);
        QTest::keyClick(&field.edit, Qt::Key_Home);
        QTest::keySequence(&field.edit, QKeySequence::SelectNextWord);
        const int lineAbove = static_cast<int>(all.lastIndexOf(QLatin1Char('\n'), all.lastIndexOf(QLatin1Char('\n')) - 1) + 1);
        QCOMPARE(text->cursorPosition(), lineAbove + 5);
        QCOMPARE(text->selectionCount(), 1);
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(lineAbove, lineAbove + 5));
        QCOMPARE(text->text(start, end), field.edit.selectedText());
    }

    // A picture that the program writes as depths and numbers reads, to a screen reader,
    // by every kind of item at every offset, the same as the same lines written as text.
    void aPictureReadsAsItsText()
    {
        QStringList lines{QStringLiteral("Memo1")};
        std::mt19937 rng(8);
        Field numbers, texts;
        numbers.edit.setPlainText(lines[0]);
        texts.edit.setPlainText(lines[0]);
        for (int i = 0; i < 40; ++i) {
            const int depth = static_cast<int>(rng() % 4), key = static_cast<int>(rng() % 20001) - 10000;
            numbers.edit.appendIndentedNumber(depth, key);
            lines << QString(4 * depth, QLatin1Char(' ')) + QString::number(key);
        }
        numbers.edit.showAppended();
        texts.edit.appendLines(lines.mid(1));
        QAccessibleTextInterface* a = numbers.Text();
        QAccessibleTextInterface* b = texts.Text();
        QCOMPARE(a->characterCount(), b->characterCount());
        QCOMPARE(a->text(0, -1), b->text(0, -1));
        QCOMPARE(QAccessible::queryAccessibleInterface(&numbers.edit)->text(QAccessible::Value), lines.join(QLatin1Char('\n')));
        const QAccessible::TextBoundaryType kinds[] = {QAccessible::CharBoundary, QAccessible::WordBoundary,
                                                       QAccessible::SentenceBoundary, QAccessible::LineBoundary};
        for (int offset = 0; offset <= a->characterCount(); ++offset) {
            for (const QAccessible::TextBoundaryType kind : kinds) {
                int s1 = 0, e1 = 0, s2 = 0, e2 = 0;
                QCOMPARE(a->textAtOffset(offset, kind, &s1, &e1), b->textAtOffset(offset, kind, &s2, &e2));
                QCOMPARE(std::pair(s1, e1), std::pair(s2, e2));
                QCOMPARE(a->textAfterOffset(offset, kind, &s1, &e1), b->textAfterOffset(offset, kind, &s2, &e2));
                QCOMPARE(a->textBeforeOffset(offset, kind, &s1, &e1), b->textBeforeOffset(offset, kind, &s2, &e2));
            }
        }
        // A selection across picture lines, copied, then typed over and taken back.
        for (Field* f : {&numbers, &texts}) {
            f->Text()->setSelection(0, 9, 60);
            QTest::keyClick(&f->edit, Qt::Key_X, Qt::ControlModifier);
        }
        QCOMPARE(numbers.edit.toPlainText(), texts.edit.toPlainText());
        for (Field* f : {&numbers, &texts}) {
            QTest::keyClick(&f->edit, Qt::Key_Z, Qt::ControlModifier);
            QTest::keyClick(&f->edit, Qt::Key_Z, Qt::ControlModifier);
        }
        QCOMPARE(numbers.edit.toPlainText(), lines.join(QLatin1Char('\n')));
        QVERIFY(!numbers.edit.isUndoAvailable());
    }

    // What a screen reader is told the field is, and what it can do to it: type at the
    // caret it sets, select, find an offset under a point and edit, undoably.
    void aScreenReaderEditsTheText()
    {
        Field field(QStringLiteral("ab\ncd"));
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&field.edit);
        QCOMPARE(a->role(), QAccessible::EditableText);
        QVERIFY(a->state().multiLine);
        QVERIFY(a->state().editable);
        QCOMPARE(a->text(QAccessible::Value), QStringLiteral("ab\ncd"));
        QAccessibleTextInterface* text = a->textInterface();
        text->setCursorPosition(4);
        field.Type(QStringLiteral("!"));
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab\nc!d"));
        text->setSelection(0, 1, 5);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("b\nc!"));
        QCOMPARE(text->offsetAtPoint(field.edit.viewport()->mapToGlobal(field.CharRect(4).topLeft() + QPoint(1, 2))), 4);

        auto* editable = static_cast<QAccessibleEditableTextInterface*>(a->interface_cast(QAccessible::EditableTextInterface));
        QVERIFY(editable);
        editable->insertText(0, QStringLiteral("> "));
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("> ab\nc!d"));
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab\nc!d"));
    }

    // A screen reader's question about the text's attributes at an offset: the font, for
    // the line or the line break there, as in Qt's own field on the Qt this runs on (which
    // attributes it tells differs between versions); in the log's font and in fonts whose
    // look the attributes name.
    void textAttributesAsInQtsField_data()
    {
        QTest::addColumn<QFont>("font");
        QTest::newRow("log") << LogFont();
        QFont styled = LogFont();
        styled.setBold(true);
        styled.setItalic(true);
        QTest::newRow("bold italic") << styled;
        QFont struck = LogFont();
        struck.setStrikeOut(true);
        QTest::newRow("struck out") << struck;
    }
    void textAttributesAsInQtsField()
    {
        QFETCH(QFont, font);
        const QString text = QStringLiteral("first line\nsecond\n\nthird");
        Field field(text);
        StockField stock(text);
        field.edit.setFont(font);
        stock.edit.setFont(font);
        QAccessibleTextInterface* theirs = QAccessible::queryAccessibleInterface(&stock.edit)->textInterface();
        for (int offset : {0, 3, 10, 11, 16, 17, 18, 19, 22, 23, 24, -1, -2}) {
            int start = -9, end = -9, stockStart = -9, stockEnd = -9;
            const QString ours = field.Text()->attributes(offset, &start, &end);
            const QString expected = theirs->attributes(offset, &stockStart, &stockEnd);
            QVERIFY2(ours == expected && start == stockStart && end == stockEnd,
                     qPrintable(QStringLiteral("at %1: %2..%3 %4, in Qt's field %5..%6 %7")
                                    .arg(offset).arg(start).arg(end).arg(ours).arg(stockStart).arg(stockEnd).arg(expected)));
        }
    }
};

BSTREE_TEST_MAIN(LineTextAccessibleTest)
#include "tst_linetextaccessible.moc"
