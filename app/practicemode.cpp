/*
 * Runs a practice check from button to journal entry. check() reads the grid, has practice::Check
 * compare it with the base matrix kept in parts_.base, and then either hands a right step to
 * accept() or marks the wrong cells and keeps the verdict in last_ for showRightValues(). accept()
 * replays the recognised step on a sheet off screen, so that the journal gets the program's own
 * account of it with the student's texts put in. The base has to exist before a comparison, and
 * startFromScreen() or check() itself makes it. The free functions turn steps, slips and verdicts
 * into the texts shown.
 */
#include "app/practicemode.h"

#include "core/numbertext.h"
#include "forms/errorbox.h"
#include "journal/layout.h"
#include "journal/stepreport.h"
#include "ops/operation.h"
#include "ops/plainsheet.h"
#include "workspace/matrixgrid.h"

#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>

#include <utility>

namespace {

using journal::Style;
using practice::Slip;
using practice::Step;
using practice::StepKind;
using practice::Verdict;


// Drops the leading letter of the row label and keeps its subscript digits; the column number goes
// through the same row label just for those digits. Row 2, column 3: "R₂" and "R₃" give "a₂₃".
QString CellName(int row, int column)
{
    return QStringLiteral("a") + journal::layout::Row(row, Style::Screen).mid(1) + journal::layout::Row(column, Style::Screen).mid(1);
}

QString ValueText(const Rational& q) { return journal::RationalText(q, Style::Screen); }

// The text a factor field gets for an exact value: the form of the moment.
QString FactorText(const Rational& q) { return ExactFractionsOn() ? FormatExact(q) : FormatNumberOfExact(q); }

// An empty result means there is no slip to name, and the callers test for it to choose a wording
// without that part. The kind matters for WrongPair alone, where it decides between columns and
// rows.
QString SlipText(Slip slip, StepKind kind)
{
    switch (slip) {
    case Slip::None:
        break;
    case Slip::RoundedEarly:
        return QCoreApplication::translate("Practice", "значение округлено слишком рано");
    case Slip::PivotRowChanged:
        return QCoreApplication::translate("Practice", "изменена ведущая строка");
    case Slip::MultiplierSign:
        return QCoreApplication::translate("Practice", "множитель взят с другим знаком");
    case Slip::PartOfRow:
        return QCoreApplication::translate("Practice", "множитель применён только к части строки");
    case Slip::WrongPair:
        return kind == StepKind::SwapColumns ? QCoreApplication::translate("Practice", "переставлены не те столбцы") : QCoreApplication::translate("Practice", "переставлены не те строки");
    case Slip::Arithmetic:
        return QCoreApplication::translate("Practice", "ошибка в вычислении");
    }
    return {};
}

// The operation that makes the step, with the parameters it takes.
OperationParameters ParametersOf(const Step& step, int rows)
{
    OperationParameters p;
    // Stores the factor twice, as the text for its field and as the exact value. The text may be a
    // decimal form, so StudentReport later answers from the exact value.
    const auto factor = [&](Factor kind, int number, const Rational& q) { p.factors.push_back({kind, number, FactorText(q), q}); };
    switch (step.kind) {
    case StepKind::SwapRows:
    case StepKind::SwapColumns:
        p.operation = step.kind == StepKind::SwapRows ? Operation::SwapRows : Operation::SwapColumns;
        p.first = step.first;
        p.second = step.second;
        break;
    case StepKind::MultiplyRow:
    case StepKind::DivideRow:
        p.operation = step.kind == StepKind::MultiplyRow ? Operation::MultiplyRows : Operation::DivideRows;
        // The operation scales all rows at once, so the rows the step leaves alone get the factor
        // 1. Multiplying row 2 of three by 5 gives the factors 1, 5, 1.
        for (int r = 1; r <= rows; ++r)
            factor(Factor::ym, r, r == step.first ? step.factor : Rational(1));
        break;
    case StepKind::AddRow:
        p.operation = Operation::CombineRows;
        p.first = step.second;  // the row added
        p.second = step.first;  // the row it is added to
        factor(Factor::ymn, 0, step.factor);
        break;
    case StepKind::Eliminate:
        p.operation = Operation::Compute;
        // Row 1 is the pivot row and has no factor, so factors[0] belongs to row 2 and factors[1]
        // to row 3. The step must bring at least rows − 1 factors, since the index is not checked.
        for (int r = 2; r <= rows; ++r)
            factor(Factor::y, r, step.factors[static_cast<std::size_t>(r - 2)]);
        break;
    }
    return p;
}

// What the operation of a student's step reports to the journal: the factor fields at the exact
// values of the step, and for every visible cell the student's text at the exact value of the
// step's result, in place of what the operation wrote there.
class StudentReport final : public Report {
public:
    // Both arguments are kept by reference: the inner report and the parameters must outlive this
    // object, as the locals of accept() do.
    StudentReport(journal::StepReport& inner, const OperationParameters& step) : inner_(inner), step_(step) {}

    ExactRead cellValue(int column, int row, const QString& text) const override { return inner_.cellValue(column, row, text); }
    ExactRead factorValue(Factor kind, int number, const QString& text) const override
    {
        // A factor of the step is answered with its exact value and the field's text is ignored,
        // so a rounded text cannot change the result. A factor that the step does not have goes to
        // the inner report.
        for (const FactorUsed& f : step_.factors)
            if (f.kind == kind && f.number == number)
                return ExactRead::Kept(f.value);
        return inner_.factorValue(kind, number, text);
    }
    ExactRead resultValue(int column, int row) const override { return inner_.resultValue(column, row); }
    // Dropped on purpose: these are the texts the operation wrote on the replay sheet. accept()
    // reports the student's texts straight to the inner report afterwards, so passing these on
    // would report the cells twice.
    void cellWritten(int, int, const QString&, std::optional<Rational>) override {}
    void factorWritten(Factor kind, int number, const QString& text, std::optional<Rational> value) override
    {
        inner_.factorWritten(kind, number, text, std::move(value));
    }
    void resultComputed(int column, int row, std::optional<Rational> value) override
    {
        inner_.resultComputed(column, row, std::move(value));
    }

private:
    journal::StepReport& inner_;
    const OperationParameters& step_;
};

}  // namespace

QString StepLabel(const Step& step)
{
    namespace layout = journal::layout;
    switch (step.kind) {
    case StepKind::SwapRows:
    case StepKind::SwapColumns:
        return layout::SwapLabel(step.kind == StepKind::SwapRows, step.first, step.second, Style::Screen);
    case StepKind::MultiplyRow:
    case StepKind::DivideRow:
        return layout::ScaleLabel(step.first, step.factor, {}, step.kind == StepKind::DivideRow, Style::Screen);
    case StepKind::AddRow:
        return layout::CombineLabel(step.first, step.second, step.factor, {}, Style::Screen);
    case StepKind::Eliminate: {
        QStringList rows;
        // Index 0 stands for row 2, hence the + 2, and the row subtracted is always row 1. Rows
        // with a zero factor do not change and are left out: the factors 0 and 2/3 give just "R₃ ←
        // R₃ − (2/3)·R₁".
        for (std::size_t i = 0; i < step.factors.size(); ++i)
            if (sgn(step.factors[i]) != 0)
                rows.append(layout::CombineLabel(static_cast<int>(i) + 2, 1, step.factors[i], {}, Style::Screen));
        return rows.join(QStringLiteral(", "));
    }
    }
    return {};
}

// Right, Unchanged and NotOneStep return from inside the switch, whatever the level of telling;
// Wrong alone leaves it, and what follows depends on `tells`.
QString VerdictText(const Verdict& v, PracticeSwitch::Tells tells)
{
    switch (v.outcome) {
    case Verdict::Outcome::Right:
        return QCoreApplication::translate("Practice", "Верно: %1").arg(StepLabel(v.step));
    case Verdict::Outcome::Unchanged:
        return QCoreApplication::translate("Practice", "Матрица не изменилась: сделайте шаг и проверьте снова");
    case Verdict::Outcome::NotOneStep: {
        QStringList rows;
        for (int r : v.changedRows)
            rows.append(journal::layout::Row(r, Style::Screen));
        QString det;
        // The ratio needs both determinants present and not zero: 2 before and 6 now give "det
        // умножен на 3". Equal values reach the second branch only when both are 0. A zero on one
        // side only falls to the last branch, because row and column steps with nonzero factors
        // cannot turn a zero determinant into another value or back.
        if (v.detBefore && v.detTyped && sgn(*v.detBefore) != 0 && sgn(*v.detTyped) != 0)
            det = QCoreApplication::translate("Practice", "det умножен на %1").arg(ValueText(*v.detTyped / *v.detBefore));
        else if (v.detBefore && v.detTyped && *v.detBefore == *v.detTyped)
            det = QCoreApplication::translate("Practice", "det остался %1").arg(ValueText(*v.detTyped));
        else
            det = QCoreApplication::translate("Practice", "это уже не та же матрица с точностью до шагов");
        if (rows.isEmpty())
            return QCoreApplication::translate("Practice", "Это не один шаг: %1").arg(det);
        return QCoreApplication::translate("Practice", "Это не один шаг: изменились %1; %2").arg(rows.join(QStringLiteral(", ")), det);
    }
    case Verdict::Outcome::Wrong:
        break;
    }
    // At this level the text stops here, so that neither the step recognised nor the cells give
    // the answer away.
    if (tells == PracticeSwitch::Tells::RightOrWrong)
        return QCoreApplication::translate("Practice", "Неверно");
    QStringList cells;
    for (const practice::Place& p : v.wrong)
        cells.append(CellName(p.row, p.column));
    const QString slip = SlipText(v.slip, v.step.kind);
    const QString step = slip.isEmpty() ? QCoreApplication::translate("Practice", "Неверно: похоже на %1").arg(StepLabel(v.step))
                                        : QCoreApplication::translate("Practice", "Неверно: похоже на %1, %2").arg(StepLabel(v.step), slip);
    return step + QCoreApplication::translate("Practice", "; неверные клетки: %1").arg(cells.join(QStringLiteral(", ")));
}

// Qt's parents own what is made here: the central widget the buttons and the line, the window the
// action and this object. The copy of Parts still holds references, so the workspace, journal,
// recorder, arrays and base slot must outlive this object.
PracticeMode::PracticeMode(const Parts& parts)
    : QObject(parts.window), parts_(parts), checkButton_(new QPushButton(parts.window->centralWidget())),
      showButton_(new QPushButton(parts.window->centralWidget())), verdict_(new QLabel(parts.window->centralWidget())),
      checkAction_(new QAction(parts.window))
{
    // In the free space right of "Вычислить" and in the line under it: nothing else moves.
    checkButton_->setObjectName(QStringLiteral("PracticeCheck"));
    checkButton_->setGeometry(849, 367, 156, 25);
    checkButton_->setText(QCoreApplication::translate("Practice", "Проверить шаг"));
    checkButton_->setToolTip(QCoreApplication::translate("Practice", "Проверить, что матрица в таблице получена одним верным шагом (Ctrl+Enter)"));
    checkButton_->setAccessibleName(checkButton_->text());
    checkButton_->setAccessibleDescription(checkButton_->toolTip());
    checkButton_->setAutoDefault(false);
    showButton_->setObjectName(QStringLiteral("PracticeShow"));
    showButton_->setGeometry(849, 393, 156, 17);
    showButton_->setText(QCoreApplication::translate("Practice", "Показать"));
    showButton_->setToolTip(QCoreApplication::translate("Practice", "Показать верные значения неверных клеток (считается подсказкой)"));
    showButton_->setAccessibleName(QCoreApplication::translate("Practice", "Показать верные значения"));
    showButton_->setAccessibleDescription(showButton_->toolTip());
    showButton_->setAutoDefault(false);
    showButton_->hide();
    verdict_->setObjectName(QStringLiteral("PracticeVerdict"));
    // The line ends at 16 + 825 = 841, 8 pixels before the buttons at 849. It shares its top, 393,
    // with "Показать", which starts just under the check button's end at 367 + 25 = 392.
    verdict_->setGeometry(16, 393, 825, 17);
    // Without this QLabel guesses the format from the text and could take part of a verdict for
    // markup.
    verdict_->setTextFormat(Qt::PlainText);
    verdict_->setAccessibleName(QCoreApplication::translate("Practice", "Итог проверки"));
    QFont small = verdict_->font();
    small.setPixelSize(12);
    verdict_->setFont(small);
    showButton_->setFont(small);
    // The menu bar's item and the keys: Ctrl+Enter, on the main keys and on the keypad.
    checkAction_->setText(QCoreApplication::translate("Practice", "Проверить шаг"));
    checkAction_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    checkAction_->setShortcutContext(Qt::WindowShortcut);
    parts.window->menuBar()->addAction(checkAction_);
    connect(checkAction_, &QAction::triggered, this, [this] { Guarded([&] { check(); }); });
    connect(checkButton_, &QPushButton::clicked, this, [this] { Guarded([&] { check(); }); });
    connect(showButton_, &QPushButton::clicked, this, [this] { Guarded([&] { showRightValues(); }); });
}

// Reads the exact values row by row, the order in which check() also fills the typed matrix; in a
// matrix of 3 columns a₂₁ is the element with index 3. The first cell without an exact value ends
// the reading: `numbers` turns false and the values are emptied, but the texts and the journal
// state stay filled.
std::shared_ptr<const PracticeBase> PracticeMode::BaseOf(const Workspace& workspace, const journal::Journal& journal)
{
    auto base = std::make_shared<PracticeBase>();
    base->texts = workspace.snapshot();
    base->journal = journal.state();
    const int rows = journal::Rows(base->texts);
    const int columns = journal::Columns(base->texts);
    base->values = {rows, columns, {}};
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            const std::optional<Rational> value = journal.cellValue(c, r, base->texts.cell(c, r));
            if (!value) {
                base->numbers = false;
                base->values.cells.clear();
                return base;
            }
            base->values.cells.push_back(*value);
        }
    return base;
}

void PracticeMode::show(bool on)
{
    checkButton_->setVisible(on);
    verdict_->setVisible(on);
    checkAction_->setVisible(on);
    // A disabled action does not answer its shortcuts, so Ctrl+Enter does nothing here while the
    // mode is off.
    checkAction_->setEnabled(on);
    showButton_->hide();
    parts_.grid->matrix()->clearMarks();
    last_.reset();
    if (on)
        startFromScreen();
    else
        parts_.base.reset();
}

// Puts a new object in the base slot instead of changing the old one, so holders of the old
// pointer keep their matrix. The marks, the button and last_ belong to a comparison with the old
// base and go with it.
void PracticeMode::startFromScreen()
{
    parts_.base = BaseOf(parts_.workspace, parts_.journal);
    parts_.grid->matrix()->clearMarks();
    showButton_->hide();
    last_.reset();
    // While nothing has been checked from this matrix, the line says what the mode is for.
    say(QCoreApplication::translate("Practice", "Практика: измените матрицу на один шаг и нажмите «Проверить шаг» (Ctrl+Enter)"));
}

// The tooltip repeats the text because a long verdict can be wider than the line.
void PracticeMode::say(const QString& text)
{
    verdict_->setText(text);
    verdict_->setToolTip(text);
    verdict_->setAccessibleDescription(text);
}

void PracticeMode::check()
{
    // Comes before the snapshot below, so that a cell still being edited takes part in the check
    // with its new text.
    parts_.grid->finishEdit();
    parts_.grid->matrix()->clearMarks();
    showButton_->hide();
    last_.reset();
    // With no base yet the matrix on screen becomes one, and this check compares it with itself.
    if (parts_.base == nullptr)
        parts_.base = BaseOf(parts_.workspace, parts_.journal);
    // A pointer of its own keeps this base alive to the end of the check, even if the slot gets
    // another one meanwhile.
    const std::shared_ptr<const PracticeBase> base = parts_.base;
    if (!base->numbers) {
        say(QCoreApplication::translate("Practice", "Не все клетки матрицы, от которой считается шаг, — числа: проверять не с чем"));
        return;
    }
    const WorkspaceState now = parts_.workspace.snapshot();
    practice::TypedMatrix typed{journal::Rows(now), journal::Columns(now), {}};
    for (int r = 1; r <= typed.rows; ++r)
        for (int c = 1; c <= typed.columns; ++c)
            typed.cells.push_back({now.cell(c, r), parts_.journal.cellValue(c, r, now.cell(c, r))});
    const Verdict verdict = practice::Check(base->values, typed);
    const PracticeSwitch::Tells tells = parts_.workspace.practice().tells();
    // A check of an unchanged matrix is not counted. The second argument is true for a wrong step
    // and also for a change that is not one step.
    if (verdict.outcome != Verdict::Outcome::Unchanged)
        parts_.journal.countCheck(*base->journal, verdict.outcome != Verdict::Outcome::Right);
    if (verdict.outcome == Verdict::Outcome::Right)
        accept(verdict);
    // Set after accept(), so the verdict replaces whatever recording the step may leave in the
    // line.
    say(VerdictText(verdict, tells));
    if (verdict.outcome != Verdict::Outcome::Wrong || tells == PracticeSwitch::Tells::RightOrWrong)
        return;
    markWrong(verdict, false);
    // Kept for wrong verdicts with marked cells only; the returns above leave last_ empty, and
    // showRightValues() then does nothing.
    last_ = verdict;
    shown_ = false;
    showButton_->setVisible(tells == PracticeSwitch::Tells::RightValues);
}

// Used twice for one verdict: check() marks the cells without values, and showRightValues() marks
// them again with the right value added to the note. Places are named row first, but markCell
// takes the column first.
void PracticeMode::markWrong(const Verdict& verdict, bool withValues)
{
    const QString slip = SlipText(verdict.slip, verdict.step.kind);
    for (const practice::Place& p : verdict.wrong) {
        QString note = slip.isEmpty() ? QCoreApplication::translate("Practice", "Неверная клетка %1").arg(CellName(p.row, p.column))
                                      : QCoreApplication::translate("Practice", "Неверная клетка %1: %2").arg(CellName(p.row, p.column), slip);
        if (withValues)
            note += QCoreApplication::translate("Practice", "; верно: %1").arg(ValueText(verdict.expected.at(p.row, p.column)));
        parts_.grid->matrix()->markCell(p.column, p.row, note);
    }
}

void PracticeMode::showRightValues()
{
    if (!last_)
        return;
    QStringList values;
    for (const practice::Place& p : last_->wrong)
        values.append(CellName(p.row, p.column) + QStringLiteral(" = ") + ValueText(last_->expected.at(p.row, p.column)));
    markWrong(*last_, true);
    // shown_ makes repeated presses count as one hint; the next wrong verdict that is kept sets it
    // back to false. The grid's texts are not changed here: the values go to the marks and the
    // line.
    if (!shown_ && parts_.base != nullptr)
        parts_.journal.countHint(*parts_.base->journal);
    shown_ = true;
    say(QCoreApplication::translate("Practice", "Верные значения: %1").arg(values.join(QStringLiteral(", "))));
}

void PracticeMode::accept(const Verdict& verdict)
{
    const std::shared_ptr<const PracticeBase> base = parts_.base;
    const WorkspaceState now = parts_.workspace.snapshot();
    const int rows = verdict.expected.rows;
    const int columns = verdict.expected.columns;
    // The operation runs over the matrix the step started from, with the step's parameters; the
    // journal takes its line from it and the student's texts with their exact values.
    const OperationParameters parameters = ParametersOf(verdict.step, rows);
    // The replay works on a copy of the base's texts and on scratch arrays, so the screen and the
    // program's own arrays stay untouched until the recorded step below.
    PlainSheet sheet;
    sheet.texts = base->texts;
    SetParameters(sheet, parameters);
    // Taken after SetParameters, so `before` already holds the step's parameters and differs from
    // `after` by what the step itself does.
    const SheetTexts before = sheet.texts;
    journal::StepReport report(base->journal);
    StudentReport student(report, parameters);
    EliminationArrays scratch;
    RunOperation(parameters.operation, sheet, scratch, &student);
    // The operation ran with the wrapper as its report, so the parameters are on the wrapper and
    // have to be copied to the report that the journal reads.
    report.parameters() = student.parameters();
    SheetTexts after = sheet.texts;
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= columns; ++c) {
            // `after` keeps what the operation left outside the matrix, such as the sign, and
            // takes the cells from the screen. Texts are addressed column first and exact values
            // row first: a₂₃ is cell(3, 2) but at(2, 3).
            after.cell(c, r) = now.cell(c, r);
            report.cellWritten(c, r, now.cell(c, r), verdict.expected.at(r, c));
        }
    // The sign, the arrays and the journal entry change inside one recorder step, so that they
    // belong to a single undo step.
    parts_.recorder.step([&] {
        // A swap turns the sign as the program's own swaps do; the result array holds the matrix
        // now on screen, which "Засунуть ответ в матрицу =>" takes its first row and column from.
        if (after.sign != parts_.workspace.signFlag())
            parts_.workspace.setSignFlag(after.sign);
        EliminationArrays& arrays = parts_.elimination;
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= columns; ++c) {
                const double value = static_cast<double>(ToExtended(verdict.expected.at(r, c)));
                arrays.SourceMatrix[c][r] = value;
                arrays.ResultMatrix[c][r] = value;
            }
        // Factors left by an earlier operation do not belong to the matrix now stored in the
        // arrays.
        for (double& factor : arrays.RowFactors)
            factor = 0;
        parts_.journal.observeStudentStep(base->journal, before, after, &report);
    });
}
