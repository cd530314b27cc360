#include "journal/entrytext.h"

#include "journal/layout.h"
#include "core/numbertext.h"

#include <QStringList>

#include <array>
#include <functional>

namespace journal {

namespace {

constexpr std::array<Style, 3> Styles = {Style::Screen, Style::Plain, Style::Latex};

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

QString BrokenLine(const QString& reason) { return QStringLiteral("det A: цепочка прервана: ") + reason; }

Reason Said(const Break& b)
{
    switch (b.reason) {
    case Break::Reason::NotSquare: {
        const auto tell = [&](const QString& times) {
            return QStringLiteral("матрица ") + FormatCount(b.first) + times + FormatCount(b.second) +
                   QStringLiteral(" не квадратная");
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::NotANumber: {
        const auto tell = [&](Style s) {
            return QStringLiteral("элемент ") + EntryName(b.first, b.second, s) + QStringLiteral(" не число: \u00ab") +
                   b.text + QStringLiteral("\u00bb");
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    case Break::Reason::Interrupted:
        return SameForBoth(QStringLiteral("операция прервана ошибкой, когда матрица уже изменилась"));
    case Break::Reason::LineOutside:
        return SameForBoth((b.rows ? QStringLiteral("строка ") : QStringLiteral("столбец ")) + FormatCount(b.first) +
                           QStringLiteral(" за пределами матрицы"));
    case Break::Reason::TimesZero:
        return SameForBoth(QStringLiteral("строка ") + FormatCount(b.first) + QStringLiteral(" умножена на 0"));
    case Break::Reason::RowAddedOutside:
        return SameForBoth(QStringLiteral("к строке ") + FormatCount(b.first) + QStringLiteral(" прибавлена строка ") +
                           FormatCount(b.second) + QStringLiteral(" за пределами матрицы"));
    case Break::Reason::OtherMatrix:
        return SameForBoth(QStringLiteral("«Засунуть ответ» взял результат «Вычислить» над другой матрицей"));
    case Break::Reason::AlreadyOneByOne: {
        const auto tell = [](const QString& times) {
            return QStringLiteral("матрица уже 1") + times + QStringLiteral("1, «Засунуть ответ» её не уменьшает");
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::NotZeroBelow: {
        const auto tell = [&](Style s) {
            return QStringLiteral("после «Вычислить» элемент ") + EntryName(b.first, b.second, s) + QStringLiteral(" = ") +
                   layout::Value(b.value, QStringLiteral("?"), s) + QStringLiteral(", а не 0");
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    }
    return {};
}

// The text of one entry in the three styles, built piece by piece.
class EntryText {
public:
    void line(const std::function<QString(Style)>& text)
    {
        for (std::size_t i = 0; i < Styles.size(); ++i)
            if (Styles[i] != Style::Latex)
                parts_[i] += text(Styles[i]) + QLatin1Char('\n');
    }
    void latex(const QString& text) { parts_[2] += text; }
    void blank()
    {
        parts_[0] += QLatin1Char('\n');
        parts_[1] += QLatin1Char('\n');
    }
    void matrix(const Matrix& m, const QString& latexArrow)
    {
        parts_[0] += layout::MatrixLines(m, Style::Screen);
        parts_[1] += layout::MatrixLines(m, Style::Plain);
        parts_[2] += QStringLiteral("\\[\n") + latexArrow + layout::MatrixLines(m, Style::Latex) +
                     QStringLiteral("\n\\]\n");
    }
    void broken(const Break& b)
    {
        const Reason reason = Said(b);
        parts_[0] += BrokenLine(reason.screen) + QLatin1Char('\n');
        parts_[1] += BrokenLine(reason.plain) + QLatin1Char('\n');
        parts_[2] += QStringLiteral("% ") + BrokenLine(reason.plain) + QLatin1Char('\n');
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
    return items.join(style == Style::Latex ? QStringLiteral(",\\ ") : QStringLiteral(", "));
}

// An entry's text: the section it opens, the operation's line and the matrix after it, the
// ledger's line.
class Writer {
public:
    Writer(const StepFacts& step, const LedgerStep& ledger)
        : s_(step), ledger_(ledger), stopped_(step.completed ? QString() : QStringLiteral(" (прервано ошибкой)"))
    {
    }

    void write(Entry& entry, int section)
    {
        if (ledger_.opensSection)
            opening(section);
        switch (s_.operation) {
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
    }

private:
    void opening(int section)
    {
        const QString number = FormatCount(section);
        text_.line([&](Style s) {
            return s == Style::Screen ? QStringLiteral("\u2500\u2500 Раздел ") + number + QStringLiteral(" \u2500\u2500")
                                      : QStringLiteral("== Раздел ") + number + QStringLiteral(" ==");
        });
        text_.line([](Style) { return QStringLiteral("A ="); });
        text_.latex(QStringLiteral("% Раздел ") + number + QLatin1Char('\n'));
        text_.matrix(s_.matrixBefore, QStringLiteral("A = "));
        if (ledger_.notStarted)
            text_.broken(*ledger_.notStarted);
        else if (ledger_.openedWithDet)
            text_.line([&](Style s) { return layout::DetLine(*ledger_.openedWithDet, s); });
        text_.blank();  // the first matrix stands apart from the operation that follows
    }

    // The label as the operation's line, then the matrix after it behind an arrow so labelled.
    void step(const std::function<QString(Style)>& label, const Matrix& matrix)
    {
        text_.line([&](Style s) { return label(s) + stopped_; });
        text_.matrix(matrix, QStringLiteral("\\xrightarrow{") + label(Style::Latex) + QStringLiteral("}\n"));
    }

    void pick()
    {
        // The fields written: y2 onwards, one for each write made.
        const int last = static_cast<int>(s_.written) + 1;
        const auto label = [&](Style s) {
            QStringList items;
            for (int k = 2; k <= last; ++k)
                items.append(layout::FactorLabel(k, s_.out.factor(Factor::y, k), s_.after.factor(Factor::y, k), s));
            return Joined(items, s);
        };
        text_.line([&](Style s) { return QStringLiteral("Подобрать: ") + label(s) + stopped_; });
        text_.latex(QStringLiteral("% Подобрать") + stopped_ + QStringLiteral("\n\\[\n") + label(Style::Latex) +
                    QStringLiteral("\n\\]\n"));
    }

    void compute()
    {
        const auto label = [&](Style s) {
            QStringList items;
            for (int r = 2; r <= s_.rowCount; ++r) {
                const auto& f = s_.in.factor(Factor::y, r);
                if (!f || sgn(*f) != 0)
                    items.append(layout::CombineLabel(r, 1, f, s_.before.factor(Factor::y, r), s));
            }
            if (s == Style::Latex)
                return items.isEmpty() ? QStringLiteral("\\;")
                                       : QStringLiteral("\\substack{") + items.join(QStringLiteral(" \\\\ ")) + QLatin1Char('}');
            return items.isEmpty() ? QStringLiteral("строки не изменились") : Joined(items, s);
        };
        const QString name = QStringLiteral("Вычислить: ");
        text_.latex(QStringLiteral("% Вычислить") + stopped_ + QLatin1Char('\n'));
        if (!s_.computedAfter.read) {
            text_.line([&](Style s) { return name + label(s) + stopped_; });
            return;
        }
        Matrix result;
        result.rows = s_.rowCount;
        result.columns = s_.columnCount;
        for (int r = 1; r <= s_.rowCount; ++r)
            for (int c = 1; c <= s_.columnCount; ++c)
                result.cells.push_back(MatrixCell{s_.computedAfter.result[CellIndex(c, r)], QString()});
        step([&](Style s) { return s == Style::Latex ? label(s) : name + label(s); }, result);
    }

    void swap()
    {
        const Swap w = SwapOf(s_);
        step([&](Style s) { return layout::SwapLabel(w.rows, w.first, w.second, s); }, s_.matrixAfter);
    }

    void scaling()
    {
        const auto scaled = ScaledRows(s_);
        step(
            [&](Style s) {
                QStringList items;
                for (const auto& [r, m] : scaled)
                    items.append(layout::ScaleLabel(r, m, s_.before.factor(Factor::ym, r), s));
                if (items.isEmpty())
                    return s == Style::Latex ? QStringLiteral("\\;") : QStringLiteral("все множители равны 1");
                return Joined(items, s);
            },
            s_.matrixAfter);
    }

    void combination()
    {
        const int source = SpinValue(s_.before.spin(Spin::sl1));
        const int target = SpinValue(s_.before.spin(Spin::sl2));
        const auto& f = s_.in.factor(Factor::ymn);
        step([&](Style s) { return layout::CombineLabel(target, source, f, s_.before.factor(Factor::ymn), s); },
             s_.matrixAfter);
    }

    void putBack()
    {
        text_.line([&](Style) { return QStringLiteral("Засунуть ответ") + stopped_; });
        text_.matrix(s_.matrixAfter, QStringLiteral("\\xrightarrow{\\setminus R_{1},\\, C_{1}}\n"));
    }

    // The ledger's line after an operation that changes the matrix: why it stops, det A itself
    // for a 1 × 1 matrix, or det A = factor · det M.
    void closing()
    {
        if (ledger_.broke)
            text_.broken(*ledger_.broke);
        else if (ledger_.det)
            text_.line([&](Style s) { return layout::DetLine(*ledger_.det, s); });
        else if (ledger_.factor)
            text_.line([&](Style s) { return layout::LedgerLine(*ledger_.factor, s); });
    }

    const StepFacts& s_;
    const LedgerStep& ledger_;
    const QString stopped_;
    EntryText text_;
};

}  // namespace

void WriteEntry(Entry& entry, const StepFacts& step, const LedgerStep& ledger, int section)
{
    Writer(step, ledger).write(entry, section);
}

QString Document(const std::vector<Entry>& entries, std::size_t count, Style style)
{
    QString out;
    if (style == Style::Latex)
        out += QStringLiteral("% Тривикс: журнал шагов (amsmath)\n");
    for (std::size_t i = 0; i < count; ++i) {
        const Entry& e = entries[i];
        if (i > 0 && style != Style::Latex)
            out += QLatin1Char('\n');  // a blank line between entries
        out += style == Style::Screen ? e.screen : style == Style::Plain ? e.plain : e.latex;
        const bool lastOfSection = i + 1 == count || entries[i + 1].opensSection;
        if (style == Style::Screen || !lastOfSection || !e.detA)
            continue;
        if (style == Style::Latex) {
            out += QStringLiteral("\\[\n\\det A = ") + RationalText(*e.detA, Style::Latex) + QStringLiteral("\n\\]\n");
            continue;
        }
        const QString closing = layout::DetLine(*e.detA, style) + QLatin1Char('\n');
        if (!out.endsWith(closing))
            out += closing;
    }
    return out;
}

}  // namespace journal
