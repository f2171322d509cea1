#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallTranslations(QCoreApplication& app)
{
    const QLocale locale = QLocale::system();
    auto* own = new QTranslator(&app);
    // Built into the program (translations/, qt_add_translations).
    const QString folder = QStringLiteral(":/i18n");
    if (!own->load(locale, QStringLiteral("bstree"), QStringLiteral("_"), folder) &&
        !own->load(QStringLiteral("bstree_en"), folder)) {
        delete own;
        return;
    }
    QCoreApplication::installTranslator(own);
    // Qt's texts are English already; in another language Qt's own dialogs (the drawing's
    // save dialog) speak the one the program's texts do. The main window's boxes name their
    // button themselves, so this cannot reach them.
    const QLocale chosen(own->language());
    if (chosen.language() == QLocale::English || chosen.language() == QLocale::C)
        return;
    auto* qt = new QTranslator(&app);
    if (qt->load(chosen, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
}
