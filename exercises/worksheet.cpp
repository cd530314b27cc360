/*
 * Builds a class worksheet with its answer key by working each generated exercise through the
 * program's own operations and collecting what the journal wrote. ClassSet yields the exercises,
 * Work turns each into a Worked with its entries and determinant, and the two worksheet functions
 * render a list of these as LaTeX or plain text. Work uses a fresh Worker per exercise, so no
 * sheet, array or journal state passes from one exercise to the next. The exercise must be typed
 * in before it is reduced, because the reduction reads the size and entries from the sheet.
 */
#include "exercises/worksheet.h"

#include "core/errors.h"
#include "core/numbertext.h"
#include "journal/journal.h"
#include "journal/layout.h"
#include "ops/operation.h"
#include "ops/plainsheet.h"

#include <QCoreApplication>

namespace exercises {

namespace {

using journal::Style;

// The plain sheet with the journal following it, as the main window's history shows it each step.
class Worker {
public:
    // The section name is set before observe, so that it is there when the journal takes in the
    // typed matrix as one step.
    void typeIn(const Exercise& e)
    {
        const SheetTexts before = sheet_.texts;
        book_.nameNextSection(SectionName(e.parameters));
        WriteExercise(sheet_, e);
        book_.observe(before, sheet_.texts, true);
    }

    // A TrivixError from the operation does not leave this method: the journal is told that the
    // step did not complete, along with the texts as they then stand. Callers learn of a failure
    // only through the journal, which is why Work checks the outcome at the end.
    void run(Operation operation)
    {
        // Taken before the operation runs, since observe is given the texts from both sides of the
        // step.
        const SheetTexts before = sheet_.texts;
        journal::StepReport report(book_.state());
        bool completed = true;
        try {
            RunOperation(operation, sheet_, arrays_, &report);
        } catch (const TrivixError&) {
            completed = false;
        }
        book_.observe(before, sheet_.texts, completed, &report);
    }

    // Down to 1 × 1; a 1 × 1 exercise opens its section with a Compute, which knows det A at once.
    void reduce()
    {
        if (sheet_.value(Spin::bb) == 1)
            run(Operation::Compute);
        // The size is read from the sheet again each round, because the operations change it.
        while (sheet_.value(Spin::bb) > 1) {
            const int rows = sheet_.value(Spin::bb);
            int pivot = 1;
            // Looks down column 1 for the first nonzero entry; a cell without a value counts as
            // zero. With 0, 0, 3 in the column, pivot stops at 3 and rows 1 and 3 are swapped;
            // with 5 on top it stays 1 and no swap is made.
            while (pivot <= rows && book_.cellValue(1, pivot, sheet_.cell(1, pivot)).value_or(0) == 0)
                ++pivot;
            if (pivot > rows)
                throw TrivixError(QCoreApplication::translate("Worksheet", "Столбец нулей: задание не доходит до 1 × 1"));
            if (pivot != 1) {
                SetParameters(sheet_, OperationParameters{Operation::SwapRows, rows, rows, 1, pivot, {}});
                run(Operation::SwapRows);
            }
            run(Operation::Pick);
            run(Operation::Compute);
            run(Operation::PutBack);
        }
    }

    const journal::Journal& book() const { return book_; }

private:
    PlainSheet sheet_;
    EliminationArrays arrays_;
    journal::Journal book_;
};

journal::Matrix MatrixOf(const Exercise& e)
{
    journal::Matrix m;
    m.rows = m.columns = e.size;
    for (int r = 0; r < e.size; ++r)
        for (int c = 0; c < e.size; ++c) {
            // Cells are stored row by row: in a 3 × 3 matrix, r = 1 and c = 2 land at index 1 · 3
            // + 2 = 5.
            const Rational& q = e.a[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            m.cells.push_back(journal::MatrixCell{q, FormatExact(q)});
        }
    return m;
}

QString Title(int k, const Exercise& e)
{
    return QCoreApplication::translate("Worksheet", "Задание %1 (код %2)").arg(FormatCount(k), Code(e.parameters));
}

QString KindWords(Kind kind)
{
    switch (kind) {
    case Kind::Whole:
        return QCoreApplication::translate("Worksheet", "целые числа на всём пути");
    case Kind::Fractions:
        return QCoreApplication::translate("Worksheet", "простые дроби");
    case Kind::Swap:
        return QCoreApplication::translate("Worksheet", "нужна перестановка строк");
    // Leaves the switch for the return below it, so every path yields a text.
    case Kind::Singular:
        break;
    }
    return QCoreApplication::translate("Worksheet", "вырожденная: det A = 0");
}

// The kind is taken from the first exercise alone, so the list must hold a single kind; an empty
// list leaves the kind blank.
QString Instructions(const std::vector<Worked>& worked)
{
    const QString kind = worked.empty() ? QString() : KindWords(worked.front().exercise.parameters.kind);
    return QCoreApplication::translate("Worksheet", "Приведите матрицу A к треугольному виду и найдите det A. Вид заданий: %1.").arg(kind);
}

// The entries the key shows: the section's last one (the summary), or all of them.
std::vector<journal::Entry> KeyEntries(const Worked& w, bool steps)
{
    // The empty check also guards back() below, which is undefined on an empty vector.
    if (steps || w.entries.empty())
        return w.entries;
    return {w.entries.back()};
}

}  // namespace

std::vector<Exercise> ClassSet(const Parameters& parameters, int count)
{
    std::vector<Exercise> set;
    for (int k = 0; k < count; ++k) {
        Parameters p = parameters;
        // The mask wraps the seed: FFFF with k = 1 gives 10000 hexadecimal, which becomes 0000.
        p.seed = (parameters.seed + static_cast<std::uint32_t>(k)) & MaxSeed;
        set.push_back(Generate(p));
    }
    return set;
}

Worked Work(const Exercise& exercise)
{
    Worker worker;
    worker.typeIn(exercise);
    worker.reduce();
    const journal::Journal& book = worker.book();
    Worked w{exercise, {}, 0};
    for (std::size_t i = book.first(); i < book.size(); ++i)
        w.entries.push_back(book.entry(i));
    // An exercise whose last entry carries no determinant is refused here, which also makes the
    // dereference below valid.
    if (w.entries.empty() || !w.entries.back().detA)
        throw TrivixError(QCoreApplication::translate("Worksheet", "Журнал не нашёл det A задания %1").arg(Code(exercise.parameters)));
    w.det = *w.entries.back().detA;
    return w;
}

QString WorksheetLatex(const std::vector<Worked>& worked, bool steps)
{
    // Only prose goes through this escaping; matrices and determinant lines already arrive as
    // LaTeX, and escaping them would break their commands.
    const auto words = [](const QString& text) { return journal::layout::LatexText(text); };
    // The journalfit command shrinks a formula wider than 0.75 of the line to that width and
    // leaves a narrower one at its natural size.
    QString out = QStringLiteral("\\documentclass{article}\n\\usepackage[T2A]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
                                 "\\usepackage{graphicx}\n\\usepackage[") +
                  QCoreApplication::translate("Worksheet", "russian", "babel's name of the worksheet's language") +
                  QStringLiteral("]{babel}\n\\usepackage{amsmath}\n"
                                 "\\providecommand{\\journalfit}[1]{\\resizebox{\\ifdim\\width>0.75\\linewidth 0.75\\linewidth\\else\\width\\fi}{!}{$\\displaystyle #1$}}\n"
                                 "\\begin{document}\n");
    out += QStringLiteral("\\section*{") + words(QCoreApplication::translate("Worksheet", "Задания")) + QStringLiteral("}\n") + words(Instructions(worked)) + QStringLiteral("\n\n");
    for (std::size_t k = 0; k < worked.size(); ++k) {
        const Exercise& e = worked[k].exercise;
        out += QStringLiteral("\\subsection*{") + words(Title(static_cast<int>(k) + 1, e)) + QStringLiteral("}\n\\[ A = ") +
               journal::layout::MatrixLines(MatrixOf(e), Style::Latex) + QStringLiteral(" \\]\n\n");
    }
    out += QStringLiteral("\\newpage\n\\section*{") + words(QCoreApplication::translate("Worksheet", "Ответы")) + QStringLiteral("}\n");
    // The same order and numbering as in the first loop, so answer k + 1 belongs to exercise k +
    // 1.
    for (std::size_t k = 0; k < worked.size(); ++k) {
        const Worked& w = worked[k];
        const std::vector<journal::Entry> key = KeyEntries(w, steps);
        out += QStringLiteral("\\subsection*{") + words(Title(static_cast<int>(k) + 1, w.exercise)) + QStringLiteral("}\n\\[ ") +
               journal::layout::DetLine(w.det, Style::Latex) + QStringLiteral(" \\]\n") +
               journal::Document(key, key.size(), Style::Latex) + QStringLiteral("\n");
    }
    out += QStringLiteral("\\end{document}\n");
    return out;
}

QString WorksheetText(const std::vector<Worked>& worked, bool steps)
{
    QString out = QCoreApplication::translate("Worksheet", "Задания") + QStringLiteral("\n") + Instructions(worked) + QStringLiteral("\n");
    for (std::size_t k = 0; k < worked.size(); ++k) {
        const Exercise& e = worked[k].exercise;
        out += QStringLiteral("\n== ") + Title(static_cast<int>(k) + 1, e) + QStringLiteral(" ==\nA =\n") +
               journal::layout::MatrixLines(MatrixOf(e), Style::Plain);
    }
    // The form feed starts the answers on a new page when the text is printed.
    out += QStringLiteral("\n\f") + QCoreApplication::translate("Worksheet", "Ответы") + QStringLiteral("\n");
    for (std::size_t k = 0; k < worked.size(); ++k) {
        const Worked& w = worked[k];
        const std::vector<journal::Entry> key = KeyEntries(w, steps);
        out += QStringLiteral("\n== ") + Title(static_cast<int>(k) + 1, w.exercise) + QStringLiteral(" ==\n") +
               journal::layout::DetLine(w.det, Style::Plain) + QStringLiteral("\n\n") +
               journal::Document(key, key.size(), Style::Plain);
    }
    return out;
}

}  // namespace exercises
