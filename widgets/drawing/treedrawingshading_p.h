// A Silhouette frame's picture of the levels too close to draw apart (see
// TreeDrawingDetail): for the painter alone. Each costs the frame's pixels and the nodes
// the frame reads, not the size of the tree; everyNode reads every node instead, for the
// tests, and must paint the same pixels.
#pragma once

class QPainter;
class QPalette;
class TreeDrawingLayout;
struct TreeDrawingFrame;

// Whether depth's nodes are drawn apart in a Silhouette frame: the level's nearest
// neighbours and the rows are far enough apart for dots and edges.
bool TreeDrawingLevelApart(const TreeDrawingLayout& layout, const TreeDrawingFrame& frame, int depth);

// Rows a pixel or more apart: each level not drawn apart shaded by how many of its nodes
// fall in each pixel column.
void PaintTreeDrawingShading(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingFrame& frame,
                             const QPalette& palette, bool everyNode);

// Rows closer than a pixel: the span of depths the tree has in each pixel column.
void PaintTreeDrawingDepthSpans(QPainter& painter, const TreeDrawingLayout& layout, const TreeDrawingFrame& frame,
                                const QPalette& palette, bool everyNode);
