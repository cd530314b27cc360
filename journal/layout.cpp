#include "journal/layout.h"

#include "core/longtext.h"
#include "core/numbertext.h"

#include <algorithm>
#include <iterator>

namespace journal::layout {

namespace {

// Writes the number's decimal digits and lowers them as the style asks. On screen each digit moves
// by its distance from '0' into the subscript block: 12 gives U+2081 U+2082. That holds only for
// the characters '0' to '9', so the digits must come without signs or separators.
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
        // The braces keep a number of several digits together: LaTeX would lower only the 1 of
        // R_12.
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

// A factor before a row: bare when it is a non-negative integer (or in LaTeX), in parentheses
// otherwise.
QString FactorTerm(const std::optional<Rational>& factor, const QString& text, Style style)
{
    const QString written = Value(factor, text, style);
    if (factor && sgn(*factor) >= 0 && (factor->get_den() == 1 || style == Style::Latex))
        return written;
    if (style == Style::Latex)
        return QStringLiteral("\\left(") + written + QStringLiteral("\\right)");
    return QLatin1Char('(') + written + QLatin1Char(')');
}

// A known factor times a row, the factor left out when it is 1: "3·R₁", "(1/3)·R₁", "R₁";
// in LaTeX "3 R_{1}", "\frac{1}{3} R_{1}".
QString Multiple(const Rational& factor, const QString& row, Style style)
{
    if (factor == 1)
        return row;
    // The factor is known here, so the text that would stand in for a missing number is empty.
    const QString term = FactorTerm(factor, QString(), style);
    return style == Style::Latex ? term + QLatin1Char(' ') + row : term + Times(style) + row;
}

QString Spaced(const QString& sign) { return QLatin1Char(' ') + sign + QLatin1Char(' '); }

QString DetName(QChar matrix, Style style)
{
    // The space after \det ends the command's name; without it LaTeX would read \detA as one
    // unknown command.
    return (style == Style::Latex ? QStringLiteral("\\det ") : QStringLiteral("det ")) + matrix;
}

// The sign between the factors of a determinant, with spaces in each style; Times, used inside row
// labels, is tight on screen and in plain text.
QString ProductTimes(Style style)
{
    return style == Style::Plain ? QStringLiteral(" * ") : style == Style::Latex ? QStringLiteral(" \\cdot ") : QStringLiteral(" \u00b7 ");
}

// The width of a matrix in LaTeX, roughly, in digits of the text size: each column as wide as its
// widest entry (a fraction's digits in the smaller size), and the space between columns.
double EstimatedWidth(const Matrix& matrix)
{
    // Sums the columns' widest entries plus 2 for each gap. For the rows (1, -10) and (3, 1/250)
    // the columns are 1 and 3.5 wide, so the total is 1 + 2 + 3.5 + 2 = 8.5.
    double total = 0;
    for (int c = 1; c <= matrix.columns; ++c) {
        double widest = 0;
        for (int r = 1; r <= matrix.rows; ++r) {
            const MatrixCell& cell = matrix.at(r, c);
            // The length of the text counts only for a cell without a value; a number replaces it
            // below.
            double width = static_cast<double>(WithMiddleLeftOut(cell.text).size());
            if (cell.value) {
                const auto digits = [](const mpz_class& z) { return static_cast<double>(mpz_class(abs(z)).get_str().size()); };
                // Numerator and denominator stand one above the other, so the longer one sets the
                // width. The digits are counted without the sign, which is added separately.
                const double longest = std::max(digits(cell.value->get_num()), digits(cell.value->get_den()));
                // A number with a part longer than LongestExactPart counts as a flat 24, however
                // many digits it has.
                width = longest > LongestExactPart ? 24 : longest;
                width += sgn(*cell.value) < 0 ? 1.5 : 0;
            }
            widest = std::max(widest, width + (cell.pivot ? 1 : 0));
        }
        total += widest + 2;
    }
    return total;
}

// An operation's formula that a line never breaks inside: in LaTeX \\journalunbroken (defined at
// the top of the fragment) sets it as one box, unless it is too wide for a line.
QString Unbroken(const QString& formula, Style style)
{
    return style == Style::Latex ? QStringLiteral("\\journalunbroken{") + formula + QLatin1Char('}') : formula;
}

}  // namespace

QString Value(const std::optional<Rational>& value, const QString& text, Style style)
{
    // A known number wins over the text; the text is used only when there is no value.
    if (value)
        return RationalText(*value, style);
    // A text of megabytes (pasted into a cell) would make every entry as long, on screen, in
    // the files and in LaTeX: a long one is quoted by its two ends.
    const std::optional<TextEnds> ends = LongTextEnds(text);
    // The two ends are escaped separately and \ldots{} is put in afterwards: escaping the joined
    // text would turn the command's own backslash into printed characters.
    if (style == Style::Latex)
        return QStringLiteral("\\text{") + (ends ? LatexText(ends->head) + QStringLiteral("\\ldots{}") + LatexText(ends->tail) : LatexText(text)) +
               QLatin1Char('}');
    return QStringLiteral("\u00ab") + WithMiddleLeftOut(text) + QStringLiteral("\u00bb");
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
    return Unbroken(name(first) + arrow + name(second), style);
}

QString CombineLabel(int target, int source, const std::optional<Rational>& factor, const QString& text, Style style)
{
    const QString head = Row(target, style) + Arrow(style) + Row(target, style);
    if (!factor)
        return Unbroken(head + QStringLiteral(" + ") + FactorTerm(factor, text, style) + Times(style) + Row(source, style), style);
    const QString sign = sgn(*factor) < 0 ? Minus(style) : QStringLiteral("+");
    return Unbroken(head + Spaced(sign) + Multiple(abs(*factor), Row(source, style), style), style);
}

QString ScaleLabel(int row, const std::optional<Rational>& factor, const QString& text, bool divide, Style style)
{
    const QString name = Row(row, style);
    if (divide) {
        const QString by = factor && sgn(*factor) > 0 && factor->get_den() == 1 ? Value(factor, text, style)
                           : style == Style::Latex ? QStringLiteral("\\left(") + Value(factor, text, style) + QStringLiteral("\\right)")
                                                   : QLatin1Char('(') + Value(factor, text, style) + QLatin1Char(')');
        return Unbroken(name + Arrow(style) + name + QStringLiteral(" / ") + by, style);
    }
    if (!factor)
        return Unbroken(name + Arrow(style) + FactorTerm(factor, text, style) + Times(style) + name, style);
    const QString sign = sgn(*factor) < 0 ? Minus(style) : QString();
    return Unbroken(name + Arrow(style) + sign + Multiple(abs(*factor), name, style), style);
}

QString FactorLabel(int row, const std::optional<Rational>& factor, const QString& text, Style style)
{
    return Unbroken(FactorName(row, style) + QStringLiteral(" = ") + Value(factor, text, style), style);
}

QString MatrixLines(const Matrix& matrix, Style style)
{
    // Every row of a LaTeX matrix is as tall as a row of built-up fractions with room between two
    // of them, centred on the fraction bar: rows of integers and rows of fractions stand at one
    // distance.
    // It stands after the row's last entry, where it changes no sign into a binary minus.
    static const QString RowStrut = QStringLiteral("\\rule[-1.1em]{0pt}{2.7em}");
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(matrix.cells.size()));
    for (const MatrixCell& cell : matrix.cells) {
        QString value = Value(cell.value, cell.text, style);
        if (style == Style::Latex)
            value.replace(QStringLiteral("\\frac{"), QStringLiteral("\\dfrac{"));  // full-size digits, the rows spaced
        if (!cell.pivot)
            texts.append(value);
        else
            texts.append(style == Style::Latex ? QStringLiteral("\\,\\boxed{") + value + QStringLiteral("}\\,")
                                               : QLatin1Char('[') + value + QLatin1Char(']'));
    }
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
            out += RowStrut;
            out += r < matrix.rows ? QStringLiteral(" \\\\\n") : QStringLiteral("\n");
        }
        out += QStringLiteral("\\end{pmatrix}");
        // A matrix that may be wider than the page is shrunk to fit it (\journalfit, defined at
        // the top of the fragment).
        const bool wide = EstimatedWidth(matrix) > 48;
        return wide ? QStringLiteral("\\journalfit{") + out + QLatin1Char('}') : out;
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

namespace {

// The LaTeX of the characters beyond printable ASCII and the Russian alphabet that the journal's
// texts use in either language, and their kin: quotation marks, dashes, the ellipsis, spaces, the
// signs of arithmetic, arrows and index digits. Each has a glyph in the fonts of T2A (and T1)
// or is written in math.
struct TextForm {
    char32_t character;
    const char* latex;
};
constexpr TextForm TextForms[] = {
    {0x00a0, "~"},
    {0x00ab, "\\guillemotleft{}"},
    {0x00b1, "\\ensuremath{\\pm}"},
    {0x00b2, "\\textsuperscript{2}"},
    {0x00b3, "\\textsuperscript{3}"},
    {0x00b7, "\\ensuremath{\\cdot}"},
    {0x00b9, "\\textsuperscript{1}"},
    {0x00bb, "\\guillemotright{}"},
    {0x00d7, "\\ensuremath{\\times}"},
    {0x00f7, "\\ensuremath{\\div}"},
    {0x2009, "\\,"},
    {0x2013, "\\textendash{}"},
    {0x2014, "\\textemdash{}"},
    {0x2018, "\\textquoteleft{}"},
    {0x2019, "\\textquoteright{}"},
    {0x201a, "\\quotesinglbase{}"},
    {0x201c, "\\textquotedblleft{}"},
    {0x201d, "\\textquotedblright{}"},
    {0x201e, "\\quotedblbase{}"},
    {0x2026, "\\ldots{}"},
    {0x202f, "\\,"},
    {0x2070, "\\textsuperscript{0}"},
    {0x2074, "\\textsuperscript{4}"},
    {0x2075, "\\textsuperscript{5}"},
    {0x2076, "\\textsuperscript{6}"},
    {0x2077, "\\textsuperscript{7}"},
    {0x2078, "\\textsuperscript{8}"},
    {0x2079, "\\textsuperscript{9}"},
    {0x207b, "\\textsuperscript{\\ensuremath{-}}"},
    {0x2080, "\\textsubscript{0}"},
    {0x2081, "\\textsubscript{1}"},
    {0x2082, "\\textsubscript{2}"},
    {0x2083, "\\textsubscript{3}"},
    {0x2084, "\\textsubscript{4}"},
    {0x2085, "\\textsubscript{5}"},
    {0x2086, "\\textsubscript{6}"},
    {0x2087, "\\textsubscript{7}"},
    {0x2088, "\\textsubscript{8}"},
    {0x2089, "\\textsubscript{9}"},
    {0x2190, "\\ensuremath{\\leftarrow}"},
    {0x2192, "\\ensuremath{\\rightarrow}"},
    {0x2194, "\\ensuremath{\\leftrightarrow}"},
    {0x2212, "\\ensuremath{-}"},
    {0x2248, "\\ensuremath{\\approx}"},
    {0x2260, "\\ensuremath{\\neq}"},
    {0x2264, "\\ensuremath{\\leq}"},
    {0x2265, "\\ensuremath{\\geq}"},
    {0x2500, "\\textemdash{}"},
};

static_assert(std::is_sorted(std::begin(TextForms), std::end(TextForms),
                             [](const TextForm& a, const TextForm& b) { return a.character < b.character; }));

constexpr qsizetype LongestRun = 30;

const char* FormOf(char32_t c)
{
    const auto* found = std::lower_bound(std::begin(TextForms), std::end(TextForms), c,
                                         [](const TextForm& form, char32_t key) { return form.character < key; });
    return found != std::end(TextForms) && found->character == c ? found->latex : nullptr;
}

}  // namespace

QString LatexText(const QString& text, WordBreaks breaks)
{
    QString out;
    const QList<uint> characters = text.toUcs4();
    qsizetype run = 0;  // characters since the last blank
    for (qsizetype i = 0; i < characters.size(); ++i) {
        const char32_t u = characters[i];
        const char32_t next = i + 1 < characters.size() ? characters[i + 1] : 0;
        run = u == u' ' || u == u'\n' || u == u'\t' || u == u'\r' ? 0 : run + 1;
        if (breaks == WordBreaks::InLongWords && run > LongestRun) {
            out += QStringLiteral("\\allowbreak{}");
            run = 1;
        }
        switch (u) {
        case u'\\': out += QStringLiteral("\\textbackslash{}"); continue;
        case u'{': case u'}': case u'$': case u'&': case u'#': case u'_': case u'%':
            out += QLatin1Char('\\');
            out += QChar(u);
            continue;
        case u'^': out += QStringLiteral("\\^{}"); continue;
        case u'~': out += QStringLiteral("\\~{}"); continue;
        case u'<': out += QStringLiteral("\\textless{}"); continue;
        case u'>': out += QStringLiteral("\\textgreater{}"); continue;
        case u'|': out += QStringLiteral("\\textbar{}"); continue;
        case u'"': out += QStringLiteral("\\textquotedbl{}"); continue;
        case u'`': out += QStringLiteral("\\textasciigrave{}"); continue;
        case u'\n': case u'\t': case u'\r': out += QLatin1Char(' '); continue;
        // Two of these in a row make one other character in the fonts (--, '', ,,): kept apart.
        case u'-': case u'\'': case u',':
            out += QChar(u);
            if (next == u)
                out += QStringLiteral("{}");
            continue;
        default: break;
        }
        // Printable ASCII and the Russian alphabet stand as they are (T2A and utf8 input).
        if ((u >= 0x20 && u < 0x7f) || (u >= 0x0410 && u <= 0x044f) || u == 0x0401 || u == 0x0451) {
            out += QChar(u);
        } else if (const char* form = FormOf(u)) {
            out += QLatin1String(form);
        } else {
            // A character of some other script, typed into a cell: its code, U+65E5.
            out += QStringLiteral("\\texttt{U+") + QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')) +
                   QLatin1Char('}');
        }
    }
    return out;
}

// Joins the terms in their order and does not multiply them out; no terms give an empty text. A
// negative first term stays bare, as nothing stands before it: -3 and -2 give "−3 · (−2)".
QString Product(const std::vector<Rational>& terms, Style style)
{
    QString out;
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const QString value = RationalText(terms[i], style);
        if (i > 0)
            out += ProductTimes(style);
        // A negative factor after the first, and a shortened one (≈…), in parentheses: in LaTeX the
        // line may then break after each product sign.
        const bool shortened = value.startsWith(QChar(0x2248)) || value.startsWith(QStringLiteral("\\approx"));
        if ((i > 0 && sgn(terms[i]) < 0) || shortened)
            out += style == Style::Latex ? QStringLiteral("\\left(") + value + QStringLiteral("\\right)")
                                         : QLatin1Char('(') + value + QLatin1Char(')');
        else
            out += value;
    }
    return out;
}

QString LedgerLine(const Rational& factor, Style style)
{
    const QString det = DetName(QLatin1Char('M'), style);
    const QString head = DetName(QLatin1Char('A'), style) + QStringLiteral(" = ");
    // A factor of 1 is left out, and -1 leaves only its sign: "det A = −det M".
    if (factor == 1)
        return head + det;
    if (factor == -1)
        return head + Minus(style) + det;
    return head + RationalText(factor, style) + ProductTimes(style) + det;
}

QString LedgerLine(const Rational& previous, const Rational& multiplier, const Rational& factor, Style style)
{
    // With a 1 on either side the product would only repeat the result, so the short line is
    // enough.
    if (previous == 1 || multiplier == 1)
        return LedgerLine(factor, style);
    // The caller must pass a factor equal to previous times multiplier; it is not checked here.
    // For 2, -1 and -2 the short line loses its "det A = " and follows the product: "det A = 2 ·
    // (−1) · det M = −2 · det M".
    const QString full = LedgerLine(factor, style);
    const QString head = DetName(QLatin1Char('A'), style) + QStringLiteral(" = ");
    return head + Product({previous, multiplier}, style) + ProductTimes(style) + DetName(QLatin1Char('M'), style) +
           QStringLiteral(" = ") + full.mid(head.size());
}

QString DetLine(const Rational& det, Style style)
{
    QString line = DetName(QLatin1Char('A'), style) + QStringLiteral(" = ") + RationalText(det, style);
    // The decimal form is added only on screen and only to a fraction written out exactly: a whole
    // number needs none, and a shortened value already begins with ≈. Its hyphen is replaced so
    // that both forms show the same minus.
    if (style == Style::Screen && det.get_den() != 1 && !RationalText(det, style).startsWith(QChar(0x2248)))
        line += QStringLiteral(" \u2248 ") + FormatNumberOfExact(det).replace(QLatin1Char('-'), Minus(style));
    return line;
}

QString DetLine(const std::vector<Rational>& terms, const Rational& det, Style style)
{
    // A single term would only repeat the determinant, so the product is left out.
    if (terms.size() < 2)
        return DetLine(det, style);
    const QString head = DetName(QLatin1Char('A'), style) + QStringLiteral(" = ");
    // The short line supplies everything after the shared head, its decimal form included: 2 and
    // 5/3 with 10/3 give "det A = 2 · 5/3 = 10/3 ≈ …" on screen.
    return head + Product(terms, style) + QStringLiteral(" = ") + DetLine(det, style).mid(head.size());
}

QString DetLine(const std::vector<Rational>& factors, const std::vector<Rational>& diagonal, const Rational& det, Style style)
{
    if (factors.empty())
        return DetLine(diagonal, det, style);
    const auto enclosed = [&](const QString& text) {
        return style == Style::Latex ? QStringLiteral("\\left(") + text + QStringLiteral("\\right)") : QLatin1Char('(') + text + QLatin1Char(')');
    };
    const QString head = DetName(QLatin1Char('A'), style) + QStringLiteral(" = ");
    QString product;
    for (const Rational& f : factors) {
        const QString value = Product({f}, style);
        product += (sgn(f) < 0 && !value.startsWith(QLatin1Char('(')) && !value.startsWith(QStringLiteral("\\left(")) ? enclosed(value) : value) +
                   ProductTimes(style);
    }
    // In LaTeX the line may break after each product sign of the diagonal too: \left( would
    // keep it whole.
    product += style == Style::Latex ? QStringLiteral("\\bigl(") + Product(diagonal, style) + QStringLiteral("\\bigr)")
                                     : enclosed(Product(diagonal, style));
    return head + product + QStringLiteral(" = ") + DetLine(det, style).mid(head.size());
}

}  // namespace journal::layout
