#include "treestepsbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QStyle>
#include <QToolButton>

namespace {

enum class Glyph { First, Back, Play, Pause, Forward, Last };

// The bar's icons, drawn in the palette's button text colour (the style's own media icons
// are dark whatever the palette), sharp at each pixel density the screens may have.
QIcon GlyphIcon(Glyph glyph, const QPalette& palette, int side)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QPixmap pixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(palette.color(QPalette::Active, QPalette::ButtonText));
        const double s = side, m = s * 0.2, h = s - 2 * m;
        const auto right = [&](double x, double w) {
            p.drawPolygon(QPolygonF({QPointF(x, m), QPointF(x + w, s / 2), QPointF(x, m + h)}));
        };
        const auto left = [&](double x, double w) {
            p.drawPolygon(QPolygonF({QPointF(x + w, m), QPointF(x, s / 2), QPointF(x + w, m + h)}));
        };
        const double bar = std::max(1.5, s * 0.12);
        switch (glyph) {
        case Glyph::First:
            p.drawRect(QRectF(m, m, bar, h));
            left(m + bar, s - 2 * m - bar);
            break;
        case Glyph::Back:
            left(m, h / 2);
            left(m + h / 2, h / 2);
            break;
        case Glyph::Play:
            right(m + h * 0.1, h * 0.8);
            break;
        case Glyph::Pause:
            p.drawRect(QRectF(m + h * 0.1, m, h * 0.28, h));
            p.drawRect(QRectF(s - m - h * 0.1 - h * 0.28, m, h * 0.28, h));
            break;
        case Glyph::Forward:
            right(m, h / 2);
            right(m + h / 2, h / 2);
            break;
        case Glyph::Last:
            right(m, s - 2 * m - bar);
            p.drawRect(QRectF(s - m - bar, m, bar, h));
            break;
        }
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

constexpr double Speeds[TreeStepsBar::SpeedCount] = {0.25, 0.5, 1, 2, 4};
constexpr int NormalSpeed = 2;

}  // namespace

TreeStepsBar::TreeStepsBar(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    //: The steps bar's buttons, as a screen reader names them; the keys are in the tooltips.
    const QString names[] = {tr("First step"), tr("Step back"), tr("Play"), tr("Step forward"), tr("Last step")};
    const QString tips[] = {tr("Go to the first step (Ctrl+Home)"), tr("One step back (,)"),
                            tr("Play or pause the steps (Space)"), tr("One step forward (.)"),
                            tr("Go to the last step, the command's result (Ctrl+End)")};
    for (int i = 0; i < 5; ++i) {
        auto* b = new QToolButton(this);
        b->setAccessibleName(names[i]);
        b->setToolTip(tips[i]);
        // A click leaves the focus where it was (the drawing, for a screen reader); Tab
        // still reaches the button.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoRaise(false);
        const auto action = static_cast<Action>(i);
        connect(b, &QToolButton::clicked, this, [this, action] { emit triggered(action); });
        buttons[i] = b;
        row->addWidget(b);
    }
    position = new QLabel(this);
    position->setTextFormat(Qt::PlainText);
    position->setMinimumWidth(fontMetrics().averageCharWidth() * 24);
    row->addWidget(position, 1);

    //: The label of the speed control of the steps.
    auto* speedLabel = new QLabel(tr("Speed:"), this);
    speeds = new QComboBox(this);
    for (const double s : Speeds)
        //: A speed of the steps: %1 times one step a second ("0.25x", "2x").
        speeds->addItem(tr("%1x").arg(s));
    speeds->setCurrentIndex(NormalSpeed);
    speeds->setFocusPolicy(Qt::TabFocus);
    //: What a screen reader calls the speed control; the speed follows ("1x").
    speeds->setAccessibleName(tr("Speed"));
    speeds->setToolTip(tr("Steps a second (slower: [, faster: ])"));
    speedLabel->setBuddy(speeds);
    connect(speeds, &QComboBox::currentIndexChanged, this, [this] { emit speedChanged(speed()); });
    row->addWidget(speedLabel);
    row->addWidget(speeds);

    //: A check box: commands are shown step by step in the drawing (else only their result).
    stepsBox = new QCheckBox(tr("Show steps"), this);
    stepsBox->setChecked(true);
    stepsBox->setFocusPolicy(Qt::TabFocus);
    connect(stepsBox, &QCheckBox::toggled, this, &TreeStepsBar::showStepsChanged);
    //: A check box: shows the code panel, the routine's pseudo-code beside the drawing.
    codeBox = new QCheckBox(tr("Show code"), this);
    codeBox->setChecked(true);
    codeBox->setFocusPolicy(Qt::TabFocus);
    connect(codeBox, &QCheckBox::toggled, this, &TreeStepsBar::showCodeChanged);
    row->addWidget(stepsBox);
    row->addWidget(codeBox);
    updateIcons();
    setSteps(QString(), 0, 0, false);
}

void TreeStepsBar::setSteps(const QString& title, int k, int n, bool playingNow)
{
    if (n <= 0)
        //: The steps bar when there are no steps to show (no command yet, or steps are off).
        position->setText(tr("No steps"));
    else
        //: The steps bar: %1 the command as the main window names it, with its key
        //: ("Find 45", not translated), %2 the step shown, %3 the number of steps.
        position->setText(tr("%1: step %2 of %3").arg(title).arg(k + 1).arg(n));
    buttons[int(Action::First)]->setEnabled(n > 0 && k > 0);
    buttons[int(Action::Back)]->setEnabled(n > 0 && k > 0);
    buttons[int(Action::Forward)]->setEnabled(n > 0 && k < n - 1);
    buttons[int(Action::Last)]->setEnabled(n > 0 && k < n - 1);
    buttons[int(Action::PlayPause)]->setEnabled(n > 1);
    setPlaying(playingNow);
}

void TreeStepsBar::setResult(const QString& title)
{
    //: The steps bar after a long command, before its steps are made: %1 the command as
    //: the main window names it ("Set", not translated). Its steps are made on the first
    //: step back.
    position->setText(tr("%1: the result").arg(title));
    buttons[int(Action::First)]->setEnabled(true);
    buttons[int(Action::Back)]->setEnabled(true);
    buttons[int(Action::Forward)]->setEnabled(false);
    buttons[int(Action::Last)]->setEnabled(false);
    buttons[int(Action::PlayPause)]->setEnabled(true);
    setPlaying(false);
}

int TreeStepsBar::iconSide() const { return style()->pixelMetric(QStyle::PM_ButtonIconSize, nullptr, this); }

QString TreeStepsBar::positionText() const { return position->text(); }

double TreeStepsBar::speed() const { return Speeds[speedIndex()]; }

int TreeStepsBar::speedIndex() const { return std::max(0, speeds->currentIndex()); }

void TreeStepsBar::setSpeedIndex(int index) { speeds->setCurrentIndex(std::clamp(index, 0, SpeedCount - 1)); }

bool TreeStepsBar::showSteps() const { return stepsBox->isChecked(); }

bool TreeStepsBar::showCode() const { return codeBox->isChecked(); }

void TreeStepsBar::setPlaying(bool playingNow)
{
    playing = playingNow;
    QToolButton* b = buttons[int(Action::PlayPause)];
    //: The play button's name while the steps play: it pauses them.
    b->setAccessibleName(playing ? tr("Pause") : tr("Play"));
    b->setIcon(GlyphIcon(playing ? Glyph::Pause : Glyph::Play, palette(), iconSide()));
}

void TreeStepsBar::updateIcons()
{
    const Glyph glyphs[] = {Glyph::First, Glyph::Back, Glyph::Play, Glyph::Forward, Glyph::Last};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setIconSize(QSize(iconSide(), iconSide()));
        buttons[i]->setIcon(GlyphIcon(glyphs[i], palette(), iconSide()));
    }
    // Keys ascend left to right in the drawing, and the steps go the same way: the bar is
    // never mirrored, so "back" always points left.
    setLayoutDirection(Qt::LeftToRight);
    setPlaying(playing);
}

void TreeStepsBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange)
        updateIcons();
}
