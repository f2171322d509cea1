// What an image of the drawing holds: a frame of the view's own painting and, at a step of
// a command, the step as the view shows it (its marks, the node apart, the links pending)
// with its caption under it: the output strip, the sentence and the lit code line.
#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>

#include "steps/treecommand.h"
#include "widgets/drawing/treedrawingpainter.h"

class QPainter;
class QTextDocument;
class TreeDrawingView;

// The texts a step's caption shows; an empty one is left out.
struct StepCaption {
    QString strip;     // the output strip, rich text as the window shows it
    QString sentence;  // the step's sentence
    QString codeLine;  // the lit line of the routine's code
};

class DrawingPicture {
public:
    // The drawing as without steps: frame's part, no current node framed.
    DrawingPicture(const TreeDrawingView& view, const TreeDrawingFrame& frame);
    // A step: frame's part of the view's step, caption under it (the image is widened to a
    // readable caption's width, the drawing in its middle).
    DrawingPicture(const TreeDrawingView& view, const TreeDrawingFrame& frame, const StepCaption& caption);
    ~DrawingPicture();
    DrawingPicture(DrawingPicture&&) noexcept;

    // The image's size in pixels (device independent).
    QSize size() const { return whole; }
    const TreeDrawingFrame& frame() const { return drawn; }
    // Where the drawing is in the image.
    QPoint drawingAt() const { return at; }
    bool captioned() const { return caption != nullptr; }
    // Paints the image from (0, 0).
    void paint(QPainter& painter) const;

private:
    const TreeDrawingView* view;
    TreeDrawingFrame drawn;
    std::unique_ptr<QTextDocument> caption;
    QPoint at;
    QSize whole;
};

// The files a command's steps are saved to, in order: "delete-50-01.png" and on, numbered
// from 1 with zeros to the width of count.
QStringList StepFileNames(TreeCommand command, bool withKey, std::int32_t key, int count, bool svg);
