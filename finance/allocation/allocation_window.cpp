/*
 * Lets the user pick a partner, tick open rows, type an amount and book it against the ledger
 * described by m_kind. Choosing a partner or a month loads the rows; a change of ticks proposes a
 * new amount, and a change of the amount shares it out again. FDMemList holds the ticks and
 * shares, and entry() reads them back together with the fields for the rules to judge.
 * confirmEntry() checks, books, clears and reloads, in that order.
 */
#include "finance/allocation/allocation_window.h"

#include "finance/common/controls.h"
#include "platform/core/numbers.h"
#include "shell/main/windows.h"

namespace quvex::finance {

AllocationWindow::AllocationWindow(QWidget *owner, const QString &name, const QString &caption, const Kind &kind)
    : Form(owner, name, caption), m_kind(kind), tbList(add(new DataGrid("tbList", &FDMemList), "tbList")),
      tabMonths(tabBar("tabMonths", {"全部" + kind.due})),
      cbbPartner(partnerBox(
          *this, "btn" + kind.ledger.partners.prefix, kind.ledger.partners,
          [this] { choose(partnerWithNumber(m_kind.ledger.partners, cbbPartner->trimmed()), MonthTabs::Offered); })),
      edtPartnerName(edit("edt" + kind.ledger.partners.field("Name"), kind.ledger.partners.word + "名称")->readOnly()),
      cbbrcType(combo("cbbrcType", kind.rules.typeName, kind.rules.typeNames())
                    ->initially(kind.rules.typeNames().first())
                    ->onChange([this] { typeChanged(); })),
      edtrcAmt(amountEdit(*this, "edtrcAmt", kind.rules.amountName)->onChange([this] { spreadTypedAmount(); })),
      edtAmt(numberEdit("edtAmt", kind.balance, keys::signedDecimal)->readOnly()),
      edtAmt2(numberEdit("edtAmt2", "本次" + kind.due, keys::signedDecimal)->readOnly()),
      edtDiffAmt(numberEdit("edtDiffAmt", "差异金额", keys::signedDecimal)->readOnly()->hint("负数为多付的")),
      cbbDiffDesc(combo("cbbDiffDesc", "差异原因", QStringList{""} + kind.reasons)->maxChars(50)),
      edtRemark(edit("edtRemark", "摘要信息")->maxChars(500)),
      chkAll(check("chkAll", "全选")->initially(true)->onChange([this] { tickAll(); }))
{
    setDesignedSize(1120, 620);
    // Connected only when all fields exist, since LoadOpenRows() clears them as long as no partner
    // is chosen.
    on(tabMonths, &QTabBar::currentChanged, [this] { LoadOpenRows(); });
}

// Takes the fields and columns that differ between kinds of entry; the tick column always comes
// first and the share last.
void AllocationWindow::arrange(const Row &fields, const GridColumns &columns)
{
    tbList->addColumn(col("Flag", "选择")
                          .tick()
                          .onEdited([this](const DataRow &) { proposeTickedTotal(); })
                          .onAllTicked([this](bool ticked) {
                              chkAll->setChecked(ticked);
                              proposeTickedTotal();
                          }));
    for (const GridColumn &column : columns)
        tbList->addColumn(column);
    tbList->addColumn(amountColumn("curAmt", "本次" + m_kind.verb).style(CellLook::blueText()));
    // Rows are filled from top to bottom and the shares written back by index, so the order on
    // screen has to stay that of the ledger's query.
    tbList->fixRowOrder();
    tbList->disable(DataGrid::ColumnMoving);

    Button *btnOK = button("btnOK", "确认" + m_kind.verb + "(&C)", [this] { confirmEntry(); })->primary();
    setContent(Column{
        FieldGrid{Row{cbbPartner, Span{2, edtPartnerName}, edtAmt}, fields,
                  Row{cbbrcType, edtAmt2, edtrcAmt, edtDiffAmt}, Row{cbbDiffDesc, Span{3, edtRemark}}},
        tabMonths, tbList,
        Row{chkAll, Space{}, "默认情况下，会按照记账日期的先后顺序扣减应收款！", Stretch{}, btnOK, closeButton()}});
}

// Chooses the partner before showModal(), which returns only when the window is closed. True means
// that something was booked meanwhile.
bool AllocationWindow::showFor(qint64 partnerId, MonthTabs tabs)
{
    initActionOfForm(this);
    const Partner partner = partnerWithId(m_kind.ledger.partners, partnerId);
    cbbPartner->setValue(partner.number);
    choose(partner, tabs);
    showModal();
    return m_hasBooked;
}

void AllocationWindow::choose(const Partner &partner, MonthTabs tabs)
{
    m_partner = partner;
    edtPartnerName->setText(partner.name);
    if (partner.id == 0)
        cbbDiffDesc->reset();
    {
        // Each tab removed or added could change the current one and load the rows again. Blocked,
        // the signals stay silent, and the rows are read once at the end.
        const QSignalBlocker quiet(tabMonths);
        tabMonths->setCurrentIndex(0);
        while (tabMonths->count() > 1)
            tabMonths->removeTab(1);
        // Otherwise only the first tab, with all months, remains.
        if (partner.id != 0 && tabs == MonthTabs::Offered) {
            for (const QString &month : m_kind.ledger.months(partner.id))
                tabMonths->addTab(month);
        }
    }
    LoadOpenRows();
}

void AllocationWindow::LoadOpenRows()
{
    if (m_partner.id == 0) {
        FDMemList.close();
        for (Edit *figure : {edtAmt, edtAmt2, edtrcAmt, edtDiffAmt})
            figure->clear();
        return;
    }
    const int tab = tabMonths->currentIndex();
    FDMemList.open(m_kind.ledger.rows(m_partner.id, tab > 0 ? tabMonths->tabText(tab) : QString()));
    // The rows arrive ticked, so the box has to agree with them before the total is proposed.
    chkAll->setChecked(true);
    proposeTickedTotal();
    // The sum of the rows on show, so only one month's on a month tab. After a booking
    // confirmEntry() puts the whole balance here.
    edtAmt->setText(amountLook(tickedTotal(items())));
}

// Keeps the order of FDMemList, on which spreadTypedAmount() relies when it writes back by index.
OpenItems AllocationWindow::items() const
{
    OpenItems items;
    for (const DataRow &row : FDMemList)
        items.push_back(
            {row.id(), toCents(row.number(m_kind.ledger.openField)), row.flag("Flag"), toCents(row.number("curAmt"))});
    return items;
}

Entry AllocationWindow::entry() const
{
    // An unknown or empty name gives -1 and thus no type, which checkAmountAndType() refuses.
    const auto type = m_kind.rules.typeNames().indexOf(typeName());
    return {.type = type < 0 ? std::nullopt : std::optional(EntryType(type)),
            .typedAmount = edtrcAmt->text(),
            .reason = cbbDiffDesc->trimmed(),
            .items = items()};
}

// Goods start with every row ticked, the other types with none. If the box already agrees, ticks
// set by hand are kept.
void AllocationWindow::typeChanged()
{
    const bool forGoods = entry().type == EntryType::Goods;
    if (chkAll->isChecked() != forGoods) {
        chkAll->setChecked(forGoods);
        tickAll();
    }
}

void AllocationWindow::tickAll()
{
    const auto batch = FDMemList.batchUpdate();
    for (const DataRow &row : FDMemList)
        row.set("Flag", chkAll->isChecked());
    proposeTickedTotal();
}

void AllocationWindow::proposeTickedTotal()
{
    const Cents total = tickedTotal(items());
    edtAmt2->setText(amountLook(total));
    edtrcAmt->setText(proposedAmount(total));
    spreadTypedAmount();
}

// Works on a copy of the rows and writes only the shares back. The difference comes from the open
// amounts, so 98.00 typed for 100.00 shows 2.00.
void AllocationWindow::spreadTypedAmount()
{
    Entry typed = entry();
    SpreadAmount(typed.items, typed.amount());

    const auto batch = FDMemList.batchUpdate();
    for (int index = 0; const OpenItem &item : typed.items)
        FDMemList.row(index++).set("curAmt", fromCents(item.share));
    edtDiffAmt->setText(amountLook(typed.difference()));
}

void AllocationWindow::confirmEntry()
{
    // Checked and booked from the same snapshot, so what is booked is what was accepted.
    const Entry entered = entry();
    if (!isAccepted(entered))
        return;

    const ProcedureResult result = m_kind.ledger.book(
        m_partner, entered.handedItems(),
        arguments(entered) + NamedValues{{"DiffDesc", entered.reason}, {"Remark", edtRemark->text()}});
    if (result.refused())
        refuseWithError(result.message());

    // Set before anything else can fail, so that showFor() reports the booking in any case.
    m_hasBooked = true;
    const qint64 currentId = FDMemList.id();
    // Must come before the reload, which proposes an amount for the rows still open; clearing
    // later would wipe it.
    clearEntry();
    // It is booked, and must be said to be, even if the server goes away before the rows are read again.
    guarded([&] {
        LoadOpenRows();
        FDMemList.locate("Id", currentId);
        edtAmt->setText(amountLook(m_kind.ledger.balance(m_partner.id)));
    });
    showInfo(m_kind.verb + "登记成功。");
}

// Relies on a refusal leaving by exception: if refuseOn() returned after an objection, the entry
// would go on and be booked. The amount is checked first, because the questions are about it. The
// rows come last, after the user has agreed.
bool AllocationWindow::isAccepted(const Entry &entry) const
{
    if (m_partner.id == 0 || cbbPartner->isBlank() || edtPartnerName->isBlank())
        refuseWithWarning(m_kind.badPartner, cbbPartner, "提示");
    refuseOn(checkAmountAndType(m_kind.rules, entry));
    if (entry.writesOffMuch() && !confirm("差异金额大于50，是否继续？", "提示", Answer::Cancel))
        return false;
    refuseOn(checkReason(entry));
    // The refund question replaces the usual one. It shows the sum without its sign: -200.00 typed
    // asks about 200.00.
    if (entry.isRefund()) {
        if (!confirm(m_kind.rules.refundQuestion.arg(amountLook(-entry.amount())), "提示", Answer::Cancel))
            return false;
    } else if (!m_kind.question.isEmpty() && !confirm(m_kind.question)) {
        return false;
    }
    refuseOn(checkRows(m_kind.rules, entry));
    return true;
}

void AllocationWindow::refuseOn(const std::optional<Objection> &objection) const
{
    if (!objection)
        return;
    using enum Objection::Field;
    const QMap<Objection::Field, QWidget *> editors{{Amount, edtrcAmt}, {Type, cbbrcType}, {Reason, cbbDiffDesc}};
    // Field::None is not in the map, so value() gives a null editor for objections that concern no
    // single field.
    refuseWithWarning(objection->text, editors.value(objection->field), objection->caption);
}

// Partner, month and rows stay, so that the next entry for the same partner can follow at once.
void AllocationWindow::clearEntry()
{
    cbbrcType->reset();
    cbbDiffDesc->reset();
    edtrcAmt->clear();
    edtRemark->clear();
}

} // namespace quvex::finance
