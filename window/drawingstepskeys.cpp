// The drawing window's keys for the steps: ".", ",", Space, "[", "]", Ctrl+Home, Ctrl+End,
// Ctrl+L, Ctrl+G and Y, on the same physical keys in a Russian layout; "Your turn" takes
// its answers first.
#include <QKeyEvent>

#include "drawingquiz.h"
#include "drawingsteps.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"

bool DrawingSteps::keyPressed(QKeyEvent* event)
{
    if (quizzer->keyPressed(event))
        return true;
    const Qt::KeyboardModifiers mods = event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    const bool plain = mods == Qt::NoModifier, control = mods == Qt::ControlModifier;
    // In a Russian layout the same keys give Б, Ю, Х, Ъ, Д and П: they work as ",", ".", "[",
    // "]", L and G do, so that the steps keep their keys whatever the layout.
    int key = event->key();
    switch (key) {
    case 0x411:
        key = Qt::Key_Comma;
        break;
    case 0x42E:
        key = Qt::Key_Period;
        break;
    case 0x425:
        key = Qt::Key_BracketLeft;
        break;
    case 0x42A:
        key = Qt::Key_BracketRight;
        break;
    case 0x414:
        key = Qt::Key_L;
        break;
    case 0x41F:
        key = Qt::Key_G;
        break;
    case 0x41D:
        key = Qt::Key_Y;
        break;
    default:
        break;
    }
    switch (key) {
    case Qt::Key_Space:
        if (!plain)
            return false;
        playPause();
        return true;
    case Qt::Key_Period:
    case Qt::Key_Greater:
        if (!plain)
            return false;
        forward();
        return true;
    case Qt::Key_Comma:
    case Qt::Key_Less:
        if (!plain)
            return false;
        back();
        return true;
    case Qt::Key_Home:
        if (!control)
            return false;
        first();
        return true;
    case Qt::Key_End:
        if (!control)
            return false;
        last();
        return true;
    case Qt::Key_BracketLeft:
        if (!plain)
            return false;
        stepsBar->slower();
        tellSpeed();
        return true;
    case Qt::Key_BracketRight:
        if (!plain)
            return false;
        stepsBar->faster();
        tellSpeed();
        return true;
    case Qt::Key_L:
        if (!control)
            return false;
        readCodeLine();
        return true;
    case Qt::Key_G:
        if (!control)
            return false;
        stepsBar->focusStepBox();
        return true;
    case Qt::Key_Y:
        if (!plain)
            return false;
        quizzer->setOn(!quizzer->on());
        // Turned on over a command's steps, the quiz's first question says it.
        if (!quizzer->active())
            //: Said when Y turns "Your turn" on or off.
            view->tellStep(quizzer->on() ? tr("Your turn on") : tr("Your turn off"));
        return true;
    default:
        return false;
    }
}
