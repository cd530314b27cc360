#include "journal/document.h"

#include "journal/layout.h"
#include "journal/styledtext.h"

#include <QCoreApplication>
#include <QStringList>

#include <vector>

namespace journal {

namespace {

// The rows of the chain and the lines of words of a section, for LaTeX: the lines of words
// between two rows go in \intertext, those before the first and after the last stand as
// paragraphs of their own. A page breaks only before an item that opens a step (`opensStep`),
// never inside a step: its operation, its matrix and its ledger line stay on one page.
QString LatexSection(const QStringList& items, const std::vector<bool>& opensStep)
{
    const auto isRow = [](const QString& item) { return !item.startsWith(QStringLiteral("\\intertext{")); };
    const auto paragraph = [](const QString& item) {
        return QStringLiteral("\\noindent ") + item.mid(11, item.size() - 12) + QStringLiteral("\\par\n");
    };
    const auto opens = [&](qsizetype i) { return opensStep[static_cast<std::size_t>(i)]; };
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
            if (i > 0 && !opens(i))
                out += QStringLiteral("\\nopagebreak\n");
            out += paragraph(items[i]);
            continue;
        }
        if (i == firstRow)
            out += QStringLiteral("\\begin{align*}\n");
        else if (opens(i))
            out += QStringLiteral("\\journalstep\n");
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
    // Displays break only where \\journalstep allows it, between two steps; a step's lines of
    // words stay with its rows. An operation's formula is one box, which no line break parts,
    // where it takes less than 9/10 of a line; the lines of words end ragged, so that a line of
    // such boxes needs no stretching; two lines of words with fractions in them stand 3 pt apart.
    out += QStringLiteral("\\begingroup\n\\sloppy\n\\raggedright\n\\normallineskiplimit=1pt \\normallineskip=3pt \\normalbaselines\n\\postdisplaypenalty=10000\n\\providecommand{\\journalstep}{\\noalign{\\penalty0}}\n"
                          "\\providecommand{\\journalunbroken}[1]{\\setbox0\\hbox{$#1$}\\ifdim\\wd0>0.9\\linewidth #1\\else\\box0 \\fi}\n"
                          "\\providecommand{\\journalfit}[1]{\\resizebox{\\ifdim\\width>0.75\\linewidth 0.75\\linewidth\\else\\width\\fi}{!}{$\\displaystyle #1$}}\n");
    std::size_t i = 0;
    while (i < count) {
        std::size_t end = i + 1;
        while (end < count && !entries[end].opensSection)
            ++end;
        QStringList items;
        std::vector<bool> opensStep;
        for (std::size_t k = i; k < end; ++k) {
            const QStringList entryItems = LatexItems(entries[k].latex);
            for (qsizetype j = 0; j < entryItems.size(); ++j) {
                // The summary, its line of words and U, is a part of its own after the last step.
                const bool summary = j + 1 < entryItems.size() && entryItems[j + 1].startsWith(QStringLiteral("U &"));
                opensStep.push_back(j == 0 || summary);
            }
            items += entryItems;
        }
        bool summarized = false;
        for (std::size_t k = i; k < end; ++k)
            summarized = summarized || entries[k].summarized;
        if (!summarized && entries[end - 1].detA) {
            items.append(LatexWords(Math(layout::DetLine(*entries[end - 1].detA, Style::Latex))).trimmed());
            opensStep.push_back(false);
        }
        if (const QString words = sectionEnd ? sectionEnd(entries[end - 1].section, Style::Latex) : QString(); !words.isEmpty()) {
            items.append(LatexWords(layout::LatexText(words.trimmed())).trimmed());
            opensStep.push_back(false);
        }
        out += (i > 0 ? QStringLiteral("\\pagebreak[0]\n\\medskip\n") : QString()) + LatexSection(items, opensStep) + QLatin1Char('\n');
        i = end;
    }
    out += QStringLiteral("\\endgroup\n");
    return out;
}

}  // namespace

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
