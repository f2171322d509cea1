// The outline control: the rows its view shows for the items, how they are drawn, and
// what the user can do to them with the mouse and the keyboard.
#include <QAccessible>
#include <QLineEdit>
#include <QScrollBar>
#include <QVBoxLayout>

#include "helpers.h"
#include "platform/comctrls.h"
#include "platform/deferred.h"
#include "widgets/outline/outlineview_p.h"

namespace {

const QStringList& Full = SampleRows;

// A view holding the sample outline, with a field to take the focus.
struct Outline : SampleItems {
    QWidget window;
    TTreeView* view = new TTreeView;
    QLineEdit* other = new QLineEdit;

    Outline()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        layout->addWidget(other);
        window.resize(193, 265);
        static_cast<SampleItems&>(*this) = AddSampleItems(view->Items);
    }
    QModelIndex Row(const QString& text) const
    {
        const QModelIndexList found =
            view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
        return found.value(0);
    }
    QString Current() const { return view->currentIndex().data().toString(); }
    TTreeNode* Node(const QString& text) const
    {
        for (TTreeNode* n : {a, b, c, d, e, f})
            if (n->Text() == text)
                return n;
        return nullptr;
    }
    void Show()
    {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

// What the view's rows look like, once it has laid them out.
QImage Picture(TTreeView* view)
{
    QCoreApplication::processEvents();
    return view->viewport()->grab().toImage();
}

// Whether any pixel of the segment has the colour.
bool Has(const QImage& image, QPoint from, QPoint to, QColor colour)
{
    const int steps = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    for (int i = 0; i <= steps; ++i) {
        const QPoint p = steps ? from + (to - from) * i / steps : from;
        if (image.pixel(p) == colour.rgb())
            return true;
    }
    return false;
}

// How many pixels of the area have the colour.
int Count(const QImage& image, const QRect& area, QColor colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixel(x, y) == colour.rgb();
    return count;
}

}  // namespace

class OutlineTest : public QObject {
    Q_OBJECT

private slots:
    void rowsFollowTheItemsAndTheirExpansion()
    {
        Outline o;
        QCOMPARE(ViewRows(o.view), Full);
        o.b->SetExpanded(false);
        QCOMPARE(ViewRows(o.view), QStringList({"a", ".b+", ".e", "f"}));
        o.a->SetExpanded(false);
        QCOMPARE(ViewRows(o.view), QStringList({"a+", "f"}));
        // Below a collapsed item only the flag changes; it shows once the item opens.
        o.b->SetExpanded(true);
        QCOMPARE(ViewRows(o.view), QStringList({"a+", "f"}));
        o.a->SetExpanded(true);
        QCOMPARE(ViewRows(o.view), Full);
        o.c->SetText(QStringLiteral("c2"));
        QCOMPARE(ViewRows(o.view), QStringList({"a", ".b", "..c2", "..d", ".e", "f"}));
        // A change to the structure is shown in one step, once the command is done.
        o.view->Items->AddChild(o.f, QStringLiteral("g"));
        QCOMPARE(ViewRows(o.view), QStringList());
        QCOMPARE(OutlineText(o.view->Items), QStringLiteral("a(b(c2,d),e);f+(g)"));
        FlushDeferred();
        QCOMPARE(ViewRows(o.view), QStringList({"a", ".b", "..c2", "..d", ".e", "f+"}));
        o.view->FullExpand();
        QCOMPARE(ViewRows(o.view), QStringList({"a", ".b", "..c2", "..d", ".e", "f", ".g"}));
        o.view->Items->Clear();
        FlushDeferred();
        QCOMPARE(ViewRows(o.view), QStringList());
        QCOMPARE(o.view->Items->Count(), 0);
    }

    void buttonClickTogglesAndKeepsTheCurrentItemInSight()
    {
        Outline o;
        o.Show();
        o.view->setCurrentIndex(o.Row(QStringLiteral("c")));
        QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.view->ButtonRect(o.Row("b")).center());
        QCOMPARE(ViewRows(o.view), QStringList({"a", ".b+", ".e", "f"}));
        QVERIFY(!o.b->Expanded());
        // The current item was hidden, so the collapsed one took its place.
        QCOMPARE(o.Current(), QStringLiteral("b"));
        QVERIFY(o.view->selectionModel()->isSelected(o.Row("b")));
        QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.view->ButtonRect(o.Row("b")).center());
        QCOMPARE(ViewRows(o.view), Full);
        // A click on the text selects and toggles nothing.
        QTest::mouseClick(o.view->viewport(), Qt::LeftButton, {}, o.view->TextRect(o.Row("a")).center());
        QCOMPARE(ViewRows(o.view), Full);
        QCOMPARE(o.Current(), QStringLiteral("a"));
        // A double click on an item with children toggles it; on a leaf it does nothing.
        QTest::mouseDClick(o.view->viewport(), Qt::LeftButton, {}, o.view->TextRect(o.Row("a")).center());
        QCOMPARE(ViewRows(o.view), QStringList({"a+", "f"}));
        QTest::mouseDClick(o.view->viewport(), Qt::LeftButton, {}, o.view->TextRect(o.Row("f")).center());
        QCOMPARE(ViewRows(o.view), QStringList({"a+", "f"}));
        QVERIFY(o.view->ButtonRect(o.Row("f")).isEmpty());
    }

    void keys_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("collapsed");  // collapsed before the key, if any, inner first
        QTest::addColumn<bool>("mirrored");      // laid out right to left
        QTest::addColumn<int>("key");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QString>("after");  // the current item afterwards
        const QStringList bClosed = {"a", ".b+", ".e", "f"};
        QTest::newRow("minus collapses") << "b" << "" << false << int(Qt::Key_Minus) << bClosed << "b";
        QTest::newRow("plus expands") << "b" << "b" << false << int(Qt::Key_Plus) << Full << "b";
        QTest::newRow("left collapses") << "b" << "" << false << int(Qt::Key_Left) << bClosed << "b";
        QTest::newRow("left on a leaf goes to the parent") << "d" << "" << false << int(Qt::Key_Left) << Full << "b";
        QTest::newRow("left on a collapsed item goes to the parent") << "b" << "b" << false << int(Qt::Key_Left) << bClosed
                                                                     << "a";
        QTest::newRow("left on a top-level leaf stays") << "f" << "" << false << int(Qt::Key_Left) << Full << "f";
        QTest::newRow("right expands") << "b" << "b" << false << int(Qt::Key_Right) << Full << "b";
        QTest::newRow("right on an expanded item goes to its first child") << "b" << "" << false << int(Qt::Key_Right) << Full
                                                                           << "c";
        QTest::newRow("right on a leaf stays") << "c" << "" << false << int(Qt::Key_Right) << Full << "c";
        QTest::newRow("minus on a leaf does nothing") << "e" << "" << false << int(Qt::Key_Minus) << Full << "e";
        QTest::newRow("down moves on") << "d" << "" << false << int(Qt::Key_Down) << Full << "e";
        QTest::newRow("star expands the whole subtree") << "a" << "b,a" << false << int(Qt::Key_Asterisk) << Full << "a";
        QTest::newRow("star on a leaf does nothing") << "c" << "" << false << int(Qt::Key_Asterisk) << Full << "c";
        QTest::newRow("home goes to the first item") << "d" << "" << false << int(Qt::Key_Home) << Full << "a";
        QTest::newRow("end goes to the last item") << "b" << "" << false << int(Qt::Key_End) << Full << "f";
        QTest::newRow("page down goes to the last shown") << "a" << "" << false << int(Qt::Key_PageDown) << Full << "f";
        QTest::newRow("page up goes to the first shown") << "e" << "" << false << int(Qt::Key_PageUp) << Full << "a";
        QTest::newRow("typing goes to the item it starts") << "a" << "" << false << int(Qt::Key_E) << Full << "e";
        QTest::newRow("mirrored: right collapses") << "b" << "" << true << int(Qt::Key_Right) << bClosed << "b";
        QTest::newRow("mirrored: right on a leaf goes to the parent") << "d" << "" << true << int(Qt::Key_Right) << Full
                                                                    << "b";
        QTest::newRow("mirrored: left expands") << "b" << "b" << true << int(Qt::Key_Left) << Full << "b";
        QTest::newRow("mirrored: left goes to the first child") << "b" << "" << true << int(Qt::Key_Left) << Full << "c";
    }
    void keys()
    {
        QFETCH(QString, current);
        QFETCH(QString, collapsed);
        QFETCH(bool, mirrored);
        QFETCH(int, key);
        QFETCH(QStringList, rows);
        QFETCH(QString, after);
        Outline o;
        if (mirrored)
            o.view->setLayoutDirection(Qt::RightToLeft);
        for (const QString& item : collapsed.split(QLatin1Char(','), Qt::SkipEmptyParts))
            o.Node(item)->SetExpanded(false);
        o.view->setCurrentIndex(o.Row(current));
        QTest::keyClick(o.view, Qt::Key(key));
        QCOMPARE(ViewRows(o.view), rows);
        QCOMPARE(o.Current(), after);
    }

    void renameInPlaceChangesOnlyTheText()
    {
        Outline o;
        o.Show();
        o.view->setFocus();
        o.view->setCurrentIndex(o.Row(QStringLiteral("d")));
        QTest::keyClick(o.view, Qt::Key_F2);
        auto* editor = o.view->viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("d"));
        // The editor sits on the item's text, not on its lines.
        QCOMPARE(editor->geometry().left(), o.view->TextRect(o.Row("d")).left());
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("d42"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(o.d->Text(), QStringLiteral("d42"));
        QCOMPARE(ViewRows(o.view), QStringList({"a", ".b", "..c", "..d42", ".e", "f"}));
        QCOMPARE(o.d->Parent(), o.b);
    }

    // An item whose text is a key's decimal is kept as the key; every other text, however
    // much it looks like a number, must come back exactly as added, to the view, the
    // editor and a screen reader.
    void itemTextsComeBackExactly_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* text : {"0", "7", "-1", "2147483647", "-2147483648", "007", "+7", "-0", " 5", "5 ", "x10",
                                 "$1F", "2147483648", "-2147483649", "12345678901", "00", "-", "", "1e3", "-07"})
            QTest::newRow(*text ? text : "empty") << QString::fromLatin1(text);
        QTest::newRow("arabic-indic digits") << QString::fromUtf8("\u0663\u0664");
    }
    void itemTextsComeBackExactly()
    {
        QFETCH(QString, text);
        TTreeView view;
        TTreeNode* top = view.Items->AddChild(nullptr, QStringLiteral("50"));
        TTreeNode* item = view.Items->AddChild(top, text);
        view.Items->AddChild(top, QStringLiteral("30"));
        view.Items->FullExpand();
        FlushDeferred();
        QCOMPARE(item->Text(), text);
        QCOMPARE(item->text(), text);
        QCOMPARE(ViewRows(&view), QStringList({"50", "." + text, ".30"}));
        const QModelIndex row = view.model()->index(1, 0);
        QCOMPARE(row.data(Qt::EditRole).toString(), text);
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
        QVERIFY(table && table->tableInterface());
        QCOMPARE(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), text);
        // The text box is as wide as the text itself.
        QCOMPARE(view.TextRect(row).width(), view.fontMetrics().horizontalAdvance(text) + 4);
    }

    // Renamed in place, a key's item takes any text and a text's item a key's, and each
    // comes back as written; the others keep theirs, and the outline is as wide as what
    // it now shows.
    void renamingBetweenKeysAndTexts()
    {
        TTreeView view;
        TTreeNode* top = view.Items->AddChild(nullptr, QStringLiteral("50"));
        TTreeNode* item = view.Items->AddChild(top, QStringLiteral("-2147483648"));
        TTreeNode* other = view.Items->AddChild(top, QStringLiteral("x"));
        view.Items->FullExpand();
        FlushDeferred();
        view.show();
        const int wide = view.contentWidth();
        for (const char* text : {"070", "70", "", "abc", "-5", "2147483648", "x", "7"}) {
            const QString written = QString::fromLatin1(text);
            QVERIFY(view.model()->setData(view.model()->index(1, 0), written, Qt::EditRole));
            QCOMPARE(item->Text(), written);
            QCOMPARE(ViewRows(&view), QStringList({"50", "." + written, ".x"}));
            QCOMPARE(other->Text(), QStringLiteral("x"));
            QCOMPARE(top->Text(), QStringLiteral("50"));
        }
        // The widest row, a key's, renamed to a narrower one: the outline narrows with it.
        TTreeView fresh;
        TTreeNode* freshTop = fresh.Items->AddChild(nullptr, QStringLiteral("50"));
        fresh.Items->AddChild(freshTop, QStringLiteral("7"));
        fresh.Items->AddChild(freshTop, QStringLiteral("x"));
        fresh.Items->FullExpand();
        FlushDeferred();
        QVERIFY(view.contentWidth() < wide);
        QCOMPARE(view.contentWidth(), fresh.contentWidth());
        // Through the editor, as a user renames it.
        view.setFocus();
        view.setCurrentIndex(view.model()->index(1, 0));
        QTest::keyClick(&view, Qt::Key_F2);
        auto* editor = view.viewport()->findChild<QLineEdit*>();
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("7"));
        editor->selectAll();
        QTest::keyClicks(editor, QStringLiteral("07"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTRY_COMPARE(item->Text(), QStringLiteral("07"));
        item->SetText(QStringLiteral("8"));
        QCOMPARE(ViewRows(&view), QStringList({"50", ".8", ".x"}));
    }

    void renamingAnItemLeavesTheTreeAndTheNextRebuildRestoresIt()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 30, 70});
        w.Click(w->Button1);
        QAbstractItemModel* model = w->TreeView1->model();
        QVERIFY(model->flags(model->index(1, 0)) & Qt::ItemIsEditable);
        QVERIFY(model->setData(model->index(1, 0), QStringLiteral("seventy"), Qt::EditRole));
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("50(seventy,30)"));
        QCOMPARE(TreeText(Root), QStringLiteral("50(70,30)"));
        w.Type(QStringLiteral("70"));
        QCOMPARE(w.Logged(w->Button2), QStringList{QStringLiteral("Элемент 70 есть!")});
        w.Type(QStringLiteral("60"));
        w.Click(w->Button9);
        QCOMPARE(OutlineText(w->TreeView1->Items), QStringLiteral("50(70(60),30)"));
    }

    void typingADigitGoesToTheFirstKeyItStarts()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 70, 30, 80, 60, 40, 20});
        w.Click(w->Button1);
        TTreeView* view = w->TreeView1;
        view->setCurrentIndex(view->model()->index(0, 0));
        QTest::keyClicks(view, QStringLiteral("6"));
        QCOMPARE(view->currentIndex().data().toString(), QStringLiteral("60"));
    }

    void renamingMeasuresOnlyThatRow()
    {
        Outline o;
        o.Show();
        const int width = o.view->contentWidth();
        const quint64 before = OutlineViewMeasuredTexts(o.view);
        o.c->SetText(QStringLiteral("a much longer name"));
        QCOMPARE(OutlineViewMeasuredTexts(o.view) - before, quint64(1));
        const int wider = o.view->contentWidth();
        QVERIFY(wider > width);
        // The widest row going back: the others' widths are known, not measured again.
        o.c->SetText(QStringLiteral("c"));
        QCOMPARE(o.view->contentWidth(), width);
        QCOMPARE(OutlineViewMeasuredTexts(o.view) - before, quint64(2));
        // Rows that come and go are measured once, when first shown.
        o.a->SetExpanded(false);
        o.a->SetExpanded(true);
        QCOMPARE(o.view->contentWidth(), width);
        QCOMPARE(OutlineViewMeasuredTexts(o.view) - before, quint64(2));
    }

    void selectionIsHiddenWithoutTheFocus_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::newRow("hidden") << true;
        QTest::newRow("kept") << false;
    }
    void selectionIsHiddenWithoutTheFocus()
    {
        QFETCH(bool, hide);
        Outline o;
        o.view->SetHideSelection(hide);
        o.Show();
        o.view->setFocus();
        o.view->setCurrentIndex(o.Row(QStringLiteral("b")));
        const QRect text = o.view->TextRect(o.Row(QStringLiteral("b")));
        const QColor base = o.view->palette().color(QPalette::Base);
        // The text's box is filled with the highlight while the outline has the focus;
        // only the letter's own pixels may match the background then.
        const int most = text.width() * text.height() / 2;
        QVERIFY(Count(Picture(o.view), text, base) < most);
        o.other->setFocus();
        QTRY_VERIFY(!o.view->hasFocus());
        QCOMPARE(Count(Picture(o.view), text, base) > most, hide);
    }

    void drawsLinesAndButtons()
    {
        Outline o;
        o.Show();
        const QImage image = Picture(o.view);
        const QColor dots = o.view->palette().color(QPalette::Dark);
        const QColor text = o.view->palette().color(QPalette::Text);
        const int indent = o.view->Indent();
        auto rect = [&](const QString& item) { return o.view->visualRect(o.Row(item)); };
        auto column = [&](int level) { return rect("a").left() + level * indent + indent / 2; };
        auto middle = [&](const QString& item) { return rect(item).center().y(); };
        auto vertical = [&](int level, int top, int bottom) {
            return Has(image, QPoint(column(level), top), QPoint(column(level), bottom), dots);
        };

        // The top level is joined too: a line from a down to f, none above a or below f.
        QVERIFY(vertical(0, middle("a") + 6, middle("f") - 1));
        QVERIFY(!vertical(0, rect("a").top(), middle("a") - 5));
        QVERIFY(!vertical(0, middle("f") + 1, rect("f").bottom()));
        // b has e still to come, so b's column runs through c's and d's rows; e is last.
        QVERIFY(vertical(1, rect("c").top(), rect("d").bottom()));
        QVERIFY(!vertical(1, middle("e") + 1, rect("e").bottom()));
        // d, the last child, has a line up to its sibling and none below.
        QVERIFY(vertical(2, rect("d").top(), middle("d") - 1));
        QVERIFY(!vertical(2, middle("d") + 1, rect("d").bottom()));
        // Each item meets its line with a stub ending where its text begins.
        QVERIFY(Has(image, QPoint(column(2) + 1, middle("c")), QPoint(o.view->TextRect(o.Row("c")).left() - 1,
                                                                         middle("c")), dots));
        // Buttons on the items with children only: a minus when open, a plus when not.
        for (const QString item : {"a", "b"}) {
            const QRect button = o.view->ButtonRect(o.Row(item));
            QVERIFY(!button.isEmpty());
            QCOMPARE(image.pixel(button.topLeft()), dots.rgb());
            QCOMPARE(image.pixel(button.center()), text.rgb());
            QVERIFY(image.pixel(button.center() - QPoint(0, 2)) != text.rgb());
        }
        QVERIFY(o.view->ButtonRect(o.Row("c")).isEmpty());
        o.b->SetExpanded(false);
        const QImage closed = Picture(o.view);
        QCOMPARE(closed.pixel(o.view->ButtonRect(o.Row("b")).center() - QPoint(0, 2)), text.rgb());
    }

    void deepChainShowsExpandsAndCollapses()
    {
        // Deeper than Qt's own tree view can lay out without overflowing the stack.
        constexpr int depth = 100000;
        TTreeView view;
        view.resize(193, 265);
        TTreeNode* item = nullptr;
        for (int i = 0; i < depth; ++i)
            item = view.Items->AddChild(item, QString::number(i));
        view.FullExpand();
        FlushDeferred();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QAbstractItemModel* model = view.model();
        QCOMPARE(model->rowCount(), depth);
        const QModelIndex last = model->index(depth - 1, 0);
        QCOMPARE(last.data().toString(), QString::number(depth - 1));
        QCOMPARE(last.data(TTreeView::LevelRole).toInt(), depth - 1);
        // Going to the last item scrolls its text into sight, far to the right.
        view.setCurrentIndex(last);
        QVERIFY(view.horizontalScrollBar()->value() > (depth - 10) * view.Indent());
        QVERIFY(view.viewport()->rect().contains(view.TextRect(last)));
        QVERIFY(!view.viewport()->grab().isNull());
        view.setCurrentIndex(model->index(0, 0));
        QTest::keyClick(&view, Qt::Key_Minus);
        QCOMPARE(model->rowCount(), 1);
        QTest::keyClick(&view, Qt::Key_Plus);
        QCOMPARE(model->rowCount(), depth);
        view.Items->Clear();
        FlushDeferred();
        QCOMPARE(model->rowCount(), 0);
    }
};

BSTREE_TEST_MAIN(OutlineTest)
#include "tst_outline.moc"
