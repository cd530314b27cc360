// The journal's LaTeX compiled by pdflatex: every kind of journal, as the whole document that
// "Сохранить…" writes and as the fragment inside a document made of the packages its first lines
// name. No error, no box too wide for the page.
#include "journal/journal.h"
#include "tests/support/sheetsteps.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

class LatexTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override { SetDecimalSeparator(previous_); }

private:
    QChar previous_;
};

// Pick, Compute and Put back down to 1 × 1, a row with a first entry that is not zero swapped up
// first; stops at a first column of zeros.
void Reduce(SheetSteps& d)
{
    while (d.rows() > 1) {
        if (!d.pivotPickCompute())
            return;
        d.run(Operation::PutBack);
    }
}

using Texts = std::vector<std::vector<std::string>>;

Texts Random(int n, unsigned seed, int spread)
{
    std::mt19937 random(seed);
    Texts rows(static_cast<std::size_t>(n));
    for (int k = 0; k < n * n; ++k)
        rows[static_cast<std::size_t>(k / n)].push_back(
            std::to_string(static_cast<int>(random() % static_cast<unsigned>(2 * spread + 1)) - spread));
    return rows;
}

std::vector<std::vector<const char*>> Rows(const Texts& texts)
{
    std::vector<std::vector<const char*>> rows;
    for (const auto& row : texts) {
        rows.emplace_back();
        for (const auto& text : row)
            rows.back().push_back(text.c_str());
    }
    return rows;
}

struct Compiled {
    int exitCode = -1;
    QString log;
};

Compiled Pdflatex(const QString& pdflatex, const QString& document)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    QFile file(dir.filePath(QStringLiteral("journal.tex")));
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(document.toUtf8());
    file.close();
    QProcess run;
    run.setWorkingDirectory(dir.path());
    run.start(pdflatex, {QStringLiteral("-interaction=nonstopmode"), QStringLiteral("-halt-on-error"), QStringLiteral("journal.tex")});
    if (!run.waitForFinished(120000))
        return {};
    QFile log(dir.filePath(QStringLiteral("journal.log")));
    Compiled out;
    out.exitCode = run.exitStatus() == QProcess::NormalExit ? run.exitCode() : -1;
    if (log.open(QIODevice::ReadOnly))
        out.log = QString::fromUtf8(log.readAll());
    return out;
}

TEST_F(LatexTest, EveryKindOfJournalCompilesWithoutBoxesTooWide)
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is not installed (make test installs texlive-latex-base)";
    const struct {
        const char* name;
        Texts matrix;
        std::function<void(SheetSteps&)> steps;
    } cases[] = {
        {"no entries", {{"1", "2"}, {"3", "4"}}, [](SheetSteps&) {}},
        {"the worked example", {{"3", "1", "2"}, {"1", "2", "0"}, {"2", "0", "1"}}, [](SheetSteps& d) { Reduce(d); }},
        {"a section of a 1 x 1 matrix, Pick with no factors",
         {{"-7"}},
         [](SheetSteps& d) {
             d.run(Operation::Pick);
             d.run(Operation::Compute);
             d.run(Operation::PutBack);
         }},
        {"cell texts that are no number: Cyrillic, the special characters of LaTeX, other scripts",
         {{"абв", "x_1^2 & {}%$#\\~<>|\""}, {"日本 ∑", "4"}},
         [](SheetSteps& d) {
             d.run(Operation::Compute);
             d.run(Operation::SwapRows);
             d.edit(1, 1, "1");
             d.edit(2, 1, "2");
             d.edit(1, 2, "3");
             Reduce(d);
         }},
        {"broken ledgers, each mended",
         {{"1", "2", "3"}, {"4", "5", "6"}},
         [](SheetSteps& d) {
             d.run(Operation::Pick);  // not square
             d.resize(3, 3);
             for (int r = 1; r <= 3; ++r)
                 for (int c = 1; c <= 3; ++c)
                     d.edit(c, r, std::to_string(r == c ? 2 : r - c).c_str());
             d.factor(FactorIndex(Factor::ym, 2), "0");
             d.run(Operation::MultiplyRows);  // times 0
             d.factor(FactorIndex(Factor::ym, 2), "1");
             d.edit(1, 2, "1");
             d.factor(FactorIndex(Factor::ym, 1), "2");
             d.factor(FactorIndex(Factor::ym, 3), "0");
             d.run(Operation::DivideRows);  // an error part way
             d.factor(FactorIndex(Factor::ym, 1), "1");
             d.factor(FactorIndex(Factor::ym, 3), "1");
             d.factor(FactorIndex(Factor::y, 2), "-2,9");
             d.run(Operation::Compute);
             d.run(Operation::PutBack);  // the first column not cleared
             d.spin(Spin::men2, 7);
             d.run(Operation::SwapRows);  // a row beyond the matrix
             d.spin(Spin::men2, 2);
             Reduce(d);
         }},
        {"8 x 8 reduced with swaps, scalings and combinations",
         Random(8, 5, 9),
         [](SheetSteps& d) {
             d.spin(Spin::menstolb2, 8);
             d.run(Operation::SwapColumns);
             d.factor(FactorIndex(Factor::ym, 3), "-13");
             d.factor(FactorIndex(Factor::ym, 5), "0,25");
             d.run(Operation::DivideRows);
             for (int k = 1; k <= 8; ++k)
                 d.factor(FactorIndex(Factor::ym, k), "1");
             d.spin(Spin::sl1, 2);
             d.spin(Spin::sl2, 6);
             d.factor(FactorIndex(Factor::ymn), "-3");
             d.run(Operation::CombineRows);
             Reduce(d);
         }},
        {"8 x 8 of large entries: fractions shortened",
         Random(8, 11, 999999999), [](SheetSteps& d) { Reduce(d); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SheetSteps d(Rows(c.matrix));
        c.steps(d);
        const Compiled whole = Pdflatex(pdflatex, d.book.latexDocument());
        EXPECT_EQ(whole.exitCode, 0) << whole.log.right(3000).toStdString();
        EXPECT_FALSE(whole.log.contains(QStringLiteral("Overfull \\hbox"))) << whole.log.toStdString();
        EXPECT_FALSE(whole.log.contains(QStringLiteral("Overfull \\vbox"))) << whole.log.toStdString();
    }
    // The fragment needs no more than the packages its first lines name.
    SheetSteps d({{"абв", "2"}, {"3", "4"}});
    d.run(Operation::Compute);
    d.edit(1, 1, "1");
    Reduce(d);
    const QString fragment = d.book.latexText();
    QString document = QStringLiteral("\\documentclass{article}\n");
    for (const QString& line : fragment.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("%   \\usepackage")))
            document += line.mid(4) + QLatin1Char('\n');
    document += QStringLiteral("\\begin{document}\n") + fragment + QStringLiteral("\\end{document}\n");
    const Compiled compiled = Pdflatex(pdflatex, document);
    EXPECT_EQ(compiled.exitCode, 0) << compiled.log.right(3000).toStdString();
}

}  // namespace
