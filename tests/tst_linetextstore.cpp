// The log's text store alone, without a widget: edits, undo and redo, and the program's
// lines (texts and indented numbers), against a plain string.
#include <QTest>
#include <functional>
#include <random>

#include "widgets/linetext/linetextstore.h"

namespace {

// The store's text as it would read, and a stretch of it through offsets.
QString Stretch(const LineTextStore& store, qsizetype a, qsizetype b)
{
    return store.text(store.posAtOffset(a), store.posAtOffset(b));
}

}  // namespace

class LineTextStoreTest : public QObject {
    Q_OBJECT

private slots:
    // Random edits, undo, redo and the program's lines against a plain string: the text,
    // the line count, the length and any stretch read through offsets must agree after
    // every step.
    void randomEditsAgreeWithAPlainString()
    {
        struct Step {
            qsizetype at;
            QString removed;
            QString inserted;
        };
        LineTextStore store;
        QString model;
        std::vector<Step> done, undone;
        // Where in the history the program's line filled an emptied text, one mark a fill
        // (done.size() then); the two steps a mark separates put a line break after the
        // text they put back before that line.
        std::vector<size_t> fills;
        std::mt19937 rng(11);
        const auto pick = [&](qsizetype n) { return static_cast<qsizetype>(rng() % static_cast<unsigned>(n)); };
        const auto randomText = [&] {
            QString text;
            for (qsizetype i = pick(4); i > 0; --i)
                text += QLatin1Char("ab\n"[pick(3)]);
            return text;
        };
        const auto dropLaterFills = [&] {
            std::erase_if(fills, [&](size_t at) { return at > done.size(); });
        };
        for (int step = 0; step < 20000; ++step) {
            const int action = static_cast<int>(pick(10));
            if (action < 5) {
                const qsizetype from = pick(model.size() + 1);
                const qsizetype to = from + pick(std::min<qsizetype>(4, model.size() - from) + 1);
                const QString text = randomText();
                if (from == to && text.isEmpty())
                    continue;
                store.edit(store.posAtOffset(from), store.posAtOffset(to), text);
                done.push_back({from, model.mid(from, to - from), text});
                undone.clear();
                dropLaterFills();
                model.replace(from, to - from, text);
            } else if (action == 5 && !model.isEmpty() && pick(8) == 0) {
                // Everything deleted at once, as Ctrl+A and Delete do.
                store.edit({}, store.end(), QString());
                done.push_back({0, model, QString()});
                undone.clear();
                dropLaterFills();
                model.clear();
            } else if (action == 6 && !done.empty()) {
                store.undo();
                Step s = done.back();
                done.pop_back();
                model.replace(s.at, s.inserted.size(), s.removed);
                undone.push_back(s);
            } else if (action == 7 && !undone.empty()) {
                store.redo();
                Step s = undone.back();
                undone.pop_back();
                model.replace(s.at, s.removed.size(), s.inserted);
                done.push_back(s);
            } else if (action == 8) {
                // The program's line goes after the last one, or fills a text the user
                // emptied; now and then it is an empty line, which stays a line. Half of
                // them are indented numbers, kept as such, whose text the edits then cut.
                QString line = pick(4) == 0 ? QString() : QStringLiteral("L%1").arg(step);
                if (pick(2) == 0) {
                    static const qint32 numbers[] = {0, -7, 42, -2147483647 - 1, 2147483647, 1000000};
                    const qint32 number = numbers[pick(std::size(numbers))];
                    const int levels = static_cast<int>(pick(3));
                    store.appendIndentedNumber(levels, number);
                    line = QString(4 * levels, QLatin1Char(' ')) + QString::number(number);
                } else {
                    store.appendLines({line});
                }
                if (model.isEmpty() && std::find(fills.begin(), fills.end(), done.size()) == fills.end()) {
                    fills.push_back(done.size());
                    if (!done.empty() && !done.back().removed.isEmpty() && done.back().inserted.isEmpty() &&
                        done.back().at == 0)
                        done.back().removed += QLatin1Char('\n');
                    if (!undone.empty() && undone.back().removed.isEmpty() && !undone.back().inserted.isEmpty() &&
                        undone.back().at == 0)
                        undone.back().inserted += QLatin1Char('\n');
                    model = line;
                } else {
                    model += QLatin1Char('\n') + line;
                }
                // Now and then a listing of them, so that the text spans many lines.
                for (int more = pick(10) == 0 ? 40 : 0; more > 0; --more) {
                    store.appendIndentedNumber(more % 3, more);
                    model += QLatin1Char('\n') + QString(4 * (more % 3), QLatin1Char(' ')) + QString::number(more);
                }
            } else if (action == 9 && pick(50) == 0) {
                store.setPlainText(QString());
                model.clear();
                done.clear();
                undone.clear();
                fills.clear();
            }
            const QString where = QStringLiteral("step %1").arg(step);
            QVERIFY2(store.toPlainText() == model,
                     qPrintable(where + QStringLiteral(": \"%1\", but should be \"%2\"").arg(store.toPlainText(), model)));
            QVERIFY2(store.lineCount() == model.count(QLatin1Char('\n')) + 1, qPrintable(where));
            QVERIFY2(store.length() == model.size(), qPrintable(where));
            const qsizetype a = pick(model.size() + 1);
            const qsizetype b = a + pick(model.size() - a + 1);
            QVERIFY2(Stretch(store, a, b) == model.mid(a, b - a), qPrintable(where));
            QVERIFY2(store.offset(store.posAtOffset(a)) == a, qPrintable(where));
            QVERIFY2(store.isUndoAvailable() == !done.empty(), qPrintable(where));
            QVERIFY2(store.isRedoAvailable() == !undone.empty(), qPrintable(where));
        }
    }

    // The program's line that filled an emptied text stays a line of its own whatever
    // the user's history puts back before it.
    void undoKeepsTheProgramsLineALine()
    {
        const struct {
            const char* name;
            std::function<void(LineTextStore&)> before;  // leaves the text empty
            bool redo;                                   // redo, not undo, puts text back
            const char* expected;
        } cases[] = {
            {"everything deleted, then undone",
             [](LineTextStore& s) { s.setPlainText(QStringLiteral("Memo1")); s.edit({}, s.end(), {}); }, false,
             "Memo1\nЭлемента 5 нет!"},
            {"several lines deleted, then undone",
             [](LineTextStore& s) { s.setPlainText(QStringLiteral("a\nb")); s.edit({}, s.end(), {}); }, false,
             "a\nb\nЭлемента 5 нет!"},
            {"typing undone, then redone",
             [](LineTextStore& s) { s.edit({}, {}, QStringLiteral("typed"), true); s.undo(); }, true,
             "typed\nЭлемента 5 нет!"},
        };
        for (const auto& c : cases) {
            LineTextStore store;
            c.before(store);
            QCOMPARE(store.length(), 0);
            store.appendLines({QStringLiteral("Элемента 5 нет!")});
            QCOMPARE(store.toPlainText(), QStringLiteral("Элемента 5 нет!"));
            c.redo ? store.redo() : store.undo();
            QVERIFY2(store.toPlainText() == QString::fromUtf8(c.expected), c.name);
            // Back and forth again: the step now carries its line break.
            c.redo ? store.undo() : store.redo();
            QVERIFY2(store.toPlainText() == QStringLiteral("Элемента 5 нет!"), c.name);
            c.redo ? store.redo() : store.undo();
            QVERIFY2(store.toPlainText() == QString::fromUtf8(c.expected), c.name);
        }

        // A user's edit after the program's line does not change the rule.
        LineTextStore store;
        store.setPlainText(QStringLiteral("Memo1"));
        store.edit({}, store.end(), {});
        store.appendLines({QStringLiteral("L")});
        store.edit(store.end(), store.end(), QStringLiteral("x"), true);
        store.undo();
        store.undo();
        QCOMPARE(store.toPlainText(), QStringLiteral("Memo1\nL"));
    }

    void aMoveIsOneStep()
    {
        LineTextStore store;
        store.setPlainText(QStringLiteral("one two"));
        store.edit({0, 0}, {0, 4}, QString());
        store.edit({0, 3}, {0, 3}, QStringLiteral(" one"), false, true);
        QCOMPARE(store.toPlainText(), QStringLiteral("two one"));
        const std::vector<TextChange> undone = store.undo();
        QCOMPARE(undone.size(), size_t(2));
        QCOMPARE(store.toPlainText(), QStringLiteral("one two"));
        QVERIFY(!store.isUndoAvailable());
        store.redo();
        QCOMPARE(store.toPlainText(), QStringLiteral("two one"));
    }
};

QTEST_APPLESS_MAIN(LineTextStoreTest)
#include "tst_linetextstore.moc"
