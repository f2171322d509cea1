// The program's own texts (what it adds to the main window: the drawing and its messages)
// in the user's language. The main window's captions and messages are not among them.
#pragma once

class QCoreApplication;

// Installs, into app, the program's translation for the first of the user's languages
// (QLocale::system().uiLanguages(): LANGUAGE, then LC_ALL, LC_MESSAGES or LANG) that it
// has, else the English one, which gives the English plural forms ("1 key", "2 keys").
// With a translation other than English it also installs Qt's own for that language, for
// Qt's dialogs, where the system has it (Debian's qt6-translations-l10n).
void InstallTranslations(QCoreApplication& app);
