#pragma once

/// The windows for users and their rights. Nothing but the menus opens them, so each file only registers its classes.
namespace quvex::admin {

/// Roles, users and their devices.
void registerAccountLists();
/// Changing one's own password, and resetting that of another.
void registerPasswordDialogs();
/// The menu commands and the guarded buttons that can be granted.
void registerCatalogues();
/// The users, the menu commands and the buttons of a role.
void registerGrantEditors();
/// Who may do what.
void registerGrantReport();

inline constexpr char UserCodeTaken[] = "用户代码已存在，不可重复 ...";
/// The first password is the employee's code, and the login takes no empty one.
inline constexpr char NoCodeForPassword[] = "员工工号不能为空，默认密码为用户的工号 ...";

} // namespace quvex::admin
