// The wrapped label beside Qt's own word-wrapped label, in the same column of a window at
// the same widths: each line of text is as tall and drawn the same, selectable or not, in
// every direction and script the window may show, whatever its text was before.
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "testmain.h"
#include "widgets/wrappedlabel.h"

// Puts a stock QLabel and a WrappedLabel in one column, so that the layout gives both the same
// width, and takes the stock one as the reference. The data method crosses seven texts with
// selectable off and on, and the test method runs once for each of those fourteen rows. Each run
// shows the window with an older text, swaps in the row's text, then compares height, width and
// pixels at four widths.
class WrappedLabelTest : public QObject {
    Q_OBJECT

private slots:
    void asTallAndDrawnAsTheStockLabel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("selectable");
        const QString longEnglish = QStringLiteral(
            "45 is not in the tree: it would hang right of 40. 100000 keys, height 100000; 100%. Copied step 9 of 11");
        const QString longRussian = QString::fromUtf8(
            "45 нет в дереве: он повис бы справа от 40. 100000 ключей, высота 100000; 100%. Скопирован шаг 9 из 11");
        const QString hebrew = QString::fromUtf8("עץ חיפוש בינארי עם מפתחות רבים מאוד שנכתבים כאן שוב ושוב עד שהשורה נשברת");
        const QString word = QStringLiteral("/a/folder/whose/name/is/one/word/longer/than/the/window/is/wide/at/its/narrowest");
        for (bool selectable : {false, true}) {
            const char* how = selectable ? ", selectable" : "";
            QTest::addRow("empty%s", how) << QString() << selectable;
            QTest::addRow("a word%s", how) << QStringLiteral("Compare") << selectable;
            QTest::addRow("English that wraps%s", how) << longEnglish << selectable;
            QTest::addRow("Russian that wraps%s", how) << longRussian << selectable;
            QTest::addRow("right to left%s", how) << hebrew << selectable;
            QTest::addRow("a word wider than the window%s", how) << word << selectable;
            // With Qt::PlainText the tags and the entity must appear letter for letter, while the
            // direction override and the line break still act on the layout.
            QTest::addRow("markup shown as text%s", how) << QStringLiteral("<b>50</b> &lt; 70\u202e 2\n3") << selectable;
        }
    }

    void asTallAndDrawnAsTheStockLabel()
    {
        QFETCH(QString, text);
        QFETCH(bool, selectable);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* stock = new QLabel(&window);
        // Only the stock label is told to wrap; the other has to match it without that call.
        stock->setWordWrap(true);
        auto* ours = new WrappedLabel(&window);
        for (QLabel* label : {stock, static_cast<QLabel*>(ours)}) {
            label->setTextFormat(Qt::PlainText);
            if (selectable)
                label->setTextInteractionFlags(Qt::TextSelectableByMouse);
            // What it held before must not count: the hints of the new text are asked.
            label->setText(QStringLiteral("a text of before, long enough to wrap into lines of its own at a narrow width"));
            column->addWidget(label);
        }
        // The stretch takes the spare height. Without it the labels would share the 400 pixels,
        // and a wrong height hint could go unseen.
        column->addStretch(1);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Swapped only once the window is exposed, so the older text has already been through a
        // layout.
        for (QLabel* label : {stock, static_cast<QLabel*>(ours)})
            label->setText(text);
        // Widths follow the font: at 7 pixels a character, 40 characters make a window 280 pixels
        // wide.
        const int unit = window.fontMetrics().averageCharWidth();
        for (int chars : {40, 60, 100, 200}) {
            window.resize(unit * chars, 400);
            // Waits for the layout to reach the new width; measured earlier, the labels could
            // still have the previous round's geometry.
            QTRY_COMPARE(stock->width(), unit * chars - column->contentsMargins().left() - column->contentsMargins().right());
            QCoreApplication::processEvents();
            const QString at = QStringLiteral("%1 characters wide").arg(chars);
            // Height goes first because images of different sizes are unequal anyway, and this
            // message gives both numbers.
            QVERIFY2(ours->height() == stock->height(),
                     qPrintable(at + QStringLiteral(": %1 against %2").arg(ours->height()).arg(stock->height())));
            QCOMPARE(ours->width(), stock->width());
            QVERIFY2(ours->grab().toImage() == stock->grab().toImage(), qPrintable(at));
        }
    }
};

BSTREE_TEST_MAIN(WrappedLabelTest)
#include "tst_wrappedlabel.moc"
