// Practice in the drawing window: "New exercise" draws a tree of the exercise's own, made
// from a seed (shown, and typed to give a class the same one: "exercise 4127"), and runs
// its command's steps there, asked as "Your turn" asks the program's. The main window's
// tree, log and outline are never touched; "Back to my tree", a command run in the main
// window, or closing the drawing go back to the main window's tree.
#pragma once

#include <QObject>
#include <cstdint>

class DrawingSteps;
class DrawingWindow;
class QLabel;
class QPushButton;
class QSpinBox;
class QWidget;

class DrawingPractice : public QObject {
    Q_OBJECT

public:
    DrawingPractice(DrawingSteps* steps, DrawingWindow* window);

    // "New exercise", the seed, the exercise's title and "Back to my tree", in a row.
    QWidget* row() const { return bar; }
    QPushButton* newButton() const { return fresh; }
    QSpinBox* seedBox() const { return seed; }
    QPushButton* backButton() const { return back; }
    QLabel* titleLabel() const { return title; }

    // The drawing shows an exercise's tree, not the main window's.
    bool active() const { return practising; }
    // Draws the exercise of seed and begins its steps; false when it makes none.
    bool start(std::uint32_t seed);
    // Back to the main window's tree: redraw: draw it as the last command left it (a
    // command about to run, or a closed window, draws nothing itself).
    void leave(bool redraw);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DrawingSteps* steps;
    DrawingWindow* window;
    QWidget* bar;
    QPushButton* fresh;
    QSpinBox* seed;
    QLabel* title;
    QPushButton* back;
    bool practising = false;
};
