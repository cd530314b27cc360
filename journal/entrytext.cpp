#include "journal/entrytext.h"

#include "journal/layout.h"
#include "core/longtext.h"
#include "core/numbertext.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <functional>

namespace journal {

namespace {

// A reason of a broken ledger, in the screen and plain styles.
struct Reason {
    QString screen;
    QString plain;
};

Reason SameForBoth(const QString& text) { return {text, text}; }

QString EntryName(int row, int column, Style style)
{
    if (style == Style::Screen)
        return QStringLiteral("a") + layout::Row(row, style).mid(1) + layout::Row(column, style).mid(1);
    return QStringLiteral("a(") + FormatCount(row) + QLatin1Char(',') + FormatCount(column) + QLatin1Char(')');
}

QString BrokenLine(const QString& reason) { return QCoreApplication::translate("Journal", "det A: цепочка прервана: %1").arg(reason); }

Reason Said(const Break& b)
{
    switch (b.reason) {
    case Break::Reason::NotSquare: {
        const auto tell = [&](const QString& times) {
            return QCoreApplication::translate("Journal", "матрица %1 не квадратная")
                .arg(FormatCount(b.first) + times + FormatCount(b.second));
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::NotANumber: {
        const auto tell = [&](Style s) {
            return QCoreApplication::translate("Journal", "элемент %1 не число: \u00ab%2\u00bb")
                .arg(EntryName(b.first, b.second, s), WithMiddleLeftOut(b.text));
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    case Break::Reason::Interrupted:
        return SameForBoth(QCoreApplication::translate("Journal", "операция прервана ошибкой, когда матрица уже изменилась"));
    case Break::Reason::LineOutside:
        return SameForBoth((b.rows ? QCoreApplication::translate("Journal", "строка %1 за пределами матрицы")
                                   : QCoreApplication::translate("Journal", "столбец %1 за пределами матрицы"))
                               .arg(FormatCount(b.first)));
    case Break::Reason::TimesZero:
        return SameForBoth(QCoreApplication::translate("Journal", "строка %1 умножена на 0").arg(FormatCount(b.first)));
    case Break::Reason::RowAddedOutside:
        return SameForBoth(QCoreApplication::translate("Journal", "к строке %1 прибавлена строка %2 за пределами матрицы")
                               .arg(FormatCount(b.first), FormatCount(b.second)));
    case Break::Reason::OtherMatrix:
        return SameForBoth(QCoreApplication::translate("Journal", "«Засунуть ответ» взял результат «Вычислить» над другой матрицей"));
    case Break::Reason::AlreadyOneByOne: {
        const auto tell = [](const QString& times) {
            return QCoreApplication::translate("Journal", "матрица уже %1, «Засунуть ответ» её не уменьшает")
                .arg(QStringLiteral("1") + times + QStringLiteral("1"));
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::ResizedTo: {
        const auto tell = [&](const QString& times) {
            return QCoreApplication::translate("Journal", "размер матрицы изменён на %1")
                .arg(FormatCount(b.first) + times + FormatCount(b.second));
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::CellChanged: {
        const auto tell = [&](Style s) {
            return QCoreApplication::translate("Journal", "элемент %1 изменён на %2")
                .arg(EntryName(b.first, b.second, s), layout::Value(b.value, b.text, s));
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    case Break::Reason::CellsChanged:
        return SameForBoth(QCoreApplication::translate("Journal", "изменено элементов матрицы: %1").arg(FormatCount(b.first)));
    case Break::Reason::NotZeroBelow: {
        const auto tell = [&](Style s) {
            return QCoreApplication::translate("Journal", "после «Вычислить» элемент %1 = %2, а не 0")
                .arg(EntryName(b.first, b.second, s), layout::Value(b.value, QStringLiteral("?"), s));
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    }
    return {};
}

// A line of words with formulas in it, for LaTeX: the words as text, each formula given in the
// style Latex put in $…$.
QString LatexWords(const QString& words) { return QStringLiteral("\\intertext{") + words + QStringLiteral("}\n"); }
QString Math(const QString& formula) { return QLatin1Char('$') + formula + QLatin1Char('$'); }

// Words for LaTeX with formulas in them: `pattern`'s %1, %2, … are the formulas (in LaTeX
// already), the rest is escaped as text.
QString LatexWith(const QString& pattern, const QStringList& formulas)
{
    QString words = pattern;
    for (qsizetype i = 0; i < formulas.size(); ++i)
        words = words.arg(QChar(0xe000 + static_cast<int>(i)));
    words = layout::LatexText(words);
    for (qsizetype i = 0; i < formulas.size(); ++i)
        words.replace(layout::LatexText(QChar(0xe000 + static_cast<int>(i))), Math(formulas[i]));
    return words;
}

// The text of one entry in the three styles, built piece by piece. Its LaTeX is a list of items
// (see Entry): lines of words and the rows of the chain of matrices that Document lays out.
class EntryText {
public:
    // A line in the screen and plain styles, and as a line of words in LaTeX (`latex` its text
    // there; none for a line LaTeX leaves out).
    void line(const std::function<QString(Style)>& text, const QString& latex = {})
    {
        parts_[0] += text(Style::Screen) + QLatin1Char('\n');
        parts_[1] += text(Style::Plain) + QLatin1Char('\n');
        if (!latex.isEmpty())
            parts_[2] += LatexWords(latex);
    }
    void latex(const QString& words) { parts_[2] += LatexWords(words); }
    void blank()
    {
        parts_[0] += QLatin1Char('\n');
        parts_[1] += QLatin1Char('\n');
    }
    // The matrix, in LaTeX as a row of the chain: `joint` before it ("A &= ", "&\xrightarrow{…} ").
    void matrix(const Matrix& m, const QString& joint)
    {
        parts_[0] += layout::MatrixLines(m, Style::Screen);
        parts_[1] += layout::MatrixLines(m, Style::Plain);
        parts_[2] += joint + layout::MatrixLines(m, Style::Latex) + QLatin1Char('\n');
    }
    void broken(const Break& b)
    {
        const Reason reason = Said(b);
        parts_[0] += BrokenLine(reason.screen) + QLatin1Char('\n');
        parts_[1] += BrokenLine(reason.plain) + QLatin1Char('\n');
        parts_[2] += LatexWords(layout::LatexText(BrokenLine(reason.plain), layout::WordBreaks::InLongWords));
    }
    void finish(Entry& entry)
    {
        entry.screen = parts_[0];
        entry.plain = parts_[1];
        entry.latex = parts_[2];
    }

private:
    std::array<QString, 3> parts_;
};

QString Joined(const QStringList& items, Style style)
{
    return items.join(style == Style::Latex ? QStringLiteral(", ") : QStringLiteral(", "));
}

// A list of formulas for a LaTeX line of words: each in $…$, separated by commas.
QString MathList(const QStringList& items)
{
    QStringList math;
    for (const QString& item : items)
        math.append(Math(item));
    return math.join(QStringLiteral(", "));
}

const QString Times1x1 = QStringLiteral("1 \u00d7 1");

QString SummaryTitle()
{
    return QCoreApplication::translate("Journal", "Итог: треугольный вид %1 (ведущие элементы отмечены), %2 — произведение диагонали");
}
QString SummarySign() { return QCoreApplication::translate("Journal", " с учётом перестановок и множителей строк"); }

std::vector<Rational> SummaryTerms(const Summary& summary)
{
    std::vector<Rational> terms;
    if (summary.sign != 1)
        terms.push_back(summary.sign);
    terms.insert(terms.end(), summary.diagonal.begin(), summary.diagonal.end());
    return terms;
}

QString SummaryText(const Summary& summary, Style style)
{
    const QString title = SummaryTitle().arg(QStringLiteral("U"), QStringLiteral("det A")) + (summary.sign != 1 ? SummarySign() : QString());
    return title + QLatin1Char('\n') + layout::MatrixLines(summary.triangular, style) +
           layout::DetLine(SummaryTerms(summary), summary.det, style) + QLatin1Char('\n');
}

// The summary after the entry's texts: U, each pivot in brackets, and det A as the product.
void WriteSummary(const Summary& summary, Entry& entry)
{
    entry.summarized = true;
    entry.screen += QLatin1Char('\n') + SummaryText(summary, Style::Screen);
    entry.plain += QLatin1Char('\n') + SummaryText(summary, Style::Plain);
    entry.latex += LatexWords(LatexWith(SummaryTitle().arg(QStringLiteral("%1"), QStringLiteral("%2")) +
                                            (summary.sign != 1 ? SummarySign() : QString()),
                                        {QStringLiteral("U"), QStringLiteral("\\det A")})) +
                   QStringLiteral("U &= ") + layout::MatrixLines(summary.triangular, Style::Latex) + QLatin1Char('\n') +
                   LatexWords(Math(layout::DetLine(SummaryTerms(summary), summary.det, Style::Latex)));
}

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
        text_.finish(entry);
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

    // The label as the operation's line, then the matrix after it: in LaTeX over the arrow that
    // joins it to the one before, or, for a list of several, as a line of words above a bare arrow.
    void step(const QString& operationName, const std::function<QStringList(Style)>& labels, const QString& none,
              const Matrix& matrix)
    {
        // A step of the student's own says so in front of it, in place of the operation's name.
        const QString name = step_.byStudent ? QCoreApplication::translate("Journal", "Ученик: ") : operationName;
        text_.line([&](Style s) {
            const QStringList items = labels(s);
            return name + (items.isEmpty() ? none : Joined(items, s)) + stopped_;
        });
        const QStringList items = labels(Style::Latex);
        if (items.size() == 1 && name.isEmpty() && stopped_.isEmpty()) {
            text_.matrix(matrix, QStringLiteral("&\\xrightarrow{") + items.front() + QStringLiteral("} "));
            return;
        }
        text_.latex(layout::LatexText(name) + (items.isEmpty() ? layout::LatexText(none) : MathList(items)) +
                    layout::LatexText(stopped_) + (items.isEmpty() ? QString() : QStringLiteral(":")));
        text_.matrix(matrix, QStringLiteral("&\\longrightarrow "));
    }

    void pick()
    {
        // The fields written: y2 onwards, one for each write made.
        const int last = static_cast<int>(step_.written) + 1;
        const auto labels = [&](Style s) {
            QStringList items;
            for (int k = 2; k <= last; ++k)
                items.append(layout::FactorLabel(k, step_.out.factor(Factor::y, k), step_.after.factor(Factor::y, k), s));
            return items;
        };
        const QString name = QCoreApplication::translate("Journal", "Подобрать: ");
        const QString none = QCoreApplication::translate("Journal", "множителей нет");
        text_.line([&](Style s) {
            const QStringList items = labels(s);
            return name + (items.isEmpty() ? none : Joined(items, s)) + stopped_;
        });
        const QStringList items = labels(Style::Latex);
        text_.latex(layout::LatexText(name) + (items.isEmpty() ? layout::LatexText(none) : MathList(items)) +
                    layout::LatexText(stopped_));
    }

    void compute()
    {
        const auto labels = [&](Style s) {
            QStringList items;
            for (const FactorUsed& f : step_.operation.factors)
                if (!f.value || sgn(*f.value) != 0)
                    items.append(layout::CombineLabel(f.number, 1, f.value, f.text, s));
            return items;
        };
        const QString name = QCoreApplication::translate("Journal", "Вычислить: ");
        const QString none = QCoreApplication::translate("Journal", "строки не изменились");
        if (!ResultWritten(step_.after, step_.completed) || !step_.computedAfter.read) {
            text_.line([&](Style s) {
                const QStringList items = labels(s);
                return name + (items.isEmpty() ? none : Joined(items, s)) + stopped_;
            });
            const QStringList items = labels(Style::Latex);
            text_.latex(layout::LatexText(name) + (items.isEmpty() ? layout::LatexText(none) : MathList(items)) +
                        layout::LatexText(stopped_));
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
        step({}, [&](Style s) { return QStringList{layout::SwapLabel(rows, w.first, w.second, s)}; }, {}, step_.matrixAfter);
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
                        items.append(layout::ScaleLabel(f.number, f.value, f.text, divide, s));
                return items;
            },
            QCoreApplication::translate("Journal", "все множители равны 1"), step_.matrixAfter);
    }

    void combination()
    {
        const OperationParameters& used = step_.operation;
        const FactorUsed& f = used.factors.front();
        step({}, [&](Style s) { return QStringList{layout::CombineLabel(used.second, used.first, f.value, f.text, s)}; },
             {}, step_.matrixAfter);
    }

    void putBack()
    {
        const Matrix& before = step_.matrixBefore;
        const std::optional<Rational> pivot =
            before.cells.empty() || ledger_.broke ? std::nullopt : before.cells.front().value;
        const QString name = QCoreApplication::translate("Journal", "Засунуть ответ");
        const QString words = QCoreApplication::translate(
            "Journal", ": под ведущим элементом %1 нули, вычёркиваем первую строку и первый столбец");
        text_.line([&](Style s) {
            return name + (pivot ? words.arg(QLatin1Char('[') + RationalText(*pivot, s) + QLatin1Char(']')) : QString()) + stopped_;
        });
        text_.latex(layout::LatexText(name) +
                    (pivot ? LatexWith(words, {QStringLiteral("\\boxed{\\textstyle ") + RationalText(*pivot, Style::Latex) + QLatin1Char('}')})
                           : QString()) +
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
    EntryText text_;
};

}  // namespace

namespace {

// The rows of the chain and the lines of words of a section, for LaTeX: the lines of words
// between two rows go in \intertext, those before the first and after the last stand as
// paragraphs of their own.
QString LatexSection(const QStringList& items)
{
    const auto isRow = [](const QString& item) { return !item.startsWith(QStringLiteral("\\intertext{")); };
    const auto paragraph = [](const QString& item) {
        return QStringLiteral("\\noindent ") + item.mid(11, item.size() - 12) + QStringLiteral("\\par\n");
    };
    qsizetype firstRow = -1;
    qsizetype lastRow = -1;
    for (qsizetype i = 0; i < items.size(); ++i)
        if (isRow(items[i])) {
            if (firstRow < 0)
                firstRow = i;
            lastRow = i;
        }
    QString out;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (firstRow < 0 || i < firstRow || i > lastRow) {
            if (i == lastRow + 1 && firstRow >= 0)
                out += QStringLiteral("\\end{align*}\n");
            out += paragraph(items[i]);
            continue;
        }
        if (i == firstRow)
            out += QStringLiteral("\\begin{align*}\n");
        out += items[i];
        if (isRow(items[i]) && i < lastRow)
            out += QStringLiteral(" \\\\");
        out += QLatin1Char('\n');
    }
    if (firstRow >= 0 && lastRow == items.size() - 1)
        out += QStringLiteral("\\end{align*}\n");
    return out;
}

// An entry's LaTeX as its items.
QStringList LatexItems(const QString& latex)
{
    QStringList items;
    for (const QString& line : latex.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.startsWith(QStringLiteral("\\intertext{")) || line.startsWith(QLatin1Char('&')) ||
            line.startsWith(QStringLiteral("A &")) || line.startsWith(QStringLiteral("U &")) || items.isEmpty())
            items.append(line);
        else
            items.last() += QLatin1Char('\n') + line;
    }
    return items;
}

// The language of the words, for babel's hyphenation.
QString BabelLanguage() { return QCoreApplication::translate("Journal", "russian", "babel's name of the journal's language"); }

QString FragmentHeader()
{
    return QCoreApplication::translate("Journal", "% Тривикс: журнал шагов.") + QLatin1Char('\n') +
           QCoreApplication::translate("Journal", "% Нужны пакеты (pdflatex):") + QLatin1Char('\n') +
           QStringLiteral("%   \\usepackage[T2A]{fontenc}\n%   \\usepackage[utf8]{inputenc}\n%   \\usepackage{graphicx}\n%   \\usepackage[") +
           BabelLanguage() + QStringLiteral("]{babel}\n%   \\usepackage{amsmath}\n");
}

QString LatexFragment(const std::vector<Entry>& entries, std::size_t count, const SectionEnd& sectionEnd)
{
    QString out = FragmentHeader();
    out += QStringLiteral("\\begingroup\n\\allowdisplaybreaks\n\\sloppy\n\\renewcommand{\\arraystretch}{2.1}\n"
                          "\\providecommand{\\journalfit}[1]{\\resizebox{\\ifdim\\width>0.75\\linewidth 0.75\\linewidth\\else\\width\\fi}{!}{$\\displaystyle #1$}}\n");
    std::size_t i = 0;
    while (i < count) {
        std::size_t end = i + 1;
        while (end < count && !entries[end].opensSection)
            ++end;
        QStringList items;
        for (std::size_t k = i; k < end; ++k)
            items += LatexItems(entries[k].latex);
        bool summarized = false;
        for (std::size_t k = i; k < end; ++k)
            summarized = summarized || entries[k].summarized;
        if (!summarized && entries[end - 1].detA)
            items.append(LatexWords(Math(layout::DetLine(*entries[end - 1].detA, Style::Latex))).trimmed());
        if (const QString words = sectionEnd ? sectionEnd(entries[end - 1].section, Style::Latex) : QString(); !words.isEmpty())
            items.append(LatexWords(layout::LatexText(words.trimmed())).trimmed());
        out += (i > 0 ? QStringLiteral("\\medskip\n") : QString()) + LatexSection(items) + QLatin1Char('\n');
        i = end;
    }
    out += QStringLiteral("\\endgroup\n");
    return out;
}

}  // namespace

void WriteEntry(Entry& entry, const StepFacts& step, const LedgerStep& ledger, int section)
{
    Writer(step, ledger).write(entry, section);
}

QString Document(const std::vector<Entry>& entries, std::size_t count, Style style, const SectionEnd& sectionEnd)
{
    if (style == Style::Latex)
        return LatexFragment(entries, count, sectionEnd);
    QString out;
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (i > 0)
            out += QLatin1Char('\n');  // a blank line between entries
        const QString& text = style == Style::Screen ? e.screen : e.plain;
        out += text;
        const bool lastOfSection = i + 1 == count || entries[i + 1].opensSection;
        if (!lastOfSection)
            continue;
        // How the work went follows the section's last entry, before the closing line where the
        // entry lacks it.
        if (sectionEnd)
            out += sectionEnd(e.section, style);
        if (e.detA && style != Style::Screen) {
            const QString closing = layout::DetLine(*e.detA, style) + QLatin1Char('\n');
            if (!text.endsWith(closing))
                out += closing;
        }
    }
    return out;
}

QString LatexDocument(const std::vector<Entry>& entries, std::size_t count, const SectionEnd& sectionEnd)
{
    return QStringLiteral("\\documentclass{article}\n\\usepackage[T2A]{fontenc}\n\\usepackage[utf8]{inputenc}\n"
                          "\\usepackage{graphicx}\n\\usepackage[") + BabelLanguage() + QStringLiteral("]{babel}\n\\usepackage{amsmath}\n\\begin{document}\n") +
           Document(entries, count, Style::Latex, sectionEnd) + QStringLiteral("\\end{document}\n");
}

}  // namespace journal
