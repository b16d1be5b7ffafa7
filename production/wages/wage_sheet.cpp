/*
 * Turns a wage spreadsheet into one list of named values per row. readWageSlips() first finds the
 * place of each fixed and configured column by its title, then goes through the sheet column by
 * column, and ValidateWageCell() checks each text before it is added to its slip. The first fault
 * ends the reading with an Error, so a caller gets all slips or none.
 */
#include "production/wages/wage_sheet.h"

#include "platform/core/errors.h"
#include "platform/workbook/sheet_import.h"

#include <QRegularExpression>

#include <map>

namespace quvex::production {

namespace {

constexpr auto Money = "numeric(18,2)";
constexpr auto Month = "month";

const std::vector<WageItem> FixedItems{{"EmpCode", "工号", "varchar"}, {"EmpName", "姓名", "varchar"},
                                       {"Month", "工资月份", Month},   {"WageYF", "应发工资", Money},
                                       {"Wage1", "加项小计", Money},   {"Wage2", "减项小计", Money},
                                       {"WageSF", "实发工资", Money}};

bool isItemColumn(const QString &column)
{
    // "Column7" gives 7. A name without a number after the prefix gives 0, which is out of range
    // like 31.
    const int number = column.startsWith("Column") ? column.mid(6).toInt() : 0;
    return number >= 1 && number <= WageItemColumns;
}

void ValidateWageCell(const WageItem &item, const QString &text, int row)
{
    // Types that aren't listed, such as varchar, are checked only for being empty. The amounts
    // allow no sign and no thousands separator: "1200.5" passes, "-5" and "1,200" don't.
    static const QHash<QString, QString> forms{{Month, R"(\d{4}-\d{2})"},
                                               {Money, R"(\d+(\.\d{0,2})?)"},
                                               {"numeric(18,1)", R"(\d+(\.\d?)?)"},
                                               {"int", R"(\d+)"},
                                               {"smallint", R"(\d+)"},
                                               {"tinyint", R"(\d+)"},
                                               {"date", R"(\d{4}-\d{1,2}-\d{1,2})"}};
    if (item.isUnchecked)
        return;
    const QString place = "【" + item.title + "】第" + QString::number(row);
    // An empty month is let through here and then fails its form below, so it is reported as
    // invalid data, not as empty.
    if (text.isEmpty() && item.dataType != Month)
        throw Error(place + "行不能为空！");
    if (const QString form = forms.value(item.dataType);
        !form.isEmpty() && !text.contains(QRegularExpression(QRegularExpression::anchoredPattern(form))))
        throw Error(place + "行数据不合法！");
}

} // namespace

std::vector<NamedValues> readWageSlips(const SheetImport &sheet, const std::vector<WageItem> &items)
{
    // Ordered by place in the sheet. emplace() keeps the first entry, so a fixed item stays if a
    // configured one leads to the same place.
    std::map<int, WageItem> byPlace;
    for (const WageItem &item : FixedItems) {
        const SheetImport::Column place = sheet.column({item.title});
        if (!place)
            throw Error("未找到【" + item.title + "】列！");
        byPlace.emplace(*place, item);
    }
    for (const WageItem &item : items) {
        const SheetImport::Column place = sheet.column({item.title});
        if (!place)
            throw Error("未匹配【" + item.title + "】列！");
        // A configured item must be present in the sheet in any case, but is read only if it
        // belongs to Column1 to Column30.
        if (isItemColumn(item.column))
            byPlace.emplace(*place, item);
    }

    std::vector<NamedValues> slips(sheet.rows().size());
    for (const auto &[place, item] : byPlace) {
        for (const int row : sheet.rows()) {
            const QString text = sheet.text(row, place);
            ValidateWageCell(item, text, row);
            // Relies on the sheet's rows being numbered from 1 without gaps, because `slips` has
            // just as many places as there are rows.
            slips[row - 1].emplace_back(item.column, text);
        }
    }
    return slips;
}

} // namespace quvex::production
