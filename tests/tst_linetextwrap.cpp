// Where the log's lines wrap: as Qt's own field wraps them, keys of the tree's picture
// kept whole, and long lines found again after edits as they would be afresh.
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTextLayout>
#include <functional>
#include <random>

#include "linetextfields.h"
#include "widgets/linetext/linetextlayout.h"
#include "widgets/linetext/linetextstore.h"

class LineTextWrapTest : public QObject {
    Q_OBJECT

private slots:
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
        // A number wider than the row breaks where the row is full; nothing scrolls
        // sideways, and the next line starts on the row below the last.
        const QString wide = QStringLiteral("    ") + QString(200, QLatin1Char('9'));
        Field field(wide + QStringLiteral("\nnext"));
        int rows = 1;
        for (int i = 1; i < wide.size(); ++i) {
            QVERIFY(field.CharRect(i).right() < field.edit.viewport()->width());
            rows += field.CharRect(i).top() > field.CharRect(i - 1).top();
        }
        QVERIFY2(rows >= 3, qPrintable(QString::number(rows)));
        QCOMPARE(field.edit.horizontalScrollBar()->maximum(), 0);
        const int end = static_cast<int>(wide.size());
        QCOMPARE(field.CharRect(end + 1).top(), field.CharRect(end - 1).bottom() + 1);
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
            {"hyphenated words", QStringLiteral("a state-of-the-art well-known long-winded text ").repeated(8)},
            {"a long word with hyphens", QStringLiteral("x ") + QStringLiteral("abcdefghij-").repeated(12)},
            {"a hyphen at a row's end", QStringLiteral("aaaaaaaaaa ").repeated(4) + QStringLiteral("bbbbbbb-cccccccccc dd")},
            {"negative numbers", QStringLiteral("-2147483648 x-5 ").repeated(12)},
            {"hyphens and dashes", QStringLiteral("a--b a\u2010b a\u2013b a/b c-").repeated(12)},
            {"ideographs", QString(200, QChar(0x4E2D))},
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
                // Or a hyphen, after which a row may end.
                static const QString rare[] = {QStringLiteral("\u05D0"), QStringLiteral("a"), QStringLiteral("\u2067"),
                                               QStringLiteral("\u2069"), QStringLiteral("\U00010900"), QStringLiteral("-")};
                const QString added = rng() % 20 == 0 ? rare[rng() % 6]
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

    // A long line of hyphenated words wraps after a hyphen where Qt's field wraps it.
    void hyphenatedWordsWrapAsInQtsField()
    {
        const QString text = QStringLiteral("the well-known state-of-the-art long-winded ").repeated(6) +
                             QStringLiteral("abcdefghij-").repeated(10);
        Field field(text);
        StockField stock(text);
        // Its rows as wide as the log's, which always shows its scroll bar.
        stock.edit.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        QApplication::processEvents();
        const auto rowStarts = [&](const std::function<int(int)>& top) {
            QList<int> starts;
            for (int i = 1; i < text.size(); ++i)
                if (top(i) > top(i - 1))
                    starts << i;
            return starts;
        };
        const QList<int> ours = rowStarts([&](int i) { return field.CharRect(i).top(); });
        const QTextLayout* layout = stock.edit.document()->firstBlock().layout();
        QList<int> theirs;
        for (int row = 1; row < layout->lineCount(); ++row)
            theirs << layout->lineAt(row).textStart();
        QVERIFY(ours.size() > 3);
        QCOMPARE(ours, theirs);
    }

};

BSTREE_TEST_MAIN(LineTextWrapTest)
#include "tst_linetextwrap.moc"
