// The drawing window: the tree as boxes and edges, with the last command's path, a status
// line and the ways to take the drawing out (copy, save as PNG or SVG). The main window owns
// it; it is opened on demand with Ctrl+T or from the outline's context menu, and reads the
// tree only through Root, after each command (see TreeChanges).
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "outlineplaces.h"
#include "treechanges.h"

class DrawingPicture;
class DrawingSteps;
class QIODevice;
class QLabel;
class QPushButton;
struct TreeDrawingFrame;
class TForm1;
class TTreeNode;
class TreeDrawingView;

class DrawingWindow : public QWidget {
    Q_OBJECT

public:
    explicit DrawingWindow(TForm1* owner);
    ~DrawingWindow() override;

    // Shows it (laying out the tree as it is now) or, when shown, raises and activates it.
    void open();
    TreeDrawingView* view() const { return drawing; }
    DrawingSteps* steps() const { return stepper; }
    QString statusText() const;
    // Draws the main window's tree again, as the last command left it.
    void showOwnTree()
    {
        relayout();
        showPath(last.command, last.keyRead, last.key);
    }
    // Says text on the status line after the command's account, until the next command.
    void setNote(const QString& text)
    {
        note = text;
        updateStatus();
    }

    // Writes the drawing to path as PNG or SVG: the whole tree at 100%, or, when that is
    // too big for one image, what is on screen (then *partial is set); at a step before
    // the last, the step as shown, captioned. Returns an empty text, or what went wrong;
    // nothing is left at path on a failure.
    QString saveTo(const QString& path, bool svg, bool* partial = nullptr) const;
    // Writes frame's part of the drawing to device as PNG or SVG; an empty text, or what
    // went wrong (a write the device refused included).
    QString writeImage(QIODevice& device, bool svg, const TreeDrawingFrame& frame) const;
    // Asks where, then saves; a failure is shown in a box and stays on the status line.
    void saveAs();
    // Puts the drawing on the clipboard as an image (at a step, the step as saveTo writes
    // it); the status line says what it took, or why there is none.
    void copyImage();

    // The most steps a command may have for them to be saved one image a step.
    static constexpr int MaxSavedSteps = 1000;
    // Writes each step of the command shown into folder, an image a step, named as
    // StepFileNames says, and comes back to the step shown. Names already in the folder
    // are replaced only if replace(names) says so. The files are written aside first and
    // moved into place only once every one is whole: on a failure none of them is left and
    // the files of those names are as they were. The status line says what was done; the
    // result is an empty text, or what went wrong ("" too when replace declined).
    QString saveStepsTo(const QString& folder, bool svg, const std::function<bool(const QStringList&)>& replace = {});
    // Asks for a folder, then saves the steps there; a failure is shown in a box too.
    void saveAllSteps(bool svg);
    QPushButton* saveStepsButton() const { return stepsButton; }
    // For tests: the images' writes are refused once bytes in all have been taken, as by a
    // full disk; -1 lifts the limit.
    void limitWrites(qint64 bytes) { writeBudget = bytes; }

protected:
    void showEvent(QShowEvent* event) override;
    // Follows the main window: it closes with it, hides while it is minimised and comes
    // back with it.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class DrawingSteps;
    // The command's result, as the window shows it without steps.
    void showResult(TreeCommand command, bool keyRead, std::int32_t key);
    // A step before the last is drawn: the status line tells the tree, not a command.
    void stepShown();
    void commandRan(TreeCommand command, bool keyRead, std::int32_t key);
    void showPath(TreeCommand command, bool keyRead, std::int32_t key);
    // The status line's account of the command, its key's path of length nodes ending at
    // the key, or where the key would hang (missing); the drawing's marks are the caller's.
    void showCommandStatus(TreeCommand command, bool keyRead, std::int32_t key, int length, bool missing);
    void relayout();
    // Shrinks the opening size to what screen, the available part of one, holds.
    void fitToScreen(const QRect& screen);
    void updateStatus();
    void treeChanged();
    void outlineCurrentChanged();
    void drawingCurrentChanged(int node);
    // The drawing's node that the outline's item stands for, or -1.
    int drawingNodeOf(const TTreeNode* item) const;
    // What an image of the drawing shows now (see saveTo); series: a step's image of a
    // series, captioned at the last step too.
    DrawingPicture picture(qreal ratio, bool* whole, bool series = false) const;
    QString writePicture(QIODevice& device, bool svg, const DrawingPicture& picture) const;
    QString savePicture(const QString& path, bool svg, const DrawingPicture& picture) const;
    // "Step 9 of 11" as the status line names the step shown.
    QString stepNamed() const;
    // The step shown, in words: its place among the steps, its sentence and its lit line.
    QString stepText() const;
    void updateStepsButton();
    QPushButton* makeStepsButton();

    TForm1* owner;
    TreeDrawingView* drawing;
    DrawingSteps* stepper;
    QLabel* status;
    QPushButton* fitButton;
    QPushButton* actualButton;
    QPushButton* saveButton;
    QPushButton* stepsButton;
    QString lastCommand;  // the status line's account of the last command
    QString note;         // what the last copy or save did, until the next command
    bool stale = true;    // the tree may have changed since the last layout
    struct {
        TreeCommand command = TreeCommand::Set;
        bool keyRead = false;
        std::int32_t key = 0;
    } last;               // the last command while the window was closed
    bool placed = false;     // it has been shown once and keeps its place since
    bool opening = false;    // open() is showing it: it starts afresh (showStart)
    bool following = false;  // the outline and the drawing are being made to agree
    OutlinePlaces outlinePlaces;  // the outline's item of the drawing's current node, and the way to it
    bool hiddenWithOwner = false;  // the main window was minimised while it was shown
    mutable qint64 writeBudget = -1;  // bytes the images' writes may still take, -1: any
};

// Gives the main window its drawing window and the two ways to open it. Returns it.
DrawingWindow* AttachDrawingWindow(TForm1* form);
