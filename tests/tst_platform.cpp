// The stand-in platform: number reading, the error box, the title, the grid and the
// way failures of a handler reach the user.
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>
#include <climits>

#include "helpers.h"
#include "platform/grids.h"
#include "platform/stdctrls.h"
#include "platform/sysutils.h"

// The tests call the platform layer the way a program would, then compare what the grid's model,
// the memo or a message box holds. Functions ending in _data fill rows, and QtTest runs the
// function of the same name once for each row. Number reading and error wording are checked first
// as plain calls, later through a button handler whose exception has to surface as a box. Boxes
// are watched in two ways: a hook that receives the request in place of a real box, or a timer
// that clicks the real one inside its modal loop. The hook outlives a test, so the tests that set
// it directly put the previous one back.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    // Spaces may lead, a sign may stand before decimal digits, and hexadecimal starts with $, x or
    // 0x in either case. Hexadecimal is taken as a 32-bit pattern, so $FFFFFFFF is -1 and
    // $80000000 is INT_MIN, while decimals have to fit a signed int. Leading zeros do not count
    // towards any length limit.
    void readKeyAccepts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("key");
        const struct {
            const char* text;
            int key;
        } cases[] = {
            {"42", 42},
            {"   42", 42},
            {"+7", 7},
            {"-0", 0},
            {"007", 7},
            {"-007", -7},
            {"$1F", 31},
            {"$1f", 31},
            {"0x10", 16},
            {"0X10", 16},
            {"x10", 16},
            {"X10", 16},
            {"$FFFFFFFF", -1},
            {"$80000000", INT_MIN},
            {"$7FFFFFFF", INT_MAX},
            {"$000000000001", 1},
            {"0x0", 0},
            {"2147483647", INT_MAX},
            {"-2147483648", INT_MIN},
            {"+2147483647", INT_MAX},
            {"00000000000000000000000000042", 42},
        };
        for (const auto& c : cases)
            QTest::newRow(c.text) << QString::fromUtf8(c.text) << c.key;
    }
    void readKeyAccepts()
    {
        QFETCH(QString, text);
        QFETCH(int, key);
        QCOMPARE(ReadKey(text), key);
    }

    // The rows sit just outside the accepted forms: space after the number or a tab before it, a
    // sign together with a hexadecimal prefix, a prefix without digits, and values one past the
    // range. 2147483648 is INT_MAX + 1, and $100000000 needs 33 bits.
    void readKeyRejects_data()
    {
        QTest::addColumn<QString>("text");
        const char* cases[] = {
            "", " ", "   ", "42 ", "\t42", "4 2", "2147483648", "-2147483649", "-$1F", "+$1F",
            "-0x10", "$", "x", "0x", "$ 1", "1.5", "1e3", "--1", "+-1", "+", "-", "$100000000",
            "0x1FFFFFFFF", "$G", "12a", "abc", "\n42", "42\n", "%s%n", "%1", "0b101", "$-1",
            "0x+1", "99999999999999999999",
        };
        // Percent-encoding keeps control characters out of the row names and the names distinct:
        // "42\n" is listed as 42%0A.
        for (const char* c : cases)
            QTest::newRow(QByteArray(c).toPercentEncoding().constData()) << QString::fromUtf8(c);
        // Digits of other scripts and full-width ones are not decimal digits here.
        QTest::newRow("arabic-indic") << QString::fromUtf8("\u0664\u0662");
        QTest::newRow("fullwidth") << QString::fromUtf8("\uff14\uff12");
        // The length of 3 is given because fromUtf8 would otherwise stop at the NUL. The literal
        // is in two pieces because "\02" in one piece would be read as a single octal escape.
        QTest::newRow("nul inside") << QString::fromUtf8("4\0" "2", 3);
        QTest::newRow("nbsp before") << QString::fromUtf8("\u00a042");
    }
    // Just EConvertError is caught, so a rejection by another exception type fails the row as
    // well.
    void readKeyRejects()
    {
        QFETCH(QString, text);
        try {
            ReadKey(text);
            QFAIL("accepted");
        } catch (const EConvertError& e) {
            // The whole input, unchanged, between the quotes; never read as a format.
            QCOMPARE(e.Message, QStringLiteral("'") + text + QStringLiteral("' is not a valid integer value"));
            // QuoteStart and QuoteLength mark the raw input within the message, without the
            // quotes. For "4 2" the message starts with '4 2', so they have to be 1 and 3.
            QCOMPARE(e.Message.mid(e.QuoteStart, e.QuoteLength), text);
        }
    }

    void intToStrIsPlainDecimal()
    {
        QCOMPARE(IntToStr(0), QStringLiteral("0"));
        QCOMPARE(IntToStr(-5), QStringLiteral("-5"));
        // INT_MIN has no positive counterpart in an int, so a conversion that negates first and
        // then writes digits would overflow here.
        QCOMPARE(IntToStr(INT_MIN), QStringLiteral("-2147483648"));
        // Seven digits show that no thousands separator is put in.
        QCOMPARE(IntToStr(1234567), QStringLiteral("1234567"));
    }

    // A period is added after a letter, a digit, a closing quote or a slash, and not after the
    // other endings listed, a trailing space among them. An empty message stays empty rather than
    // becoming a lone period.
    void errorBoxPeriodRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Bad value" << "Bad value.";
        QTest::newRow("digit") << "code 7" << "code 7.";
        QTest::newRow("quote") << "'x' is not a valid integer value" << "'x' is not a valid integer value.";
        QTest::newRow("period") << "Done." << "Done.";
        QTest::newRow("bang") << "Stop!" << "Stop!";
        QTest::newRow("comma") << "a," << "a,";
        QTest::newRow("paren") << "(a)" << "(a)";
        QTest::newRow("dash") << "a-" << "a-";
        QTest::newRow("space") << "a " << "a ";
        QTest::newRow("slash") << "a/" << "a/.";
        QTest::newRow("cyrillic") << QString::fromUtf8("Ошибка") << QString::fromUtf8("Ошибка.");
        QTest::newRow("empty") << "" << "";
    }
    void errorBoxPeriodRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(ErrorBoxText(message), shown);
    }

    // The title is the file name up to its first dot, with the first character kept as it is and
    // the rest lowered: MyTree.Test.bin gives Mytree, but xYZ gives xyz, not Xyz. The directory
    // has to go before the dot is looked for, or /a.b/xYZ would be cut inside a.b.
    void titleRule_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/bstree" << "bstree";
        QTest::newRow("dots") << "/tmp/MyTree.Test.bin" << "Mytree";
        QTest::newRow("upper") << "BSTREE" << "Bstree";
        QTest::newRow("first lower") << "/a.b/xYZ" << "xyz";
        QTest::newRow("one letter") << "Q.exe" << "Q";
        QTest::newRow("cyrillic") << QString::fromUtf8("/opt/ДЕРЕВО.bin") << QString::fromUtf8("Дерево");
    }
    void titleRule()
    {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(TitleFromExecutable(path), title);
    }

    void applicationTitleComesFromTheExecutable()
    {
        // The expected title is worked out from the running binary's path, so the test holds under
        // whatever name it is built.
        QCOMPARE(Application->Title(), TitleFromExecutable(QCoreApplication::applicationFilePath()));
    }

    // Lowering the row count hides rows without dropping their texts. "c" in row 2 is out of reach
    // while the count is 1 and is back once it is 3, whereas rows that were never written read as
    // empty.
    void gridKeepsTextsOfRemovedRows()
    {
        TStringGrid grid;
        QCOMPARE(grid.RowCount(), 1);
        grid.SetRowCount(3);
        // Cells takes the column first and the row second, so this is column 0, row 0.
        grid.Cells[0][0] = QStringLiteral("a");
        grid.Cells[0][2] = QStringLiteral("c");
        // A null QString equals an empty one, so this passes whichever of the two an unwritten
        // cell gives.
        QCOMPARE(QString(grid.Cells[0][1]), QString());
        grid.SetRowCount(1);
        QCOMPARE(grid.RowCount(), 1);
        QCOMPARE(grid.model()->rowCount(), 1);
        grid.SetRowCount(3);
        QCOMPARE(QString(grid.Cells[0][0]), QStringLiteral("a"));
        QCOMPARE(QString(grid.Cells[0][1]), QString());
        QCOMPARE(QString(grid.Cells[0][2]), QStringLiteral("c"));
        // The view draws from the model, so the restored text has to be there too and not just in
        // Cells.
        QCOMPARE(grid.model()->index(2, 0).data().toString(), QStringLiteral("c"));
        grid.SetRowCount(4);
        QCOMPARE(QString(grid.Cells[0][3]), QString());
    }

    void gridNeverHasFewerThanOneRow_data()
    {
        QTest::addColumn<int>("asked");
        QTest::newRow("zero") << 0;
        QTest::newRow("negative") << -3;
    }
    void gridNeverHasFewerThanOneRow()
    {
        QFETCH(int, asked);
        TStringGrid grid;
        // A new grid already has one row. Starting from two proves that the request is clamped to
        // 1 and not simply ignored.
        grid.SetRowCount(2);
        grid.SetRowCount(asked);
        QCOMPARE(grid.RowCount(), 1);
    }

    void gridCurrentCellFollowsRemovedRow()
    {
        TStringGrid grid;
        grid.SetRowCount(5);
        grid.setCurrentIndex(grid.model()->index(4, 0));
        grid.SetRowCount(3);
        // Row 4 is gone once three rows remain, so the current cell moves to the last one left,
        // row 2, instead of becoming invalid.
        QCOMPARE(grid.currentIndex().row(), 2);
        grid.setCurrentIndex(grid.model()->index(0, 0));
        grid.SetRowCount(2);
        // Row 0 survives this cut, so the current cell has to stay where it is.
        QCOMPARE(grid.currentIndex().row(), 0);
    }

    void gridEditsInPlace()
    {
        TStringGrid grid;
        grid.SetRowCount(2);
        // This is the call an item delegate makes when an edit is committed, so a typed text takes
        // the same path into Cells.
        QVERIFY(grid.model()->setData(grid.model()->index(1, 0), QStringLiteral("17"), Qt::EditRole));
        QCOMPARE(QString(grid.Cells[0][1]), QStringLiteral("17"));
        QVERIFY(grid.model()->flags(grid.model()->index(1, 0)) & Qt::ItemIsEditable);
    }

    // A line of millions of characters (a paste can bring one): the cell keeps all of it
    // for the number reading, the editor and the clipboard, but is painted from its start
    // only, so showing it does not stop the window. The cut parts no surrogate pair.
    void gridPaintsOnlyTheStartOfALongText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // This character takes two UTF-16 units, a surrogate pair, so a cut counted in units can
        // fall in its middle.
        const QString face = QString::fromUtf8("\U0001F600"), ellipsis(QChar(0x2026));
        QTest::newRow("10^7 characters") << QString(10'000'000, u'7') << QString(256, u'7') + ellipsis;
        // The limit is 256 units. "a" and 127 faces make 1 + 2 * 127 = 255, and unit 256 would be
        // the first half of the next face, so the cut steps back to 255.
        QTest::newRow("astral at the cut") << "a" + face.repeated(200) << "a" + face.repeated(127) + ellipsis;
        // At exactly 256 units nothing is cut, so no ellipsis may appear.
        QTest::newRow("just fits") << QString(256, u'x') << QString(256, u'x');
    }
    void gridPaintsOnlyTheStartOfALongText()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        TStringGrid grid;
        grid.resize(200, 100);
        grid.show();
        // The window has to be on screen first, or the repaint below would have nothing to paint
        // and the time would mean nothing.
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.Cells[0][0] = text;
        QElapsedTimer clock;
        clock.start();
        // repaint() paints before it returns, unlike update(), so the clock covers the painting
        // itself. The time is logged, not checked.
        grid.viewport()->repaint();
        qInfo("painted in %lld ms", clock.elapsed());
        const QModelIndex cell = grid.model()->index(0, 0);
        // Only the display role is shortened. The edit role and Cells have to give the full text,
        // or opening the editor and committing would cut the cell.
        QCOMPARE(cell.data(Qt::DisplayRole).toString(), shown);
        QCOMPARE(cell.data(Qt::EditRole).toString(), text);
        QCOMPARE(QString(grid.Cells[0][0]), text);
    }

    // A range holds the numbers below it; one of 0 or less holds none, and gives 0.
    void randomStaysInItsRange()
    {
        // A fixed clock makes Randomize seed the same sequence on every run, so a failure can be
        // repeated. The clock is cleared again right after seeding.
        SetRandomizeClock([] { return std::time_t(1); });
        Randomize();
        SetRandomizeClock({});
        // With a range of 1 the one possible result is 0, and INT_MAX would expose an overflow in
        // scaling to the range.
        for (int range : {1, 2, 100, INT_MAX}) {
            for (int i = 0; i < 100; ++i) {
                const int r = Random(range);
                QVERIFY2(r >= 0 && r < range, qPrintable(QStringLiteral("%1 from Random(%2)").arg(r).arg(range)));
            }
        }
        for (int range : {0, -1, INT_MIN})
            QCOMPARE(Random(range), 0);
    }

    void memoWritesHeldBackLinesBeforeABox()
    {
        TMemo memo;
        memo.Lines->Add(QStringLiteral("one"));
        memo.Lines->Add(QStringLiteral("two"));
        QStringList seen;
        // The hook runs at the moment a box would open, so it sees what the user would see behind
        // the box. Lines the memo is still holding back have to be written by then.
        const TMessageBoxHook previous = SetMessageBoxHook([&](const TMessageBoxRequest&) {
            seen = memo.toPlainText().split(QLatin1Char('\n'));
        });
        ShowMessage(QStringLiteral("x"));
        // The hook refers to local variables, so it is put back before QCOMPARE, which can leave
        // the function on a failure.
        SetMessageBoxHook(previous);
        QCOMPARE(seen, QStringList({QStringLiteral("one"), QStringLiteral("two")}));
    }

    void memoOutputCannotBeUndone()
    {
        TMemo memo;
        memo.show();
        memo.setFocus();
        QTest::keyClicks(&memo, QStringLiteral("typed"));
        memo.Lines->Add(QStringLiteral("listed"));
        // The typed text has no line ending, yet the added line stands on its own: "typed" and
        // "listed" make two.
        QCOMPARE(memo.Lines->Count(), 2);
        QVERIFY(memo.isUndoAvailable());
        // Undo may take back the user's typing, never the program's lines.
        QTest::keySequence(&memo, QKeySequence::Undo);
        // The last line is found through Count, so the check holds whatever the undo did to the
        // text above it.
        QCOMPARE(memo.Lines->Strings(memo.Lines->Count() - 1), QStringLiteral("listed"));
        QTest::keyClicks(&memo, QStringLiteral("x"));
        // Typing after the program's output has to be undoable again, so protecting that output
        // may not switch undo off for good.
        QVERIFY(memo.isUndoAvailable());
    }

    void handlerFailureShowsTheErrorBoxAndGoesOn_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("conversion") << 0 << "'x' is not a valid integer value.";
        // A thrown int carries no message, so its box is expected with empty text, and without an
        // added period.
        QTest::newRow("other exception") << 1 << "";
        QTest::newRow("message with bang") << 2 << "Stop!";
    }
    void handlerFailureShowsTheErrorBoxAndGoesOn()
    {
        QFETCH(int, kind);
        QFETCH(QString, shown);
        // While the recorder exists, requests are collected instead of waiting for a user, so
        // click() can return.
        BoxRecorder recorder;
        TButton button;
        int after = 0;
        button.SetOnClick([&] {
            if (kind == 0)
                ReadKey(QStringLiteral("x"));
            if (kind == 1)
                throw 42;
            throw Exception(QStringLiteral("Stop!"));
        });
        // The handler throws in all three rows, yet click() has to return normally: the exception
        // is turned into a box before it reaches Qt's signal code.
        button.click();
        QCOMPARE(recorder.boxes.size(), size_t(1));
        QCOMPARE(recorder.boxes[0].Text, shown);
        QCOMPARE(recorder.boxes[0].Caption, Application->Title());
        QCOMPARE(recorder.boxes[0].Icon, TMsgIcon::Error);
        // The same button and the loop keep working.
        button.SetOnClick([&] { ++after; });
        button.click();
        QCOMPARE(after, 1);
    }

    void commandShowsTheBusyCursorButNotOverABox_data()
    {
        QTest::addColumn<bool>("fails");
        QTest::newRow("ends") << false;
        QTest::newRow("fails") << true;
    }
    void commandShowsTheBusyCursorButNotOverABox()
    {
        QFETCH(bool, fails);
        auto cursor = [] {
            const QCursor* c = QGuiApplication::overrideCursor();
            // -1 stands for no override cursor, which no cursor shape uses.
            return c ? int(c->shape()) : -1;
        };
        std::vector<int> seen;  // the cursor in the command and in each box
        const TMessageBoxHook previous = SetMessageBoxHook([&](const TMessageBoxRequest&) { seen.push_back(cursor()); });
        TButton button;
        button.SetOnClick([&] {
            seen.push_back(cursor());
            ShowMessage(QStringLiteral("wait"));
            seen.push_back(cursor());
            if (fails)
                throw Exception(QStringLiteral("x"));
        });
        button.click();
        SetMessageBoxHook(previous);
        // The handler starts under the wait cursor, the box from ShowMessage sees none, and the
        // wait cursor is back when the box closes. The error box of a failing handler comes after
        // the cursor has been taken off, which adds another -1.
        std::vector<int> expected = {Qt::WaitCursor, -1, Qt::WaitCursor};
        if (fails)
            expected.push_back(-1);  // the error box
        QCOMPARE(seen, expected);
        // Override cursors form a stack in Qt, so one left behind would keep the whole application
        // looking busy.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    void noticeHasNoIconAndTheTitle()
    {
        BoxRecorder recorder;
        ShowMessage(QStringLiteral("NOT Key!"));
        QCOMPARE(recorder.boxes.size(), size_t(1));
        QCOMPARE(recorder.boxes[0].Text, QStringLiteral("NOT Key!"));
        QCOMPARE(recorder.boxes[0].Icon, TMsgIcon::None);
        QCOMPARE(recorder.boxes[0].Caption, Application->Title());
    }

    void realBoxShowsAndCloses_data()
    {
        QTest::addColumn<int>("icon");
        QTest::newRow("notice") << int(TMsgIcon::None);
        QTest::newRow("error") << int(TMsgIcon::Error);
    }
    void realBoxShowsAndCloses()
    {
        QFETCH(int, icon);
        QString caption, text, buttonText;
        int shownIcon = -1;
        // ShowMessageBox blocks until the box is closed, so the timer is started first and fires
        // inside the box's own event loop. The captured locals are still alive then, because the
        // call has not returned.
        QTimer::singleShot(50, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box);
            caption = box->windowTitle();
            text = box->text();
            shownIcon = box->icon();
            QCOMPARE(box->buttons().size(), 1);
            buttonText = box->buttons().front()->text();
            box->buttons().front()->click();
        });
        ShowMessageBox(QStringLiteral("Hello"), TMsgIcon(icon));
        QCOMPARE(caption, Application->Title());
        QCOMPARE(text, QStringLiteral("Hello"));
        QCOMPARE(buttonText, QStringLiteral("OK"));
        QCOMPARE(shownIcon, icon == int(TMsgIcon::Error) ? int(QMessageBox::Critical) : int(QMessageBox::NoIcon));
    }

    // A rejected text reaches the real error box as the user wrote it: never read as
    // markup, set apart so its direction controls stay inside the quote, and shortened in
    // the middle where the box could not hold it.
    void realBoxShowsTheTypedTextLiterally_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("quoted");  // between the quotes in the box
        const QString fsi(QChar(0x2068)), pdi(QChar(0x2069)), rli(QChar(0x2067)), rlo(QChar(0x202e));
        const QString lrm(QChar(0x200e));  // each paragraph of the sentence runs left to right
        const QString ellipsis(QChar(0x2026));
        // Builds the usual expectation: the text unchanged between a first-strong isolate and its
        // pop, so its direction cannot spread to the sentence around it.
        auto same = [&](const QString& t) { return fsi + t + pdi; };
        const char* markup[] = {"<b>1</b>", "<img src=\"/usr/share/icons/hicolor/48x48/apps/x.png\">", "&lt;b&gt;",
                                "<a href=\"x\">1</a>", "<h1>1</h1><table><tr><td>2</td></tr></table>"};
        for (const char* m : markup)
            QTest::newRow(m) << QString::fromUtf8(m) << same(QString::fromUtf8(m));
        QTest::newRow("right-to-left override") << rlo + "123" << same(rlo + "123");
        QTest::newRow("hebrew") << QString::fromUtf8("שלום 12") << same(QString::fromUtf8("שלום 12"));
        QTest::newRow("nul and tab") << QString::fromUtf8("4\0\t2", 4) << same(QString::fromUtf8("4\0\t2", 4));
        // A pop of the user's own would end the isolate early; one left open would
        // swallow the sentence after the quote.
        QTest::newRow("stray pop") << pdi + rlo + "x" << fsi + fsi + pdi + rlo + "x" + pdi;
        // The first pop closes the isolate the user opened and the second closes the one put
        // around the text. With a single pop the outer isolate would run on into the sentence.
        QTest::newRow("isolate left open") << rli + "x" << fsi + rli + "x" + pdi + pdi;
        // Isolates end at a paragraph break, so each side needs its own pair. The left-to-right
        // mark in front of the second pair gives the new paragraph its direction.
        QTest::newRow("override after a paragraph break")
            << "1" + QString(QChar(0x2029)) + rlo + "2" << same("1") + QChar(0x2029) + lrm + same(rlo + "2");
        QTest::newRow("hebrew after a paragraph break")
            << "1" + QString(QChar(0x2029)) + QString::fromUtf8("שלום")
            << same("1") + QChar(0x2029) + lrm + same(QString::fromUtf8("שלום"));
        QTest::newRow("10^7 characters") << QString(10'000'000, u'7')
                                         << same(QString(150, u'7') + ellipsis + QString(150, u'7'));
        // The cut parts no surrogate pair.
        const QString face = QString::fromUtf8("\U0001F600");
        // Each end keeps at most 150 units. At the start, "a" and 74 faces make 149 and a 75th
        // would be split, so it is left out; at the end, 75 faces are exactly 150.
        QTest::newRow("astral") << "a" + face.repeated(1000)
                                << same("a" + face.repeated(74) + ellipsis + face.repeated(75));
        // Line breaks count too: a box of a thousand lines would not fit the screen. Each
        // line is isolated on its own, the last (empty) one included.
        const QString ls(QChar(0x2028));
        // The input has 1001 lines, the last one empty. Five are kept from each end, and the
        // ellipsis joins the fifth line to the first of the closing five, which leaves nine.
        const QStringList lines = {same("1"), same("1"), same("1"), same("1"), same("1" + ellipsis + "1"),
                                   same("1"), same("1"), same("1"), same("")};
        QTest::newRow("many lines") << QString("1" + ls).repeated(1000) << lines.join(ls + lrm);
    }
    void realBoxShowsTheTypedTextLiterally()
    {
        QFETCH(QString, typed);
        QFETCH(QString, quoted);
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QRect box, screen;
        qint64 openedAfter = -1;
        QElapsedTimer clock;
        QTimer::singleShot(0, [&] {
            openedAfter = clock.elapsed();
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(b);
            // qt_msgbox_label is the object name Qt itself gives the label that holds a message
            // box's main text.
            const auto* label = b->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            QVERIFY(label);
            // The label's first layout can size the box afresh.
            QCoreApplication::processEvents();
            shown = label->text();
            format = label->textFormat();
            // frameGeometry includes the window manager's frame, which has to fit the screen as
            // well.
            box = b->frameGeometry();
            screen = b->screen()->availableGeometry();
            b->buttons().front()->click();
        });
        TButton button;
        // The text goes the whole way a user's input does: ReadKey throws, the button turns the
        // exception into a box, and the timer above reads and closes it.
        button.SetOnClick([&] { ReadKey(typed); });
        clock.start();
        button.click();
        const qint64 closedAfter = clock.elapsed();
        // With AutoText the label would guess whether the text is markup, and "<b>1</b>" would
        // show as a bold 1.
        QCOMPARE(format, Qt::PlainText);
        // Zero-width spaces give the label places to wrap a long run; they show nothing.
        const QString lrm(QChar(0x200e));
        shown.remove(QChar(0x200b));
        // The leading left-to-right mark belongs to the box and not to the message, and the
        // closing period comes from the same rule errorBoxPeriodRule checks.
        QCOMPARE(shown, lrm + QStringLiteral("'") + quoted + QStringLiteral("' is not a valid integer value."));
        // The label takes each paragraph's direction from its first letter, isolates not
        // skipped: that letter must be a left-to-right one, or the sentence turns around.
        for (const QString& paragraph : shown.split(QRegularExpression(QStringLiteral("[\\n\\x{2029}]")))) {
            // The scan looks for the first strongly directional character and passes over
            // isolates, digits and quotes. The left-to-right mark counts as such a character, so
            // it is found before the Hebrew letters in those rows.
            const auto strong = std::find_if(paragraph.begin(), paragraph.end(), [](QChar c) {
                return c.direction() == QChar::DirL || c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
            });
            QVERIFY2(strong != paragraph.end() && strong->direction() == QChar::DirL, qPrintable(paragraph));
        }
        // Qt lets a box with a long unbroken line grow to the whole width of a small
        // screen, with no room left for a window manager's frame.
        QVERIFY2(screen.contains(box) && box.width() <= screen.width() * 3 / 4,
                 qPrintable(QStringLiteral("the box %1x%2 at %3,%4 does not fit the screen %5x%6")
                                .arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y())
                                .arg(screen.width()).arg(screen.height())));
        qInfo("box up after %lld ms, closed after %lld ms", openedAfter, closedAfter);
        // Only a hang fails here; the figures above are for reading.
        QVERIFY(closedAfter < 20000);
    }
};

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
BSTREE_TEST_MAIN(PlatformTest)
#include "tst_platform.moc"
