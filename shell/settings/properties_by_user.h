#pragma once

#include "platform/ui/form.h"

namespace quvex {

/// The settings centre. Favourites belong to the employee; everything else goes into the workplace's ini file.
class TFrm_Properties_By_User : public Form
{
public:
    explicit TFrm_Properties_By_User(QWidget *owner);

private:
    struct SettingsPage
    {
        QString caption;
        LayoutItem content;
        Handler onShow;
    };

    SettingsPage windowModePage();
    SettingsPage scalingPage();
    SettingsPage favouritesPage();
    SettingsPage skinPage();
    SettingsPage menuRightsPage();

    LayoutItem pictureChoice(const QPixmap &pixmap, Radio *choice);
    void showFavourites();
    void clearFavourites();
    void storeFavourites();

    QList<Combo *> m_favourites;
    QHash<QString, QString> m_commandNames;
    Button *btnSave = button("btnSave", "确定(&D)", [this] { storeFavourites(); })->primary()->disabled();
};

} // namespace quvex
