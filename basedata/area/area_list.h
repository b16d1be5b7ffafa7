/*
 * Declares a form in which showing the window and changing the province both run showProvince,
 * which refills dsArea and with it the tree bound to it.
 */
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/grid/data_tree.h"
#include "shell/helpers/sql.h"

namespace quvex::basedata {

/// Shows the divisions of one province beside its picture.
class TFrm_Area_List : public Form
{
public:
    explicit TFrm_Area_List(QWidget *owner);

private:
    void FormShow() override { showProvince(); }
    void showProvince();

    // Opened anew for each province; treeArea keeps its address.
    DataSet dsArea{"dsArea"};
    Combo *cbbProvince = combo("cbbProvince", "请选择省份")->pickOnly()->onChange([this] { showProvince(); });
    DataTree *treeArea = add(new DataTree("treeArea", &dsArea, {col("Name", "省-市-区-镇")}), "treeArea");
    Picture *imgMap = picture("imgMap")->framed();
};

} // namespace quvex::basedata
