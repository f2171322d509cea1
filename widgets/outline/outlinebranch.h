// The branch lines and expand button of one indentation column, in the outline's own
// look: dotted lines joining the items and small +/- boxes, drawn in logical coordinates
// so that they scale with the screen. The default style of the platform (Fusion) draws
// arrows without lines; other styles and style sheets draw their own.
#pragma once

#include <QStyle>

class QPainter;
class QWidget;

// Whether the widget's style leaves the branches to the outline's own look.
bool usesOutlineBranchLook(const QWidget* widget);

// Draws what QStyle::PE_IndicatorBranch would, from the same state flags (State_Item,
// State_Sibling, State_Children, State_Open) and option.direction, with two additions:
// State_Item without a line up (firstItem: the outline's very first item), and dots
// anchored at origin so that they meet from row to row and stay put while scrolling.
void drawOutlineBranch(QPainter* painter, const QStyleOption& option, bool firstItem, QPoint origin);
