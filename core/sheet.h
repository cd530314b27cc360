#pragma once

// The one description of the main window's sheet: the texts the operations read and write
// (every cell, hidden ones included, the spin fields, the factor fields, the sign and the
// answer), the names of the spin and factor fields, and where each text is kept.
//   CellIndex(2, 3) -> 21      FactorIndex(Factor::y, 2) -> 0      FactorIndex(Factor::ymn) -> 15
//   FactorFieldName(Factor::ym, 1) -> "ym1"      SpinValue("$1F") -> 8      SpinValue("") -> 1

#include <QString>

#include <array>
#include <cstddef>
#include <functional>

// The last row and the last column of the grid; row 0 and column 0 are its headers.
inline constexpr int LastGridLine = 8;

// The spin fields, named as their controls.
enum class Spin { aa, bb, men1, men2, menstolb1, menstolb2, sl1, sl2 };
inline constexpr int SpinCount = 8;

// The factor fields: y2..y8 (one per row below the first), ym1..ym8 (one per row) and ymn.
enum class Factor { y, ym, ymn };
inline constexpr int FactorCount = 16;

// Whether a kind and a number name a factor field: y2..y8, ym1..ym8, ymn (number 0).
constexpr bool IsFactorField(Factor kind, int number)
{
    switch (kind) {
    case Factor::y:
        return number >= 2 && number <= LastGridLine;
    case Factor::ym:
        return number >= 1 && number <= LastGridLine;
    case Factor::ymn:
        break;
    }
    return number == 0;
}

// Where a text is kept: cells column by column ([column * 9 + row], both 0..8), the factor
// fields in the order y2..y8, ym1..ym8, ymn.
constexpr std::size_t CellIndex(int column, int row) { return static_cast<std::size_t>(column * 9 + row); }
constexpr std::size_t FactorIndex(Factor kind, int number = 0)
{
    switch (kind) {
    case Factor::y:
        return static_cast<std::size_t>(number - 2);
    case Factor::ym:
        return static_cast<std::size_t>(number + 6);
    case Factor::ymn:
        break;
    }
    return FactorCount - 1;
}

// The field kept at a factor index, the inverse of FactorIndex.
struct FactorField {
    Factor kind;
    int number;
};
constexpr FactorField FactorAt(std::size_t index)
{
    if (index < 7)
        return {Factor::y, static_cast<int>(index) + 2};
    if (index < 15)
        return {Factor::ym, static_cast<int>(index) - 6};
    return {Factor::ymn, 0};
}

// The one place that names them: FactorFieldName(Factor::y, 3) -> "y3",
// FactorFieldName(Factor::ym, 1) -> "ym1", FactorFieldName(Factor::ymn) -> "ymn".
QString FactorFieldName(Factor kind, int number = 0);

// The value of a spin field's text: the integer it shows, clamped to 1..8, or 1 where the text is
// no integer.
int SpinValue(const QString& text);

// The texts of the sheet. Texts are Qt's implicitly shared strings, so two copies that hold the
// same text hold it once.
struct SheetTexts {
    std::array<QString, 81> cells;                 // [CellIndex(column, row)]
    std::array<QString, SpinCount> spinTexts;      // in the order of Spin
    std::array<QString, FactorCount> factorTexts;  // [FactorIndex(kind, number)]
    bool sign = true;                              // SignFlag: "+" or "-"
    QString answer;                                // lines joined by CR LF

    const QString& cell(int column, int row) const { return cells[CellIndex(column, row)]; }
    QString& cell(int column, int row) { return cells[CellIndex(column, row)]; }
    const QString& spin(Spin field) const { return spinTexts[static_cast<std::size_t>(field)]; }
    QString& spin(Spin field) { return spinTexts[static_cast<std::size_t>(field)]; }
    const QString& factor(Factor kind, int number = 0) const { return factorTexts[FactorIndex(kind, number)]; }
    QString& factor(Factor kind, int number = 0) { return factorTexts[FactorIndex(kind, number)]; }

    bool operator==(const SheetTexts&) const = default;
};

// The sheet as the operations see it, wherever its texts are kept: the main window's controls
// (Workspace) or plain texts (PlainSheet, for tests and tools). Cells are addressed (column,
// row), both 0..8; row 0 and column 0 are the headers.
class Sheet {
public:
    virtual ~Sheet() = default;
    Sheet(const Sheet&) = delete;
    Sheet& operator=(const Sheet&) = delete;

    // Cells, visible or not.
    virtual QString cell(int column, int row) const = 0;
    virtual void setCell(int column, int row, const QString& text) = 0;

    // Spin fields: the text, and writing a value clamped to 1..8, which runs the size change at
    // once when the text of aa or bb really changes.
    virtual QString text(Spin field) const = 0;
    virtual void writeValue(Spin field, int value) = 0;

    // Factor fields by kind and number (see FactorFieldName); a number that names no field
    // reads as empty and takes no text.
    virtual QString factorText(Factor kind, int number = 0) const = 0;
    virtual void setFactorText(Factor kind, int number, const QString& text) = 0;
    // Shows or hides the factor field y<row>, 2..8.
    virtual void showFactorField(int row, bool shown) = 0;
    // The grid's visible counts, header line included.
    virtual void setVisibleSize(int columns, int rows) = 0;

    virtual bool signFlag() const = 0;
    virtual void setSignFlag(bool flag) = 0;  // also writes Znak: "+" or "-"
    void flipSign() { setSignFlag(!signFlag()); }

    // The answer window: emptied with the caret at the start; text at the caret; CR LF at the
    // end unless the last line is empty; writes run as one batch (what was written stays when
    // an error ends them early).
    virtual void clearAnswer() = 0;
    virtual void insertAnswer(const QString& text) = 0;
    virtual void addAnswerLine() = 0;
    virtual void batchAnswer(const std::function<void()>& writes) = 0;

    // The value of a spin field (SpinValue of its text).
    int value(Spin field) const { return SpinValue(text(field)); }
    // The count of a loop over the visible columns or rows: the text of aa (bb) as a count,
    // read when the loop starts, and never beyond the grid's last column (row), 8.
    //   "3" -> 3     "" -> ConvertError     "$1F" -> 8
    int columnCount() const;
    int rowCount() const;

    // The size change (aa or bb changed): grid counts from the values, the visible matrix
    // "0", factor fields y2..y_n shown with n = ParseCount(text of bb) (ConvertError after
    // hiding them all).
    void ChangeSize();
    // y2..y_n shown for n = value(bb), the others hidden; texts untouched.
    void UpdateFactorFields();

protected:
    Sheet() = default;
};
