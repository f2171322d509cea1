// What a screen reader gets from a LineTextEdit: editable multi-line text, read a line,
// a word or a character at a time in time that does not grow with the text's length.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: the interface of a LineTextEdit, or none.
QAccessibleInterface* LineTextEditAccessibleFactory(const QString& className, QObject* object);
