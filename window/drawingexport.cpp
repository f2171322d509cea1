// The drawing window's ways to take the drawing out: the clipboard, one file (PNG or SVG),
// and a file a step of the command shown.
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollBar>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <climits>
#include <filesystem>
#include <system_error>

#include "drawingsteps.h"
#include "drawingwindow.h"
#include "platform/dialogs.h"
#include "stepexport.h"
#include "widgets/drawing/treedrawingview.h"
#include "widgets/steps/treestepsbar.h"
#include "widgets/steps/treestepscode.h"

namespace {

// Passes writes on to a device and remembers whether it refused one: the SVG generator
// ignores the device's answers, and a PNG writer may not say which write failed. A budget
// of bytes (tests: a full disk) refuses what goes beyond it.
class WriteWatch final : public QIODevice {
public:
    WriteWatch(QIODevice& target, qint64& budget) : target(target), budget(budget) { open(QIODevice::WriteOnly); }
    bool failed() const { return refused; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (refused)
            return -1;
        if (budget >= 0 && length > budget) {
            budget = 0;
            refused = true;
            return -1;
        }
        const qint64 written = target.write(data, length);
        if (written != length) {
            refused = true;
            return -1;
        }
        if (budget >= 0)
            budget -= written;
        return written;
    }

private:
    QIODevice& target;
    qint64& budget;
    bool refused = false;
};

}  // namespace

QPushButton* DrawingWindow::makeStepsButton()
{
    //: A button under the drawing: saves an image of each step of the command shown into a
    //: folder; it opens a menu of the two formats.
    auto* button = new QPushButton(tr("Save all steps..."), this);
    auto* menu = new QMenu(button);
    //: An item of the "Save all steps..." menu.
    connect(menu->addAction(tr("As PNG images...")), &QAction::triggered, this, [this] { saveAllSteps(false); });
    //: An item of the "Save all steps..." menu.
    connect(menu->addAction(tr("As SVG images...")), &QAction::triggered, this, [this] { saveAllSteps(true); });
    button->setMenu(menu);
    return button;
}

void DrawingWindow::updateStepsButton()
{
    const TreeSteps& steps = stepper->model();
    if (!stepper->hasSteps()) {
        stepsButton->setEnabled(false);
        //: The tooltip of "Save all steps..." while there are no steps.
        stepsButton->setToolTip(tr("Saves each step of a command as an image: run a command with \"Show steps\" on"));
    } else if (stepper->made() && steps.count() > MaxSavedSteps) {
        stepsButton->setEnabled(false);
        //: The tooltip of "Save all steps..." for a command of too many steps: %1 the
        //: command as the steps bar names it ("Set", not translated), %2 its number of steps.
        stepsButton->setToolTip(tr("%1 has %2 steps: at most %n can be saved an image a step", nullptr, MaxSavedSteps)
                                    .arg(steps.title())
                                    .arg(steps.count()));
    } else {
        stepsButton->setEnabled(true);
        stepsButton->setToolTip(tr("Save each step as a numbered PNG or SVG image in a folder (Ctrl+Shift+S)"));
    }
}

QString DrawingWindow::stepNamed() const
{
    //: The status line names the step an image shows: %1 the step, %2 the number of steps.
    return tr("step %1 of %2").arg(stepper->model().current() + 1).arg(stepper->model().count());
}

QString DrawingWindow::stepText() const
{
    QString text = stepper->bar()->positionText() + u'\n' + stepper->sentenceLabel()->text();
    if (stepper->bar()->showCode() && !stepper->code()->litText().isEmpty())
        text += u'\n' + stepper->code()->litText().trimmed();
    return text;
}

DrawingPicture DrawingWindow::picture(qreal ratio, bool* whole, bool series) const
{
    if (!stepper->between() && !(series && stepper->hasSteps()))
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
    WriteWatch watch(device, writeBudget);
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
    auto* copied = new QMimeData;
    copied->setImageData(image);
    // A step's words go with its image, for a text that is pasted where no image can go.
    if (shown.captioned())
        copied->setText(stepText());
    QApplication::clipboard()->setMimeData(copied);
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

QString DrawingWindow::saveStepsTo(const QString& folder, bool svg, const std::function<bool(const QStringList&)>& replace)
{
    if (!stepper->hasSteps())
        return tr("there are no steps to save");
    // Long commands' steps are made now; the images are taken from the steps as shown.
    const int back = stepper->made() ? stepper->model().current() : INT_MAX;
    const QPoint scrolled(drawing->horizontalScrollBar()->value(), drawing->verticalScrollBar()->value());
    stepper->showStill(back);
    const TreeSteps& steps = stepper->model();
    const int count = steps.count();
    const auto fail = [this](const QString& why) {
        //: The status line after "Save all steps..." failed: %1 is why.
        note = tr("Steps not saved: %1; none of their files is left").arg(why);
        updateStatus();
        return why;
    };
    if (count > MaxSavedSteps)
        return fail(tr("%1 has %2 steps: at most %n can be saved an image a step", nullptr, MaxSavedSteps)
                        .arg(steps.title())
                        .arg(count));
    const QDir into(folder);
    const QStringList names = StepFileNames(steps.command(), ReadsKey(steps.command()), steps.commandKey(), count, svg);
    QStringList there;
    for (const QString& name : names)
        if (QFileInfo::exists(into.filePath(name)))
            there << name;
    if (!there.isEmpty() && (!replace || !replace(there)))
        return {};
    // Written aside, in a folder of their own beside where they go (the same disk), and
    // moved into place once all are whole: a failure leaves nothing, and no file replaced.
    QTemporaryDir aside(into.filePath(QStringLiteral(".bstree-steps-XXXXXX")));
    if (!aside.isValid())
        return fail(aside.errorString());
    const qreal ratio = svg ? 1 : devicePixelRatioF();
    QString error;
    bool partial = false;
    for (int k = 0; k < count && error.isEmpty(); ++k) {
        stepper->showStill(k);
        bool whole = false;
        const DrawingPicture shown = picture(ratio, &whole, true);
        partial |= !whole;
        error = savePicture(aside.filePath(names[k]), svg, shown);
        if (!error.isEmpty())
            //: Why "Save all steps..." failed: %1 the file it was writing, %2 why.
            error = tr("%1: %2").arg(names[k], error);
    }
    stepper->showStill(back);
    drawing->horizontalScrollBar()->setValue(scrolled.x());
    drawing->verticalScrollBar()->setValue(scrolled.y());
    if (!error.isEmpty())
        return fail(error);
    for (int k = 0; k < count; ++k) {
        std::error_code failed;
        std::filesystem::rename(QFile::encodeName(aside.filePath(names[k])).toStdString(),
                                QFile::encodeName(into.filePath(names[k])).toStdString(), failed);
        if (!failed)
            continue;
        for (int i = 0; i < k; ++i)
            QFile::remove(into.filePath(names[i]));
        return fail(tr("%1: %2").arg(names[k], QString::fromStdString(failed.message())));
    }
    //: The status line after "Save all steps...": %n files, %1 the first, %2 the last, %3
    //: the folder.
    note = tr("Saved %n steps, %1 to %2, in %3", nullptr, count).arg(names.front(), names.back(), folder);
    if (partial)
        //: Follows "Saved %n steps, ..." when a step's whole tree was too big for one image.
        note += tr(" (what is on screen: the whole tree is too big for one image)");
    updateStatus();
    return {};
}

void DrawingWindow::saveAllSteps(bool svg)
{
    const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    //: The folder dialog's caption of "Save all steps...".
    const QString folder = QFileDialog::getExistingDirectory(this, tr("Save all steps into a folder"), start);
    if (folder.isEmpty())
        return;
    const auto ask = [this, &folder](const QStringList& there) {
        //: Asked before "Save all steps..." replaces files: %n files, %1 the folder, %2
        //: the first of them.
        const QString text = tr("%n files of these names are in %1 already (%2 and on). Replace them?", nullptr,
                                static_cast<int>(there.size()))
                                 .arg(folder, there.front());
        return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) ==
               QMessageBox::Yes;
    };
    const QString error = saveStepsTo(folder, svg, ask);
    if (error.isEmpty())
        return;
    //: The error box after "Save all steps..." failed; the folder follows, then ": " and
    //: the reason. Keep the space at the end.
    const QString head = tr("The steps could not be saved to ");
    ShowMessageBox(head + folder + QStringLiteral(": ") + error + QLatin1Char('.'), TMsgIcon::Error, head.size(),
                   folder.size());
}
