/*
 * Puts into words why a chain of determinant steps broke, giving each reason a screen wording and
 * a plain one. WhyBroken picks the sentence by the reason, and the reason also decides what the
 * other fields of the Break mean: `first` is a row in one case and a count of cells in another.
 * Sentences that differ by style are built by a local `tell` run once per style; the others pass
 * through Both. BrokenLine then sets one finished wording into the line that reports the break.
 */
#include "journal/breaktext.h"

#include "core/longtext.h"
#include "core/numbertext.h"
#include "journal/layout.h"

#include <QCoreApplication>

namespace journal {

namespace {

// For sentences without a times sign, an entry's name or a value, which read the same in both
// styles.
BreakWords Both(const QString& text) { return {text, text}; }

// An entry of the matrix by its row and column: "a₂₃" on screen, "a(2,3)" in plain text.
QString EntryName(int row, int column, Style style)
{
    // The column goes through layout::Row too, because mid(1) drops the leading letter and keeps
    // only the number: row 2 and column 3 give "a" + "₂" + "₃".
    if (style == Style::Screen)
        return QStringLiteral("a") + layout::Row(row, style).mid(1) + layout::Row(column, style).mid(1);
    return QStringLiteral("a(") + FormatCount(row) + QLatin1Char(',') + FormatCount(column) + QLatin1Char(')');
}

}  // namespace

BreakWords WhyBroken(const Break& b)
{
    switch (b.reason) {
    case Break::Reason::NotSquare: {
        const auto tell = [&](const QString& times) {
            return QCoreApplication::translate("Journal", "матрица %1 не квадратная")
                .arg(FormatCount(b.first) + times + FormatCount(b.second));
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::NotANumber: {
        const auto tell = [&](Style s) {
            // Both arguments go in by one arg call: with chained calls, a cell text such as "%1"
            // would itself be taken for a place to fill.
            return QCoreApplication::translate("Journal", "элемент %1 не число: \u00ab%2\u00bb")
                .arg(EntryName(b.first, b.second, s), WithMiddleLeftOut(b.text));
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    case Break::Reason::Interrupted:
        return Both(QCoreApplication::translate("Journal", "операция прервана ошибкой, когда матрица уже изменилась"));
    case Break::Reason::LineOutside:
        // `rows` tells whether `first` numbers a row or a column.
        return Both((b.rows ? QCoreApplication::translate("Journal", "строка %1 за пределами матрицы")
                                   : QCoreApplication::translate("Journal", "столбец %1 за пределами матрицы"))
                               .arg(FormatCount(b.first)));
    case Break::Reason::TimesZero:
        return Both(QCoreApplication::translate("Journal", "строка %1 умножена на 0").arg(FormatCount(b.first)));
    case Break::Reason::RowAddedOutside:
        // `first` is the row added to, `second` the row outside the matrix.
        return Both(QCoreApplication::translate("Journal", "к строке %1 прибавлена строка %2 за пределами матрицы")
                               .arg(FormatCount(b.first), FormatCount(b.second)));
    case Break::Reason::OtherMatrix:
        return Both(QCoreApplication::translate("Journal", "«Засунуть ответ в матрицу =>» взял результат «Вычислить» над другой матрицей"));
    case Break::Reason::AlreadyOneByOne: {
        const auto tell = [](const QString& times) {
            return QCoreApplication::translate("Journal", "матрица уже %1, «Засунуть ответ в матрицу =>» её не уменьшает")
                .arg(QStringLiteral("1") + times + QStringLiteral("1"));
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::ResizedTo: {
        const auto tell = [&](const QString& times) {
            return QCoreApplication::translate("Journal", "размер матрицы изменён на %1")
                .arg(FormatCount(b.first) + times + FormatCount(b.second));
        };
        return {tell(QStringLiteral(" \u00d7 ")), tell(QStringLiteral(" x "))};
    }
    case Break::Reason::CellChanged: {
        const auto tell = [&](Style s) {
            return QCoreApplication::translate("Journal", "элемент %1 изменён на %2")
                .arg(EntryName(b.first, b.second, s), layout::Value(b.value, b.text, s));
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    case Break::Reason::CellsChanged:
        // Here `first` is how many cells changed; the number stands after a colon, so the words
        // need no plural forms.
        return Both(QCoreApplication::translate("Journal", "изменено элементов матрицы: %1").arg(FormatCount(b.first)));
    case Break::Reason::NotZeroBelow: {
        const auto tell = [&](Style s) {
            // This reason does not read `text`; layout::Value gets a question mark in its place.
            return QCoreApplication::translate("Journal", "после «Вычислить» элемент %1 = %2, а не 0")
                .arg(EntryName(b.first, b.second, s), layout::Value(b.value, QStringLiteral("?"), s));
        };
        return {tell(Style::Screen), tell(Style::Plain)};
    }
    }
    // Reached only by a reason that no case handles; both wordings are then empty.
    return {};
}


// The reason goes in last, so percent signs from a quoted cell stay as typed. No line break is
// added.
QString BrokenLine(const QString& reason) { return QCoreApplication::translate("Journal", "det A: цепочка прервана: %1").arg(reason); }

}  // namespace journal
