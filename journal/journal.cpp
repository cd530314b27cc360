#include "journal/journal.h"

#include "journal/layout.h"
#include "core/errors.h"
#include "core/numbertext.h"

#include <algorithm>
#include <functional>

namespace journal {

namespace {

constexpr int Last = 8;  // the last row and column of the grid
constexpr std::array<Style, 3> Styles = {Style::Screen, Style::Plain, Style::Latex};

constexpr std::size_t Slot(int column, int row) { return static_cast<std::size_t>(column * 9 + row); }

std::optional<int> Count(const QString& text)
{
    try {
        return std::min<int>(ParseCount(text), Last);
    } catch (const ConvertError&) {
        return std::nullopt;
    }
}

std::optional<Rational> Resolve(const QString& text, const Shadow& shadow)
{
    if (text == shadow.text)
        return shadow.value;
    return ExactValueOfText(text);
}

// The exact values of every cell and factor of a sheet under the given shadows.
struct Values {
    std::array<std::optional<Rational>, 81> cells;
    std::array<std::optional<Rational>, 16> factors;

    const std::optional<Rational>& cell(int column, int row) const { return cells[Slot(column, row)]; }
};

Values Resolved(const SheetTexts& sheet, const State::Shadows& shadows)
{
    Values values;
    for (int c = 1; c <= Last; ++c)
        for (int r = 1; r <= Last; ++r)
            values.cells[Slot(c, r)] = Resolve(sheet.cell(c, r), shadows.cell(c, r));
    for (std::size_t i = 0; i < values.factors.size(); ++i)
        values.factors[i] = Resolve(sheet.factorTexts[i], shadows.factor(i));
    return values;
}

int Rows(const SheetTexts& sheet) { return SpinValue(sheet.spin(Spin::bb)); }
int Columns(const SheetTexts& sheet) { return SpinValue(sheet.spin(Spin::aa)); }

Matrix VisibleMatrix(const SheetTexts& sheet, const Values& values)
{
    Matrix m;
    m.rows = Rows(sheet);
    m.columns = Columns(sheet);
    m.cells.reserve(static_cast<std::size_t>(m.rows * m.columns));
    for (int r = 1; r <= m.rows; ++r)
        for (int c = 1; c <= m.columns; ++c)
            m.cells.push_back(MatrixCell{values.cell(c, r), sheet.cell(c, r)});
    return m;
}

bool SameValues(const Matrix& a, const Matrix& b)
{
    if (a.rows != b.rows || a.columns != b.columns)
        return false;
    for (std::size_t i = 0; i < a.cells.size(); ++i)
        if (a.cells[i].value != b.cells[i].value)
            return false;
    return true;
}

bool VisibleTextsDiffer(const SheetTexts& before, const SheetTexts& after)
{
    if (Rows(before) != Rows(after) || Columns(before) != Columns(after))
        return true;
    for (int r = 1; r <= Rows(after); ++r)
        for (int c = 1; c <= Columns(after); ++c)
            if (before.cell(c, r) != after.cell(c, r))
                return true;
    return false;
}

std::optional<Rational> Quotient(const std::optional<Rational>& a, const std::optional<Rational>& b)
{
    if (!a || !b || sgn(*b) == 0)
        return std::nullopt;
    return Rational(*a / *b);
}

// A reason of a broken ledger, in the screen and plain styles.
struct Reason {
    QString screen;
    QString plain;
};

Reason SameForBoth(const QString& text) { return {text, text}; }

QString EntryName(int row, int column, Style style)
{
    if (style == Style::Screen)
        return QStringLiteral("a") + layout::Row(row, style).mid(1) + layout::Row(column, style).mid(1);
    return QStringLiteral("a(") + FormatCount(row) + QLatin1Char(',') + FormatCount(column) + QLatin1Char(')');
}

// The text of one entry in the three styles, built piece by piece.
class EntryText {
public:
    void line(const std::function<QString(Style)>& text)
    {
        for (std::size_t i = 0; i < Styles.size(); ++i)
            if (Styles[i] != Style::Latex)
                parts_[i] += text(Styles[i]) + QLatin1Char('\n');
    }
    void latex(const QString& text) { parts_[2] += text; }
    void blank()
    {
        parts_[0] += QLatin1Char('\n');
        parts_[1] += QLatin1Char('\n');
    }
    void matrix(const Matrix& m, const QString& latexArrow)
    {
        parts_[0] += layout::MatrixLines(m, Style::Screen);
        parts_[1] += layout::MatrixLines(m, Style::Plain);
        parts_[2] += QStringLiteral("\\[\n") + latexArrow + layout::MatrixLines(m, Style::Latex) +
                     QStringLiteral("\n\\]\n");
    }
    void broken(const Reason& reason)
    {
        parts_[0] += layout::BrokenLine(reason.screen) + QLatin1Char('\n');
        parts_[1] += layout::BrokenLine(reason.plain) + QLatin1Char('\n');
        parts_[2] += QStringLiteral("% ") + layout::BrokenLine(reason.plain) + QLatin1Char('\n');
    }
    void finish(Entry& entry)
    {
        entry.screen = parts_[0];
        entry.plain = parts_[1];
        entry.latex = parts_[2];
    }

private:
    std::array<QString, 3> parts_;
};

QString Joined(const QStringList& items, Style style)
{
    return items.join(style == Style::Latex ? QStringLiteral(",\\ ") : QStringLiteral(", "));
}

}  // namespace

Journal::Journal()
{
    auto state = std::make_shared<State>();
    auto shadows = std::make_shared<State::Shadows>();
    for (std::size_t r = 1; r < shadows->rows.size(); ++r)
        shadows->rows[r] = std::make_shared<State::Shadows::Line>();
    shadows->factors = std::make_shared<State::Shadows::Factors>();
    state->shadows = std::move(shadows);
    auto computed = std::make_shared<State::Computed>();
    computed->result.fill(Rational(0));
    state->computed = std::move(computed);
    state_ = std::move(state);
}

void Journal::restore(std::shared_ptr<const State> state)
{
    if (state == nullptr || state == state_)
        return;
    state_ = std::move(state);
    emit changed();
}

std::optional<Rational> Journal::cellValue(int column, int row, const QString& text) const
{
    return Resolve(text, state_->shadows->cell(column, row));
}

std::optional<Rational> Journal::factorValue(int index, const QString& text) const
{
    return Resolve(text, state_->shadows->factor(static_cast<std::size_t>(index)));
}

StepReport::StepReport(std::shared_ptr<const State> start) : start_(std::move(start))
{
    lastCell_.fill(-1);
    lastFactor_.fill(-1);
    lastResult_.fill(-1);
}

std::optional<Rational> StepReport::cellValue(int column, int row, const QString& text) const
{
    if (const int i = lastCell_[Slot(column, row)]; i >= 0 && writes_[static_cast<std::size_t>(i)].text == text)
        return writes_[static_cast<std::size_t>(i)].value;
    return Resolve(text, start_->shadows->cell(column, row));
}

std::optional<Rational> StepReport::factorValue(Factor kind, int number, const QString& text) const
{
    if (!IsFactorField(kind, number))
        return ExactValueOfText(text);
    const std::size_t index = FactorIndex(kind, number);
    if (const int i = lastFactor_[index]; i >= 0 && writes_[static_cast<std::size_t>(i)].text == text)
        return writes_[static_cast<std::size_t>(i)].value;
    return Resolve(text, start_->shadows->factor(index));
}

std::optional<Rational> StepReport::resultValue(int column, int row) const
{
    if (const int i = lastResult_[Slot(column, row)]; i >= 0)
        return results_[static_cast<std::size_t>(i)].second;
    return start_->computed->result[Slot(column, row)];
}

void StepReport::cellWritten(int column, int row, const QString& text, const std::optional<Rational>& value)
{
    lastCell_[Slot(column, row)] = static_cast<int>(writes_.size());
    writes_.push_back({false, Slot(column, row), text, value});
}

void StepReport::factorWritten(Factor kind, int number, const QString& text, const std::optional<Rational>& value)
{
    if (!IsFactorField(kind, number))
        return;
    lastFactor_[FactorIndex(kind, number)] = static_cast<int>(writes_.size());
    writes_.push_back({true, FactorIndex(kind, number), text, value});
}

void StepReport::resultComputed(int column, int row, const std::optional<Rational>& value)
{
    lastResult_[Slot(column, row)] = static_cast<int>(results_.size());
    results_.emplace_back(Slot(column, row), value);
}

namespace {

const std::vector<StepReport::Write> NoWrites;

// One step as the journal reads it: the exact values before, what the operation wrote, the
// shadows and the ledger after, and the entry that tells it.
class StepReader {
public:
    StepReader(Operation operation, const SheetTexts& before, const SheetTexts& after, bool completed, const State& old,
               const StepReport* report)
        : op_(operation), before_(before), after_(after), completed_(completed), old_(old), report_(report),
          writes_(report != nullptr ? report->writes() : NoWrites),
          in_(Resolved(before, *old.shadows)), next_(std::make_shared<State>(old)),
          rowCount_(Count(before.spin(Spin::bb)).value_or(0)), columnCount_(Count(before.spin(Spin::aa)).value_or(0))
    {
    }

    // The state after the step; an operation's entry, numbered `serial`, goes to `entries`.
    std::shared_ptr<State> read(std::vector<Entry>& entries, std::uint64_t serial)
    {
        updateShadows();
        if (op_ == Operation::Compute)
            keepComputed();
        if (op_ == Operation::Other) {
            if (VisibleTextsDiffer(before_, after_))
                next_->sectionPending = true;
            return std::move(next_);
        }
        entries.resize(old_.entries);
        matrixBefore_ = VisibleMatrix(before_, in_);
        matrixAfter_ = VisibleMatrix(after_, out_);
        if (next_->sectionPending)
            openSection();
        describe();
        closeLedger();
        Entry entry;
        entry.serial = serial;
        entry.opensSection = opens_;
        entry.section = next_->section;
        entry.detA = next_->detA;
        text_.finish(entry);
        entries.push_back(std::move(entry));
        next_->entries = entries.size();
        return std::move(next_);
    }

private:
    // A swap of two rows or two columns, as its spin fields name them.
    struct Swap {
        bool rows;
        int first;
        int second;
    };
    Swap swap() const
    {
        const bool rows = op_ == Operation::SwapRows;
        return {rows, SpinValue(before_.spin(rows ? Spin::men1 : Spin::menstolb1)), SpinValue(before_.spin(rows ? Spin::men2 : Spin::menstolb2))};
    }
    int spin(Spin which) const { return SpinValue(before_.spin(which)); }
    const std::optional<Rational>& factorIn(int index) const { return in_.factors[static_cast<std::size_t>(index)]; }

    // The written texts take the exact results; an operation stopped by an error wrote a
    // prefix of its writes, up to the last text it changed. Every other changed text counts at
    // its decimal value.
    void updateShadows()
    {
        const auto textOf = [](const SheetTexts& sheet, const StepReport::Write& w) -> const QString& {
            return w.factor ? sheet.factorTexts[w.index] : sheet.cells[w.index];
        };
        written_ = writes_.size();
        if (!completed_) {
            written_ = 0;
            for (std::size_t i = 0; i < writes_.size(); ++i)
                if (textOf(before_, writes_[i]) != textOf(after_, writes_[i]))
                    written_ = i + 1;
        }
        bool same = written_ == 0;
        for (int c = 1; c <= Last && same; ++c)
            for (int r = 1; r <= Last && same; ++r)
                same = old_.shadows->cell(c, r).text == after_.cell(c, r);
        for (std::size_t i = 0; i < after_.factorTexts.size() && same; ++i)
            same = old_.shadows->factor(i).text == after_.factorTexts[i];
        if (same) {  // shared with the state before
            out_ = Resolved(after_, *old_.shadows);
            return;
        }
        // A row is copied when the step first changes one of its shadows.
        auto shadows = std::make_shared<State::Shadows>(*old_.shadows);
        std::array<std::shared_ptr<State::Shadows::Line>, 9> rows{};
        std::shared_ptr<State::Shadows::Factors> factors;
        const auto cell = [&](int c, int r) -> Shadow& {
            auto& line = rows[static_cast<std::size_t>(r)];
            if (!line) {
                line = std::make_shared<State::Shadows::Line>(*shadows->rows[static_cast<std::size_t>(r)]);
                shadows->rows[static_cast<std::size_t>(r)] = line;
            }
            return (*line)[static_cast<std::size_t>(c)];
        };
        const auto factor = [&](std::size_t i) -> Shadow& {
            if (!factors) {
                factors = std::make_shared<State::Shadows::Factors>(*shadows->factors);
                shadows->factors = factors;
            }
            return (*factors)[i];
        };
        for (std::size_t i = 0; i < written_; ++i) {
            const StepReport::Write& w = writes_[i];
            Shadow& s = w.factor ? factor(w.index) : cell(static_cast<int>(w.index / 9), static_cast<int>(w.index % 9));
            s = Shadow{w.text, w.value ? w.value : ExactValueOfText(w.text)};
        }
        for (int c = 1; c <= Last; ++c)
            for (int r = 1; r <= Last; ++r)
                if (shadows->cell(c, r).text != after_.cell(c, r))
                    cell(c, r) = Shadow{after_.cell(c, r), ExactValueOfText(after_.cell(c, r))};
        for (std::size_t i = 0; i < after_.factorTexts.size(); ++i)
            if (shadows->factor(i).text != after_.factorTexts[i])
                factor(i) = Shadow{after_.factorTexts[i], ExactValueOfText(after_.factorTexts[i])};
        out_ = Resolved(after_, *shadows);
        next_->shadows = std::move(shadows);
    }

    // Compute keeps the exact result it reported and the matrix it read; an error before the
    // answer was written leaves the result unknown where it may have changed.
    void keepComputed()
    {
        if (rowCount_ <= 0 || columnCount_ <= 0)
            return;
        auto computed = std::make_shared<State::Computed>(*old_.computed);
        const bool resultWritten = completed_ || !after_.answer.isEmpty();
        Matrix read;
        read.rows = rowCount_;
        read.columns = columnCount_;
        for (int r = 1; r <= rowCount_; ++r)
            for (int c = 1; c <= columnCount_; ++c) {
                read.cells.push_back(MatrixCell{in_.cell(c, r), before_.cell(c, r)});
                if (!resultWritten)
                    computed->result[Slot(c, r)].reset();
            }
        if (resultWritten && report_ != nullptr)
            for (const auto& [index, value] : report_->results())
                computed->result[index] = value;
        computed->read = resultWritten ? std::optional<Matrix>(std::move(read)) : std::nullopt;
        next_->computed = std::move(computed);
    }

    // A section opens with the matrix the operation starts from; the ledger starts at 1 for a
    // square matrix of numbers.
    void openSection()
    {
        State& n = *next_;
        n.sectionPending = false;
        ++n.section;
        opens_ = true;
        n.factor = 1;
        n.detA.reset();
        n.alive = false;
        const QString number = FormatCount(n.section);
        text_.line([&](Style s) {
            return s == Style::Screen ? QStringLiteral("\u2500\u2500 Раздел ") + number + QStringLiteral(" \u2500\u2500")
                                      : QStringLiteral("== Раздел ") + number + QStringLiteral(" ==");
        });
        text_.line([](Style) { return QStringLiteral("A ="); });
        text_.latex(QStringLiteral("% Раздел ") + number + QLatin1Char('\n'));
        const Matrix& m = matrixBefore_;
        text_.matrix(m, QStringLiteral("A = "));
        const auto noNumber =
            std::find_if(m.cells.begin(), m.cells.end(), [](const MatrixCell& cell) { return !cell.value; });
        if (m.rows != m.columns) {
            const auto tell = [&](const QString& times) {
                return QStringLiteral("матрица ") + FormatCount(m.rows) + times + FormatCount(m.columns) +
                       QStringLiteral(" не квадратная");
            };
            text_.broken({tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))});
        } else if (noNumber != m.cells.end()) {
            const auto i = static_cast<int>(noNumber - m.cells.begin());
            const auto tell = [&](Style s) {
                return QStringLiteral("элемент ") + EntryName(i / m.columns + 1, i % m.columns + 1, s) +
                       QStringLiteral(" не число: \u00ab") + noNumber->text + QStringLiteral("\u00bb");
            };
            text_.broken({tell(Style::Screen), tell(Style::Plain)});
        } else {
            n.alive = true;
            if (m.rows == 1) {
                n.detA = *m.cells.front().value;
                text_.line([&](Style s) { return layout::DetLine(*n.detA, s); });
            }
        }
        text_.blank();  // the first matrix stands apart from the operation that follows
    }

    // The operation's line, the matrix after it, and what it does to the ledger.
    void describe()
    {
        stopped_ = completed_ ? QString() : QStringLiteral(" (прервано ошибкой)");
        switch (op_) {
        case Operation::Pick:
            describePick();
            break;
        case Operation::Compute:
            describeCompute();
            break;
        case Operation::SwapRows:
        case Operation::SwapColumns:
            describeSwap();
            break;
        case Operation::MultiplyRows:
        case Operation::DivideRows:
            describeScaling();
            break;
        case Operation::CombineRows:
            describeCombination();
            break;
        case Operation::PutBack:
            describePutBack();
            break;
        case Operation::Other:
            break;
        }
        if (changesMatrix_ && !completed_ && next_->alive && VisibleTextsDiffer(before_, after_))
            breaks_ = SameForBoth(QStringLiteral("операция прервана ошибкой, когда матрица уже изменилась"));
    }

    // The label as the operation's line, then the matrix after it behind an arrow so labelled.
    void step(const std::function<QString(Style)>& label, const Matrix& matrix)
    {
        text_.line([&](Style s) { return label(s) + stopped_; });
        text_.matrix(matrix, QStringLiteral("\\xrightarrow{") + label(Style::Latex) + QStringLiteral("}\n"));
    }

    void describePick()
    {
        changesMatrix_ = false;
        // The fields written: y2 onwards, one for each write made.
        const int last = static_cast<int>(written_) + 1;
        const auto label = [&](Style s) {
            QStringList items;
            for (int k = 2; k <= last; ++k) {
                const auto i = static_cast<std::size_t>(FactorIndex(Factor::y, k));
                items.append(layout::FactorLabel(k, out_.factors[i], after_.factorTexts[i], s));
            }
            return Joined(items, s);
        };
        text_.line([&](Style s) { return QStringLiteral("Подобрать: ") + label(s) + stopped_; });
        text_.latex(QStringLiteral("% Подобрать") + stopped_ + QStringLiteral("\n\\[\n") + label(Style::Latex) +
                    QStringLiteral("\n\\]\n"));
    }

    void describeCompute()
    {
        changesMatrix_ = false;
        const auto label = [&](Style s) {
            QStringList items;
            for (int r = 2; r <= rowCount_; ++r) {
                const auto i = static_cast<std::size_t>(FactorIndex(Factor::y, r));
                if (!in_.factors[i] || sgn(*in_.factors[i]) != 0)
                    items.append(layout::CombineLabel(r, 1, in_.factors[i], before_.factorTexts[i], s));
            }
            if (s == Style::Latex)
                return items.isEmpty() ? QStringLiteral("\\;")
                                       : QStringLiteral("\\substack{") + items.join(QStringLiteral(" \\\\ ")) + QLatin1Char('}');
            return items.isEmpty() ? QStringLiteral("строки не изменились") : Joined(items, s);
        };
        const QString name = QStringLiteral("Вычислить: ");
        text_.latex(QStringLiteral("% Вычислить") + stopped_ + QLatin1Char('\n'));
        if (!next_->computed->read) {
            text_.line([&](Style s) { return name + label(s) + stopped_; });
            return;
        }
        Matrix result;
        result.rows = rowCount_;
        result.columns = columnCount_;
        for (int r = 1; r <= rowCount_; ++r)
            for (int c = 1; c <= columnCount_; ++c)
                result.cells.push_back(MatrixCell{next_->computed->result[Slot(c, r)], QString()});
        step([&](Style s) { return s == Style::Latex ? label(s) : name + label(s); }, result);
    }

    void describeSwap()
    {
        const Swap w = swap();
        step([&](Style s) { return layout::SwapLabel(w.rows, w.first, w.second, s); }, matrixAfter_);
        if (!completed_ || w.first == w.second)
            return;  // a line swapped with itself is no swap: the matrix is the same
        const int size = w.rows ? Rows(before_) : Columns(before_);
        if (w.first <= size && w.second <= size)
            next_->factor = -next_->factor;
        else if (w.first <= size || w.second <= size)
            breaks_ = SameForBoth((w.rows ? QStringLiteral("строка ") : QStringLiteral("столбец ")) +
                                  FormatCount(std::max(w.first, w.second)) + QStringLiteral(" за пределами матрицы"));
    }

    void describeScaling()
    {
        const bool multiply = op_ == Operation::MultiplyRows;
        std::vector<std::pair<int, std::optional<Rational>>> scaled;  // row, what it is multiplied by
        Rational product = 1;
        std::optional<int> zeroRow;
        for (int r = 1; r <= rowCount_; ++r) {
            const auto& f = factorIn(FactorIndex(Factor::ym, r));
            const std::optional<Rational> m = multiply ? f : Quotient(Rational(1), f);
            if (m && *m == 1)
                continue;
            if (m && sgn(*m) == 0 && !zeroRow)
                zeroRow = r;
            if (m)
                product *= *m;
            scaled.emplace_back(r, m);
        }
        step(
            [&](Style s) {
                QStringList items;
                for (const auto& [r, m] : scaled)
                    items.append(layout::ScaleLabel(r, m, before_.factorTexts[static_cast<std::size_t>(FactorIndex(Factor::ym, r))], s));
                if (items.isEmpty())
                    return s == Style::Latex ? QStringLiteral("\\;") : QStringLiteral("все множители равны 1");
                return Joined(items, s);
            },
            matrixAfter_);
        if (!completed_)
            return;
        if (zeroRow)
            breaks_ = SameForBoth(QStringLiteral("строка ") + FormatCount(*zeroRow) + QStringLiteral(" умножена на 0"));
        else
            next_->factor /= product;
    }

    void describeCombination()
    {
        const int source = spin(Spin::sl1);
        const int target = spin(Spin::sl2);
        const auto& f = factorIn(FactorIndex(Factor::ymn));
        step([&](Style s) { return layout::CombineLabel(target, source, f, before_.factorTexts[FactorIndex(Factor::ymn)], s); }, matrixAfter_);
        if (!completed_ || !f || target > Rows(before_) || sgn(*f) == 0)
            return;  // a hidden target row, or nothing added: the matrix is the same
        if (source == target) {
            const Rational by = 1 + *f;
            if (sgn(by) == 0)
                breaks_ = SameForBoth(QStringLiteral("строка ") + FormatCount(target) + QStringLiteral(" умножена на 0"));
            else
                next_->factor /= by;
        } else if (source > Rows(before_)) {
            breaks_ = SameForBoth(QStringLiteral("к строке ") + FormatCount(target) + QStringLiteral(" прибавлена строка ") +
                                  FormatCount(source) + QStringLiteral(" за пределами матрицы"));
        }
    }

    // det M = a11 · det M' when the first column is zero below a11, and adding multiples of the
    // first row to the others keeps det M: so Put back multiplies the ledger's factor by a11.
    void describePutBack()
    {
        text_.line([&](Style) { return QStringLiteral("Засунуть ответ") + stopped_; });
        text_.matrix(matrixAfter_, QStringLiteral("\\xrightarrow{\\setminus R_{1},\\, C_{1}}\n"));
        const auto& read = old_.computed->read;
        if (!read || !SameValues(*read, matrixBefore_)) {
            breaks_ = SameForBoth(QStringLiteral("«Засунуть ответ» взял результат «Вычислить» над другой матрицей"));
            return;
        }
        if (matrixBefore_.rows == 1 && matrixBefore_.columns == 1) {
            const auto tell = [](const QString& times) {
                return QStringLiteral("матрица уже 1") + times + QStringLiteral("1, «Засунуть ответ» её не уменьшает");
            };
            breaks_ = Reason{tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
            return;
        }
        for (int r = 2; r <= matrixBefore_.rows; ++r) {
            const auto& v = old_.computed->result[Slot(1, r)];
            if (v && sgn(*v) == 0)
                continue;
            const auto tell = [&](Style s) {
                return QStringLiteral("после «Вычислить» элемент ") + EntryName(r, 1, s) + QStringLiteral(" = ") +
                       layout::Value(v, QStringLiteral("?"), s) + QStringLiteral(", а не 0");
            };
            breaks_ = Reason{tell(Style::Screen), tell(Style::Plain)};
            return;
        }
        next_->factor *= *read->cells.front().value;
    }

    // The ledger's line after an operation that changes the matrix: why it stops, det A itself
    // for a 1 × 1 matrix, or det A = factor · det M.
    void closeLedger()
    {
        State& n = *next_;
        if (!n.alive || !changesMatrix_)
            return;
        if (breaks_) {
            n.alive = false;
            text_.broken(*breaks_);
            return;
        }
        const Matrix& m = matrixAfter_;
        if (m.rows == 1 && m.columns == 1 && m.cells.front().value) {
            const Rational det = n.factor * *m.cells.front().value;
            if (!n.detA)
                n.detA = det;
            text_.line([&](Style s) { return layout::DetLine(det, s); });
            return;
        }
        const Rational k = n.factor;
        text_.line([&](Style s) { return layout::LedgerLine(k, s); });
    }

    const Operation op_;
    const SheetTexts& before_;
    const SheetTexts& after_;
    const bool completed_;
    const State& old_;
    const StepReport* report_;
    const std::vector<StepReport::Write>& writes_;  // in the order the operation wrote them
    const Values in_;
    Values out_;
    std::shared_ptr<State> next_;
    const int rowCount_;     // the loop counts of the operation: the size texts as counts
    const int columnCount_;
    std::size_t written_ = 0;
    Matrix matrixBefore_;
    Matrix matrixAfter_;
    EntryText text_;
    QString stopped_;
    bool opens_ = false;
    bool changesMatrix_ = true;
    std::optional<Reason> breaks_;
};

}  // namespace

void Journal::observe(Operation operation, const SheetTexts& before, const SheetTexts& after, bool completed,
                      const StepReport* report)
{
    // Compute and Pick are followed even when no text changed: a second Compute on a matrix
    // that differs in less than the answer's rounding leaves the answer as it was, yet what it
    // computed is what the next Put back writes; a Pick may write the very texts a field held,
    // and they then stand for the exact quotients. A Pick that its pivot stopped did nothing.
    const bool followedUnchanged = operation == Operation::Compute
        || (operation == Operation::Pick && report != nullptr && report->hasStarted());
    if (before == after && !followedUnchanged)
        return;
    state_ = StepReader(operation, before, after, completed, *state_, report).read(entries_, ++serials_);
    emit changed();
}

namespace {

// The entries in force, with the line "det A = VALUE" closing every section that reached it
// where its last entry does not already end with that line.
QString Whole(const Journal& journal, Style style)
{
    QString out;
    if (style == Style::Latex)
        out += QStringLiteral("% Тривикс: журнал шагов (amsmath)\n");
    const std::size_t n = journal.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& e = journal.entry(i);
        if (i > 0 && style != Style::Latex)
            out += QLatin1Char('\n');  // a blank line between entries
        out += style == Style::Screen ? e.screen : style == Style::Plain ? e.plain : e.latex;
        const bool lastOfSection = i + 1 == n || journal.entry(i + 1).opensSection;
        if (style == Style::Screen || !lastOfSection || !e.detA)
            continue;
        if (style == Style::Latex) {
            out += QStringLiteral("\\[\n\\det A = ") + RationalText(*e.detA, Style::Latex) + QStringLiteral("\n\\]\n");
            continue;
        }
        const QString closing = layout::DetLine(*e.detA, style) + QLatin1Char('\n');
        if (!out.endsWith(closing))
            out += closing;
    }
    return out;
}

}  // namespace

namespace {

std::size_t Bytes(const std::optional<Rational>& q)
{
    if (!q)
        return 0;
    return (mpz_size(q->get_num_mpz_t()) + mpz_size(q->get_den_mpz_t())) * sizeof(mp_limb_t);
}

std::size_t Bytes(const Shadow& s)
{
    return static_cast<std::size_t>(s.text.capacity()) * sizeof(QChar) + Bytes(s.value);
}

}  // namespace

std::size_t StateBytes(const State& state, const State* neighbour)
{
    std::size_t bytes = sizeof(State);
    if (state.shadows && (neighbour == nullptr || neighbour->shadows != state.shadows)) {
        const State::Shadows* near = neighbour != nullptr ? neighbour->shadows.get() : nullptr;
        bytes += sizeof(State::Shadows);
        for (std::size_t r = 1; r < state.shadows->rows.size(); ++r)
            if (near == nullptr || near->rows[r] != state.shadows->rows[r]) {
                bytes += sizeof(State::Shadows::Line);
                for (const Shadow& s : *state.shadows->rows[r])
                    bytes += Bytes(s);
            }
        if (near == nullptr || near->factors != state.shadows->factors) {
            bytes += sizeof(State::Shadows::Factors);
            for (const Shadow& s : *state.shadows->factors)
                bytes += Bytes(s);
        }
    }
    if (state.computed && (neighbour == nullptr || neighbour->computed != state.computed)) {
        bytes += sizeof(State::Computed);
        for (const auto& q : state.computed->result)
            bytes += Bytes(q);
        if (state.computed->read)
            for (const MatrixCell& cell : state.computed->read->cells)
                bytes += sizeof(MatrixCell) + Bytes(cell.value);
    }
    return bytes;
}

QString Journal::screenText() const { return Whole(*this, Style::Screen); }
QString Journal::plainText() const { return Whole(*this, Style::Plain); }
QString Journal::latexText() const { return Whole(*this, Style::Latex); }

}  // namespace journal
