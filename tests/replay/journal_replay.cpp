// Writes the journals of many random sessions of the operations over a plain sheet, in its three
// styles, so that two builds of the program can be compared text for text
// (tools/replay-journals.sh). A session is typed matrices, the operations of the main window with
// their fields set, elimination cycles to 1 × 1, size changes and cells typed, with exact
// fractions on or off and either decimal separator; the same seed gives the same session.
//   journal_replay FIRST COUNT    sessions FIRST .. FIRST + COUNT - 1, each under "#### session N"
#include "core/numbertext.h"
#include "tests/support/localized.h"
#include "tests/support/sheetsteps.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <random>

namespace {

const char* const Texts[] = {"0", "1", "-1", "2", "3", "-2", "5", "-7", "10", "1/2", "-2/3", "0,5",
                             "0,25", "1e3", "x", "", "4/0", "1,5"};

class Session {
public:
    explicit Session(unsigned seed) : random_(seed) {}

    void run()
    {
        SetExactFractionsOn(draw(0, 2) == 0);
        separator_ = draw(0, 3) == 0 ? '.' : ',';
        SetDecimalSeparator(QLatin1Char(separator_));
        {
            SheetSteps steps({{"0"}});
            typeMatrix(steps);
            const int count = draw(5, 40);
            for (int step = 0; step < count; ++step)
                act(steps);
            QTextStream out(stdout);
            out << "## plain\n" << steps.book.plainText() << "## latex\n" << steps.book.latexText() << "## screen\n"
                << steps.book.screenText();
        }
        SetExactFractionsOn(false);
    }

private:
    int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    QString text()
    {
        if (draw(0, 5) > 0)
            return FormatCount(draw(-9, 9));
        return Localized(Texts[draw(0, sizeof Texts / sizeof Texts[0] - 1)], QLatin1Char(separator_));
    }

    void typeMatrix(SheetSteps& steps)
    {
        const int n = draw(1, 6);
        const int m = draw(0, 6) == 0 ? draw(1, 6) : n;
        steps.resize(m, n);
        steps.other([&](SheetTexts& s) {
            for (int r = 1; r <= n; ++r)
                for (int c = 1; c <= m; ++c)
                    SheetSteps::set(s, c, r, draw(0, 9) == 0 ? text() : FormatCount(draw(-9, 9)));
        });
    }

    void act(SheetSteps& steps)
    {
        switch (draw(0, 14)) {
        case 0:
        case 1:
        case 2:
            // An elimination cycle, its pivot brought up first.
            if (steps.pivotPickCompute())
                steps.run(Operation::PutBack);
            return;
        case 3:
            steps.run(Operation::Pick);
            return;
        case 4:
            steps.run(Operation::Compute);
            return;
        case 5:
            steps.run(Operation::PutBack);
            return;
        case 6:
        case 7: {
            const bool rows = draw(0, 1) == 0;
            steps.spin(rows ? Spin::men1 : Spin::menstolb1, draw(1, 8));
            steps.spin(rows ? Spin::men2 : Spin::menstolb2, draw(0, 3) == 0 ? draw(1, 8) : draw(1, steps.rows()));
            steps.run(rows ? Operation::SwapRows : Operation::SwapColumns);
            return;
        }
        case 8: {
            for (int r = 1; r <= 8; ++r)
                steps.factor(FactorIndex(Factor::ym, r), draw(0, 2) == 0 ? "2" : draw(0, 3) == 0 ? "-1/2" : "1");
            if (draw(0, 4) == 0)
                steps.sheet.factor(Factor::ym, draw(1, 8)) = text();
            steps.run(draw(0, 1) == 0 ? Operation::MultiplyRows : Operation::DivideRows);
            return;
        }
        case 9:
        case 10:
            steps.spin(Spin::sl1, draw(1, steps.rows() + 1));
            steps.spin(Spin::sl2, draw(1, steps.rows() + 1));
            steps.sheet.factor(Factor::ymn) = text();
            steps.run(Operation::CombineRows);
            return;
        case 11:
            steps.edit(draw(1, 8), draw(1, 8), draw(0, 1) == 0 ? "3" : "1/3");
            return;
        case 12:
            steps.sheet.factor(Factor::y, draw(2, 8)) = text();
            steps.run(Operation::Compute);
            return;
        case 13: {
            // An operation whose size text is no count, or a negative one.
            const Spin size = draw(0, 1) == 0 ? Spin::aa : Spin::bb;
            const QString kept = steps.sheet.spin(size);
            steps.sheet.spin(size) = draw(0, 1) == 0 ? QString() : QStringLiteral("-2");
            steps.run(static_cast<Operation>(draw(1, 8)));
            steps.sheet.spin(size) = kept;
            return;
        }
        default:
            typeMatrix(steps);
            return;
        }
    }

    std::mt19937 random_;
    char separator_ = ',';
};

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const unsigned first = argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : 1;
    const unsigned count = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)) : 100;
    for (unsigned seed = first; seed < first + count; ++seed) {
        std::printf("#### session %u\n", seed);
        std::fflush(stdout);
        Session(seed).run();
    }
    return 0;
}
