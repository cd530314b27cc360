/*
 * Builds one text in three styles side by side. Each StyledText call appends to the screen and
 * plain strings, to the LaTeX string or to all three, so the order of calls is the order of lines.
 * The free functions make the LaTeX pieces that callers pass in.
 */
#include "journal/styledtext.h"

#include "journal/breaktext.h"
#include "journal/layout.h"

namespace journal {

QString LatexWords(const QString& words) { return QStringLiteral("\\intertext{") + words + QStringLiteral("}\n"); }

QString Math(const QString& formula) { return QLatin1Char('$') + formula + QLatin1Char('$'); }

QString LatexWith(const QString& pattern, const QStringList& formulas)
{
    QString words = pattern;
    // A private-use character holds each formula's place while the words are escaped, so the
    // formula's own backslashes survive. For the single formula M, %1 becomes U+E000 and later M
    // between dollar signs.
    for (qsizetype i = 0; i < formulas.size(); ++i)
        words = words.arg(QChar(0xe000 + static_cast<int>(i)));
    words = layout::LatexText(words);
    // The placeholder is escaped as well, so the search matches whatever LatexText made of it.
    for (qsizetype i = 0; i < formulas.size(); ++i)
        words.replace(layout::LatexText(QChar(0xe000 + static_cast<int>(i))), Math(formulas[i]));
    return words;
}

QString MathList(const QStringList& items)
{
    QStringList math;
    for (const QString& item : items)
        math.append(Math(item));
    return math.join(QStringLiteral(", "));
}

QString Joined(const QStringList& items) { return items.join(QStringLiteral(", ")); }

// Calls text once per style; latex goes in as given, so it must be escaped already.
void StyledText::line(const std::function<QString(Style)>& text, const QString& latex)
{
    parts_[0] += text(Style::Screen) + QLatin1Char('\n');
    parts_[1] += text(Style::Plain) + QLatin1Char('\n');
    if (!latex.isEmpty())
        parts_[2] += LatexWords(latex);
}

void StyledText::latex(const QString& words) { parts_[2] += LatexWords(words); }

void StyledText::blank()
{
    parts_[0] += QLatin1Char('\n');
    parts_[1] += QLatin1Char('\n');
}

void StyledText::matrix(const Matrix& m, const QString& joint)
{
    parts_[0] += layout::MatrixLines(m, Style::Screen);
    parts_[1] += layout::MatrixLines(m, Style::Plain);
    parts_[2] += joint + layout::MatrixLines(m, Style::Latex) + QLatin1Char('\n');
}

void StyledText::broken(const Break& b)
{
    const BreakWords reason = WhyBroken(b);
    parts_[0] += BrokenLine(reason.screen) + QLatin1Char('\n');
    parts_[1] += BrokenLine(reason.plain) + QLatin1Char('\n');
    parts_[2] += LatexWords(layout::LatexText(BrokenLine(reason.plain), layout::WordBreaks::InLongWords));
}

}  // namespace journal
