// The translations of the texts we add: brought up to date with the source by
// scripts/update-translations.sh (lupdate), the Russian one leaves no text unfinished and
// keeps every placeholder of its text, and the plural forms built into the program come
// out right in Russian and in English.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>
#include <set>

#include "testmain.h"

namespace {

// One message of a translation file. ReadTs appends it when the message's start tag comes and
// fills in the rest through messages.back() as the child elements follow.
struct Message {
    QString context, source;
    // Either flag changes what counts as complete: numerus asks for several translations instead
    // of one, and unfinished rules the message out whatever its texts hold.
    bool numerus = false, unfinished = false;
    QStringList translations;  // one, or one per plural form
};

// Returns the messages in file order. A file that cannot be opened or parsed ends the whole test
// program through qFatal, so callers get no partial list.
std::vector<Message> ReadTs(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    QXmlStreamReader xml(&file);
    std::vector<Message> messages;
    QString context;
    // Malformed input ends the loop as well as the end of the document does, which is why the
    // error is asked for again below.
    while (xml.readNext() != QXmlStreamReader::EndDocument && !xml.hasError()) {
        if (!xml.isStartElement())
            continue;
        // A context's name comes before its messages, so it is kept and given to each message
        // until the next name replaces it.
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message")) {
            Message m;
            m.context = context;
            m.numerus = xml.attributes().value(QLatin1String("numerus")) == QLatin1String("yes");
            messages.push_back(m);
        } else if (xml.name() == QLatin1String("source"))
            messages.back().source = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            // A finished translation has no type attribute, and a missing attribute reads as
            // empty.
            const auto type = xml.attributes().value(QLatin1String("type"));
            messages.back().unfinished = !type.isEmpty();  // unfinished, vanished or obsolete
            // A plural message holds its texts in numerusform children, on which readElementText
            // would raise an error, so the loop goes on to meet them one by one. An empty plain
            // translation is still appended, as an empty string that the test looks for.
            if (!messages.back().numerus)
                messages.back().translations << xml.readElementText();
        } else if (xml.name() == QLatin1String("numerusform"))
            messages.back().translations << xml.readElementText();
    }
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(path), qPrintable(xml.errorString()));
    return messages;
}

// The placeholders of a text: %1 to %99 (%L1 counts as %1) and %n.
std::set<QString> Placeholders(const QString& text)
{
    // The capture leaves out the L, so "%L1" and "%1" both give "1". Being a set, the result
    // ignores order and repeats: "%2: %1, %1" equals "%1 %2".
    static const QRegularExpression marker(QStringLiteral("%L?([0-9]{1,2}|n)"));
    std::set<QString> found;
    for (const QRegularExpressionMatch& m : marker.globalMatch(text))
        found.insert(m.captured(1));
    return found;
}

// The translation files as scripts/update-translations.sh leaves them, in a folder of
// their own: what a build after it would hold.
QString UpdatedCopies(const QTemporaryDir& dir)
{
    const QDir source(QStringLiteral(BSTREE_SOURCE_DIR "/translations"));
    for (const QString& name : source.entryList({QStringLiteral("*.ts")}, QDir::Files))
        if (!QFile::copy(source.filePath(name), dir.filePath(name)))
            return QStringLiteral("cannot copy ") + name;
    QProcess update;
    // Starts from the test's own environment, so that the script keeps PATH and the rest; the
    // additions reach only the child process.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LUPDATE"), QStringLiteral(BSTREE_LUPDATE));
    env.insert(QStringLiteral("BSTREE_TS_DIR"), dir.path());
    update.setProcessEnvironment(env);
    // With both channels merged, the failure text below carries the script's error output too.
    update.setProcessChannelMode(QProcess::MergedChannels);
    update.start(QStringLiteral(BSTREE_SOURCE_DIR "/scripts/update-translations.sh"), {});
    // The wait is false after two minutes, and also when the script could not be started. The exit
    // code means something only after a normal exit, so that is asked first.
    if (!update.waitForFinished(120000) || update.exitStatus() != QProcess::NormalExit || update.exitCode() != 0)
        return QStringLiteral("update-translations.sh failed: ") + QString::fromLocal8Bit(update.readAll());
    return {};
}

}  // namespace

// The two tests read different things: the first the updated copies of the .ts files, the second
// the translations compiled into the program. Qt Test calls the _data slot first, then runs
// pluralFormsAreRight once for each row.
class TranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void russianCoversEveryText()
    {
        // The folder is deleted with this object, so it must live until both files are read.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString failed = UpdatedCopies(dir);
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        const std::vector<Message> messages = ReadTs(dir.filePath(QStringLiteral("bstree_ru.ts")));
        // Without a least count, a file with no messages would pass the loop below unchecked.
        QVERIFY(messages.size() > 10);
        // Gathered rather than checked one by one, so that a single run names every faulty text.
        QStringList faults;
        for (const Message& m : messages) {
            const QString where = m.context + QStringLiteral(" \"") + m.source + QStringLiteral("\": ");
            // Russian counts in three forms: 1 ключ, 2 ключа, 5 ключей.
            const qsizetype forms = m.numerus ? 3 : 1;
            if (m.unfinished || m.translations.size() != forms || m.translations.contains(QString()))
                faults << where + QStringLiteral("unfinished");
            // Each plural form is compared on its own: for "%n keys" all three must contain %n,
            // even the one for 1.
            for (const QString& t : m.translations)
                if (Placeholders(t) != Placeholders(m.source))
                    faults << where + QStringLiteral("the placeholders differ in \"") + t + QLatin1Char('"');
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // English is the texts' own language: it needs its plural forms alone.
        for (const Message& m : ReadTs(dir.filePath(QStringLiteral("bstree_en.ts")))) {
            QVERIFY2(m.numerus, qPrintable(m.source));
            QVERIFY2(!m.unfinished && m.translations.size() == 2 && !m.translations.contains(QString()),
                     qPrintable(m.source + QStringLiteral(" is unfinished in English")));
        }
    }

    void pluralFormsAreRight_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        // Russian picks the form by the last digits: 1 and 21 share one, but 11 goes with 5.
        const struct {
            const char *language, *context, *source;
            int n;
            const char* expected;
        } table[] = {
            {"ru", "TreeDrawingView", "%n keys", 1, "1 ключ"},
            {"ru", "TreeDrawingView", "%n keys", 2, "2 ключа"},
            {"ru", "TreeDrawingView", "%n keys", 5, "5 ключей"},
            {"ru", "TreeDrawingView", "%n keys", 11, "11 ключей"},
            {"ru", "TreeDrawingView", "%n keys", 21, "21 ключ"},
            {"ru", "TreeDrawingView", "%n keys", 1000000, "1000000 ключей"},
            {"ru", "DrawingWindow", "path of %n nodes", 1, "путь из 1 узла"},
            {"ru", "DrawingWindow", "path of %n nodes", 3, "путь из 3 узлов"},
            {"ru", "DrawingWindow", "path of %n nodes", 21, "путь из 21 узла"},
            {"en", "TreeDrawingView", "%n keys", 1, "1 key"},
            {"en", "TreeDrawingView", "%n keys", 2, "2 keys"},
            {"en", "DrawingWindow", "path of %n nodes", 1, "path of 1 node"},
            {"en", "DrawingWindow", "path of %n nodes", 12, "path of 12 nodes"},
        };
        for (const auto& row : table)
            QTest::addRow("%s %s %d", row.language, row.source, row.n)
                << QString::fromLatin1(row.language) << QString::fromLatin1(row.context)
                << QString::fromLatin1(row.source) << row.n << QString::fromUtf8(row.expected);
    }

    // From the translations built into the program, as it loads them.
    void pluralFormsAreRight()
    {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QTranslator translator;
        // When the exact name is not found, load also tries shorter ones, cut at the underscore,
        // so the language is checked after it.
        QVERIFY(translator.load(QStringLiteral("bstree_") + language, QStringLiteral(":/i18n")));
        QCOMPARE(translator.language(), language);
        QCoreApplication::installTranslator(&translator);
        const QString text = QCoreApplication::translate(qPrintable(context), qPrintable(source), nullptr, n);
        // Removed before the comparison, because a failing QCOMPARE returns from the function at
        // once.
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(text, expected);
    }
};

BSTREE_TEST_MAIN(TranslationsTest)
#include "tst_translations.moc"
