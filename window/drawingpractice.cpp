#include "drawingpractice.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>

#include "drawingquiz.h"
#include "drawingsteps.h"
#include "drawingwindow.h"
#include "exercisesteps.h"
#include "widgets/drawing/treedrawingview.h"

namespace {

// Seeds of four digits at most: short enough to say to a class and to type.
constexpr int MostSeed = 9999;

}  // namespace

DrawingPractice::DrawingPractice(DrawingSteps* steps, DrawingWindow* window)
    : QObject(steps), steps(steps), window(window)
{
    bar = new QWidget(window);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    //: A button of the drawing window: a random tree of its own and a command to do on it.
    fresh = new QPushButton(tr("&New exercise"), bar);
    fresh->setToolTip(tr("Practise on a random tree of its own; the main window's tree stays as it is"));
    //: Beside the box of the exercise's number (its seed): the same number, the same exercise.
    auto* label = new QLabel(tr("E&xercise:"), bar);
    seed = new QSpinBox(bar);
    seed->setRange(0, MostSeed);
    seed->setToolTip(tr("The exercise's number: the same number gives the same exercise (Enter)"));
    label->setBuddy(seed);
    //: What a screen reader calls the box of the exercise's number.
    seed->setAccessibleName(tr("Exercise number"));
    title = new QLabel(bar);
    title->setTextFormat(Qt::PlainText);
    //: A button of the drawing window during an exercise: the main window's tree again.
    back = new QPushButton(tr("&Back to my tree"), bar);
    back->setEnabled(false);
    for (QPushButton* b : {fresh, back})
        b->setAutoDefault(false);
    row->addWidget(fresh);
    row->addWidget(label);
    row->addWidget(seed);
    row->addWidget(title);
    row->addWidget(back);
    connect(fresh, &QPushButton::clicked, this, [this] {
        const int s = static_cast<int>(QRandomGenerator::global()->bounded(MostSeed + 1));
        seed->setValue(s);
        start(static_cast<std::uint32_t>(s));
    });
    seed->installEventFilter(this);
    connect(back, &QPushButton::clicked, this, [this] { leave(true); });
}

bool DrawingPractice::eventFilter(QObject* watched, QEvent* event)
{
    // Enter in the box starts its exercise, and goes no further: the window would take
    // it as an answer.
    if (watched != seed || event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    seed->interpretText();
    start(static_cast<std::uint32_t>(seed->value()));
    return true;
}

bool DrawingPractice::start(std::uint32_t number)
{
    if (!steps->recorder)
        return false;
    const Exercise exercise = MakeExercise(number);
    steps->stop();
    // The program's steps, if any, are left for the exercise's.
    if (steps->between())
        steps->show(steps->steps.count() - 1, false);
    steps->dropSteps();
    if (!MakeExerciseSteps(steps->steps, exercise)) {
        steps->steps = TreeSteps();
        return false;
    }
    practising = true;
    back->setEnabled(true);
    //: The exercise shown, after its number: "exercise 4127: Delete 5".
    title->setText(tr("%1: %2").arg(exercise.title(), steps->steps.title()));
    steps->shown = {exercise.command, true, exercise.key};
    steps->withSteps = true;
    steps->steps.goTo(0);
    steps->show(0, false, true);
    steps->fitAfterCommand();
    window->setNote(title->text());
    steps->showBar();
    steps->beginSteps();
    return true;
}

void DrawingPractice::leave(bool redraw)
{
    if (!practising)
        return;
    practising = false;
    back->setEnabled(false);
    title->clear();
    steps->stop();
    steps->dropSteps();
    steps->steps = TreeSteps();
    if (redraw) {
        window->showOwnTree();
        steps->fitAfterCommand();
        steps->showBar();
    }
}
