// The log's widget on Qt alone, beside Qt's own QPlainTextEdit where they should agree:
// input methods, right-to-left text, screen readers on a long text, the mouse, drag and
// drop, the context menu, wrapping and long lines.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTranslator>
#include <functional>
#include <random>

#include "widgets/linetextaccessible.h"
#include "widgets/linetextedit.h"
#include "widgets/linetextlayout.h"
#include "widgets/linetextstore.h"

namespace {

// The log's font and size in the window.
QFont LogFont()
{
    return QFont(QStringLiteral("Liberation Sans"), 8);
}

// The widget with its protected clipboard and drag-and-drop hooks reachable.
class Edit : public LineTextEdit {
public:
    using LineTextEdit::canInsertFromMimeData;
    using LineTextEdit::createMimeDataFromSelection;
};

// A field of the log's size, shown and focused, holding text with the cursor at its start.
struct Field {
    Edit edit;
    explicit Field(const QString& text = QString(), QSize size = {273, 305})
    {
        edit.setFont(LogFont());
        edit.resize(size);
        edit.setPlainText(text);
        edit.show();
        edit.activateWindow();
        edit.setFocus();
        QApplication::processEvents();
    }
    QAccessibleTextInterface* Text() const
    {
        return QAccessible::queryAccessibleInterface(const_cast<Edit*>(&edit))->textInterface();
    }
    int Cursor() const { return Text()->cursorPosition(); }
    void SetCursor(int offset) { Text()->setCursorPosition(offset); }
    // Where a character is drawn, in the viewport; empty when it is not on screen.
    QRect CharRect(int offset) const
    {
        const QRect global = Text()->characterRect(offset);
        if (global.isEmpty())
            return {};
        return QRect(edit.viewport()->mapFromGlobal(global.topLeft()), global.size());
    }
    QRect ImCursor() const { return edit.inputMethodQuery(Qt::ImCursorRectangle).toRect(); }
    // A drag entering the field and dropped at a point, as the platform sends them.
    void Drop(const QMimeData* data, QPoint at, Qt::DropAction action)
    {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &enter);
        QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        drop.setDropAction(action);
        QApplication::sendEvent(edit.viewport(), &drop);
    }
};

// Qt's own text field, set up like the log.
struct StockField {
    QPlainTextEdit edit;
    explicit StockField(const QString& text = QString(), QSize size = {273, 305})
    {
        edit.setFont(LogFont());
        edit.resize(size);
        edit.setPlainText(text);
        edit.show();
        edit.setFocus();
        QApplication::processEvents();
    }
};

// The signals of a text field a program or a test listens to.
    struct Spies {
        QSignalSpy text, undo, redo, selection, cursor;
        template <typename Edit>
        explicit Spies(Edit* e)
            : text(e, &Edit::textChanged), undo(e, &Edit::undoAvailable), redo(e, &Edit::redoAvailable),
              selection(e, &Edit::selectionChanged), cursor(e, &Edit::cursorPositionChanged)
        {
        }
        // Which signals came since the last call, with the values of the last undo and
        // redo ones.
        QString Take()
        {
            QString fired;
            const auto take = [&fired](QSignalSpy& spy, const char* name) {
                if (spy.isEmpty())
                    return;
                fired += QLatin1String(name);
                if (!spy.last().isEmpty())
                    fired += spy.last().first().toBool() ? QStringLiteral("=1") : QStringLiteral("=0");
                fired += QLatin1Char(' ');
                spy.clear();
            };
            take(text, "text");
            take(undo, "undo");
            take(redo, "redo");
            take(selection, "selection");
            take(cursor, "cursor");
            return fired;
        }
    };

// An input method's text being composed, underlined, with its cursor at cursor.
void Preedit(QWidget* widget, const QString& text, int cursor)
{
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    QInputMethodEvent event(text, {{QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underline},
                                   {QInputMethodEvent::Cursor, cursor, 1, QVariant()}});
    QApplication::sendEvent(widget, &event);
}

void Commit(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Translates Qt's text-field menu into Russian, as Qt's own catalog would.
class MenuTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArrayView(context) != "QWidgetTextControl")
            return {};
        static const QHash<QByteArray, QString> texts = {
            {"&Undo", QStringLiteral("&Отменить")}, {"&Redo", QStringLiteral("&Повторить")},
            {"Cu&t", QStringLiteral("&Вырезать")},  {"&Copy", QStringLiteral("&Копировать")},
            {"&Paste", QStringLiteral("В&ставить")}, {"Delete", QStringLiteral("Удалить")},
            {"Select All", QStringLiteral("Выделить всё")},
        };
        return texts.value(source);
    }
    bool isEmpty() const override { return false; }
};

QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().section(QLatin1Char('\t'), 0, 0));
    return texts;
}

}  // namespace

class LineTextEditTest : public QObject {
    Q_OBJECT

private slots:
    void inputMethodTextShowsAtTheCursorUntilCommitted()
    {
        Field field(QStringLiteral("ab"));
        StockField stock(QStringLiteral("ab"));
        field.SetCursor(2);
        stock.edit.moveCursor(QTextCursor::End);
        const QRect before = field.ImCursor();
        const QRect stockBefore = stock.edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QImage plain = field.edit.viewport()->grab().toImage();

        const QString composing = QStringLiteral("かな");
        Preedit(&field.edit, composing, 2);
        Preedit(&stock.edit, composing, 2);
        QApplication::processEvents();
        // Shown, not yet in the text, with the cursor after it as in Qt's own field.
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab"));
        const int moved = field.ImCursor().left() - before.left();
        const int stockMoved = stock.edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - stockBefore.left();
        QVERIFY2(moved > 5 && std::abs(moved - stockMoved) <= 2,
                 qPrintable(QStringLiteral("the cursor moved %1 px, in Qt's field %2").arg(moved).arg(stockMoved)));
        const QImage composed = field.edit.viewport()->grab().toImage();
        const QRect area(before.left() + 2, before.top(), moved - 2, before.height());
        bool drawn = false;
        for (int x = area.left(); x <= area.right() && !drawn; ++x)
            for (int y = area.top(); y <= area.bottom() && !drawn; ++y)
                drawn = composed.pixel(x, y) != plain.pixel(x, y);
        QVERIFY2(drawn, "the composed text is drawn after the cursor");

        // A cursor inside the composed text is shown there.
        Preedit(&field.edit, composing, 1);
        QVERIFY(field.ImCursor().left() > before.left() && field.ImCursor().left() < before.left() + moved);

        // The commit replaces it, and the cursor follows the committed text.
        Commit(&field.edit, QStringLiteral("仮名"));
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab仮名"));
        QCOMPARE(field.Cursor(), 4);
        QVERIFY(field.ImCursor().left() > before.left());
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab"));
    }

    // What an input method asks about the text around the cursor, beside Qt's own field.
    void inputMethodQueriesAgreeWithQtsField()
    {
        const QString text = QStringLiteral("first line\nsecond line here\nthird");
        Field field(text);
        StockField stock(text);
        field.Text()->setSelection(0, 14, 18);
        QTextCursor cursor(stock.edit.document());
        cursor.setPosition(14);
        cursor.setPosition(18, QTextCursor::KeepAnchor);
        stock.edit.setTextCursor(cursor);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("ond "));
        const std::pair<Qt::InputMethodQuery, const char*> queries[] = {
            {Qt::ImCursorPosition, "cursor position"},   {Qt::ImAnchorPosition, "anchor position"},
            {Qt::ImSurroundingText, "surrounding text"}, {Qt::ImCurrentSelection, "selection"},
            {Qt::ImAbsolutePosition, "absolute position"}, {Qt::ImTextBeforeCursor, "text before"},
            {Qt::ImTextAfterCursor, "text after"},       {Qt::ImReadOnly, "read-only"},
        };
        for (const auto& [query, name] : queries) {
            const QVariant ours = field.edit.inputMethodQuery(query), theirs = stock.edit.inputMethodQuery(query);
            QVERIFY2(ours.toString() == theirs.toString(),
                     qPrintable(QStringLiteral("%1: %2, in Qt's field %3").arg(name, ours.toString(), theirs.toString())));
        }
        // The anchor's rectangle is where the selection starts, on the cursor's row.
        const QRect anchor = field.edit.inputMethodQuery(Qt::ImAnchorRectangle).toRect();
        const QRect caret = field.edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        QCOMPARE(anchor.top(), caret.top());
        QVERIFY2(anchor.left() < caret.left(), qPrintable(QStringLiteral("%1, %2").arg(anchor.left()).arg(caret.left())));
    }

    void leftAndRightMoveOnTheScreenInRightToLeftText()
    {
        const QString lines[] = {
            QStringLiteral("abc אבג דהו def"),   // a left-to-right line with Hebrew inside
            QStringLiteral("אבג abc דהו 12"),    // a right-to-left line with Latin inside
        };
        for (const QString& line : lines) {
            Field field(line);
            QTextLayout reference(line, LogFont());
            QTextOption option;
            option.setTextDirection(line.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            reference.setTextOption(option);
            reference.beginLayout();
            reference.createLine().setLineWidth(1000);
            reference.endLayout();
            for (int at = 0; at <= line.size(); ++at) {
                for (const auto& [key, expected] : {std::pair{Qt::Key_Left, reference.leftCursorPosition(at)},
                                                    std::pair{Qt::Key_Right, reference.rightCursorPosition(at)}}) {
                    if (expected == at)
                        continue;  // at the visual edge; the cursor leaves the line
                    field.SetCursor(at);
                    QTest::keyClick(&field.edit, key);
                    QVERIFY2(field.Cursor() == expected,
                             qPrintable(QStringLiteral("%1 from %2 in \"%3\" went to %4, not %5")
                                            .arg(key == Qt::Key_Left ? "Left" : "Right")
                                            .arg(at).arg(line).arg(field.Cursor()).arg(expected)));
                }
            }
        }
    }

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

    // The signals a program or a test listens to fire on the same steps as Qt's field's.
    // (Select All is left out: Qt 6.4's field moves its cursor to the end without saying
    // so; ours says so.)
    void signalsFireAsInQtsField()
    {
        Field field(QStringLiteral("one"));
        StockField stock(QStringLiteral("one"));
        Spies ours(&field.edit), theirs(&stock.edit);
        const std::pair<const char*, std::function<void(QWidget*)>> steps[] = {
            {"End", [](QWidget* w) { QTest::keySequence(w, QKeySequence::MoveToEndOfDocument); }},
            {"typing", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("ab")); }},
            {"Shift+Left", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Left, Qt::ShiftModifier); }},
            {"Delete", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Delete); }},
            {"Undo", [](QWidget* w) { QTest::keySequence(w, QKeySequence::Undo); }},
            {"Undo again", [](QWidget* w) { QTest::keySequence(w, QKeySequence::Undo); }},
            {"Redo", [](QWidget* w) { QTest::keySequence(w, QKeySequence::Redo); }},
            {"Home", [](QWidget* w) { QTest::keySequence(w, QKeySequence::MoveToStartOfDocument); }},
            {"Home again", [](QWidget* w) { QTest::keySequence(w, QKeySequence::MoveToStartOfDocument); }},
            {"Shift+Right", [](QWidget* w) { QTest::keyClick(w, Qt::Key_Right, Qt::ShiftModifier); }},
            {"typing over the selection", [](QWidget* w) { QTest::keyClicks(w, QStringLiteral("x")); }},
        };
        for (const auto& [name, step] : steps) {
            step(&field.edit);
            step(&stock.edit);
            const QString a = ours.Take(), b = theirs.Take();
            QVERIFY2(a == b, qPrintable(QStringLiteral("%1: %2, in Qt's field %3").arg(name, a, b)));
        }
        QCOMPARE(field.edit.toPlainText(), stock.edit.toPlainText());
    }

    // A screen reader's question about the text's attributes at an offset: the font, for
    // the line or the line break there, as in Qt's own field.
    void textAttributesAsInQtsField()
    {
        const QString text = QStringLiteral("first line\nsecond\n\nthird");
        Field field(text);
        StockField stock(text);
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

    void aThirdClickSelectsTheLine()
    {
        Field field(QStringLiteral("first line\nsecond line here\nthird"));
        QWidget* view = field.edit.viewport();
        const QPoint at = field.CharRect(14).center();
        QTest::mouseDClick(view, Qt::LeftButton, {}, at);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("second"));
        QTest::mousePress(view, Qt::LeftButton, {}, at);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("second line here"));
        // Dragging on goes by whole lines.
        QMouseEvent move(QEvent::MouseMove, QPointF(field.CharRect(30).center()),
                         view->mapToGlobal(QPointF(field.CharRect(30).center())), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(view, &move);
        QTest::mouseRelease(view, Qt::LeftButton, {}, field.CharRect(30).center());
        QCOMPARE(field.edit.selectedText(), QStringLiteral("second line here\nthird"));
        // After the interval a press is a plain click again.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view, Qt::LeftButton, {}, field.CharRect(2).center());
        QCOMPARE(field.edit.selectedText(), QString());
    }

    // Dragging itself is hard to drive offscreen; what is dragged and what is taken are
    // the MIME data the field makes and accepts.
    void dragAndDropMovesAndCopiesText()
    {
        Field field(QStringLiteral("one two three"));
        field.Text()->setSelection(0, 4, 8);
        QCOMPARE(field.edit.selectedText(), QStringLiteral("two "));
        const std::unique_ptr<QMimeData> dragged(field.edit.createMimeDataFromSelection());
        QCOMPARE(dragged->text(), QStringLiteral("two "));

        // Moved within the field: out of its place and in at the drop, one step to undo.
        field.Drop(dragged.get(), field.CharRect(13).topRight() + QPoint(2, 2), Qt::MoveAction);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("one threetwo "));
        QCOMPARE(field.edit.selectedText(), QStringLiteral("two "));
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("one two three"));

        // From another program: text goes in at the drop, and nothing leaves.
        QMimeData outside;
        outside.setText(QStringLiteral("[x]\r\n"));
        field.Drop(&outside, field.CharRect(0).topLeft() + QPoint(1, 2), Qt::MoveAction);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("[x]\none two three"));

        // Only text is taken, and not by a read-only field.
        QMimeData picture;
        picture.setData(QStringLiteral("image/png"), QByteArray("\x89PNG", 4));
        QVERIFY(!field.edit.canInsertFromMimeData(&picture));
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &picture, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(field.edit.viewport(), &enter);
        QVERIFY(!enter.isAccepted());
        field.Drop(&picture, QPoint(5, 5), Qt::CopyAction);
        field.edit.setReadOnly(true);
        field.Drop(&outside, QPoint(5, 5), Qt::CopyAction);
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("[x]\none two three"));
    }

    // A drag held near the bottom edge scrolls down, one near the top scrolls back, and
    // one in the middle or gone leaves the field where it is, as in Qt's fields.
    void aDragNearAnEdgeScrolls()
    {
        QStringList lines;
        for (int i = 0; i < 1000; ++i)
            lines << QString::number(i);
        Field field(lines.join(QLatin1Char('\n')));
        QWidget* view = field.edit.viewport();
        QScrollBar* bar = field.edit.verticalScrollBar();
        QMimeData data;
        data.setText(QStringLiteral("x"));
        const auto hover = [&](QPoint at) {
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
        };
        QDragEnterEvent enter(QPoint(10, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &enter);
        hover(QPoint(10, view->height() - 3));
        QTRY_VERIFY2(bar->value() >= 3, qPrintable(QString::number(bar->value())));
        hover(QPoint(10, view->height() / 2));
        const int held = bar->value();
        QTest::qWait(300);
        QCOMPARE(bar->value(), held);
        hover(QPoint(10, 2));
        QTRY_VERIFY(bar->value() < held);
        QDragLeaveEvent leave;
        QApplication::sendEvent(view, &leave);
        const int left = bar->value();
        QTest::qWait(300);
        QCOMPARE(bar->value(), left);
    }

    void theContextMenuIsQtsOwn()
    {
        Field field(QStringLiteral("some text"));
        StockField stock(QStringLiteral("some text"));
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        const std::unique_ptr<QMenu> ours(field.edit.createStandardContextMenu());
        const std::unique_ptr<QMenu> theirs(stock.edit.createStandardContextMenu());
        QCOMPARE(MenuTexts(ours.get()), MenuTexts(theirs.get()));
        QCOMPARE(MenuTexts(ours.get()), QStringList({"&Undo", "&Redo", "-", "Cu&t", "&Copy", "&Paste", "Delete", "-",
                                                     "Select All"}));
        // Enabled as in Qt's field: nothing to undo or to copy yet; something to paste.
        for (int i = 0; i < ours->actions().size(); ++i)
            QVERIFY2(ours->actions()[i]->isEnabled() == theirs->actions()[i]->isEnabled(),
                     qPrintable(MenuTexts(ours.get())[i]));
        // What the entries do.
        field.edit.selectAll();
        const std::unique_ptr<QMenu> selected(field.edit.createStandardContextMenu());
        selected->findChild<QAction*>(QStringLiteral("edit-cut"))->trigger();
        QCOMPARE(field.edit.toPlainText(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("some text"));

        // The entries are Qt's translatable texts.
        MenuTranslator russian;
        QCoreApplication::installTranslator(&russian);
        const std::unique_ptr<QMenu> translated(field.edit.createStandardContextMenu());
        QCoreApplication::removeTranslator(&russian);
        QCOMPARE(MenuTexts(translated.get()), QStringList({"&Отменить", "&Повторить", "-", "&Вырезать", "&Копировать",
                                                           "В&ставить", "Удалить", "-", "Выделить всё"}));
    }

    // The keys that move the cursor or delete by words, from every place in a text with
    // punctuation and wrapped rows, leave the text and the cursor as in Qt's own field
    // (vertical moves within a character: the two round the column they aim at apart).
    void keysMoveAsInQtsField()
    {
        const QString text = QStringLiteral("Hello, world! foo_bar baz.qux 12.5 -7 (x) the quick brown fox jumps "
                                            "over the lazy dog again and again\n\nline three, with words\n"
                                            "    -2147483648\nend");
        const struct {
            const char* name;
            QKeyCombination key;
            bool vertical;
        } keys[] = {
            {"Right", QKeyCombination(Qt::Key_Right), false},       {"Left", QKeyCombination(Qt::Key_Left), false},
            {"Ctrl+Right", Qt::CTRL | Qt::Key_Right, false},         {"Ctrl+Left", Qt::CTRL | Qt::Key_Left, false},
            {"Ctrl+Shift+Right", Qt::CTRL | Qt::SHIFT | Qt::Key_Right, false},
            {"Home", QKeyCombination(Qt::Key_Home), false},         {"End", QKeyCombination(Qt::Key_End), false},
            {"Shift+End", Qt::SHIFT | Qt::Key_End, false},          {"Ctrl+Backspace", Qt::CTRL | Qt::Key_Backspace, false},
            {"Ctrl+Delete", Qt::CTRL | Qt::Key_Delete, false},      {"Up", QKeyCombination(Qt::Key_Up), true},
            {"Down", QKeyCombination(Qt::Key_Down), true},          {"Shift+Up", Qt::SHIFT | Qt::Key_Up, true},
            {"Shift+Down", Qt::SHIFT | Qt::Key_Down, true},         {"Page Up", QKeyCombination(Qt::Key_PageUp), true},
            {"Page Down", QKeyCombination(Qt::Key_PageDown), true}, {"Shift+Page Up", Qt::SHIFT | Qt::Key_PageUp, true},
        };
        Field field;
        StockField stock;
        for (const auto& k : keys) {
            for (int start = 0; start <= text.size(); ++start) {
                field.edit.setPlainText(text);
                stock.edit.setPlainText(text);
                field.SetCursor(start);
                QTextCursor cursor = stock.edit.textCursor();
                cursor.setPosition(start);
                stock.edit.setTextCursor(cursor);
                QTest::keyClick(&field.edit, k.key.key(), k.key.keyboardModifiers());
                QTest::keyClick(&stock.edit, k.key.key(), k.key.keyboardModifiers());
                const QTextCursor theirs = stock.edit.textCursor();
                int from = 0, to = 0;
                field.Text()->selection(0, &from, &to);
                const int anchor = field.Text()->selectionCount() ? (from == field.Cursor() ? to : from) : field.Cursor();
                const bool same = field.edit.toPlainText() == stock.edit.toPlainText() &&
                                  std::abs(field.Cursor() - theirs.position()) <= (k.vertical ? 1 : 0) &&
                                  std::abs(anchor - theirs.anchor()) <= (k.vertical ? 1 : 0);
                QVERIFY2(same, qPrintable(QStringLiteral("%1 from %2: cursor %3, anchor %4; in Qt's field %5, %6")
                                              .arg(k.name).arg(start).arg(field.Cursor()).arg(anchor)
                                              .arg(theirs.position()).arg(theirs.anchor())));
            }
        }
    }

    // Keys and the text they carry do to the text what they do in Qt's own field: letters
    // with Control type nothing, and an emoji, a joiner or a private-use character is typed.
    void keysTypeAsInQtsField()
    {
        const struct {
            const char* name;
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QString text;
        } cases[] = {
            {"a letter", Qt::Key_Q, Qt::NoModifier, QStringLiteral("q")},
            {"a capital", Qt::Key_Q, Qt::ShiftModifier, QStringLiteral("Q")},
            {"Ctrl with a letter", Qt::Key_K, Qt::ControlModifier, QStringLiteral("k")},
            {"Ctrl+Shift with a letter", Qt::Key_U, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("U")},
            {"AltGr's letter", Qt::Key_L, Qt::ControlModifier | Qt::AltModifier, QStringLiteral("ł")},
            {"a control character", Qt::Key_K, Qt::ControlModifier, QStringLiteral("\x0b")},
            {"an emoji", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\U0001F600")},
            {"a zero-width non-joiner", Qt::Key_unknown, Qt::ControlModifier | Qt::ShiftModifier, QStringLiteral("\u200C")},
            {"a private-use character", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("\uE000")},
            {"a Cyrillic letter", Qt::Key_unknown, Qt::NoModifier, QStringLiteral("ж")},
            {"Escape", Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")},
        };
        for (const auto& c : cases) {
            const QString text = QStringLiteral("abc def\nghi");
            Field field(text);
            StockField stock(text);
            field.SetCursor(5);
            QTextCursor cursor = stock.edit.textCursor();
            cursor.setPosition(5);
            stock.edit.setTextCursor(cursor);
            for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
                QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
                QApplication::sendEvent(w, &press);
            }
            QVERIFY2(field.edit.toPlainText() == stock.edit.toPlainText(),
                     qPrintable(QStringLiteral("%1: \"%2\", in Qt's field \"%3\"").arg(c.name, field.edit.toPlainText(), stock.edit.toPlainText())));
        }
    }

    // Qt's text fields do not switch to overwriting on Insert here, nor does the log.
    void insertDoesNotSwitchToOverwriting()
    {
        Field field(QStringLiteral("abc"));
        StockField stock(QStringLiteral("abc"));
        for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
            QTest::keyClick(w, Qt::Key_Insert);
            QTest::keyClicks(w, QStringLiteral("xy"));
        }
        QCOMPARE(stock.edit.toPlainText(), QStringLiteral("xyabc"));
        QCOMPARE(field.edit.toPlainText(), stock.edit.toPlainText());
    }

    // A line of the tree's picture wider than the log wraps at its indentation, never
    // inside a key that fits on a row; only a word wider than a row breaks inside.
    void wrappingNeverSplitsAKeyThatFits()
    {
        const struct {
            int level;
            const char* key;
        } cases[] = {
            {10, "-2147086652"}, {12, "-2147483648"}, {14, "2147483647"}, {15, "21"},
            {16, "7"}, {20, "-1"}, {40, "123456"}, {3, "-2147483648"},
        };
        for (const auto& c : cases) {
            const QString key = QString::fromLatin1(c.key);
            const QString line = QString(4 * c.level, QLatin1Char(' ')) + key;
            Field field(line + QStringLiteral("\nnext"));
            StockField stock(line);
            const int width = field.edit.viewport()->width();
            const int keyStart = static_cast<int>(line.size() - key.size());
            const QRect first = field.CharRect(keyStart);
            const QRect last = field.CharRect(static_cast<int>(line.size()) - 1);
            QVERIFY2(first.top() == last.top(), qPrintable(QStringLiteral("\"%1\" at level %2 is split").arg(key).arg(c.level)));
            QVERIFY2(last.right() < width, qPrintable(key));
            // Qt's own field keeps the key whole too.
            QTextCursor cursor(stock.edit.document());
            cursor.setPosition(keyStart);
            const int stockFirst = stock.edit.cursorRect(cursor).top();
            cursor.setPosition(static_cast<int>(line.size()) - 1);
            QCOMPARE(stock.edit.cursorRect(cursor).top(), stockFirst);
        }
        // A number wider than the row breaks where the row is full.
        const QString wide = QStringLiteral("    ") + QString(200, QLatin1Char('9'));
        Field field(wide);
        int rows = 1;
        for (int i = 1; i < wide.size(); ++i) {
            QVERIFY(field.CharRect(i).right() < field.edit.viewport()->width());
            rows += field.CharRect(i).top() > field.CharRect(i - 1).top();
        }
        QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
    }

    // Rows break where Qt's own field breaks them at the same width: at spaces, and inside
    // a word only when it is wider than a row by itself, filling the row. (Qt kerns a
    // word it breaks anywhere; ours measures such a word a character at a time, so no
    // kerned text is in the table.)
    void rowsBreakWhereQtsFieldBreaksThem()
    {
        const QString digits = QStringLiteral("1234567890");
        const struct {
            const char* name;
            QString text;
        } cases[] = {
            {"a key deep in the picture", QString(4 * 25, QLatin1Char(' ')) + QStringLiteral("-2147086652")},
            {"a key past a row of indentation", QString(4 * 40, QLatin1Char(' ')) + QStringLiteral("123456")},
            {"digits without spaces", digits.repeated(300)},
            {"indentation, then digits wider than a row", QString(8, QLatin1Char(' ')) + digits.repeated(20)},
            {"a word, then digits wider than a row", QStringLiteral("x ") + digits.repeated(20)},
            {"words", QStringLiteral("the quick brown fox jumps over the lazy dog ").repeated(10)},
            {"runs of spaces", QStringLiteral("a  b   c    ").repeated(20)},
            {"tabs", QStringLiteral("a\tbb\tccc ").repeated(30)},
            {"Russian", QStringLiteral("Элемента 5 нет! ").repeated(8) + QString(90, QChar(0x042B))},
            {"Hebrew with Latin", QStringLiteral("שלום עולם abc ").repeated(10)},
            {"combining marks", QStringLiteral("e\u0301").repeated(150)},
        };
        for (const auto& c : cases) {
            LineTextStore store;
            store.setPlainText(c.text);
            LineTextLayout ours(store);
            ours.setFont(LogFont());
            ours.setWidth(257);
            QTextLayout qt(c.text, LogFont());
            QTextOption option;
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            qt.setTextOption(option);
            std::vector<qsizetype> starts;
            qt.beginLayout();
            for (QTextLine line = qt.createLine(); line.isValid(); line = qt.createLine()) {
                line.setLineWidth(257);
                starts.push_back(line.textStart());
            }
            qt.endLayout();
            QVERIFY2(ours.rowStarts(0) == starts,
                     qPrintable(QStringLiteral("%1: %2 rows, Qt's %3").arg(c.name).arg(ours.rowCount(0)).arg(starts.size())));
        }
    }

    // Wrapping and direction found again after an edit, from the row before it, agree with
    // the whole line's afresh: long lines with and without spaces, edits anywhere.
    void aLongLineWrapsAfterEditsAsAfresh()
    {
        std::mt19937 rng(5);
        // Digits alone; words; and long runs of spaces between numbers wider than a row.
        for (const int kind : {0, 1, 2}) {
            LineTextStore store;
            QString text;
            while (text.size() < 20000) {
                if (kind == 2 && rng() % 2 == 0)
                    text += QString(static_cast<int>(4 + rng() % 120), QLatin1Char(' '));
                else
                    for (int i = kind == 2 ? static_cast<int>(10 + rng() % 200) : 1; i > 0; --i)
                        text += kind == 1 && rng() % 7 == 0 ? QLatin1Char(' ') : QLatin1Char('0' + static_cast<char>(rng() % 10));
            }
            store.setPlainText(text);
            LineTextLayout layout(store);
            layout.setFont(LogFont());
            layout.setWidth(257);
            layout.rowCount(0);
            for (int step = 0; step < 300; ++step) {
                const qsizetype length = store.line(0).size();
                const qsizetype at = static_cast<qsizetype>(rng() % (length + 1));
                const qsizetype removed = std::min<qsizetype>(length - at, rng() % 3);
                // Now and then a letter of either direction, an isolated run's start or end,
                // or a character beyond the basic plane, which may change the direction.
                static const QString rare[] = {QStringLiteral("\u05D0"), QStringLiteral("a"), QStringLiteral("\u2067"),
                                               QStringLiteral("\u2069"), QStringLiteral("\U00010900")};
                const QString added = rng() % 25 == 0 ? rare[rng() % 5]
                                                      : QString(static_cast<int>(rng() % 4), rng() % 3 == 0 ? QLatin1Char(' ') : QLatin1Char('5'));
                store.edit({0, at}, {0, at + removed}, added);
                layout.lineEdited(0, at, removed, added.size());
                LineTextLayout fresh(store);
                fresh.setFont(LogFont());
                fresh.setWidth(257);
                QVERIFY2(layout.rowStarts(0) == fresh.rowStarts(0),
                         qPrintable(QStringLiteral("step %1: %2 rows, afresh %3").arg(step).arg(layout.rowCount(0)).arg(fresh.rowCount(0))));
                QVERIFY2(layout.isRightToLeft(0) == store.line(0).isRightToLeft(), qPrintable(QStringLiteral("step %1").arg(step)));
            }
        }
    }

    // Dragging past the bottom scrolls faster the farther the pointer is, as in Qt's fields.
    void dragScrollingSpeedsUpWithTheDistance()
    {
        QStringList lines;
        for (int i = 0; i < 100000; ++i)
            lines << QString::number(i);
        const auto rowsIn = [&](int below) {
            Field field;
            field.edit.appendLines(lines);
            field.SetCursor(0);
            QWidget* view = field.edit.viewport();
            QTest::mousePress(view, Qt::LeftButton, {}, QPoint(10, 10));
            const QPoint outside(10, view->height() + below);
            QMouseEvent move(QEvent::MouseMove, QPointF(outside), view->mapToGlobal(QPointF(outside)), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &move);
            QTest::qWait(400);
            QTest::mouseRelease(view, Qt::LeftButton, {}, outside);
            return field.edit.selectedText().count(QLatin1Char('\n'));
        };
        const qsizetype near = rowsIn(5);
        const qsizetype far = rowsIn(200);
        QVERIFY2(near >= 1 && far > 4 * near, qPrintable(QStringLiteral("5 px: %1 rows, 200 px: %2").arg(near).arg(far)));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QAccessible::installFactory(LineTextEditAccessibleFactory);
    LineTextEditTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_linetextedit.moc"
