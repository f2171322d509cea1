// The drawing window: the tree as boxes and edges, with the last command's path, a status
// line and the ways to take the drawing out (copy, save as PNG or SVG). The main window owns
// it; it is opened on demand with Ctrl+T or from the outline's context menu, and reads the
// tree only through Root, after each command (see TreeChanges).
#pragma once

#include <QWidget>
#include <cstdint>

#include "treechanges.h"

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

    // Writes the drawing to path as PNG or SVG: the whole tree at 100%, or, when that is
    // too big for one image, what is on screen (then *partial is set). Returns an empty text,
    // or what went wrong; nothing is left at path on a failure.
    QString saveTo(const QString& path, bool svg, bool* partial = nullptr) const;
    // Writes frame's part of the drawing to device as PNG or SVG; an empty text, or what
    // went wrong (a write the device refused included).
    QString writeImage(QIODevice& device, bool svg, const TreeDrawingFrame& frame) const;
    // Asks where, then saves; a failure is shown in a box and stays on the status line.
    void saveAs();
    // Puts the drawing on the clipboard as an image; the status line says what it took,
    // or why there is none.
    void copyImage();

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
    void relayout();
    // Shrinks the opening size to what screen, the available part of one, holds.
    void fitToScreen(const QRect& screen);
    void updateStatus();
    void treeChanged();
    void outlineCurrentChanged();
    void drawingCurrentChanged(int node);
    // The drawing's node that the outline's item stands for, or -1.
    int drawingNodeOf(const TTreeNode* item) const;

    TForm1* owner;
    TreeDrawingView* drawing;
    DrawingSteps* stepper;
    QLabel* status;
    QPushButton* fitButton;
    QPushButton* actualButton;
    QPushButton* saveButton;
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
    bool hiddenWithOwner = false;  // the main window was minimised while it was shown
};

// Gives the main window its drawing window and the two ways to open it. Returns it.
DrawingWindow* AttachDrawingWindow(TForm1* form);
