#pragma once

// The sheet over plain texts, without a window: what the operations' tests, the journal's tests
// and the benchmarks run the operations on. It starts as the main window's sheet after reset-all
// at 1 × 1: every cell "0", aa = bb = 1, men1 = menstolb1 = sl1 = 1, men2 = menstolb2 = sl2 = 2,
// y2..y8 "0", ym1..ym8 and ymn "1", the sign "+", the answer empty.

#include "core/sheet.h"

#include <QString>
#include <QStringList>

#include <array>

class PlainSheet : public Sheet {
public:
    PlainSheet();

    QString cell(int column, int row) const override { return texts.cell(column, row); }
    void setCell(int column, int row, const QString& text) override { texts.cell(column, row) = text; }
    QString text(Spin field) const override { return texts.spin(field); }
    void writeValue(Spin field, int value) override;
    QString factorText(Factor kind, int number = 0) const override;
    void setFactorText(Factor kind, int number, const QString& text) override;
    void showFactorField(int row, bool shown) override;
    void setVisibleSize(int columns, int rows) override;
    bool signFlag() const override { return texts.sign; }
    void setSignFlag(bool flag) override { texts.sign = flag; }
    void clearAnswer() override { texts.answer.clear(); }
    void insertAnswer(const QString& text) override { texts.answer += text; }
    void addAnswerLine() override;
    void batchAnswer(const std::function<void()>& writes) override { writes(); }

    // A spin field's text written as it is, without the size change.
    void setText(Spin field, const QString& text) { texts.spin(field) = text; }
    // The sizes changed as the user changes them, each real change running the size change.
    void resize(int columns, int rows);

    SheetTexts texts;
    std::array<bool, 7> factorShown{};  // y2..y8
    int visibleColumns = 2;             // the grid's counts, header line included
    int visibleRows = 2;
    // The messages of errors that ended a size change; the operation that caused it goes on,
    // as in the main window.
    QStringList sizeChangeErrors;
};
