// The steps bar under the drawing: first, back, play or pause, forward and last; which step
// of which command is shown; the speed; whether commands are shown step by step and whether
// the code is shown. It knows nothing of trees: the drawing window drives it.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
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

signals:
    void triggered(TreeStepsBar::Action action);
    void speedChanged(double speed);
    void showStepsChanged(bool on);
    void showCodeChanged(bool on);

protected:
    void changeEvent(QEvent* event) override;

private:
    void setPlaying(bool playing);
    void updateIcons();
    int iconSide() const;

    QToolButton* buttons[5];
    QLabel* position;
    QComboBox* speeds;
    QCheckBox* stepsBox;
    QCheckBox* codeBox;
    bool playing = false;
};
