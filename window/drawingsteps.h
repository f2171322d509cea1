// The drawing window's steps: each command run while the drawing is open is shown step by
// step (TreeSteps), with the steps bar, the code panel, the sentence under the bar, the
// output strip of the listings and Balance, and the sentence told to screen readers. The
// last step is the command's result, drawn as the window draws it without steps.
//
// The view's layout always shows the tree of the step the model stands on, or the result
// while the model stands on the last step: a step lays the tree out again only when its
// shape changed, and its path is found in the layout by one walk down beside the model's.
// The tree before a command is read from the tree as the command starts; long commands'
// steps (Set, the listings, Balance of more than OpenLimit steps) open on their result and
// are entered on the first step back; they are made from their record a moment after the
// command, once its result is painted (or then, if that step comes first).
#pragma once

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "commandsteps.h"
#include "steppath.h"
#include "steps/treesteps.h"
#include "treechanges.h"

class DrawingPractice;
class DrawingQuiz;
class DrawingWindow;
class QKeyEvent;
class QLabel;
class QVariantAnimation;
class TForm1;
class TreeDrawingView;
class TreeStepsBar;
class TreeStepsCode;

class DrawingSteps : public QObject {
    Q_OBJECT

public:
    // A command of at most this many steps plays from its first step; a longer one opens
    // on its last.
    static constexpr int OpenLimit = 60;

    DrawingSteps(DrawingWindow* window, TForm1* owner, TreeDrawingView* view);
    ~DrawingSteps() override;

    TreeStepsBar* bar() const { return stepsBar; }
    TreeStepsCode* code() const { return codePanel; }
    QLabel* sentenceLabel() const { return sentence; }
    QLabel* strip() const { return stripLabel; }
    // "Your turn": the quiz over the steps, its controls and what it waits for.
    DrawingQuiz* quiz() const { return quizzer; }
    // Practice on a tree of its own.
    DrawingPractice* practice() const { return practiser; }

    // The window is shown or hidden: the routines record only while it is shown.
    void opened();
    void closed();
    // A command starts while the window is shown: the tree before it is read.
    void commandStarting(TreeCommand command, bool keyRead);
    // A command ran while the window is shown; shows its steps, or its result.
    void commandRan(TreeCommand command, bool keyRead, std::int32_t key);
    // The window's keys for the steps; true when the key was one.
    bool keyPressed(QKeyEvent* event);

    bool hasSteps() const { return withSteps; }
    // The steps are made (a long command's wait for the first step back).
    bool made() const { return withSteps && !unmade; }
    // The model stands on a step before the last (the drawing shows a tree between).
    bool between() const { return withSteps && !unmade && steps.current() < steps.count() - 1; }
    bool playing() const { return timer.isActive(); }
    bool applying() const { return drawingStep; }
    const TreeSteps& model() const { return steps; }

    void go(int k);
    void first()
    {
        stop();
        go(0);
    }
    void back();
    void forward();
    void last();
    void playPause();
    // Tells a screen reader the lit code line.
    void readCodeLine();
    // Shows step k as it is, for an image of it: no glide, nothing told.
    void showStill(int k)
    {
        stop();
        makeUnmade();
        if (withSteps)
            show(std::clamp(k, 0, steps.count() - 1), false);
        showBar();
    }

signals:
    // The steps shown changed: another command, step or state of the bar.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class DrawingPractice;
    friend class DrawingQuiz;
    // The steps are wanted for command: the window is open with "Show steps" on, the tree
    // can be drawn, and the key was read (Add, Find, Delete).
    bool wanted(TreeCommand command, bool keyRead) const;
    // Forgets the last command's steps.
    void dropSteps();
    // Makes the steps of the command shown on its result, if they are not made yet, and
    // shows the last of them.
    void makeUnmade();
    // Shows the model's step k; tell: give the sentence to screen readers; moved: the
    // model was moved there already and the tree's shape changed.
    void show(int k, bool tell, bool moved = false);
    // After one step from step from over a leaf's link, the view's layout follows it in
    // place; false where it cannot, and the whole tree is to be laid out.
    bool followLeaf(int from);
    void showBar();
    void showStrip();
    // The last step's marks when its node has left the tree: the result's.
    void showEndMarks();
    // The last step's sentence and the word that the steps are over.
    QString endSentence() const;
    // After a reshaping step: the whole tree in sight again if it was before (wasWhole).
    void keepWhole(bool wasWhole);
    void fitAfterCommand();
    void tellSpeed();
    // A command's steps begin: the first is shown and told, and plays unless a screen
    // reader is on; after a failure, once its box is dismissed.
    void beginSteps();
    // After a failure: begins the steps once the box it shows is dismissed.
    void waitForBox();
    // Begins the steps still waiting when the box is gone.
    void settle();
    void tick();
    void stop();
    void setInterval();

    DrawingWindow* window;
    TForm1* owner;
    TreeDrawingView* view;
    TreeStepsBar* stepsBar;
    TreeStepsCode* codePanel;
    QLabel* sentence;
    QLabel* stripLabel;
    DrawingQuiz* quizzer;
    DrawingPractice* practiser;
    QTimer timer;
    QTimer makingTimer;  // makes the steps of a command that opened on its result
    std::optional<StepRecorder> recorder;
    TreeSteps steps;
    StepPath stepPath;  // the step shown last's, while the trees stay as they were
    bool beforeRead = false;   // the steps hold the tree before the command now running
    bool withSteps = false;    // the last command has steps to show
    bool unmade = false;       // it opened on its result: its steps are still to be made (from unmadeEvents)
    bool drawingStep = false;  // a step is being drawn
    bool endTold = false;      // the end has been said since the last step was reached
    bool shownWhole = false;   // the running command found the whole tree in sight
    QPointer<QWidget> boxShown;  // the failure's box the steps wait for
    bool beginWaiting = false;   // the steps wait to begin until that box is dismissed
    std::vector<StepEvent> unmadeEvents;  // what the routines recorded, while unmade
    QString unmadeRefused;                // Set's row it could not read, while unmade
    struct {
        TreeCommand command = TreeCommand::None;
        bool keyRead = false;
        std::int32_t key = 0;
    } shown;  // the command whose steps are shown, or wait to be made
};
