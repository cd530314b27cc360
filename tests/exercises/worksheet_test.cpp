// The worksheet: ten exercises of each kind compiled by pdflatex in either language with no error
// and no box too wide; the exercises with their codes before the answer key, which starts a page
// of its own; the key is the journal's own for each exercise, as the operations worked it.
#include "exercises/worksheet.h"
#include "core/numbertext.h"
#include "tests/support/latex.h"
#include "tests/support/sheetsteps.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using exercises::Kind;
using exercises::Parameters;

class WorksheetTest : public testing::Test {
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

std::vector<exercises::Worked> Sheet(const Parameters& p, int count = 10)
{
    std::vector<exercises::Worked> worked;
    for (const exercises::Exercise& e : exercises::ClassSet(p, count))
        worked.push_back(exercises::Work(e));
    return worked;
}

struct SheetCase {
    const char* name;
    Kind kind;
    int size;
    int bound;
    bool steps;
};

TEST_F(WorksheetTest, TenOfEachKindCompileInEitherLanguageWithoutBoxesTooWide)
{
    const QString pdflatex = QStandardPaths::findExecutable(QStringLiteral("pdflatex"));
    ASSERT_FALSE(pdflatex.isEmpty()) << "pdflatex is not installed (make test installs texlive-latex-base)";
    const SheetCase cases[] = {
        {"whole numbers", Kind::Whole, 8, 9, true},
        {"simple fractions", Kind::Fractions, 8, 9, false},
        {"a row swap", Kind::Swap, 8, 9, true},
        {"singular", Kind::Singular, 8, 9, false},
        {"whole numbers within 99", Kind::Whole, 8, 99, true},
    };
    const QString english = QDir(QStringLiteral(TRIVIX_TRANSLATIONS_DIR)).filePath(QStringLiteral("trivix_en.ts"));
    for (const bool inEnglish : {false, true}) {
        const std::unique_ptr<TsTranslation> translation = inEnglish ? std::make_unique<TsTranslation>(english) : nullptr;
        for (const SheetCase& c : cases) {
            Parameters p;
            p.kind = c.kind;
            p.size = c.size;
            p.bound = c.bound;
            p.seed = 0xFFFA;  // the set runs on past FFFF to 0000
            const std::string where = std::string(c.name) + (inEnglish ? ", English" : ", Russian");
            const QString latex = exercises::WorksheetLatex(Sheet(p), c.steps != inEnglish);
            EXPECT_EQ(latex.contains(QStringLiteral("\n\\usepackage[english]{babel}\n")), inEnglish) << where;  // its own, not the journal's
            const Compiled compiled = Pdflatex(pdflatex, latex);
            EXPECT_EQ(compiled.exitCode, 0) << where << compiled.log.right(3000).toStdString();
            EXPECT_FALSE(compiled.log.contains(QStringLiteral("Overfull \\hbox"))) << where << compiled.log.toStdString();
            EXPECT_FALSE(compiled.log.contains(QStringLiteral("Overfull \\vbox"))) << where << compiled.log.toStdString();
            EXPECT_FALSE(compiled.log.contains(QStringLiteral("Missing character"))) << where << compiled.log.toStdString();
            const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Output written on \\S+ \\((\\d+) pages?")).match(compiled.log);
            ASSERT_TRUE(pages.hasMatch()) << where;
            EXPECT_GE(pages.captured(1).toInt(), 2) << where;  // the key on pages of its own
        }
    }
}

// Every exercise with its code before the key, the key after a page break, each answer with the
// exercise's det A as the journal found it; with the steps, each exercise's section whole.
TEST_F(WorksheetTest, ExercisesWithTheirCodesThenTheKeyOnAPageOfItsOwn)
{
    Parameters p;
    p.kind = Kind::Swap;
    p.size = 4;
    p.det = -6;
    p.seed = 0x0100;
    const std::vector<exercises::Worked> worked = Sheet(p);
    for (const bool steps : {false, true}) {
        const QString text = exercises::WorksheetText(worked, steps);
        const qsizetype key = text.indexOf(QLatin1Char('\f'));
        ASSERT_GT(key, 0);
        EXPECT_EQ(text.count(QLatin1Char('\f')), 1);
        for (std::size_t k = 0; k < worked.size(); ++k) {
            const QString code = exercises::Code(worked[k].exercise.parameters);
            EXPECT_EQ(code, QStringLiteral("1-4SD-6-%1").arg(0x100 + k, 4, 16, QLatin1Char('0')).toUpper());
            const QString title = QStringLiteral("== Задание %1 (код %2) ==\n").arg(k + 1).arg(code);
            const qsizetype question = text.indexOf(title);
            const qsizetype answer = text.indexOf(title, key);
            EXPECT_TRUE(question >= 0 && question < key) << code.toStdString();
            ASSERT_GT(answer, key) << code.toStdString();
            EXPECT_TRUE(text.mid(answer + title.size()).startsWith(QStringLiteral("det A = -6\n"))) << code.toStdString();
            EXPECT_EQ(worked[k].det, -6);
            // The steps include the swap the kind needs; without them the key shows the summary.
            const QString next = k + 1 < worked.size() ? QStringLiteral("== Задание %1 ").arg(k + 2) : QString();
            const QString answerText = text.mid(answer, next.isEmpty() ? -1 : text.indexOf(next, answer) - answer);
            EXPECT_TRUE(answerText.contains(QStringLiteral("Итог: "))) << answerText.toStdString();
            EXPECT_EQ(answerText.contains(QStringLiteral(" <-> ")), steps) << answerText.toStdString();
            EXPECT_EQ(answerText.contains(QStringLiteral("Задание ") + code + QLatin1Char('\n')), steps) << answerText.toStdString();
        }
    }
}

// The key's journal is the one the tests' own driver of the operations gives for the same
// exercise typed in and worked down to 1 × 1, text for text.
TEST_F(WorksheetTest, TheKeyIsTheJournalOfTheExerciseWorked)
{
    for (const Kind kind : {Kind::Whole, Kind::Fractions, Kind::Swap, Kind::Singular}) {
        Parameters p;
        p.kind = kind;
        p.size = 5;
        p.seed = 0x2024;
        const exercises::Exercise e = exercises::Generate(p);
        SheetSteps d({{"0"}});
        d.resize(e.size, e.size);
        d.other([&](SheetTexts& s) {
            d.book.nameNextSection(exercises::SectionName(p));
            for (int r = 1; r <= e.size; ++r)
                for (int c = 1; c <= e.size; ++c)
                    s.cell(c, r) = FormatExact(e.a[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)]);
        });
        while (d.rows() > 1) {
            ASSERT_TRUE(d.pivotPickCompute());
            d.run(Operation::PutBack);
        }
        const exercises::Worked w = exercises::Work(e);
        EXPECT_EQ(journal::Document(w.entries, w.entries.size(), journal::Style::Plain), d.book.plainText());
        EXPECT_EQ(w.det, e.det);
    }
}

// A 1 × 1 exercise opens its section with det A known at once.
TEST_F(WorksheetTest, AOneByOneExerciseHasItsEntryAsDetA)
{
    Parameters p;
    p.size = 1;
    p.seed = 3;
    const exercises::Worked w = exercises::Work(exercises::Generate(p));
    EXPECT_EQ(w.det, w.exercise.a[0][0]);
    const QString text = exercises::WorksheetText({w}, true);
    EXPECT_TRUE(text.contains(QStringLiteral("det A = ") + FormatExact(w.det) + QLatin1Char('\n'))) << text.toStdString();
}

}  // namespace
