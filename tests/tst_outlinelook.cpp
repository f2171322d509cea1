// How the outline looks: branch lines and buttons drawn by the style with the state flags
// of Qt's tree view, or in the outline's own dotted look on the default style, in logical
// coordinates (this test runs at scale 1 and 2), and mirrored right to left; the selected
// item's panel drawn by the style.
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyleFactory>
#include <QStyleOption>

#include "outlines.h"
#include "testmain.h"
#include "platform/comctrls.h"
#include "platform/deferred.h"
#include "widgets/outline/outlinelayout.h"

namespace {

// Remembers every branch the view asks it to draw, then draws it as its base style does.
class BranchRecorder final : public QProxyStyle {
public:
    BranchRecorder() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
    struct Branch {
        QRect rect;
        QStyle::State state;
    };
    mutable std::vector<Branch> branches;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element == PE_IndicatorBranch)
            branches.push_back({option->rect, option->state});
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
};

// The sample outline, shown.
struct Outline {
    TTreeView view;
    Outline(Qt::LayoutDirection direction = Qt::LeftToRight)
    {
        view.setLayoutDirection(direction);
        view.resize(193, 265);
        AddSampleItems(view.Items);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }
    QModelIndex Row(int row) const { return view.model()->index(row, 0); }
    // The centre line of an indentation column of a row, in viewport coordinates.
    int Column(int row, int column) const
    {
        const QRect r = view.visualRect(Row(row));
        const int ltr = r.left() + column * view.Indent() + view.Indent() / 2;
        return view.isRightToLeft() ? r.left() + r.right() - ltr : ltr;
    }
    QImage Picture()
    {
        QCoreApplication::processEvents();
        return view.viewport()->grab().toImage();
    }
};

// The colour of a logical pixel, provided every device pixel of it has the same one.
QRgb Logical(const QImage& image, int x, int y)
{
    const int scale = qRound(image.devicePixelRatio());
    const QRgb colour = image.pixel(x * scale, y * scale);
    for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
            if (image.pixel(x * scale + dx, y * scale + dy) != colour)
                return qRgba(0, 0, 0, 0);
    return colour;
}

}  // namespace

class OutlineLookTest : public QObject {
    Q_OBJECT

private slots:
    void theStyleDrawsTheBranchesWithTreeViewFlags()
    {
        Outline o;
        auto* style = new BranchRecorder;
        o.view.setStyle(style);
        style->branches.clear();
        o.Picture();
        using S = QStyle;
        auto flags = [&](int row, int column) {
            const QRect rect = OutlineLayout::column(o.view.visualRect(o.Row(row)), column, o.view.Indent(),
                                                     o.view.layoutDirection());
            for (const auto& b : style->branches)
                if (b.rect == rect)
                    return b.state & (S::State_Item | S::State_Sibling | S::State_Children | S::State_Open);
            return S::State(-1);
        };
        // Rows: a, b, c, d, e, f.
        QCOMPARE(flags(0, 0), S::State_Item | S::State_Sibling | S::State_Children | S::State_Open);
        QCOMPARE(flags(1, 0), S::State_Sibling);  // a's column by b: f is still to come
        QCOMPARE(flags(1, 1), S::State_Item | S::State_Sibling | S::State_Children | S::State_Open);
        QCOMPARE(flags(2, 1), S::State_Sibling);  // b's column by c: e is still to come
        QCOMPARE(flags(3, 2), S::State(S::State_Item));
        QCOMPARE(flags(4, 1), S::State(S::State_Item));
        QCOMPARE(flags(5, 0), S::State(S::State_Item));
        o.view.Items->GetFirstNode()->SetExpanded(false);
        style->branches.clear();
        o.Picture();
        QCOMPARE(flags(0, 0), S::State_Item | S::State_Sibling | S::State_Children);
        o.view.setStyle(nullptr);
        delete style;
    }

    void styleSheetsDrawTheBranches()
    {
        Outline o;
        o.view.setStyleSheet(QStringLiteral("TTreeView::branch { background: rgb(255, 0, 0); }"));
        const QImage image = o.Picture();
        const QRect row = o.view.visualRect(o.Row(1));
        const QRect text = o.view.TextRect(o.Row(1));
        QCOMPARE(Logical(image, o.Column(1, 0), row.top() + 1), qRgb(255, 0, 0));
        QVERIFY(Logical(image, text.left() + 1, row.top() + 1) != qRgb(255, 0, 0));
    }

    void styleSheetsDrawTheSelectedItem()
    {
        // The selected item's panel comes from the style, under its text only.
        Outline o;
        o.view.setStyleSheet(QStringLiteral("TTreeView::item:selected { background: rgb(0, 255, 0); }"));
        o.view.SetHideSelection(false);
        o.view.setCurrentIndex(o.Row(1));
        const QImage image = o.Picture();
        const int scale = qRound(image.devicePixelRatio());
        auto green = [&](int x, int y) {
            const QColor c = image.pixelColor(x * scale + scale / 2, y * scale + scale / 2);
            return c.green() > 200 && c.red() < 60 && c.blue() < 60;
        };
        const int top = o.view.visualRect(o.Row(1)).top();
        const QRect text = o.view.TextRect(o.Row(1));
        QVERIFY(green(text.left() + 1, top + 2));
        QVERIFY(green(text.right() - 1, top + 2));
        QVERIFY(!green(text.left() - 2, top + 2));
        QVERIFY(!green(text.left() + 1, o.view.visualRect(o.Row(2)).top() + 2));
    }

    void ownLookIsDottedInLogicalPixels()
    {
        // On the default style: dots one logical pixel square on every other pixel, so that
        // at scale 2 they stay dots rather than a checkered stripe.
        Outline o;
        QCOMPARE(o.view.style()->name(), QStringLiteral("fusion"));
        const QImage image = o.Picture();
        const QRgb dark = o.view.palette().color(QPalette::Dark).rgb();
        const QRgb base = o.view.palette().color(QPalette::Base).rgb();
        // a's column from below a's button down to f.
        const int x = o.Column(0, 0);
        const int top = o.view.visualRect(o.Row(0)).center().y() + OutlineLayout::ButtonSize / 2 + 1;
        const int bottom = o.view.visualRect(o.Row(5)).center().y() - 1;
        for (int y = top; y < bottom; ++y) {
            const QRgb here = Logical(image, x, y);
            QVERIFY2(here == dark || here == base, qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
            QVERIFY2(here != Logical(image, x, y + 1), qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        }
        // The button's border, a whole logical pixel wide.
        const QRect button = o.view.ButtonRect(o.Row(1));
        QCOMPARE(Logical(image, button.left(), button.center().y()), dark);
        QCOMPARE(Logical(image, button.left() + 1, button.center().y() - 1), base);
    }

    void rightToLeftMirrorsTheBranches()
    {
        Outline ltr;
        Outline rtl(Qt::RightToLeft);
        const QImage left = ltr.Picture();
        const QImage right = rtl.Picture();
        const QRgb dark = rtl.view.palette().color(QPalette::Dark).rgb();
        for (int row = 0; row < 6; ++row) {
            const QRect l = ltr.view.visualRect(ltr.Row(row));
            const QRect r = rtl.view.visualRect(rtl.Row(row));
            QCOMPARE(r.width(), l.width());
            // The button and the text change sides, the text still after the button.
            const QRect lText = ltr.view.TextRect(ltr.Row(row)), rText = rtl.view.TextRect(rtl.Row(row));
            QCOMPARE(rText.right() - r.left(), l.right() - lText.left());
            const QRect lButton = ltr.view.ButtonRect(ltr.Row(row)), rButton = rtl.view.ButtonRect(rtl.Row(row));
            QCOMPARE(rButton.isEmpty(), lButton.isEmpty());
            if (!rButton.isEmpty()) {
                QVERIFY(rButton.left() > rText.right());
                QCOMPARE(r.right() - rButton.right(), lButton.left() - l.left());
                QCOMPARE(Logical(right, rButton.left(), rButton.center().y()), dark);
            }
            // The stub runs from the item's column towards its text, on either side.
            const int y = r.center().y();
            const int depth = rtl.view.ItemAt(rtl.Row(row))->Level();
            int dots = 0;
            for (int x = rText.right() + 2; x < rtl.Column(row, depth); ++x)
                dots += Logical(right, x, y) == dark;
            QVERIFY2(dots > 0, qPrintable(QStringLiteral("row %1").arg(row)));
            // Pixel for pixel, the branch area mirrors the left-to-right one's lines.
            for (int column = 0; column <= depth; ++column)
                QCOMPARE(Logical(right, rtl.Column(row, column), r.top()) == dark ||
                             Logical(right, rtl.Column(row, column), r.top() + 1) == dark,
                         Logical(left, ltr.Column(row, column), l.top()) == dark ||
                             Logical(left, ltr.Column(row, column), l.top() + 1) == dark);
        }
        // A click on the mirrored button closes the item.
        QTest::mouseClick(rtl.view.viewport(), Qt::LeftButton, {}, rtl.view.ButtonRect(rtl.Row(1)).center());
        QCOMPARE(rtl.view.model()->rowCount(), 4);
    }

    void rightToLeftScrollsADeepItemIntoSight()
    {
        TTreeView view;
        view.setLayoutDirection(Qt::RightToLeft);
        view.resize(193, 265);
        TTreeNode* item = nullptr;
        for (int i = 0; i < 500; ++i)
            item = view.Items->AddChild(item, QString::number(i));
        view.FullExpand();
        FlushDeferred();
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QModelIndex last = view.model()->index(499, 0);
        view.setCurrentIndex(last);
        QVERIFY2(view.viewport()->rect().contains(view.TextRect(last)),
                 qPrintable(QStringLiteral("text at %1").arg(view.TextRect(last).left())));
        view.setCurrentIndex(view.model()->index(0, 0));
        QVERIFY(view.viewport()->rect().contains(view.TextRect(view.model()->index(0, 0))));
    }
};

BSTREE_TEST_MAIN(OutlineLookTest)
#include "tst_outlinelook.moc"
