// A section named before it opens (an exercise's code): the name is its first line after the
// title in every style, it holds only for the section the naming step's matrix opens, and undo
// takes it back with the step.
#include "journal/journal.h"
#include "tests/support/sheetsteps.h"

#include <gtest/gtest.h>

namespace {

const char* const Name = "Задание 1-2W-0000";

// The matrix 2 1 / 4 3 typed in as one step that names the section.
void NamedExercise(SheetSteps& d)
{
    d.other([&](SheetTexts& s) {
        d.book.nameNextSection(Text(Name));
        SheetSteps::set(s, 1, 1, Text("2"));
        SheetSteps::set(s, 2, 1, Text("1"));
        SheetSteps::set(s, 1, 2, Text("4"));
        SheetSteps::set(s, 2, 2, Text("3"));
    });
}

TEST(SectionName, IsTheFirstLineOfTheSectionItNames)
{
    SheetSteps d({{"0", "0"}, {"0", "0"}});
    NamedExercise(d);
    d.run(Operation::Pick);
    d.run(Operation::Compute);
    d.run(Operation::PutBack);
    EXPECT_TRUE(d.book.plainText().startsWith(Text("== Раздел 1 ==\nЗадание 1-2W-0000\nA =\n[ 2  1 ]\n"))) << d.book.plainText().toStdString();
    EXPECT_TRUE(d.book.screenText().contains(Text("Раздел 1 \u2500\u2500\nЗадание 1-2W-0000\nA =")));
    EXPECT_TRUE(d.book.latexText().contains(Text("\\textbf{Раздел 1}\\par\n\\nopagebreak\n\\noindent Задание 1-2W-0000\\par\n\\begin{align*}")));
    EXPECT_TRUE(d.book.plainText().endsWith(Text("det A = 2\n")));
    // The next section, opened by a change of the matrix, has no name.
    d.edit(1, 1, "5");
    d.run(Operation::Pick);
    const QString text = d.book.plainText();
    EXPECT_EQ(text.count(Text(Name)), 1);
    EXPECT_TRUE(text.contains(Text("== Раздел 2 ==\nA =\n")));
}

TEST(SectionName, GoesWithAChangeOfTheMatrixBeforeItOpens)
{
    SheetSteps d({{"0", "0"}, {"0", "0"}});
    NamedExercise(d);
    d.edit(2, 2, "7");  // the matrix changed by hand before any operation: no longer the exercise
    d.run(Operation::Pick);
    EXPECT_FALSE(d.book.plainText().contains(Text(Name)));
    EXPECT_TRUE(d.book.plainText().startsWith(Text("== Раздел 1 ==\nA =\n")));
}

TEST(SectionName, ComesBackAndGoesWithItsStep)
{
    SheetSteps d({{"2", "1"}, {"4", "3"}});
    const auto unnamed = d.book.state();
    NamedExercise(d);  // the same matrix again: the texts do not change, the name does
    const auto named = d.book.state();
    EXPECT_NE(named, unnamed);
    d.book.restore(unnamed);
    d.run(Operation::Pick);
    EXPECT_FALSE(d.book.plainText().contains(Text(Name)));
    d.book.restore(named);
    d.run(Operation::Pick);
    EXPECT_TRUE(d.book.plainText().startsWith(Text("== Раздел 1 ==\nЗадание 1-2W-0000\nA =\n")));
}

}  // namespace
