// The journal tells the truth about the sheet, checked after every step of long random sessions:
// every operation, typed cells and factors, pastes, size changes, undo and redo, on matrices of
// every size 1..8, with exact fractions off and on (on, the texts typed also hold fractions and
// values at the ends of the range, and every text computed is read back). After each step,
//   - every visible cell and factor field holds the text the journal's shadow says, and its
//     exact value is the text's own decimal value where the text was typed, and an exact value
//     whose number text is that very text where an operation computed it;
//   - every cell (hidden ones too), every factor field and every entry of the result array is
//     worth, to the journal, what a model of this test's own says: a typed or pasted text its
//     own value; an operation's writes and results the exact formula of the operation over the
//     model's values (a Compute that an error stops changes only the entries it computed, Put
//     back writes the result array as it stands); a swap, a fish and the rewrite keep the values
//     they move; factors are typed and pasted key by key through the factor fields' length limit,
//     their value the text meant;
//   - while the determinant ledger is alive, det A = factor · det M exactly, A the first matrix
//     of the section and M the current one, both as the model has them (a Bareiss determinant on
//     integers, independent of the journal's arithmetic), and det A, once known, is det A.
#include "tests/support/sheetsteps.h"

#include "core/exact.h"
#include "ops/buffers.h"
#include "workspace/factorfield.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using Matrix = std::vector<std::vector<Rational>>;

// Bareiss's fraction-free elimination: each row is scaled to integers first, and every division
// of the recurrence is exact.
Rational BareissDeterminant(const Matrix& a)
{
    const std::size_t n = a.size();
    std::vector<std::vector<mpz_class>> m(n, std::vector<mpz_class>(n));
    mpz_class scale = 1;
    for (std::size_t i = 0; i < n; ++i) {
        mpz_class common = 1;
        for (const Rational& q : a[i])
            mpz_lcm(common.get_mpz_t(), common.get_mpz_t(), q.get_den_mpz_t());
        for (std::size_t j = 0; j < n; ++j)
            m[i][j] = a[i][j].get_num() * (common / a[i][j].get_den());
        scale *= common;
    }
    int sign = 1;
    mpz_class previous = 1;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (m[k][k] == 0) {
            std::size_t p = k + 1;
            while (p < n && m[p][k] == 0)
                ++p;
            if (p == n)
                return 0;
            std::swap(m[p], m[k]);
            sign = -sign;
        }
        for (std::size_t i = k + 1; i < n; ++i)
            for (std::size_t j = k + 1; j < n; ++j) {
                m[i][j] = m[i][j] * m[k][k] - m[i][k] * m[k][j];
                mpz_divexact(m[i][j].get_mpz_t(), m[i][j].get_mpz_t(), previous.get_mpz_t());
            }
        previous = m[k][k];
    }
    Rational det(m[n - 1][n - 1] * sign, scale);
    det.canonicalize();
    return det;
}

// Where a text came from: typed (or pasted, or drawn), or computed by an operation.
enum class Origin { Typed, Computed, Meant };

using Value = std::optional<Rational>;

// What every place is worth by the test's own rules.
struct Model {
    std::array<Value, 81> cells;              // [CellIndex]
    std::array<Value, FactorCount> factors;   // [FactorIndex]
    std::array<Value, 81> result;             // the result array, [CellIndex]; zero at start

    Model() { result.fill(Rational(0)); }
};

Value Times(const Value& a, const Value& b) { return a && b ? Value(Rational(*a * *b)) : std::nullopt; }
Value Plus(const Value& a, const Value& b) { return a && b ? Value(Rational(*a + *b)) : std::nullopt; }
Value Over(const Value& a, const Value& b) { return a && b && sgn(*b) != 0 ? Value(Rational(*a / *b)) : std::nullopt; }

// Everything the history keeps: the sheet, the arrays, the journal and, for the checks, the
// origin of every text, the model, and the first matrix of every section, by the serial of its
// first entry.
struct Kept {
    SheetTexts texts;
    std::array<bool, 7> shown{};
    int visibleColumns = 0;
    int visibleRows = 0;
    EliminationArrays arrays;
    std::shared_ptr<const journal::State> journal;
    std::array<Origin, 81 + FactorCount> origin{};
    Model model;
};

class Session {
public:
    // With exact fractions on, the texts typed also hold fractions and values at the ends of the
    // range.
    Session(unsigned seed, bool exactFractions) : random_(seed), exactFractions_(exactFractions)
    {
        LimitTypedLength(&yField_, 5);
        LimitTypedLength(&ymField_, 6);
        // The sheet as it starts, each text typed.
        for (std::size_t i = 0; i < 81; ++i)
            model_.cells[i] = ExactValueOfText(steps_.sheet.cells[i]);
        for (std::size_t i = 0; i < FactorCount; ++i)
            model_.factors[i] = ExactValueOfText(steps_.sheet.factorTexts[i]);
    }

    // A matrix of the given size typed in, one step per cell as the student types it.
    void typeMatrix(int n)
    {
        resize(n);
        for (int r = 1; r <= n; ++r)
            for (int c = 1; c <= n; ++c)
                type(c, r, FormatCount(draw(-9, 9)));
    }

    void step()
    {
        const int n = steps_.rows();
        const int roll = draw(0, 99);
        if (roll < 12)
            run(Operation::Pick);
        else if (roll < 24)
            run(Operation::Compute);
        else if (roll < 34)
            run(Operation::PutBack);
        else if (roll < 40)
            swap(true);
        else if (roll < 46)
            swap(false);
        else if (roll < 52)
            scale(draw(0, 1) == 0 ? Operation::MultiplyRows : Operation::DivideRows);
        else if (roll < 60)
            combine();
        else if (roll < 62)
            resetScaleFactors();
        else if (roll < 70)
            type(draw(1, std::min(n + 1, 8)), draw(1, std::min(n + 1, 8)), typedText());
        else if (roll < 73)
            typeFactor();
        else if (roll < 77)
            paste();
        else if (roll < 80)
            resize(draw(1, 8));
        else if (roll < 84)
            fish();
        else if (roll < 86)
            rewrite();
        else if (roll < 92)
            undo();
        else
            redo();
        ++count_;
    }

    // The checks after a step; the first failure names the step.
    void check()
    {
        SCOPED_TRACE("after step " + std::to_string(count_) + ": " + last_);
        const journal::State& state = *steps_.book.state();
        const int rows = steps_.rows();
        const int columns = steps_.columns();
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                checkText(steps_.cell(c, r), state.shadows->cell(c, r), origin_[CellIndex(c, r)],
                          "cell " + std::to_string(c) + "," + std::to_string(r));
        for (std::size_t i = 0; i < FactorCount; ++i) {
            const FactorField f = FactorAt(i);
            if (f.kind != Factor::ymn && f.number > rows)
                continue;
            checkText(steps_.sheet.factorTexts[i], state.shadows->factor(i), origin_[81 + i],
                      FactorFieldName(f.kind, f.number).toStdString());
        }
        checkModel(state);
        if (state.ledger.alive && !state.ledger.sectionPending) {
            const Matrix& first = firstMatrix();
            const std::optional<Matrix> now = visibleMatrix(steps_.sheet, model_);
            ASSERT_TRUE(now.has_value()) << "the ledger is alive over a matrix with a cell that is no number";
            const Rational detA = BareissDeterminant(first);
            EXPECT_EQ(Rational(state.ledger.factor * BareissDeterminant(*now)), detA)
                << "det A = k · det M does not hold: k = " << state.ledger.factor.get_str();
            if (state.ledger.detA) {
                EXPECT_EQ(*state.ledger.detA, detA);
                ++detAKnown;
            }
            ++aliveChecks;
        }
    }

    int aliveChecks = 0;
    int detAKnown = 0;
    int operationSteps = 0;

private:
    int draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    // One of `texts`, whose last `onlyInTheMode` are drawn only while exact fractions are on.
    QString drawText(const QStringList& texts, int onlyInTheMode)
    {
        return texts[draw(0, static_cast<int>(texts.size()) - 1 - (exactFractions_ ? 0 : onlyInTheMode))];
    }

    QString typedText()
    {
        static const QStringList Texts = {"0", "1", "-1", "2", "3", "-4", "7", "0,5", "-1,25", "12", "1e2", "x", "1,,5"};
        static const QStringList Fractions = {"1/3", "-2/3", "5/7", "1,5/4", "1e-3000", "-3/1e-300", "7/1e4000", "2/1e2"};
        const int i = draw(0, 30);
        if (exactFractions_ && i >= 24)
            return Fractions[i - 24];
        return i < Texts.size() ? Texts[i] : FormatCount(draw(-9, 9));
    }

    Kept kept() const
    {
        return Kept{steps_.sheet, steps_.plain.factorShown, steps_.plain.visibleColumns, steps_.plain.visibleRows,
                    steps_.arrays, steps_.book.state(), origin_, model_};
    }
    void putBack(const Kept& k)
    {
        steps_.sheet = k.texts;
        steps_.plain.factorShown = k.shown;
        steps_.plain.visibleColumns = k.visibleColumns;
        steps_.plain.visibleRows = k.visibleRows;
        steps_.arrays = k.arrays;
        steps_.book.restore(k.journal);
        origin_ = k.origin;
        model_ = k.model;
    }

    // A step of the history: what changed is kept for undo, and redo is gone.
    template <class Body>
    void recorded(const std::string& name, Body body)
    {
        last_ = name;
        const Kept before = kept();
        body();
        if (before.texts == steps_.sheet && before.journal == steps_.book.state())
            return;
        undo_.push_back(before);
        redo_.clear();
    }

    // A step that is no operation: every text it changed counts as typed.
    template <class Change>
    void other(const std::string& name, Change change)
    {
        recorded(name, [&] {
            const SheetTexts before = steps_.sheet;
            steps_.other(change);
            markTyped(before);
        });
    }
    void markTyped(const SheetTexts& before)
    {
        for (std::size_t i = 0; i < 81; ++i)
            if (before.cells[i] != steps_.sheet.cells[i]) {
                origin_[i] = Origin::Typed;
                model_.cells[i] = ExactValueOfText(steps_.sheet.cells[i]);
            }
        for (std::size_t i = 0; i < FactorCount; ++i)
            if (before.factorTexts[i] != steps_.sheet.factorTexts[i]) {
                origin_[81 + i] = Origin::Typed;
                model_.factors[i] = ExactValueOfText(steps_.sheet.factorTexts[i]);
            }
    }

    void type(int c, int r, const QString& text)
    {
        other("typed " + text.toStdString(), [&](SheetTexts& s) { s.cell(c, r) = text; });
    }
    void typeFactor()
    {
        static const QStringList Texts = {"1", "2", "-1", "0,5", "-0,5", "3", "0", "-2,5", "x", "1e-99",
                                          "1/3", "-3/2", "-12/13", "1 / 7", "12345/99999"};
        const QString text = drawText(Texts, 5);
        const int kind = draw(0, 2);
        const Factor f = kind == 0 ? Factor::y : kind == 1 ? Factor::ym : Factor::ymn;
        const int number = f == Factor::y ? draw(2, 8) : f == Factor::ym ? draw(1, 8) : 0;
        typeIntoField(f, number, text);
    }
    // A factor typed key by key, or pasted, over the field's whole text, through the length limit
    // of the field; the model has it worth what the student meant, each text drawn here fitting
    // the limit as a number text or, with the mode on, number by number.
    void typeIntoField(Factor f, int number, const QString& text)
    {
        QLineEdit& field = f == Factor::y ? yField_ : ymField_;
        const bool pasted = draw(0, 2) == 0;
        field.setText(steps_.sheet.factor(f, number));
        field.selectAll();
        if (pasted) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClick(&field, Qt::Key_Delete);
            QTest::keyClicks(&field, text);
        }
        const QString shown = field.text();
        other((pasted ? "pasted factor " : "typed factor ") + text.toStdString(), [&](SheetTexts& s) { s.factor(f, number) = shown; });
        if (shown == text)
            return;
        // The text meant, where the field made another text of it (it must not: the check says).
        model_.factors[FactorIndex(f, number)] = ExactValueOfText(text);
        origin_[81 + FactorIndex(f, number)] = Origin::Meant;
    }
    // A block of texts written at once from a cell, as a paste or a fish writes it.
    void paste()
    {
        const int c0 = draw(1, 8);
        const int r0 = draw(1, 8);
        const int width = draw(1, 3);
        const int height = draw(1, 3);
        std::vector<QString> texts;
        for (int i = 0; i < width * height; ++i)
            texts.push_back(typedText());
        other("paste", [&](SheetTexts& s) {
            for (int r = 0; r < height && r0 + r <= 8; ++r)
                for (int c = 0; c < width && c0 + c <= 8; ++c)
                    s.cell(c0 + c, r0 + r) = texts[static_cast<std::size_t>(r * width + c)];
        });
    }
    void resize(int n)
    {
        other("size " + std::to_string(n), [&](SheetTexts&) { steps_.plain.resize(n, n); });
    }
    // A spin field typed, as the student sets it before an operation.
    void setSpin(Spin field, int value)
    {
        other("spin", [&](SheetTexts&) { steps_.plain.writeValue(field, value); });
    }

    // An operation: every text it reported counts as computed, a text it moved keeps the origin
    // of the text it moved.
    void run(Operation op, const std::vector<std::pair<std::size_t, std::size_t>>& moves = {})
    {
        static const char* const Names[] = {"", "Pick", "Compute", "Put back", "swap rows", "swap columns",
                                            "multiply rows", "divide rows", "combine rows"};
        recorded(Names[static_cast<int>(op)], [&] {
            const SheetTexts before = steps_.sheet;
            const auto origin = origin_;
            const Kept start = kept();
            journal::Writes writes;
            journal::ResultEntries results;
            steps_.run(op, [&](const journal::StepReport& report) {
                writes = report.writes();
                results = report.results();
            });
            const Model old = model_;
            markTyped(before);  // the size change of Put back writes "0" as typing does
            for (const journal::Write& w : writes)
                origin_[w.factor ? 81 + w.index : w.index] = Origin::Computed;
            modelWrites(before, writes, steps_.lastCompleted, [&](const journal::Write& w) { return formula(op, before, old, w); });
            for (const auto& [index, value] : results)
                model_.result[index] = resultFormula(old, index);
            for (const auto& [to, from] : moves)
                origin_[to] = origin[from];
            ++operationSteps;
            rememberSection(start);
        });
    }
    void swap(bool rows)
    {
        const int n = rows ? steps_.rows() : steps_.columns();
        const int first = draw(1, std::min(n + 1, 8));
        const int second = draw(1, std::min(n + 1, 8));
        setSpin(rows ? Spin::men1 : Spin::menstolb1, first);
        setSpin(rows ? Spin::men2 : Spin::menstolb2, second);
        // The first line receives the second's texts as they are.
        std::vector<std::pair<std::size_t, std::size_t>> moves;
        const int count = rows ? steps_.columns() : steps_.rows();
        for (int i = 1; i <= count; ++i)
            moves.emplace_back(rows ? CellIndex(i, first) : CellIndex(first, i), rows ? CellIndex(i, second) : CellIndex(second, i));
        if (first == second)
            moves.clear();  // the line is then rewritten as number text
        run(rows ? Operation::SwapRows : Operation::SwapColumns, moves);
    }
    void scale(Operation op)
    {
        static const QStringList Texts = {"1", "2", "-1", "0,5", "3", "-0,25", "0", "1e-300", "2/3", "-1/7", "-123/45"};
        const int row = draw(1, std::max(1, steps_.rows()));
        typeIntoField(Factor::ym, row, drawText(Texts, 3));
        run(op);
    }
    void combine()
    {
        const int n = steps_.rows();
        setSpin(Spin::sl1, draw(1, std::min(n + 1, 8)));
        setSpin(Spin::sl2, draw(1, std::min(n + 1, 8)));
        static const QStringList Texts = {"1", "-1", "0,5", "-2", "2,5", "-0,75", "-1/3", "5/2", "-123/45"};
        typeIntoField(Factor::ymn, 0, drawText(Texts, 3));
        run(Operation::CombineRows);
    }
    void resetScaleFactors()
    {
        recorded("reset of the scale factors", [&] {
            const SheetTexts before = steps_.sheet;
            journal::StepReport report(steps_.book.state());
            ResetScaleFactors(steps_.plain, &report);
            const journal::Writes writes = report.writes();
            steps_.book.observe(before, steps_.sheet, true, &report);
            for (const journal::Write& w : writes)
                origin_[81 + w.index] = Origin::Computed;
            modelWrites(before, writes, true, [](const journal::Write&) { return Value(Rational(1)); });
        });
    }

    // A step that is no operation but reports what it writes: a fish, the rewrite.
    template <class Body>
    void reported(const std::string& name, Body body, const std::function<Value(const journal::Write&)>& value)
    {
        recorded(name, [&] {
            const SheetTexts before = steps_.sheet;
            journal::StepReport report(steps_.book.state());
            body(&report);
            const journal::Writes writes = report.writes();
            steps_.book.observe(before, steps_.sheet, true, &report);
            markTyped(before);
            for (const journal::Write& w : writes)
                origin_[w.factor ? 81 + w.index : w.index] = Origin::Computed;
            modelWrites(before, writes, true, value);
        });
    }
    // A fish: a click stores the matrix in an empty one and pastes a full one back; now and then
    // a right click empties it. What it stores is worth what the cells were, and the block it
    // pastes is worth that again, whatever the fish reports.
    void fish()
    {
        const int k = draw(1, 2);
        if (draw(0, 5) == 0) {
            last_ = "fish emptied";
            PressBuffer(buffers_, k, Qt::RightButton);
            return;
        }
        Fish& stored = fish_[static_cast<std::size_t>(k - 1)];
        if (!buffers_.isFull(k)) {
            stored.columns = steps_.columns();
            stored.rows = steps_.rows();
            stored.values = model_.cells;
            std::copy_n(origin_.begin(), 81, stored.origin.begin());
            reported("fish stored", [&](Report* report) { ClickBuffer(steps_.plain, buffers_, k, report); }, {});
            return;
        }
        recorded("fish pasted", [&] {
            const SheetTexts before = steps_.sheet;
            journal::StepReport report(steps_.book.state());
            ClickBuffer(steps_.plain, buffers_, k, &report);
            steps_.book.observe(before, steps_.sheet, true, &report);
            markTyped(before);
            for (int r = 1; r <= stored.rows; ++r)
                for (int c = 1; c <= stored.columns; ++c) {
                    const std::size_t i = CellIndex(c, r);
                    const Value& v = stored.values[i];
                    model_.cells[i] = v ? v : ExactValueOfText(steps_.sheet.cells[i]);
                    origin_[i] = stored.origin[i];
                }
        });
    }
    // "Переписать клетки": every visible cell anew, worth what it was (a fraction typed with the
    // mode off the fraction it says).
    void rewrite()
    {
        const Model old = model_;
        const SheetTexts before = steps_.sheet;
        reported(
            "rewrite", [&](Report* report) { RewriteCells(steps_.plain, report); },
            [&](const journal::Write& w) {
                const Value& v = old.cells[w.index];
                return v ? v : TryParseFraction(before.cells[w.index]);
            });
    }

    // The model after an operation's writes: those that took effect (all of them, or where an
    // error ended it, those up to the last that changed a text) take the formula's value, or,
    // where it has none, the written text's own; every other text changed has its own value
    // already (markTyped).
    void modelWrites(const SheetTexts& before, const journal::Writes& writes, bool completed,
                     const std::function<Value(const journal::Write&)>& value)
    {
        const auto textOf = [](const SheetTexts& sheet, const journal::Write& w) -> const QString& {
            return w.factor ? sheet.factorTexts[w.index] : sheet.cells[w.index];
        };
        std::size_t effective = writes.size();
        if (!completed) {
            effective = 0;
            for (std::size_t i = 0; i < writes.size(); ++i)
                if (textOf(before, writes[i]) != textOf(steps_.sheet, writes[i]))
                    effective = i + 1;
        }
        std::vector<Value> values;
        for (std::size_t i = 0; i < effective; ++i)
            values.push_back(value(writes[i]));
        for (std::size_t i = 0; i < effective; ++i) {
            const journal::Write& w = writes[i];
            Value v = values[i] ? values[i] : ExactValueOfText(w.text);
            (w.factor ? model_.factors[w.index] : model_.cells[w.index]) = std::move(v);
        }
    }
    // What an operation writes at a place, over the values before it.
    static Value formula(Operation op, const SheetTexts& before, const Model& m, const journal::Write& w)
    {
        const auto cell = [&](int c, int r) -> const Value& { return m.cells[CellIndex(c, r)]; };
        const auto factor = [&](Factor f, int number) -> const Value& { return m.factors[FactorIndex(f, number)]; };
        if (w.factor) {
            const FactorField f = FactorAt(w.index);
            if (op != Operation::Pick || f.kind != Factor::y)
                return std::nullopt;
            const Value negated = cell(1, f.number) ? Value(Rational(-*cell(1, f.number))) : std::nullopt;
            return Over(negated, cell(1, 1));
        }
        const int c = static_cast<int>(w.index / 9);
        const int r = static_cast<int>(w.index % 9);
        switch (op) {
        case Operation::PutBack:
            return m.result[CellIndex(c + 1, r + 1)];
        case Operation::SwapRows: {
            const int first = SpinValue(before.spin(Spin::men1));
            const int second = SpinValue(before.spin(Spin::men2));
            return cell(c, r == first ? second : first);
        }
        case Operation::SwapColumns: {
            const int first = SpinValue(before.spin(Spin::menstolb1));
            const int second = SpinValue(before.spin(Spin::menstolb2));
            return cell(c == first ? second : first, r);
        }
        case Operation::MultiplyRows:
            return Times(cell(c, r), factor(Factor::ym, r));
        case Operation::DivideRows:
            return Over(cell(c, r), factor(Factor::ym, r));
        case Operation::CombineRows:
            return Plus(cell(c, r), Times(cell(c, SpinValue(before.spin(Spin::sl1))), factor(Factor::ymn, 0)));
        default:
            return std::nullopt;
        }
    }
    // An entry of the result array as Compute makes it: the first row as it is, each other row
    // plus the first times its factor.
    static Value resultFormula(const Model& m, std::size_t index)
    {
        const int c = static_cast<int>(index / 9);
        const int r = static_cast<int>(index % 9);
        const Value& top = m.cells[CellIndex(c, 1)];
        if (r == 1)
            return top;
        return Plus(Times(top, m.factors[FactorIndex(Factor::y, r)]), m.cells[index]);
    }
    void undo()
    {
        last_ = "undo";
        if (undo_.empty())
            return;
        redo_.push_back(kept());
        putBack(undo_.back());
        undo_.pop_back();
    }
    void redo()
    {
        last_ = "redo";
        if (redo_.empty())
            return;
        undo_.push_back(kept());
        putBack(redo_.back());
        redo_.pop_back();
    }

    // The matrix an operation started from is the first of the section it opened.
    void rememberSection(const Kept& start)
    {
        const Journal& book = steps_.book;
        if (book.size() == 0 || !book.entry(book.size() - 1).opensSection)
            return;
        // Only the step that made the entry: a later step that leaves no entry (a scaling by 1)
        // does not make its own start the section's.
        const std::optional<Matrix> a = visibleMatrix(start.texts, start.model);
        if (a)
            firsts_.emplace(book.entry(book.size() - 1).serial, *a);
    }
    const Matrix& firstMatrix() const
    {
        const Journal& book = steps_.book;
        for (std::size_t i = book.size(); i-- > 0;)
            if (book.entry(i).opensSection)
                return firsts_.at(book.entry(i).serial);
        ADD_FAILURE() << "an alive ledger without a section";
        static const Matrix none;
        return none;
    }
    // The model's values of the visible matrix, or none where a cell has none.
    static std::optional<Matrix> visibleMatrix(const SheetTexts& texts, const Model& model)
    {
        const int rows = SpinValue(texts.spin(Spin::bb));
        const int columns = SpinValue(texts.spin(Spin::aa));
        if (rows != columns)
            return std::nullopt;
        Matrix m(static_cast<std::size_t>(rows), std::vector<Rational>(static_cast<std::size_t>(columns)));
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                const Value& v = model.cells[CellIndex(c, r)];
                if (!v)
                    return std::nullopt;
                m[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)] = *v;
            }
        return m;
    }

    // Every cell, factor field and result entry is worth to the journal what the model says.
    void checkModel(const journal::State& state)
    {
        const auto text = [](const Value& v) { return v ? v->get_str() : std::string("none"); };
        for (int c = 1; c <= LastGridLine; ++c)
            for (int r = 1; r <= LastGridLine; ++r) {
                const QString& shown = steps_.cell(c, r);
                const Value& v = model_.cells[CellIndex(c, r)];
                EXPECT_EQ(steps_.book.cellValue(c, r, shown), v)
                    << "cell " << c << "," << r << " «" << shown.toStdString() << "» is worth " << text(v);
                EXPECT_EQ(state.computed->result[CellIndex(c, r)], model_.result[CellIndex(c, r)])
                    << "result entry " << c << "," << r << " is " << text(model_.result[CellIndex(c, r)]);
            }
        for (std::size_t i = 0; i < FactorCount; ++i) {
            const FactorField f = FactorAt(i);
            const QString& shown = steps_.sheet.factorTexts[i];
            EXPECT_EQ(steps_.book.factorValue(static_cast<int>(i), shown), model_.factors[i])
                << FactorFieldName(f.kind, f.number).toStdString() << " «" << shown.toStdString() << "» is worth "
                << text(model_.factors[i]);
        }
    }

    // A typed text stands for its own decimal value. A computed one stands for the exact result
    // of its operation on the exact values read, while its text is the number text of what the
    // program computed from the texts read: the two agree to the last digit until an operation
    // reads a text that was itself rounded to 15 digits (the worked example's
    // "-0,666666666666666" is exactly -2/3), and stay within the rounding the texts carry.
    void checkText(const QString& text, const journal::Shadow& shadow, Origin origin, const std::string& where)
    {
        ASSERT_EQ(shadow.text, text) << where << ": the journal's shadow holds another text";
        if (origin == Origin::Meant)
            return;  // the model's check tells
        if (origin == Origin::Typed) {
            EXPECT_EQ(shadow.value, ExactValueOfText(text)) << where << " typed " << text.toStdString();
            return;
        }
        if (!shadow.value) {
            EXPECT_FALSE(ExactValueOfText(text).has_value()) << where << " computed without a value: " << text.toStdString();
            return;
        }
        const long double exact = ToExtended(*shadow.value);
        if (FormatNumber(exact) == text) {
            ++digitForDigit;
            return;
        }
        ++rounded;
        const std::optional<Rational> written = ExactValueOfText(text);
        ASSERT_TRUE(written.has_value()) << where << " computed " << shadow.value->get_str() << " but reads "
                                         << text.toStdString();
        const long double difference = std::fabs(ToExtended(*written) - exact);
        const long double scale = std::max({1.0L, std::fabs(exact), magnitude()});
        worst = std::max(worst, difference / scale);
        EXPECT_LE(difference, 1e-12L * scale) << where << " computed, exactly " << shadow.value->get_str() << " ≈ "
                                             << FormatNumber(exact).toStdString() << ", reads " << text.toStdString();
    }
    // The largest magnitude in the visible matrix, what the rounding of its texts scales with.
    long double magnitude() const
    {
        long double largest = 0;
        for (int r = 1; r <= steps_.rows(); ++r)
            for (int c = 1; c <= steps_.columns(); ++c)
                if (const std::optional<Rational> v = ExactValueOfText(steps_.cell(c, r)))
                    largest = std::max(largest, std::fabs(ToExtended(*v)));
        return largest;
    }

public:
    int digitForDigit = 0;  // computed texts that are the number text of their exact value
    int rounded = 0;        // and those that carry the rounding of a text read
    long double worst = 0;  // the largest difference of those, relative to the matrix

private:
    SheetSteps steps_{{{"0"}}};
    Model model_;
    MatrixBuffers buffers_;  // the fish, outside the history
    struct Fish {
        int columns = 0;
        int rows = 0;
        std::array<Value, 81> values;  // [CellIndex], as the model had them when stored
        std::array<Origin, 81> origin{};
    };
    std::array<Fish, 2> fish_;
    QLineEdit yField_;   // the factor fields' two lengths: y2..y8
    QLineEdit ymField_;  // and ym1..ym8, ymn
    std::mt19937 random_;
    bool exactFractions_;
    std::array<Origin, 81 + FactorCount> origin_{};
    std::vector<Kept> undo_;
    std::vector<Kept> redo_;
    std::map<std::uint64_t, Matrix> firsts_;
    std::string last_;
    int count_ = 0;
};

// A seed, and whether exact fractions are on.
class InvariantTest : public testing::TestWithParam<std::tuple<unsigned, bool>> {
protected:
    void SetUp() override
    {
        separator_ = DecimalSeparator();
        SetDecimalSeparator(QLatin1Char(','));
        SetExactFractionsOn(std::get<1>(GetParam()));
    }
    void TearDown() override
    {
        SetExactFractionsOn(false);
        SetDecimalSeparator(separator_);
    }

private:
    QChar separator_;
};

TEST_P(InvariantTest, TheJournalHoldsWhatTheSheetShowsAfterEveryStep)
{
    const auto [seed, exactFractions] = GetParam();
    Session session(seed, exactFractions);
    int steps = 0;
    for (int n = 1; n <= 8; ++n) {
        session.typeMatrix(n);
        session.check();
        for (int i = 0; i < 40 && !HasFailure(); ++i, ++steps) {
            session.step();
            session.check();
        }
        ASSERT_FALSE(HasFailure()) << "size " << n;
    }
    // The sessions must reach what they check: the ledger alive, and det A known.
    EXPECT_GT(session.aliveChecks, 20);
    EXPECT_GT(session.operationSteps, 100);
    std::printf("seed %u%s: %d steps, %d operations, ledger checked %d times, det A known %d times; computed texts "
                "%d digit for digit, %d within %.1Le\n",
                seed, exactFractions ? ", exact fractions" : "", steps, session.operationSteps, session.aliveChecks, session.detAKnown, session.digitForDigit,
                session.rounded, session.worst);
}

INSTANTIATE_TEST_SUITE_P(FixedSeeds, InvariantTest, testing::Combine(testing::Values(1u, 2u, 3u, 2026u), testing::Bool()),
                         [](const testing::TestParamInfo<InvariantTest::ParamType>& param) {
                             return "Seed" + std::to_string(std::get<0>(param.param)) +
                                    (std::get<1>(param.param) ? "ExactFractions" : "");
                         });

}  // namespace
