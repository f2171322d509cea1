// The log's widget from the keyboard and the input method, beside Qt's own QPlainTextEdit
// where they should agree: typing, moving, right-to-left text, composing, the signals and
// the context menu.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTextLayout>
#include <QTranslator>
#include <functional>

#include "linetextfields.h"

namespace {

// Gives the platform's own shortcut for an action as a sequence, so the lists handed to Keys can
// mix it with plain keys such as Qt::Key_End.
QKeySequence Key(QKeySequence::StandardKey key)
{
    return QKeySequence(key);
}

// The signals of a text field a program or a test listens to.
    struct Spies {
        // The constructor is a template because it needs nothing from the edit's type but these
        // five signals under these names, which lets one struct watch the log's widget and Qt's.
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
            // The result has a fixed order, whatever order the signals came in, and a signal that
            // came twice appears once. Two textChanged and an undoAvailable(true) give "text
            // undo=1 ". Comparing two results therefore says which signals fired, not how often or
            // in what order.
            QString fired;
            const auto take = [&fired](QSignalSpy& spy, const char* name) {
                // A silent signal leaves no trace in the result, and last() below needs a
                // non-empty spy.
                if (spy.isEmpty())
                    return;
                fired += QLatin1String(name);
                // Signals without arguments are recorded as empty lists, on which first() must not
                // be called, so only the undo and redo signals get a value.
                if (!spy.last().isEmpty())
                    fired += spy.last().first().toBool() ? QStringLiteral("=1") : QStringLiteral("=0");
                fired += QLatin1Char(' ');
                // Without this the next call would report these signals again and blame them on a
                // later step.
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
    // The event carries no commit string, so the widget is asked to show the text without taking
    // it into its document.
    QTextCharFormat underline;
    underline.setFontUnderline(true);
    // The format covers the composed text from its first character to its last. In the cursor
    // attribute the 1 is a length, and a length of 0 would ask for a hidden cursor.
    QInputMethodEvent event(text, {{QInputMethodEvent::TextFormat, 0, static_cast<int>(text.size()), underline},
                                   {QInputMethodEvent::Cursor, cursor, 1, QVariant()}});
    // sendEvent returns after the widget has handled the event, so the event can live on the
    // stack.
    QApplication::sendEvent(widget, &event);
}

// Ends composing and inserts the text in one event: the default event has an empty composed text,
// which takes the place of the one shown until now.
void Commit(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Translates Qt's text-field menu into Russian, as Qt's own catalog would.
class MenuTranslator : public QTranslator {
public:
    // A null string means "no translation here", and Qt then tries the next translator and at last
    // the source text. Other contexts get it at once, and an unlisted source gets it from the
    // hash's default value.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArrayView(context) != "QWidgetTextControl")
            return {};
        // Built on the first call and kept. The QByteArray keys are compared by their bytes, so it
        // does not matter which pointer a widget passes for the same source text.
        static const QHash<QByteArray, QString> texts = {
            {"&Undo", QStringLiteral("&Отменить")}, {"&Redo", QStringLiteral("&Повторить")},
            {"Cu&t", QStringLiteral("&Вырезать")},  {"&Copy", QStringLiteral("&Копировать")},
            {"&Paste", QStringLiteral("В&ставить")}, {"Delete", QStringLiteral("Удалить")},
            {"Select All", QStringLiteral("Выделить всё")},
        };
        return texts.value(source);
    }
    // A QTranslator with no catalog loaded counts as empty. This one has its texts in code, so it
    // has to say that it is not.
    bool isEmpty() const override { return false; }
};

// Flattens a menu to its entries in order, so that two menus, or a menu and a written list, can be
// compared in one go. Mnemonic ampersands stay in the texts.
QStringList MenuTexts(QMenu* menu)
{
    QStringList texts;
    // An action's text may carry its shortcut after a tab, which differs between platforms:
    // "&Undo\tCtrl+Z" is reduced to "&Undo".
    for (QAction* action : menu->actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text().section(QLatin1Char('\t'), 0, 0));
    return texts;
}

}  // namespace

// QTest runs each private slot as a test. Each one builds its own fields, so they share no text,
// cursor or undo history; the clipboard is common to them, and a test that pastes or looks at it
// fills it first. Q_OBJECT in a .cpp file is why the moc output is included at the end.
class LineTextEditTest : public QObject {
    Q_OBJECT

private slots:
private slots:
    // Feeds the same composed text to both fields and compares how far the cursor's rectangle
    // moves, then looks for changed pixels in the log's widget, since a moved cursor alone does
    // not prove that the text was painted.
    void inputMethodTextShowsAtTheCursorUntilCommitted()
    {
        Field field(QStringLiteral("ab"));
        StockField stock(QStringLiteral("ab"));
        field.SetCursor(2);
        stock.edit.moveCursor(QTextCursor::End);
        // The rectangles and the picture are taken before composing starts, as the state the later
        // ones are measured against.
        const QRect before = field.ImCursor();
        const QRect stockBefore = stock.edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QImage plain = field.edit.viewport()->grab().toImage();

        const QString composing = QStringLiteral("かな");
        Preedit(&field.edit, composing, 2);
        Preedit(&stock.edit, composing, 2);
        // Lets queued events, such as pending updates, run before positions and pixels are read.
        QApplication::processEvents();
        // Shown, not yet in the text, with the cursor after it as in Qt's own field.
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab"));
        // Each field is measured from its own starting place, so different margins do not count as
        // a difference.
        const int moved = field.ImCursor().left() - before.left();
        const int stockMoved = stock.edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().left() - stockBefore.left();
        // The minimum of 5 px keeps the check from passing when neither cursor moves; the 2 px
        // allow for rounding between the two layouts.
        QVERIFY2(moved > 5 && std::abs(moved - stockMoved) <= 2,
                 qPrintable(QStringLiteral("the cursor moved %1 px, in Qt's field %2").arg(moved).arg(stockMoved)));
        const QImage composed = field.edit.viewport()->grab().toImage();
        // Covers the composed text without either cursor's place. With the old cursor at 10 and a
        // move of 24, the area runs from 12 to 33 and the new cursor stands at 34. The check above
        // makes sure that moved is over 5, so the area is not empty.
        const QRect area(before.left() + 2, before.top(), moved - 2, before.height());
        bool drawn = false;
        // One differing pixel is enough, and both loops stop at it.
        for (int x = area.left(); x <= area.right() && !drawn; ++x)
            for (int y = area.top(); y <= area.bottom() && !drawn; ++y)
                drawn = composed.pixel(x, y) != plain.pixel(x, y);
        QVERIFY2(drawn, "the composed text is drawn after the cursor");

        // A cursor inside the composed text is shown there.
        Preedit(&field.edit, composing, 1);
        // The second composing event replaces the first instead of adding to it, so the cursor
        // must lie strictly between the old place and the end measured before.
        QVERIFY(field.ImCursor().left() > before.left() && field.ImCursor().left() < before.left() + moved);

        // The commit replaces it, and the cursor follows the committed text.
        Commit(&field.edit, QStringLiteral("仮名"));
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab仮名"));
        QCOMPARE(field.Cursor(), 4);
        QVERIFY(field.ImCursor().left() > before.left());
        // A single undo has to bring back "ab": the commit counts as one step and the composing
        // before it as none.
        field.edit.undo();
        QCOMPARE(field.edit.toPlainText(), QStringLiteral("ab"));
    }

    // What an input method asks about the text around the cursor, beside Qt's own field.
    void inputMethodQueriesAgreeWithQtsField()
    {
        // The second line starts at 11, so 14 to 18 is "ond " inside it. Cursor and anchor are
        // thus away from the line's edges, and a position counted in the line differs from one
        // counted in the whole text.
        const QString text = QStringLiteral("first line\nsecond line here\nthird");
        Field field(text);
        StockField stock(text);
        // The selection is made through the accessibility interface, with 0 as the selection's
        // index, and must leave the cursor at its end, 18, as the QTextCursor below does.
        field.Text()->setSelection(0, 14, 18);
        QTextCursor cursor(stock.edit.document());
        // The first call moves anchor and position together; the second leaves the anchor at 14
        // and takes the position to 18.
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
            // The answers are compared as strings, which suits numbers, texts and flags alike and
            // can go straight into the message.
            const QVariant ours = field.edit.inputMethodQuery(query), theirs = stock.edit.inputMethodQuery(query);
            QVERIFY2(ours.toString() == theirs.toString(),
                     qPrintable(QStringLiteral("%1: %2, in Qt's field %3").arg(name, ours.toString(), theirs.toString())));
        }
        // The method selects a stretch of the cursor's line, counted as it was given it.
        for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
            // Start 2 and length 5 are counted from the start of the cursor's line at 11, so the
            // selection becomes 13 to 18, "cond ". Counted from the start of the document it would
            // fall in the first line.
            QInputMethodEvent select(QString(), {{QInputMethodEvent::Selection, 2, 5, QVariant()}});
            QApplication::sendEvent(w, &select);
        }
        QCOMPARE(field.edit.selectedText(), stock.edit.textCursor().selectedText());
        QCOMPARE(field.Cursor(), stock.edit.textCursor().position());
        // The step above changed the selection, so the first one is put back before the rectangles
        // are read.
        field.Text()->setSelection(0, 14, 18);
        // The anchor's rectangle is where the selection starts, on the cursor's row.
        const QRect anchor = field.edit.inputMethodQuery(Qt::ImAnchorRectangle).toRect();
        const QRect caret = field.edit.inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // Both ends lie on one row of left-to-right text, so the anchor at 14 must be level with
        // the cursor at 18 and to the left of it.
        QCOMPARE(anchor.top(), caret.top());
        QVERIFY2(anchor.left() < caret.left(), qPrintable(QStringLiteral("%1, %2").arg(anchor.left()).arg(caret.left())));
    }

    // Left and Right, by characters and by words, go where Qt's own field takes them in
    // right-to-left and mixed text: in a right-to-left line, Right goes back in the text.
    void leftAndRightMoveAsInQtsFieldInRightToLeftText()
    {
        const QString lines[] = {
            QStringLiteral("abc אבג דהו def"),   // a left-to-right line with Hebrew inside
            QStringLiteral("אבג abc דהו 12"),    // a right-to-left line with Latin inside
            QStringLiteral("ab😀c ש"),           // an emoji in a mixed line
            QStringLiteral("a\u0301\u0628x"),    // an accented letter, then Arabic
        };
        Field field;
        StockField stock;
        for (const QString& line : lines) {
            field.edit.setPlainText(line);
            stock.edit.setPlainText(line);
            // Runs up to and including the line's length, so the place after the last character is
            // tried too.
            for (int at = 0; at <= line.size(); ++at) {
                // A bare key is wrapped because the list needs one type, and joining a modifier to
                // a key already gives a QKeyCombination.
                for (const QKeyCombination key : {QKeyCombination(Qt::Key_Left), QKeyCombination(Qt::Key_Right),
                                                  Qt::CTRL | Qt::Key_Left, Qt::CTRL | Qt::Key_Right}) {
                    QTextCursor cursor = stock.edit.textCursor();
                    cursor.setPosition(at);
                    // The cursor is set anew for each key, so no result depends on where the last
                    // key led.
                    stock.edit.setTextCursor(cursor);
                    QTest::keyClick(&stock.edit, key.key(), key.keyboardModifiers());
                    const int expected = stock.edit.textCursor().position();
                    field.SetCursor(at);
                    // In the emoji's line that is place 3, between the two halves of its surrogate
                    // pair; in the last line it is 1, between the letter and its accent. Qt's
                    // answer from there is left uncompared.
                    if (field.Cursor() != at)
                        continue;  // inside a character, where the log's cursor never stands
                    QTest::keyClick(&field.edit, key.key(), key.keyboardModifiers());
                    QVERIFY2(field.Cursor() == expected,
                             qPrintable(QStringLiteral("%1 from %2 in \"%3\" went to %4, not %5")
                                            .arg(QKeySequence(key).toString()).arg(at).arg(line)
                                            .arg(field.Cursor()).arg(expected)));
                }
            }
        }
    }

    // The keys that edit, from a few places each; moves and word deletions from every place
    // are compared with Qt's field below.
    void editingFromTheKeyboard()
    {
        // The expected values are worked out from a cursor at 0. For "Enter splits the line" two
        // steps right lead to 2, and the new line's end mark takes the cursor to 3.
        const struct {
            const char* name;
            const char* text;
            std::function<void(Field&)> act;
            const char* expected;
            // Counted from the start of the text, with one for each line break. In the Up and Down
            // case the third line starts at 9, the kept column adds 6 and the typed "!" one more,
            // which gives 16.
            int cursor;
        } cases[] = {
            {"typing goes in at the cursor", "ab",
             [](Field& l) { l.Keys({Key(QKeySequence::MoveToEndOfDocument)}); l.Type("cd"); }, "abcd", 4},
            {"Enter splits the line", "abcd",
             [](Field& l) { l.Keys({Qt::Key_Right, Qt::Key_Right, Qt::Key_Return}); }, "ab\ncd", 3},
            {"Backspace at a line's start joins it to the one above", "ab\ncd",
             [](Field& l) { l.Keys({Qt::Key_Down, Qt::Key_Backspace}); }, "abcd", 2},
            {"Delete at a line's end joins the next line", "ab\ncd",
             [](Field& l) { l.Keys({Qt::Key_End, Qt::Key_Delete}); }, "abcd", 2},
            {"Backspace at the very start changes nothing", "ab",
             [](Field& l) { l.Keys({Qt::Key_Backspace}); }, "ab", 0},
            {"Delete at the very end changes nothing", "ab",
             [](Field& l) { l.Keys({Key(QKeySequence::MoveToEndOfDocument), Qt::Key_Delete}); }, "ab", 2},
            {"typing replaces what Shift+arrows selected", "hello",
             [](Field& l) { l.Keys({Key(QKeySequence::SelectNextChar), Key(QKeySequence::SelectNextChar)}); l.Type("J"); },
             "Jllo", 1},
            {"a selection across lines is deleted whole", "ab\ncd\nef",
             [](Field& l) {
                 // The cursor goes to 1, and the two extensions take it to 4 and 7, the same
                 // column in the lines below. Deleting 1 to 7 leaves "a" and "f".
                 l.Keys({Qt::Key_Right, Key(QKeySequence::SelectNextLine), Key(QKeySequence::SelectNextLine),
                         Qt::Key_Delete});
             },
             "af", 1},
            {"Up and Down keep the column past a short line", "abcdef\nx\nabcdef",
             [](Field& l) { l.Keys({Qt::Key_End, Qt::Key_Down, Qt::Key_Down}); l.Type("!"); }, "abcdef\nx\nabcdef!", 16},
            {"select all, then typing replaces everything", "a\nb",
             [](Field& l) { l.Keys({Key(QKeySequence::SelectAll)}); l.Type("z"); }, "z", 1},
            {"a pasted text's line endings part lines", "x",
             [](Field& l) {
                 // Holds the three kinds of line ending. "\r\n" must count as one break and not
                 // two, so the field ends with seven characters, the "x" included.
                 QGuiApplication::clipboard()->setText(QStringLiteral("1\r\n2\r3\n"));
                 l.Keys({Qt::Key_End, Key(QKeySequence::Paste)});
             },
             "x1\n2\n3\n", 7},
            {"cut and paste move text", "abc",
             [](Field& l) {
                 // The cut takes "a" and leaves "bc"; the paste at the end, 2, puts it back there
                 // and leaves the cursor at 3.
                 l.Keys({Key(QKeySequence::SelectNextChar), Key(QKeySequence::Cut),
                         Key(QKeySequence::MoveToEndOfDocument), Key(QKeySequence::Paste)});
             },
             "bca", 3},
            {"a read-only field takes no typing", "ab",
             [](Field& l) { l.edit.setReadOnly(true); l.Type("x"); l.Keys({Qt::Key_Delete, Qt::Key_Return}); }, "ab", 0},
        };
        // A fresh field for each case keeps the read-only state, the selection and the undo
        // history from reaching the next one.
        for (const auto& c : cases) {
            Field field(QString::fromUtf8(c.text));
            c.act(field);
            QVERIFY2(field.edit.toPlainText() == QString::fromUtf8(c.expected),
                     qPrintable(QStringLiteral("%1: got \"%2\"").arg(c.name, field.edit.toPlainText())));
            QVERIFY2(field.Cursor() == c.cursor,
                     qPrintable(QStringLiteral("%1: the cursor is at %2").arg(c.name).arg(field.Cursor())));
        }
    }

    // The keys that move the cursor or delete by words, from every place in a text with
    // punctuation and wrapped rows, leave the text and the cursor as in Qt's own field
    // (vertical moves within a character: the two round the column they aim at apart).
    void keysMoveAsInQtsField()
    {
        // Beside punctuation and a long first line there are an empty line, a line that starts
        // with spaces and a last line with no break after it, where moves by word or line meet an
        // edge.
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
                // Some of the keys delete, so both texts are restored before each press and not
                // just once for each key.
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
                // The interface gives a selection's two ends in order, not which one is the
                // anchor, so it is taken to be the end where the cursor is not. For 3 to 8 with
                // the cursor at 8 it is 3, with the cursor at 3 it is 8. With no selection it is
                // the cursor itself.
                const int anchor = field.Text()->selectionCount() ? (from == field.Cursor() ? to : from) : field.Cursor();
                // The texts must be equal for any key; just the vertical moves get a difference of
                // one. The anchor gets it as well, because without Shift it travels with the
                // cursor.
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
        // Key, modifiers and text are set apart from one another because a keyboard layout can
        // pair them freely. With Qt::Key_unknown the text alone says what was typed, and Control
        // with Alt is how Windows reports AltGr.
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
            // At 5 the cursor has text on both sides and a line below, so a key that deletes shows
            // up as well as one that types. A typed "q" gives "abc dqef".
            const QString text = QStringLiteral("abc def\nghi");
            Field field(text);
            StockField stock(text);
            field.SetCursor(5);
            QTextCursor cursor = stock.edit.textCursor();
            cursor.setPosition(5);
            stock.edit.setTextCursor(cursor);
            for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
                // The event is built by hand because QTest::keyClick would derive the text from
                // the key, and these cases choose it. Each widget gets its own event, as handling
                // one changes its accepted state.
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
        // Pins down Qt's field as well, so the two cannot pass by both overwriting, which would
        // give "xyc".
        QCOMPARE(stock.edit.toPlainText(), QStringLiteral("xyabc"));
        QCOMPARE(field.edit.toPlainText(), stock.edit.toPlainText());
    }

    // The signals a program or a test listens to fire on the same steps as Qt's field's.
    // (Select All is left out: Qt 6.4's field moves its cursor to the end without saying
    // so; ours says so.)
    void signalsFireAsInQtsField()
    {
        Field field(QStringLiteral("one"));
        StockField stock(QStringLiteral("one"));
        // The spies are attached after the texts are set, so the signals of filling the fields are
        // not counted.
        Spies ours(&field.edit), theirs(&stock.edit);
        // The steps build on one another, so their order matters: typing makes "oneab", Shift+Left
        // selects the "b" and Delete leaves "onea" for the undo steps. "Home again" starts where
        // the cursor already is, to catch a signal sent without a move.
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
            // Taking from both spies after each step empties them, so a difference belongs to the
            // step named in the message.
            const QString a = ours.Take(), b = theirs.Take();
            QVERIFY2(a == b, qPrintable(QStringLiteral("%1: %2, in Qt's field %3").arg(name, a, b)));
        }
        QCOMPARE(field.edit.toPlainText(), stock.edit.toPlainText());
    }

    // Checks the menu in four ways: its entries, which of them are enabled, what Cut does and how
    // the texts are translated. The entries are also compared with a written list, so a change in
    // Qt's menu is noticed as well.
    void theContextMenuIsQtsOwn()
    {
        Field field(QStringLiteral("some text"));
        StockField stock(QStringLiteral("some text"));
        // Gives Paste something to work with, and a known text that the cut further down must
        // replace.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        // The caller owns the menu that is returned, hence the unique_ptr.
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
        // A new menu is needed because the first was built with nothing selected, and a disabled
        // action ignores trigger().
        const std::unique_ptr<QMenu> selected(field.edit.createStandardContextMenu());
        // Found by its object name, which stays the same when the visible text is translated.
        selected->findChild<QAction*>(QStringLiteral("edit-cut"))->trigger();
        QCOMPARE(field.edit.toPlainText(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("some text"));

        // The entries are Qt's translatable texts.
        MenuTranslator russian;
        // Installed just while the menu is built, which is when the entries get their texts. It is
        // removed before the comparison because a failing QCOMPARE leaves the function at once.
        QCoreApplication::installTranslator(&russian);
        const std::unique_ptr<QMenu> translated(field.edit.createStandardContextMenu());
        QCoreApplication::removeTranslator(&russian);
        QCOMPARE(MenuTexts(translated.get()), QStringList({"&Отменить", "&Повторить", "-", "&Вырезать", "&Копировать",
                                                           "В&ставить", "Удалить", "-", "Выделить всё"}));
    }
};

BSTREE_TEST_MAIN(LineTextEditTest)
#include "tst_linetextedit.moc"
