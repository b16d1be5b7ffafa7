/*
 * Fills the province box once, then shows the area tree and map of the chosen province. Each entry
 * carries its Id for the query, while its name finds the picture.
 */
#include "basedata/area/area_list.h"

#include "platform/core/errors.h"
#include "shell/session/server_files.h"
#include "shell/session/session.h"

namespace quvex::basedata {

TFrm_Area_List::TFrm_Area_List(QWidget *owner) : Form(owner, "Frm_Area_List", "地址设置")
{
    setContent(Column{Grow{Row{Sized{300, Column{FieldGrid{cbbProvince}, Grow{treeArea}}}, Grow{imgMap}}},
                      Row{Stretch{}, closeButton("btnClose", "关闭(&X)")}});
    setDesignedSize(880, 560);

    for (const DataRow &province : query("SELECT Id, Name FROM BS_Area_List WHERE Level = 1 ORDER BY Id"))
        cbbProvince->addItem(province.text("Name"), province.id());
    cbbProvince->setMaxVisibleItems(20);
    cbbProvince->setItemIndex(0);
}

void TFrm_Area_List::showProvince()
{
    // Without a listed province there is no Id to query, so the last tree and map stay.
    if (!cbbProvince->isListed())
        return;
    dsArea.open("SELECT * FROM BS_Area_List WHERE Id IN (SELECT * FROM dbo.Fn_Child_Ids_for_Area(:id)) ORDER BY Id",
                {{"id", cbbProvince->currentData()}});
    treeArea->setExpanded(dsArea.current());

    const QString folder = "imgs\\maps";
    const QString map = cbbProvince->text() + ".png";
    // The map is named after the province, so renaming one in the table calls for a renamed file.
    // The tree is already filled when a missing map throws.
    fileDownload(folder, map);
    if (!imgMap->load(session().localOrgPath(folder + u'\\' + map)))
        throw Error(QString("无法打开图片：%1").arg(map));
}

} // namespace quvex::basedata
