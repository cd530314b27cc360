/*
 * Carries the shared state between operations and the window's widgets. Cells, sizes, factors and
 * the answer live in the widgets themselves, so reads and writes go straight through to them; the
 * sign flag is held here and only shown in its label. snapshot() copies that state into a plain
 * value and restore() puts it back. The answer text is cached until its document reports a change,
 * and the cache is bypassed inside batchAnswer(), where those reports are held back.
 */
#include "workspace/workspace.h"

#include "workspace/answerlayout.h"
#include "workspace/matrixgrid.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace {

const QString CrLf = QStringLiteral("\r\n");

// Groups the writes into the answer window into one edit block.
class AnswerBlock {
public:
    explicit AnswerBlock(QPlainTextEdit* answer) : cursor_(answer->document()) { cursor_.beginEditBlock(); }
    ~AnswerBlock() { cursor_.endEditBlock(); }
    // A copy would end the same edit block a second time.
    AnswerBlock(const AnswerBlock&) = delete;
    AnswerBlock& operator=(const AnswerBlock&) = delete;

private:
    QTextCursor cursor_;
};

}  // namespace

Workspace::Workspace(const WorkspaceControls& controls) : controls_(controls), watch_(std::make_unique<QObject>())
{
    // The lambda uses this, so its connection hangs on watch_, which is declared after the cache
    // and therefore destroyed before it.
    QObject::connect(controls_.answer->document(), &QTextDocument::contentsChanged, watch_.get(), [this] {
        answerCached_ = false;
        answerCache_.clear();
    });
    // The grid keeps this address, not the value, so a later setKnownValue() on the workspace
    // reaches its tooltips without registering again.
    controls_.grid->setKnownValue(&knownValue_);
    for (std::size_t i = 0; i < FactorCount; ++i) {
        const FactorField f = FactorAt(i);
        if (QLineEdit* field = factorField(f.kind, f.number))
            ShowLongTexts(field, static_cast<int>(i), &knownValue_);
    }
}

Workspace::~Workspace() = default;

QString Workspace::cell(int column, int row) const { return controls_.grid->matrix()->text(column, row); }

void Workspace::setCell(int column, int row, const QString& text) { controls_.grid->matrix()->setText(column, row, text); }

SpinField* Workspace::spin(Spin field) const
{
    // The enumerator is the index, so this order must be that of Spin; a swapped pair would
    // silently read and write the wrong field.
    const std::array<SpinField*, SpinCount> spins = {controls_.aa, controls_.bb, controls_.men1, controls_.men2, controls_.menstolb1, controls_.menstolb2, controls_.sl1, controls_.sl2};
    return spins[static_cast<std::size_t>(field)];
}

QString Workspace::text(Spin field) const { return spin(field)->fieldText(); }

void Workspace::writeValue(Spin field, int value) { spin(field)->setValue(value); }

QLineEdit* Workspace::factorField(Factor kind, int number) const
{
    const QString name = FactorFieldName(kind, number);
    // The entry is created null on first use. QPointer also turns null when the widget is deleted,
    // so the next call searches again instead of returning a dangling pointer. A name that is not
    // found gives null and is searched for on each call.
    QPointer<QLineEdit>& found = fields_[name];
    if (found.isNull())
        found = controls_.window->findChild<QLineEdit*>(name);
    return found.data();
}

QString Workspace::factorText(Factor kind, int number) const
{
    const QLineEdit* edit = factorField(kind, number);
    // A field that does not exist reads the same as an empty one.
    return edit != nullptr ? edit->text() : QString();
}

void Workspace::setFactorText(Factor kind, int number, const QString& text)
{
    if (QLineEdit* edit = factorField(kind, number)) {
        edit->setText(text);
        edit->setCursorPosition(0);  // a long factor shows its start, sign and first digits
    }
}

void Workspace::setSignFlag(bool flag)
{
    signFlag_ = flag;
    controls_.znak->setText(flag ? QStringLiteral("+") : QStringLiteral("-"));
}

void Workspace::clearAnswer() { controls_.answer->clear(); }

// Writes at the window's text cursor and replaces a selection there, so text meant for the end
// needs addAnswerLine() first.
void Workspace::insertAnswer(const QString& text) { controls_.answer->insertPlainText(text); }

// Leaves the cursor on an empty last line, adding one only where needed: after "a" a new line is
// started, while an empty answer or one already ending in an empty line stays as it is.
void Workspace::addAnswerLine()
{
    QTextCursor cursor = controls_.answer->textCursor();
    cursor.movePosition(QTextCursor::End);
    if (!controls_.answer->document()->lastBlock().text().isEmpty())
        cursor.insertBlock();
    // textCursor() returned a copy, so the window's own cursor moves only when it is set here.
    controls_.answer->setTextCursor(cursor);
}

QString Workspace::answerText() const
{
    // Inside a batch contentsChanged has not come yet, so the cache may be out of date; the blocks
    // are then read afresh and the result is not stored.
    if (answerCached_ && answerBatches_ == 0)
        return answerCache_;
    QStringList lines;
    for (QTextBlock block = controls_.answer->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    QString text = lines.join(CrLf);
    if (answerBatches_ == 0) {
        answerCache_ = text;
        answerCached_ = true;
    }
    return text;
}

QStringList Workspace::displayedAnswerLines() const
{
    QStringList lines;
    // This between runs no events and does not stop the walk, so the pieces come in one go and the
    // result needs no check.
    forEachDisplayedAnswerLine([&lines](QStringView line) { lines << line.toString(); },
                               [](int, int) { return true; }, [] {});
    return lines;
}

bool Workspace::forEachDisplayedAnswerLine(const std::function<void(QStringView)>& piece,
                                           const std::function<bool(int, int)>& between,
                                           const std::function<void()>& restart) const
{
    constexpr qint64 SliceNs = 20'000'000;
    QTextDocument* document = controls_.answer->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    // What the lines depend on besides the text: the width the window gives them, and the font.
    const auto layoutFor = [this, document] { return std::pair(controls_.answer->viewport()->width(), document->defaultFont()); };
    QElapsedTimer slice;
    slice.start();
    int done = 0;
    int revision = document->revision();
    auto laidOutFor = layoutFor();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++done) {
        // The time is checked only between blocks, so one very long block can overrun its slice.
        if (slice.nsecsElapsed() >= SliceNs) {
            if (!between(done, document->blockCount()))
                return false;
            // An edit during between() may have removed the block held here, so this test comes
            // before the block is used again. After a restart the same pass goes on with the first
            // block.
            if (document->revision() != revision || layoutFor() != laidOutFor) {
                revision = document->revision();
                laidOutFor = layoutFor();
                restart();
                done = 0;
                block = document->begin();
            }
            slice.restart();
        }
        layout->blockBoundingRect(block);  // lays the block out at the current width and font
        const QString text = block.text();
        const QTextLayout* pieces = block.layout();
        if (pieces == nullptr || pieces->lineCount() == 0) {
            piece(text);
            continue;
        }
        for (int i = 0; i < pieces->lineCount(); ++i) {
            const QTextLine line = pieces->lineAt(i);
            // The view points into the local text and is valid only during the call; a receiver
            // that keeps the piece must copy it. Ten characters wrapped after six come as mid(0,
            // 6) and mid(6, 4).
            piece(QStringView(text).mid(line.textStart(), line.textLength()));
        }
    }
    return true;
}

// The three guards end in reverse order: the indent is released, the edit block closes and reports
// the change, which drops the cache, and only then does the count fall. They also unwind if
// writes() throws. The count lets batches nest: 1, 2, 1 keeps the cache off until the outer one
// ends.
void Workspace::batchAnswer(const std::function<void()>& writes)
{
    struct Batch {
        explicit Batch(int& count) : count_(count) { ++count_; }
        ~Batch() { --count_; }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        int& count_;
    };
    // The indent is held while the pieces are written and let go before the block ends, so
    // that the window lays each wrapped line out with its indent once.
    class HeldIndent {
    public:
        explicit HeldIndent(QPlainTextEdit* answer)
            : layout_(qobject_cast<HangingIndentLayout*>(answer->document()->documentLayout()))
        {
            if (layout_ != nullptr)
                layout_->holdIndent(true);
        }
        ~HeldIndent()
        {
            if (layout_ != nullptr)
                layout_->holdIndent(false);
        }
        HeldIndent(const HeldIndent&) = delete;
        HeldIndent& operator=(const HeldIndent&) = delete;

    private:
        HangingIndentLayout* layout_;
    };
    const Batch counted(answerBatches_);  // ends after the block, when the window has reported
    const AnswerBlock block(controls_.answer);
    const HeldIndent held(controls_.answer);
    writes();
}

void Workspace::forgetAnswerUndo() { controls_.answer->document()->clearUndoRedoStacks(); }

WorkspaceState Workspace::snapshot() const
{
    WorkspaceState state;
    // Takes all 81 texts, also those outside the visible size, so that restoring brings them back
    // too.
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
            state.cell(column, row) = cell(column, row);
    for (int i = 0; i < SpinCount; ++i)
        state.spinTexts[static_cast<std::size_t>(i)] = text(static_cast<Spin>(i));
    for (std::size_t i = 0; i < state.factorTexts.size(); ++i) {
        const QLineEdit* field = factorField(FactorAt(i).kind, FactorAt(i).number);
        state.factorTexts[i] = field->text();
        // Only the first seven factors carry a shown flag, so FactorAt() must list y2..y8 first.
        // isHidden() tells the field's own setting, whereas isVisible() would also be false while
        // the whole window is hidden.
        if (i < state.factorShown.size())
            state.factorShown[i] = !field->isHidden();
    }
    state.gridColumns = controls_.grid->matrix()->visibleColumns();
    state.gridRows = controls_.grid->matrix()->visibleRows();
    state.sign = signFlag();
    state.answer = answerText();
    return state;
}

void Workspace::restore(const WorkspaceState& state)
{
    MatrixModel* matrix = controls_.grid->matrix();
    matrix->setVisibleColumns(state.gridColumns);
    matrix->setVisibleRows(state.gridRows);
    for (int column = 0; column < 9; ++column)
        for (int row = 0; row < 9; ++row)
            setCell(column, row, state.cell(column, row));
    for (int i = 0; i < SpinCount; ++i) {
        SpinField* field = spin(static_cast<Spin>(i));
        const QSignalBlocker quiet(field);  // the sizes come back without clearing the grid
        field->setFieldText(state.spinTexts[static_cast<std::size_t>(i)]);
    }
    for (std::size_t i = 0; i < state.factorTexts.size(); ++i) {
        QLineEdit* field = factorField(FactorAt(i).kind, FactorAt(i).number);
        field->setText(state.factorTexts[i]);
        if (i < state.factorShown.size())
            field->setHidden(!state.factorShown[i]);
    }
    setSignFlag(state.sign);
    // An unchanged answer is left alone, because setPlainText() would reset the cursor and the
    // window's undo history.
    if (answerText() != state.answer) {
        QString text = state.answer;
        // answerText() joins blocks with CR LF; the window is given one plain line feed per break,
        // so "a\r\nb" goes in as "a\nb", two blocks.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        controls_.answer->setPlainText(text);
        // setPlainText() leaves the cursor at the start, where the next insertAnswer() would write
        // before the restored text.
        controls_.answer->moveCursor(QTextCursor::End);
        // Where the window reads back exactly the text put back, later snapshots share the
        // kept string.
        if (answerText() == state.answer)
            answerCache_ = state.answer;
    }
}

void Workspace::showFactorField(int row, bool shown)
{
    // A row that has no y field is ignored, without a search for its name.
    if (QLineEdit* field = IsFactorField(Factor::y, row) ? factorField(Factor::y, row) : nullptr)
        field->setHidden(!shown);
}

// Changes only the counts on show; the texts of cells that drop out of view stay in the model, and
// the size fields are not touched.
void Workspace::setVisibleSize(int columns, int rows)
{
    MatrixModel* matrix = controls_.grid->matrix();
    matrix->setVisibleColumns(columns);
    matrix->setVisibleRows(rows);
}

