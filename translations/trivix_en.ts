<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Exercise</name>
    <message>
        <source>Задания версии %1 эта программа не знает</source>
        <translation>This program does not know exercises of version %1</translation>
    </message>
    <message>
        <source>Размер задания должен быть от 1 до 8</source>
        <translation>The size of an exercise must be 1 to 8</translation>
    </message>
    <message>
        <source>Наибольшее значение элемента должно быть от 1 до %1</source>
        <translation>The largest magnitude of an entry must be 1 to %1</translation>
    </message>
    <message>
        <source>Наибольший знаменатель должен быть от 2 до %1</source>
        <translation>The largest denominator must be 2 to %1</translation>
    </message>
    <message>
        <source>Номер задания должен быть от 0000 до FFFF</source>
        <translation>The number of an exercise must be 0000 to FFFF</translation>
    </message>
    <message>
        <source>Матрице 1 × 1 перестановка строк и дроби не нужны: нужен размер от 2</source>
        <translation>A 1 × 1 matrix needs no row swap and no fractions: the size must be 2 or more</translation>
    </message>
    <message>
        <source>Определитель 0 даёт вид «вырожденная»</source>
        <translation>A determinant of 0 is the kind “singular”</translation>
    </message>
    <message>
        <source>Определитель должен быть не больше %1 по модулю</source>
        <translation>The determinant must be at most %1 in magnitude</translation>
    </message>
    <message>
        <source>Определитель %1 не получить из ведущих элементов не больше %2 по модулю</source>
        <translation>The determinant %1 cannot be made of pivots of at most %2 in magnitude</translation>
    </message>
    <message>
        <source>С такими условиями задание не составить: возьмите наибольшее значение побольше</source>
        <translation>No exercise can be made on these terms: take a larger largest magnitude</translation>
    </message>
    <message>
        <source>«%1» — не код задания (он выглядит так: 1-4W-7F2A)</source>
        <translation>“%1” is no exercise code (a code looks like 1-4W-7F2A)</translation>
    </message>
    <message>
        <source>Код %1 сделан версией заданий %2, а эта программа знает версии до %3</source>
        <translation>The code %1 was made by version %2 of the exercises; this program knows versions up to %3</translation>
    </message>
    <message>
        <source>В коде %1 буква %2 дважды</source>
        <translation>The code %1 has the letter %2 twice</translation>
    </message>
    <message>
        <source>В коде %1 знаменатель задан, а дробей в этом виде нет</source>
        <translation>The code %1 gives a denominator, but its kind has no fractions</translation>
    </message>
    <message>
        <source>В коде %1 определитель задан, а у вырожденной матрицы он 0</source>
        <translation>The code %1 gives a determinant, but that of a singular matrix is 0</translation>
    </message>
    <message>
        <source>Задание %1</source>
        <translation>Exercise %1</translation>
    </message>
    <message>
        <source>Простым дробям нужен ведущий элемент от 2 по модулю: и определитель, и наибольшее значение — от 2</source>
        <translation>Simple fractions need a pivot of 2 or more in magnitude: both the determinant and the largest magnitude must be 2 or more</translation>
    </message>
</context>
<context>
    <name>ExerciseWindow</name>
    <message>
        <source>Задание</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>&amp;Размер:</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>Размер матрицы задания: n × n</source>
        <translation>The size of the exercise&apos;s matrix: n × n</translation>
    </message>
    <message>
        <source>&amp;Вид:</source>
        <translation>&amp;Kind:</translation>
    </message>
    <message>
        <source>Какие числа встретятся на пути к треугольному виду</source>
        <translation>Which numbers come up on the way to triangular form</translation>
    </message>
    <message>
        <source>целые числа на всём пути</source>
        <translation>whole numbers all the way</translation>
    </message>
    <message>
        <source>простые дроби</source>
        <translation>simple fractions</translation>
    </message>
    <message>
        <source>нужна перестановка строк</source>
        <translation>a row swap needed</translation>
    </message>
    <message>
        <source>вырожденная: det A = 0</source>
        <translation>singular: det A = 0</translation>
    </message>
    <message>
        <source>&amp;Наибольшее по модулю:</source>
        <translation>&amp;Largest magnitude:</translation>
    </message>
    <message>
        <source>Наибольшее по модулю значение элемента матрицы</source>
        <translation>The largest magnitude of an entry of the matrix</translation>
    </message>
    <message>
        <source>&amp;Знаменатели до:</source>
        <translation>&amp;Denominators up to:</translation>
    </message>
    <message>
        <source>Наибольший знаменатель дробей на пути (для вида «простые дроби»)</source>
        <translation>The largest denominator of the fractions on the way (for the kind “simple fractions”)</translation>
    </message>
    <message>
        <source>Определитель:</source>
        <translation>Determinant:</translation>
    </message>
    <message>
        <source>Задать определитель; без галочки он случайный, небольшой и не 0</source>
        <translation>Give the determinant; unticked, it is random, small and not 0</translation>
    </message>
    <message>
        <source>Определитель матрицы задания</source>
        <translation>The determinant of the exercise&apos;s matrix</translation>
    </message>
    <message>
        <source>&amp;Код:</source>
        <translation>&amp;Code:</translation>
    </message>
    <message>
        <source>пусто — новое задание</source>
        <translation>empty: a new exercise</translation>
    </message>
    <message>
        <source>Код задания: введите его, чтобы получить в точности то же задание</source>
        <translation>The exercise&apos;s code: type it to get exactly the same exercise</translation>
    </message>
    <message>
        <source>Код последнего задания: его можно выделить и скопировать</source>
        <translation>The code of the last exercise: it can be selected and copied</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Записать задание в матрицу</source>
        <translation>Write the exercise into the matrix</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть окно, ничего не меняя</source>
        <translation>Close the window, changing nothing</translation>
    </message>
    <message>
        <source>Последнее задание: %1</source>
        <translation>Last exercise: %1</translation>
    </message>
    <message>
        <source>Лист заданий для класса</source>
        <translation>Worksheet for a class</translation>
    </message>
    <message>
        <source>&amp;Заданий:</source>
        <translation>E&amp;xercises:</translation>
    </message>
    <message>
        <source>Сколько заданий этого вида на листе</source>
        <translation>How many exercises of this kind the worksheet holds</translation>
    </message>
    <message>
        <source>Шаги в ответах</source>
        <translation>Steps in the answers</translation>
    </message>
    <message>
        <source>В ответах — все шаги, как их пишет журнал, а не только треугольный вид и det A</source>
        <translation>The answers give every step as the journal writes it, not only the triangular form and det A</translation>
    </message>
    <message>
        <source>Сохранить лист…</source>
        <translation>Save worksheet…</translation>
    </message>
    <message>
        <source>Сохранить задания с кодами и ответы на отдельных страницах: LaTeX (.tex) или текст (.txt)</source>
        <translation>Save the exercises with their codes and the answers on pages of their own: LaTeX (.tex) or text (.txt)</translation>
    </message>
    <message>
        <source>задания-%1.tex</source>
        <translation>exercises-%1.tex</translation>
    </message>
    <message>
        <source>Сохранить лист заданий</source>
        <translation>Save the worksheet</translation>
    </message>
    <message>
        <source>Лист сохранён: %1, задания %2 … %3</source>
        <translation>Worksheet saved: %1, exercises %2 … %3</translation>
    </message>
</context>
<context>
    <name>FontDialog</name>
    <message>
        <source>Черный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Бордовый</source>
        <translation>Maroon</translation>
    </message>
    <message>
        <source>Зеленый</source>
        <translation>Green</translation>
    </message>
    <message>
        <source>Оливковый</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Темно-синий</source>
        <translation>Navy</translation>
    </message>
    <message>
        <source>Фиолетовый</source>
        <translation>Purple</translation>
    </message>
    <message>
        <source>Сине-зеленый</source>
        <translation>Teal</translation>
    </message>
    <message>
        <source>Серый</source>
        <translation>Gray</translation>
    </message>
    <message>
        <source>Серебристый</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Красный</source>
        <translation>Red</translation>
    </message>
    <message>
        <source>Лайм</source>
        <translation>Lime</translation>
    </message>
    <message>
        <source>Желтый</source>
        <translation>Yellow</translation>
    </message>
    <message>
        <source>Синий</source>
        <translation>Blue</translation>
    </message>
    <message>
        <source>Фуксия</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Голубой</source>
        <translation>Aqua</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>Обычный</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>Полужирный</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>Курсив</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>Полужирный курсив</source>
        <translation>Bold Italic</translation>
    </message>
    <message>
        <source>Шрифт</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>&amp;Шрифт:</source>
        <translation>&amp;Font:</translation>
    </message>
    <message>
        <source>&amp;Начертание:</source>
        <translation>Font st&amp;yle:</translation>
    </message>
    <message>
        <source>&amp;Размер:</source>
        <translation>&amp;Size:</translation>
    </message>
    <message>
        <source>Видоизменение</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>&amp;Зачеркнутый</source>
        <translation>Stri&amp;keout</translation>
    </message>
    <message>
        <source>&amp;Подчеркнутый</source>
        <translation>&amp;Underline</translation>
    </message>
    <message>
        <source>&amp;Цвет:</source>
        <translation>&amp;Color:</translation>
    </message>
    <message>
        <source>Образец</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>АаБбЯя AaBbYyZz</source>
        <translation>AaBbYyZz</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Другой</source>
        <translation>Custom</translation>
    </message>
</context>
<context>
    <name>HelpMessage</name>
    <message>
        <source>Желтые рыбки - буферы, в которые заносится матрицы из таблицы,</source>
        <translation>The yellow fish are buffers that keep matrices taken from the grid.</translation>
    </message>
    <message>
        <source>Жирная рыба - полна матрицей,когда рыба худая, нажатие на неё приводит к сохранения матрицы в эту рыбу</source>
        <translation>A fat fish holds a matrix; clicking a thin fish stores the matrix in it.</translation>
    </message>
    <message>
        <source>Для вставки матрицы из рыбы просто щелкните по ней левой кнопкой мыши</source>
        <translation>To put a fish&apos;s matrix back into the grid, just click the fish with the left mouse button;</translation>
    </message>
    <message>
        <source>чтобы она похудела(отчистить буфер) нужно щелкнуть по ней правой кнопкой мыши.</source>
        <translation>to make it thin again (empty the buffer), click it with the right mouse button.</translation>
    </message>
    <message>
        <source>Устрица в верхнем левом углу хранит неизвестную жемчужину - случайную матрицу.</source>
        <translation>The oyster in the top left corner hides a pearl you cannot guess: a random matrix.</translation>
    </message>
</context>
<context>
    <name>Journal</name>
    <message>
        <source>det A: цепочка прервана: %1</source>
        <translation>det A: the chain is broken: %1</translation>
    </message>
    <message>
        <source>матрица %1 не квадратная</source>
        <translation>the matrix is %1, not square</translation>
    </message>
    <message>
        <source>элемент %1 не число: «%2»</source>
        <translation>entry %1 is not a number: “%2”</translation>
    </message>
    <message>
        <source>операция прервана ошибкой, когда матрица уже изменилась</source>
        <translation>an error stopped the operation after the matrix had changed</translation>
    </message>
    <message>
        <source>строка %1 за пределами матрицы</source>
        <translation>row %1 lies outside the matrix</translation>
    </message>
    <message>
        <source>столбец %1 за пределами матрицы</source>
        <translation>column %1 lies outside the matrix</translation>
    </message>
    <message>
        <source>строка %1 умножена на 0</source>
        <translation>row %1 was multiplied by 0</translation>
    </message>
    <message>
        <source>к строке %1 прибавлена строка %2 за пределами матрицы</source>
        <translation>row %2, outside the matrix, was added to row %1</translation>
    </message>
    <message>
        <source>после «Вычислить» элемент %1 = %2, а не 0</source>
        <translation>after “Compute”, entry %1 = %2, not 0</translation>
    </message>
    <message>
        <source> (прервано ошибкой)</source>
        <translation> (stopped by an error)</translation>
    </message>
    <message>
        <source>Раздел %1</source>
        <translation>Section %1</translation>
    </message>
    <message>
        <source>Цепочка раздела %1 прервалась; %2 считается заново от матрицы, с которой начат этот раздел.</source>
        <translation>The chain of section %1 broke; %2 is found afresh from the matrix this section starts with.</translation>
    </message>
    <message>
        <source>%1 — текущая матрица (сейчас %2): %3</source>
        <translation>%1 denotes the current matrix (now %2): %3</translation>
    </message>
    <message>
        <source>множителей нет</source>
        <translation>no multipliers</translation>
    </message>
    <message>
        <source>Вычислить: </source>
        <translation>Compute: </translation>
    </message>
    <message>
        <source>строки не изменились</source>
        <translation>no row changed</translation>
    </message>
    <message>
        <source>все множители равны 1</source>
        <translation>every factor is 1</translation>
    </message>
    <message>
        <source>Итог: треугольный вид %1 (ведущие элементы отмечены), %2 — произведение диагонали</source>
        <translation>Result: the triangular form %1 (pivots marked); %2 is the product of its diagonal</translation>
    </message>
    <message>
        <source> с учётом перестановок и множителей строк</source>
        <translation>, allowing for the swaps and the row factors</translation>
    </message>
    <message>
        <source>russian</source>
        <comment>babel&apos;s name of the journal&apos;s language</comment>
        <translation>english</translation>
    </message>
    <message>
        <source>% Тривикс: журнал шагов.</source>
        <translation>% Trivix: the journal of steps.</translation>
    </message>
    <message>
        <source>% Нужны пакеты (pdflatex):</source>
        <translation>% Packages needed (pdflatex):</translation>
    </message>
    <message>
        <source>размер матрицы изменён на %1</source>
        <translation>the matrix was resized to %1</translation>
    </message>
    <message>
        <source>элемент %1 изменён на %2</source>
        <translation>entry %1 was changed to %2</translation>
    </message>
    <message>
        <source>изменено элементов матрицы: %1</source>
        <translation>entries of the matrix changed: %1</translation>
    </message>
    <message>
        <source>Ученик: </source>
        <translation>Student: </translation>
    </message>
    <message>
        <source>Как шла работа: шагов ученика %1, шагов программы %2; проверок %3, из них нашли ошибку %4; подсказок %5</source>
        <translation>How the work went: steps by the student %1, steps by the program %2; checks %3, of them found a slip %4; hints %5</translation>
    </message>
    <message>
        <source>«Засунуть ответ в матрицу =&gt;» взял результат «Вычислить» над другой матрицей</source>
        <translation>“Put the answer into the matrix =&gt;” took the result of a “Compute” on another matrix</translation>
    </message>
    <message>
        <source>матрица уже %1, «Засунуть ответ в матрицу =&gt;» её не уменьшает</source>
        <translation>the matrix is already %1; “Put the answer into the matrix =&gt;” cannot make it smaller</translation>
    </message>
    <message>
        <source>Множители, обнуляющие первый столбец (Подобрать): </source>
        <translation>Multipliers that clear the first column (Pick): </translation>
    </message>
    <message>
        <source>Засунуть ответ в матрицу =&gt;</source>
        <translation>Put the answer into the matrix =&gt;</translation>
    </message>
    <message>
        <source>Под ведущим элементом %1 нули, вычёркиваем первую строку и первый столбец (%2)</source>
        <translation>Every entry below the pivot %1 is zero; delete the first row and the first column (%2)</translation>
    </message>
</context>
<context>
    <name>JournalWindow</name>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Копировать текст</source>
        <translation>Copy text</translation>
    </message>
    <message>
        <source>Скопировать журнал простым текстом (Ctrl+Shift+C)</source>
        <translation>Copy the journal as plain text (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <source>Копировать LaTeX</source>
        <translation>Copy LaTeX</translation>
    </message>
    <message>
        <source>Скопировать журнал фрагментом LaTeX для amsmath (Ctrl+Shift+L)</source>
        <translation>Copy the journal as a LaTeX fragment for amsmath (Ctrl+Shift+L)</translation>
    </message>
    <message>
        <source>Сохранить…</source>
        <translation>Save…</translation>
    </message>
    <message>
        <source>Сохранить журнал в файл: .tex для LaTeX, .txt для текста</source>
        <translation>Save the journal to a file: .tex for LaTeX, .txt for plain text</translation>
    </message>
    <message>
        <source>LaTeX (*.tex)</source>
        <translation>LaTeX (*.tex)</translation>
    </message>
    <message>
        <source>Текст (*.txt)</source>
        <translation>Text (*.txt)</translation>
    </message>
    <message>
        <source>Сохранить журнал</source>
        <translation>Save Journal</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Cannot save %1: %2</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Not a regular file</translation>
    </message>
    <message>
        <source>Здесь появятся шаги над матрицей в точных дробях и определитель исходной матрицы.</source>
        <translation>The steps made on the matrix will appear here in exact fractions, with the determinant of the matrix they started from.</translation>
    </message>
    <message>
        <source>Открыть папку</source>
        <translation>Open folder</translation>
    </message>
    <message>
        <source>Открыть папку, где хранятся журналы последних запусков</source>
        <translation>Open the folder that keeps the journals of the last runs</translation>
    </message>
    <message>
        <source>журнал-%1.tex</source>
        <translation>journal-%1.tex</translation>
    </message>
    <message>
        <source>Текст скопирован</source>
        <translation>Text copied</translation>
    </message>
    <message>
        <source>LaTeX скопирован</source>
        <translation>LaTeX copied</translation>
    </message>
    <message>
        <source>Не удалось открыть папку %1</source>
        <translation>Could not open the folder %1</translation>
    </message>
    <message>
        <source>Журнал не записывается в файл: %1</source>
        <translation>The journal is not being written to a file: %1</translation>
    </message>
    <message>
        <source>Файл журнала появится с первым шагом в %1</source>
        <translation>The journal&apos;s file will be made in %1 at the first step</translation>
    </message>
    <message>
        <source>Файл журнала: %1</source>
        <translation>Journal file: %1</translation>
    </message>
    <message>
        <source>Ранних разделов только в файле журнала: %1</source>
        <translation>Earlier sections only in the journal&apos;s file: %1</translation>
    </message>
    <message>
        <source>Ранних записей не показано: %1, они есть в копии и при сохранении</source>
        <translation>Earlier entries not shown: %1; copies and saves include them</translation>
    </message>
    <message>
        <source>Ранних разделов нет ни в памяти, ни в файле журнала: %1</source>
        <translation>Earlier sections neither in memory nor in the journal&apos;s file: %1</translation>
    </message>
    <message>
        <source>В журнале нет шагов: сохранять нечего</source>
        <translation>The journal has no steps: there is nothing to save</translation>
    </message>
</context>
<context>
    <name>MatrixGrid</name>
    <message>
        <source>Точные дроби включены (Ctrl+D)</source>
        <translation>Exact fractions are on (Ctrl+D)</translation>
    </message>
</context>
<context>
    <name>Practice</name>
    <message>
        <source>значение округлено слишком рано</source>
        <translation>a value rounded too early</translation>
    </message>
    <message>
        <source>изменена ведущая строка</source>
        <translation>the pivot row changed</translation>
    </message>
    <message>
        <source>множитель взят с другим знаком</source>
        <translation>the multiplier taken with the wrong sign</translation>
    </message>
    <message>
        <source>множитель применён только к части строки</source>
        <translation>the multiplier applied to part of the row only</translation>
    </message>
    <message>
        <source>переставлены не те столбцы</source>
        <translation>the wrong pair of columns swapped</translation>
    </message>
    <message>
        <source>переставлены не те строки</source>
        <translation>the wrong pair of rows swapped</translation>
    </message>
    <message>
        <source>ошибка в вычислении</source>
        <translation>an arithmetic slip</translation>
    </message>
    <message>
        <source>Верно: %1</source>
        <translation>Right: %1</translation>
    </message>
    <message>
        <source>Матрица не изменилась: сделайте шаг и проверьте снова</source>
        <translation>The matrix has not changed: make a step and check again</translation>
    </message>
    <message>
        <source>det умножен на %1</source>
        <translation>det multiplied by %1</translation>
    </message>
    <message>
        <source>det остался %1</source>
        <translation>det still %1</translation>
    </message>
    <message>
        <source>это уже не та же матрица с точностью до шагов</source>
        <translation>no longer the same matrix up to steps</translation>
    </message>
    <message>
        <source>Это не один шаг: %1</source>
        <translation>This is not one step: %1</translation>
    </message>
    <message>
        <source>Это не один шаг: изменились %1; %2</source>
        <translation>This is not one step: %1 changed; %2</translation>
    </message>
    <message>
        <source>Неверно</source>
        <translation>Wrong</translation>
    </message>
    <message>
        <source>Неверно: похоже на %1</source>
        <translation>Wrong: looks like %1</translation>
    </message>
    <message>
        <source>Неверно: похоже на %1, %2</source>
        <translation>Wrong: looks like %1, %2</translation>
    </message>
    <message>
        <source>; неверные клетки: %1</source>
        <translation>; wrong cells: %1</translation>
    </message>
    <message>
        <source>Проверить шаг</source>
        <translation>Check step</translation>
    </message>
    <message>
        <source>Проверить, что матрица в таблице получена одним верным шагом (Ctrl+Enter)</source>
        <translation>Check that the matrix in the grid came by one right step (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Показать</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>Показать верные значения неверных клеток (считается подсказкой)</source>
        <translation>Show the right values of the wrong cells (counts as a hint)</translation>
    </message>
    <message>
        <source>Показать верные значения</source>
        <translation>Show the right values</translation>
    </message>
    <message>
        <source>Итог проверки</source>
        <translation>Verdict of the check</translation>
    </message>
    <message>
        <source>Практика: измените матрицу на один шаг и нажмите «Проверить шаг» (Ctrl+Enter)</source>
        <translation>Practice: change the matrix by one step and press “Check step” (Ctrl+Enter)</translation>
    </message>
    <message>
        <source>Не все клетки матрицы, от которой считается шаг, — числа: проверять не с чем</source>
        <translation>Not every cell of the matrix the step starts from is a number: nothing to check against</translation>
    </message>
    <message>
        <source>Неверная клетка %1</source>
        <translation>Wrong cell %1</translation>
    </message>
    <message>
        <source>Неверная клетка %1: %2</source>
        <translation>Wrong cell %1: %2</translation>
    </message>
    <message>
        <source>; верно: %1</source>
        <translation>; right: %1</translation>
    </message>
    <message>
        <source>Верные значения: %1</source>
        <translation>Right values: %1</translation>
    </message>
</context>
<context>
    <name>Program</name>
    <message>
        <source>Тривикс</source>
        <translation>Trivix</translation>
    </message>
</context>
<context>
    <name>SaveProgress</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Записано %1 из %2 байт</source>
        <translation>Written %1 of %2 bytes</translation>
    </message>
    <message>
        <source>Подготовлено %1 из %2 строк</source>
        <translation>Prepared %1 of %2 lines</translation>
    </message>
</context>
<context>
    <name>SpinField</name>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Выделить всё</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Cведение матрицы к треугольному виду</source>
        <translation>Reducing a Matrix to Triangular Form</translation>
    </message>
    <message>
        <source>Столбцы</source>
        <translation>Columns</translation>
    </message>
    <message>
        <source>Строки</source>
        <translation>Rows</translation>
    </message>
    <message>
        <source>a=</source>
        <translation>a=</translation>
    </message>
    <message>
        <source>b=</source>
        <translation>b=</translation>
    </message>
    <message>
        <source>Знак определителя: меняется при каждом обмене строк или столбцов</source>
        <translation>Sign of the determinant: it changes with every swap of two rows or two columns</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>*</source>
        <translation>*</translation>
    </message>
    <message>
        <source>Строку</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>К строке</source>
        <translation>to row</translation>
    </message>
    <message>
        <source>Число столбцов матрицы, от 1 до 8</source>
        <translation>Number of columns of the matrix, 1 to 8</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Число строк матрицы, от 1 до 8</source>
        <translation>Number of rows of the matrix, 1 to 8</translation>
    </message>
    <message>
        <source>Номер первой из двух строк, которые меняются местами</source>
        <translation>Number of the first of the two rows to swap</translation>
    </message>
    <message>
        <source>Номер второй из двух строк, которые меняются местами</source>
        <translation>Number of the second of the two rows to swap</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Поменять местами две строки с номерами слева и справа; знак меняется</source>
        <translation>Swap the two rows numbered on the left and on the right; the sign changes</translation>
    </message>
    <message>
        <source>&lt;=Поменять строки=&gt;</source>
        <translation>&lt;=Swap rows=&gt;</translation>
    </message>
    <message>
        <source>Номер первого из двух столбцов, которые меняются местами</source>
        <translation>Number of the first of the two columns to swap</translation>
    </message>
    <message>
        <source>Номер второго из двух столбцов, которые меняются местами</source>
        <translation>Number of the second of the two columns to swap</translation>
    </message>
    <message>
        <source>Поменять местами два столбца с номерами слева и справа; знак меняется</source>
        <translation>Swap the two columns numbered on the left and on the right; the sign changes</translation>
    </message>
    <message>
        <source>&lt;=Поменять столбцы=&gt;</source>
        <translation>&lt;=Swap columns=&gt;</translation>
    </message>
    <message>
        <source>Обнулить матрицу, вернуть множители и номера строк к началу, очистить ответ, знак «+»</source>
        <translation>Set the matrix to zero, the factors and row numbers back to their start, clear the answer, sign “+”</translation>
    </message>
    <message>
        <source>Сбросить всё</source>
        <translation>Reset all</translation>
    </message>
    <message>
        <source>Устрица: заполнить матрицу случайными целыми числами от 0 до 98</source>
        <translation>Oyster: fill the matrix with random whole numbers from 0 to 98</translation>
    </message>
    <message>
        <source>Ответ</source>
        <translation>Answer</translation>
    </message>
    <message>
        <source>Сохранить ответ в текстовый файл</source>
        <translation>Save the answer to a text file</translation>
    </message>
    <message>
        <source>Уменьшить размеры на 1 и поставить в матрицу ответ без первой строки и первого столбца</source>
        <translation>Make both sizes 1 smaller and put the answer, without its first row and first column, into the matrix</translation>
    </message>
    <message>
        <source>Засунуть ответ в матрицу =&gt;</source>
        <translation>Put the answer into the matrix =&gt;</translation>
    </message>
    <message>
        <source>Прибавить к каждой строке ниже первой первую строку, умноженную на множитель слева, и вывести ответ</source>
        <translation>Add the first row, times the factor on the left, to every row below it, and show the answer</translation>
    </message>
    <message>
        <source>Вычислить</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>Сохранить матрицу в текстовый файл</source>
        <translation>Save the matrix to a text file</translation>
    </message>
    <message>
        <source>Строка 2: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 2: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Строка 3: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 3: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Строка 4: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 4: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Строка 5: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 5: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Строка 6: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 6: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Строка 7: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 7: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Строка 8: множитель, с которым к ней прибавляется первая строка</source>
        <translation>Row 8: the factor by which the first row is added to it</translation>
    </message>
    <message>
        <source>Подобрать множители слева так, чтобы под первой строкой в первом столбце получились нули</source>
        <translation>Pick the factors on the left so that the first column has zeros below the first row</translation>
    </message>
    <message>
        <source>Подобрать</source>
        <translation>Pick</translation>
    </message>
    <message>
        <source>Матрица</source>
        <translation>Matrix</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>5</source>
        <translation>5</translation>
    </message>
    <message>
        <source>6</source>
        <translation>6</translation>
    </message>
    <message>
        <source>7</source>
        <translation>7</translation>
    </message>
    <message>
        <source>Корзина: очистить все семь буферов</source>
        <translation>Recycle bin: empty all seven buffers</translation>
    </message>
    <message>
        <source>Вернуть всем множителям справа значение 1</source>
        <translation>Set every factor on the right back to 1</translation>
    </message>
    <message>
        <source>!Сброс!</source>
        <translation>!Reset!</translation>
    </message>
    <message>
        <source>Умножить каждую строку на её множитель справа</source>
        <translation>Multiply each row by its factor on the right</translation>
    </message>
    <message>
        <source>Множитель строки 1 для умножения и деления</source>
        <translation>Factor of row 1 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 2 для умножения и деления</source>
        <translation>Factor of row 2 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 3 для умножения и деления</source>
        <translation>Factor of row 3 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 4 для умножения и деления</source>
        <translation>Factor of row 4 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 5 для умножения и деления</source>
        <translation>Factor of row 5 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 6 для умножения и деления</source>
        <translation>Factor of row 6 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 7 для умножения и деления</source>
        <translation>Factor of row 7 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Множитель строки 8 для умножения и деления</source>
        <translation>Factor of row 8 for multiplying and dividing</translation>
    </message>
    <message>
        <source>Разделить каждую строку на её множитель справа</source>
        <translation>Divide each row by its factor on the right</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>Номер строки, которая умножается на множитель и прибавляется</source>
        <translation>Number of the row that is multiplied by the factor and added</translation>
    </message>
    <message>
        <source>Множитель, на который умножается строка сверху</source>
        <translation>Factor by which the row above is multiplied</translation>
    </message>
    <message>
        <source>Номер строки, к которой прибавляется</source>
        <translation>Number of the row it is added to</translation>
    </message>
    <message>
        <source>Прибавить к строке снизу строку сверху, умноженную на множитель</source>
        <translation>Add the row above, times the factor, to the row below</translation>
    </message>
    <message>
        <source>=</source>
        <translation>=</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Журнал</source>
        <translation>Journal</translation>
    </message>
    <message>
        <source>Ctrl+J</source>
        <translation>Ctrl+J</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Справка</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Буфер %1: щелчок вставляет матрицу, правая кнопка очищает</source>
        <translation>Buffer %1: a click puts its matrix into the grid, the right button empties it</translation>
    </message>
    <message>
        <source>Пустой буфер %1: щелчок сохраняет матрицу</source>
        <translation>Empty buffer %1: a click stores the matrix in it</translation>
    </message>
    <message>
        <source>Задание…</source>
        <translation>Exercise…</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Сохранить ответ</source>
        <translation>Save Answer</translation>
    </message>
    <message>
        <source>Укажите путь для сохранения</source>
        <translation>Enter the path to save to</translation>
    </message>
    <message>
        <source>:\</source>
        <translation>:\</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Дописать ответ в конец файла или создать файл</source>
        <translation>Append the answer to the end of the file, or create the file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Закрыть окно, не сохраняя</source>
        <translation>Close the window without saving</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Буква диска
C: — домашняя папка, Z: — корень</source>
        <translation>Drive letter
C: is your home folder, Z: the root of the file system</translation>
    </message>
    <message>
        <source>Имя файла; папки разделяются знаком \ или /
C: — домашняя папка, Z: — корень</source>
        <translation>File name; folders are separated by \ or /
C: is your home folder, Z: the root of the file system</translation>
    </message>
    <message>
        <source>Расширение имени файла
C: — домашняя папка, Z: — корень</source>
        <translation>File name extension
C: is your home folder, Z: the root of the file system</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Шрифт окна ответа</source>
        <translation>Answer window font</translation>
    </message>
    <message>
        <source>Размер шрифта = 14</source>
        <translation>Font size = 14</translation>
    </message>
    <message>
        <source>Размер шрифта окна ответа в пунктах</source>
        <translation>Font size of the answer window, in points</translation>
    </message>
    <message>
        <source>Шрифт ввода матрицы</source>
        <translation>Matrix input font</translation>
    </message>
    <message>
        <source>Размер шрифта = 10</source>
        <translation>Font size = 10</translation>
    </message>
    <message>
        <source>Размер шрифта матрицы в пунктах</source>
        <translation>Font size of the matrix, in points</translation>
    </message>
    <message>
        <source>Выбрать шрифт окна ответа</source>
        <translation>Choose the font of the answer window</translation>
    </message>
    <message>
        <source>Задать шрифт ответа</source>
        <translation>Set answer font</translation>
    </message>
    <message>
        <source>Выбрать шрифт матрицы</source>
        <translation>Choose the font of the matrix</translation>
    </message>
    <message>
        <source>Задать шрифт матрицы</source>
        <translation>Set matrix font</translation>
    </message>
    <message>
        <source>Закрыть окно; изменения уже действуют</source>
        <translation>Close the window; the changes already apply</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Размер шрифта = %1</source>
        <translation>Font size = %1</translation>
    </message>
    <message>
        <source>Клетки и поля множителей принимают дроби, операции пишут точные значения (Ctrl+D)</source>
        <translation>Cells and factor fields take fractions, operations write exact values (Ctrl+D)</translation>
    </message>
    <message>
        <source>Точные дроби</source>
        <translation>Exact fractions</translation>
    </message>
    <message>
        <source>Записать каждую видимую клетку заново в виде, принятом сейчас (одним шагом отмены)</source>
        <translation>Write every visible cell anew in the current form (one undo step)</translation>
    </message>
    <message>
        <source>Переписать клетки</source>
        <translation>Rewrite the cells</translation>
    </message>
    <message>
        <source>Шаги считает ученик, программа проверяет их точно (Ctrl+Shift+P)</source>
        <translation>The student works out the steps, the program checks them exactly (Ctrl+Shift+P)</translation>
    </message>
    <message>
        <source>Практика</source>
        <translation>Practice</translation>
    </message>
    <message>
        <source>Что говорит проверка неверного шага</source>
        <translation>What a check of a wrong step tells</translation>
    </message>
    <message>
        <source>Только верно или неверно</source>
        <translation>Only right or wrong</translation>
    </message>
    <message>
        <source>Отмечать неверные клетки</source>
        <translation>Mark the wrong cells</translation>
    </message>
    <message>
        <source>Отмечать и показывать верные значения</source>
        <translation>Mark them and show right values</translation>
    </message>
    <message>
        <source>Проверка говорит:</source>
        <translation>A check tells:</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>  Это эксперементальная программа, служащая для 
приведения матрицы к треугольному виду, она 
облегчит выполнение операций над матрицами.
Авторы программы: команда разработчиков
проекта Тривикс.
Свои предложения и дополнения присылайте
по адресу trivix@example.org</source>
        <translation>  This is an experimental program for bringing 
a matrix to triangular form; it makes 
working with matrices easier.
Written by the team of developers
of the Trivix project.
Please send your suggestions and additions
to trivix@example.org</translation>
    </message>
    <message>
        <source>Закрыть окно</source>
        <translation>Close the window</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Сохранить матрицу</source>
        <translation>Save Matrix</translation>
    </message>
    <message>
        <source>Укажите путь для сохранения</source>
        <translation>Enter the path to save to</translation>
    </message>
    <message>
        <source>:\</source>
        <translation>:\</translation>
    </message>
    <message>
        <source>.</source>
        <translation>.</translation>
    </message>
    <message>
        <source>Дописать матрицу в конец файла или создать файл</source>
        <translation>Append the matrix to the end of the file, or create the file</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Закрыть окно, не сохраняя</source>
        <translation>Close the window without saving</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Буква диска
C: — домашняя папка, Z: — корень</source>
        <translation>Drive letter
C: is your home folder, Z: the root of the file system</translation>
    </message>
    <message>
        <source>Имя файла; папки разделяются знаком \ или /
C: — домашняя папка, Z: — корень</source>
        <translation>File name; folders are separated by \ or /
C: is your home folder, Z: the root of the file system</translation>
    </message>
    <message>
        <source>Расширение имени файла
C: — домашняя папка, Z: — корень</source>
        <translation>File name extension
C: is your home folder, Z: the root of the file system</translation>
    </message>
</context>
<context>
    <name>TrivixError</name>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>&apos;%1&apos; is not a valid floating point value</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; is not a valid integer value</translation>
    </message>
    <message>
        <source>Floating point division by zero</source>
        <translation>Floating point division by zero</translation>
    </message>
    <message>
        <source>Invalid floating point operation</source>
        <translation>Invalid floating point operation</translation>
    </message>
    <message>
        <source>Floating point overflow</source>
        <translation>Floating point overflow</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>I/O error %1</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>File not found</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Invalid filename</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>File access denied</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Read beyond end of file</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disk full</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Invalid numeric input</translation>
    </message>
</context>
<context>
    <name>Worksheet</name>
    <message>
        <source>Столбец нулей: задание не доходит до 1 × 1</source>
        <translation>A column of zeros: the exercise does not come down to 1 × 1</translation>
    </message>
    <message>
        <source>Задание %1 (код %2)</source>
        <translation>Exercise %1 (code %2)</translation>
    </message>
    <message>
        <source>целые числа на всём пути</source>
        <translation>whole numbers all the way</translation>
    </message>
    <message>
        <source>простые дроби</source>
        <translation>simple fractions</translation>
    </message>
    <message>
        <source>нужна перестановка строк</source>
        <translation>a row swap needed</translation>
    </message>
    <message>
        <source>вырожденная: det A = 0</source>
        <translation>singular: det A = 0</translation>
    </message>
    <message>
        <source>Приведите матрицу A к треугольному виду и найдите det A. Вид заданий: %1.</source>
        <translation>Bring the matrix A to triangular form and find det A. Kind of the exercises: %1.</translation>
    </message>
    <message>
        <source>Журнал не нашёл det A задания %1</source>
        <translation>The journal found no det A for the exercise %1</translation>
    </message>
    <message>
        <source>russian</source>
        <comment>babel&apos;s name of the worksheet&apos;s language</comment>
        <translation>english</translation>
    </message>
    <message>
        <source>Задания</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <source>Ответы</source>
        <translation>Answers</translation>
    </message>
</context>
</TS>
