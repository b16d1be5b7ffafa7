/*
 * Puts the base data windows through the same round of adding, editing and deleting from a table
 * of cases, then checks single rules, lookups between lists and the dialogs for steel grades.
 * Messages are compared word for word, and an empty message means that the save went through.
 * Answers to questions are queued on the desktop before the press that raises them, and a refused
 * entry is backed out before the next case begins.
 */
#include "basedata/steel/steel_details.h"
#include "basedata/tests/lists_fixture.h"

namespace quvex::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

using Lists = ListsTest;

// One window's round through the common test. The entries must be enough for a first save to
// succeed, and must not clash with the rows that the table already has.
struct ListCase
{
    QString menuCode;
    QString table;
    Entries entries;
    /// What a second row of the same entries is told; empty where the list takes it.
    QString duplicate;
    /// The editor that an edit changes.
    QString note = "edtRemark";
};

// Where the note is left out, the edit goes to edtRemark. Windows without a suitable remark name
// another editor, and BS_19 gives an empty note, which makes the test change its combo instead.
const std::vector<ListCase> everyList{
    {"BS_01",
     "BS_Org_List",
     {{"edtOrgCode", "S"}, {"edtOrgName", "分公司"}},
     "组织信息已存在，请检查 ...",
     "edtOrgBank"},
    {"BS_02", "BS_Dept_List", {{"edtDeptCode", "99"}, {"edtDeptName", "研发部"}}, "部门信息重复，请检查 ..."},
    {"BS_03",
     "BS_Employee_List",
     {{"edtEmpCode", "20001"},
      {"edtEmpName", "新人"},
      {"cbbSex", "女"},
      {"edtDeptName", "财务部"},
      {"cbbPosition", "会计"},
      {"cbbStudy", "本科"},
      {"cbbNation", "汉族"}},
     "工号【20001】重复，请检查 ..."},
    {"BS_04", "BS_Position_List", {{"edtPosition", "保安"}}, "职位已存在，不可重复 ..."},
    {"BS_05", "BS_Unit_List", {{"edtUnit", "箱"}}, ""},
    {"BS_06",
     "BS_Steel_List",
     {{"edtSteelNo", "X1"}, {"edtSteelCode", "XW-42"}, {"edtSteelType", "塑"}},
     "钢种编码已存在，不可重复 ..."},
    {"BS_07", "BS_Customer_Type", {{"edtCustType", "学校"}}, ""},
    {"BS_08", "BS_Payment_List", {{"edtPayment", "月结45天"}}, "结算方式已存在，不可重复 ..."},
    {"BS_09", "BS_Steel_Type", {{"edtSteelType", "粉末钢"}}, "钢种类型已存在，不可重复 ..."},
    {"BS_10", "BS_Bank_List", {{"edtCode", "BOC"}, {"edtBank", "中行"}, {"edtAccount", "1"}}, "", "edtAsiasName"},
    {"BS_12", "BS_Driver_List", {{"edtEmpId", "罗春生"}}, "司机已存在，不可重复 ..."},
    {"BS_13",
     "BS_Customer_List",
     {{"edtCustName", "青禾模具厂"},
      {"edtCustAliasName", "青禾"},
      {"cbbSalesMan", "李晓梅"},
      {"cbbDeliveryType", "自提"}},
     "客户信息已存在，不可重复 ..."},
    {"BS_14", "BS_Customer_Sales", {{"cbbEmpCode", "10005"}}, "销售员已存在，不可重复 ..."},
    {"BS_15", "BS_Customer_Area", {{"edtArea", "华东组"}}, "销售区域已存在，不可重复 ..."},
    {"BS_16", "BS_Prod_Process", {{"edtProdType", "镜面"}}, "加工工艺配置重复，请检查 ..."},
    {"BS_17", "BS_Hot_Process", {{"edtHotType", "渗硼"}}, "加工工艺配置重复，请检查 ..."},
    {"BS_19",
     "BS_Sales_Type",
     {{"edtSalesType", "来料加工"}, {"cbbDefaultWt", "实重"}},
     "销售类型重复，请检查 ...",
     ""},
    {"BS_20", "BS_Steel_Type2", {{"edtType", "六角钢"}}, "钢材类型已存在，不可重复 ..."},
    {"BS_21",
     "BS_Store_List",
     {{"edtStoreCode", "F01"}, {"edtStoreName", "废料仓"}, {"cbbStoreType", "半成品"}},
     "仓位已存在，请检查 ..."},
    {"BS_22",
     "BS_Stock_List",
     {{"edtStockCode", "A01"}, {"edtStockName", "A区1号位"}, {"edtStoreName", "2"}},
     "货位已存在，请检查 ..."},
    {"BS_23",
     "BS_Supplier_List",
     {{"edtSupNumber", "z9"}, {"edtSupName", "新钢厂"}, {"edtSupAliasName", "新钢"}, {"cbbSupType", "全部"}},
     "此供应商编码已存在，不可重复 ..."},
    {"BS_24", "BS_Customer_Money", {{"edtCode", "eur"}, {"edtMoney", "欧元"}}, "币种信息已存在，不可重复 ..."},
    {"BS_25", "BS_Steel_Production", {{"edtProduction", "本地"}}, "钢材产地已存在，不可重复 ..."},
    {"BS_26", "BS_Customer_DeliveryType", {{"edtDelivery", "空运"}}, "送货方式已存在，不可重复 ..."},
    {"BS_27", "BS_Customer_Route", {{"edtRoute", " 惠州线 "}}, "送货路线重复，请检查 ..."},
    {"BS_30", "BS_Car_List", {{"edtCarNo", "粤s12345"}, {"cbbCarType", "货车"}}, "车牌编号重复，请检查 ..."},
    {"BS_36", "BS_Education_List", {{"edtEducation", "博士"}}, "博士重复，请检查 ..."},
};

TEST_F(Lists, EveryListAddsEditsAndDeletes)
{
    // The quote, the semicolon and the two hyphens have a meaning in SQL. Reading the text back
    // unchanged shows that it travels as data and does not become part of a statement.
    const QString awkward = "O'Neil;--";
    for (const ListCase &list : everyList) {
        SCOPED_TRACE(list.menuCode.toStdString());
        const QString ids = "SELECT Id FROM " + list.table;
        // Kept to compare with after the deletion, which must remove the new row and no other.
        const QString before = clerk.sql(ids + " ORDER BY Id");
        Window window = clerk.open(list.menuCode);
        // The employee window has a department tree besides its list, so its grid must be named.
        ASSERT_GT(window.grid(list.menuCode == "BS_03" ? "cxGrid1" : "").rowCount(), 0);

        ASSERT_EQ(save(window.press("btnNew"), list.entries), "");
        // The highest Id belongs to the row just saved. It is looked up now, while that row is the
        // newest, and the clause then serves the later queries.
        const QString ofNewRow = " FROM " + list.table + " WHERE Id = " + clerk.value(ids + " ORDER BY Id DESC");
        EXPECT_EQ(clerk.value("SELECT CreateBy" + ofNewRow), "管理员");
        if (!list.duplicate.isEmpty()) {
            // The same entries are saved a second time. The refusal leaves them open in the
            // editors, so going back asks about the changes, and No drops them.
            EXPECT_EQ(save(window.press("btnNew"), list.entries), list.duplicate);
            desktop.expect("已经变更", Answer::No);
            window.press("btnBack");
        }

        // A combo with fixed choices cannot take the awkward text, so an empty note leads to a
        // valid pick instead.
        const auto [editor, text] =
            list.note.isEmpty() ? Entries::value_type{"cbbDefaultWt", "毛重"} : Entries::value_type{list.note, awkward};
        ASSERT_EQ(save(window.press("btnEdit"), {{editor, text}}), "");
        EXPECT_EQ(window.text(editor), text);
        // Cutting the three letters of the prefix turns the editor's name into the column's:
        // edtRemark becomes Remark and cbbDefaultWt becomes DefaultWt. A note editor must
        // therefore be named after its column.
        EXPECT_EQ(clerk.value("SELECT " + editor.mid(3) + ofNewRow), text);

        EXPECT_EQ(save(window.press("btnDelete")), "");
        EXPECT_EQ(clerk.sql(ids + " ORDER BY Id"), before);
        window.press("btnClose");
    }
}

TEST_F(Lists, ValuesThatBreakARuleAreRefused)
{
    const struct
    {
        // One editor of an existing row is changed per case, so the refusal can come from that
        // value alone. Several cases sit just past a limit: an identity number of 17 digits, a
        // density with three decimals, a short name of one or of seven characters, a sales type of
        // five and a currency code of four letters. The short name with blanks around it is
        // another customer's once trimmed.
        QString menuCode, editor, text, refusal;
    } cases[] = {
        {"BS_01", "edtOrgCode", " ", "公司简码不能为空，请检查 ..."},
        {"BS_03", "edtIDNo", "44190019900101123", "身份证号不正确，请检查 ..."},
        {"BS_03", "cbbPosition", "董事", "职位信息不正确，请检查 ..."},
        {"BS_03", "cbbSex", "?", "性别信息不正确，请检查 ..."},
        {"BS_06", "edtDensity", "7.855", "钢种密度错误，请检查 ..."},
        {"BS_06", "edtDensity", ".5", "钢种密度错误，请检查 ..."},
        {"BS_06", "edtDensity", "", "【钢种密度】不能为空，请输入！"},
        {"BS_13", "edtCheckDay", "31", "对账日错误，请检查 ..."},
        {"BS_13", "cbbWeightDigit", "4", "重量位数不正确，请选择 ..."},
        {"BS_13", "edtLimitAmt", "0.0", "信贷额度错误，请检查 ..."},
        {"BS_13", "edtLimitAmt", "abc", "信贷额度错误，请检查 ..."},
        {"BS_13", "edtCustAliasName", "锐", "客户简称不能少于2个字，请检查 ..."},
        {"BS_13", "edtCustAliasName", "锐锋精密模具厂", "客户简称不能多余6个字，请检查 ..."},
        {"BS_13", "edtCustAliasName", " 博远塑胶 ", "客户信息已存在，不可重复 ..."},
        {"BS_13", "cbbOrgName", "别家", "所属公司不正确，请选择 ..."},
        {"BS_13", "cbbSalesArea", "月球组", "销售区域不正确，请选择 ..."},
        {"BS_19", "edtSalesType", "五个字类型", "销售类型不能超过4个字！"},
        {"BS_19", "cbbDefaultWt", "估重", "默认计重不正确，请检查 ..."},
        {"BS_23", "cbbSupType", "杂项", "供应类型错误，请检查 ..."},
        {"BS_24", "edtCode", "US1", "币种代码错误，请检查 ..."},
        {"BS_24", "edtCode", "USDT", "币种代码错误，请检查 ..."},
        {"BS_30", "edtCarNo", "12345", "车牌编号不正确，请检查 ..."},
    };
    for (const auto &[menuCode, editor, text, refusal] : cases) {
        Window window = clerk.open(menuCode);
        EXPECT_EQ(save(window.press("btnEdit"), {{editor, text}}), refusal);
        // The refused text stays in the editor, so that the user can correct it.
        EXPECT_EQ(window.text(editor), text);
        // Answering No discards the bad value, and the next case starts from the stored row.
        desktop.expect("已经变更", Answer::No);
        window.press("btnBack");
    }
}

TEST_F(Lists, WhatIsAddedIsOfferedWhereItIsUsed)
{
    // Opened before the new sales type exists, so the choices that it loaded first cannot contain
    // it.
    Window processes = clerk.open("BS_16");
    // The temporary window lives until the end of the full expression, so the reference that press
    // returns holds throughout the save.
    save(clerk.open("BS_19").press("btnNew"), {{"edtSalesType", "来料"}, {"cbbDefaultWt", "实重"}});
    save(clerk.open("BS_14").press("btnNew"), {{"cbbEmpCode", "10005"}});

    // The salesman was added by employee code and is offered here by name.
    EXPECT_THAT(clerk.open("BS_13").press("btnNew").items("cbbSalesMan"), Contains("黄丽华"));
    EXPECT_EQ(clerk.value("SELECT OrgId FROM BS_Customer_Sales ORDER BY Id DESC"), "1");
    EXPECT_NE(clerk.value("SELECT ParentType FROM BS_Sales_Type WHERE SalesType = '来料'"), "");
    // Opening the menu entry again brings the window up to date; the handle from the first opening
    // is still used afterwards.
    clerk.open("BS_16");
    EXPECT_THAT(processes.press("btnNew").items("cbbSalesType"), Contains("来料"));
    save(processes, {{"edtProdType", "镜面"}});
    // No sales type was chosen, which is shown as All.
    EXPECT_EQ(processes.grid().cell("SalesType"), "All");
}

TEST_F(Lists, APickIsTakenWholeAndAnAbandonedOneIsForgotten)
{
    // The semicolon checks that the picked name is taken whole: 甲;1 must not be cut to 甲, although
    // the search text is just that.
    clerk.sql("INSERT INTO BS_Steel_Type (SteelType, OrgId) VALUES ('甲;1', 1)");
    const QString storedType = "SELECT T.SteelType FROM BS_Steel_List S JOIN BS_Steel_Type T ON T.Id = S.TypeId "
                               "WHERE S.Id = 1";
    const QString before = clerk.value(storedType);
    Window steels = clerk.open("BS_06");
    desktop.expect("已经变更", Answer::No);
    // The picked type is given up with the edit. The save that follows touches no editor, so if
    // the window still remembered the pick, it would be stored now.
    fill(steels.press("btnEdit"), {{"edtSteelType", "甲"}}).press("btnBack");
    save(steels.press("btnEdit"));
    EXPECT_EQ(clerk.value(storedType), before);
    save(steels.press("btnEdit"), {{"edtSteelType", "甲"}});
    EXPECT_EQ(clerk.value(storedType), "甲;1");
}

TEST_F(Lists, AStockPositionHangsUnderOneOfItsOwnStore)
{
    Window positions = clerk.open("BS_22");
    // Positions above this one can be offered only within a store, so without one the button gives
    // a message and no dialog.
    positions.press("btnNew").pressSideButton("edtParentName");
    EXPECT_EQ(desktop.takeMessage(), "请先选择仓位 ...");

    fill(positions, {{"edtStockCode", "B011"}, {"edtStockName", "上层"}, {"edtStoreName", "2"}});
    desktop.onDialog([](Window &dialog) {
        // Just the positions of store 2 are offered, without the one being entered, which is not
        // stored yet.
        EXPECT_THAT(dialog.grid().column("StockCode"), ElementsAre("B01", "B02"));
        dialog.press("btnOK");
    });
    // The side button is pressed first and its dialog fills in the parent; the save then has no
    // entries of its own to add.
    save(positions.pressSideButton("edtParentName"));
    EXPECT_EQ(positions.grid().cell("ParentName"), "B区1号位");

    // The parent belongs to store 2, so moving the position to store 4 must clear the link, and
    // ParentId falls back to 0.
    save(positions.press("btnEdit"), {{"edtStoreName", "4"}});
    EXPECT_EQ(clerk.sql("SELECT StoreId, ParentId FROM BS_Stock_List WHERE StockCode = 'B011'"), "4|0");
}

TEST_F(Lists, ABankThatIsNoLongerUsedLeavesTheList)
{
    Window banks = clerk.open("BS_10");
    banks.grid().focusRow("Code", "DRCB");
    // The empty text clears the tick, and after the save the row is gone from the grid without the
    // window being opened again.
    save(banks.press("btnEdit"), {{"chkActive", ""}});
    EXPECT_THAT(banks.grid().column("Code"), Not(Contains("DRCB")));
}

TEST_F(Lists, ASuppliersTaxRateIsAPercentageInTheWindowAndAFractionInTheBooks)
{
    Window suppliers = clerk.open("BS_23");
    // Reads the Id of the focused row at the time of the call, so the same lambda serves the
    // existing supplier and later the new one.
    const auto stored = [&] {
        return clerk.sql("SELECT TaxRate, PaymentType, IsActive FROM BS_Supplier_List WHERE Id = "
                         + suppliers.grid().cell("Id"));
    };
    EXPECT_EQ(suppliers.grid().focusRow("SupNumber", "G001").cell("RateCode"), "13%");
    EXPECT_EQ(suppliers.press("btnEdit").text("cbbTaxRate"), "13%");
    EXPECT_FALSE(suppliers.isEnabled("edtSupNumber"));
    // Nothing was changed, so this tests the way there and back: 0.13 is shown as 13% and must be
    // stored as 0.1300 again, not divided twice.
    EXPECT_EQ(save(suppliers), "");
    EXPECT_EQ(stored(), "0.1300|月结30天|1");

    EXPECT_EQ(suppliers.press("btnNew").text("edtPurchaser"), "管理员");
    // Refused because the code begins with a digit; a1 is accepted next.
    EXPECT_EQ(save(suppliers, {{"edtSupNumber", "1a"}}), "编码为字母开头的1-5位字符 ...");
    save(suppliers,
         {{"edtSupNumber", "a1"}, {"edtSupName", "甲厂"}, {"edtSupAliasName", "甲"}, {"cbbSupType", "运费"}});
    EXPECT_EQ(stored(), "0.1300|现金|1");
    // The rate may be typed without its sign: 7 is stored as 0.0700 and shown as 7%.
    save(suppliers.press("btnEdit"), {{"cbbTaxRate", "7"}, {"chkIsActive", ""}});
    EXPECT_EQ(stored(), "0.0700|现金|0");
    EXPECT_EQ(suppliers.text("cbbTaxRate"), "7%");
}

TEST_F(Lists, AGradeHasEachElementOncePerOrigin)
{
    // The grade starts without elements, so the rows listed at the end are those of this test.
    clerk.sql("DELETE BS_Steel_Element WHERE SteelId = 2");
    Window steels = clerk.open("BS_06");
    steels.grid().focusRow("Id", 2);
    inDialog(steels, "btnElement", [&](Window &elements) {
        EXPECT_EQ(elements.caption(), "【" + steels.text("edtSteelCode") + "】钢种元素详情");
        EXPECT_EQ(save(elements.press("btnNew"), {{"cbbElement", "C"}, {"edtValue", "high"}}),
                  "元素标准值不正确，请检查 ...");
        // A range is accepted as well as a single figure.
        EXPECT_EQ(save(elements, {{"edtValue", "0.3-0.4"}}), "");
        EXPECT_EQ(save(elements.press("btnNew"), {{"cbbElement", "C"}, {"edtValue", "0.35"}}),
                  "钢种元素已存在，不可重复 ...");
        // The refused entry passes once an origin is named: an element may occur again in a grade
        // if its origin differs, and having no origin counts as one of the cases.
        EXPECT_EQ(save(elements, {{"cbbProduction", "宝钢"}}), "");
        // Hardness takes a value with letters, which was refused for carbon above.
        EXPECT_EQ(save(elements.press("btnNew"), {{"cbbElement", "硬度"}, {"edtValue", "HRC30"}}), "");
    });
    EXPECT_EQ(clerk.sql("SELECT Element, Production FROM BS_Steel_Element WHERE SteelId = 2 ORDER BY Id"),
              "C|\nC|宝钢\n硬度|");
}

TEST_F(Lists, AStockThicknessHasAnAllowanceOfAtMostTwenty)
{
    clerk.sql("DELETE BS_Steel_Thick");
    // Built directly for steel 1 instead of through a menu. The form has no owner and lives on the
    // stack, and it is declared before the driver that points to it, so it is destroyed after it.
    basedata::TFrm_Steel_Thick form(nullptr, 1, "P20");
    Window plates(&form);
    // The allowance may have one decimal and no leading zero, so 05 and 1.55 fail on their form,
    // while 20.5 is well formed but above the limit. 20 itself is accepted. The last case has a
    // valid allowance and fails because thickness 12 is stored by then, so the order of the cases
    // matters.
    const struct
    {
        QString thick, allowance, refusal;
    } cases[] = {{"0", "1", "板厚不能为0，请检查 ..."},
                 {"12", "05", "板偏厚不正确1，请检查 ..."},
                 {"12", "1.55", "板偏厚不正确1，请检查 ..."},
                 {"12", "20.5", "板偏厚不正确2，请检查 ..."},
                 {"12", "20", ""},
                 {"12", "0.5", "厚度已存在，不可重复 ..."}};
    for (const auto &[thick, allowance, refusal] : cases) {
        EXPECT_EQ(save(plates.press("btnNew"), {{"edtThick", thick}, {"edtAddThick", allowance}}), refusal);
        // An accepted row leaves nothing open, so only a refused one has to be abandoned before
        // the next press of btnNew.
        if (!refusal.isEmpty()) {
            desktop.expect("已经变更", Answer::No);
            plates.press("btnBack");
        }
    }
    EXPECT_EQ(clerk.sql("SELECT SteelId, Thick, AddThick FROM BS_Steel_Thick"), "1|12|20");
}

} // namespace
} // namespace quvex::test
