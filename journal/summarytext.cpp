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

}  // namespace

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

}  // namespace journal
