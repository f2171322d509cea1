// The main window is the same in every locale: run once under LANG=ru_RU.UTF-8 and once
// under LANG=C (BSTREE_EXPECTED_LANGUAGE says which, ru or en), every caption, message and
// box it shows, and the way it reads and writes numbers, stay exactly as designed, while
// the drawing window, which we add, speaks the locale's language.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "helpers.h"
#include "platform/sysutils.h"
#include "widgets/drawing/treedrawingview.h"
#include "window/drawingquiz.h"
#include "window/drawingsteps.h"
#include "window/drawingwindow.h"

namespace {

bool Russian() { return qEnvironmentVariable("BSTREE_EXPECTED_LANGUAGE") == QLatin1String("ru"); }

QStringList Lines(std::initializer_list<const char*> lines)
{
    QStringList out;
    for (const char* l : lines)
        out << QString::fromUtf8(l);
    return out;
}

// What the real box (no hook) showed: its caption, its text and its buttons' texts.
struct ShownBox {
    QString caption, text;
    QStringList buttons;
};

// Runs command, answering the box it shows by pressing its only button.
ShownBox AnswerRealBox(const std::function<void()>& command)
{
    ShownBox shown;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll.stop();
        shown.caption = box->windowTitle();
        // As read: without the marks that keep a quoted right-to-left text apart.
        shown.text = box->text().remove(QChar(0x200E)).remove(QChar(0x2068)).remove(QChar(0x2069));
        for (QAbstractButton* b : box->buttons())
            shown.buttons << b->text();
        box->buttons().value(0)->click();
    });
    poll.start();
    const TMessageBoxHook recording = SetMessageBoxHook({});
    command();
    SetMessageBoxHook(recording);
    return shown;
}

}  // namespace

class LocaleTest : public QObject {
    Q_OBJECT

private slots:
    void theLocaleIsTheOneExpected()
    {
        // Else the test would compare English with English.
        QCOMPARE(QLocale::system().language(), Russian() ? QLocale::Russian : QLocale::C);
    }

    void captionsStayAsDesigned()
    {
        Window w;
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        const std::pair<TButton*, const char*> captions[] = {
            {w->Button1, "Set"},     {w->Button2, "Find"},      {w->Button3, "Прямой"},
            {w->Button4, "Balance"}, {w->Button5, "+"},         {w->Button6, "-"},
            {w->Button7, "Delete"},  {w->Button8, "DeleteAll"}, {w->Button9, "Add"},
            {w->Button10, "Возрастание"}, {w->Button11, "Обратный"}};
        for (const auto& [button, caption] : captions)
            QCOMPARE(button->text(), QString::fromUtf8(caption));
        QCOMPARE(w.LogFrom(0), QStringList{QStringLiteral("Memo1")});
    }

    void commandsWriteTheSame()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 60, 80});
        // The sideways picture: four spaces a level, whatever the locale's digits or spaces.
        QCOMPARE(w.Logged(w->Button1),
                 Lines({"        80", "    70", "        60", "50", "        40", "    30", "        20"}));
        const struct {
            const char* key;
            TButton* button;
            QStringList logged;
        } steps[] = {
            {"30", w->Button9, Lines({"Duplicate Key!"})},
            {"5", w->Button2, Lines({"Элемента 5 нет!"})},
            {"5", w->Button9, {}},
            {"5", w->Button2, Lines({"Элемент 5 есть!"})},
            // Numbers are read and written without the locale: no group separators, the
            // same hexadecimal prefixes, the same minus sign.
            {"$1F", w->Button2, Lines({"Элемента 31 нет!"})},
            {"-2147483648", w->Button2, Lines({"Элемента -2147483648 нет!"})},
            {"1000000", w->Button9, {}},
            {"0x3E8", w->Button2, Lines({"Элемента 1000 нет!"})},
        };
        for (const auto& step : steps) {
            w.Type(QString::fromLatin1(step.key));
            QCOMPARE(w.Logged(step.button), step.logged);
        }
        QCOMPARE(w.Logged(w->Button10), NumberTexts(std::vector<int>{5, 20, 30, 40, 50, 60, 70, 80, 1000000}));
        QVERIFY(w.recorder.boxes.empty());
        for (const char* text : {"1 000", "1,5", "1.5", "١٢"}) {
            w.recorder.boxes.clear();
            w.Type(QString::fromUtf8(text));
            QCOMPARE(w.Logged(w->Button2), QStringList());
            QCOMPARE(w.recorder.boxes.size(), size_t(1));
            QCOMPARE(w.recorder.boxes[0].Text,
                     QStringLiteral("'") + QString::fromUtf8(text) + QStringLiteral("' is not a valid integer value."));
        }
        QCOMPARE(IntToStr(-1234567), QStringLiteral("-1234567"));
    }

    // The boxes themselves, not their requests: Qt's own translation, loaded for the
    // locale, must not reach their button.
    void boxesSayOk()
    {
        Window w;
        w.SetGrid(std::vector<int>{50});
        w.Click(w->Button1);
        const ShownBox notice = AnswerRealBox([&] {
            w.Type("99");
            w.Click(w->Button7);
        });
        QCOMPARE(notice.text, QStringLiteral("NOT Key!"));
        QCOMPARE(notice.caption, Application->Title());
        QCOMPARE(notice.buttons, QStringList{QStringLiteral("OK")});
        const ShownBox error = AnswerRealBox([&] {
            w.Type("x");
            w.Click(w->Button2);
        });
        QCOMPARE(error.text, QStringLiteral("'x' is not a valid integer value."));
        QCOMPARE(error.caption, Application->Title());
        QCOMPARE(error.buttons, QStringList{QStringLiteral("OK")});
    }

    void theDrawingSpeaksTheLocalesLanguage()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 60, 80});
        w.Click(w->Button1);
        auto* d = w->findChild<DrawingWindow*>();
        QVERIFY(d);
        d->open();
        w.Type("45");
        w.Click(w->Button2);
        // The last step is the result, as the drawing shows it without steps.
        d->steps()->last();
        const QString status = d->statusText();
        // What a screen reader hears of the drawing.
        QAccessibleInterface* drawing = QAccessible::queryAccessibleInterface(d->view());
        QVERIFY(drawing);
        const QString name = drawing->text(QAccessible::Name), description = drawing->text(QAccessible::Description);
        // The root, as a screen reader hears it (the last step frames 40, where 45 would hang).
        QCOMPARE(d->view()->layout().at(d->view()->current()).key, 40);
        const QString current = d->view()->describe(d->view()->layout().root());
        if (Russian()) {
            QCOMPARE(name, QStringLiteral("Рисунок дерева"));
            QCOMPARE(description, QStringLiteral("7 ключей, высота 3"));
            QCOMPARE(current, QStringLiteral("50, глубина 0, левый потомок 30, правый потомок 70"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Рисунок"));
            QVERIFY2(status.startsWith(QStringLiteral("7 ключей, высота 3; масштаб ")), qPrintable(status));
            QVERIFY2(status.endsWith(QStringLiteral(". Find 45: путь из 3 узлов, ключа 45 в дереве нет")),
                     qPrintable(status));
            // Qt's own dialogs follow, where the system has Qt's translations.
            const QString qt = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm");
            if (QFile::exists(qt))
                QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Сохранить как"));
        } else {
            QCOMPARE(name, QStringLiteral("Tree drawing"));
            QCOMPARE(description, QStringLiteral("7 keys, height 3"));
            QCOMPARE(current, QStringLiteral("50, depth 0, left child 30, right child 70"));
            QCOMPARE(d->windowTitle(), QStringLiteral("Drawing"));
            QVERIFY2(status.startsWith(QStringLiteral("7 keys, height 3; ")), qPrintable(status));
            QVERIFY2(status.endsWith(QStringLiteral(". Find 45: path of 3 nodes, 45 is not in the tree")),
                     qPrintable(status));
            QCOMPARE(QCoreApplication::translate("QFileDialog", "Save As"), QStringLiteral("Save As"));
        }
        d->close();
    }

    // "Your turn" asks, answers and scores in the locale's language: Find 45 with a wrong
    // answer, as the drawing shows and tells it.
    void yourTurnSpeaksTheLocalesLanguage()
    {
        Window w;
        w.SetGrid(std::vector<int>{50, 30, 70, 20, 40, 60, 80});
        w.Click(w->Button1);
        auto* d = w->findChild<DrawingWindow*>();
        d->open();
        DrawingQuiz* q = d->steps()->quiz();
        q->setOn(true);
        w.Type("45");
        w.Click(w->Button2);
        const QString asked = d->steps()->sentenceLabel()->text();
        q->answer(QuizAnswer::left());
        q->answer(QuizAnswer::left());
        const QString told = d->view()->stepNote();
        q->answer(QuizAnswer::right());
        q->goOn();
        const QStringList seen{q->box()->text(), q->modeBox()->itemText(0), q->modeBox()->itemText(1), asked, told,
                               d->statusText().section(QStringLiteral(". "), -1)};
        const QStringList want = Russian() ? Lines({"Ваш ход", "Показать", "Ещё раз",
                                                    "Find 45, в узле 50: влево, вправо или здесь?",
                                                    "Не в этот раз: 45 больше 30, поэтому Find идёт вправо, а не влево. "
                                                    "Find 45, в узле 40: влево, вправо или здесь?",
                                                    "Find 45: 2 верных ответа из 3; сегодня 2 верных ответа из 3"})
                                           : Lines({"Your turn", "Show me", "Try again",
                                                    "Find 45, at 50: left, right, or here?",
                                                    "Not this time: 45 is greater than 30, so Find goes right, not left. "
                                                    "Find 45, at 40: left, right, or here?",
                                                    "Find 45: 2 of 3 right; today 2 of 3 right"});
        QCOMPARE(seen, want);
        d->close();
    }
};

BSTREE_TEST_MAIN(LocaleTest)
#include "tst_locale.moc"
