// The drawing window's steps: each command run while the drawing is open is shown step by
// step (TreeSteps), with the steps bar, the code panel, the sentence under the bar, the
// output strip of the listings and Balance, and the sentence told to screen readers. The
// last step is the command's result, drawn as the window draws it without steps.
//
// The view's layout always shows the tree of the step the model stands on, or the result
// while the model stands on the last step: a step lays the tree out again only when its
// shape changed. Long commands' steps (Set, the listings, Balance of more than OpenLimit
// steps) are made only when first gone back into: the command opens on its result.
#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <cstdint>
#include <optional>

#include "commandsteps.h"
#include "treechanges.h"
#include "widgets/steps/treesteps.h"

class DrawingWindow;
class QKeyEvent;
class QLabel;
class QVariantAnimation;
class TForm1;
class TTreeNode;
class TreeDrawingLayout;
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

    // The window is shown or hidden: the routines record only while it is shown.
    void opened();
    void closed();
    // A command ran while the window is shown; shows its steps, or its result.
    void commandRan(TreeCommand command, bool keyRead, std::int32_t key);
    // The window's keys for the steps; true when the key was one.
    bool keyPressed(QKeyEvent* event);

    bool hasSteps() const { return has; }
    // The model stands on a step before the last (the drawing shows a tree between).
    bool between() const { return has && !lazy && steps.current() < steps.count() - 1; }
    bool playing() const { return timer.isActive(); }
    bool applying() const { return busy; }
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
    // The outline's item of the node with key, if the outline's tree holds that key.
    TTreeNode* outlineItemOfKey(std::int32_t key) const;
    // The drawing's node with the outline item's key, or -1.
    int drawingNodeOfItem(const TTreeNode* item) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeLazy();
    // Shows the model's step k; tell: give the sentence to screen readers.
    void show(int k, bool tell);
    void showBar();
    void showStrip();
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
    QTimer timer;
    std::optional<StepRecorder> recorder;
    TreeSteps steps;
    bool has = false;   // the last command has steps to show
    bool lazy = false;  // its steps are still to be made
    bool busy = false;  // a step is being drawn
    QStringList lazyRows;  // Set's rows, as it read them
    struct {
        TreeCommand command = TreeCommand::Set;
        bool keyRead = false;
        std::int32_t key = 0;
    } ran;  // the command shown, and whose steps wait when lazy
};
