// The log's widget and Qt's own QPlainTextEdit sent the same seeded random steps (keys,
// typed text with emoji, accents and right-to-left letters, input-method commits, clicks,
// pastes, undo and redo, and text put in just before an accent, a joiner, a skin tone or
// a flag's second half), compared after each: text, cursor, selection.
//
// BSTREE_DIFF_SEQUENCES and BSTREE_DIFF_STEPS make the run longer by hand; BSTREE_DIFF_SEED
// starts it elsewhere; BSTREE_DIFF_TRACE=N prints both fields after each step of sequence N.
#include <QClipboard>
#include <QInputMethodEvent>
#include <QScopeGuard>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <functional>
#include <random>

#include "linetextfields.h"
#include "widgets/linetext/linetextedit_p.h"

namespace {

int EnvInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Pieces the steps type, paste and commit: plain letters, punctuation, a surrogate pair,
// a letter with a combining accent, an emoji with a skin-tone modifier, Hebrew, Arabic,
// Hangul jamo that make one syllable, a joiner and a line break, a flag and half of one.
// (No emoji joined into one: Qt's field moves up from an empty line into the line below
// it where a line above mixes Hebrew with such emoji, and loops for ever on Page Up.)
const QString Pieces[] = {
    QStringLiteral("a"),         QStringLiteral("b"),        QStringLiteral(" "),
    QStringLiteral("xy"),        QStringLiteral("."),        QStringLiteral("0"),
    QStringLiteral("😀"),        QStringLiteral("a\u0301"),  QStringLiteral("👍🏽"),
    QStringLiteral("ש"),         QStringLiteral("אב"),       QStringLiteral("ب"),
    QStringLiteral("\u1100\u1161"), QStringLiteral("\u200d"), QStringLiteral("\n"),
    QStringLiteral("שלום עולם"), QStringLiteral("ab😀c ש"),  QStringLiteral("e\u0301\u0302"),
    QStringLiteral("🇩🇪"),       QStringLiteral("🇩"),
};

// The later parts of characters, which join what goes in just before them: combining
// accents, a joiner, a skin tone, Hangul's vowel jamo and a flag's second half.
const QString LaterParts[] = {
    QStringLiteral("\u0301"), QStringLiteral("\u0302\u0301"), QStringLiteral("\u200d"),
    QStringLiteral("🏽"),      QStringLiteral("\u1161"),       QStringLiteral("🇪"),
};

// Keys both fields take the same way.
const QKeyCombination Keys[] = {
    QKeyCombination(Qt::Key_Left),         QKeyCombination(Qt::Key_Right),
    Qt::SHIFT | Qt::Key_Left,              Qt::SHIFT | Qt::Key_Right,
    Qt::CTRL | Qt::Key_Left,               Qt::CTRL | Qt::Key_Right,
    Qt::CTRL | Qt::SHIFT | Qt::Key_Left,   Qt::CTRL | Qt::SHIFT | Qt::Key_Right,
    QKeyCombination(Qt::Key_Home),         QKeyCombination(Qt::Key_End),
    Qt::SHIFT | Qt::Key_Home,              Qt::SHIFT | Qt::Key_End,
    Qt::CTRL | Qt::Key_Home,               Qt::CTRL | Qt::Key_End,
    QKeyCombination(Qt::Key_Up),           QKeyCombination(Qt::Key_Down),
    Qt::SHIFT | Qt::Key_Up,                Qt::SHIFT | Qt::Key_Down,
    QKeyCombination(Qt::Key_PageUp),       QKeyCombination(Qt::Key_PageDown),
    QKeyCombination(Qt::Key_Delete),       QKeyCombination(Qt::Key_Return),
    Qt::CTRL | Qt::Key_A,                  Qt::CTRL | Qt::Key_Z,
    Qt::CTRL | Qt::SHIFT | Qt::Key_Z,      Qt::CTRL | Qt::Key_Y,
    Qt::CTRL | Qt::Key_V,                  Qt::CTRL | Qt::Key_X,
};

// How often Qt's field was given a position out of its text's range, by its own warning.
int QtPositionsRefused = 0;
QtMessageHandler PreviousHandler = nullptr;

void CountRefusedPositions(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QTextCursor::setPosition: Position")))
        ++QtPositionsRefused;
    if (PreviousHandler)
        PreviousHandler(type, context, message);
}

}  // namespace

class LineTextDiffTest : public QObject {
    Q_OBJECT

private slots:
    // The shortest steps of each fault that differential runs or users found, as a table:
    // the log's text and cursor afterwards, as in Qt's field (or, where the program
    // writes, with each program line a line of its own). Steps marked beside run in Qt's
    // field too, which must end with the same text, cursor and anchor.
    void theFoundFaultsAreGone()
    {
        // Steps on either field; those that write lines as the program does are the log's.
        using Steps = std::function<void(QWidget&)>;
        const auto log = [](QWidget& w) -> Edit& { return static_cast<Edit&>(w); };
        const auto keys = [](QWidget& e, QKeyCombination key, int times = 1) {
            for (int i = 0; i < times; ++i)
                QTest::keyClick(&e, key.key(), key.keyboardModifiers());
        };
        const auto type = [](QWidget& e, const QString& text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
            QApplication::sendEvent(&e, &press);
        };
        const auto commit = [](QWidget& e, const QString& text, int replaceFrom = 0, int replaceLength = 0) {
            QInputMethodEvent event;
            event.setCommitString(text, replaceFrom, replaceLength);
            QApplication::sendEvent(&e, &event);
        };
        const auto paste = [&](QWidget& e, const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            keys(e, Qt::CTRL | Qt::Key_V);
        };
        // Text from another program dropped at the left edge of the character at an offset.
        const auto drop = [](QWidget& e, int offset, const QString& text) {
            QMimeData data;
            data.setText(text);
            auto* area = static_cast<QAbstractScrollArea*>(&e);
            QRect at;
            if (auto* stock = qobject_cast<QPlainTextEdit*>(&e)) {
                QTextCursor cursor(stock->document());
                cursor.setPosition(offset);
                at = stock->cursorRect(cursor);
            } else {
                const QRect global = QAccessible::queryAccessibleInterface(&e)->textInterface()->characterRect(offset);
                at = QRect(area->viewport()->mapFromGlobal(global.topLeft()), global.size());
            }
            DropOn(area->viewport(), &data, QPoint(at.left(), at.center().y()), Qt::CopyAction);
        };
        const auto readerInserts = [](QWidget& e, int offset, const QString& text) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&e);
            static_cast<QAccessibleEditableTextInterface*>(a->interface_cast(QAccessible::EditableTextInterface))
                ->insertText(offset, text);
        };
        // The log's own drag of its selection, dropped at the left edge of an offset as a move.
        const auto moveSelection = [&](QWidget& e, int offset) {
            Edit& edit = log(e);
            const std::unique_ptr<QMimeData> dragged(edit.createMimeDataFromSelection());
            const QRect global = QAccessible::queryAccessibleInterface(&e)->textInterface()->characterRect(offset);
            const QRect at(edit.viewport()->mapFromGlobal(global.topLeft()), global.size());
            LineTextEditPrivate::get(&edit)->drop(dragged.get(), QPoint(at.left(), at.center().y()), Qt::MoveAction, true);
        };
        const QKeyCombination undo = Qt::CTRL | Qt::Key_Z, redo = Qt::CTRL | Qt::SHIFT | Qt::Key_Z;
        const QKeyCombination all = Qt::CTRL | Qt::Key_A, del(Qt::Key_Delete), back(Qt::Key_Backspace);
        const QString accent = QStringLiteral("\u0301"), e = QStringLiteral("e");
        const struct {
            const char* name;
            QString text;
            Steps steps;
            QString expected;
            int cursor;  // -1: not checked
            bool beside = false;
        } cases[] = {
            {"1: Right three times over an emoji, then typing", QStringLiteral("ab😀c ש"),
             [&](QWidget& e) { keys(e, Qt::Key_Right, 3); type(e, QStringLiteral("x")); }, QStringLiteral("ab😀xc ש"), 5},
            {"1: Left back over the emoji", QStringLiteral("ab😀c ש"),
             [&](QWidget& e) { keys(e, Qt::Key_Right, 4); keys(e, Qt::Key_Left, 2); type(e, QStringLiteral("x")); },
             QStringLiteral("abx😀c ש"), 3},
            {"1: Shift+Right takes the whole emoji", QStringLiteral("ab😀c ש"),
             [&](QWidget& e) { keys(e, Qt::Key_Right, 2); keys(e, Qt::SHIFT | Qt::Key_Right); keys(e, del); },
             QStringLiteral("abc ש"), 2},
            {"2: Right over a letter and its accent before Arabic", QStringLiteral("a\u0301\u0628"),
             [&](QWidget& e) { keys(e, Qt::Key_Right); type(e, QStringLiteral("x")); }, QStringLiteral("a\u0301x\u0628"), 3},
            {"3: Up from the end lands between characters", QStringLiteral("שלום 0👍🏽0\nא\u200dב 가나"),
             [&](QWidget& e) { keys(e, Qt::CTRL | Qt::Key_End); keys(e, Qt::Key_Up); type(e, QStringLiteral("x")); }, {}, -1},
            {"3: Page Down, Page Up and Down too", QStringLiteral("0👍🏽0👍🏽0\nא\u200dב\u200dג\n👍🏽👍🏽👍🏽"),
             [&](QWidget& e) {
                 keys(e, Qt::Key_Right, 3);
                 keys(e, Qt::Key_PageDown);
                 keys(e, Qt::Key_PageUp);
                 keys(e, Qt::Key_Down);
                 type(e, QStringLiteral("x"));
             },
             {}, -1},
            {"4: two fills, each undone past", {},
             [&](QWidget& e) {
                 type(e, QStringLiteral("a"));
                 keys(e, Qt::Key_Backspace);
                 log(e).appendLines({QStringLiteral("P")});
                 keys(e, all);
                 keys(e, del);
                 log(e).appendLines({QStringLiteral("Q")});
                 keys(e, undo, 2);
             },
             QStringLiteral("a\nP\nQ"), -1},
            {"4: an empty program line stays a line", QStringLiteral("x"),
             [&](QWidget& e) {
                 keys(e, all);
                 keys(e, del);
                 log(e).appendLines({QString()});
                 log(e).appendLines({QStringLiteral("Q")});
                 keys(e, undo);
             },
             QStringLiteral("x\n\nQ"), -1},
            {"5: a fill between an undo and a redo", QStringLiteral("x"),
             [&](QWidget& e) {
                 keys(e, all);
                 keys(e, del);
                 type(e, QStringLiteral("y"));
                 keys(e, undo);
                 log(e).appendLines({QStringLiteral("P")});
                 keys(e, redo);
                 keys(e, undo, 2);
             },
             QStringLiteral("x\nP"), -1},
            {"6: typing after the fill, undone and redone", {},
             [&](QWidget& e) {
                 log(e).appendLines({QStringLiteral("P")});
                 keys(e, Qt::CTRL | Qt::Key_Home);
                 type(e, QStringLiteral("a"));
                 keys(e, undo);
                 keys(e, redo);
             },
             QStringLiteral("aP"), 1},
            {"6: the same with Ctrl+Y and an empty program line", {},
             [&](QWidget& e) {
                 log(e).appendLines({QString()});
                 type(e, QStringLiteral("a"));
                 keys(e, undo);
                 keys(e, Qt::CTRL | Qt::Key_Y);
             },
             QStringLiteral("a"), 1},
            {"typing after an undo goes on in a step of its own", {},
             [&](QWidget& e) {
                 type(e, QStringLiteral("xy"));
                 keys(e, Qt::Key_Return);
                 keys(e, undo);
                 type(e, QStringLiteral("z"));
                 keys(e, undo);
             },
             QStringLiteral("xy"), 2},
            // 7: what goes in just before the later part of a character (an accent, a
            // skin tone, a joiner, a flag's second half) makes one character with it, and
            // the cursor stays right after what went in, whichever way it went in.
            {"7: typing before an accent", accent, [&](QWidget& w) { type(w, e); }, QStringLiteral("e\u0301"), 1, true},
            {"7: an input method's commit before an accent", accent, [&](QWidget& w) { commit(w, e); },
             QStringLiteral("e\u0301"), 1, true},
            {"7: pasting before an accent", accent, [&](QWidget& w) { paste(w, e); }, QStringLiteral("e\u0301"), 1, true},
            {"7: dropping before an accent", accent, [&](QWidget& w) { drop(w, 0, e); }, QStringLiteral("e\u0301"), 1, true},
            {"7: a screen reader's insertion before an accent", accent, [&](QWidget& w) { readerInserts(w, 0, e); },
             QStringLiteral("e\u0301"), 1, true},
            {"7: a thumbs up before a skin tone", QStringLiteral("🏽"), [&](QWidget& w) { type(w, QStringLiteral("👍")); },
             QStringLiteral("👍🏽"), 2, true},
            {"7: a man before a joiner and a woman", QStringLiteral("\u200d👩"), [&](QWidget& w) { type(w, QStringLiteral("👨")); },
             QStringLiteral("👨\u200d👩"), 2, true},
            {"7: a flag's first half before its second", QStringLiteral("🇪"), [&](QWidget& w) { paste(w, QStringLiteral("🇩")); },
             QStringLiteral("🇩🇪"), 2, true},
            {"7: \"e\" then \"f\" before an accent come out in that order", accent,
             [&](QWidget& w) { type(w, e); type(w, QStringLiteral("f")); }, QStringLiteral("ef\u0301"), 2, true},
            {"7: the same committed, then pasted", accent,
             [&](QWidget& w) { commit(w, e); paste(w, QStringLiteral("f")); }, QStringLiteral("ef\u0301"), 2, true},
            {"7: Backspace right after takes what went in", accent, [&](QWidget& w) { type(w, e); keys(w, back); }, accent, 0, true},
            {"7: Delete right after takes the accent", accent, [&](QWidget& w) { type(w, e); keys(w, del); }, e, 1, true},
            {"7: Backspace right after a thumbs up", QStringLiteral("🏽"),
             [&](QWidget& w) { type(w, QStringLiteral("👍")); keys(w, back); }, QStringLiteral("🏽"), 0, true},
            {"7: Delete right after a flag's first half", QStringLiteral("🇪"),
             [&](QWidget& w) { readerInserts(w, 0, QStringLiteral("🇩")); keys(w, del); }, QStringLiteral("🇩"), 2, true},
            {"7: Backspace leaves the cursor where the text went, typing goes on there", accent,
             [&](QWidget& w) { type(w, QStringLiteral("ef")); keys(w, back); type(w, QStringLiteral("g")); },
             QStringLiteral("eg\u0301"), 2, true},
            {"7: an input method takes back what it committed, not the accent", accent,
             [&](QWidget& w) { commit(w, e); commit(w, QStringLiteral("\u00e9"), -1, 1); }, QStringLiteral("\u00e9\u0301"), 1, true},
            {"7: a screen reader taking away no selection leaves the cursor", accent,
             [&](QWidget& w) {
                 type(w, e);
                 QAccessible::queryAccessibleInterface(&w)->textInterface()->removeSelection(0);
                 type(w, QStringLiteral("f"));
             },
             QStringLiteral("ef\u0301"), 2, true},
            {"7: typing after the insertion is one step to undo", accent,
             [&](QWidget& w) { type(w, e); type(w, QStringLiteral("f")); keys(w, undo); }, accent, 0, true},
            // The next move goes to a whole character's edge.
            {"7: Right after the insertion goes past the accent", accent,
             [&](QWidget& w) { type(w, e); keys(w, Qt::Key_Right); type(w, QStringLiteral("x")); }, QStringLiteral("e\u0301x"), 3, true},
            {"7: Left after the insertion goes before the new character", accent,
             [&](QWidget& w) { type(w, e); keys(w, Qt::Key_Left); type(w, QStringLiteral("x")); }, QStringLiteral("xe\u0301"), 1, true},
            {"7: Ctrl+Right goes on to the next word", QStringLiteral("\u0301 ab"),
             [&](QWidget& w) { type(w, e); keys(w, Qt::CTRL | Qt::Key_Right); }, QStringLiteral("e\u0301 ab"), 3, true},
            {"7: Ctrl+Backspace takes back the word typed", QStringLiteral("\u0301 ab"),
             [&](QWidget& w) { type(w, QStringLiteral("ef")); keys(w, Qt::CTRL | Qt::Key_Backspace); }, QStringLiteral("\u0301 ab"), 0, true},
            {"7: Ctrl+Delete takes the rest of the character and the word", QStringLiteral("\u0301 ab"),
             [&](QWidget& w) { type(w, e); keys(w, Qt::CTRL | Qt::Key_Delete); }, QStringLiteral("eab"), 1, true},
            // Where the log keeps whole characters on purpose: a selection from the
            // cursor takes the character it is inside (Qt's field takes part of it).
            {"7: Shift+Left after the insertion selects the whole character", accent,
             [&](QWidget& w) { type(w, e); keys(w, Qt::SHIFT | Qt::Key_Left); type(w, QStringLiteral("x")); }, QStringLiteral("x"), 1},
            // A text moved in front of an accent stays selected, exactly; Right goes on
            // past the character it made.
            {"7: a text moved before an accent is what stays selected", QStringLiteral("\u0301 e"),
             [&](QWidget& w) {
                 QAccessible::queryAccessibleInterface(&w)->textInterface()->setSelection(0, 2, 3);
                 moveSelection(w, 0);
                 type(w, QStringLiteral("f"));
             },
             QStringLiteral("f\u0301 "), 1},
            {"7: Right from a text moved before an accent", QStringLiteral("\u0301 e"),
             [&](QWidget& w) {
                 QAccessible::queryAccessibleInterface(&w)->textInterface()->setSelection(0, 2, 3);
                 moveSelection(w, 0);
                 keys(w, Qt::Key_Right);
                 type(w, QStringLiteral("x"));
             },
             QStringLiteral("e\u0301x "), 3},
        };
        Field field;
        StockField stock;
        for (const auto& c : cases) {
            field.edit.setPlainText(c.text);
            field.SetCursor(0);
            c.steps(field.edit);
            const QString text = field.edit.toPlainText();
            if (!c.expected.isNull())
                QVERIFY2(text == c.expected, qPrintable(QStringLiteral("%1: \"%2\"").arg(c.name, Visible(text))));
            if (c.cursor >= 0)
                QVERIFY2(field.Cursor() == c.cursor, qPrintable(QStringLiteral("%1: cursor %2").arg(c.name).arg(field.Cursor())));
            if (c.beside) {
                stock.edit.setPlainText(c.text);
                c.steps(stock.edit);
                const QTextCursor theirs = stock.edit.textCursor();
                int from = 0, to = 0;
                field.Text()->selection(0, &from, &to);
                const int anchor = field.Text()->selectionCount() ? (from == field.Cursor() ? to : from) : field.Cursor();
                QVERIFY2(text == stock.edit.toPlainText() && field.Cursor() == theirs.position() && anchor == theirs.anchor(),
                         qPrintable(QStringLiteral("%1: \"%2\" %3 %4, in Qt's field \"%5\" %6 %7")
                                        .arg(c.name, Visible(text)).arg(field.Cursor()).arg(anchor)
                                        .arg(Visible(stock.edit.toPlainText())).arg(theirs.position()).arg(theirs.anchor())));
            }
            // Whatever the steps, the text holds no lone surrogate and no accent torn from
            // its letter: every character typed went in between two characters.
            for (qsizetype i = 0; i < text.size(); ++i) {
                QVERIFY2(!text[i].isHighSurrogate() || (i + 1 < text.size() && text[i + 1].isLowSurrogate()), c.name);
                QVERIFY2(!text[i].isLowSurrogate() || (i > 0 && text[i - 1].isHighSurrogate()), c.name);
            }
            // Where no cursor is given, the steps end with a move or an undo: on an edge.
            if (c.cursor < 0)
                QVERIFY2(AtBoundary(text, field.Cursor()), c.name);
            if (text.contains(QLatin1Char('x')))
                QVERIFY2(AtBoundary(text, static_cast<int>(text.indexOf(QLatin1Char('x')))) &&
                             AtBoundary(text, static_cast<int>(text.indexOf(QLatin1Char('x')) + 1)),
                         qPrintable(QStringLiteral("%1: \"%2\"").arg(c.name, Visible(text))));
        }
    }

    // Rows never break between a space and the mark on it; every row starts on a boundary.
    void rowsBreakBetweenCharacters()
    {
        QString text;
        for (int i = 0; i < 60; ++i)
            text += QStringLiteral("word \u0301");
        Field field(text, {120, LogSize().height()});
        for (int offset = 0; offset <= text.size(); ++offset) {
            field.SetCursor(offset);
            QVERIFY2(AtBoundary(text, field.Cursor()), qPrintable(QString::number(offset)));
        }
        // Down and Up from every row start stay on boundaries.
        field.SetCursor(0);
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(&field.edit, Qt::Key_Down);
            QVERIFY2(AtBoundary(text, field.Cursor()), qPrintable(QString::number(field.Cursor())));
            QTest::keyClick(&field.edit, Qt::Key_End);
            QVERIFY2(AtBoundary(text, field.Cursor()), qPrintable(QString::number(field.Cursor())));
        }
    }

    void randomStepsAgreeWithQtsField()
    {
        const int sequences = EnvInt("BSTREE_DIFF_SEQUENCES", 60);
        const int steps = EnvInt("BSTREE_DIFF_STEPS", 60);
        const unsigned seed = static_cast<unsigned>(EnvInt("BSTREE_DIFF_SEED", 19));
        // Wide enough that no row wraps: the log wraps its rows itself, so Up and Down
        // between wrapped rows may take another column than Qt's field on purpose.
        const QSize size(2000, LogSize().height());
        Field field(QString(), size);
        StockField stock(QString(), size);
        PreviousHandler = qInstallMessageHandler(CountRefusedPositions);
        const auto restore = qScopeGuard([] { qInstallMessageHandler(PreviousHandler); });
        std::mt19937 rng(seed);
        const auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
        qint64 total = 0, beforeParts = 0, insideByQt = 0, finerUndo = 0, undoCursor = 0, otherColumn = 0, otherClick = 0, qtNeverWas = 0;
        for (int sequence = 0; sequence < sequences; ++sequence) {
            QString start;
            for (size_t i = pick(6); i > 0; --i)
                start += Pieces[pick(std::size(Pieces))];
            field.edit.setPlainText(start);
            // Every other sequence the program writes a tree's picture after the text,
            // which the log keeps as depths and keys: Qt's field gets the picture's text.
            QString picture;
            if (sequence % 2 == 1) {
                for (const auto& [depth, key] : RandomPicture(rng)) {
                    field.edit.appendIndentedNumber(depth, key);
                    picture += QLatin1Char('\n') + QString(4 * depth, QLatin1Char(' ')) + QString::number(key);
                }
                field.edit.showAppended();
                start += start.isEmpty() ? picture.mid(1) : picture;
            }
            stock.edit.setPlainText(start);
            // Both at the top, as the log may have scrolled to the picture's end.
            QTest::keyClick(&field.edit, Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(&stock.edit, Qt::Key_Home, Qt::ControlModifier);
            QCOMPARE(field.edit.toPlainText(), start);
            QString log = QStringLiteral("seed %1, sequence %2, text \"%3\"").arg(seed).arg(sequence).arg(Visible(start));
            // Every text the sequence has had: what undo and redo may give back.
            QSet<QString> states{start};
            for (int step = 0; step < steps; ++step) {
                const size_t kind = pick(11);
                QString what;
                bool undo = false, redo = false, vertical = false, click = false, move = false;
                int refusedBefore = 0;
                if (kind < 3) {
                    const QString piece = Pieces[pick(std::size(Pieces))];
                    if (piece == QStringLiteral("\n"))
                        continue;
                    what = QStringLiteral("type \"%1\"").arg(Visible(piece));
                    for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
                        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, piece);
                        QApplication::sendEvent(w, &press);
                    }
                } else if (kind == 3) {
                    const QString piece = Pieces[pick(std::size(Pieces))];
                    what = QStringLiteral("commit \"%1\"").arg(Visible(piece));
                    for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
                        QInputMethodEvent event;
                        event.setCommitString(piece);
                        QApplication::sendEvent(w, &event);
                    }
                } else if (kind == 4) {
                    // A click on a line both fields show whole, anywhere along it. Each
                    // field is clicked at the middle of that line's row: Qt's field makes
                    // a row taller for a taller fallback font (an emoji, Arabic), where the
                    // log's rows are all one height, so the same point may be on
                    // different lines further down.
                    std::vector<std::pair<int, int>> shown;  // the line's middle in each
                    for (QTextBlock block = stock.edit.document()->firstBlock(); block.isValid(); block = block.next()) {
                        const QRect theirs = stock.edit.cursorRect(QTextCursor(block));
                        const QRect ours = field.CharRect(block.position());
                        const int bottom = stock.edit.viewport()->height();
                        if (!ours.isNull() && theirs.top() >= 0 && theirs.bottom() < bottom && ours.top() >= 0 &&
                            ours.bottom() < bottom)
                            shown.emplace_back(ours.center().y(), theirs.center().y());
                    }
                    if (shown.empty())
                        continue;
                    const auto [oursY, theirsY] = shown[pick(shown.size())];
                    const int x = static_cast<int>(pick(300));
                    const QPoint at(x, oursY), atTheirs(x, theirsY);
                    what = QStringLiteral("click at %1,%2").arg(at.x()).arg(at.y());
                    click = move = true;
                    refusedBefore = QtPositionsRefused;
                    QTest::mouseClick(field.edit.viewport(), Qt::LeftButton, Qt::NoModifier, at);
                    QTest::mouseClick(stock.edit.viewport(), Qt::LeftButton, Qt::NoModifier, atTheirs);
                    // A later click must not make a double click of this one.
                    QTest::qWait(0);
                } else if (kind == 5) {
                    const QString piece = Pieces[pick(std::size(Pieces))] + Pieces[pick(std::size(Pieces))];
                    QGuiApplication::clipboard()->setText(piece);
                    what = QStringLiteral("paste \"%1\"").arg(Visible(piece));
                    QTest::keyClick(&field.edit, Qt::Key_V, Qt::ControlModifier);
                    QTest::keyClick(&stock.edit, Qt::Key_V, Qt::ControlModifier);
                } else if (kind == 6) {
                    // Backspace takes a whole character in the log, one code point in
                    // Qt's field: only where the two are the same.
                    const QTextCursor theirs = stock.edit.textCursor();
                    if (!theirs.hasSelection() && !SingleCodePointBefore(stock.edit.toPlainText(), theirs.position()))
                        continue;
                    what = QStringLiteral("Backspace");
                    QTest::keyClick(&field.edit, Qt::Key_Backspace);
                    QTest::keyClick(&stock.edit, Qt::Key_Backspace);
                } else if (kind == 7) {
                    // Something goes in just before the later part of a character, put at
                    // the start of the line, where it is a character of its own: typed,
                    // committed, pasted or inserted by a screen reader at the cursor.
                    const QString part = LaterParts[pick(std::size(LaterParts))];
                    const QString piece = Pieces[pick(std::size(Pieces))];
                    size_t way = pick(4);
                    if (way == 0 && piece == QStringLiteral("\n"))
                        way = 1;
                    static const char* const ways[] = {"type", "commit", "paste", "screen reader inserts"};
                    what = QStringLiteral("Home, type \"%1\", Home, %2 \"%3\"").arg(Visible(part), QLatin1String(ways[way]), Visible(piece));
                    ++beforeParts;
                    if (way == 2)
                        QGuiApplication::clipboard()->setText(piece);
                    for (QWidget* w : {static_cast<QWidget*>(&field.edit), static_cast<QWidget*>(&stock.edit)}) {
                        QTest::keyClick(w, Qt::Key_Home);
                        QKeyEvent typePart(QEvent::KeyPress, 0, Qt::NoModifier, part);
                        QApplication::sendEvent(w, &typePart);
                        QTest::keyClick(w, Qt::Key_Home);
                        if (way == 0) {
                            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, piece);
                            QApplication::sendEvent(w, &press);
                        } else if (way == 1) {
                            QInputMethodEvent event;
                            event.setCommitString(piece);
                            QApplication::sendEvent(w, &event);
                        } else if (way == 2) {
                            QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
                        } else {
                            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                            static_cast<QAccessibleEditableTextInterface*>(a->interface_cast(QAccessible::EditableTextInterface))
                                ->insertText(a->textInterface()->cursorPosition(), piece);
                        }
                    }
                } else {
                    const QKeyCombination key = Keys[pick(std::size(Keys))];
                    what = QKeySequence(key).toString();
                    QTest::keyClick(&field.edit, key.key(), key.keyboardModifiers());
                    QTest::keyClick(&stock.edit, key.key(), key.keyboardModifiers());
                    // Qt's field joins more edits into one undo step than the log does
                    // (deletions in a row, typing over a selection or after a paste): one
                    // of its steps is one or more of the log's, never part of one.
                    move = key.key() != Qt::Key_Delete && key.key() != Qt::Key_Return && key != (Qt::CTRL | Qt::Key_V) &&
                           key != (Qt::CTRL | Qt::Key_X);
                    vertical = key.key() == Qt::Key_Up || key.key() == Qt::Key_Down || key.key() == Qt::Key_PageUp ||
                               key.key() == Qt::Key_PageDown;
                    undo = key == (Qt::CTRL | Qt::Key_Z);
                    redo = key == (Qt::CTRL | Qt::SHIFT | Qt::Key_Z) || key == (Qt::CTRL | Qt::Key_Y);
                    // Qt's field may undo a deletion that spans typed and older text
                    // together with the typing, to a text that never was (type "á" before
                    // a joiner, paste, Delete, undo): nothing to compare with from there on.
                    if ((undo || redo) && !states.contains(stock.edit.toPlainText())) {
                        ++qtNeverWas;
                        break;
                    }
                    while ((undo || redo) && field.edit.toPlainText() != stock.edit.toPlainText() &&
                           (undo ? field.edit.isUndoAvailable() : field.edit.isRedoAvailable())) {
                        QTest::keyClick(&field.edit, key.key(), key.keyboardModifiers());
                        ++finerUndo;
                    }
                }
                log += QLatin1String("; ") + what;
                states.insert(stock.edit.toPlainText());
                QTextCursor theirs = stock.edit.textCursor();
                int from = 0, to = 0;
                field.Text()->selection(0, &from, &to);
                const int cursor = field.Cursor();
                const int anchor = field.Text()->selectionCount() ? (from == cursor ? to : from) : cursor;
                const QString ours = field.edit.toPlainText();
                const QString expected = stock.edit.toPlainText();
                // Qt's field may stop inside a character (word motion over a space that
                // carries a joiner or an accent), or keep its anchor there (a selection
                // from where an insertion left the cursor), where the log takes the whole
                // character: a difference on purpose, after a move alone. Qt's field then
                // goes on from where the log is. After an edit both are right after what
                // went in, inside a character or not.
                if (move && ours == expected && (!AtBoundary(expected, theirs.position()) || !AtBoundary(expected, theirs.anchor())) &&
                    AtBoundary(ours, cursor) && AtBoundary(ours, anchor)) {
                    ++insideByQt;
                    theirs.setPosition(anchor);
                    theirs.setPosition(cursor, QTextCursor::KeepAnchor);
                    stock.edit.setTextCursor(theirs);
                }
                // After undo and redo, Qt's field puts its cursor now where the edit was,
                // now at the end of the text; the log, always where the edit was.
                if ((undo || redo) && ours == expected && (cursor != theirs.position() || anchor != theirs.anchor())) {
                    ++undoCursor;
                    theirs.setPosition(anchor);
                    theirs.setPosition(cursor, QTextCursor::KeepAnchor);
                    stock.edit.setTextCursor(theirs);
                }
                // Up and Down keep a column of their own, as the log wraps its rows itself:
                // the same line, maybe another column. A click left of some lines of
                // right-to-left text makes Qt's field find the place one past the line's
                // end: the next line's start, or on the last line a position it refuses
                // (it warns of one out of range), leaving its cursor where it was. The log
                // goes to the end of the line clicked, which is that line's left end.
                const QTextBlock clicked = stock.edit.document()->findBlock(cursor);
                const bool qtMissed = click && ours == expected &&
                                      (QtPositionsRefused > refusedBefore ||
                                       (cursor == clicked.position() + clicked.length() - 1 && theirs.position() == cursor + 1 &&
                                        !theirs.hasSelection()));
                otherClick += qtMissed && cursor != theirs.position();
                if (((vertical && clicked.blockNumber() == theirs.blockNumber()) || qtMissed) && ours == expected &&
                    (cursor != theirs.position() || anchor != theirs.anchor())) {
                    otherColumn += vertical;
                    theirs.setPosition(anchor);
                    theirs.setPosition(cursor, QTextCursor::KeepAnchor);
                    stock.edit.setTextCursor(theirs);
                }
                if (qEnvironmentVariableIsSet("BSTREE_DIFF_TRACE") && sequence == EnvInt("BSTREE_DIFF_TRACE", 0))
                    qInfo("%s\n  log: \"%s\" %d %d\n  Qt:  \"%s\" %d %d", qPrintable(what), qPrintable(Visible(ours)), cursor, anchor,
                          qPrintable(Visible(expected)), theirs.position(), theirs.anchor());
                if (ours != expected || cursor != theirs.position() || anchor != theirs.anchor()) {
                    QFAIL(qPrintable(log + QStringLiteral("\n  log: \"%1\" cursor %2 anchor %3\n  Qt:  \"%4\" cursor %5 anchor %6")
                                               .arg(Visible(ours)).arg(cursor).arg(anchor)
                                               .arg(Visible(expected)).arg(theirs.position()).arg(theirs.anchor())));
                }
                // Steps skipped (nothing to click, a Backspace the two take apart) do not count.
                ++total;
            }
        }
        qInfo("%lld random steps agreed (%lld of them insertions just before the later part of a character); Qt's "
              "field stopped inside a character %lld times; the log took %lld more "
              "undo or redo steps, put the cursor elsewhere after undo or redo %lld times, and took another "
              "column going up or down %lld times; Qt's field went past the end of a line clicked %lld times and undid "
              "to a text that never was %lld times",
              total, beforeParts, insideByQt, finerUndo, undoCursor, otherColumn, otherClick, qtNeverWas);
    }
};

BSTREE_TEST_MAIN(LineTextDiffTest)
#include "tst_linetextdiff.moc"
