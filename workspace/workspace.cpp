#include "workspace/workspace.h"

#include "workspace/matrixgrid.h"
#include "core/numbertext.h"
#include "workspace/spinfield.h"

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace {

const QString Zero = QStringLiteral("0");
const QString One = QStringLiteral("1");
const QString Two = QStringLiteral("2");
const QString CrLf = QStringLiteral("\r\n");

QString FactorName(int row) { return QLatin1Char('y') + FormatCount(row); }
QString ScaleName(int row) { return QStringLiteral("ym") + FormatCount(row); }

}  // namespace

Workspace::Workspace(const WorkspaceControls& controls) : c_(controls) {}

QString Workspace::cell(int column, int row) const { return c_.grid->matrix()->text(column, row); }

void Workspace::setCell(int column, int row, const QString& text) { c_.grid->matrix()->setText(column, row, text); }

QString Workspace::text(const SpinField* field) { return field->fieldText(); }

int Workspace::value(const SpinField* field) { return field->value(); }

void Workspace::writeValue(SpinField* field, int value) { field->setValue(value); }

QLineEdit* Workspace::field(const QString& name) const
{
    QPointer<QLineEdit>& found = fields_[name];
    if (found.isNull())
        found = c_.window->findChild<QLineEdit*>(name);
    return found.data();
}

QString Workspace::fieldText(const QString& name) const
{
    const QLineEdit* edit = field(name);
    return edit != nullptr ? edit->text() : QString();
}

void Workspace::setFieldText(const QString& name, const QString& text)
{
    if (QLineEdit* edit = field(name)) {
        edit->setText(text);
        edit->setCursorPosition(0);  // a long factor shows its start, sign and first digits
    }
}

void Workspace::setSignFlag(bool flag)
{
    signFlag_ = flag;
    c_.znak->setText(flag ? QStringLiteral("+") : QStringLiteral("-"));
}

void Workspace::clearAnswer() { c_.answer->clear(); }

void Workspace::insertAnswer(const QString& text) { c_.answer->insertPlainText(text); }

void Workspace::addAnswerLine()
{
    QTextCursor cursor = c_.answer->textCursor();
    cursor.movePosition(QTextCursor::End);
    if (!c_.answer->document()->lastBlock().text().isEmpty())
        cursor.insertBlock();
    c_.answer->setTextCursor(cursor);
}

QString Workspace::answerText() const
{
    QStringList lines;
    for (QTextBlock block = c_.answer->document()->begin(); block.isValid(); block = block.next())
        lines << block.text();
    return lines.join(CrLf);
}

QStringList Workspace::displayedAnswerLines() const
{
    QTextDocument* document = c_.answer->document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    QStringList lines;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        layout->blockBoundingRect(block);  // lays the block out at the current width and font
        const QString text = block.text();
        const QTextLayout* pieces = block.layout();
        if (pieces == nullptr || pieces->lineCount() == 0) {
            lines << text;
            continue;
        }
        for (int i = 0; i < pieces->lineCount(); ++i) {
            const QTextLine line = pieces->lineAt(i);
            lines << text.mid(line.textStart(), line.textLength());
        }
    }
    return lines;
}

void Workspace::ChangeSize()
{
    MatrixModel* matrix = c_.grid->matrix();
    matrix->setVisibleColumns(value(c_.aa) + 1);
    matrix->setVisibleRows(value(c_.bb) + 1);
    const int columns = value(c_.aa);
    const int rows = value(c_.bb);
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r)
            setCell(c, r, Zero);
    for (int k = 2; k <= 8; ++k)
        field(FactorName(k))->hide();
    const int shown = ParseCount(text(c_.bb));
    for (int k = 2; k <= std::min(shown, 8); ++k)
        field(FactorName(k))->show();
}

void Workspace::UpdateFactorFields()
{
    for (int k = 2; k <= 8; ++k)
        field(FactorName(k))->hide();
    const int shown = value(c_.bb);
    for (int k = 2; k <= shown; ++k)
        field(FactorName(k))->show();
}

void Workspace::ResetAll()
{
    for (int c = 1; c <= 8; ++c)
        for (int r = 1; r <= 8; ++r)
            setCell(c, r, Zero);
    for (int k = 2; k <= 8; ++k)
        setFieldText(FactorName(k), Zero);
    for (int k = 1; k <= 8; ++k)
        setFieldText(ScaleName(k), One);
    c_.sl1->setFieldText(One);
    c_.sl2->setFieldText(Two);
    setFieldText(QStringLiteral("ymn"), One);
    clearAnswer();
    setSignFlag(true);
    c_.men1->setFieldText(One);
    c_.men2->setFieldText(Two);
    c_.menstolb1->setFieldText(One);
    c_.menstolb2->setFieldText(Two);
}
