<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DrawingWindow</name>
    <message numerus="yes">
        <location filename="../window/drawingwindow.cpp" line="+386"/>
        <source>path of %n nodes</source>
        <extracomment>The path the last command&apos;s key took from the root, counted in nodes; it is the %3 of &quot;%1 %2: %3, ends at %2&quot;.</extracomment>
        <translation>
            <numerusform>path of %n node</numerusform>
            <numerusform>path of %n nodes</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TreeDrawingView</name>
    <message numerus="yes">
        <location filename="../widgets/drawing/treedrawingview.cpp" line="+58"/>
        <source>A tree of %n keys is too wide to draw</source>
        <extracomment>Drawn in the middle of the drawing, and the status line, in place of a tree too wide for the drawing&apos;s coordinates.</extracomment>
        <translation>
            <numerusform>A tree of %n key is too wide to draw</numerusform>
            <numerusform>A tree of %n keys is too wide to draw</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+293"/>
        <source>%n keys</source>
        <extracomment>The number of keys in the tree; the %1 of &quot;%1, height %2&quot;.</extracomment>
        <translation>
            <numerusform>%n key</numerusform>
            <numerusform>%n keys</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TreeSteps</name>
    <message numerus="yes">
        <location filename="../steps/treestepstext.cpp" line="+216"/>
        <source>Release the whole tree at once: %n nodes, too many for a step each</source>
        <extracomment>DeleteAll of a large tree, in one step: %n the number of nodes (more than a thousand).</extracomment>
        <translation>
            <numerusform>Release the whole tree at once: %n node, too many for a step each</numerusform>
            <numerusform>Release the whole tree at once: %n nodes, too many for a step each</numerusform>
        </translation>
    </message>
</context>
</TS>
