// The drawing window's ways to take the drawing out: the clipboard and a file (PNG or SVG).
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QSvgGenerator>

#include "drawingsteps.h"
#include "drawingwindow.h"
#include "platform/dialogs.h"
#include "stepexport.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"

namespace {

// Passes writes on to a device and remembers whether it refused one: the SVG generator
// ignores the device's answers, and a PNG writer may not say which write failed.
class WriteWatch final : public QIODevice {
public:
    explicit WriteWatch(QIODevice& target) : target(target) { open(QIODevice::WriteOnly); }
    bool failed() const { return refused; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (refused)
            return -1;
        const qint64 written = target.write(data, length);
        if (written != length) {
            refused = true;
            return -1;
        }
        return written;
    }

private:
    QIODevice& target;
    bool refused = false;
};

}  // namespace

QString DrawingWindow::stepNamed() const
{
    //: The status line names the step an image shows: %1 the step, %2 the number of steps.
    return tr("step %1 of %2").arg(stepper->model().current() + 1).arg(stepper->model().count());
}

DrawingPicture DrawingWindow::picture(qreal ratio, bool* whole) const
{
    if (!stepper->between())
        return DrawingPicture(*drawing, drawing->exportFrame(ratio, whole));
    StepCaption caption;
    if (!stepper->strip()->isHidden())
        caption.strip = stepper->strip()->text();
    caption.sentence = stepper->sentenceLabel()->text();
    if (stepper->bar()->showCode())
        caption.codeLine = stepper->code()->litText();
    return DrawingPicture(*drawing, drawing->stepFrame(ratio, whole), caption);
}

QString DrawingWindow::saveTo(const QString& path, bool svg, bool* partial) const
{
    bool whole = false;
    const DrawingPicture shown = picture(svg ? 1 : devicePixelRatioF(), &whole);
    if (partial)
        *partial = !whole;
    return savePicture(path, svg, shown);
}

QString DrawingWindow::savePicture(const QString& path, bool svg, const DrawingPicture& shown) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QString error = writePicture(file, svg, shown);
    // What is still buffered is written by flush: a full disk may refuse only that, and
    // commit would not say so.
    if (error.isEmpty() && !file.flush())
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

QString DrawingWindow::writeImage(QIODevice& device, bool svg, const TreeDrawingFrame& frame) const
{
    return writePicture(device, svg, DrawingPicture(*drawing, frame));
}

QString DrawingWindow::writePicture(QIODevice& device, bool svg, const DrawingPicture& shown) const
{
    WriteWatch watch(device);
    const auto refused = [&device] {
        const QString why = device.errorString();
        return why.isEmpty() || why == QLatin1String("Unknown error") ? tr("the image could not be written") : why;
    };
    if (svg) {
        QSvgGenerator generator;
        generator.setOutputDevice(&watch);
        generator.setSize(shown.size());
        generator.setViewBox(QRect(QPoint(0, 0), shown.size()));
        // At the screen's resolution, so that keys come out as large as they are drawn.
        generator.setResolution(drawing->logicalDpiY());
        generator.setTitle(tr("Tree drawing"));
        generator.setDescription(drawing->summary());
        QPainter painter;
        if (!painter.begin(&generator))
            return watch.failed() ? refused() : tr("the image could not be made");
        shown.paint(painter);
        if (!painter.end() || watch.failed())
            return refused();
        return {};
    }
    const qreal ratio = devicePixelRatioF();
    QImage image(shown.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return tr("there is not enough memory for an image this size");
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        shown.paint(painter);
    }
    // Encoded in memory first: the PNG writer, refused a write, leaves its own buffers
    // behind; in memory a write is never refused, and the one write out is checked here.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    if (!image.save(&encoded, "PNG"))
        return tr("the image could not be made");
    if (watch.write(encoded.data()) != encoded.size() || watch.failed())
        return refused();
    return {};
}

void DrawingWindow::saveAs()
{
    //: A file type in the save dialog; keep "(*.png)" as it is.
    const QString png = tr("PNG image (*.png)");
    //: A file type in the save dialog; keep "(*.svg)" as it is.
    const QString svg = tr("SVG image (*.svg)");
    QString filter = png;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    //: The save dialog's caption.
    QString path = QFileDialog::getSaveFileName(this, tr("Save the drawing"), folder + QStringLiteral("/tree.png"),
                                                png + QStringLiteral(";;") + svg, &filter);
    if (path.isEmpty())
        return;
    const QString suffix = QFileInfo(path).suffix().toLower();
    bool asSvg = suffix == QLatin1String("svg");
    if (suffix != QLatin1String("svg") && suffix != QLatin1String("png")) {
        asSvg = filter == svg;
        path += asSvg ? QStringLiteral(".svg") : QStringLiteral(".png");
    }
    const bool step = stepper->between();
    bool partial = false;
    const QString error = saveTo(path, asSvg, &partial);
    if (!error.isEmpty()) {
        note = tr("Not saved: %1").arg(error);
        updateStatus();
        //: The start of the error box after a failed save; the file's path follows, then
        //: ": " and the reason. Keep the space at the end.
        const QString head = tr("The drawing could not be saved to ");
        ShowMessageBox(head + path + QStringLiteral(": ") + error + QLatin1Char('.'), TMsgIcon::Error, head.size(),
                       path.size());
        return;
    }
    //: The status line after a save (Save as...) or a copy (Ctrl+C) of the drawing.
    const QString plain = partial ? tr("The whole tree is too big for one image: saved what is on screen")
                                  : tr("Saved the whole tree at 100%");
    //: The status line after a save at a step: %1 is "step %1 of %2".
    const QString ofStep = partial ? tr("The whole tree is too big for one image: saved %1 as on screen")
                                   : tr("Saved %1");
    note = step ? ofStep.arg(stepNamed()) : plain;
    updateStatus();
}

void DrawingWindow::copyImage()
{
    // At the screen's pixel density, as a saved PNG is.
    const qreal ratio = devicePixelRatioF();
    bool whole = false;
    const DrawingPicture shown = picture(ratio, &whole);
    QImage image(shown.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        note = tr("Not copied: there is not enough memory for an image this size");
        updateStatus();
        return;
    }
    image.setDevicePixelRatio(ratio);
    {
        QPainter painter(&image);
        shown.paint(painter);
    }
    QApplication::clipboard()->setImage(image);
    if (shown.captioned()) {
        //: The status line after a copy (Ctrl+C) at a step: %1 is "step %1 of %2".
        note = whole ? tr("Copied %1").arg(stepNamed())
                     : tr("The whole tree is too big for one image: copied %1 as on screen").arg(stepNamed());
    } else {
        //: The status line after a copy (Ctrl+C) of the drawing, as an image.
        note = whole ? tr("Copied the whole tree at 100%")
                     : tr("The whole tree is too big for one image: copied what is on screen");
    }
    updateStatus();
}
