#include "journal/entrytext.h"

#include "journal/layout.h"
#include "journal/styledtext.h"
#include "journal/summarytext.h"
#include "core/numbertext.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace journal {

namespace {

// An entry's text: the section it opens, the operation's line and the matrix after it, the
// ledger's line.
class Writer {
public:
    Writer(const StepFacts& step, const LedgerStep& ledger)
        : step_(step), ledger_(ledger),
          stopped_(step.completed ? QString() : QCoreApplication::translate("Journal", " (прервано ошибкой)"))
    {
    }

    void write(Entry& entry, int section)
    {
        if (ledger_.opensSection)
            opening(section);
        switch (step_.operation.operation) {
        case Operation::Pick:
            pick();
            break;
        case Operation::Compute:
            compute();
            break;
        case Operation::SwapRows:
        case Operation::SwapColumns:
            swap();
            break;
        case Operation::MultiplyRows:
        case Operation::DivideRows:
            scaling();
            break;
        case Operation::CombineRows:
            combination();
            break;
        case Operation::PutBack:
            putBack();
            break;
        case Operation::Other:
            break;
        }
        closing();
        entry.screen = text_.text(Style::Screen);
        entry.plain = text_.text(Style::Plain);
        entry.latex = text_.text(Style::Latex);
        if (ledger_.summary)
            WriteSummary(*ledger_.summary, entry);
    }

private:
    void opening(int section)
    {
        const QString title = QCoreApplication::translate("Journal", "Раздел %1").arg(FormatCount(section));
        text_.line(
            [&](Style s) {
                return s == Style::Screen ? QStringLiteral("\u2500\u2500 ") + title + QStringLiteral(" \u2500\u2500")
                                          : QStringLiteral("== ") + title + QStringLiteral(" ==");
            },
            QStringLiteral("\\textbf{") + title + QLatin1Char('}'));
        if (!ledger_.name.isEmpty())
            text_.line([&](Style) { return ledger_.name; }, layout::LatexText(ledger_.name));
        if (ledger_.restartsAfter > 0) {
            const QString again = QCoreApplication::translate(
                "Journal", "Цепочка раздела %1 прервалась; %2 считается заново от матрицы, с которой начат этот раздел.");
            const QString number = FormatCount(ledger_.restartsAfter);
            text_.line([&](Style) { return again.arg(number, QStringLiteral("det A")); },
                       LatexWith(again.arg(number, QStringLiteral("%1")), {QStringLiteral("\\det A")}));
        }
        text_.line([](Style) { return QStringLiteral("A ="); });
        text_.matrix(step_.matrixBefore, QStringLiteral("A &= "));
        if (ledger_.notStarted) {
            text_.broken(*ledger_.notStarted);
        } else if (ledger_.openedWithDet) {
            text_.line([&](Style s) { return layout::DetLine(*ledger_.openedWithDet, s); },
                       Math(layout::DetLine(*ledger_.openedWithDet, Style::Latex)));
        } else {
            const QString named = QCoreApplication::translate("Journal", "%1 — текущая матрица (сейчас %2): %3");
            text_.line([&](Style s) { return named.arg(QStringLiteral("M"), QStringLiteral("M = A"), layout::LedgerLine(1, s)); },
                       LatexWith(named, {QStringLiteral("M"), QStringLiteral("M = A"), layout::LedgerLine(1, Style::Latex)}));
        }
        text_.blank();  // the first matrix stands apart from the operation that follows
    }

    // An operation's line: its name, its items (or `none` where it has none), and whether an
    // error ended it; in LaTeX the items as formulas.
    QString said(const QString& name, const QStringList& items, const QString& none, Style style) const
    {
        if (style == Style::Latex)
            return layout::LatexText(name) + (items.isEmpty() ? layout::LatexText(none) : MathList(items)) +
                   layout::LatexText(stopped_);
        return name + (items.isEmpty() ? none : Joined(items)) + stopped_;
    }

    // An operation's line with no matrix after it, in LaTeX a line of words.
    void line(const QString& name, const std::function<QStringList(Style)>& labels, const QString& none)
    {
        text_.line([&](Style s) { return said(name, labels(s), none, s); });
        text_.latex(said(name, labels(Style::Latex), none, Style::Latex));
    }

    // The operation's line, then the matrix after it: in LaTeX over the arrow that joins it to
    // the one before, or, for a list of several, as a line of words above a bare arrow.
    void step(const QString& operationName, const std::function<QStringList(Style)>& labels, const QString& none,
              const Matrix& matrix)
    {
        // A step of the student's own says so in front of it, in place of the operation's name.
        const QString name = step_.byStudent ? QCoreApplication::translate("Journal", "Ученик: ") : operationName;
        text_.line([&](Style s) { return said(name, labels(s), none, s); });
        const QStringList items = labels(Style::Latex);
        if (items.size() == 1 && name.isEmpty() && stopped_.isEmpty()) {
            text_.matrix(matrix, QStringLiteral("&\\xrightarrow{\\textstyle ") + items.front() + QStringLiteral("} "));
            return;
        }
        text_.latex(said(name, items, none, Style::Latex) + (items.isEmpty() ? QString() : QStringLiteral(":")));
        text_.matrix(matrix, QStringLiteral("&\\longrightarrow "));
    }

    // A row's or column's number in the section's A: after each Put back the matrix's first
    // row and column are one further into A.
    int inA(int line) const { return line + ledger_.finished; }

    void pick()
    {
        // The fields written: y2 onwards, one for each write made, each named by its row in A.
        const int last = static_cast<int>(step_.written) + 1;
        line(
            QCoreApplication::translate("Journal", "Множители, обнуляющие первый столбец (Подобрать): "),
            [&](Style s) {
                QStringList items;
                for (int k = 2; k <= last; ++k)
                    items.append(layout::FactorLabel(inA(k), step_.out.factor(Factor::y, k), step_.after.factor(Factor::y, k), s));
                return items;
            },
            QCoreApplication::translate("Journal", "множителей нет"));
    }

    void compute()
    {
        const auto labels = [&](Style s) {
            QStringList items;
            for (const FactorUsed& f : step_.operation.factors)
                if (!f.value || sgn(*f.value) != 0)
                    items.append(layout::CombineLabel(inA(f.number), inA(1), f.value, f.text, s));
            return items;
        };
        const QString name = QCoreApplication::translate("Journal", "Вычислить: ");
        const QString none = QCoreApplication::translate("Journal", "строки не изменились");
        if (!ResultWritten(step_.after, step_.completed) || !step_.computedAfter.read) {
            line(name, labels, none);
            return;
        }
        // A negative loop count computes nothing, as an empty size text does.
        Matrix result;
        result.rows = std::max(step_.operation.rows, 0);
        result.columns = std::max(step_.operation.columns, 0);
        for (int r = 1; r <= result.rows; ++r)
            for (int c = 1; c <= result.columns; ++c)
                result.cells.push_back(MatrixCell{step_.computedAfter.result[CellIndex(c, r)], QString()});
        step(name, labels, none, result);
    }

    void swap()
    {
        const OperationParameters& w = step_.operation;
        const bool rows = w.operation == Operation::SwapRows;
        step({}, [&](Style s) { return QStringList{layout::SwapLabel(rows, inA(w.first), inA(w.second), s)}; }, {}, step_.matrixAfter);
    }

    // Each row with its factor as the field gives it (a division by its divisor), those whose
    // row is multiplied by exactly 1 left out.
    void scaling()
    {
        const bool divide = step_.operation.operation == Operation::DivideRows;
        step(
            {},
            [&](Style s) {
                QStringList items;
                for (const FactorUsed& f : step_.operation.factors)
                    if (!f.value || *f.value != 1)
                        items.append(layout::ScaleLabel(inA(f.number), f.value, f.text, divide, s));
                return items;
            },
            QCoreApplication::translate("Journal", "все множители равны 1"), step_.matrixAfter);
    }

    void combination()
    {
        const OperationParameters& used = step_.operation;
        const FactorUsed& f = used.factors.front();
        step({}, [&](Style s) { return QStringList{layout::CombineLabel(inA(used.second), inA(used.first), f.value, f.text, s)}; },
             {}, step_.matrixAfter);
    }

    void putBack()
    {
        const Matrix& before = step_.matrixBefore;
        const std::optional<Rational> pivot =
            before.cells.empty() || ledger_.broke ? std::nullopt : before.cells.front().value;
        // The mathematics first, the button that did it after, in its own caption; where the
        // ledger broke, the button's caption alone.
        const QString button = QCoreApplication::translate("Journal", "Засунуть ответ в матрицу =>");
        const QString cleared = QCoreApplication::translate(
            "Journal", "Под ведущим элементом %1 нули, вычёркиваем первую строку и первый столбец (%2)");
        text_.line([&](Style s) {
            return (pivot ? cleared.arg(QLatin1Char('[') + RationalText(*pivot, s) + QLatin1Char(']'), button) : button) +
                   stopped_;
        });
        text_.latex((pivot ? LatexWith(cleared.arg(QStringLiteral("%1"), button),
                                       {QStringLiteral("\\boxed{\\textstyle ") + RationalText(*pivot, Style::Latex) +
                                        QLatin1Char('}')})
                           : layout::LatexText(button)) +
                    layout::LatexText(stopped_) + QLatin1Char(':'));
        text_.matrix(step_.matrixAfter, QStringLiteral("&\\longrightarrow "));
    }

    // The ledger's line after an operation that changes the matrix: why it stops, det A itself
    // for a 1 × 1 matrix, or det A = factor · det M, each with how it came.
    void closing()
    {
        if (ledger_.broke) {
            text_.broken(*ledger_.broke);
        } else if (ledger_.det) {
            std::vector<Rational> terms;
            for (const Rational& t : {ledger_.previous, ledger_.multiplier})
                if (t != 1)
                    terms.push_back(t);
            terms.push_back(ledger_.entry.value_or(*ledger_.det));
            text_.line([&](Style s) { return layout::DetLine(terms, *ledger_.det, s); },
                       Math(layout::DetLine(terms, *ledger_.det, Style::Latex)));
        } else if (ledger_.factor) {
            text_.line([&](Style s) { return layout::LedgerLine(ledger_.previous, ledger_.multiplier, *ledger_.factor, s); },
                       Math(layout::LedgerLine(ledger_.previous, ledger_.multiplier, *ledger_.factor, Style::Latex)));
        }
        if (ledger_.ends)
            text_.broken(*ledger_.ends);
    }

    const StepFacts& step_;
    const LedgerStep& ledger_;
    const QString stopped_;
    StyledText text_;
};

}  // namespace

// Fills the three texts and the summary piece of the entry. The section number is used only when
// the ledger says that this step opens a section.
void WriteEntry(Entry& entry, const StepFacts& step, const LedgerStep& ledger, int section)
{
    Writer(step, ledger).write(entry, section);
}

}  // namespace journal
