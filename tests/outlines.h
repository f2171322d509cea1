// Shared by the tests of the outline: its items and its view's rows as text, and the
// small outline most of them are tried on.
#pragma once

#include <QStringList>

#include "platform/comctrls.h"

// The outline as text: each item's text, with its children in brackets, e.g. "50(70,30)".
// An item with children that is not expanded is marked with a "+" before its bracket.
QString OutlineText(const TTreeNodes* items);

// The rows the outline's view shows, top to bottom: each item's text after one "." per
// level of depth, and a "+" after it when it has children but is collapsed.
QStringList ViewRows(const TTreeView* view);

// The sample outline, a(b(c, d), e) and f, added to empty items and fully expanded; each
// item is named by its text.
struct SampleItems {
    TTreeNode *a, *b, *c, *d, *e, *f;
};
SampleItems AddSampleItems(TTreeNodes* items);
// Its rows, as ViewRows gives them, fully expanded.
extern const QStringList SampleRows;
