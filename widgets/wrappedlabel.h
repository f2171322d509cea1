// A label whose words wrap, for a line whose text changes often (a step's sentence, a
// status line): the layout asks it only how tall it is at the width it is given. A stock
// word-wrapped label, asked for its size hints again at each new text, lays the text out
// at several widths (a few tries of a pleasing shape, one line, a word a line), and a
// selectable one does so as a document: on a long search more than the rest of a step.
#pragma once

#include <QLabel>

class WrappedLabel : public QLabel {
    Q_OBJECT

public:
    explicit WrappedLabel(QWidget* parent = nullptr);

    // Neither depends on the text: the width is the layout's to give (a line across its
    // window, which is wide enough for any word the program writes), and the height at
    // that width is heightForWidth's, the stock label's own.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A selectable stock label answers by laying its text out as a document; the lines of
    // plain text are as tall laid out as a paragraph of the label's font.
    int heightForWidth(int width) const override;
};
