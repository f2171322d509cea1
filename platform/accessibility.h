// What screen readers are told about the program's own widgets.
#pragma once

// Installs, once per process, the accessibility factories of every widget of ours that a
// stock interface would describe wrongly. The application object calls it at start.
void InstallAccessibleFactories();

class QObject;
class QString;

// Has screen readers say a short answer that from has just shown (a command's one-line
// result in the log) without moving the focus to it, politely, after what they are
// saying. Qt tells screen readers of such announcements from 6.8 on; before, it does
// nothing, and the answer is read where it is shown, as any other text.
void Announce(QObject* from, const QString& message);
