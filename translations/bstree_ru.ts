<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>DrawingPractice</name>
    <message>
        <location filename="../window/drawingpractice.cpp" line="+30"/>
        <source>&amp;New exercise</source>
        <extracomment>A button of the drawing window: a random tree of its own and a command to do on it.</extracomment>
        <translation>&amp;Новое упражнение</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Practise on a random tree of its own; the main window&apos;s tree stays as it is</source>
        <translation>Поупражняться на случайном дереве: дерево главного окна останется как есть</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;xercise:</source>
        <extracomment>Beside the box of the exercise&apos;s number (its seed): the same number, the same exercise.</extracomment>
        <translation>&amp;Упражнение:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The exercise&apos;s number: the same number gives the same exercise (Enter)</source>
        <translation>Номер упражнения: тот же номер даёт то же упражнение (Enter)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Exercise number</source>
        <extracomment>What a screen reader calls the box of the exercise&apos;s number.</extracomment>
        <translation>Номер упражнения</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Back to my tree</source>
        <extracomment>A button of the drawing window during an exercise: the main window&apos;s tree again.</extracomment>
        <translation>&amp;Вернуться к моему дереву</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>%1: %2</source>
        <extracomment>The exercise shown, after its number: &quot;exercise 4127: Delete 5&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>DrawingQuiz</name>
    <message>
        <location filename="../window/drawingquiz.cpp" line="+29"/>
        <source>Your turn</source>
        <extracomment>A check box beside the steps bar: the learner makes each decision of a command before its step shows. Y is its key.</extracomment>
        <translation>Ваш ход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Answer each decision of a command before its step shows (Y)</source>
        <translation>Принимать каждое решение команды до того, как покажется её шаг (Н)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Show me</source>
        <extracomment>What a wrong answer does in &quot;Your turn&quot;: the right step shows and the command goes on.</extracomment>
        <translation>Показать</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Try again</source>
        <extracomment>What a wrong answer does in &quot;Your turn&quot;: the question stays until it is answered right.</extracomment>
        <translation>Ещё раз</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>After a wrong answer</source>
        <extracomment>What a screen reader calls the box that chooses what a wrong answer does.</extracomment>
        <translation>После неверного ответа</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>After a wrong answer: show the right step, or ask again</source>
        <translation>После неверного ответа: показать верный шаг или спросить снова</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Feedback</source>
        <extracomment>What a screen reader calls the line that says whether the last answer was right.</extracomment>
        <translation>Отзыв</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;1 A leaf</source>
        <extracomment>The buttons that answer Delete&apos;s case; 1 or L is the key of the first.</extracomment>
        <translation>&amp;1 Лист</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;2 One child</source>
        <translation>&amp;2 Один потомок</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;3 Two children</source>
        <translation>&amp;3 Два потомка</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>&amp;Answer:</source>
        <extracomment>Beside the box where a key is typed as an answer.</extracomment>
        <translation>&amp;Ответ:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Answer key</source>
        <translation>Ключ ответа</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type a key and press Enter</source>
        <translation>Введите ключ и нажмите Enter</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show the rest</source>
        <extracomment>A button after the most questions a command asks: its remaining steps are shown.</extracomment>
        <translation>Показать остальное</translation>
    </message>
    <message>
        <location line="+49"/>
        <source>Your turn: %1</source>
        <extracomment>Said as &quot;Your turn&quot; begins on a command; %1 is the command (&quot;Find 45&quot;).</extracomment>
        <translation>Ваш ход: %1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>%1. Enter to go on</source>
        <extracomment>Between the questions of &quot;Your turn&quot;: the step&apos;s sentence, then how to go on.</extracomment>
        <translation>%1. Enter — дальше</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Type a whole number</source>
        <extracomment>Said when the key box of &quot;Your turn&quot; holds no whole number.</extracomment>
        <translation>Введите целое число</translation>
    </message>
</context>
<context>
    <name>DrawingSteps</name>
    <message>
        <location filename="../window/drawingsteps.cpp" line="+56"/>
        <source>What the step did</source>
        <extracomment>A screen reader&apos;s description of the line under the steps bar that says what the step did.</extracomment>
        <translation>Что сделал шаг</translation>
    </message>
    <message>
        <location line="+446"/>
        <source>Written:</source>
        <extracomment>The output strip under the drawing: the keys a listing has written so far. Followed by the keys.</extracomment>
        <translation>Выведено:</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Array:</source>
        <translation>Массив:</translation>
    </message>
    <message>
        <location filename="../window/drawingstepskeys.cpp" line="+102"/>
        <source>Your turn on</source>
        <extracomment>Said when Y turns &quot;Your turn&quot; on or off.</extracomment>
        <translation>Ваш ход включён</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Your turn off</source>
        <translation>Ваш ход выключен</translation>
    </message>
    <message>
        <location filename="../window/drawingsteps.cpp" line="+38"/>
        <source>No code line is lit</source>
        <extracomment>Said by Ctrl+L when there is no code line lit (no steps shown).</extracomment>
        <translation>Ни одна строка кода не выделена</translation>
    </message>
    <message>
        <location filename="../window/drawingstepsflow.cpp" line="+59"/>
        <source>Last step of %1</source>
        <extracomment>Said after the last step&apos;s sentence: the command&apos;s steps are over. %1 is the command as the steps bar names it (&quot;Delete 50&quot;, &quot;Set&quot;).</extracomment>
        <translation>Последний шаг: %1</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Speed %1</source>
        <extracomment>Said when &quot;[&quot; or &quot;]&quot; changes the speed of the steps; %1 is the speed (&quot;2x&quot;).</extracomment>
        <translation>Скорость %1</translation>
    </message>
</context>
<context>
    <name>DrawingWindow</name>
    <message>
        <location filename="../window/drawingwindow.cpp" line="+60"/>
        <source>Drawing</source>
        <extracomment>The window&apos;s caption: the window draws the tree as a picture.</extracomment>
        <translation>Рисунок</translation>
    </message>
    <message>
        <location line="+7"/>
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
        <location line="+312"/>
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
        <location line="+10"/>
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
        <location filename="../window/drawingexport.cpp" line="+180"/>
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
        <location line="-95"/>
        <source>Save all steps...</source>
        <extracomment>A button under the drawing: saves an image of each step of the command shown into a folder; it opens a menu of the two formats.</extracomment>
        <translation>Сохранить все шаги...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>As PNG images...</source>
        <extracomment>An item of the &quot;Save all steps...&quot; menu.</extracomment>
        <translation>Изображениями PNG...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>As SVG images...</source>
        <extracomment>An item of the &quot;Save all steps...&quot; menu.</extracomment>
        <translation>Изображениями SVG...</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Saves each step of a command as an image: run a command with &quot;Show steps&quot; on</source>
        <extracomment>The tooltip of &quot;Save all steps...&quot; while there are no steps.</extracomment>
        <translation>Сохраняет каждый шаг команды изображением: выполните команду с включённым «Показывать шаги»</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <location line="+207"/>
        <source>%1 has %2 steps: at most %n can be saved an image a step</source>
        <extracomment>The tooltip of &quot;Save all steps...&quot; for a command of too many steps: %1 the command as the steps bar names it (&quot;Set&quot;, not translated), %2 its number of steps.</extracomment>
        <translation>
            <numerusform>%1 — шагов: %2; по изображению на шаг можно сохранить не больше %n шага</numerusform>
            <numerusform>%1 — шагов: %2; по изображению на шаг можно сохранить не больше %n шагов</numerusform>
            <numerusform>%1 — шагов: %2; по изображению на шаг можно сохранить не больше %n шагов</numerusform>
        </translation>
    </message>
    <message>
        <location line="-202"/>
        <source>Save each step as a numbered PNG or SVG image in a folder (Ctrl+Shift+S)</source>
        <translation>Сохранить каждый шаг пронумерованным изображением PNG или SVG в папку (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>step %1 of %2</source>
        <extracomment>The status line names the step an image shows: %1 the step, %2 the number of steps.</extracomment>
        <translation>шаг %1 из %2</translation>
    </message>
    <message>
        <location line="+104"/>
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
        <location line="+14"/>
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
        <location line="+2"/>
        <source>The whole tree is too big for one image: saved %1 as on screen</source>
        <extracomment>The status line after a save at a step: %1 is &quot;step %1 of %2&quot;.</extracomment>
        <translation>Дерево целиком слишком велико для одного изображения: сохранён %1 так, как он виден на экране</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Saved %1</source>
        <translation>Сохранён %1</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Not copied: there is not enough memory for an image this size</source>
        <translation>Не скопировано: не хватает памяти для изображения такого размера</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Copied %1</source>
        <extracomment>The status line after a copy (Ctrl+C) at a step: %1 is &quot;step %1 of %2&quot;.</extracomment>
        <translation>Скопирован %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The whole tree is too big for one image: copied %1 as on screen</source>
        <translation>Дерево целиком слишком велико для одного изображения: скопирован %1 так, как он виден на экране</translation>
    </message>
    <message>
        <location line="+3"/>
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
        <location line="+8"/>
        <source>there are no steps to save</source>
        <translation>нет шагов для сохранения</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Steps not saved: %1; none of their files is left</source>
        <extracomment>The status line after &quot;Save all steps...&quot; failed: %1 is why.</extracomment>
        <translation>Шаги не сохранены: %1; ни одного их файла не осталось</translation>
    </message>
    <message>
        <location line="+32"/>
        <location line="+15"/>
        <source>%1: %2</source>
        <extracomment>Why &quot;Save all steps...&quot; failed: %1 the file it was writing, %2 why.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message numerus="yes">
        <location line="+4"/>
        <source>Saved %n steps, %1 to %2, in %3</source>
        <extracomment>The status line after &quot;Save all steps...&quot;: %n files, %1 the first, %2 the last, %3 the folder.</extracomment>
        <translation>
            <numerusform>Сохранён %n шаг, с %1 по %2, в %3</numerusform>
            <numerusform>Сохранено %n шага, с %1 по %2, в %3</numerusform>
            <numerusform>Сохранено %n шагов, с %1 по %2, в %3</numerusform>
        </translation>
    </message>
    <message>
        <location line="+3"/>
        <source> (what is on screen: the whole tree is too big for one image)</source>
        <extracomment>Follows &quot;Saved %n steps, ...&quot; when a step&apos;s whole tree was too big for one image.</extracomment>
        <translation> (то, что видно на экране: дерево целиком слишком велико для одного изображения)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Save all steps into a folder</source>
        <extracomment>The folder dialog&apos;s caption of &quot;Save all steps...&quot;.</extracomment>
        <translation>Сохранить все шаги в папку</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>%n files of these names are in %1 already (%2 and on). Replace them?</source>
        <extracomment>Asked before &quot;Save all steps...&quot; replaces files: %n files, %1 the folder, %2 the first of them.</extracomment>
        <translation>
            <numerusform>В %1 уже есть %n файл с таким именем (%2 и далее). Заменить?</numerusform>
            <numerusform>В %1 уже есть %n файла с такими именами (%2 и далее). Заменить?</numerusform>
            <numerusform>В %1 уже есть %n файлов с такими именами (%2 и далее). Заменить?</numerusform>
        </translation>
    </message>
    <message>
        <location line="+11"/>
        <source>The steps could not be saved to </source>
        <extracomment>The error box after &quot;Save all steps...&quot; failed; the folder follows, then &quot;: &quot; and the reason. Keep the space at the end.</extracomment>
        <translation>Не удалось сохранить шаги в </translation>
    </message>
    <message>
        <location filename="../window/drawingwindow.cpp" line="+57"/>
        <source>Draw the tree</source>
        <extracomment>An item of the outline&apos;s right-click menu in the main window: opens the drawing.</extracomment>
        <translation>Нарисовать дерево</translation>
    </message>
</context>
<context>
    <name>Exercise</name>
    <message>
        <location filename="../steps/stepexercise.cpp" line="+112"/>
        <source>exercise %1</source>
        <extracomment>The name of a practice exercise, by the number that makes it again.</extracomment>
        <translation>упражнение %1</translation>
    </message>
</context>
<context>
    <name>SidewaysPicture</name>
    <message>
        <location filename="../tree/Unit2.cpp" line="+398"/>
        <source>The sideways picture of this tree would take %1 characters, more than the log can hold (%2), so it is not drawn. The outline shows the tree.</source>
        <extracomment>The notice instead of a sideways picture too big for the log: %1 is the number of characters it would take, %2 how many the log holds. The outline is the tree at the main window&apos;s top right, as an expandable list.</extracomment>
        <translation>Рисунок этого дерева, повёрнутого набок, занял бы больше символов (%1), чем вмещает журнал (%2), поэтому он не выведен. Дерево показано в древовидном списке.</translation>
    </message>
</context>
<context>
    <name>StepQuiz</name>
    <message>
        <location filename="../steps/stepquiz.cpp" line="+186"/>
        <source>Right: %1</source>
        <extracomment>After a right answer: %1 says why it is right (&quot;45 is smaller than 50, so Find goes left&quot;).</extracomment>
        <translation>Верно: %1</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Not this time: %1, not %2</source>
        <extracomment>After a wrong answer: %1 says what the routine did and why (&quot;45 is smaller than 50, so Find goes left&quot;), %2 is the answer given (&quot;right&quot;, &quot;a leaf&quot;, &quot;30&quot;).</extracomment>
        <translation>Не в этот раз: %1, а не %2</translation>
    </message>
    <message>
        <location filename="../steps/stepquiztext.cpp" line="+24"/>
        <source>Set, row %1 (%2), at %3: left, right, or here?</source>
        <extracomment>A question of Set&apos;s row: %1 the row&apos;s number, %2 its key, %3 the node the row has come to.</extracomment>
        <translation>Set, строка %1 (%2), в узле %3: влево, вправо или здесь?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1, at %2: left, right, or here?</source>
        <extracomment>%1 the command and its key (&quot;Find 45&quot;), %2 the node it has come to.</extracomment>
        <translation>%1, в узле %2: влево, вправо или здесь?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: is %2 a leaf, or does it have one child or two?</source>
        <extracomment>Delete&apos;s question: %1 the command and its key (&quot;Delete 50&quot;), %2 the node to remove.</extracomment>
        <translation>%1: %2 — лист, или у него один потомок, или два?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: which node takes the place of %2?</source>
        <extracomment>Delete&apos;s question when the node has two children: %1 the command and its key, %2 the node to remove.</extracomment>
        <translation>%1: какой узел займёт место %2?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: which key is written next?</source>
        <extracomment>A listing&apos;s question: %1 the listing&apos;s name as its button shows it (&quot;Прямой&quot;).</extracomment>
        <translation>%1: какой ключ будет выведен следующим?</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Balance: which key is the middle of %1..%2?</source>
        <extracomment>Balance&apos;s question: the part of the array from entry %1 up to, not including, entry %2.</extracomment>
        <translation>Balance: какой ключ стоит в середине %1..%2?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>DeleteAll: which node is released next?</source>
        <translation>DeleteAll: какой узел будет освобождён следующим?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>%1 is smaller than %2, so %3 goes left</source>
        <extracomment>Why the answer is left: %1 the key sought, %2 the node&apos;s key, %3 the command (&quot;Find&quot;).</extracomment>
        <translation>%1 меньше %2, поэтому %3 идёт влево</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is greater than %2, so %3 goes right</source>
        <translation>%1 больше %2, поэтому %3 идёт вправо</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is the key sought, so Find has found it here</source>
        <translation>%1 — искомый ключ, поэтому Find нашёл его здесь</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is here already, so %2 adds nothing: Duplicate Key!</source>
        <extracomment>%1 the key, %2 the command (&quot;Add&quot;, &quot;Set&quot;); &quot;Duplicate Key!&quot; is the program&apos;s own message.</extracomment>
        <translation>%1 здесь уже есть, поэтому %2 ничего не добавляет: Duplicate Key!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is here, so this is the node %2 removes</source>
        <translation>%1 здесь, поэтому это тот узел, который удаляет %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is smaller than %2, and %2 has no left child, so %3 hangs %1 here, as its left child</source>
        <extracomment>%1 the key added, %2 the node it hangs from, %3 the command (&quot;Add&quot;, &quot;Set&quot;).</extracomment>
        <translation>%1 меньше %2, а левого потомка у %2 нет, поэтому %3 подвешивает %1 здесь, левым потомком</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is greater than %2, and %2 has no right child, so %3 hangs %1 here, as its right child</source>
        <translation>%1 больше %2, а правого потомка у %2 нет, поэтому %3 подвешивает %1 здесь, правым потомком</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 has no children, so it is a leaf</source>
        <translation>у %1 нет потомков, поэтому это лист</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has only a left child, so it has one child</source>
        <translation>у %1 только левый потомок, поэтому у него один потомок</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has only a right child, so it has one child</source>
        <translation>у %1 только правый потомок, поэтому у него один потомок</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has a left and a right child, so it has two children</source>
        <translation>у %1 есть и левый, и правый потомок, поэтому у него два потомка</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is the largest key in the left subtree of %2, so %1 takes its place</source>
        <extracomment>%1 the in-order predecessor, %2 the node to remove.</extracomment>
        <translation>%1 — наибольший ключ в левом поддереве %2, поэтому %1 занимает его место</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>pre-order writes each node before its subtrees, so %1 comes next</source>
        <translation>прямой обход выводит узел раньше его поддеревьев, поэтому следующим идёт %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ascending order writes the keys from the smallest up, so %1 comes next</source>
        <translation>вывод по возрастанию идёт от наименьшего ключа, поэтому следующим идёт %1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>post-order writes each node after both its subtrees, so %1 comes next</source>
        <translation>обратный обход выводит узел после обоих его поддеревьев, поэтому следующим идёт %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>the middle of %1..%2 is entry %3, which holds %4</source>
        <extracomment>%1..%2 the part of the array (%2 not included), %3 its middle entry, %4 the key it holds.</extracomment>
        <translation>середина %1..%2 — элемент %3, в нём %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>FreeTree releases each node after both its subtrees, so %1 is released next</source>
        <translation>FreeTree освобождает узел после обоих его поддеревьев, поэтому следующим освобождается %1</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>left</source>
        <extracomment>An answer, as the feedback names it: &quot;so Find goes left, not right&quot;.</extracomment>
        <translation>влево</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>right</source>
        <translation>вправо</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>here</source>
        <translation>здесь</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a leaf</source>
        <translation>лист</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>one child</source>
        <translation>один потомок</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>two children</source>
        <translation>два потомка</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>no decisions asked</source>
        <translation>вопросов не было</translation>
    </message>
    <message numerus="yes">
        <location line="+2"/>
        <source>%n of %1 right</source>
        <extracomment>%n right answers of %1 questions asked.</extracomment>
        <translation>
            <numerusform>%n верный ответ из %1</numerusform>
            <numerusform>%n верных ответа из %1</numerusform>
            <numerusform>%n верных ответов из %1</numerusform>
        </translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: %2; today %3</source>
        <extracomment>%1 the command (&quot;Delete 50&quot;), %2 its score (&quot;4 of 5 right&quot;), %3 the score of every command so far.</extracomment>
        <translation>%1: %2; сегодня %3</translation>
    </message>
    <message numerus="yes">
        <location line="+5"/>
        <source>%n decisions asked: show the rest of the steps?</source>
        <translation>
            <numerusform>Задан %n вопрос: показать остальные шаги?</numerusform>
            <numerusform>Задано %n вопроса: показать остальные шаги?</numerusform>
            <numerusform>Задано %n вопросов: показать остальные шаги?</numerusform>
        </translation>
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
        <location filename="../widgets/drawing/treedrawingview.cpp" line="+29"/>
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
        <location line="+165"/>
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
<context>
    <name>TreeSteps</name>
    <message>
        <location filename="../steps/codelisting.cpp" line="+22"/>
        <source>FindKey(root, key):</source>
        <extracomment>The code panel: the search routine, in pseudo-code. Keep the names FindKey, root, key, node, Key, Left, Right.</extracomment>
        <translation>FindKey(root, key):</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+9"/>
        <source>  node = root</source>
        <translation>  node = root</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>  while node exists and node.Key ≠ key:</source>
        <translation>  пока node не пусто и node.Key ≠ key:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+11"/>
        <source>    if key &lt; node.Key: node = node.Left</source>
        <translation>    если key &lt; node.Key: node = node.Left</translation>
    </message>
    <message>
        <location line="-10"/>
        <location line="+11"/>
        <source>    else: node = node.Right</source>
        <translation>    иначе: node = node.Right</translation>
    </message>
    <message>
        <location line="-10"/>
        <source>  return node (none: key is not in the tree)</source>
        <translation>  вернуть node (пусто: ключа нет в дереве)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>InsertKey(root, key):</source>
        <extracomment>The code panel: the insertion routine. &quot;Duplicate Key!&quot; is the program&apos;s own message and stays as it is.</extracomment>
        <translation>InsertKey(root, key):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  while node exists:</source>
        <translation>  пока node не пусто:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    last = node</source>
        <translation>    last = node</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    if key = node.Key: log &quot;Duplicate Key!&quot;, stop</source>
        <translation>    если key = node.Key: вывести &quot;Duplicate Key!&quot;, выход</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>  new = NewNode(key)</source>
        <translation>  new = NewNode(key)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  if last.Key &gt; key: last.Left = new</source>
        <translation>  если last.Key &gt; key: last.Left = new</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  else: last.Right = new</source>
        <translation>  иначе: last.Right = new</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>(an empty tree: the key becomes the root)</source>
        <translation>(дерево пусто: ключ становится корнем)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>RemoveKey(root, key):</source>
        <extracomment>The code panel: the removal routine. &quot;NOT Key!&quot; is the program&apos;s own message and stays as it is.</extracomment>
        <translation>RemoveKey(root, key):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  target = root; parent = none</source>
        <translation>  target = root; parent = пусто</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  while target exists and target.Key ≠ key:</source>
        <translation>  пока target не пусто и target.Key ≠ key:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    parent = target; target = its Left if key &lt; target.Key, else its Right</source>
        <translation>    parent = target; target = его Left, если key &lt; target.Key, иначе его Right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  if target is none: show &quot;NOT Key!&quot;, stop</source>
        <translation>  если target пусто: показать &quot;NOT Key!&quot;, выход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  if no target.Right: replacement = target.Left</source>
        <translation>  если нет target.Right: replacement = target.Left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  else if no target.Left: replacement = target.Right</source>
        <translation>  иначе если нет target.Left: replacement = target.Right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  else: replacement = pred: target.Left, then Right to the last node</source>
        <translation>  иначе: replacement = pred: от target.Left по Right до последнего узла</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    pred.Right = target.Right</source>
        <translation>    pred.Right = target.Right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    if pred&apos;s parent is not target: pred&apos;s parent.Right = pred.Left</source>
        <translation>    если родитель pred не target: (родитель pred).Right = pred.Left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>      pred.Left = target.Left</source>
        <translation>      pred.Left = target.Left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  put replacement where target was: Root, or parent&apos;s Left or Right</source>
        <translation>  заменить target на replacement: в Root, parent.Left или parent.Right</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  release target</source>
        <translation>  освободить target</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set:</source>
        <extracomment>The code panel: the Set command. ReadKey reads a number; &quot;Duplicate Key!&quot; stays as it is.</extracomment>
        <translation>Set:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  key = ReadKey(row 0)</source>
        <translation>  key = ReadKey(строка 0)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  FreeTree(Root); Root = NewNode(key)</source>
        <translation>  FreeTree(Root); Root = NewNode(key)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  for each row r from 1 on:</source>
        <translation>  для строк r = 1, 2, …:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    key = ReadKey(row r) (not a number: Set stops)</source>
        <translation>    key = ReadKey(строка r) (не число: Set прерывается)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    InsertKey(Root, key): down from the root, hang below the last node</source>
        <translation>    InsertKey(Root, key): от корня вниз, под последний узел</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>    (a key there already: &quot;Duplicate Key!&quot;)</source>
        <translation>    (такой ключ уже есть: &quot;Duplicate Key!&quot;)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ListSideways(Root, 0); ShowOutline(Root)</source>
        <translation>  ListSideways(Root, 0); ShowOutline(Root)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>(each row&apos;s steps and comparisons: its descent from the root)</source>
        <extracomment>The last line of Set&apos;s code: what the steps and the counter of comparisons show.</extracomment>
        <translation>(шаги и сравнения каждой строки: её спуск от корня)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ListPreOrder(node):</source>
        <extracomment>The code panel: the pre-order listing.</extracomment>
        <translation>ListPreOrder(node):</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+8"/>
        <location line="+8"/>
        <location line="+22"/>
        <source>  if node is none: return</source>
        <translation>  если node пусто: вернуться</translation>
    </message>
    <message>
        <location line="-37"/>
        <location line="+9"/>
        <location line="+9"/>
        <source>  write node.Key</source>
        <translation>  вывести node.Key</translation>
    </message>
    <message>
        <location line="-17"/>
        <source>  ListPreOrder(node.Left)</source>
        <translation>  ListPreOrder(node.Left)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ListPreOrder(node.Right)</source>
        <translation>  ListPreOrder(node.Right)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ListInOrder(node):</source>
        <extracomment>The code panel: the ascending (in-order) listing.</extracomment>
        <translation>ListInOrder(node):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  ListInOrder(node.Left)</source>
        <translation>  ListInOrder(node.Left)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  ListInOrder(node.Right)</source>
        <translation>  ListInOrder(node.Right)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>ListPostOrder(node):</source>
        <extracomment>The code panel: the post-order listing.</extracomment>
        <translation>ListPostOrder(node):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  ListPostOrder(node.Left)</source>
        <translation>  ListPostOrder(node.Left)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  ListPostOrder(node.Right)</source>
        <translation>  ListPostOrder(node.Right)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>n = CountNodes(Root)</source>
        <extracomment>The code panel: the Balance command and its halving routine.</extracomment>
        <translation>n = CountNodes(Root)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>array = n keys; CollectKeys(Root, 0, array): ascending</source>
        <translation>array = n ключей; CollectKeys(Root, 0, array): по возрастанию</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FreeTree(Root)</source>
        <translation>FreeTree(Root)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BuildBalanced(Root, 0, n, array)</source>
        <translation>BuildBalanced(Root, 0, n, array)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>BuildBalanced(slot, lo, hi):</source>
        <translation>BuildBalanced(slot, lo, hi):</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  if lo = hi: slot = none, stop</source>
        <translation>  если lo = hi: slot = пусто, выход</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  mid = (lo + hi) / 2, rounded down</source>
        <translation>  mid = (lo + hi) / 2, округлив вниз</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  slot = NewNode(array[mid])</source>
        <translation>  slot = NewNode(array[mid])</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  BuildBalanced(node.Left, lo, mid)</source>
        <translation>  BuildBalanced(node.Left, lo, mid)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  BuildBalanced(node.Right, mid + 1, hi)</source>
        <translation>  BuildBalanced(node.Right, mid + 1, hi)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>ShowOutline(Root); release the array</source>
        <translation>ShowOutline(Root); освободить массив</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>FreeTree(node):</source>
        <extracomment>The code panel: the DeleteAll command and the routine that releases a tree.</extracomment>
        <translation>FreeTree(node):</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  FreeTree(node.Left)</source>
        <translation>  FreeTree(node.Left)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  FreeTree(node.Right)</source>
        <translation>  FreeTree(node.Right)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  release node</source>
        <translation>  освободить node</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Root = none; clear the outline</source>
        <translation>Root = пусто; очистить древовидный список</translation>
    </message>
    <message>
        <location filename="../steps/treestepstext.cpp" line="+64"/>
        <source>%1: the tree is empty</source>
        <extracomment>The first step of Find, Add or Delete on an empty tree: %1 is the command&apos;s name and key (&quot;Find 45&quot;).</extracomment>
        <translation>%1: дерево пусто</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1: start at the root, %2</source>
        <extracomment>The first step of Find, Add or Delete: %1 is the command&apos;s name and key (&quot;Find 45&quot;), %2 the root&apos;s key.</extracomment>
        <translation>%1: начать с корня %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Set: build a new tree from the grid&apos;s rows, the top row first</source>
        <translation>Set: построить новое дерево из строк таблицы, начиная с верхней</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The tree is empty: nothing to list</source>
        <translation>Дерево пусто: выводить нечего</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>List the keys in pre-order: each node, then its left subtree, then its right</source>
        <translation>Вывести ключи прямым обходом: сначала узел, затем его левое поддерево, затем правое</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>List the keys in ascending order: each node&apos;s left subtree, the node, then its right</source>
        <translation>Вывести ключи по возрастанию: сначала левое поддерево узла, затем сам узел, затем правое</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>List the keys in post-order: each node&apos;s left subtree, its right, then the node</source>
        <translation>Вывести ключи обратным обходом: сначала левое поддерево узла, затем правое, затем сам узел</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Count the nodes: none, and the tree stays empty</source>
        <translation>Подсчитать узлы: их нет, дерево остаётся пустым</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Count the nodes: %1</source>
        <translation>Подсчитать узлы: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>DeleteAll: the tree is empty</source>
        <translation>DeleteAll: дерево пусто</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>DeleteAll: release every node, each after both its subtrees</source>
        <translation>DeleteAll: освободить все узлы, каждый — после обоих его поддеревьев</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Compare %1 with %2: smaller, go left</source>
        <extracomment>A comparison on the way down: %1 the key sought, %2 the node&apos;s key.</extracomment>
        <translation>Сравнить %1 с %2: меньше, спуститься влево</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compare %1 with %2: greater, go right</source>
        <translation>Сравнить %1 с %2: больше, спуститься вправо</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compare %1 with %2: equal, found</source>
        <translation>Сравнить %1 с %2: равны, ключ найден</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is not in the tree: the tree is empty</source>
        <translation>Ключа %1 нет в дереве: дерево пусто</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not in the tree: it would hang left of %2</source>
        <extracomment>%1 the key sought, %2 the last node&apos;s key.</extracomment>
        <translation>Ключа %1 нет в дереве: он был бы левым потомком узла %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is not in the tree: it would hang right of %2</source>
        <translation>Ключа %1 нет в дереве: он был бы правым потомком узла %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is there already: Duplicate Key!</source>
        <extracomment>&quot;Duplicate Key!&quot; is the program&apos;s own message and stays as it is.</extracomment>
        <translation>Ключ %1 уже есть в дереве: Duplicate Key!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The tree is empty: %1 becomes the root</source>
        <translation>Дерево пусто: %1 становится корнем</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Attach %1 as the left child of %2</source>
        <translation>Присоединить %1 к узлу %2 левым потомком</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Attach %1 as the right child of %2</source>
        <translation>Присоединить %1 к узлу %2 правым потомком</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1 is not in the tree: NOT Key!</source>
        <extracomment>&quot;NOT Key!&quot; is the program&apos;s own message and stays as it is.</extracomment>
        <translation>Ключа %1 нет в дереве: NOT Key!</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Compare %1 with %2: equal, this is the node to remove</source>
        <translation>Сравнить %1 с %2: равны, этот узел и нужно удалить</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 is a leaf: nothing takes its place</source>
        <translation>Узел %1 — лист: его место остаётся пустым</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has only a left child: %2 takes its place</source>
        <translation>У узла %1 только левый потомок: его место занимает %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has only a right child: %2 takes its place</source>
        <translation>У узла %1 только правый потомок: его место занимает %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 has two children: its in-order predecessor takes its place</source>
        <translation>У узла %1 два потомка: его место занимает предшественник в симметричном порядке</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Go left once, to %1</source>
        <translation>Спуститься один раз влево, к узлу %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Go right, to %1</source>
        <translation>Спуститься вправо, к узлу %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 has no right child: it is the predecessor</source>
        <translation>У узла %1 нет правого потомка: это и есть предшественник</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Set the right link of %1 to %2, the right child of %3</source>
        <extracomment>%1 the predecessor, %2 the node its right link now holds, %3 the node being removed.</extracomment>
        <translation>Направить правую ссылку узла %1 на %2, правого потомка узла %3</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Set the right link of %1 to none, as %2 has no left child: %2 leaves the tree</source>
        <extracomment>%1 the predecessor&apos;s parent, %2 the predecessor, which stands apart from the tree until it is linked in at the removed node&apos;s place.</extracomment>
        <translation>Обнулить правую ссылку узла %1, так как у узла %2 нет левого потомка: %2 отделяется от дерева</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Set the right link of %1 to %2, the left child of %3: %3 leaves the tree</source>
        <extracomment>%1 the predecessor&apos;s parent, %2 the predecessor&apos;s left child, %3 the predecessor, which stands apart from the tree until it is linked in at the removed node&apos;s place.</extracomment>
        <translation>Направить правую ссылку узла %1 на %2, левого потомка узла %3: %3 отделяется от дерева</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Set the left link of %1 to %2, the left child of %3</source>
        <translation>Направить левую ссылку узла %1 на %2, левого потомка узла %3</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 was the only node: the tree is empty now</source>
        <translation>Узел %1 был единственным: теперь дерево пусто</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 becomes the root in place of %2</source>
        <translation>%1 становится корнем вместо %2</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>The left link of %1 becomes none: %2 leaves the tree</source>
        <translation>Левая ссылка узла %1 становится пустой: %2 отделяется от дерева</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The right link of %1 becomes none: %2 leaves the tree</source>
        <translation>Правая ссылка узла %1 становится пустой: %2 отделяется от дерева</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 takes the place of %2 as the left child of %3</source>
        <translation>%1 становится левым потомком узла %3 вместо %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 takes the place of %2 as the right child of %3</source>
        <translation>%1 становится правым потомком узла %3 вместо %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+50"/>
        <source>Release %1</source>
        <translation>Освободить узел %1</translation>
    </message>
    <message>
        <location line="-47"/>
        <source>Release the old tree: the array holds its keys</source>
        <translation>Освободить старое дерево: его ключи хранятся в массиве</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The old tree is empty: nothing to release</source>
        <translation>Старое дерево пусто: освобождать нечего</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Release the old tree</source>
        <translation>Освободить старое дерево</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Row 0: %1 becomes the root</source>
        <translation>Строка 0: %1 становится корнем</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Row %1: %2 goes down from the root to depth %3 and hangs as the left child of %4</source>
        <extracomment>%1 the row&apos;s number, %2 its key, %3 the depth it goes down to from the root, %4 the node it hangs from.</extracomment>
        <translation>Строка %1: %2 спускается от корня на глубину %3 и становится левым потомком узла %4</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Row %1: %2 goes down from the root to depth %3 and hangs as the right child of %4</source>
        <translation>Строка %1: %2 спускается от корня на глубину %3 и становится правым потомком узла %4</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Row %1: %2 is there already: Duplicate Key!</source>
        <translation>Строка %1: ключ %2 уже есть в дереве: Duplicate Key!</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Row 0: &quot;%1&quot; is not a number: Set stops, and nothing has changed</source>
        <extracomment>%1 the row&apos;s text as typed (shortened when long).</extracomment>
        <translation>Строка 0: «%1» — не число: Set прерывается, ничего не изменилось</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Row %1: &quot;%2&quot; is not a number: Set stops, and the tree keeps the rows before it</source>
        <extracomment>%1 the row&apos;s number, %2 its text as typed (shortened when long).</extracomment>
        <translation>Строка %1: «%2» — не число: Set прерывается, в дереве остаются ключи предыдущих строк</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Write %1 (%2 of %3)</source>
        <extracomment>A listing&apos;s step: %1 the key written, %2 its number, %3 the number of keys.</extracomment>
        <translation>Вывести %1 (%2 из %3)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Collect %1 into array[%2]</source>
        <translation>Записать %1 в array[%2]</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Middle of [%1, %2) (place %1) is %3</source>
        <extracomment>Balance&apos;s step: %1 and %2 the part&apos;s bounds, the last not in it, %3 its last place (%2 less 1), %4 its middle: &quot;Middle of [0, 7) (places 0 to 6) is 3&quot;. As &quot;Middle of [%1, %2) (places %1 to %3) is %4&quot;, for a part of one place.</extracomment>
        <translation>Середина [%1, %2) (место %1) равна %3</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Middle of [%1, %2) (places %1 to %3) is %4</source>
        <translation>Середина [%1, %2) (места с %1 по %3) равна %4</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>left part [%1, %2)</source>
        <extracomment>What BuildBalanced builds next: the left part when it is not empty, else the right part.</extracomment>
        <translation>левая часть [%1, %2)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>right part [%1, %2)</source>
        <translation>правая часть [%1, %2)</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>%1 is the root</source>
        <translation>%1 становится корнем</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is the left child of %2</source>
        <translation>%1 становится левым потомком узла %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 is the right child of %2</source>
        <translation>%1 становится правым потомком узла %2</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>both parts empty</source>
        <translation>обе части пусты</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2; %3</source>
        <extracomment>Balance&apos;s step: &quot;Middle of [0, 7) (places 0 to 6) is 3: 50 is the root; left part [0, 3)&quot;.</extracomment>
        <translation>%1: %2; %3</translation>
    </message>
    <message numerus="yes">
        <location line="+6"/>
        <source>Release the whole tree at once: %n nodes, too many for a step each</source>
        <extracomment>DeleteAll of a large tree, in one step: %n the number of nodes (more than a thousand).</extracomment>
        <translation>
            <numerusform>Освободить всё дерево сразу: %n узел, слишком много, чтобы по шагу на каждый</numerusform>
            <numerusform>Освободить всё дерево сразу: %n узла, слишком много, чтобы по шагу на каждый</numerusform>
            <numerusform>Освободить всё дерево сразу: %n узлов, слишком много, чтобы по шагу на каждый</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TreeStepsBar</name>
    <message>
        <location filename="../widgets/steps/treestepsbar.cpp" line="+145"/>
        <source>Step</source>
        <extracomment>What a screen reader calls the slider over the steps; the step&apos;s number follows.</extracomment>
        <translation>Шаг</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Drag to any step</source>
        <translation>Перетащите к любому шагу</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Go to step:</source>
        <extracomment>The label of the box where a step&apos;s number is typed.</extracomment>
        <translation>Перейти к шагу:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Go to step</source>
        <extracomment>What a screen reader calls the box of the step&apos;s number.</extracomment>
        <translation>Перейти к шагу</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Type a step&apos;s number and press Enter (Ctrl+G)</source>
        <translation>Введите номер шага и нажмите Enter (Ctrl+G)</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>First step</source>
        <extracomment>The steps bar&apos;s buttons, as a screen reader names them; the keys are in the tooltips.</extracomment>
        <translation>Первый шаг</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Step back</source>
        <translation>Шаг назад</translation>
    </message>
    <message>
        <location line="+0"/>
        <location line="+181"/>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
    <message>
        <location line="-181"/>
        <source>Step forward</source>
        <translation>Шаг вперёд</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Last step</source>
        <translation>Последний шаг</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go to the first step (Ctrl+Home)</source>
        <translation>Перейти к первому шагу (Ctrl+Home)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>One step back (,)</source>
        <translation>На шаг назад (,)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Play or pause the steps (Space)</source>
        <translation>Воспроизвести шаги или приостановить (пробел)</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>One step forward (.)</source>
        <translation>На шаг вперёд (.)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Go to the last step, the command&apos;s result (Ctrl+End)</source>
        <translation>Перейти к последнему шагу, результату команды (Ctrl+End)</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Speed:</source>
        <extracomment>The label of the speed control of the steps.</extracomment>
        <translation>Скорость:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1x</source>
        <extracomment>A speed of the steps: %1 times one step a second (&quot;0.25x&quot;, &quot;2x&quot;).</extracomment>
        <translation>%1x</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Speed</source>
        <extracomment>What a screen reader calls the speed control; the speed follows (&quot;1x&quot;).</extracomment>
        <translation>Скорость</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Steps a second (slower: [, faster: ])</source>
        <translation>Шагов в секунду (медленнее: [, быстрее: ])</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Show steps</source>
        <extracomment>A check box: commands are shown step by step in the drawing (else only their result).</extracomment>
        <translation>Показывать шаги</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Show code</source>
        <extracomment>A check box: shows the code panel, the routine&apos;s pseudo-code beside the drawing.</extracomment>
        <translation>Показывать код</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>No steps</source>
        <extracomment>The steps bar when there are no steps to show (no command yet, or steps are off).</extracomment>
        <translation>Нет шагов</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>%1: step %2 of %3</source>
        <extracomment>The steps bar: %1 the command as the main window names it, with its key (&quot;Find 45&quot;, not translated), %2 the step shown, %3 the number of steps.</extracomment>
        <translation>%1: шаг %2 из %3</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>At the first step</source>
        <extracomment>Told to a screen reader on a button of the steps bar that holds the focus at the end of the steps, where it does nothing.</extracomment>
        <translation>Это первый шаг</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>No steps to play</source>
        <translation>Нет шагов для показа</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>At the last step</source>
        <translation>Это последний шаг</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1: %2</source>
        <extracomment>A button of the steps bar that holds the focus at the end of the steps, as a screen reader names it: %1 its name (&quot;Step forward&quot;), %2 &quot;At the last step&quot;.</extracomment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <location line="+28"/>
        <source> of %1</source>
        <extracomment>After the number in the box of the step&apos;s number: %1 the number of steps (&quot;3 of 11&quot;).</extracomment>
        <translation> из %1</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>%1: the result</source>
        <extracomment>The steps bar after a long command, before its steps are made: %1 the command as the main window names it (&quot;Set&quot;, not translated). Its steps are made a moment later, or on the first step asked for sooner.</extracomment>
        <translation>%1: результат</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Pause</source>
        <extracomment>The play button&apos;s name while the steps play: it pauses them.</extracomment>
        <translation>Пауза</translation>
    </message>
</context>
<context>
    <name>TreeStepsCode</name>
    <message>
        <location filename="../widgets/steps/treestepscode.cpp" line="+202"/>
        <source>Code</source>
        <extracomment>What a screen reader calls the code panel.</extracomment>
        <translation>Код</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>The step&apos;s line</source>
        <extracomment>A screen reader&apos;s description of the code line the step is on.</extracomment>
        <translation>Строка шага</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Comparisons so far: %1</source>
        <extracomment>Under the code panel: the key comparisons the routine has made up to the step.</extracomment>
        <translation>Сравнений сделано: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Depth: %1</source>
        <extracomment>Under the code panel: the depth of the node the step works on (the root&apos;s is 0); %1 is &quot;-&quot; when that node is not in the tree.</extracomment>
        <translation>Глубина: %1</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Line %1 of %2 is lit: %3</source>
        <extracomment>A screen reader&apos;s description of the code panel: %1 the lit line&apos;s number (from 1), %2 the number of lines, %3 the line.</extracomment>
        <translation>Выделена строка %1 из %2: %3</translation>
    </message>
</context>
</TS>
