/*
 * Builds the settings window: a list of pages on the left and a stack showing the chosen one. Each
 * page function returns a caption, the content and an `onShow` that fills the controls from the
 * stored state, run whenever the page is selected. Window mode, scaling, skin and menu rights are
 * stored as soon as they are picked, whereas favourites wait for the save button. Settings that
 * can act at once are also put into the session, which the rest of the program reads.
 */
#include "shell/settings/properties_by_user.h"

#include "platform/ui/skin.h"
#include "shell/main/main_window.h"
#include "shell/main/page_control.h"
#include "shell/main/workspace.h"
#include "shell/menu/favourites.h"
#include "shell/session/session.h"
#include "shell/session/settings.h"

#include <QPainter>
#include <QStackedWidget>

namespace quvex {
namespace {

// In logical pixels; the drawn sketches, the skin previews and the picture controls share it, so
// they fit each other.
constexpr QSize PreviewSize(200, 124);

// `name` is what the ini file, the session and `applySkin` receive; `caption` is only shown.
struct SkinChoice
{
    const char *caption;
    const char *name;
};

constexpr SkinChoice SkinChoices[] = {
    {"经典传承(默认)", "Office2007Blue"}, {"丝滑咖啡", "Caramel"},    {"梦见灰色", "TheAsphaltWorld"},
    {"冰雪奇缘", "Xmas2008Blue"},         {"缝线布艺", "WhitePrint"}, {"粉色之恋", "Valentine"},
};

/// A sketch of the main window with three forms open, as tabs or as windows.
QPixmap windowModePreview(bool asPages, qreal pixelRatio)
{
    const Skin &skin = currentSkin();
    // The pixmap has device pixels, but once its ratio is set the painter works in logical ones:
    // at a ratio of 1.5 it is 300 by 186 and is still drawn as 200 by 124.
    QPixmap pixmap(PreviewSize * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(skin.band);
    QPainter painter(&pixmap);
    painter.fillRect(0, 0, PreviewSize.width(), 12, skin.accent);
    painter.setPen(skin.line);
    painter.setBrush(Qt::white);
    for (int form = 0; form < 3; ++form) {
        const QRect window(22 + form * 24, 22 + form * 16, 108, 60);
        // An outline drawn by `drawRect` is one pixel wider than its rectangle, so the title bar
        // of a window 108 wide takes 109. As tabs, the three titles start at 8, 54 and 100 above
        // one shared frame.
        const QRect title = asPages ? QRect(8 + form * 46, 20, 44, 12) : QRect(window.topLeft(), QSize(109, 10));
        painter.drawRect(asPages ? QRect(8, 32, 183, 83) : window);
        painter.fillRect(title, skin.tint(form == 2 ? 0.8 : 0.3));
    }
    return pixmap;
}

/// Forms already open cannot change their kind, so with others about the setting waits for the next start.
void chooseWindowMode(const QString &mode)
{
    writeIniFile(ini::FormShowType, mode);
    const Workspace &workspace = TFrm_Main::instance()->workspace();
    // Choosing tabs counts the open windows, and choosing windows counts the open tabs. One of the
    // other kind is tolerated; from two on, the session keeps its old mode and only the ini file
    // has the new one.
    const int ofTheOtherKind = mode == ShowAsPage ? workspace.mdiChildCount() : workspace.pages()->count();
    if (ofTheOtherKind < 2)
        session().formShowType = mode;
    else
        showInfo("检测到有其它窗口在运行,设置将在下次启动生效.", "");
}

void chooseSkin(const QString &name)
{
    writeIniFile(ini::SkinName, name);
    session().skinName = name;
    applySkin(name);
}

/// Selects the item that stands for the ini file's value; the first one for any other value.
void showStoredChoice(RadioGroup *group, const QString &key, const QStringList &values)
{
    // "fs125" is third among the scaling values and selects item 2; a missing key reads as empty
    // text, is not found, and its -1 becomes 0.
    group->setItemIndex(std::max(0, int(values.indexOf(readIniFile(key)))));
}

} // namespace

TFrm_Properties_By_User::TFrm_Properties_By_User(QWidget *owner) : Form(owner, "Frm_Properties_By_User", "设置中心")
{
    // The position in this list is also the row in `lstPages` and the index in the stack, so all
    // three must keep the same order.
    const QList<SettingsPage> pages{windowModePage(), scalingPage(), favouritesPage(), skinPage(), menuRightsPage()};

    auto *stack = new QStackedWidget;
    QStringList captions;
    for (const SettingsPage &page : pages) {
        captions << u' ' + page.caption;
        auto *host = new QWidget;
        layOut(host, Column{(new Label(page.caption))->bold()->pointSize(12), Separator{}, page.content, Stretch{}},
               windowMargin);
        stack->addWidget(host);
    }

    ListBox *lstPages = listBox("lstPages", captions);
    for (int index = 0; index < lstPages->count(); ++index)
        lstPages->item(index)->setSizeHint({0, 32});
    // The capture by value gives the handler its own copy of `pages`, which it needs once the
    // constructor has returned.
    lstPages->onChange([=] {
        stack->setCurrentIndex(lstPages->itemIndex());
        pages[stack->currentIndex()].onShow();
    });
    lstPages->setItemIndex(0);
    // Called directly, so the first page is filled at opening whatever the line above sets off.
    pages.first().onShow();

    setContent(Row{Sized{150, lstPages}, Grow{stack}});
    setDesignedSize(860, 500);
}

LayoutItem TFrm_Properties_By_User::pictureChoice(const QPixmap &pixmap, Radio *choice)
{
    Picture *preview = picture("img_" + choice->objectName())->fixedSize(PreviewSize.width(), PreviewSize.height());
    // Clicking the picture clicks the radio button, so both ways run the same change handler.
    preview->framed()->onClick([choice] { choice->click(); })->setPixmap(pixmap);
    return Column{preview, choice};
}

// `onShow` leaves an existing choice alone. That matters after a postponed change: the session
// still holds the old mode, and filling the page from it again would undo what the user picked.
TFrm_Properties_By_User::SettingsPage TFrm_Properties_By_User::windowModePage()
{
    Radio *rbLabel = radio("rbLabel", "标签式")->onChange([] { chooseWindowMode(ShowAsPage); });
    Radio *rbWindow = radio("rbWindow", "窗口式")->onChange([] { chooseWindowMode(ShowAsMdiChild); });
    return {"窗口显示模式",
            Row{pictureChoice(windowModePreview(true, devicePixelRatio()), rbLabel), Space{},
                pictureChoice(windowModePreview(false, devicePixelRatio()), rbWindow), Stretch{}},
            [=] {
                // Showing the page makes its choice, which gives a workplace without the setting one.
                if (rbLabel->isChecked() || rbWindow->isChecked())
                    return;
                const bool asPages = session().formShowType == ShowAsPage;
                (asPages ? rbLabel : rbWindow)->setChecked(true);
                // Any value other than the two known ones, an empty one included, is shown as
                // windows and stored as such here. Tabs need no such step, as the session already
                // says so.
                if (!asPages && session().formShowType != ShowAsMdiChild)
                    chooseWindowMode(ShowAsMdiChild);
            }};
}

TFrm_Properties_By_User::SettingsPage TFrm_Properties_By_User::scalingPage()
{
    // Must stay in the order of the captions below, since the item index picks the value: item 2,
    // "125%", stores `Scaling125`.
    const QStringList values{ScalingAuto, Scaling100, Scaling125};
    RadioGroup *group = radioGroup("cxRadioGroup2", "请选择内容缩放方式", {"自动", "100%", "125%"});
    group->onChange([=] {
        writeIniFile(ini::Scaling, values[group->itemIndex()]);
        showInfo("设置成功，下次进入系统生效！");
    });
    return {"显示内容绽放", Row{group, Stretch{}}, [=] { showStoredChoice(group, ini::Scaling, values); }};
}

TFrm_Properties_By_User::SettingsPage TFrm_Properties_By_User::favouritesPage()
{
    // One character for each list, so captions stay distinct only while `MaxFavourites` is at most
    // ten.
    const QString numerals = "一二三四五六七八九十";
    for (int index = 0; index < MaxFavourites; ++index) {
        Combo *list = combo("cbb" + QString::number(index + 1), "自定义菜单" + numerals.mid(index, 1));
        m_favourites << list->pickOnly()->chars(28)->onChange([this] { btnSave->setEnabled(true); });
    }
    FieldGrid lists;
    // Two lists to a row, which needs an even `MaxFavourites`; an odd one would read past the end.
    for (int index = 0; index < MaxFavourites; index += 2)
        lists.add(Row{m_favourites[index], m_favourites[index + 1]});

    Button *btnClear = button("btnClear", "清空(&C)", [this] { clearFavourites(); });
    return {
        "快捷菜单设置",
        Row{Column{lists, Space{}, Row{btnClear, Stretch{}, btnSave, closeButton("btnClose", "关闭(&X)")}}, Stretch{}},
        [this] { showFavourites(); }};
}

TFrm_Properties_By_User::SettingsPage TFrm_Properties_By_User::skinPage()
{
    constexpr int perRow = 3;
    Column content;
    QHash<QString, Radio *> buttons;
    const auto skinButton = [&](const QString &caption, const QString &name) {
        // The number is taken before the button enters `buttons`, so the names run from rbSkin1
        // without gaps.
        const QString controlName = "rbSkin" + QString::number(buttons.size() + 1);
        return buttons[name] = radio(controlName, caption)->onChange([name] { chooseSkin(name); });
    };

    for (const SkinChoice &skin : SkinChoices) {
        // `skinButton` adds to `buttons`, so its size counts the skins placed so far: a new row
        // starts at 0 and at 3.
        if (buttons.size() % perRow == 0)
            content.add(Row{});
        content.children.back().add(
            pictureChoice(skinPreview(skin.name, PreviewSize), skinButton(skin.caption, skin.name)));
    }
    Radio *plain = skinButton("不使用皮肤(windows默认)", "");
    content.add(plain);
    // A session skin that has no button here selects the plain choice.
    return {"系统皮肤设置", Row{content, Stretch{}},
            [=] { buttons.value(session().skinName, plain)->setChecked(true); }};
}

TFrm_Properties_By_User::SettingsPage TFrm_Properties_By_User::menuRightsPage()
{
    const QStringList values{UngrantedShown, UngrantedDisabled, UngrantedHidden};
    RadioGroup *group = radioGroup("cxRadioGroup1", "是否隐藏无权限的菜单项?", {"默认", "不可用", "不显示"});
    group->onChange([=] {
        // The call that refreshes the menu is given the role but not the mode, so the session must
        // hold the new mode first.
        session().hideMenu = values[group->itemIndex()];
        writeIniFile(ini::HideMenu, session().hideMenu);
        SetMainMenuStatus(session().groupId, true);
    });
    return {"权限菜单设置", Row{group, Stretch{}}, [=] { showStoredChoice(group, ini::HideMenu, values); }};
}

// Reads the saved favourites each time the page is shown, so choices not yet saved give way to the
// stored ones. It also fills `m_commandNames`, from which `storeFavourites` takes the names.
void TFrm_Properties_By_User::showFavourites()
{
    QStringList entries{""};
    QVariantList codes{""};
    for (const FavouriteChoice &choice : favouriteChoices()) {
        entries << choice.entry;
        codes << choice.command.code;
        m_commandNames.insert(choice.command.code, choice.command.name);
    }
    const QList<Favourite> saved = loadFavourites();
    for (int index = 0; index < MaxFavourites; ++index) {
        m_favourites[index]->setItems(entries, codes);
        // Past the end of `saved`, `value` gives a favourite with an empty code, which finds the
        // blank item 0. With two saved, the third list and those after it are blank.
        m_favourites[index]->setItemIndex(int(codes.indexOf(saved.value(index).code)));
    }
}

// Blanks the lists only; the stored favourites stay until the user saves.
void TFrm_Properties_By_User::clearFavourites()
{
    if (!confirm("您确定清空自定义菜单项吗？请选择 ..."))
        return;
    for (Combo *list : std::as_const(m_favourites))
        list->setItemIndex(0);
    btnSave->setEnabled(true);
}

// Blank lists are skipped, so gaps close up: choices in lists 1 and 3 are saved as the first and
// second favourite and appear there the next time.
void TFrm_Properties_By_User::storeFavourites()
{
    QList<Favourite> favourites;
    for (int first = 0; first < MaxFavourites; ++first) {
        const QString code = m_favourites[first]->currentData().toString();
        if (code.isEmpty())
            continue;
        // Looking only at later lists is enough, as earlier pairs have been compared already. The
        // same command in lists 1 and 3 is found at `first` 0 and `second` 2, and the message
        // counts from one.
        for (int second = first + 1; second < MaxFavourites; ++second) {
            if (m_favourites[second]->currentData() == code) {
                refuseWithInfo(QString("第%1项与第%2项重复，请重新设置 ...").arg(first + 1).arg(second + 1),
                               m_favourites[second]);
            }
        }
        favourites << Favourite{code, m_commandNames[code]};
    }
    saveFavourites(favourites);
    btnSave->setEnabled(false);
    TFrm_Main::instance()->addBarByCust();
}

} // namespace quvex
