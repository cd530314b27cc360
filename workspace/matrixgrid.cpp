#include "workspace/matrixgrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

const QColor HeaderColour(0xA6, 0xCA, 0xF0);

bool IsHeader(const QModelIndex& index) { return index.row() == 0 || index.column() == 0; }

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

private:
    MatrixGrid* grid_;
};

}  // namespace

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
    if (column < columns_ && row < rows_) {
        const QModelIndex changed = index(row, column);
        Q_EMIT dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
    }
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
    setModel(model_);
    setItemDelegate(new WriteThroughDelegate(this));
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
        header->hide();
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setSectionsMovable(false);
    }
    horizontalHeader()->setDefaultSectionSize(ColumnPitch);
    verticalHeader()->setDefaultSectionSize(RowPitch);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAutoScroll(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);  // a long text is cut at the cell's edge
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

void MatrixGrid::keyPressEvent(QKeyEvent* event)
{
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

bool MatrixGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    const bool wasEditing = state() == EditingState;
    const bool opened = QTableView::edit(index, trigger, event);
    if (opened && !wasEditing && state() == EditingState)
        Q_EMIT editStarted();
    return opened;
}

void MatrixGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    const bool wasEditing = state() == EditingState;
    QTableView::closeEditor(editor, hint);
    if (wasEditing)
        Q_EMIT editFinished();
}

bool MatrixGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QLineEdit*>(watched) != nullptr &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Q_EMIT doubleClickedAnywhere();
    return QTableView::eventFilter(watched, event);
}
