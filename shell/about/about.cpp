/*
 * Builds the About window: a banner with name and version above the logo, the product text, a link
 * to the server and the OK button. Everything is laid out in the constructor, and the link's
 * handler is the one piece of code here that runs later.
 */
#include "shell/about/about.h"

#include "shell/about/artwork.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"

namespace quvex {

TFrmAbout::TFrmAbout(QWidget *owner) : Form(owner, "FrmAbout", "关于系统")
{
    auto *banner = new Banner;
    layOut(banner,
           Column{Stretch{}, label("lblName", "QUVEX")->pointSize(26)->bold()->colored(Qt::white),
                  label("lblVersions", u'v' + versions())->colored(Qt::white), Stretch{}},
           30);

    Picture *logo = picture("imgLogo")->fixedSize(85, 85);
    // The device pixel ratio keeps the logo sharp on dense screens.
    logo->setPixmap(programIcon().pixmap(QSize(85, 85), devicePixelRatio()));

    const QString address = serverUrl();
    Label *link = label("lblLink");
    link->setTextFormat(Qt::RichText);
    // The markup needs the escaped address, while the handler opens the plain one, captured by
    // value because it outlives this constructor.
    link->setText(QString(R"(<a href="%1">%1</a>)").arg(address.toHtmlEscaped()));
    on(link, &QLabel::linkActivated, [address] { openWithDesktop(address); });

    auto *details = new QWidget;
    layOut(details, Row{logo, Space{4}, Column{"模具钢销售、加工与结算管理系统", "QUVEX 开发团队 制作", link},
                        Stretch{}, Column{Stretch{}, okButton("btnOK", "确定(&O)")}});
    details->setContentsMargins(16, 6, 16, 14);
    layOut(this, Column{banner, details});
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace quvex
