#include "treestepsbar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>

namespace {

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
    b->setIcon(style()->standardIcon(playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay, nullptr, this));
}

void TreeStepsBar::updateIcons()
{
    const QStyle::StandardPixmap icons[] = {QStyle::SP_MediaSkipBackward, QStyle::SP_MediaSeekBackward,
                                            QStyle::SP_MediaPlay, QStyle::SP_MediaSeekForward,
                                            QStyle::SP_MediaSkipForward};
    for (int i = 0; i < 5; ++i)
        buttons[i]->setIcon(style()->standardIcon(icons[i], nullptr, this));
    // Keys ascend left to right in the drawing, and the steps go the same way: the bar is
    // never mirrored, so "back" always points left.
    setLayoutDirection(Qt::LeftToRight);
    setPlaying(playing);
}

void TreeStepsBar::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        updateIcons();
}
