/*
 * Appends a section's summary to an entry's three texts. The title, the triangular matrix and the
 * determinant line come in the same order in each; screen and plain share SummaryText, while LaTeX
 * is put together from items in WriteSummary. SummaryFactors serves both the determinant line and
 * the title, so the title mentions swaps and scalings exactly when such factors are listed.
 */
#include "journal/summarytext.h"

#include "journal/layout.h"
#include "journal/styledtext.h"

#include <QCoreApplication>

#include <vector>

namespace journal {

namespace {

QString SummaryTitle()
{
    return QCoreApplication::translate("Journal", "Итог: треугольный вид %1 (ведущие элементы отмечены), %2 — произведение диагонали");
}
QString SummarySign() { return QCoreApplication::translate("Journal", " с учётом перестановок и множителей строк"); }

// The factors of det A before the diagonal's: the sign of the swaps, each scaling's factor.
std::vector<Rational> SummaryFactors(const Summary& summary)
{
    std::vector<Rational> factors;
    // A sign of 1 is left out: with sign -1 and one scaling of 2 the factors are -1, 2, and with
    // sign 1 and no scalings the list is empty.
    if (summary.swapSign != 1)
        factors.push_back(summary.swapSign);
    factors.insert(factors.end(), summary.scalings.begin(), summary.scalings.end());
    return factors;
}

QString SummaryDetLine(const Summary& summary, Style style)
{
    return layout::DetLine(SummaryFactors(summary), summary.diagonal, summary.det, style);
}

QString SummaryText(const Summary& summary, Style style)
{
    const QString title = SummaryTitle().arg(QStringLiteral("U"), QStringLiteral("det A")) + (SummaryFactors(summary).empty() ? QString() : SummarySign());
    return title + QLatin1Char('\n') + layout::MatrixLines(summary.triangular, style) +
           SummaryDetLine(summary, style) + QLatin1Char('\n');
}

}  // namespace

void WriteSummary(const Summary& summary, Entry& entry)
{
    entry.summarized = true;
    entry.screen += QLatin1Char('\n') + SummaryText(summary, Style::Screen);
    entry.plain += QLatin1Char('\n') + SummaryText(summary, Style::Plain);
    // Replacing %1 and %2 by themselves keeps the markers for LatexWith, which puts the formulas
    // in after the words are escaped.
    entry.latex += LatexWords(LatexWith(SummaryTitle().arg(QStringLiteral("%1"), QStringLiteral("%2")) +
                                            (SummaryFactors(summary).empty() ? QString() : SummarySign()),
                                        {QStringLiteral("U"), QStringLiteral("\\det A")})) +
                   QStringLiteral("U &= ") + layout::MatrixLines(summary.triangular, Style::Latex) + QLatin1Char('\n') +
                   LatexWords(Math(SummaryDetLine(summary, Style::Latex)));
}

}  // namespace journal
