<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>DrawingWindow</name>
    <message>
        <location filename="../window/drawingwindow.cpp" line="+88"/>
        <source>Drawing</source>
        <extracomment>The window&apos;s caption: the window draws the tree as a picture.</extracomment>
        <translation>Рисунок</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fit</source>
        <extracomment>A button: zooms so that the whole tree fits the window.</extracomment>
        <translation>Целиком</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show the whole tree (F)</source>
        <translation>Показать всё дерево (F)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>100%</source>
        <extracomment>A button: shows the tree at its natural size, zoom 100%.</extracomment>
        <translation>100%</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show the tree at its natural size (Ctrl+0)</source>
        <translation>Показать дерево в натуральную величину (Ctrl+0)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save as...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Save the drawing as a PNG or SVG image (Ctrl+S)</source>
        <translation>Сохранить рисунок в файл PNG или SVG (Ctrl+S)</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>Listed the keys in pre-order</source>
        <translation>Ключи выведены прямым обходом</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Listed the keys in in-order</source>
        <translation>Ключи выведены по возрастанию</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Listed the keys in post-order</source>
        <translation>Ключи выведены обратным обходом</translation>
    </message>
    <message numerus="yes">
        <location line="+17"/>
        <source>path of %n nodes</source>
        <extracomment>The path the last command&apos;s key took from the root, counted in nodes; it is the %3 of &quot;%1 %2: %3, ends at %2&quot;.</extracomment>
        <translation>
            <numerusform>путь из %n узла</numerusform>
            <numerusform>путь из %n узлов</numerusform>
            <numerusform>путь из %n узлов</numerusform>
        </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 %2: %3, %2 is not in the tree</source>
        <extracomment>The status line after Add, Find or Delete: %1 is the button&apos;s caption as the main window shows it (Add, Find, Delete; not translated), %2 the key, %3 &quot;path of %n nodes&quot;. The key is not in the tree (it was not found, or Delete just removed it).</extracomment>
        <translation>%1 %2: %3, ключа %2 в дереве нет</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 %2: %3, ends at %2</source>
        <extracomment>As &quot;%1 %2: %3, %2 is not in the tree&quot;, for a key that is in the tree: the path ends at the key&apos;s node.</extracomment>
        <translation>%1 %2: %3, заканчивается в узле %2</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>; %1%</source>
        <extracomment>The zoom, after the number of keys and the height in the status line; %1 is a number of percent.</extracomment>
        <translation>; масштаб %L1%</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Tree drawing</source>
        <translation>Рисунок дерева</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+20"/>
        <source>the image could not be made</source>
        <translation>не удалось создать изображение</translation>
    </message>
    <message>
        <location line="-11"/>
        <source>there is not enough memory for an image this size</source>
        <translation>не хватает памяти для изображения такого размера</translation>
    </message>
    <message>
        <location line="-22"/>
        <source>the image could not be written</source>
        <translation>не удалось записать изображение</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>PNG image (*.png)</source>
        <extracomment>A file type in the save dialog; keep &quot;(*.png)&quot; as it is.</extracomment>
        <translation>Изображение PNG (*.png)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>SVG image (*.svg)</source>
        <extracomment>A file type in the save dialog; keep &quot;(*.svg)&quot; as it is.</extracomment>
        <translation>Изображение SVG (*.svg)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Save the drawing</source>
        <extracomment>The save dialog&apos;s caption.</extracomment>
        <translation>Сохранение рисунка</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not saved: %1</source>
        <translation>Не сохранено: %1</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The drawing could not be saved to </source>
        <extracomment>The start of the error box after a failed save; the file&apos;s path follows, then &quot;: &quot; and the reason. Keep the space at the end.</extracomment>
        <translation>Не удалось сохранить рисунок в файл </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The whole tree is too big for one image: saved what is on screen</source>
        <extracomment>The status line after a save (Save as...) or a copy (Ctrl+C) of the drawing.</extracomment>
        <translation>Дерево целиком слишком велико для одного изображения: сохранено то, что видно на экране</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved the whole tree at 100%</source>
        <translation>Сохранено всё дерево в масштабе 100%</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Not copied: there is not enough memory for an image this size</source>
        <translation>Не скопировано: не хватает памяти для изображения такого размера</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Copied the whole tree at 100%</source>
        <extracomment>The status line after a copy (Ctrl+C) of the drawing, as an image.</extracomment>
        <translation>Скопировано всё дерево в масштабе 100%</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole tree is too big for one image: copied what is on screen</source>
        <translation>Дерево целиком слишком велико для одного изображения: скопировано то, что видно на экране</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Draw the tree</source>
        <extracomment>An item of the outline&apos;s right-click menu in the main window: opens the drawing.</extracomment>
        <translation>Нарисовать дерево</translation>
    </message>
</context>
<context>
    <name>SidewaysPicture</name>
    <message>
        <location filename="../tree/Unit2.cpp" line="+409"/>
        <source>The sideways picture of this tree would take %1 characters, more than the log can hold (%2), so it is not drawn. The outline shows the tree.</source>
        <extracomment>The notice instead of a sideways picture too big for the log: %1 is the number of characters it would take, %2 how many the log holds. The outline is the tree at the main window&apos;s top right, as an expandable list.</extracomment>
        <translation>Рисунок этого дерева, повёрнутого набок, занял бы больше символов (%1), чем вмещает журнал (%2), поэтому он не выведен. Дерево показано в древовидном списке.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <location filename="../window/Unit1.ui" line="+30"/>
        <source>Tree</source>
        <extracomment>What a screen reader calls the outline, the tree as an expandable list.</extracomment>
        <translation>Дерево</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Numbers</source>
        <extracomment>What a screen reader calls the grid of numbers the tree is built from.</extracomment>
        <translation>Числа</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Log</source>
        <extracomment>What a screen reader calls the log, the text the commands write.</extracomment>
        <translation>Журнал</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Key</source>
        <extracomment>What a screen reader calls the field for the key that Add, Find and Delete take.</extracomment>
        <translation>Ключ</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Adds a row at the bottom of the grid</source>
        <extracomment>The tooltip of the &quot;+&quot; button.</extracomment>
        <translation>Добавляет строку внизу таблицы</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Removes the bottom row of the grid</source>
        <extracomment>The tooltip of the &quot;-&quot; button.</extracomment>
        <translation>Удаляет нижнюю строку таблицы</translation>
    </message>
</context>
<context>
    <name>TreeDrawingView</name>
    <message>
        <location filename="../widgets/treedrawingview.cpp" line="+27"/>
        <source>Tree drawing</source>
        <extracomment>What a screen reader calls the drawing.</extracomment>
        <translation>Рисунок дерева</translation>
    </message>
    <message numerus="yes">
        <location line="+30"/>
        <source>A tree of %n keys is too wide to draw</source>
        <extracomment>Drawn in the middle of the drawing, and the status line, in place of a tree too wide for the drawing&apos;s coordinates.</extracomment>
        <translation>
            <numerusform>Дерево из %n ключа слишком широкое, чтобы его нарисовать</numerusform>
            <numerusform>Дерево из %n ключей слишком широкое, чтобы его нарисовать</numerusform>
            <numerusform>Дерево из %n ключей слишком широкое, чтобы его нарисовать</numerusform>
        </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The tree is empty</source>
        <extracomment>Drawn in the middle of the drawing, and the status line, when the tree has no keys.</extracomment>
        <translation>Дерево пусто</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>no left child</source>
        <translation>левого потомка нет</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>no right child</source>
        <translation>правого потомка нет</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>left child %1, right child %2</source>
        <extracomment>The current node&apos;s children, for a screen reader; %1 and %2 are their keys.</extracomment>
        <translation>левый потомок %1, правый потомок %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>left child %1, no right child</source>
        <translation>левый потомок %1, правого потомка нет</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no left child, right child %1</source>
        <translation>левого потомка нет, правый потомок %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>no children</source>
        <translation>потомков нет</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, depth %2, %3</source>
        <extracomment>The current node, for a screen reader: %1 is its key, %2 its depth (the root&apos;s is 0), %3 its children (&quot;left child 20, right child 40&quot;, &quot;no children&quot;).</extracomment>
        <translation>%1, глубина %2, %3</translation>
    </message>
    <message numerus="yes">
        <location line="+8"/>
        <source>%n keys</source>
        <extracomment>The number of keys in the tree; the %1 of &quot;%1, height %2&quot;.</extracomment>
        <translation>
            <numerusform>%n ключ</numerusform>
            <numerusform>%n ключа</numerusform>
            <numerusform>%n ключей</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, height %2</source>
        <extracomment>The status line and a screen reader&apos;s description of the drawing: %1 is &quot;%n keys&quot;, %2 the tree&apos;s height, its number of levels.</extracomment>
        <translation>%1, высота %2</translation>
    </message>
</context>
</TS>
