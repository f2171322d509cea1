// The log's cursor inside a character, where an insertion leaves it (a letter typed before
// an accent, a thumbs up before a skin tone), beside Qt's own QPlainTextEdit put there the
// same way: what the input method and screen readers are told, the cursor drawn, and
// every key from there, which moves to a whole character's edge or edits as Qt's field.
#include <QInputMethodEvent>
#include <QTest>

#include "linetextfields.h"

namespace {

void Commit(QWidget* widget, const QString& text)
{
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(widget, &event);
}

// Texts with a place inside a character: accents on a letter, a skin tone, people
// joined, flags, a Hangul syllable of jamo, Hebrew with a vowel point, an accent on a
// space, an accent before Arabic, a surrogate pair split (by an input method's hostile
// commit of half of one) and a second line.
const QString Texts[] = {
    QStringLiteral("e\u0301\u0302"),        QStringLiteral("👍🏽"),
    QStringLiteral("👨\u200d👩\u200d👧 x"), QStringLiteral("🇩🇪🇫🇷"),
    QStringLiteral("\u1100\u1161\u11a8"),  QStringLiteral("שָׁלוֹם"),
    QStringLiteral("ab \u0301cd"),         QStringLiteral("a\u0301\u0628x"),
    QStringLiteral("😀x"),                 QStringLiteral("ab\nq\u0301 r"),
};

struct Place {
    QString text;
    int at;
};

std::vector<Place> PlacesInside()
{
    std::vector<Place> places;
    for (const QString& text : Texts)
        for (int at = 1; at < text.size(); ++at)
            if (!AtBoundary(text, at))
                places.push_back({text, at});
    return places;
}

// Both fields hold a place's text with the cursor inside a character there: what comes
// after it was the text, what comes before it was committed at its start.
void PutInside(Field& field, StockField& stock, const Place& place)
{
    field.edit.setPlainText(place.text.mid(place.at));
    stock.edit.setPlainText(place.text.mid(place.at));
    field.SetCursor(0);
    Commit(&field.edit, place.text.left(place.at));
    Commit(&stock.edit, place.text.left(place.at));
}

QString Where(const Place& place)
{
    return QStringLiteral("\"%1\" at %2").arg(Visible(place.text)).arg(place.at);
}

}  // namespace

class LineTextInsideTest : public QObject {
    Q_OBJECT

private slots:
    // The input method's and a screen reader's view of the cursor there, as in Qt's field;
    // the cursor and the text being composed there are drawn.
    void theCursorInsideIsToldAsInQtsField()
    {
        Field field;
        StockField stock;
        const Qt::InputMethodQuery queries[] = {
            Qt::ImCursorPosition, Qt::ImAnchorPosition,   Qt::ImSurroundingText, Qt::ImCurrentSelection,
            Qt::ImAbsolutePosition, Qt::ImTextBeforeCursor, Qt::ImTextAfterCursor,
        };
        for (const Place& place : PlacesInside()) {
            PutInside(field, stock, place);
            QVERIFY2(field.edit.toPlainText() == place.text && field.Cursor() == place.at &&
                         stock.edit.textCursor().position() == place.at,
                     qPrintable(Where(place)));
            for (const Qt::InputMethodQuery query : queries)
                QVERIFY2(field.edit.inputMethodQuery(query) == stock.edit.inputMethodQuery(query),
                         qPrintable(QStringLiteral("%1: query %2: %3, in Qt's field %4")
                                        .arg(Where(place)).arg(query)
                                        .arg(field.edit.inputMethodQuery(query).toString(),
                                             stock.edit.inputMethodQuery(query).toString())));
            // A screen reader hears the whole character at the caret.
            int start = -1, end = -1;
            const QString character = field.Text()->textAtOffset(place.at, QAccessible::CharBoundary, &start, &end);
            QVERIFY2(start < place.at && place.at < end && AtBoundary(place.text, start) && AtBoundary(place.text, end) &&
                         character == place.text.mid(start, end - start),
                     qPrintable(QStringLiteral("%1: \"%2\" %3-%4").arg(Where(place), Visible(character)).arg(start).arg(end)));
            QVERIFY2(!field.CharRect(place.at).isEmpty(), qPrintable(Where(place)));
            const QRect caret = field.ImCursor();
            QVERIFY2(field.edit.rect().contains(caret), qPrintable(Where(place)));
            // Drawn with the cursor there, and with text being composed there.
            QVERIFY(!field.edit.grab().isNull());
            QInputMethodEvent compose(QStringLiteral("z\u0301"), {});
            QApplication::sendEvent(&field.edit, &compose);
            QVERIFY(!field.edit.grab().isNull());
            QInputMethodEvent cancel;
            QApplication::sendEvent(&field.edit, &cancel);
            QVERIFY2(field.edit.toPlainText() == place.text && field.Cursor() == place.at, qPrintable(Where(place)));
        }
    }

    // Every key from a place inside a character: the same text as in Qt's field; an edit
    // leaves the cursor where Qt's field does, a move on a character's edge (where Qt's
    // field is too, unless it stopped inside one), a selection of whole characters
    // holding Qt's.
    void everyKeyFromInsideAsInQtsField()
    {
        const struct {
            QKeyCombination key;
            bool edits;
        } keys[] = {
            {QKeyCombination(Qt::Key_Left), false},      {QKeyCombination(Qt::Key_Right), false},
            {Qt::SHIFT | Qt::Key_Left, false},           {Qt::SHIFT | Qt::Key_Right, false},
            {Qt::CTRL | Qt::Key_Left, false},            {Qt::CTRL | Qt::Key_Right, false},
            {Qt::CTRL | Qt::SHIFT | Qt::Key_Left, false}, {Qt::CTRL | Qt::SHIFT | Qt::Key_Right, false},
            {QKeyCombination(Qt::Key_Home), false},      {QKeyCombination(Qt::Key_End), false},
            {QKeyCombination(Qt::Key_Up), false},        {QKeyCombination(Qt::Key_Down), false},
            {QKeyCombination(Qt::Key_Backspace), true},  {QKeyCombination(Qt::Key_Delete), true},
            {Qt::CTRL | Qt::Key_Backspace, true},        {Qt::CTRL | Qt::Key_Delete, true},
            {QKeyCombination(Qt::Key_Return), true},     {QKeyCombination(Qt::Key_X), true},
            {Qt::CTRL | Qt::Key_Z, true},
        };
        Field field;
        StockField stock;
        for (const Place& place : PlacesInside()) {
            for (const auto& [key, edits] : keys) {
                // Backspace takes a whole character in the log, one code point in Qt's
                // field: only where the two are the same.
                if (key.key() == Qt::Key_Backspace && key.keyboardModifiers() == Qt::NoModifier &&
                    !SingleCodePointBefore(place.text, place.at))
                    continue;
                PutInside(field, stock, place);
                QTest::keyClick(&field.edit, key.key(), key.keyboardModifiers());
                QTest::keyClick(&stock.edit, key.key(), key.keyboardModifiers());
                const QString text = field.edit.toPlainText();
                const QTextCursor theirs = stock.edit.textCursor();
                int from = 0, to = 0;
                field.Text()->selection(0, &from, &to);
                const int cursor = field.Cursor();
                const int anchor = field.Text()->selectionCount() ? (from == cursor ? to : from) : cursor;
                const QString what = QStringLiteral("%1, %2: \"%3\" %4 %5, in Qt's field \"%6\" %7 %8")
                                         .arg(Where(place), QKeySequence(key).toString(), Visible(text))
                                         .arg(cursor).arg(anchor)
                                         .arg(Visible(stock.edit.toPlainText())).arg(theirs.position()).arg(theirs.anchor());
                QVERIFY2(text == stock.edit.toPlainText(), qPrintable(what));
                if (edits) {
                    QVERIFY2(cursor == theirs.position() && anchor == theirs.anchor(), qPrintable(what));
                } else if (cursor != place.at) {
                    // A move (Up and Down on a line alone stay where they are).
                    QVERIFY2(AtBoundary(text, cursor) && AtBoundary(text, anchor), qPrintable(what));
                    QVERIFY2(!AtBoundary(text, theirs.position()) || cursor == theirs.position(), qPrintable(what));
                    QVERIFY2(std::min(cursor, anchor) <= theirs.selectionStart() && theirs.selectionEnd() <= std::max(cursor, anchor),
                             qPrintable(what));
                } else {
                    QVERIFY2(key.key() == Qt::Key_Up || key.key() == Qt::Key_Down, qPrintable(what));
                    QVERIFY2(theirs.position() == place.at && anchor == cursor, qPrintable(what));
                }
            }
        }
    }
};

BSTREE_TEST_MAIN(LineTextInsideTest)
#include "tst_linetextinside.moc"
