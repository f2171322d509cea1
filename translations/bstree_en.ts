<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DrawingWindow</name>
    <message numerus="yes">
        <location filename="../window/drawingwindow.cpp" line="+397"/>
        <source>path of %n nodes</source>
        <extracomment>The path the last command&apos;s key took from the root, counted in nodes; it is the %3 of &quot;%1 %2: %3, ends at %2&quot;.</extracomment>
        <translation>
            <numerusform>path of %n node</numerusform>
            <numerusform>path of %n nodes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location filename="../window/drawingexport.cpp" line="+97"/>
        <location line="+207"/>
        <source>%1 has %2 steps: at most %n can be saved an image a step</source>
        <extracomment>The tooltip of &quot;Save all steps...&quot; for a command of too many steps: %1 the command as the steps bar names it (&quot;Set&quot;, not translated), %2 its number of steps.</extracomment>
        <translation>
            <numerusform>%1 has %2 steps: at most %n can be saved an image a step</numerusform>
            <numerusform>%1 has %2 steps: at most %n can be saved an image a step</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+46"/>
        <source>Saved %n steps, %1 to %2, in %3</source>
        <extracomment>The status line after &quot;Save all steps...&quot;: %n files, %1 the first, %2 the last, %3 the folder.</extracomment>
        <translation>
            <numerusform>Saved %n step, %1 to %2, in %3</numerusform>
            <numerusform>Saved %n steps, %1 to %2, in %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+18"/>
        <source>%n files of these names are in %1 already (%2 and on). Replace them?</source>
        <extracomment>Asked before &quot;Save all steps...&quot; replaces files: %n files, %1 the folder, %2 the first of them.</extracomment>
        <translation>
            <numerusform>%n file of this name is in %1 already (%2). Replace it?</numerusform>
            <numerusform>%n files of these names are in %1 already (%2 and on). Replace them?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StepQuiz</name>
    <message numerus="yes">
        <location filename="../steps/stepquiztext.cpp" line="+115"/>
        <source>%n of %1 right</source>
        <extracomment>%n right answers of %1 questions asked.</extracomment>
        <translation>
            <numerusform>%n of %1 right</numerusform>
            <numerusform>%n of %1 right</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+13"/>
        <source>%n decisions asked: show the rest of the steps?</source>
        <translation>
            <numerusform>%n decision asked: show the rest of the steps?</numerusform>
            <numerusform>%n decisions asked: show the rest of the steps?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TreeDrawingView</name>
    <message numerus="yes">
        <location filename="../widgets/drawing/treedrawingview.cpp" line="+59"/>
        <source>A tree of %n keys is too wide to draw</source>
        <extracomment>Drawn in the middle of the drawing, and the status line, in place of a tree too wide for the drawing&apos;s coordinates.</extracomment>
        <translation>
            <numerusform>A tree of %n key is too wide to draw</numerusform>
            <numerusform>A tree of %n keys is too wide to draw</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <location line="+201"/>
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
