#include "workspace/matrixgrid.h"

#include "core/exact.h"
#include "core/sheet.h"

#include "forms/focusmark.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>

namespace {

const QColor HeaderColour(0xA6, 0xCA, 0xF0);

bool IsHeader(const QModelIndex& index) { return index.row() == 0 || index.column() == 0; }

// Ctrl+Tab or Ctrl+Shift+Tab (Qt gives Shift+Tab as Backtab).
bool IsControlTab(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (key->modifiers() & Qt::ControlModifier);
}

bool IsForwardTab(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
}

// A key that types a character into a cell (Space included; Backspace, Delete, Enter, Esc and
// Tab type none, and a key with Ctrl, Alt or Meta is a command).
bool TypesCharacter(const QKeyEvent* key)
{
    return !key->text().isEmpty() && key->text().front().isPrint() &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Keeps the current cell on the matrix: a request to make a header cell current (a click on a
// header, or any code that asks) leaves the current cell where it is.
class MatrixSelectionModel : public QItemSelectionModel {
public:
    using QItemSelectionModel::QItemSelectionModel;

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override
    {
        if (index.isValid() && IsHeader(index))
            return;
        QItemSelectionModel::setCurrentIndex(index, command);
    }
};

// The part of a cell's text its drawing needs. Qt lays out a cell's whole text at every repaint
// to find where "…" cuts it (a cell of a megabyte: half a second, for the few characters a
// cell shows), so each line of a long text is cut first to a start at least twice as wide as
// the cell: "…" then falls where it falls in the whole line, and the cell is drawn the same.
// A line is the text between two breaks that the cell shows as lines, and every line is kept,
// so that the lines are as many and as high as before.
//   «7» × 1,000,000 in a cell of 50 px -> «7» × 256 (drawn «7777…»)      «12» -> «12»
constexpr qsizetype ShortLine = 256;

bool BreaksLine(QChar c)
{
    switch (c.unicode()) {
    case '\n': case '\r': case '\v': case '\f': case 0x0085: case 0x2028: case 0x2029:
        return true;
    default:
        return false;
    }
}

// How much of the line text[start, end) to keep: all of a short one; of a longer one a start
// wider than `wider` (longer and longer, for a line that begins with characters of no width),
// never half of a character.
qsizetype KeptLength(const QString& text, qsizetype start, qsizetype end, const QFontMetrics& metrics, int wider)
{
    qsizetype kept = ShortLine;
    while (kept < end - start) {
        if (text.at(start + kept - 1).isHighSurrogate())
            ++kept;
        if (metrics.horizontalAdvance(QStringView(text).mid(start, kept).toString()) > wider)
            return kept;
        kept *= 4;
    }
    return end - start;
}

QString ShownPart(const QString& text, const QFontMetrics& metrics, int width)
{
    if (text.size() <= ShortLine)
        return text;
    const int wider = 2 * std::max(width, 1);
    QString shown;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = start;
        while (end < text.size() && !BreaksLine(text.at(end)))
            ++end;
        shown += QStringView(text).mid(start, end - start > ShortLine ? KeptLength(text, start, end, metrics, wider) : end - start);
        if (end < text.size())
            shown += text.at(end);
        start = end + 1;
    }
    return shown;
}

// A cell marked wrong: a dark red frame two pixels wide and a cross in its top right corner,
// so that the mark reads without its colour too, at any scale.
void DrawWrongMark(QPainter& painter, const QRect& cell)
{
    painter.save();
    const QColor red(0xB0, 0x10, 0x10);
    QPen pen(red, 2);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(cell).adjusted(1, 1, -1, -1));
    const qreal size = 6;
    const QPointF corner(cell.right() - 2 - size, cell.top() + 3);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.drawLine(corner, corner + QPointF(size, size));
    painter.drawLine(corner + QPointF(size, 0), corner + QPointF(0, size));
    painter.restore();
}

// The height of a fraction part's ink: digits and a sign stand on the baseline, without the
// font's room for descenders and accents.
int PartInkHeight(const QFontMetrics& metrics) { return metrics.tightBoundingRect(QStringLiteral("0123456789-")).height(); }

// The bar's distance from each part's ink.
constexpr int BarGap = 2;

// Draws a built-up fraction in `rect`: each part centred, the numerator's ink ending BarGap
// above the bar in the middle, the denominator's beginning BarGap below it.
void DrawBuiltUpFraction(QPainter& painter, const QRect& rect, const BuiltUpFraction& parts, const QColor& colour)
{
    painter.save();
    painter.setFont(parts.font);
    painter.setPen(colour);
    const QFontMetrics metrics(parts.font);
    const int ink = PartInkHeight(metrics);
    const int middle = rect.top() + rect.height() / 2;
    const auto centred = [&](const QString& part, int baseline) {
        painter.drawText(QPoint(rect.left() + (rect.width() - metrics.horizontalAdvance(part)) / 2, baseline), part);
    };
    centred(parts.numerator, middle - BarGap);
    centred(parts.denominator, middle + BarGap + 1 + ink);
    const int bar = std::max(metrics.horizontalAdvance(parts.numerator), metrics.horizontalAdvance(parts.denominator));
    painter.drawLine(rect.left() + (rect.width() - bar) / 2, middle, rect.left() + (rect.width() + bar) / 2 - 1, middle);
    painter.restore();
}

// The corner's mark while exact fractions are on.
QString ExactFractionsMark() { return QStringLiteral("a/b"); }

// An in-place editor whose every keystroke reaches the model at once, so an operation started
// while a cell is being edited sees the text typed so far.
class WriteThroughDelegate : public QStyledItemDelegate {
public:
    WriteThroughDelegate(MatrixGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                          const QModelIndex& index) const override
    {
        auto* editor = new QLineEdit(parent);
        editor->setFrame(false);
        editor->installEventFilter(grid_);
        const QPersistentModelIndex cell(index);
        MatrixModel* model = grid_->matrix();
        connect(editor, &QLineEdit::textEdited, editor, [model, cell](const QString& text) {
            if (cell.isValid())
                model->setText(cell.column(), cell.row(), text);
        });
        return editor;
    }

    // The editor covers the cell's text area, which does not depend on the text: the text is
    // left out of the measure, which would otherwise lay out all of it (a cell may hold
    // megabytes pasted from the clipboard).
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem textless = option;
        initStyleOption(&textless, index);
        textless.text.clear();
        textless.showDecorationSelected = editor->style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, editor);
        const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
        editor->setGeometry(style->subElementRect(QStyle::SE_ItemViewItemText, &textless, option.widget));
    }

    // The current cell, while the grid has the focus, carries the focus mark.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        const QStyle* style = option.widget != nullptr ? option.widget->style() : QApplication::style();
        // In exact fractions a fraction too long for the cell's line stands built up where it fits so.
        if (ExactFractionsOn() && !IsHeader(index) && cell.text.contains(QLatin1Char('/'))) {
            const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &cell, option.widget);
            if (const auto parts = BuildUpFraction(cell.text, cell.font, room.size())) {
                cell.text.clear();
                style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
                const QPalette::ColorRole role = (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
                DrawBuiltUpFraction(*painter, room, *parts, cell.palette.color(role));
                if (option.state & QStyle::State_HasFocus)
                    DrawFocusMark(*painter, option.rect, option.palette);
                return;
            }
        }
        cell.text = ShownPart(cell.text, cell.fontMetrics, cell.rect.width());
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, option.widget);
        // While exact fractions are on, the corner where the header row meets the header
        // column says so.
        if (index.row() == 0 && index.column() == 0 && ExactFractionsOn()) {
            painter->save();
            QFont bold = option.font;
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(option.palette.color(QPalette::Text));
            painter->drawText(option.rect, Qt::AlignCenter, ExactFractionsMark());
            painter->restore();
        }
        if (const QString note = grid_->matrix()->mark(index.column(), index.row()); !note.isEmpty())
            DrawWrongMark(*painter, option.rect);
        if (option.state & QStyle::State_HasFocus)
            DrawFocusMark(*painter, option.rect, option.palette);
    }

    // A text that does not fit its cell tells itself whole, with its exact value where known.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event != nullptr && event->type() == QEvent::ToolTip && index.row() == 0 && index.column() == 0 &&
            ExactFractionsOn()) {
            QToolTip::showText(event->globalPos(), QCoreApplication::translate("MatrixGrid", "Точные дроби включены (Ctrl+D)"), view);
            return true;
        }
        // Outside the cells (the grid beyond a small matrix) the view asks with no cell at all.
        if (event == nullptr || event->type() != QEvent::ToolTip || !index.isValid() || index.row() == 0 || index.column() == 0)
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        // A cell the practice check marked says why, before anything else.
        if (const QString note = grid_->matrix()->mark(index.column(), index.row()); !note.isEmpty()) {
            QToolTip::showText(event->globalPos(), note, view);
            return true;
        }
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        if (option.fontMetrics.horizontalAdvance(ShownPart(text, option.fontMetrics, option.rect.width())) <=
            option.rect.width() - 2 * margin) {
            QToolTip::hideText();
            return true;
        }
        const KnownValue* exact = grid_->knownValue();
        const std::optional<Rational> value = exact != nullptr && *exact
                                                  ? (*exact)(false, static_cast<int>(CellIndex(index.column(), index.row())), text)
                                                  : std::nullopt;
        QToolTip::showText(event->globalPos(), LongTextToolTip(text, value), view);
        return true;
    }

    // The editor's own keys wrote the model's text: writing it back into the editor would move
    // the caret to the end after every key and forget the editor's own undo.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (line != nullptr && line->text() == index.data(Qt::EditRole).toString())
            return;
        QStyledItemDelegate::setEditorData(editor, index);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* editor = qobject_cast<QWidget*>(watched);
        if (editor == nullptr || event->type() != QEvent::KeyPress)
            return QStyledItemDelegate::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Tab leaves the grid as it does from the grid itself, with the text kept; Qt's
        // editor would take it for a Tab to the next cell.
        if (IsControlTab(key)) {
            finish(editor, NoHint);
            QCoreApplication::sendEvent(grid_, event);
            return true;
        }
        // Tab edits the next cell, Shift+Tab the previous one, whether Shift+Tab comes as
        // Backtab or as Tab with Shift.
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            finish(editor, IsForwardTab(key) ? EditNextItem : EditPreviousItem);
            return true;
        }
        // Enter closes the editor at once: Qt closes it only once the event loop comes round,
        // and a key typed quickly after Enter would still land in it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            finish(editor, NoHint);
            return true;
        }
        return QStyledItemDelegate::eventFilter(watched, event);
    }

private:
    void finish(QWidget* editor, EndEditHint then)
    {
        Q_EMIT commitData(editor);
        Q_EMIT closeEditor(editor, then);
    }

    MatrixGrid* grid_;
};

}  // namespace

std::optional<BuiltUpFraction> BuildUpFraction(const QString& text, const QFont& cellFont, const QSize& room)
{
    if (text.size() > ShortLine || QFontMetrics(cellFont).horizontalAdvance(text) <= room.width())
        return std::nullopt;
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    if (slash < 0 || text.indexOf(QLatin1Char('/'), slash + 1) >= 0)
        return std::nullopt;
    BuiltUpFraction parts{text.left(slash).trimmed(), text.mid(slash + 1).trimmed(), cellFont};
    if (parts.numerator.isEmpty() || parts.denominator.isEmpty())
        return std::nullopt;
    constexpr int Smallest = 7;
    for (int pixels = QFontInfo(cellFont).pixelSize() * 3 / 4; pixels >= Smallest; --pixels) {
        parts.font.setPixelSize(pixels);
        const QFontMetrics metrics(parts.font);
        if (2 * (PartInkHeight(metrics) + BarGap) + 1 > room.height())
            continue;
        if (metrics.horizontalAdvance(parts.numerator) > room.width() || metrics.horizontalAdvance(parts.denominator) > room.width())
            return std::nullopt;
        return parts;
    }
    return std::nullopt;
}

MatrixModel::MatrixModel(QObject* parent) : QAbstractTableModel(parent) {}

QString MatrixModel::text(int column, int row) const
{
    if (column < 0 || column >= Size || row < 0 || row >= Size)
        return {};
    return texts_[column][row];
}

void MatrixModel::setText(int column, int row, const QString& text)
{
    if (column < 0 || column >= Size || row < 0 || row >= Size)
        return;
    QString& stored = texts_[column][row];
    if (stored == text)
        return;
    stored = text;
    marks_[column][row].clear();
    if (column < columns_ && row < rows_) {
        const QModelIndex changed = index(row, column);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
}

void MatrixModel::markCell(int column, int row, const QString& note)
{
    if (column < 1 || column >= Size || row < 1 || row >= Size)
        return;
    marks_[column][row] = note;
    const QModelIndex changed = index(row, column);
    Q_EMIT dataChanged(changed, changed, {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

void MatrixModel::clearMarks()
{
    if (!hasMarks())
        return;
    for (auto& column : marks_)
        for (QString& note : column)
            note.clear();
    Q_EMIT dataChanged(index(0, 0), index(Size - 1, Size - 1), {Qt::ToolTipRole, Qt::AccessibleDescriptionRole});
}

QString MatrixModel::mark(int column, int row) const
{
    if (column < 0 || column >= Size || row < 0 || row >= Size)
        return {};
    return marks_[column][row];
}

bool MatrixModel::hasMarks() const
{
    return std::any_of(marks_.begin(), marks_.end(),
                       [](const auto& column) { return std::any_of(column.begin(), column.end(), [](const QString& n) { return !n.isEmpty(); }); });
}

void MatrixModel::setVisibleColumns(int count)
{
    count = std::clamp(count, 1, Size);
    if (count > columns_) {
        beginInsertColumns({}, columns_, count - 1);
        columns_ = count;
        endInsertColumns();
    } else if (count < columns_) {
        beginRemoveColumns({}, count, columns_ - 1);
        columns_ = count;
        endRemoveColumns();
    }
}

void MatrixModel::setVisibleRows(int count)
{
    count = std::clamp(count, 1, Size);
    if (count > rows_) {
        beginInsertRows({}, rows_, count - 1);
        rows_ = count;
        endInsertRows();
    } else if (count < rows_) {
        beginRemoveRows({}, count, rows_ - 1);
        rows_ = count;
        endRemoveRows();
    }
}

int MatrixModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int MatrixModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant MatrixModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return texts_[index.column()][index.row()];
    case Qt::BackgroundRole:
        if (IsHeader(index))
            return HeaderColour;
        return QApplication::palette("QMenuBar").color(QPalette::Window);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::AccessibleDescriptionRole:
        if (const QString& note = marks_[index.column()][index.row()]; !note.isEmpty())
            return note;
        return {};
    default:
        return {};
    }
}

bool MatrixModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || IsHeader(index))
        return false;
    setText(index.column(), index.row(), value.toString());
    return true;
}

Qt::ItemFlags MatrixModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    if (IsHeader(index))
        return Qt::ItemIsEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

MatrixGrid::MatrixGrid(QWidget* parent) : QTableView(parent), model_(new MatrixModel(this))
{
    // The headers are hidden before the model arrives: a visible header would measure its
    // sections in a bold font that nothing here shows.
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsMovable(false);
    }
    horizontalHeader()->setDefaultSectionSize(ColumnPitch);
    verticalHeader()->setDefaultSectionSize(RowPitch);
    setModel(model_);
    QItemSelectionModel* itemSelection = selectionModel();
    setSelectionModel(new MatrixSelectionModel(model_, this));
    delete itemSelection;
    setItemDelegate(new WriteThroughDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideRight);  // a long text ends in "…" at the cell's edge
    // Beyond the visible cells the grid shows the window's colour: nothing there to type into.
    // The cells paint their own colours, and the editor of a cell keeps the white of a field.
    viewport()->setBackgroundRole(QPalette::Window);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setTabKeyNavigation(true);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    setCurrentIndex(model_->index(1, 1));
}

void MatrixGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClickedAnywhere();
}

QRect MatrixGrid::selectedCells() const
{
    QRect cells;
    for (const QModelIndex& index : selectionModel()->selectedIndexes())
        if (!IsHeader(index))
            cells |= QRect(index.column(), index.row(), 1, 1);
    if (cells.isEmpty() && currentIndex().isValid() && !IsHeader(currentIndex()))
        cells = QRect(currentIndex().column(), currentIndex().row(), 1, 1);
    return cells;
}

void MatrixGrid::keyboardSearch(const QString& /*search*/) {}

QModelIndex MatrixGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    const int lastColumn = model_->visibleColumns() - 1;
    const int lastRow = model_->visibleRows() - 1;
    if (lastColumn < 1 || lastRow < 1)
        return {};
    const QModelIndex current = currentIndex();
    if (!current.isValid() || IsHeader(current))
        return model_->index(1, 1);
    int column = std::min(current.column(), lastColumn);
    int row = std::min(current.row(), lastRow);
    const bool control = modifiers & Qt::ControlModifier;
    switch (action) {
    case MoveLeft:
        column = std::max(1, column - 1);
        break;
    case MoveRight:
        column = std::min(lastColumn, column + 1);
        break;
    case MoveUp:
        row = std::max(1, row - 1);
        break;
    case MoveDown:
        row = std::min(lastRow, row + 1);
        break;
    case MoveHome:
        column = 1;
        if (control)
            row = 1;
        break;
    case MoveEnd:
        column = lastColumn;
        if (control)
            row = lastRow;
        break;
    case MovePageUp:
        row = 1;
        break;
    case MovePageDown:
        row = lastRow;
        break;
    case MoveNext:
        if (column < lastColumn) {
            ++column;
        } else {
            column = 1;
            row = row < lastRow ? row + 1 : 1;
        }
        break;
    case MovePrevious:
        if (column > 1) {
            --column;
        } else {
            column = lastColumn;
            row = row > 1 ? row - 1 : lastRow;
        }
        break;
    }
    return model_->index(row, column);
}

// A click on the current cell opens its editor only after the double-click interval, and until
// then Qt refuses to open it for a key, which would be lost. Qt cancels that wait when the
// current cell changes, by asking for an edit on that change (which this grid never starts);
// asking the same here cancels it, and the key then opens the editor and lands in it.
void MatrixGrid::cancelDelayedEdit()
{
    if (state() != EditingState)
        QTableView::edit(currentIndex(), CurrentChanged, nullptr);
}

void MatrixGrid::inputMethodEvent(QInputMethodEvent* event)
{
    const bool commit = !event->commitString().isEmpty();
    const bool preedit = !event->preeditString().isEmpty();
    if (state() != EditingState && (commit || preedit))
        cancelDelayedEdit();
    // Text that an input method types on a cell opens the editor and lands in it, as a key does;
    // Qt would open the editor without it.
    if (state() != EditingState && commit && !preedit && !IsHeader(currentIndex()) &&
        edit(currentIndex(), AnyKeyPressed, nullptr)) {
        if (QWidget* editor = indexWidget(currentIndex())) {
            QCoreApplication::sendEvent(editor, event);
            return;
        }
    }
    QTableView::inputMethodEvent(event);
}

void MatrixGrid::keyPressEvent(QKeyEvent* event)
{
    if (IsControlTab(event)) {
        QAbstractScrollArea::focusNextPrevChild(IsForwardTab(event));  // the window's focus order
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) {
        // Tab stays in the grid, also where it stays on its cell (a 1 × 1 matrix).
        if (moveCursor(IsForwardTab(event) ? MoveNext : MovePrevious, event->modifiers()) != currentIndex())
            QTableView::keyPressEvent(event);
        event->accept();
        return;
    }
    if (TypesCharacter(event))
        cancelDelayedEdit();
    if (event->matches(QKeySequence::Copy)) {
        if (const QRect cells = selectedCells(); !cells.isEmpty())
            Q_EMIT copyRequested(cells);
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        const QModelIndex current = currentIndex();
        if (current.isValid() && !IsHeader(current))
            Q_EMIT pasteRequested(current.column(), current.row());
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// An edit is one step from its first key to its end: editStarted comes before any key reaches
// the editor. Qt hands the key that opens an editor to it within its own edit(), before this
// view could tell that an edit began; so the editor opens without the key, and gets it here.
bool MatrixGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (state() == EditingState)
        return QTableView::edit(index, trigger, event);
    const bool openingKey = trigger == AnyKeyPressed && event != nullptr && event->type() == QEvent::KeyPress;
    const bool opened = QTableView::edit(index, trigger, openingKey ? nullptr : event);
    if (!opened || state() != EditingState)
        return opened;
    editor_ = indexWidget(index);
    editCell_ = index;
    editStartText_ = model_->text(index.column(), index.row());
    Q_EMIT editStarted();
    if (openingKey && editor_ != nullptr)
        QCoreApplication::sendEvent(editor_->focusProxy() != nullptr ? editor_->focusProxy() : editor_.data(), event);
    return true;
}

// The edit ends before Qt opens the next one that the hint asks for (Tab, Shift+Tab), so that
// each edit is a step of its own. The text is the model's already: every key wrote through, and
// Esc (Qt's hint to revert) writes back the text the cell had when the edit began.
void MatrixGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (editor != nullptr && editor == editor_) {
        editor_ = nullptr;
        if (hint == QAbstractItemDelegate::RevertModelCache && editCell_.isValid())
            model_->setText(editCell_.column(), editCell_.row(), editStartText_);
        Q_EMIT editFinished();
    }
    QTableView::closeEditor(editor, hint);
}

void MatrixGrid::finishEdit()
{
    if (editor_ == nullptr)
        return;
    commitData(editor_);
    closeEditor(editor_, QAbstractItemDelegate::NoHint);
}

// A double click on the open editor is answered once Qt has delivered it: what it runs may end
// the edit and show a modal box, whose event loop deletes the closed editor, and Qt would then
// hand the double click on to the editor that is gone.
bool MatrixGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit*>(watched) != nullptr &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        QMetaObject::invokeMethod(this, &MatrixGrid::doubleClickedAnywhere, Qt::QueuedConnection);
    return QTableView::eventFilter(watched, event);
}
