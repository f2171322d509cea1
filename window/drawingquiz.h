// "Your turn" in the drawing window: the steps of each command stop before each decision
// the routine took and ask it; the learner answers by keys or clicks, hears and reads why
// the answer is right or not, and reads the score at the end. The quiz itself (what is
// asked, what is right, how the steps move) is StepQuiz's; this is its face: the check
// box and the mode beside the steps bar, the question where the step's sentence is, the
// feedback line under it, the case buttons and the key box, and what screen readers hear.
//
// Keys (in the drawing window): Y turns it on or off (Н in a Russian layout). Asked a
// direction: Left, Right, Enter (here). Asked the case: 1, 2, 3 or L, O, T (Д, Щ, Е).
// Asked a key: its number typed (the key box takes the digits) and Enter, or the drawing's
// current node moved to it and Enter. Between the questions: Enter, Space or "." go on.
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

#include "steps/stepquiz.h"

class DrawingSteps;
class DrawingWindow;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TreeDrawingView;

class DrawingQuiz : public QObject {
    Q_OBJECT

public:
    DrawingQuiz(DrawingSteps* steps, DrawingWindow* window, TreeDrawingView* view);
    ~DrawingQuiz() override;

    // "Your turn", and the mode beside it: they sit beside the steps bar.
    QCheckBox* box() const { return onBox; }
    QComboBox* modeBox() const { return modes; }
    // The feedback line and the row of answers (the cases, the key box, show the rest).
    QLabel* feedbackLabel() const { return feedback; }
    QWidget* answers() const { return answerRow; }
    QPushButton* caseButton(QuizAnswer::Kind kind) const;
    QLineEdit* keyBox() const { return keyEdit; }
    QPushButton* restButton() const { return rest; }

    bool on() const;
    void setOn(bool on);
    QuizMode mode() const;
    // A quiz runs over the steps shown.
    bool active() const { return quiz.has_value(); }
    const StepQuiz* current() const { return quiz ? &*quiz : nullptr; }
    // Today's score: every quiz's since the program started.
    QuizScore session() const { return today; }

    // The steps of a command are made and stand on their first step: the quiz begins.
    void begin();
    // The steps are dropped (another command, the window closed): the quiz ends.
    void end();
    // A key of the drawing window; true when the quiz took it.
    bool keyPressed(QKeyEvent* event);
    // "Go on": the next step between the questions, or the rest after the cap.
    void goOn();
    // A move the quiz does not allow (back, first, last) is answered by what it waits for.
    void remind();
    void answer(const QuizAnswer& answer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Draws the step the quiz stands on, shows what it waits for, and says said.
    void refresh(bool reshaped, const QString& said);
    // What the quiz waits for, as shown where the step's sentence is.
    QString waiting() const;
    void answerTyped();

    DrawingSteps* steps;
    DrawingWindow* window;
    TreeDrawingView* view;
    QCheckBox* onBox;
    QComboBox* modes;
    QLabel* feedback;
    QWidget* answerRow;
    QPushButton* cases[3];
    QLineEdit* keyEdit;
    QPushButton* rest;
    std::optional<StepQuiz> quiz;
    QuizScore today;
    QPoint pressedAt;
    bool pressed = false;
};
