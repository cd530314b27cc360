// The journal's LaTeX: the escaping of text, each character the journal's texts use in either
// language given its LaTeX form; and the journal compiled by pdflatex, every kind of journal, as
// the whole document that "Сохранить…" writes and as the fragment inside a document made of the
// packages its first lines name. No error, no box too wide for the page.
#include "journal/journal.h"
#include "journal/layout.h"
#include "tests/support/latex.h"
#include "tests/support/sheetsteps.h"
#include "core/numbertext.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Holds the decimal separator at a comma for each test and puts the former one back afterwards.
// The cases type factors such as "-2,9" and "0,25", which need the comma, and the separator is
// shared state outside the fixture.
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
    // The loop ends only because PutBack leaves fewer rows or because no pivot is found, so a step
    // that kept the size would repeat without end.
    while (d.rows() > 1) {
        if (!d.pivotPickCompute())
            return;
        d.run(Operation::PutBack);
    }
}

// The program's translation files.
QStringList TranslationFiles()
{
    QStringList files;
    const QDir dir(QStringLiteral(TRIVIX_TRANSLATIONS_DIR));
    for (const QString& name : dir.entryList({QStringLiteral("*.ts")}, QDir::Files, QDir::Name))
        files.append(dir.filePath(name));
    return files;
}

// A text LaTeX's fonts take as it is: printable ASCII, line breaks and the Russian alphabet.
bool PlainLatex(const QString& latex)
{
    return std::all_of(latex.begin(), latex.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x20 && u < 0x7f) || u == u'\n' || (u >= 0x0410 && u <= 0x044f) || u == 0x0401 || u == 0x0451;
    });
}

TEST_F(LatexTest, TextIsEscapedCharacterByCharacter)
{
    const struct {
        const char* text;
        const char* latex;
    } cases[] = {
        {"", ""},
        {"Раздел 1, ёЁ", "Раздел 1, ёЁ"},
        {"a & b", "a \\& b"},
        {"{}$&#_%", "\\{\\}\\$\\&\\#\\_\\%"},
        {"\\ ^ ~", "\\textbackslash{} \\^{} \\~{}"},
        {"<>|\"`", "\\textless{}\\textgreater{}\\textbar{}\\textquotedbl{}\\textasciigrave{}"},
        // Pairs that the fonts would join into one character stay two.
        {"--5 '' ,, - ' ,", "-{}-5 '{}' ,{}, - ' ,"},
        {"not a number: “abc”", "not a number: \\textquotedblleft{}abc\\textquotedblright{}"},
        {"‘a’ „b“ ‚c", "\\textquoteleft{}a\\textquoteright{} \\quotedblbase{}b\\textquotedblleft{} \\quotesinglbase{}c"},
        {"«Засунуть ответ»", "\\guillemotleft{}Засунуть ответ\\guillemotright{}"},
        {"a — b – c ─", "a \\textemdash{} b \\textendash{} c \\textemdash{}"},
        {"x…y", "x\\ldots{}y"},
        {"1\u00a02\u20093\u202f4", "1~2\\,3\\,4"},
        {"3 × 3 · −5 ± ÷", "3 \\ensuremath{\\times} 3 \\ensuremath{\\cdot} \\ensuremath{-}5 \\ensuremath{\\pm} \\ensuremath{\\div}"},
        {"≈ ≠ ≤ ≥", "\\ensuremath{\\approx} \\ensuremath{\\neq} \\ensuremath{\\leq} \\ensuremath{\\geq}"},
        {"R₁ ← R₂ ↔ R₃ →", "R\\textsubscript{1} \\ensuremath{\\leftarrow} R\\textsubscript{2} \\ensuremath{\\leftrightarrow} "
                          "R\\textsubscript{3} \\ensuremath{\\rightarrow}"},
        {"₀₄₅₆₇₈₉", "\\textsubscript{0}\\textsubscript{4}\\textsubscript{5}\\textsubscript{6}\\textsubscript{7}"
                   "\\textsubscript{8}\\textsubscript{9}"},
        {"10³⁰ ¹²⁴⁻", "10\\textsuperscript{3}\\textsuperscript{0} \\textsuperscript{1}\\textsuperscript{2}"
                     "\\textsuperscript{4}\\textsuperscript{\\ensuremath{-}}"},
        // Line breaks and tabs are blanks: a line of the entry's LaTeX is one item.
        {"a\nb\tc\r", "a b c "},
        // A word longer than a line may break after every 30 characters.
        {"abcdefghijklmnopqrstuvwxyz0123 abcdefghijklmnopqrstuvwxyz01234",
         "abcdefghijklmnopqrstuvwxyz0123 abcdefghijklmnopqrstuvwxyz0123\\allowbreak{}4"},
        {"&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&&", "\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&\\&"
                                            "\\&\\&\\&\\&\\&\\allowbreak{}\\&"},
        // Another script (a cell's text), by its code: a character beyond 16 bits as one code.
        {"日本 ∑ 𝔸", "\\texttt{U+65E5}\\texttt{U+672C} \\texttt{U+2211} \\texttt{U+1D538}"},
    };
    for (const auto& c : cases) {
        const QString latex = QString::fromUtf8(c.latex);
        EXPECT_EQ(journal::layout::LatexText(QString::fromUtf8(c.text), journal::layout::WordBreaks::InLongWords), latex) << c.text;
        // In a matrix's cell (a box of its own) no break is offered.
        EXPECT_EQ(journal::layout::LatexText(QString::fromUtf8(c.text)), QString(latex).remove(QStringLiteral("\\allowbreak{}")))
            << c.text;
    }
}

// Every text of the program, Russian and translated, is written in LaTeX with the fonts' own
// characters: nothing by its code.
TEST_F(LatexTest, EveryMessageOfEveryTranslationHasItsLatexForm)
{
    const QStringList files = TranslationFiles();
    ASSERT_FALSE(files.isEmpty());
    std::size_t checked = 0;
    for (const QString& file : files) {
        const std::vector<Message> messages = Messages(file);
        EXPECT_GT(messages.size(), 100u) << file.toStdString();
        for (const Message& m : messages) {
            for (const QString& text : {m.source, m.translation}) {
                const QString latex = journal::layout::LatexText(text);
                EXPECT_TRUE(PlainLatex(latex) && !latex.contains(QStringLiteral("U+")))
                    << m.file.toStdString() << " " << m.context.toStdString() << ": " << text.toStdString() << " -> "
                    << latex.toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200u);
}

using Texts = std::vector<std::vector<std::string>>;

// An n × n matrix of whole numbers from -spread to spread. The same seed gives the same matrix on
// each run. With spread 9 the remainder by 19 is 0..18, and subtracting 9 gives -9..9. 2 * spread
// + 1 is worked out as an int, so it must fit: 999999999 gives 1999999999, which still does.
Texts Random(int n, unsigned seed, int spread)
{
    std::mt19937 random(seed);
    Texts rows(static_cast<std::size_t>(n));
    // k runs row by row: with n = 8, k = 10 lands in row 1 (from 0) as its third entry.
    for (int k = 0; k < n * n; ++k)
        rows[static_cast<std::size_t>(k / n)].push_back(
            std::to_string(static_cast<int>(random() % static_cast<unsigned>(2 * spread + 1)) - spread));
    return rows;
}

// The pointers lead into the strings of texts, so texts must outlive the result and stay unchanged
// while it is in use.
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

struct JournalCase {
    const char* name;
    Texts matrix;
    std::function<void(SheetSteps&)> steps;
    bool ownTextsOnly = true;  // no cell holds a text of another script
};

// Journals of every kind: each operation, each way the ledger breaks, texts that are no number.
std::vector<JournalCase> JournalCases()
{
    return {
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
         },
         false},
        {"a long text that is no number, shortened in the ledger's line; Put back without Compute",
         {{"1", "2"}, {"3", "4"}},
         [](SheetSteps& d) {
             d.edit(2, 1, (std::string(300, '7') + "x" + std::string(300, '7')).c_str());
             d.run(Operation::Compute);
             d.edit(2, 1, "5");
             d.run(Operation::PutBack);  // a Compute over another matrix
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
}

// Each journal of JournalCases in each language the journal speaks: its own (no translation)
// and each translation's.
void ForEachJournal(const std::function<void(const JournalCase&, const Journal&)>& check)
{
    for (const QString& language : QStringList{QString()} + TranslationFiles()) {
        SCOPED_TRACE(language.toStdString());
        std::optional<TsTranslation> translation;
        if (!language.isEmpty())
            translation.emplace(language);
        for (const JournalCase& c : JournalCases()) {
            SCOPED_TRACE(c.name);
            SheetSteps d(Rows(c.matrix));
            c.steps(d);
            check(c, d.book);
        }
    }
}

// In either language, a journal of the program's own texts and numbers writes every character
// in its LaTeX form: the quotation marks of the messages, the "…" of a shortened text.
TEST_F(LatexTest, TheJournalWritesNoCharacterByItsCodeInEitherLanguage)
{
    ForEachJournal([](const JournalCase& c, const Journal& book) {
        if (!c.ownTextsOnly)
            return;
        const QString latex = book.latexDocument();
        EXPECT_FALSE(latex.contains(QStringLiteral("U+"))) << latex.toStdString();
        EXPECT_TRUE(PlainLatex(latex)) << latex.toStdString();
    });
    // In English: a Put back over another matrix's Compute, a text shortened.
    const TsTranslation english(QDir(QStringLiteral(TRIVIX_TRANSLATIONS_DIR)).filePath(QStringLiteral("trivix_en.ts")));
    const std::vector<JournalCase> cases = JournalCases();
    const auto quoted = std::find_if(cases.begin(), cases.end(), [](const JournalCase& c) {
        return QString::fromUtf8(c.name).startsWith(QStringLiteral("a long text"));
    });
    ASSERT_NE(quoted, cases.end());
    SheetSteps d(Rows(quoted->matrix));
    quoted->steps(d);
    const QString latex = d.book.latexText();
    EXPECT_TRUE(latex.contains(QStringLiteral("\\textquotedblleft{}Put the answer into the matrix =\\textgreater{}\\textquotedblright{}"))) << latex.toStdString();
    EXPECT_TRUE(latex.contains(QStringLiteral("7\\ldots{}7"))) << latex.toStdString();
}

TEST_F(LatexTest, EveryKindOfJournalCompilesWithoutBoxesTooWide)
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is not installed (make test installs texlive-latex-base)";
    ForEachJournal([&](const JournalCase&, const Journal& book) {
        const Compiled whole = Pdflatex(pdflatex, book.latexDocument());
        EXPECT_EQ(whole.exitCode, 0) << whole.log.right(3000).toStdString();
        EXPECT_FALSE(whole.log.contains(QStringLiteral("Overfull \\hbox"))) << whole.log.toStdString();
        EXPECT_FALSE(whole.log.contains(QStringLiteral("Overfull \\vbox"))) << whole.log.toStdString();
        // A character the fonts lack is no error to pdflatex: it is left out.
        EXPECT_FALSE(whole.log.contains(QStringLiteral("Missing character"))) << whole.log.toStdString();
    });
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

// The journal's own definitions: the lines of the fragment between \begingroup and its first
// section.
QString FragmentDefinitions()
{
    SheetSteps d({{"1"}});
    QString out;
    bool inGroup = false;
    for (const QString& line : d.book.latexText().split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("\\noindent")) || line == QStringLiteral("\\endgroup"))
            break;
        if (inGroup)
            out += line + QLatin1Char('\n');
        inGroup = inGroup || line == QStringLiteral("\\begingroup");
    }
    return out;
}

// An operation two of which take 1.5 of a line: TeX would fill the first line and part the
// second operation; the journal moves it whole to the next line. One wider than 9/10 of a line
// breaks where TeX finds a break, and no line is too wide.
TEST_F(LatexTest, AnOperationIsNeverPartedByALineBreak)
{
    using namespace journal::layout;
    using journal::Style;
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is not installed (make test installs texlive-latex-base)";
    const auto q = [](const char* text) { return std::optional<Rational>(Rational(text)); };
    struct Case {
        const char* name;
        QString operation;
        double lineInOperations;  // the line's width, in widths of the operation
        bool whole;               // the operation stays on one line
        bool justified = false;   // the line's ends justified, as in a document of the user's own
    };
    const std::vector<Case> cases = {
        {"a combination", CombineLabel(5, 1, q("11/2"), {}, Style::Latex), 1.5, true},
        {"a combination of long fractions", CombineLabel(2, 1, q("-44920610014168119/57702959306298748"), {}, Style::Latex), 1.5, true},
        {"a division", ScaleLabel(3, q("-13/4"), {}, true, Style::Latex), 1.5, true},
        {"a scaling", ScaleLabel(7, q("-5"), {}, false, Style::Latex), 1.5, true},
        {"a factor", FactorLabel(4, q("-2349449931419238058151248/6688899053986369422284541"), {}, Style::Latex), 1.5, true},
        {"a combination, justified", CombineLabel(5, 1, q("11/2"), {}, Style::Latex), 1.5, true, true},
        {"a factor, justified", FactorLabel(4, q("-2349449931419238058151248/6688899053986369422284541"), {}, Style::Latex), 1.5, true, true},
        {"a combination wider than a line", CombineLabel(5, 1, q("11/2"), {}, Style::Latex), 0.8, false},
    };
    QString document = QStringLiteral("\\documentclass{article}\n\\usepackage{amsmath}\n\\begin{document}\n\\begingroup\n") + FragmentDefinitions();
    for (std::size_t k = 0; k < cases.size(); ++k) {
        const QString& op = cases[k].operation;
        // The paragraph "$op$, $op$" in a box a line wide; the last line's own width, the
        // operation's and the count of lines to the log.
        document += QStringLiteral("\\setbox1\\hbox{$%1$}\n"
                                   "\\setbox2\\vbox{\\hsize=%2\\wd1 \\linewidth=\\hsize %4\\noindent $%1$, $%1$\\par"
                                   "\\xdef\\lines{\\the\\prevgraf}\\global\\setbox3\\lastbox}\n"
                                   "\\setbox4\\hbox{\\unhcopy3}\n"
                                   "\\typeout{CASE %3 LINES=\\lines\\space LAST=\\the\\wd4\\space OPERATION=\\the\\wd1}\n")
                        .arg(op)
                        .arg(cases[k].lineInOperations)
                        .arg(k)
                        .arg(cases[k].justified ? QStringLiteral("\\rightskip=0pt ") : QString());
    }
    document += QStringLiteral("\\endgroup\n\\end{document}\n");
    const Compiled compiled = Pdflatex(pdflatex, document);
    ASSERT_EQ(compiled.exitCode, 0) << compiled.log.right(3000).toStdString();
    EXPECT_FALSE(compiled.log.contains(QStringLiteral("Overfull \\hbox"))) << compiled.log.toStdString();
    const QRegularExpression report(QStringLiteral("CASE (\\d+) LINES=(\\d+) LAST=([0-9.]+)pt ?OPERATION=([0-9.]+)pt"));
    std::size_t seen = 0;
    for (auto it = report.globalMatch(compiled.log); it.hasNext(); ++seen) {
        const QRegularExpressionMatch m = it.next();
        const Case& c = cases.at(m.captured(1).toUInt());
        SCOPED_TRACE(c.name);
        const double last = m.captured(3).toDouble();
        const double operation = m.captured(4).toDouble();
        ASSERT_GT(operation, 20.0);
        if (c.whole) {
            // Two lines, the second the second operation whole (its width and the skip of the
            // ragged end, which has no natural width).
            EXPECT_EQ(m.captured(2).toInt(), 2);
            EXPECT_NEAR(last, operation, 0.5);
        } else {
            EXPECT_GE(m.captured(2).toInt(), 3);
        }
    }
    EXPECT_EQ(seen, cases.size()) << compiled.log.toStdString();
}

// A page breaks only between two steps: a mark that the page writes into the log as it is
// output stands at either side of each place where a step begins, and every step's two marks
// are on one page. The 8 × 8 journals run over several pages.
TEST_F(LatexTest, APageBreaksOnlyBetweenSteps)
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is not installed (make test installs texlive-latex-base)";
    ForEachJournal([&](const JournalCase& c, const Journal& book) {
        const QString step = QStringLiteral("\\journalstep\n");
        const QStringList parts = book.latexDocument().split(step);
        // A step also ends where its section does: a page may break before the next section.
        const QString sectionBreak = QStringLiteral("\\pagebreak[0]\n");
        QString marked = parts.front();
        bool ended = false;
        for (qsizetype k = 1; k < parts.size(); ++k) {
            if (!ended)
                marked += QStringLiteral("\\noalign{\\write-1{STEP %1 ENDS ON \\thepage}}\n").arg(k - 1);
            QString part = parts[k];
            const qsizetype cut = part.indexOf(sectionBreak);
            ended = cut >= 0;
            if (ended)
                part.insert(cut, QStringLiteral("\\write-1{STEP %1 ENDS ON \\thepage}\n").arg(k));
            marked += step + QStringLiteral("\\noalign{\\write-1{STEP %1 BEGINS ON \\thepage}\\nobreak}\n").arg(k) + part;
        }
        const Compiled compiled = Pdflatex(pdflatex, marked);
        ASSERT_EQ(compiled.exitCode, 0) << compiled.log.right(3000).toStdString();
        QHash<int, int> begins;
        int steps = 0;
        int lastPage = 0;
        const QRegularExpression mark(QStringLiteral("STEP (\\d+) (BEGINS|ENDS) ON (\\d+)"));
        for (auto it = mark.globalMatch(compiled.log); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            const int number = m.captured(1).toInt();
            const int page = m.captured(3).toInt();
            lastPage = std::max(lastPage, page);
            if (m.captured(2) == QStringLiteral("BEGINS")) {
                begins.insert(number, page);
                continue;
            }
            if (!begins.contains(number))
                continue;  // the section's first step, which no mark opens
            ++steps;
            EXPECT_EQ(page, begins.value(number)) << "step " << number;
        }
        if (QString::fromUtf8(c.name).startsWith(QStringLiteral("8 x 8"))) {
            EXPECT_GT(steps, 10);
            EXPECT_GT(lastPage, 2);
        }
    });
}

}  // namespace
