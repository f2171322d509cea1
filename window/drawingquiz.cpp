#include "drawingquiz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>

#include "drawingsteps.h"
#include "drawingwindow.h"
#include "widgets/drawing/treedrawingview.h"

namespace {

// The keys a Russian layout gives for the quiz's letters: Н for Y, Д for L, Щ for O, Е for T.
constexpr int RussianY = 0x41D, RussianL = 0x414, RussianO = 0x429, RussianT = 0x415;

}  // namespace

DrawingQuiz::DrawingQuiz(DrawingSteps* steps, DrawingWindow* window, TreeDrawingView* view)
    : QObject(steps), steps(steps), window(window), view(view)
{
    //: A check box beside the steps bar: the learner makes each decision of a command
    //: before its step shows. Y is its key.
    onBox = new QCheckBox(tr("Your turn"), window);
    onBox->setToolTip(tr("Answer each decision of a command before its step shows (Y)"));
    modes = new QComboBox(window);
    //: What a wrong answer does in "Your turn": the right step shows and the command goes on.
    modes->addItem(tr("Show me"));
    //: What a wrong answer does in "Your turn": the question stays until it is answered right.
    modes->addItem(tr("Try again"));
    //: What a screen reader calls the box that chooses what a wrong answer does.
    modes->setAccessibleName(tr("After a wrong answer"));
    modes->setToolTip(tr("After a wrong answer: show the right step, or ask again"));
    feedback = new QLabel(window);
    feedback->setTextFormat(Qt::PlainText);
    feedback->setWordWrap(true);
    //: What a screen reader calls the line that says whether the last answer was right.
    feedback->setAccessibleName(tr("Feedback"));
    feedback->hide();

    answerRow = new QWidget(window);
    auto* row = new QHBoxLayout(answerRow);
    row->setContentsMargins(0, 0, 0, 0);
    //: The buttons that answer Delete's case; 1 or L is the key of the first.
    cases[0] = new QPushButton(tr("&1 A leaf"), answerRow);
    cases[1] = new QPushButton(tr("&2 One child"), answerRow);
    cases[2] = new QPushButton(tr("&3 Two children"), answerRow);
    const QuizAnswer kinds[] = {QuizAnswer::leaf(), QuizAnswer::oneChild(), QuizAnswer::twoChildren()};
    for (int i = 0; i < 3; ++i) {
        cases[i]->setAutoDefault(false);
        row->addWidget(cases[i]);
        connect(cases[i], &QPushButton::clicked, this, [this, a = kinds[i]] { answer(a); });
    }
    //: Beside the box where a key is typed as an answer.
    auto* keyLabel = new QLabel(tr("&Answer:"), answerRow);
    keyEdit = new QLineEdit(answerRow);
    keyEdit->setAccessibleName(tr("Answer key"));
    keyEdit->setToolTip(tr("Type a key and press Enter"));
    keyEdit->setMaxLength(12);
    keyEdit->setMaximumWidth(keyEdit->fontMetrics().averageCharWidth() * 14);
    keyLabel->setBuddy(keyEdit);
    row->addWidget(keyLabel);
    row->addWidget(keyEdit);
    //: A button after the most questions a command asks: its remaining steps are shown.
    rest = new QPushButton(tr("Show the rest"), answerRow);
    rest->setAutoDefault(false);
    row->addWidget(rest);
    row->addStretch(1);
    answerRow->hide();
    keyEdit->installEventFilter(this);
    connect(rest, &QPushButton::clicked, this, &DrawingQuiz::goOn);
    connect(onBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!on) {
            const bool was = active();
            end();
            // The step's own sentence again where the question was.
            if (was) {
                this->steps->show(this->steps->steps.current(), false);
                this->steps->showBar();
            }
            return;
        }
        // Turned on while a command's steps are shown: they are asked from the first.
        if (this->steps->hasSteps())
            begin();
    });
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
}

DrawingQuiz::~DrawingQuiz() = default;

QPushButton* DrawingQuiz::caseButton(QuizAnswer::Kind kind) const
{
    return kind == QuizAnswer::Kind::Leaf ? cases[0] : kind == QuizAnswer::Kind::OneChild ? cases[1] : cases[2];
}

bool DrawingQuiz::on() const { return onBox->isChecked(); }
void DrawingQuiz::setOn(bool on) { onBox->setChecked(on); }
QuizMode DrawingQuiz::mode() const { return modes->currentIndex() == 1 ? QuizMode::TryAgain : QuizMode::ShowMe; }

void DrawingQuiz::begin()
{
    quiz.reset();
    if (!steps->withSteps)
        return;
    steps->stop();
    steps->makeUnmade();
    const int before = steps->steps.current();
    quiz.emplace(steps->steps, mode(), &today);
    feedback->clear();
    feedback->show();
    //: Said as "Your turn" begins on a command; %1 is the command ("Find 45").
    const QString start = tr("Your turn: %1").arg(steps->steps.title());
    refresh(before != 0, start + QStringLiteral(". ") + waiting());
}

void DrawingQuiz::end()
{
    if (!quiz)
        return;
    quiz.reset();
    feedback->clear();
    feedback->hide();
    answerRow->hide();
}

QString DrawingQuiz::waiting() const
{
    switch (quiz->state()) {
    case StepQuiz::State::Asking:
        return quiz->question().text;
    case StepQuiz::State::Watching:
        //: Between the questions of "Your turn": the step's sentence, then how to go on.
        return tr("%1. Enter to go on").arg(steps->steps.sentence());
    case StepQuiz::State::Capped:
        return quiz->cappedSentence();
    case StepQuiz::State::Finished:
        break;
    }
    return steps->steps.sentence() + QStringLiteral(". ") + quiz->scoreSentence();
}

void DrawingQuiz::refresh(bool reshaped, const QString& said)
{
    const TreeSteps& model = steps->steps;
    steps->show(model.current(), false, reshaped);
    const StepQuiz::State state = quiz->state();
    const bool asking = state == StepQuiz::State::Asking;
    if (asking && quiz->question().node) {
        // The node asked at, which may lie below the step's own (a row of Set).
        const int at = view->layout().find(quiz->question().node->key);
        if (at >= 0)
            view->setStepMarks(view->marks().path, at, view->marks().missing, view->marks().key, view->stepOverlay());
    }
    steps->sentence->setText(waiting());
    const bool caseAsked = asking && quiz->question().kind == QuizQuestion::Kind::Case;
    for (QPushButton* b : cases)
        b->setVisible(caseAsked);
    keyEdit->setEnabled(asking && !caseAsked);
    rest->setVisible(state == StepQuiz::State::Capped);
    answerRow->setVisible(state != StepQuiz::State::Finished);
    if (state == StepQuiz::State::Finished)
        window->setNote(quiz->scoreSentence());
    steps->showBar();
    view->tellStep(said);
}

void DrawingQuiz::answer(const QuizAnswer& given)
{
    if (!quiz || quiz->state() != StepQuiz::State::Asking)
        return;
    const QuizGrade grade = quiz->answer(given);
    feedback->setText(grade.feedback);
    if (grade.outcome == QuizGrade::Outcome::Refused) {
        view->tellStep(grade.feedback);
        return;
    }
    keyEdit->clear();
    bool reshaped = grade.reshaped;
    // Show me: the right step shows with the feedback that names it.
    if (grade.outcome == QuizGrade::Outcome::Wrong && quiz->state() == StepQuiz::State::Watching)
        reshaped |= quiz->next();
    refresh(reshaped, grade.feedback + QStringLiteral(". ") + waiting());
}

void DrawingQuiz::goOn()
{
    if (!quiz)
        return;
    switch (quiz->state()) {
    case StepQuiz::State::Watching: {
        const bool reshaped = quiz->next();
        refresh(reshaped, waiting());
        return;
    }
    case StepQuiz::State::Capped:
        quiz->showRest();
        refresh(false, waiting());
        return;
    default:
        remind();
        return;
    }
}

void DrawingQuiz::remind() { view->tellStep(waiting()); }

void DrawingQuiz::answerTyped()
{
    bool ok = false;
    const int key = keyEdit->text().trimmed().toInt(&ok);
    if (!ok) {
        //: Said when the key box of "Your turn" holds no whole number.
        view->tellStep(tr("Type a whole number"));
        return;
    }
    answer(QuizAnswer::ofKey(key));
    if (quiz && quiz->state() != StepQuiz::State::Asking)
        view->setFocus();
}

bool DrawingQuiz::keyPressed(QKeyEvent* event)
{
    if (!quiz)
        return false;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier)
        return false;
    const StepQuiz::State state = quiz->state();
    const int key = event->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (state != StepQuiz::State::Asking) {
        if (enter || key == Qt::Key_Space) {
            goOn();
            return true;
        }
        return false;
    }
    const QuizQuestion::Kind kind = quiz->question().kind;
    if (kind == QuizQuestion::Kind::Case) {
        switch (key) {
        case Qt::Key_1:
        case Qt::Key_L:
        case RussianL:
            answer(QuizAnswer::leaf());
            return true;
        case Qt::Key_2:
        case Qt::Key_O:
        case RussianO:
            answer(QuizAnswer::oneChild());
            return true;
        case Qt::Key_3:
        case Qt::Key_T:
        case RussianT:
            answer(QuizAnswer::twoChildren());
            return true;
        default:
            return false;
        }
    }
    if ((key >= Qt::Key_0 && key <= Qt::Key_9) || key == Qt::Key_Minus) {
        // A key typed: the box takes it from its first digit.
        keyEdit->setFocus();
        keyEdit->setText(event->text());
        return true;
    }
    if (kind == QuizQuestion::Kind::Direction && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        answer(key == Qt::Key_Left ? QuizAnswer::left() : QuizAnswer::right());
        return true;
    }
    if (enter) {
        if (kind == QuizQuestion::Kind::Direction)
            answer(QuizAnswer::here());
        else if (view->current() >= 0)
            answer(QuizAnswer::ofKey(view->layout().at(view->current()).key));
        return true;
    }
    return false;
}

bool DrawingQuiz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == view && event->type() == QEvent::KeyPress)
        return keyPressed(static_cast<QKeyEvent*>(event));
    if (watched == keyEdit && event->type() == QEvent::KeyPress) {
        // Enter answers with the key typed, and goes no further: the window would take it
        // as "go on".
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        answerTyped();
        return true;
    }
    const bool button = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease;
    if (watched != view->viewport() || !quiz || !button)
        return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        pressed = true;
        pressedAt = mouse->position().toPoint();
    } else if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton && pressed) {
        pressed = false;
        // A click, not a drag: the node clicked answers, once the view has taken the click.
        const int node = (mouse->position().toPoint() - pressedAt).manhattanLength() < 4 ? view->nodeAt(mouse->position()) : -1;
        if (node >= 0 && quiz->state() == StepQuiz::State::Asking &&
            quiz->question().kind != QuizQuestion::Kind::Case) {
            const QuizAnswer given = QuizAnswer::ofKey(view->layout().at(node).key);
            QTimer::singleShot(0, this, [this, given] { answer(given); });
        }
    }
    return false;
}
