// The steps bar under the drawing: first, back, play or pause, forward and last; which step
// of which command is shown; the speed; whether commands are shown step by step and whether
// the code is shown; a slider over the steps and a box for a step's number, to reach any
// step at once. It knows nothing of trees: the drawing window drives it.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QSpinBox;
class QToolButton;

class TreeStepsBar : public QWidget {
    Q_OBJECT

public:
    enum class Action { First, Back, PlayPause, Forward, Last };

    explicit TreeStepsBar(QWidget* parent = nullptr);

    // Step k (from 0) of n of the command named title ("Find 45"); n 0: no steps.
    void setSteps(const QString& title, int k, int n, bool playing);
    // The command's result alone, its steps not made yet (they are on the first step back).
    void setResult(const QString& title);
    QString positionText() const;

    // The speed in steps a second: 0.25 to 4, 1 at the start.
    double speed() const;
    int speedIndex() const;
    void setSpeedIndex(int index);
    void slower() { setSpeedIndex(speedIndex() - 1); }
    void faster() { setSpeedIndex(speedIndex() + 1); }
    static constexpr int SpeedCount = 5;

    bool showSteps() const;
    bool showCode() const;

    QToolButton* button(Action action) const { return buttons[static_cast<int>(action)]; }
    QComboBox* speedBox() const { return speeds; }
    QCheckBox* showStepsBox() const { return stepsBox; }
    QCheckBox* showCodeBox() const { return codeBox; }
    QSlider* stepSlider() const { return slider; }
    QSpinBox* stepBox() const { return numberBox; }
    // Puts the focus in the step's number box, its number selected to be typed over.
    void focusStepBox();
    // The button stands at its end (the first or last step) with the focus on it: it keeps
    // the focus, drawn as disabled and doing nothing, until the focus leaves it.
    bool inert(Action action) const;

signals:
    void triggered(TreeStepsBar::Action action);
    void speedChanged(double speed);
    void showStepsChanged(bool on);
    void showCodeChanged(bool on);
    // The user chose step k (from 0) on the slider or in the number box.
    void stepChosen(int k);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setPlaying(bool playing);
    void showPlaying();
    void updateIcons();
    int iconSide() const;
    void setAvailable(Action action, bool on);
    void setRange(int k, int n, bool on);
    void chooseStep(int number);

    QToolButton* buttons[5];
    QLabel* position;
    QComboBox* speeds;
    QCheckBox* stepsBox;
    QCheckBox* codeBox;
    QSlider* slider;
    QSpinBox* numberBox;
    bool playing = false;
    int chosen = -1;  // the step the slider or the box asks for, until it is shown
};
