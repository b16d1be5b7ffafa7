#pragma once

#include "basedata/steel/steel_catalogue.h"
#include "platform/workbook/sheet_import.h"
#include "purchasing/receipt/receipt_rules.h"

namespace quvex::purchasing {

/// The lines of a steel receipt in a workbook. The sizes stand in three columns, or together in one.
class ReceiptSheet
{
public:
    /// Reads the file. Throws Error.
    ReceiptSheet(const QString &path, const basedata::SteelCatalogue &steels);

    /// What the headings lack; empty when they will do.
    QString headingFault() const;
    /// What is wrong with the first faulty row; empty when there is none.
    QString firstRowFault() const;
    /// The fields of the receipt's new lines, for a sheet without faults.
    std::vector<NamedValues> lines() const;

private:
    using Column = SheetImport::Column;

    QString rowFault(int row) const;
    QString sizeFault(int row) const;
    PieceSize size(int row) const;
    NamedValues line(int row) const;

    const basedata::SteelCatalogue &m_steels;
    const SheetImport m_sheet;
    const Column m_steel = m_sheet.column({"钢种", "钢种编码"});
    const Column m_production = m_sheet.column({"产地"});
    const Column m_type = m_sheet.column({"类型"});
    const Column m_size = m_sheet.column({"尺寸", "规格"});
    const Column m_thick = m_sheet.column({"厚度", "厚"});
    const Column m_width = m_sheet.column({"宽度", "宽"});
    const Column m_length = m_sheet.column({"长度", "长"});
    const Column m_qty = m_sheet.column({"件数", "数量"});
    const Column m_price = m_sheet.column({"单价"});
    const Column m_store = m_sheet.column({"仓位"});
    const Column m_remark = m_sheet.column({"备注"});
    const Column m_weight = m_sheet.column({"重量"});
};

} // namespace quvex::purchasing
