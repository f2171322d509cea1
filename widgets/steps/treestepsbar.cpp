#include "treestepsbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QSlider>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

enum class Glyph { First, Back, Play, Pause, Forward, Last };

// The bar's icons, drawn in the palette's button text colour (the style's own media icons
// are dark whatever the palette), sharp at each pixel density the screens may have;
// mirrored in a right-to-left layout, where the steps go leftwards, as the bar's row does.
QIcon GlyphIcon(Glyph glyph, const QPalette& palette, int side, bool mirrored)
{
    QIcon icon;
    for (const qreal ratio : {1.0, 2.0, 3.0}) {
        QPixmap pixmap(QSize(side, side) * ratio);
        pixmap.setDevicePixelRatio(ratio);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        if (mirrored)
            p.setTransform(QTransform(-1, 0, 0, 1, side, 0));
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

// A button of the bar. At its end (no step before the first, none after the last) a
// button that holds the focus keeps it, as a slider at its end keeps it, instead of
// being disabled and sending the focus on to the next control: it is drawn as disabled,
// tells a screen reader where the steps stand, and is disabled once the focus leaves it.
class StepButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

    bool inert() const { return atEnd; }
    // why: where the steps stand; spoken: the button's name with it. A screen reader is
    // told of the name's change on the focused button.
    void setInert(bool on, const QString& why = QString(), const QString& spoken = QString())
    {
        if (atEnd == on)
            return;
        atEnd = on;
        if (on)
            plainName = accessibleName();
        setAccessibleName(on ? spoken : plainName);
        setAccessibleDescription(on ? why : QString());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter p(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        if (atEnd) {
            option.state &= ~(QStyle::State_Enabled | QStyle::State_MouseOver);
            option.palette.setCurrentColorGroup(QPalette::Disabled);
        }
        p.drawComplexControl(QStyle::CC_ToolButton, option);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QToolButton::focusOutEvent(event);
        // Another window or a menu took the focus for a while: it comes back here.
        if (!atEnd || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
            return;
        setInert(false);
        setEnabled(false);
    }

private:
    bool atEnd = false;
    QString plainName;  // the name while it is inert
};

constexpr double Speeds[TreeStepsBar::SpeedCount] = {0.25, 0.5, 1, 2, 4};
constexpr int NormalSpeed = 2;

}  // namespace

TreeStepsBar::TreeStepsBar(QWidget* parent) : QWidget(parent)
{
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    // Any step at once: the slider over the steps, and the box for a step's number.
    auto* reach = new QHBoxLayout;
    slider = new QSlider(Qt::Horizontal, this);
    slider->setMinimum(1);
    slider->setFocusPolicy(Qt::TabFocus);
    //: What a screen reader calls the slider over the steps; the step's number follows.
    slider->setAccessibleName(tr("Step"));
    slider->setToolTip(tr("Drag to any step"));
    //: The label of the box where a step's number is typed.
    auto* numberLabel = new QLabel(tr("Go to step:"), this);
    numberBox = new QSpinBox(this);
    numberBox->setMinimum(1);
    // The step is gone to on Enter, an arrow or leaving the box, not at each digit typed.
    numberBox->setKeyboardTracking(false);
    numberBox->setFocusPolicy(Qt::StrongFocus);
    //: What a screen reader calls the box of the step's number.
    numberBox->setAccessibleName(tr("Go to step"));
    numberBox->setToolTip(tr("Type a step's number and press Enter (Ctrl+G)"));
    numberLabel->setBuddy(numberBox);
    connect(slider, &QSlider::valueChanged, this, &TreeStepsBar::chooseStep);
    connect(numberBox, &QSpinBox::valueChanged, this, &TreeStepsBar::chooseStep);
    reach->addWidget(slider, 1);
    reach->addWidget(numberLabel);
    reach->addWidget(numberBox);
    rows->addLayout(reach);
    auto* row = new QHBoxLayout;
    rows->addLayout(row);
    //: The steps bar's buttons, as a screen reader names them; the keys are in the tooltips.
    const QString names[] = {tr("First step"), tr("Step back"), tr("Play"), tr("Step forward"), tr("Last step")};
    const QString tips[] = {tr("Go to the first step (Ctrl+Home)"), tr("One step back (,)"),
                            tr("Play or pause the steps (Space)"), tr("One step forward (.)"),
                            tr("Go to the last step, the command's result (Ctrl+End)")};
    for (int i = 0; i < 5; ++i) {
        auto* b = new StepButton(this);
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
    setAvailable(Action::First, n > 0 && k > 0);
    setAvailable(Action::Back, n > 0 && k > 0);
    setAvailable(Action::Forward, n > 0 && k < n - 1);
    setAvailable(Action::Last, n > 0 && k < n - 1);
    setAvailable(Action::PlayPause, n > 1);
    setRange(k, n, n > 0);
    setPlaying(playingNow);
}

void TreeStepsBar::setAvailable(Action action, bool on)
{
    auto* b = static_cast<StepButton*>(buttons[int(action)]);
    if (on) {
        b->setInert(false);
        b->setEnabled(true);
    } else if (b->isEnabled() && window()->focusWidget() == b) {
        //: Told to a screen reader on a button of the steps bar that holds the focus at
        //: the end of the steps, where it does nothing.
        const QString why = action == Action::First || action == Action::Back ? tr("At the first step")
                            : action == Action::PlayPause                     ? tr("No steps to play")
                                                                              : tr("At the last step");
        //: A button of the steps bar that holds the focus at the end of the steps, as a
        //: screen reader names it: %1 its name ("Step forward"), %2 "At the last step".
        b->setInert(true, why, tr("%1: %2").arg(b->accessibleName(), why));
    } else {
        b->setInert(false);
        b->setEnabled(false);
    }
}

void TreeStepsBar::setRange(int k, int n, bool on)
{
    const QSignalBlocker quietSlider(slider), quietBox(numberBox);
    const int count = std::max(1, n);
    // The bar is set at every step, and the box has its size looked at again, with the
    // whole window's layout, at each of its range, text or suffix set, changed or not:
    // only what changes is set.
    if (slider->maximum() != count)
        slider->setMaximum(count);
    if (const int page = std::max(1, count / 10); slider->pageStep() != page)
        slider->setPageStep(page);
    if (slider->value() != k + 1)
        slider->setValue(k + 1);
    // With no steps to reach the box shows a dash, not a step 1 that is not there.
    if (const int least = on ? 1 : 0; numberBox->minimum() != least)
        numberBox->setMinimum(least);
    if (const QString dash = on ? QString() : QStringLiteral("\u2013"); numberBox->specialValueText() != dash)
        numberBox->setSpecialValueText(dash);
    if (const int most = on ? count : 0; numberBox->maximum() != most)
        numberBox->setMaximum(most);
    //: After the number in the box of the step's number: %1 the number of steps ("3 of 11").
    if (const QString suffix = tr(" of %1").arg(count); numberBox->suffix() != suffix)
        numberBox->setSuffix(suffix);
    if (const int value = on ? k + 1 : 0; numberBox->value() != value)
        numberBox->setValue(value);
    // Focused, its number stays selected to be typed over.
    if (numberBox->hasFocus())
        numberBox->selectAll();
    slider->setEnabled(on);
    numberBox->setEnabled(on);
}

void TreeStepsBar::chooseStep(int number)
{
    // The slider and the box show the step chosen at once, each from the other.
    const QSignalBlocker quietSlider(slider), quietBox(numberBox);
    slider->setValue(number);
    numberBox->setValue(number);
    emit stepChosen(number - 1);
}

void TreeStepsBar::focusStepBox()
{
    if (!numberBox->isEnabled())
        return;
    numberBox->setFocus(Qt::ShortcutFocusReason);
    numberBox->selectAll();
}

bool TreeStepsBar::inert(Action action) const { return static_cast<StepButton*>(buttons[int(action)])->inert(); }

void TreeStepsBar::setResult(const QString& title)
{
    //: The steps bar after a long command, before its steps are made: %1 the command as
    //: the main window names it ("Set", not translated). Its steps are made a moment
    //: later, or on the first step asked for sooner.
    position->setText(tr("%1: the result").arg(title));
    setAvailable(Action::First, true);
    setAvailable(Action::Back, true);
    setAvailable(Action::Forward, false);
    setAvailable(Action::Last, false);
    setAvailable(Action::PlayPause, true);
    // Its steps are not counted yet: any step asked for makes them.
    setRange(0, 1, false);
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
    auto* b = static_cast<StepButton*>(buttons[int(Action::PlayPause)]);
    // Kept on the button with nothing to play, its name says so ("Play: No steps to play")
    // until it has steps again; the plain name comes back then.
    //: The play button's name while the steps play: it pauses them.
    if (!b->inert())
        b->setAccessibleName(playingNow ? tr("Pause") : tr("Play"));
    // A new icon is drawn, and the button's size looked at again, only when the glyph
    // changes, not at every step.
    if (playingNow != playing) {
        playing = playingNow;
        showPlaying();
    }
}

void TreeStepsBar::showPlaying()
{
    buttons[int(Action::PlayPause)]->setIcon(
        GlyphIcon(playing ? Glyph::Pause : Glyph::Play, palette(), iconSide(), isRightToLeft()));
}

void TreeStepsBar::updateIcons()
{
    const Glyph glyphs[] = {Glyph::First, Glyph::Back, Glyph::Play, Glyph::Forward, Glyph::Last};
    for (int i = 0; i < 5; ++i) {
        buttons[i]->setIconSize(QSize(iconSide(), iconSide()));
        buttons[i]->setIcon(GlyphIcon(glyphs[i], palette(), iconSide(), isRightToLeft()));
    }
    showPlaying();
}

void TreeStepsBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LayoutDirectionChange)
        updateIcons();
}
