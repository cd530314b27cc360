#include "journal/layout.h"

#include "core/numbertext.h"

#include <algorithm>

namespace journal::layout {

namespace {

QString Index(int n, Style style)
{
    const QString digits = FormatCount(n);
    switch (style) {
    case Style::Screen: {
        QString sub;
        for (const QChar d : digits)
            sub += QChar(0x2080 + (d.unicode() - u'0'));
        return sub;
    }
    case Style::Plain:
        return digits;
    case Style::Latex:
        return QStringLiteral("_{") + digits + QLatin1Char('}');
    }
    return digits;
}

QString Arrow(Style style)
{
    switch (style) {
    case Style::Screen:
        return QStringLiteral(" \u2190 ");
    case Style::Plain:
        return QStringLiteral(" <- ");
    case Style::Latex:
        return QStringLiteral(" \\leftarrow ");
    }
    return {};
}

QString Times(Style style)
{
    switch (style) {
    case Style::Screen:
        return QStringLiteral("\u00b7");
    case Style::Plain:
        return QStringLiteral("*");
    case Style::Latex:
        return QStringLiteral(" \\cdot ");
    }
    return {};
}

QString LatexEscaped(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\': out += QStringLiteral("\\textbackslash{}"); break;
        case u'{': case u'}': case u'$': case u'&': case u'#': case u'_': case u'%':
            out += QLatin1Char('\\');
            out += c;
            break;
        case u'^': out += QStringLiteral("\\^{}"); break;
        case u'~': out += QStringLiteral("\\~{}"); break;
        default: out += c;
        }
    }
    return out;
}

// A factor before a row: bare when it is a non-negative integer, in parentheses otherwise.
QString FactorTerm(const std::optional<Rational>& factor, const QString& text, Style style)
{
    const QString written = Value(factor, text, style);
    if (factor && sgn(*factor) >= 0 && (factor->get_den() == 1 || style == Style::Latex))
        return written;
    if (style == Style::Latex)
        return QStringLiteral("\\left(") + written + QStringLiteral("\\right)");
    return QLatin1Char('(') + written + QLatin1Char(')');
}

}  // namespace

QString Value(const std::optional<Rational>& value, const QString& text, Style style)
{
    if (value)
        return RationalText(*value, style);
    if (style == Style::Latex)
        return QStringLiteral("\\text{") + LatexEscaped(text) + QLatin1Char('}');
    return QStringLiteral("\u00ab") + text + QStringLiteral("\u00bb");
}

QString Row(int n, Style style) { return QLatin1Char('R') + Index(n, style); }
QString Column(int n, Style style) { return QLatin1Char('C') + Index(n, style); }
QString FactorName(int n, Style style) { return QLatin1Char('y') + Index(n, style); }

QString SwapLabel(bool rows, int first, int second, Style style)
{
    const auto name = [&](int n) { return rows ? Row(n, style) : Column(n, style); };
    const QString arrow = style == Style::Screen  ? QStringLiteral(" \u2194 ")
                          : style == Style::Plain ? QStringLiteral(" <-> ")
                                                  : QStringLiteral(" \\leftrightarrow ");
    return name(first) + arrow + name(second);
}

QString CombineLabel(int target, int source, const std::optional<Rational>& factor, const QString& text, Style style)
{
    return Row(target, style) + Arrow(style) + Row(target, style) + QStringLiteral(" + ") +
           FactorTerm(factor, text, style) + Times(style) + Row(source, style);
}

QString ScaleLabel(int row, const std::optional<Rational>& factor, const QString& text, Style style)
{
    return Row(row, style) + Arrow(style) + FactorTerm(factor, text, style) + Times(style) + Row(row, style);
}

QString FactorLabel(int row, const std::optional<Rational>& factor, const QString& text, Style style)
{
    return FactorName(row, style) + QStringLiteral(" = ") + Value(factor, text, style);
}

QString MatrixLines(const Matrix& matrix, Style style)
{
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(matrix.cells.size()));
    for (const MatrixCell& cell : matrix.cells)
        texts.append(Value(cell.value, cell.text, style));
    const auto at = [&](int r, int c) -> const QString& {
        return texts[static_cast<qsizetype>((r - 1) * matrix.columns + (c - 1))];
    };
    QString out;
    if (style == Style::Latex) {
        out += QStringLiteral("\\begin{pmatrix}\n");
        for (int r = 1; r <= matrix.rows; ++r) {
            for (int c = 1; c <= matrix.columns; ++c) {
                if (c > 1)
                    out += QStringLiteral(" & ");
                out += at(r, c);
            }
            out += r < matrix.rows ? QStringLiteral(" \\\\\n") : QStringLiteral("\n");
        }
        out += QStringLiteral("\\end{pmatrix}");
        return out;
    }
    std::vector<qsizetype> widths(static_cast<std::size_t>(matrix.columns), 0);
    for (int r = 1; r <= matrix.rows; ++r)
        for (int c = 1; c <= matrix.columns; ++c)
            widths[static_cast<std::size_t>(c - 1)] = std::max(widths[static_cast<std::size_t>(c - 1)], at(r, c).size());
    for (int r = 1; r <= matrix.rows; ++r) {
        out += QStringLiteral("[ ");
        for (int c = 1; c <= matrix.columns; ++c) {
            if (c > 1)
                out += QStringLiteral("  ");
            out += at(r, c).rightJustified(widths[static_cast<std::size_t>(c - 1)]);
        }
        out += QStringLiteral(" ]\n");
    }
    return out;
}

QString LedgerLine(const Rational& factor, Style style)
{
    const QString det = QStringLiteral("det M");
    if (factor == 1)
        return QStringLiteral("det A = ") + det;
    if (factor == -1)
        return QStringLiteral("det A = ") + Minus(style) + det;
    const QString times = style == Style::Plain ? QStringLiteral(" * ") : QStringLiteral(" \u00b7 ");
    return QStringLiteral("det A = ") + RationalText(factor, style) + times + det;
}

QString DetLine(const Rational& det, Style style)
{
    QString line = QStringLiteral("det A = ") + RationalText(det, style);
    if (style == Style::Screen && det.get_den() != 1 && !RationalText(det, style).startsWith(QChar(0x2248)))
        line += QStringLiteral(" \u2248 ") + FormatNumber(ToExtended(det)).replace(QLatin1Char('-'), Minus(style));
    return line;
}

}  // namespace journal::layout
