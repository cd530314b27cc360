/*
 * Carries exact values from one journal state to the next. Values reads a sheet against a state's
 * shadows: a text equal to its shadow's takes the stored value, any other is converted from the
 * text itself. ShadowsAfter builds the next shadows from the sheets before and after a step and
 * the reported writes; ComputedAfter does the same for a Compute's result array and the matrix it
 * read. Both hand back the old pointer when there is nothing to record and otherwise change a
 * fresh copy, since states share what they point to.
 */
#include "journal/shadows.h"

#include <utility>

namespace journal {

std::shared_ptr<const Shadows> Shadows::Empty()
{
    auto shadows = std::make_shared<Shadows>();
    // Row 0 stays null. The other rows need a Line even when empty, because cell() and the row
    // copy in ShadowsAfter dereference the pointer.
    for (std::size_t r = 1; r < shadows->rows.size(); ++r)
        shadows->rows[r] = std::make_shared<Line>();
    shadows->factors = std::make_shared<Factors>();
    return shadows;
}

std::shared_ptr<const Computed> Computed::Zero()
{
    auto computed = std::make_shared<Computed>();
    computed->result.fill(Rational(0));
    return computed;
}

std::optional<Rational> Resolve(const QString& text, const Shadow& shadow)
{
    if (text == shadow.text)
        return shadow.value;
    return ExactValueOfText(text);
}

namespace {

// Fills the slots of row 0 and column 0, so that dereferencing them is valid too. It must outlive
// every Values, which keeps its address.
const std::optional<Rational> None;

}  // namespace

Values::Values(const SheetTexts& sheet, const Shadows& shadows)
{
    cells_.fill(&None);
    made_.reserve(cells_.size() + factors_.size());  // never moved: the pointers stay valid
    for (int c = 1; c <= LastGridLine; ++c)
        for (int r = 1; r <= LastGridLine; ++r)
            cells_[CellIndex(c, r)] = resolve(sheet.cell(c, r), shadows.cell(c, r));
    for (std::size_t i = 0; i < factors_.size(); ++i)
        factors_[i] = resolve(sheet.factorTexts[i], shadows.factor(i));
}

// Points into the shadow when the text is unchanged, even if the value there is none, and
// otherwise into made_. Each cell or factor adds at most one element, so the reserved capacity is
// enough.
const std::optional<Rational>* Values::resolve(const QString& text, const Shadow& shadow)
{
    if (text == shadow.text)
        return &shadow.value;
    made_.push_back(ExactValueOfText(text));
    return &made_.back();
}

int Rows(const SheetTexts& sheet) { return SpinValue(sheet.spin(Spin::bb)); }
int Columns(const SheetTexts& sheet) { return SpinValue(sheet.spin(Spin::aa)); }

Matrix VisibleMatrix(const SheetTexts& sheet, const Values& values)
{
    Matrix m;
    m.rows = Rows(sheet);
    m.columns = Columns(sheet);
    m.cells.reserve(static_cast<std::size_t>(m.rows * m.columns));
    // The order has to match Matrix::at: with 3 columns, row 2, column 1 is element (2 - 1) * 3 +
    // 0 = 3.
    for (int r = 1; r <= m.rows; ++r)
        for (int c = 1; c <= m.columns; ++c)
            m.cells.push_back(MatrixCell{values.cell(c, r), sheet.cell(c, r)});
    return m;
}

ShadowsAfterStep ShadowsAfter(const std::shared_ptr<const Shadows>& old, const SheetTexts& before,
                              const SheetTexts& after, Writes writes, bool completed)
{
    const auto textOf = [](const SheetTexts& sheet, const Write& w) -> const QString& {
        return w.factor ? sheet.factorTexts[w.index] : sheet.cells[w.index];
    };
    ShadowsAfterStep out;
    out.written = writes.size();
    // If only the first two of three writes left a changed text, the last i stored from is 1 and
    // written is 2. A write ahead of that one counts even when its own text came out the same.
    if (!completed) {
        out.written = 0;
        for (std::size_t i = 0; i < writes.size(); ++i)
            if (textOf(before, writes[i]) != textOf(after, writes[i]))
                out.written = i + 1;
    }
    // A write that took effect rules out sharing even if no text differs, because the same text
    // may now stand for another exact value.
    bool same = out.written == 0;
    for (int c = 1; c <= LastGridLine && same; ++c)
        for (int r = 1; r <= LastGridLine && same; ++r)
            same = old->cell(c, r).text == after.cell(c, r);
    for (std::size_t i = 0; i < after.factorTexts.size() && same; ++i)
        same = old->factor(i).text == after.factorTexts[i];
    if (same) {  // shared with the state before
        out.shadows = old;
        return out;
    }
    // A row is copied when the step first changes one of its shadows.
    auto shadows = std::make_shared<Shadows>(*old);
    // Writable handles to the rows copied so far; null means the row still belongs to the old
    // state too and must not be changed.
    std::array<std::shared_ptr<Shadows::Line>, 9> rows{};
    std::shared_ptr<Shadows::Factors> factors;
    const auto cell = [&](int c, int r) -> Shadow& {
        auto& line = rows[static_cast<std::size_t>(r)];
        if (!line) {
            line = std::make_shared<Shadows::Line>(*shadows->rows[static_cast<std::size_t>(r)]);
            shadows->rows[static_cast<std::size_t>(r)] = line;
        }
        return (*line)[static_cast<std::size_t>(c)];
    };
    const auto factor = [&](std::size_t i) -> Shadow& {
        if (!factors) {
            factors = std::make_shared<Shadows::Factors>(*shadows->factors);
            shadows->factors = factors;
        }
        return (*factors)[i];
    };
    for (std::size_t i = 0; i < out.written; ++i) {
        Write& w = writes[i];
        // The index is column * 9 + row, so 21 is column 2, row 3.
        Shadow& s = w.factor ? factor(w.index) : cell(static_cast<int>(w.index / 9), static_cast<int>(w.index % 9));
        s = Shadow{w.text, w.value ? std::move(w.value) : ExactValueOfText(w.text)};
    }
    // Runs after the writes, so that it converts only texts they did not account for. It compares
    // through shadows, which already holds the copied rows; afterwards each shadow's text equals
    // the sheet's.
    for (int c = 1; c <= LastGridLine; ++c)
        for (int r = 1; r <= LastGridLine; ++r)
            if (shadows->cell(c, r).text != after.cell(c, r))
                cell(c, r) = Shadow{after.cell(c, r), ExactValueOfText(after.cell(c, r))};
    for (std::size_t i = 0; i < after.factorTexts.size(); ++i)
        if (shadows->factor(i).text != after.factorTexts[i])
            factor(i) = Shadow{after.factorTexts[i], ExactValueOfText(after.factorTexts[i])};
    out.shadows = std::move(shadows);
    return out;
}

bool ResultWritten(const SheetTexts& after, bool completed) { return completed || !after.answer.isEmpty(); }

std::shared_ptr<const Computed> ComputedAfter(const std::shared_ptr<const Computed>& old, int rows, int columns,
                                              const SheetTexts& before, const SheetTexts& after, const Values& in,
                                              ResultEntries results, bool completed)
{
    const bool resultWritten = ResultWritten(after, completed);
    if (rows <= 0 || columns <= 0 || (results.empty() && !resultWritten))
        return old;
    auto computed = std::make_shared<Computed>(*old);
    for (auto& [index, value] : results)
        computed->result[index] = std::move(value);
    // Once entries have changed, the matrix read earlier no longer belongs to the array.
    computed->read.reset();
    if (resultWritten) {
        Matrix& read = computed->read.emplace();
        read.rows = rows;
        read.columns = columns;
        // Texts come from the sheet before the step, so the matrix shows the input of the Compute
        // and not what the step left in the grid.
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c)
                read.cells.push_back(MatrixCell{in.cell(c, r), before.cell(c, r)});
    }
    return computed;
}

}  // namespace journal
