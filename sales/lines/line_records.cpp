#include "sales/lines/line_records.h"

#include "admin/bills/bill_lines.h"
#include "sales/lines/charges.h"
#include "sales/lines/sales_types.h"
#include "shell/helpers/sql_text.h"

namespace quvex::sales {

namespace {

const QStringList Attributes = {"Attribute1", "Attribute2", "Attribute3", "Attribute4",
                                "Attribute5", "Attribute6", "Attribute7"};

/// The fields that are always stored, then those stored only while their columns are shown.
struct Stored
{
    Stored(const QStringList &always, const QStringList &ifShown) : fields(always + ifShown), ifShown(ifShown.size()) {}

    QStringList fields; ///< One list for every line, so that its names are looked up once.
    qsizetype ifShown;
};

/// The fields of `stored`; those of its second part are stored empty while their columns are hidden.
NamedValues record(const DataRow &line, const Stored &stored, const ShownFields &shown)
{
    NamedValues values = admin::storedValues(line, stored.fields);
    for (auto &[field, value] : std::span(values).last(size_t(stored.ifShown))) {
        if (!shown.contains(field))
            value = value.typeId() == QMetaType::QString ? QVariant(QString("")) : QVariant(0);
    }
    return values;
}

NamedValues salesRecord(const DataRow &line, const ShownFields &shown)
{
    static const QStringList always = {"LineNo", "Guid",   "SteelCode", "SalesType", "Thick",  "Width", "Length",
                                       "Qty",    "WtType", "Weight",    "NetWeight", "MPrice", "MUnit", "MAmt",
                                       "PArea",  "PUnit",  "HPrice",    "HUnit",     "LineAmt"};
    static const QStringList ifShown =
        QStringList{"SteelDesc", "Production", "ProdType",  "MarginType",  "ThickAdd", "WidthAdd",
                    "LengthAdd", "IsRing",     "IsHandWt",  "PPrice",      "PAmt",     "HotType",
                    "HAmt",      "OtherAmt",   "Tolerance", "Chamfer",     "Hardness", "MouldNo",
                    "Remark",    "ProdRemark", "KLRemark",  "DeliveryFlag"}
        + Attributes;
    static const Stored stored(always, ifShown);
    return record(line, stored, shown);
}

NamedValues heatRecord(const DataRow &line, const ShownFields &shown)
{
    static const QStringList always =
        QStringList{"LineNo", "Guid", "SteelCode", "Thick", "Width", "Length", "Qty", "Weight", "LineAmt"} + Attributes;
    static const QStringList ifShown = {"IsHandWt", "PPrice",    "PAmt",    "HotType",    "HPrice",      "HAmt",
                                        "Hardness", "Tolerance", "MouldNo", "ProdRemark", "DeliveryFlag"};
    // A weight that was not taken by hand is left to the workshop's scales.
    static const Stored stored(always, ifShown);
    return record(line, stored, shown)
           + NamedValues{{"SalesType", HeatTreatmentType},
                         {"WtType", line.flag("IsHandWt") ? weighing::Theoretical : weighing::Actual},
                         {"HotProd", line.flag("IsProd") ? Squaring : QString("")},
                         {"MUnit", unit::Kilogram},
                         {"PUnit", shown.contains("PUnit") ? line.text("PUnit") : unit::Piece},
                         {"HUnit", shown.contains("HUnit") ? line.text("HUnit") : unit::Kilogram}};
}

} // namespace

const LineRecord SalesLineRecord{
    salesRecord,
    QStringList{"SalesType", "SteelDesc", "Production", "ProdType",   "MarginType", "WtType",      "MPrice",
                "MUnit",     "MAmt",      "PPrice",     "PArea",      "PUnit",      "PAmt",        "HotType",
                "HPrice",    "HUnit",     "HAmt",       "OtherAmt",   "LineAmt",    "Tolerance",   "Chamfer",
                "Hardness",  "MouldNo",   "Remark",     "ProdRemark", "KLRemark",   "DeliveryFlag"}
        + Attributes};

const LineRecord HeatLineRecord{
    heatRecord, {"WtType", "Tolerance", "Hardness", "MouldNo", "ProdRemark", "DeliveryFlag", "Attribute1"}};

NamedValues LineRecord::inUse(const DataRow &line, const ShownFields &shown) const
{
    NamedValues values = whole(line, shown);
    std::erase_if(values, [this](const NamedValue &value) { return !openInUse.contains(value.first); });
    return values;
}

} // namespace quvex::sales
